/*
 * Builds the shared parts of the list dialogs: tool bars whose navigation bar moves a dataset,
 * read-only grids whose keys press tool buttons, column setup on a dataset, and an incremental
 * search driven by the grids. Each grid given to addList is kept in m_lists with its view button;
 * eventFilter reads those pairs to press the button on Space and recolour the grid on focus, and
 * releaseLists reads them to detach the grids. KeresLabel and Kereses come from addSearch, so it
 * must run before resetSearch, endSearch or a search key in a list.
 */
#include "core/controls/daylistwindow.h"

#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/controls/registereditor.h"
#include "core/dataset.h"
#include "core/utils.h"
#include "platform/report/numberformat.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

// Only the pointers are kept, so the three texts must live as long as the window.
DayListWindow::DayListWindow(QWidget* parent, const char* searchIdle, const char* searchActive,
                             const char* searchEnded)
    : QDialog(parent), m_idle(searchIdle), m_active(searchActive), m_ended(searchEnded)
{
}

DayListWindow::~DayListWindow()
{
    // Guarded by m_released, so a window closed through done and then destroyed detaches its grids
    // once.
    releaseLists();
}

void DayListWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    activated();
}

void DayListWindow::done(int r)
{
    // The grids leave their datasets before the dialog finishes closing.
    releaseLists();
    QDialog::done(r);
}

void DayListWindow::press(QToolButton* b)
{
    RegisterEditor::press(b);
}

QToolButton* DayListWindow::button(QHBoxLayout* bar, QWidget* parent, const char* text,
                                   const char* hint)
{
    auto* b = new QToolButton(parent);
    b->setText(QString::fromUtf8(text));
    if (hint)
        b->setToolTip(QString::fromUtf8(hint));
    bar->addWidget(b);
    return b;
}

DayListWindow::Bar DayListWindow::listBar(QHBoxLayout* bar, QWidget* parent, Dataset* ds)
{
    Bar m;
    // The list's rules set the buttons (enable()), so the bar only moves the list.
    m.nav = new NavBar(parent);
    m.nav->handOut(m.first, m.prior, m.next, m.last);
    // Each move the bar reports is applied to ds; ds is the connection's context, so the
    // connection goes when the dataset does.
    connect(m.nav, &NavBar::moved, ds, [ds](NavBar::Move move) { NavBar::move(ds, move); });
    bar->addWidget(m.nav);
    m.newBtn = button(bar, parent, "Új");
    m.edit = button(bar, parent, "Javít");
    m.view = button(bar, parent, "Megtekint");
    m.del = button(bar, parent, "Töröl");
    return m;
}

void DayListWindow::setOn(QToolButton* b, bool on)
{
    b->setEnabled(on);
}

TMTDBGrid* DayListWindow::list(QWidget* parent, TMTDBGridOptions options)
{
    auto* g = new TMTDBGrid(parent);
    g->setReadOnly(true);
    g->setRowSelect(true);
    g->setMTOptions(options);
    return g;
}

void DayListWindow::keys(TMTDBGrid* g, QToolButton* enter, QToolButton* insert, QToolButton* del,
                         QToolButton* esc)
{
    // Signal and button pairs; a null button leaves that key unconnected.
    const std::pair<void (TMTDBGrid::*)(), QToolButton*> all[] = {
        {&TMTDBGrid::editRequested, enter},
        {&TMTDBGrid::insertRequested, insert},
        {&TMTDBGrid::deleteRequested, del},
        {&TMTDBGrid::closeRequested, esc}};
    for (const auto& [signal, b] : all)
        if (b)
            connect(g, signal, this, [b] { press(b); });
}

QString DayListWindow::amount(double v)
{
    return NumberFormat::format(NumberFormat::Kind::Amount, v);
}

void DayListWindow::setColumns(Dataset* ds, const QList<QPair<const char*, const char*>>& cols)
{
    QStringList order;
    // Every field is hidden first, so only the listed ones show: {{"A","x"},{"B","y"}} gives
    // columns A then B, captioned x and y.
    for (const QString& f : ds->fieldNames())
        ds->setVisible(f, false);
    for (const auto& c : cols) {
        ds->setVisible(QString::fromLatin1(c.first), true);
        ds->setDisplayLabel(QString::fromLatin1(c.first), QString::fromUtf8(c.second));
        order << QString::fromLatin1(c.first);
    }
    ds->setColumnOrder(order);
    // Resetting the model, when there is one, makes its views take the new columns.
    if (ds->model())
        ds->model()->reset();
}

void DayListWindow::releaseLists()
{
    // A second call does nothing.
    if (m_released)
        return;
    m_released = true;
    for (const auto& l : m_lists)
        l.first->setDataset(nullptr);
}

void DayListWindow::addSearch(QHBoxLayout* bar, QWidget* parent)
{
    KeresLabel = new QLabel(parent);
    Kereses = new QLineEdit(parent);
    bar->addWidget(KeresLabel);
    bar->addWidget(Kereses);
}

void DayListWindow::resetSearch()
{
    Kereses->clear();
    Kereses->setEnabled(false);
    KeresLabel->setText(QString::fromUtf8(m_idle));
}

void DayListWindow::endSearch()
{
    Kereses->clear();
    KeresLabel->setText(QString::fromUtf8(m_ended));
    KeresLabel->setEnabled(false);
}

void DayListWindow::addList(TMTDBGrid* g, QToolButton* viewButton)
{
    m_lists.append({g, viewButton});
    g->installEventFilter(this);
    connect(g, &TMTDBGrid::searchKeyPressed, this, [this, g](QChar ch) {
        // Enter ends the search: the field is cleared and the label shows the ended text.
        if (ch == QLatin1Char('\r')) {
            endSearch();
            return;
        }
        KeresLabel->setText(QString::fromUtf8(m_active));
        KeresLabel->setEnabled(true);
        // Any other character searches the grid's selected field, with Kereses holding the text
        // typed so far.
        GridIncrementalSearch(*g->dataset(), g->selectedField(), ch, Kereses, g);
    });
    connect(g, &QAbstractItemView::clicked, this, [this] { endSearch(); });
    connect(g, &TMTDBGrid::titleClicked, this, [this] { Kereses->clear(); });
}

bool DayListWindow::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Space alone on a listed grid presses its view button and is consumed.
        if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
            for (const auto& l : m_lists)
                if (l.first == o) {
                    press(l.second);
                    return true;
                }
        }
    } else if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        for (const auto& l : m_lists)
            if (l.first == o) {
                QPalette pal = l.first->palette();
                // Focus in paints the grid's base in the window's tooltip colour; focus out
                // restores the window's base colour.
                pal.setColor(QPalette::Base, e->type() == QEvent::FocusIn
                                                 ? palette().color(QPalette::ToolTipBase)
                                                 : palette().color(QPalette::Base));
                l.first->setPalette(pal);
            }
    }
    // Events not consumed above go on to the dialog's own filtering.
    return QDialog::eventFilter(o, e);
}

/*
 * Exports chosen database tables to a folder. innen holds the tables TableExport offers and ide
 * the chosen ones; both lists are sorted, and the four arrow buttons move names between them.
 * Export writes each table in ide through TableExport::exportTable, with pb counting tables and
 * pb2 the progress within the current table. Failures are collected in m_failed and reported at
 * the end, and then every name goes back to innen. The last chosen folder is kept in a
 * function-static string, so later dialogs in the same process start with it.
 */
#include "importexport/frmexport.h"

#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "importexport/tableexport.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Sorted as the lists always showed them: '_' before the letters (ALB_ELOIR, ALBETETEK).
class TableItem : public QListWidgetItem
{
public:
    using QListWidgetItem::QListWidgetItem;
    // '_' is compared as a space. A space sorts before letters, while '_' sorts after capitals. So
    // "ALB_ELOIR" becomes "ALB ELOIR", and at the fourth character ' ' < 'E' puts it before
    // "ALBETETEK".
    bool operator<(const QListWidgetItem& other) const override
    {
        return key(text()) < key(other.text());
    }

private:
    // The parameter is a by-value copy, so replace does not change the item's own text.
    static QString key(QString s) { return s.replace(QLatin1Char('_'), QLatin1Char(' ')); }
};

// Empty until a folder is first chosen; it outlives each dialog.
QString& lastFolder()
{
    static QString f;
    return f;
}

// Only items of ide get a check box; its tick marks a table as exported.
QListWidgetItem* newItem(const QString& text, bool checkable)
{
    auto* it = new TableItem(text);
    if (checkable) {
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
    }
    return it;
}

} // namespace

TfrmExport::TfrmExport(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Adat export"));
    innen = new QListWidget(this);
    ide = new QListWidget(this);
    innen->setSortingEnabled(true);
    ide->setSortingEnabled(true);
    for (const QString& t : TableExport::tables())
        innen->addItem(newItem(t, false));
    innen->sortItems();

    Button1 = new QPushButton(QStringLiteral(">"), this);
    Button2 = new QPushButton(QStringLiteral(">>"), this);
    Button3 = new QPushButton(QStringLiteral("<<"), this);
    Button4 = new QPushButton(QStringLiteral("<"), this);
    utvonal = new QLineEdit(lastFolder(), this);
    utvonal->setReadOnly(true);
    utvonalBrowse = new QToolButton(this);
    utvonalBrowse->setText(QStringLiteral("..."));
    pb = new QProgressBar(this);
    pb2 = new QProgressBar(this);
    pb->setValue(0);
    pb2->setValue(0);
    Button5 = new QPushButton(QStringLiteral("Export"), this);
    Back = new QPushButton(QStringLiteral("Vissza"), this);

    auto* moves = new QVBoxLayout;
    moves->addStretch();
    for (QPushButton* b : {Button1, Button2, Button3, Button4})
        moves->addWidget(b);
    moves->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addWidget(innen);
    lists->addLayout(moves);
    lists->addWidget(ide);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Útvonal"), this), 0, 0);
    auto* path = new QHBoxLayout;
    path->addWidget(utvonal);
    path->addWidget(utvonalBrowse);
    grid->addLayout(path, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Elkészült"), this), 1, 0);
    grid->addWidget(pb, 1, 1);
    grid->addWidget(pb2, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button5);
    buttons->addWidget(Back);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(lists);
    lay->addLayout(grid);
    lay->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TfrmExport::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfrmExport::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TfrmExport::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TfrmExport::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TfrmExport::Button5Click);
    connect(Back, &QPushButton::clicked, this, &TfrmExport::BackClick);
    connect(utvonalBrowse, &QToolButton::clicked, this, &TfrmExport::utvonalBrowseClick);
}

void TfrmExport::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    innen->setFocus();
    if (innen->count() > 0)
        innen->setCurrentRow(0);
}

// Acts only on a selected current item. The item is made anew so that its check box matches the
// target list. The cursor stays at the same row, clamped: taking row 2 of 3 rows leaves row 1
// current.
void TfrmExport::moveOne(QListWidget* from, QListWidget* to)
{
    const int row = from->currentRow();
    QListWidgetItem* cur = from->currentItem();
    if (row < 0 || !cur || !cur->isSelected())
        return;
    const QString text = cur->text();
    delete from->takeItem(row);
    to->addItem(newItem(text, to == ide));
    to->sortItems();
    from->setFocus();
    if (from->count() > 0)
        from->setCurrentRow(std::min(row, from->count() - 1));
}

// Each item is made anew, so names moved back to innen lose their check boxes and ticks.
void TfrmExport::moveAll(QListWidget* from, QListWidget* to)
{
    while (from->count() > 0) {
        QListWidgetItem* it = from->takeItem(0);
        to->addItem(newItem(it->text(), to == ide));
        delete it;
    }
    to->sortItems();
    if (to->count() > 0)
        to->setCurrentRow(0);
}

void TfrmExport::Button1Click()
{
    moveOne(innen, ide);
}

void TfrmExport::Button2Click()
{
    moveAll(innen, ide);
}

void TfrmExport::Button3Click()
{
    moveAll(ide, innen);
}

void TfrmExport::Button4Click()
{
    moveOne(ide, innen);
}

// The controls are disabled during an export, because processEvents lets clicks through.
void TfrmExport::setButtons(bool on)
{
    for (QPushButton* b : {Button1, Button2, Button3, Button4, Button5, Back})
        b->setEnabled(on);
}

void TfrmExport::utvonalBrowseClick()
{
    const QString dir = Dialogs::getExistingDirectory(this, QString(), utvonal->text());
    if (!dir.isEmpty()) {
        utvonal->setText(dir);
        lastFolder() = dir;
    }
}

// Refuses to start with no folder or no chosen table. Otherwise it exports the tables in ide's
// order, one per iteration, and continues after a failure.
void TfrmExport::Button5Click()
{
    const QString folder = utvonal->text();
    if (folder.isEmpty()) {
        Dialogs::info(this, QStringLiteral("Nem választott könyvtárat"));
        return;
    }
    if (ide->count() == 0) {
        Dialogs::info(this, QStringLiteral("Nem választott táblát"));
        return;
    }
    setButtons(false);
    m_failed.clear();
    pb->setRange(0, ide->count());
    pb->setValue(0);
    for (int i = 0; i < ide->count(); ++i) {
        QListWidgetItem* it = ide->item(i);
        const QString table = it->text();
        QApplication::processEvents();
        pb2->setValue(0);
        try {
            TableExport::exportTable(table, folder, [this](int done, int total) {
                // A total of 0, as for an empty table, would give a 0..0 range; std::max keeps the
                // maximum at least 1.
                pb2->setMaximum(std::max(total, 1));
                pb2->setValue(done);
                QApplication::processEvents();
            });
        } catch (const DbError& e) {
            logDbError(e, this, "TfrmExport::Button5Click");
            m_failed << table;
        } catch (const std::exception&) {
            m_failed << table;
        }
        // Each failure is also shown at once, besides the summary at the end.
        if (m_failed.contains(table))
            Dialogs::error(this, QStringLiteral("Hiba a ") + table +
                                     QStringLiteral(" exportálása során"));
        pb->setValue(pb->value() + 1);
        // The tick is set whether the table failed or not; it marks the table as processed.
        it->setCheckState(Qt::Checked);
        ide->repaint();
    }
    // Every name goes back to innen unticked, so ide is empty for the next run.
    moveAll(ide, innen);
    if (m_failed.isEmpty())
        Dialogs::info(this, QStringLiteral("Az adatok exportálása sikeres volt"));
    else
        Dialogs::error(this, QStringLiteral("Az alábbi táblák exportálása nem sikerült:\n") +
                                 m_failed.join(QStringLiteral(", ")));
    setButtons(true);
}

void TfrmExport::BackClick()
{
    reject();
}

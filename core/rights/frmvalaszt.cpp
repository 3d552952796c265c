/*
 * A pick list over a query the caller supplies: the caller fills SqlText, KeyField and the
 * optional start row, width and caption, shows the dialog and then reads ResultText. Every show
 * runs FormShow for the width and caption, while FormActivate runs only on the first show; it
 * opens the query, moves to the start row and clears the result. Rendben, a double-click, the
 * grid's edit request or Space in the grid stores the current row's KeyField value and accepts.
 * Mégsem, Escape or the grid's close request clears the result and rejects, and both ways close
 * the query.
 */
#include "core/rights/frmvalaszt.h"

#include "core/controls/findfilter.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/trydb.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TfrmValaszt::TfrmValaszt(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmValaszt"));
    setWindowTitle(QStringLiteral("Választás listából"));
    resize(400, 400);

    qry = new Dataset(this);
    DBGrid1 = new TMTDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setMTOptions(mtSort);
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataset(qry);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter turns Space in the grid into a pick, handled in eventFilter.
    DBGrid1->installEventFilter(this);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->addAction(QStringLiteral("Keres"), this, &TfrmValaszt::KeresClick);
    PopupMenu1->addAction(QStringLiteral("Szűrés"), this, &TfrmValaszt::SzuresClick);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(pos));
    });

    Rendben = new QPushButton(QStringLiteral("Rendben"), this);
    Megsem = new QPushButton(QStringLiteral("Mégsem"), this);
    Rendben->setDefault(true);
    connect(Rendben, &QPushButton::clicked, this, &TfrmValaszt::RendbenClick);
    connect(Megsem, &QPushButton::clicked, this, &TfrmValaszt::MegsemClick);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TfrmValaszt::RendbenClick);
    connect(DBGrid1, &TMTDBGrid::editRequested, this, &TfrmValaszt::RendbenClick);
    connect(DBGrid1, &TMTDBGrid::closeRequested, this, &TfrmValaszt::MegsemClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Rendben);
    buttons->addWidget(Megsem);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(DBGrid1, 1);
    lay->addLayout(buttons);
}

void TfrmValaszt::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
    // m_activated is never reset, so the query is opened on the first show only.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TfrmValaszt::FormShow()
{
    if (FormWidth > 0)
        resize(FormWidth, height());
    if (!FormCaption.isEmpty())
        setWindowTitle(FormCaption);
}

void TfrmValaszt::FormActivate()
{
    qry->close();
    qry->setSql(SqlText);
    // When opening fails, the error is logged and shown, and the dialog stays up with a closed
    // query, so a pick then returns empty text.
    try {
        qry->open();
    } catch (const DbError& e) {
        logDbError(e, this, "TfrmValaszt::FormActivate");
        Dialogs::error(this, QStringLiteral("Adattár nyitási hiba!"));
    }
    // The text key takes precedence: StartKeyText "A12" locates by it even if StartKeyId is 7, and
    // StartKeyId 7 is used only when the text is empty.
    if (qry->isOpen() && !KeyField.isEmpty()) {
        if (!StartKeyText.isEmpty())
            qry->locate(KeyField, StartKeyText);
        else if (StartKeyId > 0)
            qry->locate(KeyField, StartKeyId);
    }
    // Cleared so that a result left over from an earlier use of the dialog is not read as a new
    // pick.
    ResultText.clear();
    DBGrid1->setFocus();
}

void TfrmValaszt::RendbenClick()
{
    // An unopened or empty query yields empty text, the same as a cancel, so the caller cannot
    // tell the two apart.
    ResultText = (qry->isOpen() && !qry->isEmpty()) ? qry->value(KeyField).toString() : QString();
    qry->close();
    accept();
}

void TfrmValaszt::MegsemClick()
{
    qry->close();
    ResultText.clear();
    reject();
}

void TfrmValaszt::KeresClick()
{
    const QString field = DBGrid1->selectedField();
    // Searching is offered only on an open query and for a column that FindFilter accepts;
    // otherwise the menu item does nothing.
    if (qry->isOpen() && FindFilter::canSearch(*qry, field))
        DBGrid1->openFindFilter(DBGrid1->columnOf(field), TfrmFilter::Find);
}

void TfrmValaszt::SzuresClick()
{
    const QString field = DBGrid1->selectedField();
    if (qry->isOpen() && FindFilter::canFilter(*qry, field))
        DBGrid1->openFindFilter(DBGrid1->columnOf(field), TfrmFilter::Filter);
}

void TfrmValaszt::keyPressEvent(QKeyEvent* e)
{
    // Escape goes through MegsemClick so that the query is closed and ResultText cleared, not just
    // a bare reject.
    if (e->key() == Qt::Key_Escape) {
        MegsemClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TfrmValaszt::eventFilter(QObject* o, QEvent* e)
{
    // Returning true keeps the grid from also handling the Space key.
    if (o == DBGrid1 && e->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
        RendbenClick();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

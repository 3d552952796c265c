/*
 * Makes balance notices from a Word template. A read-only grid lists the residents of the current
 * condominium from LAKOKAPCS_AKTIV, with ended relationships struck out, and typed letters search
 * by name. Lista asks for a template and gathers either every row or the current one.
 * BalanceNotice::make then writes them into one new document, with balances up to the date in ig.
 * On success the document is opened for the user; on failure the new file is removed.
 */
#include "importexport/frmword.h"

#include "core/aktctx.h"
#include "core/appdirs.h"
#include "core/controls/dateedit.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "core/utils.h"
#include "core/workdate.h"
#include "importexport/balancenotice.h"
#include "importexport/sablonok.h"
#include "platform/doc/worddocument.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// These three texts show the state of the search line: idle, searching, and ended with Enter.
const char kSearchIdle[] = "Betű/szám leütésével kereshetünk";
const char kSearching[] = "Ezt keressük az adatbázisban";
const char kSearchDone[] = "Betű/szam leütésével keresünk";

// Names of residents whose relationship has ended: struck out on red.
class InactiveNameDelegate : public QStyledItemDelegate
{
public:
    // Reads AKTIV from the dataset by the view's row number, so grid rows must map one-to-one to
    // dataset rows.
    InactiveNameDelegate(Dataset* ds, QObject* parent) : QStyledItemDelegate(parent), m_ds(ds) {}

protected:
    void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(o, index);
        // Rows with AKTIV = 1 are drawn normally.
        if (m_ds->value(index.row(), QStringLiteral("AKTIV")).toInt() == 1)
            return;
        o->font.setStrikeOut(true);
        // Selected rows keep the selection colour, so the highlight stays visible on inactive
        // names.
        if (!(o->state & QStyle::State_Selected))
            o->backgroundBrush = QColor(182, 99, 105);
    }

private:
    Dataset* m_ds;
};

} // namespace

TFrmWord::TFrmWord(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Egyenlegközlő készítése (WORD)"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // Only rows with megjelenitendo = 1 of the condominium in AktThazId are listed, ordered by
    // name and then address.
    Tbl.setSql(QStringLiteral("select ID, ALB_THAZ_ID, ALB_ID, LAKO_ID, LAKO_NEV, ALB_CIM, AKTIV, "
                              "IRSZ, VAROS from LAKOKAPCS_AKTIV where ALB_THAZ_ID = ? and "
                              "megjelenitendo = 1 order by LAKO_nev, ALB_cim"),
               {AktThazId});
    Tbl.setKeyField(QStringLiteral("ID"));
    // AKTIVE is a computed true/false copy of AKTIV = 1, shown as a Boolean column.
    Tbl.addCalcField(QStringLiteral("AKTIVE"), [](const Dataset& d, int row) {
        return QVariant(d.value(row, QStringLiteral("AKTIV")).toInt() == 1);
    });
    Tbl.setFieldType(QStringLiteral("AKTIVE"), Dataset::FieldType::Boolean);
    Tbl.open();
    // Every field is hidden first, so only the name, address and AKTIVE columns show.
    for (const QString& f : Tbl.fieldNames())
        Tbl.setVisible(f, false);
    Tbl.setVisible(QStringLiteral("LAKO_NEV"), true);
    Tbl.setVisible(QStringLiteral("ALB_CIM"), true);
    Tbl.setVisible(QStringLiteral("AKTIVE"), true);
    Tbl.setDisplayLabel(QStringLiteral("LAKO_NEV"), QStringLiteral("Név"));
    Tbl.setDisplayLabel(QStringLiteral("ALB_CIM"), QStringLiteral("Cím"));
    Tbl.setDisplayLabel(QStringLiteral("AKTIVE"), QStringLiteral("Aktív"));

    Grid1 = new TMTDBGrid;
    Grid1->setMTOptions(mtCheck);
    Grid1->setReadOnly(true);
    Grid1->setRowSelect(true);
    Grid1->setDataset(&Tbl);
    Grid1->setColumnWidth(Grid1->columnOf(QStringLiteral("LAKO_NEV")), 260);
    Grid1->setColumnWidth(Grid1->columnOf(QStringLiteral("ALB_CIM")), 300);
    Grid1->setColumnWidth(Grid1->columnOf(QStringLiteral("AKTIVE")), 33);
    Grid1->setItemDelegateForColumn(Grid1->columnOf(QStringLiteral("LAKO_NEV")),
                                    new InactiveNameDelegate(&Tbl, Grid1));
    Grid1->setMinimumSize(620, 300);

    // tol starts on 1 January of AktEv, or of the current working year when AktEv is not positive.
    tol = new DateEdit(QDate(AktEv > 0 ? AktEv : WorkDate::today().year(), 1, 1));
    ig = new DateEdit(WorkDate::today());
    CheckBox1 = new QCheckBox(QStringLiteral("Minden lakóra"));
    auto* nav = new NavBar(nullptr, &Tbl);
    nav->handOut(first, prior, next, last);
    print = new QPushButton(QStringLiteral("Lista"));
    back = new QPushButton(QStringLiteral("Vissza"));
    for (QPushButton* b : {print, back})
        b->setAutoDefault(false);
    pb = new QProgressBar;
    pb->hide();
    KeresLabel = new QLabel(QString::fromUtf8(kSearchIdle));
    Kereses = new QLineEdit;
    // The search text is for display only; GridIncrementalSearch fills it, and the user cannot
    // focus it.
    Kereses->setEnabled(false);
    Kereses->setFocusPolicy(Qt::NoFocus);

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Időszak:")));
    period->addWidget(tol);
    period->addWidget(new QLabel(QStringLiteral("-")));
    period->addWidget(ig);
    period->addWidget(CheckBox1);
    period->addStretch();
    auto* tools = new QHBoxLayout;
    tools->addWidget(nav);
    tools->addStretch();
    tools->addWidget(print);
    tools->addWidget(back);
    auto* search = new QHBoxLayout;
    search->addWidget(KeresLabel);
    search->addWidget(Kereses, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(tools);
    lay->addLayout(period);
    lay->addWidget(Grid1, 1);
    lay->addLayout(search);
    lay->addWidget(pb);

    connect(print, &QPushButton::clicked, this, &TFrmWord::printClick);
    connect(back, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grid1, &TMTDBGrid::searchKeyPressed, this, &TFrmWord::Grid1KeyPress);
    connect(Grid1, &TMTDBGrid::editRequested, this, &TFrmWord::Grid1Enter);
    connect(Grid1, &QTableView::clicked, this, &TFrmWord::Grid1CellClick);
    connect(Grid1, &TMTDBGrid::closeRequested, this, &QDialog::reject);
}

void TFrmWord::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Grid1->setFocus();
}

void TFrmWord::Grid1KeyPress(QChar key)
{
    KeresLabel->setText(QString::fromUtf8(kSearching));
    KeresLabel->setEnabled(true);
    GridIncrementalSearch(Tbl, QStringLiteral("LAKO_NEV"), key, Kereses, Grid1);
}

void TFrmWord::Grid1Enter()
{
    Kereses->clear();
    KeresLabel->setText(QString::fromUtf8(kSearchDone));
    KeresLabel->setEnabled(false);
}

void TFrmWord::Grid1CellClick()
{
    Kereses->clear();
    KeresLabel->setText(QString::fromUtf8(kSearchIdle));
    KeresLabel->setEnabled(true);
}

// Nothing happens if the template choice is cancelled or the list is empty.
void TFrmWord::printClick()
{
    const QString templatePath =
        Dialogs::getOpenFileName(this, QStringLiteral("Egyenlegközlő dokumentum kiválasztása"),
                                 Sablonok::folder(), QStringLiteral("Word sablon (*.docx *.dotx)"));
    if (templatePath.isEmpty() || Tbl.isEmpty())
        return;

    // The residents: all from the first, or the one under the cursor.
    QVector<BalanceNotice::Resident> residents;
    const auto resident = [this](int row) {
        BalanceNotice::Resident r;
        r.albId = Tbl.value(row, QStringLiteral("ALB_ID")).toInt();
        r.lakoId = Tbl.value(row, QStringLiteral("LAKO_ID")).toInt();
        r.nev = Tbl.value(row, QStringLiteral("LAKO_NEV")).toString();
        r.cim = Tbl.value(row, QStringLiteral("ALB_CIM")).toString();
        r.irsz = Tbl.value(row, QStringLiteral("IRSZ")).toString();
        r.varos = Tbl.value(row, QStringLiteral("VAROS")).toString();
        return r;
    };
    const bool all = CheckBox1->isChecked();
    // For all residents, the cursor goes to the first row, and the progress callback later moves
    // it one row per resident, so the grid follows the progress bar.
    if (all) {
        Tbl.first();
        for (int row = 0; row < Tbl.rowCount(); ++row)
            residents << resident(row);
        pb->setRange(0, residents.size());
        pb->setValue(0);
        pb->show();
    } else {
        pb->hide();
        // currentRow may be -1 when there is no cursor; std::max then uses row 0.
        residents << resident(std::max(Tbl.currentRow(), 0));
    }

    QString error;
    // The name carries a timestamp to the second, so repeated runs get distinct files.
    const QString out =
        AppDirs::newDocument(QStringLiteral("Egyenlegkozlo-") +
                                 WorkDate::now().toString(QStringLiteral("yyyyMMdd_HHmmss")),
                             QStringLiteral(".docx"), &error);
    // An empty path means no new document could be made. Then error is already set and the &&
    // skips make.
    bool ok = !out.isEmpty();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ok = ok && BalanceNotice::make(templatePath, AktThazId, residents, ig->date(), out, &error,
                                       [this, all] {
                                           if (all) {
                                               pb->setValue(pb->value() + 1);
                                               Tbl.next();
                                           }
                                           // Repaints are handled, but clicks and keys are held
                                           // back while the document is generated.
                                           QCoreApplication::processEvents(
                                               QEventLoop::ExcludeUserInputEvents);
                                       });
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmWord::printClick");
        ok = false;
        error = e.userText();
    }
    QGuiApplication::restoreOverrideCursor();
    pb->hide();
    // For a single resident the cursor moves on afterwards, so repeated Lista clicks go through
    // the residents one by one.
    if (!all)
        Tbl.next();
    if (!ok) {
        // A partly written document is removed before the error is shown.
        if (!out.isEmpty())
            QFile::remove(out);
        Dialogs::error(this, QStringLiteral("Hiba az egyenlegközlő készítése közben!\n") + error);
        return;
    }
    doc::openForUser(out);
}

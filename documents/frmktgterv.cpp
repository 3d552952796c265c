/*
 * Shows the cost plan of one condominium for a chosen year and prints it. The year step reads
 * three datasets: ktgt holds the rows per cost type and feeds Grid, KtgSum holds the totals per
 * main group and feeds Sumgrid, and Ktgelt holds the figures of the one-row balance table sg. The
 * step also retitles the columns and check boxes for that year. Every action reruns the year step
 * afterwards so the grids match the database: the actuals refresh, the row editor (TFrmKtgTrv),
 * the deletion of a row and the two printouts or Excel exports. The condominium is taken from
 * AktThazId once, at construction.
 */
#include "documents/frmktgterv.h"

#include "core/aktctx.h"
#include "core/controls/exitchecks.h"
#include "core/controls/gridcolumns.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/rowstyle.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/frmsend.h"
#include "core/trydb.h"
#include "documents/frmktgtrv.h"
#include "documents/ktgwidgets.h"
#include "documents/rptktgnt.h"
#include "platform/report/numberformat.h"
#include "reports/reportframe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{

// The summary grid's main-group rows are painted with this colour; the row grid uses
// kExpenseColour instead.
const QColor kOther(248, 244, 214);

// Display masks: kInt for amounts in the row grid, kFt for amounts in the summary, kPercent for
// the ratio columns.
const QString kInt = QStringLiteral(",0");
const QString kFt = QStringLiteral(",0 Ft");
const QString kPercent = QStringLiteral(",0.00 %");

// Tényarány and Tervarány of every row.
void addRatios(Dataset* ds)
{
    // Calculated per row when read, so the values follow whatever the dataset currently holds;
    // TENYSZ is derived from TENY against ETENY.
    ds->addCalcField(QStringLiteral("TENYSZ"), [](const Dataset& d, int row) {
        return QVariant(Ktgterv::ratio(d.value(row, QStringLiteral("TENY")).toDouble(),
                                       d.value(row, QStringLiteral("ETENY")).toDouble()));
    });
    // TERVSZ is derived from TENY against TERV.
    ds->addCalcField(QStringLiteral("TERVSZ"), [](const Dataset& d, int row) {
        return QVariant(Ktgterv::ratio(d.value(row, QStringLiteral("TENY")).toDouble(),
                                       d.value(row, QStringLiteral("TERV")).toDouble()));
    });
    // Typed as floats so that the percent mask set in setTitles applies to them.
    ds->setFieldType(QStringLiteral("TENYSZ"), Dataset::FieldType::Float);
    ds->setFieldType(QStringLiteral("TERVSZ"), Dataset::FieldType::Float);
}

} // namespace

TFrmKtgterv::TFrmKtgterv(QWidget* parent)
    : QDialog(parent), Targyev(new QComboBox(this)), Sumgrid(new TMTDBGrid(this)),
      sg(new QTableWidget(1, 7, this)), Grid(new TMTDBGrid(this)),
      edit(new QPushButton(QStringLiteral("Költségadatok beállítása"), this)),
      del(new QPushButton(QStringLiteral("Költségnem törlése"), this)),
      OKbtn(new QPushButton(QStringLiteral("Listáz"), this)),
      BitBtn1(new QPushButton(QStringLiteral("Terv lebontás"), this)),
      akt(new QPushButton(QStringLiteral("Tárgyévi tény aktualizálása"), this)),
      Cancelbtn(new QPushButton(QStringLiteral("Bezár"), this)), ktgt(new Dataset(this)),
      KtgSum(new Dataset(this)), Ktgelt(new Dataset(this)), m_thazId(AktThazId)
{
    setWindowTitle(QStringLiteral("Költségtervezés"));
    edit->setToolTip(QStringLiteral("Költségnem adatainak módosítása"));
    del->setToolTip(QStringLiteral("A kijelölt Költségnem törlése"));
    // With autoDefault off, pressing Enter does not click whichever button has focus; keys go
    // through keyPressEvent instead.
    for (QPushButton* b : {edit, del, OKbtn, BitBtn1, akt, Cancelbtn})
        b->setAutoDefault(false);

    Sumgrid->setReadOnly(true);
    Sumgrid->setFocusPolicy(Qt::NoFocus);
    Grid->setReadOnly(true);
    Grid->setRowSelect(true);
    Grid->setMTOptions(mtFind | mtFilter);
    sg->horizontalHeader()->hide();
    sg->verticalHeader()->hide();
    sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sg->setFocusPolicy(Qt::NoFocus);
    sg->setSelectionMode(QAbstractItemView::NoSelection);
    // One fixed row of seven cells, laid out to look like a totals line under the summary grid.
    sg->setFixedHeight(sg->rowHeight(0) + 4);
    sg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < 7; ++i) {
        auto* item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The cells are created once here; fillBalance and balanceText only change or read their
        // text and background, so they rely on these items existing.
        sg->setItem(0, i, item);
    }
    // The balance cells stand under the summary's columns.
    connect(Sumgrid->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int i, int, int w) {
                // sg has 7 columns, so a resized summary column beyond the seventh has no balance
                // cell to follow it.
                if (i < sg->columnCount())
                    sg->setColumnWidth(i, w);
            });

    // Named as the columns they print; the year's titles follow the chosen year.
    const QStringList titles = KtgntLists::columnTitles(AktEv);
    auto* checks = new QHBoxLayout;
    for (int i = 0; i < 7; ++i) {
        auto* box = new QCheckBox(titles[i], this);
        box->setObjectName(QStringLiteral("c%1").arg(i + 1));
        // By default the 2nd, 3rd and 7th columns (indices 1, 2, 6) are ticked for printing.
        box->setChecked(i == 1 || i == 2 || i == 6);
        c << box;
        checks->addWidget(box);
    }
    checks->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tárgyév:"), this));
    top->addWidget(Targyev);
    top->addStretch();
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {edit, del, akt, OKbtn, BitBtn1})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Cancelbtn);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(new QLabel(QStringLiteral("Összesítve:"), this));
    lay->addWidget(Sumgrid, 1);
    lay->addWidget(sg);
    lay->addWidget(new QLabel(QStringLiteral("Költségnemenként:"), this));
    lay->addWidget(Grid, 3);
    lay->addWidget(new QLabel(QStringLiteral("Pipálja be a nyomtatandó oszlopokat:"), this));
    lay->addLayout(checks);
    lay->addLayout(buttons);
    resize(1000, 700);

    addRatios(ktgt);
    addRatios(KtgSum);
    ktgt->setKeyField(QStringLiteral("ID"));
    Grid->setDataset(ktgt);
    Sumgrid->setDataset(KtgSum);

    // The year box is filled from the years table in ascending order; year() reads the chosen
    // entry back.
    loadYears(this, Targyev, QStringLiteral("Select ev from years Order by Ev"));

    m_checks = new ExitChecks(this, Cancelbtn);
    // The year step is tied to the year box through m_checks, and a refused step keeps focus
    // there.
    m_checks->watch(Targyev, [this] { return TargyevExit(); });
    // Picking a year only moves focus on to the plan grid; the data is not reloaded here.
    connect(Targyev, &QComboBox::activated, this, [this] { Grid->setFocus(); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, &TFrmKtgterv::editClick);
    connect(edit, &QPushButton::clicked, this, &TFrmKtgterv::editClick);
    connect(del, &QPushButton::clicked, this, &TFrmKtgterv::delClick);
    connect(akt, &QPushButton::clicked, this, &TFrmKtgterv::aktClick);
    connect(OKbtn, &QPushButton::clicked, this, &TFrmKtgterv::OKbtnClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmKtgterv::BitBtn1Click);
    connect(Cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
}

int TFrmKtgterv::year() const
{
    return chosenYear(Targyev);
}

void TFrmKtgterv::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs only on the first show, so returning to the dialog does not reset the chosen year.
    if (m_activated)
        return;
    m_activated = true;
    // findData gives -1 when AktEv is not in the list, which leaves no year chosen, and the step
    // below then asks for one.
    Targyev->setCurrentIndex(Targyev->findData(AktEv));
    TargyevExit();
}

bool TFrmKtgterv::TargyevExit()
{
    if (Targyev->currentIndex() < 0) {
        Dialogs::error(this, QStringLiteral("Válassza ki a tárgyévet"));
        m_checks->refocus(Targyev);
        return false;
    }
    const int y = year();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The opening money is bound into the plan and summary queries and is added to the balance
        // in fillBalance, so it must be read first.
        m_opening = Ktgterv::openingMoney(m_thazId, y);
        ktgt->close();
        ktgt->setSql(Ktgterv::planSql(), Ktgterv::planBinds(m_thazId, y, m_opening));
        ktgt->open();
        KtgSum->close();
        KtgSum->setSql(Ktgterv::sumSql(), Ktgterv::sumBinds(m_thazId, y, m_opening));
        KtgSum->open();
        Ktgelt->close();
        Ktgelt->setSql(Ktgterv::eltSql(), {m_thazId, y});
        Ktgelt->open();
        // The titles come after the reloads because they set the display formats and column widths
        // of the freshly opened datasets.
        setTitles(y);
        fillBalance();
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        showDbError(this, e);
        return true;
    }
    Grid->setFocus();
    QApplication::restoreOverrideCursor();
    return true;
}

void TFrmKtgterv::setTitles(int y)
{
    // Titles 0, 1, 2 and 6 name the amount columns of both grids; all seven name the check boxes.
    const QStringList titles = KtgntLists::columnTitles(y);
    for (int i = 0; i < c.size(); ++i)
        c[i]->setText(titles[i]);
    const QString& eteny = titles[0];
    const QString& terv = titles[1];
    const QString& teny = titles[2];
    const QString& iaterv = titles[6];
    // FCSN is shown with an empty title.
    showColumns(Grid, ktgt,
                {{QStringLiteral("FCSN"), QString()},
                 {QStringLiteral("KTGNEV"), QStringLiteral("Költségnem")},
                 {QStringLiteral("ETENY"), eteny},
                 {QStringLiteral("TERV"), terv},
                 {QStringLiteral("TENY"), teny},
                 {QStringLiteral("TENYSZ"), QStringLiteral("Tényarány")},
                 {QStringLiteral("TERVSZ"), QStringLiteral("Tervarány")},
                 {QStringLiteral("TERVSZORZO"), QStringLiteral("Szorzó")},
                 {QStringLiteral("IATERV"), iaterv}});
    for (const char* f : {"ETENY", "TERV", "TENY", "IATERV"})
        ktgt->setDisplayFormat(QString::fromLatin1(f), kInt);
    for (const char* f : {"TENYSZ", "TERVSZ", "TERVSZORZO"})
        ktgt->setDisplayFormat(QString::fromLatin1(f), kPercent);
    showColumns(Sumgrid, KtgSum,
                {{QStringLiteral("FCSN"), QString()},
                 {QStringLiteral("ETENY"), eteny},
                 {QStringLiteral("TERV"), terv},
                 {QStringLiteral("TENY"), teny},
                 {QStringLiteral("TENYSZ"), QStringLiteral("Tényarány")},
                 {QStringLiteral("TERVSZ"), QStringLiteral("Tervarány")},
                 {QStringLiteral("IATERV"), iaterv}});
    for (const char* f : {"ETENY", "TERV", "TENY", "IATERV"})
        KtgSum->setDisplayFormat(QString::fromLatin1(f), kFt);
    for (const char* f : {"TENYSZ", "TERVSZ"})
        KtgSum->setDisplayFormat(QString::fromLatin1(f), kPercent);
    // The models are reset after the formats are set, so the grids redraw with the new masks.
    ktgt->model()->reset();
    KtgSum->model()->reset();
    paintByMainGroup(Grid, ktgt, kExpenseColour);
    paintByMainGroup(Sumgrid, KtgSum, kOther);
    // Copies the summary's widths once, after showColumns; later resizes are followed by the
    // header signal connected in the constructor.
    for (int i = 0; i < sg->columnCount(); ++i)
        sg->setColumnWidth(i, Sumgrid->columnWidth(i));
    akt->setText(QString::number(y) + QStringLiteral(".évi tény aktualizálása"));
}

void TFrmKtgterv::fillBalance()
{
    // With no Ktgelt row, each figure falls back to 0 instead of reading row 0.
    const bool any = !Ktgelt->isEmpty();
    auto elt = [&](const char* f) {
        return any ? Ktgelt->value(0, QString::fromLatin1(f)).toLongLong() : 0LL;
    };
    // amounts[i] fills cell i+1, and cell 0 is left as it is. Cell 3 is Ktgelt's TENY plus the
    // opening total. For example, TENY 120000 with an opening total of 30000 shows 150000. The two
    // zeros keep the indexing for cells 4 and 5, which stay blank.
    const qint64 amounts[] = {elt("ETENY"),
                              elt("TERV"),
                              elt("TENY") + m_opening.total(),
                              0,
                              0,
                              Ktgterv::nextYearBalance(m_thazId, year())};
    for (int cell = 1; cell <= 6; ++cell) {
        QTableWidgetItem* item = sg->item(0, cell);
        if (cell == 4 || cell == 5) {
            item->setText(QString());
            item->setBackground(QBrush());
            continue;
        }
        const qint64 v = amounts[cell - 1];
        item->setText(NumberFormat::formatFloat(kFt, double(v)));
        // Only positive amounts get the income colour; zero and negative amounts get the expense
        // colour.
        item->setBackground(v > 0 ? kIncomeColour : kExpenseColour);
    }
}

QString TFrmKtgterv::balanceText(int cell) const
{
    return sg->item(0, cell)->text();
}

void TFrmKtgterv::aktClick()
{
    const int y = year();
    QString error;
    {
        // The busy window lives only in this block, so it closes before any error message appears.
        BusyWindow busy(QString::number(y) + QStringLiteral(". év aktualizálása folyamatban"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            Ktgterv::refreshActuals(m_thazId, y);
        } catch (const DbError& e) {
            logDbError(e, this, "TFrmKtgterv::aktClick");
            // The message is kept and shown only after the wait cursor is restored.
            error = e.userText();
        }
        QApplication::restoreOverrideCursor();
    }
    if (!error.isEmpty())
        Dialogs::error(this, error);
    // The year step reruns even after a failure, so the grids show what the database holds.
    TargyevExit();
}

void TFrmKtgterv::editClick()
{
    if (!ktgt->isOpen() || ktgt->isEmpty())
        return;
    // The ID is read before the editor opens, so the same row can be found again after the reload.
    const QVariant id = ktgt->value(QStringLiteral("ID"));
    TFrmKtgTrv dlg(this);
    try {
        if (!dlg.load(id.toInt()))
            return; // a money row, or a row deleted meanwhile
    } catch (const DbError& e) {
        showDbError(this, e);
        return;
    }
    if (dlg.exec() != QDialog::Accepted)
        return;
    // Reloading closes ktgt, so the cursor is moved back to the edited row by its ID afterwards.
    TargyevExit();
    ktgt->locate(QStringLiteral("ID"), id);
}

void TFrmKtgterv::delClick()
{
    if (!ktgt->isOpen() || ktgt->isEmpty())
        return;
    if (!Dialogs::yesNo(this, QStringLiteral("Biztosan törölni akarja a költségnem sort?")))
        return;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The row under the grid's cursor is deleted; errors are logged and then shown with the
        // cursor restored.
        Ktgterv::deleteRow(ktgt->value(QStringLiteral("ID")).toInt());
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmKtgterv::delClick");
        error = e.userText();
    }
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty())
        Dialogs::error(this, error);
    TargyevExit();
}

KtgntLists::Coverage TFrmKtgterv::coverage() const
{
    KtgntLists::Coverage c;
    // Looks up main group 0 in the summary. When it is missing, a default-built Coverage is
    // returned.
    const int row = KtgSum->findRow(QStringLiteral("FCS"), 0);
    if (row < 0)
        return c;
    c.eteny = KtgSum->value(row, QStringLiteral("ETENY")).toLongLong();
    c.terv = KtgSum->value(row, QStringLiteral("TERV")).toLongLong();
    c.teny = KtgSum->value(row, QStringLiteral("TENY")).toLongLong();
    c.iaterv = KtgSum->value(row, QStringLiteral("IATERV")).toLongLong();
    return c;
}

QList<bool> TFrmKtgterv::printedColumns() const
{
    QList<bool> on;
    for (QCheckBox* box : c)
        on << box->isChecked();
    return on;
}

void TFrmKtgterv::OKbtnClick()
{
    if (!ktgt->isOpen())
        return;
    const int y = year();
    try {
        // The printed rows are built before the choice between Excel and print.
        const RowSet rows = KtgntLists::printedPlan(m_thazId, y, coverage());
        if (ReportFrame::askExcel(this)) {
            // Key and grouping columns are hidden on ktgt itself, so the export carries the
            // visible figures; they stay hidden in the grid afterwards.
            for (const char* f : {"ID", "THAZID", "EV", "CS", "CSN", "FCS", "KTGN"})
                ktgt->setVisible(QString::fromLatin1(f), false);
            ReportFrame::excelExport(this, *ktgt, QStringLiteral("Költségterv"), true,
                                     QStringLiteral("Tárgyév :") + QString::number(y));
            return;
        }
        // The guard is passed to printSequence for the length of the print job.
        ListJobGuard guard(this, false);
        TRptktgnt rpt(y);
        const QStringList h = KtgntLists::condominium(m_thazId);
        rpt.Haz->setText(h.value(0));
        rpt.Varos->setText(h.value(1));
        rpt.Cim->setText(h.value(2));
        rpt.setColumns(printedColumns());
        rpt.setRows(rows);
        ReportFrame::printSequence(rpt, this, &guard);
    } catch (const DbError& e) {
        showDbError(this, e);
    }
}

void TFrmKtgterv::BitBtn1Click()
{
    if (!ktgt->isOpen())
        return;
    const int y = year();
    try {
        // The unit totals feed both the export query and the printed report.
        const KtgntLists::Totals t = KtgntLists::unitTotals(m_thazId);
        if (ReportFrame::askExcel(this)) {
            Dataset ds;
            // The export and the print use the same breakdown query, with false or true as its
            // last argument.
            ds.setSql(KtgntLists::breakdownSql(false),
                      KtgntLists::breakdownBinds(t, m_thazId, y, false));
            ds.open();
            ReportFrame::excelExport(this, ds, QStringLiteral("Költségfelosztás"), true,
                                     QStringLiteral("Tárgyév :") + QString::number(y));
            return;
        }
        ListJobGuard guard(this, false);
        TRptktgnt2 rpt(y, t);
        const QStringList h = KtgntLists::condominium(m_thazId);
        rpt.Haz->setText(h.value(0));
        rpt.Varos->setText(h.value(1));
        rpt.Cim->setText(h.value(2));
        rpt.ds.setSql(KtgntLists::breakdownSql(true),
                      KtgntLists::breakdownBinds(t, m_thazId, y, true));
        rpt.ds.open();
        ReportFrame::printSequence(rpt, this, &guard);
    } catch (const DbError& e) {
        showDbError(this, e);
    }
}

void TFrmKtgterv::keyPressEvent(QKeyEvent* e)
{
    QWidget* f = focusWidget();
    // Focus on the year box or the plan grid is passed to handleDialogKey as a flag; any key it
    // does not take goes to QDialog's own handling.
    if (!handleDialogKey(e, f == Targyev || f == Grid, Cancelbtn,
                         [this](bool next) { return focusNextPrevChild(next); }))
        QDialog::keyPressEvent(e);
}

/*
 * Two balance lists drawn from the KRT postings up to a date, optionally for one cost centre:
 * owners with a non-zero balance, and debtors. OwnerBalances builds the queries and their bound
 * values. BalanceListWindow shows the rows in a grid and queries again when the date or the cost
 * centre changes; each subclass supplies setQuery and the print button. Trptvanegy reruns the
 * window's own query and values, while Trepadoslista builds the debtors query again from Datum and
 * KtghId just before it prints. The spreadsheet always exports the window's dataset.
 */
#include "reports/vanegy.h"

#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/dateedit.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "platform/report/numberformat.h"
#include "reports/ktghcombo.h"
#include "reports/reportframe.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace
{

constexpr double kWidth = 190;
// Height of a header or summary text row; column header bands are kLine + 1.5 high, with their
// rule at kLine + 0.7.
constexpr double kLine = 4.5;
const QString kAmount = QStringLiteral(",0.00");

// Field names here are plain ASCII, so reading them as Latin-1 keeps them unchanged.
QString f(const char* s)
{
    return QString::fromLatin1(s);
}

// Charges and payments summed to the fillér: the balance of a pair is exact, and sums above
// 21 474 836,47 (the largest of nine digits) stay whole.
const char* const kCharges = "Cast(Sum(Tft) as decimal(18,2))";
const char* const kPayments = "Cast(Sum(Kft) as decimal(18,2))";

// Used both for the printed period line and for the spreadsheet subtitle, so the two read the
// same, for example "Időszak vége: 2020.01.31".
QString periodEnd(const QDate& d)
{
    return QStringLiteral("Időszak vége: ") + d.toString(QStringLiteral("yyyy.MM.dd"));
}

// An empty name gives an empty text, which leaves the cost-centre row of the header blank.
QString costCentreLine(const QString& name)
{
    return name.isEmpty() ? QString() : QStringLiteral("Költséghely: ") + name;
}

// The windows' own copy of the list export: the subtitle row only when given, no progress
// window.
ListExport::ExcelOptions localExport()
{
    ListExport::ExcelOptions o;
    o.subtitleRowOnlyWhenGiven = true;
    o.progressWindow = false;
    return o;
}

const QString kVanegyTitle = QStringLiteral("Egyenleggel rendelkező tulajdonosok");
const QString kAdoslistaTitle = QStringLiteral("Adóslista");

} // namespace

// --- the queries ---

QString OwnerBalances::withBalanceSql(bool oneCostCentre)
{
    // Columns: charges, payments, their difference (egyenleg), its absolute value, and egytip,
    // which is 'T' when negative and 'H' otherwise. Example: charges 15000.00 and payments
    // 17500.00 give -2500.00, 2500.00 and T. HAVING drops every pair whose balance is exactly
    // zero. The placeholders are thazid, date and, when oneCostCentre is set, ktgh, in the order
    // params() produces them.
    const QString t = QString::fromLatin1(kCharges);
    const QString k = QString::fromLatin1(kPayments);
    return QStringLiteral("Select Thazid, albid, lakoid, lako, cim, ") + t +
           QStringLiteral(" kotelezettseg, ") + k + QStringLiteral(" Befizetes, (") + t +
           QStringLiteral(" - ") + k + QStringLiteral(") egyenleg, abs(") + t +
           QStringLiteral(" - ") + k + QStringLiteral(") absegyenleg, cast(case when ") + t +
           QStringLiteral(" - ") + k +
           QStringLiteral(" < 0 then 'T' else 'H' end as varchar(1)) egytip, albszam From Krt "
                          "Where Thazid = ? and Bizdatum <= ? and albid > 0 and lakoid > 0") +
           (oneCostCentre ? QStringLiteral(" and ktgh = ?") : QString()) +
           QStringLiteral(" Group by Thazid, albid, lakoid, lako, cim, albszam Having ") + t +
           QStringLiteral(" - ") + k + QStringLiteral(" <> 0 Order By Thazid, lako, cim, albszam");
}

QString OwnerBalances::debtorsSql(bool oneCostCentre)
{
    // tartozas is the rounded sum of charge minus payment for each unit and resident pair. Only
    // pairs that owe more than zero are kept, so overpaid and settled pairs are left out.
    return QStringLiteral("select thazid, albid, lakoid, LAKO, CIM, "
                          "cast(sum(tft - kft) as decimal(18,2)) as tartozas, albszam from KRT "
                          "where albid > 0 and lakoid > 0 and thazid = ? and bizdatum <= ?") +
           (oneCostCentre ? QStringLiteral(" and ktgh = ?") : QString()) +
           QStringLiteral(" group by thazid, albid, lakoid, lako, cim, albszam "
                          "having cast(sum(tft - kft) as decimal(18,2)) > 0 "
                          "order by lako, albszam");
}

QVariantList OwnerBalances::params(int thazId, const QDate& date, int ktghId)
{
    // The third value is added exactly when ktghId > 0, the same test callers use to choose
    // oneCostCentre, so the number of placeholders and values always agree.
    QVariantList p{thazId, date};
    if (ktghId > 0)
        p << ktghId;
    return p;
}

RowSet OwnerBalances::withBalance(int thazId, const QDate& date, int ktghId)
{
    return Session::conn().select(withBalanceSql(ktghId > 0), params(thazId, date, ktghId));
}

RowSet OwnerBalances::debtors(int thazId, const QDate& date, int ktghId)
{
    return Session::conn().select(debtorsSql(ktghId > 0), params(thazId, date, ktghId));
}

QString OwnerBalances::balanceMark(double balance)
{
    // Rounds to the fillér before testing: 0.004 rounds to 0 and gives "T", while 0.005 rounds to
    // 1 and gives "H". A zero or negative balance gives "T".
    return std::round(balance * 100) > 0 ? QStringLiteral("H") : QStringLiteral("T");
}

// --- the reports ---

BalanceReport::BalanceReport(const QString& title)
    : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    setTitle(title);
    page().setA4(false);
    setDataSource(&m_source);
    // An empty list still prints its header, titles and summary.
    setPrintIfEmpty(true);
    ReportFrame::useContextMargins(*this);

    // The three condominium labels are filled by setCondominium; Idoszak and Koltseghely are
    // filled by the caller before printing.
    ReportBand& ph = pageHeader(38);
    QRThaz_Nev = &ph.label(0, 0, 120, 5, QString());
    QRThaz_Nev->setBold();
    QRThaz_Cim1 = &ph.label(0, 5, 120, 5, QString());
    QRThaz_Cim2 = &ph.label(0, 10, 120, 5, QString());
    ph.system(kWidth - 60, 0, 60, 5, SysData::Date, QStringLiteral("Dátum: ")).alignRight();
    ph.system(kWidth - 60, 5, 60, 5, SysData::PageNumber, QStringLiteral("Oldal: ")).alignRight();
    ph.label(0, 17, kWidth, 7, title).setFont(PageFont::of(14, true, true)).alignCenter();
    Idoszak = &ph.label(0, 26, kWidth, 5, QString());
    Koltseghely = &ph.label(0, 31, kWidth, 5, QString());
}

BalanceReport::~BalanceReport() = default;

void BalanceReport::setCondominium(const QString& nev, const QString& cim1, const QString& cim2)
{
    QRThaz_Nev->setText(nev);
    QRThaz_Cim1->setText(cim1);
    QRThaz_Cim2->setText(cim2);
}

// Tbl points at the base class's Ds, which already exists because BalanceReport is built first.
// setUpFields gives it the window's labels and formats.
Trptvanegy::Trptvanegy() : BalanceReport(kVanegyTitle), Tbl(Ds.get())
{
    TfrmVanegy::setUpFields(*Tbl);

    struct Col {
        double x, w;
        const char* title;
        const char* field;
        bool amount;
    };
    // Amount columns get kAmount and right alignment. The Egyenleg column prints ABSEGYENLEG, and
    // the sign is shown by the EGYTIP mark in the narrow column at x 187.
    const Col cols[] = {{0, 50, "Lakó neve", "LAKO", false},
                        {50, 48, "Címe", "CIM", false},
                        {98, 10, "ASZ", "ALBSZAM", false},
                        {108, 26, "Kötelezettség", "KOTELEZETTSEG", true},
                        {134, 26, "Befizetés", "BEFIZETES", true},
                        {160, 26, "Egyenleg", "ABSEGYENLEG", true}};
    ReportBand& ch = columnHeader(kLine + 1.5);
    ReportBand& d = detail(4);
    d.setFont(PageFont::of(8));
    for (const Col& c : cols) {
        ReportItem& t = ch.label(c.x, 0, c.w, kLine, QString::fromUtf8(c.title)).setBold();
        ReportItem& v = d.field(c.x, 0, c.w, 4, f(c.field), c.amount ? kAmount : QString());
        if (c.amount) {
            t.alignRight();
            v.alignRight();
        }
    }
    ch.line(0, kLine + 0.7, kWidth, kLine + 0.7);
    d.field(187, 0, 3, 4, QStringLiteral("EGYTIP"));

    ReportBand& s = summary(16);
    s.setFont(PageFont::of(8, true));
    s.line(0, 0.3, kWidth, 0.3);
    s.label(0, 1, 60, kLine, QStringLiteral("Mindösszesen:"));
    ReportItem* charges = &s.sum(108, 1, 26, kLine, QStringLiteral("KOTELEZETTSEG"), kAmount);
    ReportItem* payments = &s.sum(134, 1, 26, kLine, QStringLiteral("BEFIZETES"), kAmount);
    charges->alignRight();
    payments->alignRight();
    // The summary balance is taken from the two printed sums and rounded to two decimals. For
    // example, 100000.00 and 100250.50 give -250.50, which prints as 250.50 with mark T.
    const auto balance = [charges, payments] {
        return std::round((charges->sumValue() - payments->sumValue()) * 100) / 100;
    };
    s.computed(
         160, 1, 26, kLine,
         [balance](const ReportContext&) { return QVariant(std::abs(balance())); }, kAmount)
        .alignRight();
    s.computed(187, 1, 3, kLine, [balance](const ReportContext&) {
        return QVariant(OwnerBalances::balanceMark(balance()));
    });
    s.label(0, 8, kWidth, kLine, QStringLiteral("H - Hátralék    T - Túlfizetés")).setBold(false);
}

Trepadoslista::Trepadoslista() : BalanceReport(QStringLiteral("ADÓSOK"))
{
    // The list the window shows, read when the report starts printing.
    onBeforePrint([this](Report&) {
        // Datum and KtghId must be set before printing starts; TfrmAdoslista::BitBtn1Click sets
        // them.
        const QStringList c = ReportFrame::condominiumAddress();
        setCondominium(c.value(0), c.value(1), c.value(2));
        // Closing and reopening the dataset makes every print read the rows again with the current
        // date and cost centre.
        Ds->close();
        Ds->setSql(OwnerBalances::debtorsSql(KtghId > 0),
                   OwnerBalances::params(AktThazId, Datum, KtghId));
        Ds->open();
    });

    ReportBand& ch = columnHeader(kLine + 1.5);
    ch.label(0, 0, 70, kLine, QStringLiteral("Lakó neve")).setBold();
    ch.label(70, 0, 80, kLine, QStringLiteral("Címe")).setBold();
    ch.label(150, 0, 12, kLine, QStringLiteral("ASZ.")).setBold();
    ch.label(162, 0, 28, kLine, QStringLiteral("Tartozás")).setBold().alignRight();
    ch.line(0, kLine + 0.7, kWidth, kLine + 0.7);
    ReportBand& d = detail(kLine);
    d.field(0, 0, 70, kLine, QStringLiteral("LAKO"));
    d.field(70, 0, 80, kLine, QStringLiteral("CIM"));
    d.field(150, 0, 12, kLine, QStringLiteral("ALBSZAM"));
    d.field(162, 0, 28, kLine, QStringLiteral("TARTOZAS"), kAmount).alignRight();

    ReportBand& s = summary(kLine + 2);
    s.line(0, 0.3, kWidth, 0.3);
    s.label(0, 1, 60, kLine, QStringLiteral("Mindösszesen:")).setBold();
    s.sum(162, 1, 28, kLine, QStringLiteral("TARTOZAS"), kAmount).alignRight().setBold();

    ReportBand& pf = pageFooter(6);
    ReportFrame::bindVersionLabel(*this, pf.label(0, 1, kWidth, kLine, QString()).alignCenter());
}

// --- the windows ---

BalanceListWindow::BalanceListWindow(QWidget* parent, const QString& caption,
                                     const QString& dateLabel)
    : QDialog(parent)
{
    setWindowTitle(caption);
    setModal(true);
    // The dataset is a child of the dialog, so it lives as long as the window does.
    m_list = new Dataset(this);
    Label1 = new QLabel(QStringLiteral("Albetétek"), this);
    MTDBGrid1 = new TMTDBGrid(this);
    MTDBGrid1->setMTOptions(mtSort | mtFind | mtFilter);
    MTDBGrid1->setReadOnly(true);
    MTDBGrid1->setRowSelect(true);
    m_date = new DateEdit(this);
    Koltseghely = new KtghCombo(this, AktThazId);
    Koltseghely->setMinimumWidth(200);
    BitBtn1 = new QPushButton(QStringLiteral("Nyomtat"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Vissza"), this);
    // With autoDefault off, pressing Enter in the date field does not trigger either button.
    for (QPushButton* b : {BitBtn1, BitBtn2})
        b->setAutoDefault(false);

    auto* params = new QHBoxLayout;
    params->addWidget(new QLabel(dateLabel, this));
    params->addWidget(m_date);
    params->addSpacing(20);
    params->addWidget(new QLabel(QStringLiteral("Költséghely"), this));
    params->addWidget(Koltseghely);
    params->addStretch(1);
    params->addWidget(BitBtn1);
    params->addWidget(BitBtn2);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Label1);
    lay->addWidget(MTDBGrid1, 1);
    lay->addLayout(params);
    resize(736, 336);

    // Only the back button is wired here; each subclass wires BitBtn1 to its own print.
    connect(BitBtn2, &QPushButton::clicked, this, &BalanceListWindow::BitBtn2Click);
}

void BalanceListWindow::FormCreate()
{
    // Subclass constructors call this at their end, so the setQuery called by requery reaches the
    // subclass's override. Called from the base constructor, it would not.
    MTDBGrid1->setDataset(m_list);
    // A reset of the grid (new rows, a sort) shows every column again.
    connect(m_list->model(), &QAbstractItemModel::modelReset, this,
            &BalanceListWindow::hideColumns);
    // The date is set before the change signals are connected, so only the explicit requery() runs
    // the first query.
    m_date->setDate(WorkDate::today());
    requery();
    connect(m_date, &QDateEdit::dateChanged, this, &BalanceListWindow::requeryIfStale);
    // Both date signals go through requeryIfStale, so a change that fires both signals queries
    // only once.
    connect(m_date, &QDateEdit::editingFinished, this, &BalanceListWindow::requeryIfStale);
    connect(Koltseghely, &KtghCombo::choiceChanged, this, &BalanceListWindow::requeryIfStale);
}

QString BalanceListWindow::subtitle() const
{
    return periodEnd(m_date->date());
}

void BalanceListWindow::requeryIfStale()
{
    // Compares the controls against the values of the last query, whether or not that query
    // succeeded.
    if (m_date->date() != m_listedDate || Koltseghely->ktghId() != m_listedKtgh)
        requery();
}

void BalanceListWindow::requery()
{
    // The values are stored before the query runs, so a query that fails is not repeated until the
    // date or the cost centre changes.
    m_listedDate = m_date->date();
    m_listedKtgh = Koltseghely->ktghId();
    m_list->close();
    try {
        setQuery(*m_list);
        m_list->open();
    } catch (const DbError& e) {
        m_list->close();
        showDbError(this, e);
    }
    m_list->first();
}

void BalanceListWindow::hideColumns()
{
    for (const QString& field : hiddenColumns()) {
        // A field missing from the grid gives -1 and is skipped.
        const int c = MTDBGrid1->columnOf(field);
        if (c >= 0)
            MTDBGrid1->setColumnHidden(c, true);
    }
}

void BalanceListWindow::BitBtn2Click()
{
    reject();
}

void BalanceListWindow::done(int r)
{
    // Runs on every way of closing the window, Esc included, so the dataset is always closed.
    m_list->close();
    QDialog::done(r);
}

TfrmVanegy::TfrmVanegy(QWidget* parent)
    : BalanceListWindow(parent, kVanegyTitle, QStringLiteral("Meddig kéri:"))
{
    // dt1 and Tbl point at the base class's date edit and dataset, under the names this class
    // uses.
    dt1 = date();
    Tbl = list();
    setUpFields(*Tbl);
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmVanegy::BitBtn1Click);
    FormCreate();
}

// Static, so Trptvanegy's report dataset gets the same labels and formats as the grid. EGYENLEG is
// hidden because ABSEGYENLEG and EGYTIP show its value and its sign.
void TfrmVanegy::setUpFields(Dataset& ds)
{
    const std::pair<const char*, const char*> labels[] = {{"LAKO", "Név"},
                                                          {"CIM", "Cím"},
                                                          {"KOTELEZETTSEG", "Kötelezettségek"},
                                                          {"BEFIZETES", "Befizetések"},
                                                          {"ABSEGYENLEG", "Egyenleg"},
                                                          {"EGYTIP", "H/T"}};
    for (const auto& [field, label] : labels)
        ds.setDisplayLabel(f(field), QString::fromUtf8(label));
    for (const char* field : {"KOTELEZETTSEG", "BEFIZETES", "EGYENLEG", "ABSEGYENLEG"})
        ds.setDisplayFormat(f(field), kAmount);
    ds.setVisible(QStringLiteral("EGYENLEG"), false);
    ds.setVisible(QStringLiteral("ALBSZAM"), false);
}

void TfrmVanegy::setQuery(Dataset& ds)
{
    const int k = Koltseghely->ktghId();
    ds.setSql(OwnerBalances::withBalanceSql(k > 0),
              OwnerBalances::params(AktThazId, dt1->date(), k));
}

QStringList TfrmVanegy::hiddenColumns() const
{
    // The id columns are needed to group the rows but are hidden in the grid.
    return {QStringLiteral("THAZID"), QStringLiteral("ALBID"), QStringLiteral("LAKOID")};
}

void TfrmVanegy::BitBtn1Click()
{
    // Queries again first if the controls changed, so the report and the export match what the
    // controls show. The report then runs the window's SQL text with the same bound values in its
    // own dataset.
    requeryIfStale();
    Trptvanegy rpt;
    try {
        rpt.Tbl->setSql(Tbl->sql(), Tbl->params());
        rpt.Tbl->open();
        if (ReportFrame::askExcel(this)) {
            // The spreadsheet titles the amounts in the singular.
            Tbl->setDisplayLabel(QStringLiteral("KOTELEZETTSEG"), QStringLiteral("Kötelezettség"));
            Tbl->setDisplayLabel(QStringLiteral("BEFIZETES"), QStringLiteral("Befizetés"));
            ReportFrame::excelExport(this, *Tbl, kVanegyTitle, true, subtitle(), localExport());
            Tbl->setDisplayLabel(QStringLiteral("KOTELEZETTSEG"),
                                 QStringLiteral("Kötelezettségek"));
            Tbl->setDisplayLabel(QStringLiteral("BEFIZETES"), QStringLiteral("Befizetések"));
            return;
        }
        // The print-only header texts are set only when the user declines the spreadsheet.
        const QStringList c = ReportFrame::condominiumAddress();
        rpt.setCondominium(c.value(0), c.value(1), c.value(2));
        rpt.Idoszak->setText(periodEnd(dt1->date()));
        rpt.Koltseghely->setText(costCentreLine(Koltseghely->ktghName()));
        ReportFrame::printSequence(rpt, this);
    } catch (const DbError& e) {
        showDbError(this, e);
    }
}

TfrmAdoslista::TfrmAdoslista(QWidget* parent)
    : BalanceListWindow(parent, kAdoslistaTitle, QStringLiteral("Időszak vége:"))
{
    ig = date();
    qryAdosok = list();
    // The ids and the unit number are hidden by making them invisible in the dataset.
    for (const char* field : {"THAZID", "ALBID", "LAKOID", "ALBSZAM"})
        qryAdosok->setVisible(f(field), false);
    qryAdosok->setDisplayLabel(QStringLiteral("LAKO"), QStringLiteral("Lakó"));
    qryAdosok->setDisplayLabel(QStringLiteral("CIM"), QStringLiteral("Cím"));
    qryAdosok->setDisplayLabel(QStringLiteral("TARTOZAS"), QStringLiteral("Tartozás"));
    // The debt column uses the shared amount mask from NumberFormat instead of the file's own
    // kAmount.
    qryAdosok->setDisplayFormat(QStringLiteral("TARTOZAS"),
                                NumberFormat::mask(NumberFormat::Kind::Amount));
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmAdoslista::BitBtn1Click);
    FormCreate();
}

void TfrmAdoslista::setQuery(Dataset& ds)
{
    const int k = Koltseghely->ktghId();
    ds.setSql(OwnerBalances::debtorsSql(k > 0), OwnerBalances::params(AktThazId, ig->date(), k));
}

void TfrmAdoslista::BitBtn1Click()
{
    requeryIfStale();
    Trepadoslista rpt;
    // Datum and KtghId feed the query that the report's onBeforePrint runs again; the header texts
    // are set here, even when the user then picks the spreadsheet.
    rpt.Datum = ig->date();
    rpt.KtghId = Koltseghely->ktghId();
    rpt.Idoszak->setText(periodEnd(ig->date()));
    rpt.Koltseghely->setText(costCentreLine(Koltseghely->ktghName()));
    try {
        if (ReportFrame::askExcel(this)) {
            // The export uses the window's dataset, not the report's.
            ReportFrame::excelExport(this, *qryAdosok, kAdoslistaTitle, true, subtitle(),
                                     localExport());
            return;
        }
        ReportFrame::printSequence(rpt, this);
    } catch (const DbError& e) {
        showDbError(this, e);
    }
}

void registerBalanceListCommands()
{
    // Each menu item name opens its window through the command table.
    CommandTable::registerWindow<TfrmVanegy>(QStringLiteral("Egyenleggelrendelkeztulajdonosok1"));
    CommandTable::registerWindow<TfrmAdoslista>(QStringLiteral("Adslista1"));
}

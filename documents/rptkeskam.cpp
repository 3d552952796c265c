/*
 * Builds the interest-charge reports and letters read from the keskam and keskanal tables, and the
 * menu actions that run them. KeskamReport gives every form the same A4 page: a header with the
 * condominium's address, the date, the page number and the title, and a footer with the version.
 * Each form lays out its bands and groups in its constructor and supplies a static sql whose
 * question marks the launcher binds. A launcher builds the form, sets the condominium, opens the
 * query, fills any letter text and signature, and then exports or prints under a ListJobGuard that
 * shows a DbError as a dialog.
 */
#include "documents/rptkeskam.h"

#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "documents/frmkeskamt.h"
#include "platform/report/numberformat.h"
#include "reports/reportframe.h"

#include <QCursor>
#include <QDateEdit>
#include <QMenu>
#include <cmath>

namespace
{

// Height of one text line in report units; rows are stacked at multiples of it, so the third
// header row sits at 2 * kLine = 10.
constexpr double kLine = 5;

// Masks for NumberFormat: kAmount is used for detail cells, kTotal for sums, and kFt for forint
// amounts and letter text.
const QString kAmount = QStringLiteral(",#");
const QString kTotal = QStringLiteral(",0");
const QString kFt = QStringLiteral(",0 Ft");

// The keys of an owner's group: unit and resident apart, so that 1/23 and 12/3 differ.
QVariant ownerKey(const ReportContext& c)
{
    return QVariant(c.text(QStringLiteral("ALBID")) + QLatin1Char('/') +
                    c.text(QStringLiteral("LAKOID")));
}

// The first row's value (the page header prints before any row).
QVariant firstValue(const ReportContext& c, const QString& field)
{
    // With no source or no rows this returns an empty value, so the header prints blank. A
    // negative row (before the first row is reached) falls back to row 0.
    if (!c.source || c.source->rowCount() == 0)
        return {};
    return c.source->value(c.row >= 0 ? c.row : 0, field);
}

QString shortDate(const QDate& d)
{
    // An invalid or null date gives an empty string, so a letter with no period dates prints just
    // " - ". A valid date is always 10 characters.
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

// A letter's salutation, name and address, the text block and, at its foot, the signature.
void letterHead(ReportBand& gh, const QString& nameField, ReportItem*& szoveg, double textHeight)
{
    // Layout from the top: salutation at y = 2, name at 7, address at 12, and the text block from
    // 4 + 3 * kLine = 19. The band must be at least 19 + textHeight tall.
    gh.label(7.7, 2, 40, kLine, QStringLiteral("Tisztelt")).setFontSize(10);
    gh.field(24.9, 2 + kLine, 150, kLine, nameField).setFontSize(10).setBold();
    gh.field(24.9, 2 + 2 * kLine, 150, kLine, QStringLiteral("CIM")).setFontSize(10);
    // The text block is handed back through szoveg because its text is only known after the
    // dataset is open. The launchers set it before printing.
    szoveg = &gh.label(10.1, 4 + 3 * kLine, 170.7, textHeight, QString());
    szoveg->setFontSize(10).setWordWrap();
}

ReportItem* signatureBlock(ReportBand& gf, double y)
{
    // A signature rule 74.1 wide at height y, with a two-line centred label under it for the text
    // built by signature().
    gf.line(94.7, y, 94.7 + 74.1, y);
    ReportItem* k = &gf.label(94.7, y + 1, 74.1, 2 * kLine, QString());
    k->setWordWrap().alignCenter();
    return k;
}

} // namespace

// --- the common frame ---

KeskamReport::KeskamReport(const QString& title, bool landscape, bool contextMargins,
                           double headerHeight)
    : ds(std::make_unique<Dataset>()), m_source(ds.get())
{
    setTitle(title);
    page().setA4(landscape);
    // The report reads m_source, which wraps the dataset owned by ds. Reopening ds through open()
    // therefore changes what is printed.
    setDataSource(&m_source);
    if (contextMargins)
        ReportFrame::useContextMargins(*this);
    // 277 for landscape and 190 for portrait is the width used for full-width lines, the title and
    // the right-aligned date and page items (placed at m_width - 46).
    m_width = landscape ? 277 : 190;

    m_header = &pageHeader(headerHeight);
    // Haz, Varos and Utca start empty and are kept as pointers so that setCondominium can fill
    // them after construction.
    Haz = &m_header->label(0, 0, 110, kLine, QString());
    Haz->setBold();
    Varos = &m_header->label(0, kLine, 110, kLine, QString());
    Utca = &m_header->label(0, 2 * kLine, 110, kLine, QString());
    m_header->label(m_width - 62, 0, 16, kLine, QStringLiteral("Dátum:"));
    m_header->system(m_width - 46, 0, 46, kLine, SysData::DateTime).alignRight();
    m_header->label(m_width - 62, kLine, 16, kLine, QStringLiteral("Oldal:"));
    m_header->system(m_width - 46, kLine, 46, kLine, SysData::PageNumber).alignRight();
    m_header->label(0, 3 * kLine + 1, m_width, 7, title).setFontSize(14).setBold().alignCenter();

    ReportBand& pf = pageFooter(6);
    ReportFrame::bindVersionLabel(*this, pf.label(0, 1, m_width, kLine, QString()).setFontSize(7));
}

KeskamReport::~KeskamReport() = default;

void KeskamReport::setCondominium(int thazId)
{
    // The full address: the house number belongs to the street.
    const QStringList c = ReportFrame::condominiumAddress(thazId);
    // QStringList::value gives an empty string for a missing index, so a shorter address list
    // leaves the remaining header lines blank.
    Haz->setText(c.value(0));
    Varos->setText(c.value(1));
    Utca->setText(c.value(2));
}

void KeskamReport::open(const QString& sql, const QVariantList& binds)
{
    // The dataset is closed before the new query is set, so one report object can be opened again
    // with other SQL or binds.
    ds->close();
    ds->setSql(sql, binds);
    ds->open();
}

// --- the forms ---

TrptKeskam1::TrptKeskam1() : KeskamReport(QStringLiteral("Késedelmi kamat elszámolás"), true, true)
{
    // Each column gets a bold header label and a detail field at the same x and width; right
    // aligns both. The last column ends at 198 + 79 = 277, the landscape width.
    struct Col {
        double x, w;
        const char* title;
        const char* field;
        QString mask;
        bool right;
    };
    const Col cols[] = {{0, 22, "Dátum", "DATUM", {}, false},
                        {23, 40, "Bizonylat", "BIZSZ", {}, false},
                        {64, 25, "Tartozás", "TFT", kAmount, true},
                        {90, 25, "Befizetés", "KFT", kAmount, true},
                        {116, 25, "halmozott", "KAMATALAP", kAmount, true},
                        {142, 16, "Kamat%", "KAMAT", QStringLiteral(",#.##"), true},
                        {159, 14, "Napok", "KAMATNAP", kAmount, true},
                        {174, 22, "Kamat Ft", "KAMATFT", kAmount, true},
                        {198, 79, "Szöveg", "MGJ", {}, false}};
    ReportBand& ch = columnHeader(kLine + 1.5);
    ReportBand& d = detail(kLine);
    for (const Col& c : cols) {
        ReportItem& t = ch.label(c.x, 0, c.w, kLine, QString::fromUtf8(c.title)).setBold();
        ReportItem& f = d.field(c.x, 0, c.w, kLine, QString::fromLatin1(c.field), c.mask);
        if (c.right) {
            t.alignRight();
            f.alignRight();
        }
    }
    ch.line(0, kLine + 0.8, width(), kLine + 0.8);

    // Groups by resident name and address joined by the 0x1f control character, so "A"+"BC" and
    // "AB"+"C" stay separate. The sql orders by lako_nev and alb_cim, which keeps each owner's
    // rows next to each other.
    ReportGroup& owner = addGroup([](const ReportContext& c) {
        return QVariant(c.text(QStringLiteral("LAKO")) + QChar(0x1f) +
                        c.text(QStringLiteral("CIM")));
    });
    ReportBand& gh = owner.header(2 * kLine + 2);
    gh.label(0, 1, 25, kLine, QStringLiteral("Lakó neve")).setBold();
    gh.field(26, 1, 150, kLine, QStringLiteral("LAKO")).setBold();
    gh.label(0, 1 + kLine, 25, kLine, QStringLiteral("Címe"));
    gh.field(26, 1 + kLine, 150, kLine, QStringLiteral("CIM"));
    // The owner footer totals KAMATFT under the "Kamat Ft" column (x = 174) for the rows of that
    // group only.
    ReportBand& gf = owner.footer(kLine + 2);
    gf.computed(64, 1, 109, kLine,
                [](const ReportContext& c) {
                    return QVariant(c.text(QStringLiteral("LAKO")) + QStringLiteral(" összesen: "));
                })
        .alignRight()
        .setBold();
    gf.sum(174, 1, 22, kLine, QStringLiteral("KAMATFT"), kTotal).alignRight().setBold();

    // Kept as a member so ownerStatement can turn the grand total off when only one owner is
    // listed.
    summaryBand = &summary(kLine + 3);
    summaryBand->line(0, 0.5, width(), 0.5);
    summaryBand->label(64, 2, 109, kLine, QStringLiteral("Mindösszesen:")).alignRight().setBold();
    summaryBand->sum(174, 2, 22, kLine, QStringLiteral("KAMATFT"), kTotal).alignRight().setBold();
}

// With oneOwner the binds are thazId, albId, lakoId; otherwise only thazId. The inner join drops
// every charge row that has no matching lakokapcs_aktiv row.
QString TrptKeskam1::sql(bool oneOwner)
{
    return QStringLiteral(
               "Select a.lako_nev lako, a.alb_cim cim,k.datum,  k.tft, k.kft,  k.kamatalap, "
               "k.kamat, k.kamatnap,k.kamatft, k.bizsz, k.mgj, k.klevtol, k.klevig from keskam k "
               "inner join lakokapcs_aktiv a on k.thazid = a.alb_thaz_id and k.albid = a.alb_id "
               "and k.lakoid = a.lako_id Where k.thazid = ? ") +
           (oneOwner ? QStringLiteral("and k.albid = ? and k.lakoid = ? ") : QString()) +
           QStringLiteral("order by k.thazid, a.lako_nev, a.alb_cim, k.datum, k.NJ, k.KRTID, "
                          "k.bizsz");
}

// Portrait layout: the interest column ends at 154 + 36 = 190, the portrait width.
TrptKeskam2::TrptKeskam2()
    : KeskamReport(QStringLiteral("Összesített késedelmi kamat elszámolás"), false, true)
{
    ReportBand& ch = columnHeader(kLine + 1.5);
    ch.label(0, 0, 70, kLine, QStringLiteral("Lakó neve")).setBold();
    ch.label(72, 0, 80, kLine, QStringLiteral("Címe")).setBold();
    ch.label(154, 0, 36, kLine, QStringLiteral("Kamat Ft")).setBold().alignRight();
    ch.line(0, kLine + 0.8, width(), kLine + 0.8);
    ReportBand& d = detail(kLine);
    d.field(0, 0, 70, kLine, QStringLiteral("LAKO"));
    d.field(72, 0, 80, kLine, QStringLiteral("CIM"));
    d.field(154, 0, 36, kLine, QStringLiteral("KAMATFT"), kFt).alignRight();
    ReportBand& s = summary(kLine + 3);
    s.line(0, 0.5, width(), 0.5);
    s.label(72, 2, 80, kLine, QStringLiteral("Mindösszesen:")).setBold();
    s.sum(154, 2, 36, kLine, QStringLiteral("KAMATFT"), kFt).alignRight().setBold();
}

// One row per name and address, with that owner's interest summed. The summary band adds these
// rows up again for the house.
QString TrptKeskam2::sql()
{
    return QStringLiteral(
        "Select a.lako_nev lako, a.alb_cim cim, Sum(k.kamatft) kamatft from keskam k "
        "inner join lakokapcs_aktiv a on k.thazid = a.alb_thaz_id and k.albid = a.alb_id and "
        "k.lakoid = a.lako_id Where k.thazid = ? Group by k.thazid, a.lako_nev, a.alb_cim "
        "order by k.thazid, a.lako_nev, a.alb_cim");
}

// Page margins are not taken from the context here, and the 30-tall header has room for a subtitle
// at 3 * kLine + 8 = 23.
TrptKeskaml_2::TrptKeskaml_2()
    : KeskamReport(QStringLiteral("Késedelmi kamatlista "), false, false, 30)
{
    header()
        .label(0, 3 * kLine + 8, width(), kLine,
               QStringLiteral("Lakóknak az utolsó beterhelt kamatot adja"))
        .alignCenter();
    ReportGroup& owner = addGroup(ownerKey);
    ReportBand& gh = owner.header(kLine + 3);
    gh.line(0, 1, width(), 1);
    gh.label(0, 2, 22, kLine, QStringLiteral("Dátum")).setBold();
    gh.label(24, 2, 60, kLine, QStringLiteral("Név")).setBold();
    gh.label(86, 2, 70, kLine, QStringLiteral("Cím")).setBold();
    gh.label(158, 2, 32, kLine, QStringLiteral("Szöveg")).setBold().alignRight();
    ReportBand& d = detail(kLine);
    d.field(0, 0, 22, kLine, QStringLiteral("DATUM"));
    d.field(24, 0, 60, kLine, QStringLiteral("NEV"));
    d.field(86, 0, 70, kLine, QStringLiteral("CIM"));
    d.field(158, 0, 32, kLine, QStringLiteral("KAMAT"), kFt).alignRight();
}

QString TrptKeskaml_2::sql()
{
    // The correlated subquery keeps, for each house, unit and resident, only the rows on that
    // owner's latest date. The ordering by columns 1–3 keeps the rows of one ownerKey group
    // together, with the newest date first.
    return QStringLiteral(
        "Select k.THAZID hazid, k.ALBID albid, k.LAKOID lakoid,k.DATUM datum, k.KAMATFT kamat, "
        "k.KLEVTOL ktol , k.KLEVIG kig, alk.NEV nev, alk.CIM cim From KESKANAL k inner Join "
        "alb_lako_kapcs  alk on k.thazid=alk.thazid and k.albid=alk.alb_id and "
        "k.lakoid=alk.lako_id Where k.THAZID = ? and k.datum = (Select max(Datum) from "
        "Keskanal t where k.thazid=t.thazid and k.albid=t.albid and k.lakoid=t.lakoid) "
        "order by 1 asc,2 asc,3 asc, 4 desc");
}

// Header height 24 + 15 = 39 holds the name at y = 24, the address at 29 and the period at 34, all
// below the common title.
TrptKeskaml_3::TrptKeskaml_3()
    : KeskamReport(QStringLiteral("Késedelmi kamatlista"), false, true, 24 + 3 * kLine)
{
    ReportBand& ph = header();
    const double y = 3 * kLine + 9;
    // The query is filtered to one owner, so the first row's name and address belong to the owner
    // on every page.
    ph.computed(0, y, 120, kLine, [](const ReportContext& c) {
          return firstValue(c, QStringLiteral("NEV"));
      }).setBold();
    ph.computed(0, y + kLine, 120, kLine,
                [](const ReportContext& c) { return firstValue(c, QStringLiteral("CIM")); });
    // tol and ig are filled by ownerInterval with the chosen interval, which may be wider than the
    // dates actually found.
    tol = &ph.label(0, y + 2 * kLine, 22, kLine, QString());
    ph.label(22, y + 2 * kLine, 4, kLine, QStringLiteral("-")).alignCenter();
    ig = &ph.label(26, y + 2 * kLine, 22, kLine, QString());

    ReportGroup& owner = addGroup(ownerKey);
    ReportBand& gh = owner.header(kLine + 3);
    gh.line(0, 1, width(), 1);
    gh.label(0, 2, 30, kLine, QStringLiteral("Dátum")).setBold();
    gh.label(40, 2, 40, kLine, QStringLiteral("Kamat Ft")).setBold().alignRight();
    ReportBand& d = detail(kLine);
    d.field(0, 0, 30, kLine, QStringLiteral("DATUM"));
    d.field(40, 0, 40, kLine, QStringLiteral("KAMAT"), kFt).alignRight();
    ReportBand& gf = owner.footer(kLine + 2);
    gf.label(0, 1, 30, kLine, QStringLiteral("Összesen: ")).setBold();
    gf.sum(40, 1, 40, kLine, QStringLiteral("KAMAT"), kFt).alignRight().setBold();
}

QString TrptKeskaml_3::sql()
{
    return QStringLiteral(
        "Select k.thazid, k.albid, k.lakoid, a.lako_nev nev, a.alb_cim cim,k.datum datum, "
        "k.kamatft kamat,k.klevtol, k.klevig from keskanal k inner join lakokapcs_aktiv a on "
        "k.thazid = a.alb_thaz_id and k.albid = a.alb_id and k.lakoid = a.lako_id Where "
        "k.thazid = ? and k.albid = ? and k.lakoid = ? and k.datum >= ? and k.datum <= ? "
        "order by k.thazid, a.lako_nev, a.alb_cim, k.datum");
}

TrptKeskaml_4::TrptKeskaml_4() : KeskamReport(QStringLiteral("Késedelmi kamat-levél"), false, true)
{
    ReportGroup& owner = addGroup(ownerKey);
    // 4 + 15 + 35.5 + 2 = 56.5 holds the letter head, whose 35.5-tall text block starts at 19 and
    // ends at 54.5.
    ReportBand& gh = owner.header(4 + 3 * kLine + 35.5 + 2);
    letterHead(gh, QStringLiteral("LAKO"), Szoveg, 35.5);
    // With the detail band off, each owner group prints only its letter head and signature footer.
    detail(0).setEnabled(false);
    // The signature rule sits at y = 18 in a 30-tall footer, leaving space above it for a hand
    // signature.
    kklbl = signatureBlock(owner.footer(30), 18);
}

// Sorting by k.id desc puts the highest id first when several charges share the latest date;
// lastChargeLetter reads that first row.
QString TrptKeskaml_4::sql()
{
    // The charge date and deadline come from the same row as the period and the amount.
    return QStringLiteral(
        "Select k.thazid, k.albid, k.lakoid, a.lako_nev lako, a.alb_cim cim,k.datum,k.kamatft, "
        "k.klevtol, k.klevig, k.fizhat from keskanal k inner join lakokapcs_aktiv a on "
        "k.thazid = a.alb_thaz_id and k.albid = a.alb_id and k.lakoid = a.lako_id Where "
        "k.thazid = ? and k.albid = ? and k.lakoid = ? and k.datum = (Select max(t.Datum) from "
        "Keskanal t where k.thazid=t.thazid and k.albid=t.albid and k.lakoid=t.lakoid) "
        "order by k.thazid, a.lako_nev, a.alb_cim, k.datum, k.id desc");
}

QString TrptKeskaml_4::text(const QDate& klevtol, const QDate& klevig, double kamatft,
                            const QDate& datum, const QDate& fizhat)
{
    // The letter gives the period, the amount in the kFt mask, the date the charge takes effect,
    // and the payment deadline.
    return QStringLiteral("Ezúton értesítem, hogy folyószámláját késedelmes fizetés miatt,\n") +
           shortDate(klevtol).left(10) + QStringLiteral(" - ") + shortDate(klevig).left(10) +
           QStringLiteral("\nidőszakra vonatkoztatva ,\n") +
           NumberFormat::formatFloat(kFt, kamatft) + QStringLiteral("\nkésedelmi kamattal,\n") +
           shortDate(datum) + QStringLiteral(" hatállyal megterhelem.\n\n") +
           QStringLiteral("A kiterhelt késedelmi kamat befizetési határideje: ") +
           shortDate(fizhat);
}

TrptKeskaml_5::TrptKeskaml_5() : KeskamReport(QStringLiteral("Késedelmi kamat-levél"), false, true)
{
    ReportGroup& owner = addGroup(ownerKey);
    // The text block starts at 19 and the table rule at 19 + 23.3 + 2 = 44.3. The header is 44.3 +
    // 5 + 3 = 52.3 tall, with column labels one unit under the rule.
    const double textY = 4 + 3 * kLine;
    const double rule = textY + 23.3 + 2;
    ReportBand& gh = owner.header(rule + kLine + 3);
    letterHead(gh, QStringLiteral("NEV"), Szoveg, 23.3);
    gh.line(0, rule, width(), rule);
    gh.label(0, rule + 1, 30, kLine, QStringLiteral("Dátum")).setBold();
    gh.label(35, rule + 1, 40, kLine, QStringLiteral("Időszak kezdete")).setBold();
    gh.label(80, rule + 1, 40, kLine, QStringLiteral("Időszak vége")).setBold();
    gh.label(125, rule + 1, 40, kLine, QStringLiteral("Kamat Ft")).setBold().alignRight();
    ReportBand& d = detail(kLine);
    d.field(0, 0, 30, kLine, QStringLiteral("DATUM"));
    d.field(35, 0, 40, kLine, QStringLiteral("IDKEZD"));
    d.field(80, 0, 40, kLine, QStringLiteral("IDVEGE"));
    d.field(125, 0, 40, kLine, QStringLiteral("KAMAT"), kAmount).alignRight();
    // The 37-tall footer holds the owner total at y = 1 and the signature rule at kLine + 20 = 25.
    ReportBand& gf = owner.footer(kLine + 32);
    gf.label(80, 1, 40, kLine, QStringLiteral("Összesen: ")).setBold();
    gf.sum(125, 1, 40, kLine, QStringLiteral("KAMAT"), kFt).alignRight().setBold();
    kklbl = signatureBlock(gf, kLine + 20);
}

QString TrptKeskaml_5::sql()
{
    return QStringLiteral(
        "Select k.thazid, k.albid, k.lakoid, a.lako_nev nev, a.alb_cim cim,k.datum datum, "
        "k.kamatft kamat, k.klevtol idkezd, k.klevig idvege from keskanal k inner join "
        "lakokapcs_aktiv a on k.thazid = a.alb_thaz_id and k.albid = a.alb_id and "
        "k.lakoid = a.lako_id Where k.thazid = ? and k.albid = ? and k.lakoid = ? and "
        "k.datum >= ? and k.datum <= ? order by k.thazid, a.lako_nev, a.alb_cim, k.datum");
}

// total arrives already rounded by periodLetter and is formatted with the forint mask.
QString TrptKeskaml_5::text(const QDate& from, const QDate& to, double total)
{
    return QStringLiteral("Ezúton értesítem, hogy folyószámláján késedelmes fizetés miatt,\n") +
           shortDate(from).left(10) + QStringLiteral(" - ") + shortDate(to).left(10) +
           QStringLiteral("\nidőszakra vonatkoztatva ,\n") + NumberFormat::formatFloat(kFt, total) +
           QStringLiteral("\n késedelmi kamattal már megterheltem.\n\n");
}

// --- launchers ---

namespace KeskamLists
{

namespace
{

template <class F> void guarded(QWidget* owner, F&& job)
{
    // Every dialog shown while the guard is live is preceded by guard.beforeDialog(), both here
    // for the error and in the Excel branches of the launchers.
    ListJobGuard guard(owner, false);
    try {
        job(guard);
    } catch (const DbError& e) {
        guard.beforeDialog();
        showDbError(owner, e);
    }
}

// The interval of the owner lists and letters: from the first of January of the year the
// management started to the latest charge of the condominium. False when cancelled, when the
// condominium has no charge yet (after saying so), or for an interval that is not one.
bool askInterval(QWidget* owner, int thazId, QDate& from, QDate& to)
{
    Session& s = Session::conn();
    const QDate start = ThazManagement::of(thazId).start;
    // One day before January 1 of the management's start year, or of 1899 when the start is
    // unknown. For example, a start of 2015-06-10 gives 2014-12-31, and the dialog then proposes
    // 2015-01-01.
    const QDate lower = QDate(start.isValid() ? start.year() : 1899, 1, 1).addDays(-1);
    const QDate latest =
        s.scalar(QStringLiteral("Select Max(datum) From Keskanal Where Thazid = ?"), {thazId})
            .toDate();
    // Max over no rows is null, and toDate() of it is invalid; this is how "no charge yet" is
    // detected.
    if (!latest.isValid()) {
        Dialogs::error(owner, QStringLiteral("Nincs még terhelt késedelmi kamat!"));
        return false;
    }
    TFrmKamIdo dlg(owner);
    dlg.showPeriodOnly();
    dlg.Datefrom->setDate(lower.addDays(1));
    dlg.Dateto->setDate(latest);
    if (dlg.execute() != QDialog::Accepted)
        return false;
    from = dlg.Datefrom->date();
    to = dlg.Dateto->date();
    // from must not be before lower and must be strictly before to. A single-day interval (from ==
    // to) is therefore refused without any message.
    return from >= lower && from < to;
}

// The interval asked for, then the job with it under the list's guard.
template <class F> void withInterval(QWidget* owner, int thazId, F&& job)
{
    // askInterval runs outside the guard, so a DbError from its queries is caught here and shown
    // directly.
    try {
        QDate from;
        QDate to;
        if (!askInterval(owner, thazId, from, to))
            return;
        guarded(owner, [&](ListJobGuard& guard) { job(guard, from, to); });
    } catch (const DbError& e) {
        showDbError(owner, e);
    }
}

} // namespace

QString signature(int thazId)
{
    // If no THAZ row matches, the null value converts to an empty name, and only the second line
    // is printed.
    const QString nev =
        Session::conn()
            .scalar(QStringLiteral("select KOZ_KEP_NEV from THAZ where ID = ?"), {thazId})
            .toString();
    return nev + QStringLiteral("\nközös képviselő");
}

void ownerStatement(QWidget* owner, int thazId, int albId, int lakoId, const QString& caption)
{
    guarded(owner, [&](ListJobGuard& guard) {
        TrptKeskam1 rpt;
        rpt.setCondominium(thazId);
        rpt.open(TrptKeskam1::sql(true), {thazId, albId, lakoId});
        // With a single owner, the owner footer already holds the only total, so the grand total
        // would repeat it.
        rpt.summaryBand->setEnabled(false);
        ReportFrame::excelOrPrint(rpt, *rpt.ds, owner, caption, QString(), &guard);
    });
}

void houseStatement(QWidget* owner, int thazId, const QString& caption)
{
    guarded(owner, [&](ListJobGuard& guard) {
        TrptKeskam1 rpt;
        rpt.setCondominium(thazId);
        rpt.open(TrptKeskam1::sql(false), {thazId});
        ReportFrame::excelOrPrint(rpt, *rpt.ds, owner, caption, QString(), &guard);
    });
}

void ownerSummary(QWidget* owner, int thazId, const QString& caption)
{
    guarded(owner, [&](ListJobGuard& guard) {
        TrptKeskam2 rpt;
        rpt.setCondominium(thazId);
        rpt.open(TrptKeskam2::sql(), {thazId});
        ReportFrame::excelOrPrint(rpt, *rpt.ds, owner, caption, QString(), &guard);
    });
}

void lastCharges(QWidget* owner, int thazId, const QString& caption)
{
    guarded(owner, [&](ListJobGuard& guard) {
        TrptKeskaml_2 rpt;
        // The question comes before the query runs. Either way the dataset is opened with the same
        // bind.
        const bool excel = guard.ask(owner, QStringLiteral("Kívánja Excelben a listát?"));
        rpt.setCondominium(thazId);
        rpt.open(TrptKeskaml_2::sql(), {thazId});
        if (excel) {
            guard.beforeDialog();
            // The Excel branch exports the dataset's rows, not the report layout, and returns
            // without printing.
            ReportFrame::excelExport(owner, *rpt.ds, caption, true, QString());
            return;
        }
        ReportFrame::printSequence(rpt, owner, &guard);
    });
}

void ownerInterval(QWidget* owner, int thazId, int albId, int lakoId, const QString& caption)
{
    withInterval(owner, thazId, [&](ListJobGuard& guard, const QDate& from, const QDate& to) {
        TrptKeskaml_3 rpt;
        rpt.setCondominium(thazId);
        // The five binds follow the question marks in order: house, unit, resident, then the
        // interval's start and end dates.
        rpt.open(TrptKeskaml_3::sql(), {thazId, albId, lakoId, from, to});
        rpt.tol->setText(shortDate(from));
        rpt.ig->setText(shortDate(to));
        if (guard.ask(owner, QStringLiteral("Kívánja Excelben a listát?"))) {
            guard.beforeDialog();
            ReportFrame::excelExport(owner, *rpt.ds, caption, true,
                                     shortDate(from) + QLatin1Char('-') + shortDate(to));
            return;
        }
        ReportFrame::printSequence(rpt, owner, &guard);
    });
}

void lastChargeLetter(QWidget* owner, int thazId, int albId, int lakoId, const QString& caption)
{
    guarded(owner, [&](ListJobGuard& guard) {
        TrptKeskaml_4 rpt;
        rpt.setCondominium(thazId);
        rpt.open(TrptKeskaml_4::sql(), {thazId, albId, lakoId});
        if (guard.ask(owner)) {
            guard.beforeDialog();
            ReportFrame::excelExport(owner, *rpt.ds, caption, true, QString());
            return;
        }
        Dataset& d = *rpt.ds;
        // With no row the letter text stays empty, but the signature is still set and the report
        // is still printed.
        if (!d.isEmpty()) {
            d.first();
            rpt.Szoveg->setText(TrptKeskaml_4::text(d.value(QStringLiteral("KLEVTOL")).toDate(),
                                                    d.value(QStringLiteral("KLEVIG")).toDate(),
                                                    d.value(QStringLiteral("KAMATFT")).toDouble(),
                                                    d.value(QStringLiteral("DATUM")).toDate(),
                                                    d.value(QStringLiteral("FIZHAT")).toDate()));
        }
        rpt.kklbl->setText(signature(thazId));
        ReportFrame::printSequence(rpt, owner, &guard);
    });
}

void periodLetter(QWidget* owner, int thazId, int albId, int lakoId, const QString& caption)
{
    withInterval(owner, thazId, [&](ListJobGuard& guard, const QDate& from, const QDate& to) {
        TrptKeskaml_5 rpt;
        rpt.setCondominium(thazId);
        rpt.open(TrptKeskaml_5::sql(), {thazId, albId, lakoId, from, to});
        // The sum over every row is taken before the Excel question. std::round then rounds halves
        // away from zero, so 1234.5 prints as 1235.
        double total = 0;
        for (int r = 0; r < rpt.ds->rowCount(); ++r)
            total += rpt.ds->value(r, QStringLiteral("KAMAT")).toDouble();
        if (guard.ask(owner)) {
            guard.beforeDialog();
            ReportFrame::excelExport(owner, *rpt.ds, caption, true, QString());
            return;
        }
        rpt.Szoveg->setText(TrptKeskaml_5::text(from, to, std::round(total)));
        rpt.kklbl->setText(signature(thazId));
        ReportFrame::printSequence(rpt, owner, &guard);
    });
}

void popup(QMenu* menu, QWidget* button)
{
    const QPoint mouse = QCursor::pos();
    // If the cursor is inside the button's window frame (as after a mouse click), the menu opens
    // at the cursor. Otherwise it opens at the button's bottom-left corner.
    const bool overWindow = button->window()->frameGeometry().contains(mouse);
    menu->popup(overWindow ? mouse : button->mapToGlobal(QPoint(0, button->height())));
}

} // namespace KeskamLists

/*
 * Imports two kinds of workbook: UnitImport::run stores units from the unit template, and
 * ChargeImport::run stores charge rules from the charge sheet. Both open the first sheet with
 * SheetReader and compare its header row through titleMismatch. Both then hand each data row to
 * runRows, which works inside one Transaction, collects RowRefused texts in an ImportSummary and
 * commits only when no row was refused, no stop was asked and the database raised no error.
 * RowReader turns cells into texts, numbers and dates and names the cell when it refuses one.
 * Charges loads the condominium's units, rules, top priorities and closed years once and updates
 * them as rows are stored.
 */
#include "importexport/albimport.h"

#include "core/session.h"
#include "core/trydb.h"
#include "core/valuecheck.h"
#include "importexport/unittemplate.h"
#include "platform/sheet/sheetreader.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <cmath>
#include <limits>
#include <optional>

namespace
{

// Messages list at most this many rows; rowList counts the rest.
constexpr int kMaxListedRows = 40;
// titleMismatch lists at most this many differing header cells.
constexpr int kMaxListedTitles = 10;
// Areas and shares keep two decimals, as the unit window's fields.
constexpr int kDecimals = 2;

// A row refused while it is read; the text says why.
struct RowRefused {
    QString why;
};

// Number cells as numbers; a number typed as text is taken with a decimal comma or point.
std::optional<double> numberOf(const sheet::Cell& c)
{
    // Number cells are taken as they are, and empty cells count as 0.
    if (c.type == sheet::Cell::Number)
        return c.number;
    if (c.isEmpty())
        return 0.0;
    if (c.type == sheet::Cell::Text) {
        QString t = c.text.trimmed();
        // Spaces used as thousand separators are dropped and a decimal comma becomes a point. So
        // "1 234,5" gives 1234.5, while "1.234,5" becomes "1.234.5" and is not a number.
        t.remove(QChar(0xA0)).remove(QLatin1Char(' '));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        if (t.isEmpty())
            return 0.0;
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (ok)
            return v;
    }
    // Any other cell type, or text that does not parse, gives no value.
    return std::nullopt;
}

class RowReader
{
public:
    // The reader is held by reference, so a RowReader must not outlive it.
    RowReader(const sheet::SheetReader& r, int row) : m_r(r), m_row(row) {}

    QString text(int col) const { return m_r.cell(m_row, col).valueText(); }
    // An empty text stands as a single blank.
    QString textOrBlank(int col) const
    {
        const QString t = text(col);
        return t.isEmpty() ? QStringLiteral(" ") : t;
    }
    double number(int col) const
    {
        // A non-number is refused with the cell's name and its text.
        const std::optional<double> v = numberOf(m_r.cell(m_row, col));
        if (!v)
            throw RowRefused{QStringLiteral("a(z) %1 cella értéke nem szám: \"%2\"")
                                 .arg(UnitTemplate::cellName(m_row, col), text(col))};
        return *v;
    }
    // A number stored as it stands: refused, never rounded, when the column cannot keep it.
    double value(int col, int decimals, bool negativeOk) const
    {
        const double v = number(col);
        // ValueCheck's verdict comes first; the negative check applies only when the value passed
        // it.
        QString why = ValueCheck::problem(v, decimals);
        if (why.isEmpty() && v < 0 && !negativeOk)
            why = QStringLiteral("negatív szám nem adható meg");
        if (!why.isEmpty())
            throw RowRefused{QStringLiteral("a(z) %1 cella értéke (%2) nem fogadható el: %3")
                                 .arg(UnitTemplate::cellName(m_row, col), shown(col), why)};
        return v;
    }
    // A number cell written out in full ("1000000000000000", not "1e+15").
    QString shown(int col) const
    {
        const sheet::Cell c = m_r.cell(m_row, col);
        return c.type == sheet::Cell::Number
                   ? QString::number(c.number, 'f', QLocale::FloatingPointShortest)
                   : text(col);
    }
    // Reads the cell with zero decimals and no negatives, then converts it to qint64.
    qint64 whole(int col) const { return qint64(value(col, 0, false)); }
    double decimal(int col) const { return value(col, kDecimals, false); }
    QDate date(int col) const { return m_r.date(m_row, col); }

private:
    const sheet::SheetReader& m_r;
    int m_row;
};

// "" when row 1 holds the expected titles; otherwise the cells that differ, one a line.
QString titleMismatch(const sheet::SheetReader& r, const QStringList& titles)
{
    QStringList out;
    for (int c = 0; c < titles.size(); ++c) {
        // Row 0 is the sheet's first row. Cells are compared trimmed and without regard to case,
        // and only as many columns as there are titles are checked.
        const QString found = r.cell(0, c).valueText().trimmed();
        if (found.compare(titles[c].trimmed(), Qt::CaseInsensitive) == 0)
            continue;
        out << QStringLiteral("a(z) %1 cellában \"%2\" fejléc várható, %3 áll")
                   .arg(UnitTemplate::cellName(0, c), titles[c].trimmed(),
                        found.isEmpty() ? QStringLiteral("de üres")
                                        : QStringLiteral("de \"%1\"").arg(found));
    }
    // For example, with 13 differing cells the first 10 are kept and one line counts the other 3.
    if (out.size() > kMaxListedTitles) {
        const qsizetype more = out.size() - kMaxListedTitles;
        out = out.mid(0, kMaxListedTitles);
        out << QStringLiteral("... és további %1 oszlop").arg(more);
    }
    return out.join(QLatin1Char('\n'));
}

// The message of a database refusal: the import is rolled back whole.
QString dbRefusal(int sheetRow, const DbError& e)
{
    // sheetRow is the row number as the user sees it, counted from 1.
    return QStringLiteral("Az adatbázis nem fogadta el a(z) %1. sort, ezért a munkafüzet "
                          "egyetlen sora sem került be.\n\n%2")
        .arg(sheetRow)
        .arg(e.userText());
}

// The id of the row of a code table with the given name.
QVariant idByName(const QString& sql, const QVariantList& binds, const QString& what,
                  const QString& name)
{
    const QVariant id = Session::conn().scalar(sql, binds);
    // Only a missing row is refused; whatever id the table holds is taken.
    if (id.isNull())
        throw RowRefused{QStringLiteral("ismeretlen %1: \"%2\"").arg(what, name)};
    return id;
}

QVariantMap unitParams(const RowReader& row, int thazId)
{
    using namespace UnitTemplate;
    QVariantMap p;
    p[QStringLiteral("THAZ_ID")] = thazId;
    p[QStringLiteral("TUL_LAP")] = QStringLiteral("0");
    p[QStringLiteral("HRSZ")] = row.text(ColHrsz);
    p[QStringLiteral("HSZ")] = row.text(ColHsz);
    p[QStringLiteral("EM")] = row.textOrBlank(ColEmelet);
    p[QStringLiteral("AJTO")] = row.textOrBlank(ColAjto);
    p[QStringLiteral("LEPCSOHAZ")] = row.textOrBlank(ColLepcsohaz);
    p[QStringLiteral("ALBSZAM")] = row.textOrBlank(ColAlbszam);
    // TERULET and M2 both take the area column.
    p[QStringLiteral("TERULET")] = row.decimal(ColTerulet);
    p[QStringLiteral("M2")] = row.decimal(ColTerulet);
    p[QStringLiteral("TUL_HANYAD")] = row.decimal(ColTulHanyad);
    p[QStringLiteral("LAKOK_SZAMA")] = row.whole(ColLakokSzama);
    p[QStringLiteral("LEGM3")] = row.whole(ColLegm3);
    p[QStringLiteral("SZOBASZAM")] = row.whole(ColSzoba);
    p[QStringLiteral("FELSZOBASZAM")] = row.whole(ColFelszoba);
    p[QStringLiteral("TERASZM2")] = row.decimal(ColTeraszM2);
    p[QStringLiteral("TAROLOM2")] = row.decimal(ColTaroloM2);
    p[QStringLiteral("ERKELYM2")] = row.decimal(ColErkelyM2);
    p[QStringLiteral("GARAZSM2")] = row.decimal(ColGarazsM2);
    p[QStringLiteral("GKBEALLOM2")] = row.decimal(ColGkbeallM2);
    p[QStringLiteral("GKBEALLODB")] = row.whole(ColGkbeallDb);
    p[QStringLiteral("TERASZDB")] = row.whole(ColTeraszDb);
    p[QStringLiteral("TAROLODB")] = row.whole(ColTaroloDb);
    p[QStringLiteral("ERKELYDB")] = row.whole(ColErkelyDb);
    p[QStringLiteral("GARAZSDB")] = row.whole(ColGarazsDb);

    const QString beftip = row.text(ColBeftip);
    // The payment type is stored as its position in this list: Csekk 0, Utalás 1, Pénztár 2. The
    // match is exact, so other spellings are refused.
    const int bef =
        QStringList{QStringLiteral("Csekk"), QStringLiteral("Utalás"), QStringLiteral("Pénztár")}
            .indexOf(beftip);
    if (bef < 0)
        throw RowRefused{QStringLiteral("ismeretlen befizetés típus: \"%1\"").arg(beftip)};
    p[QStringLiteral("BEFTIP")] = bef;
    const QString vizoras = row.text(ColVizoras);
    if (vizoras != QLatin1String("Nem") && vizoras != QLatin1String("Igen"))
        throw RowRefused{
            QStringLiteral("a vízórára Igen vagy Nem a válasz, nem \"%1\"").arg(vizoras)};
    const bool igen = vizoras == QLatin1String("Igen");
    p[QStringLiteral("VIZORAS")] = igen ? 1 : 0;
    const QDate viztol = row.date(ColViztol);
    // A date is stored only for a unit with a water meter and a valid date; otherwise a null value
    // of the date type is stored.
    p[QStringLiteral("VIZTOL")] =
        igen && viztol.isValid() ? QVariant(viztol) : QVariant(QMetaType(QMetaType::QDate));

    // Names found in the code tables by bound values.
    const QString ktgh = row.text(ColKtgh);
    // An empty cost centre stays 0 without a lookup; the other three names must exist in their
    // tables.
    p[QStringLiteral("KTGH_ID")] =
        ktgh.isEmpty()
            ? QVariant(0)
            : idByName(QStringLiteral("SELECT Id FROM Ktgh WHERE Thaz_Id = ? AND Nev = ?"),
                       {thazId, ktgh}, QStringLiteral("költséghely"), ktgh);
    const QString jelleg = row.text(ColJelleg);
    p[QStringLiteral("JELLEG_ID")] =
        idByName(QStringLiteral("SELECT Id FROM Alb_Jelleg WHERE Nev = ?"), {jelleg},
                 QStringLiteral("jelleg"), jelleg);
    const QString tulv = row.text(ColTulViszony);
    p[QStringLiteral("TULV_ID")] =
        idByName(QStringLiteral("SELECT Id FROM Tul_Viszony WHERE Nev = ?"), {tulv},
                 QStringLiteral("tulajdoni jogviszony"), tulv);
    const QString komf = row.text(ColKomfort);
    p[QStringLiteral("KOMF_ID")] = idByName(QStringLiteral("SELECT Id FROM Komf_Fok WHERE Nev = ?"),
                                            {komf}, QStringLiteral("komfort fokozat"), komf);
    return p;
}

QString rowList(const QStringList& rows)
{
    // For example, with 45 rows the first 40 are joined and one line counts the other 5.
    QString s = rows.mid(0, kMaxListedRows).join(QLatin1Char('\n'));
    if (rows.size() > kMaxListedRows)
        s += QStringLiteral("\n... és további %1 sor").arg(rows.size() - kMaxListedRows);
    return s;
}

bool stopped(const bool* stop)
{
    // A null pointer means that no stop can be asked.
    return stop && *stop;
}

// The rows of an import, in one transaction. start() runs first inside it; row(i, write)
// reads row i (sheet row firstSheetRow + i) and stores it when write is true, or throws
// RowRefused. A refused row is listed and the later rows are still read, so that one message
// names them all, but nothing more is written. Committed only when every row was taken and
// no stop was asked; a database refusal rolls back at once.
template <class Start, class Row>
ImportStatus runRows(int count, int firstSheetRow, ImportSummary& summary, QString* message,
                     const bool* stop, Start&& start, Row&& row,
                     const std::function<void(int)>& afterRow)
{
    // Stays 0 outside the row loop, so a DbError from start() or from the commit gets the plain
    // database text.
    int sheetRow = 0;
    try {
        Transaction tr;
        start();
        for (int i = 0; i < count && !stopped(stop); ++i) {
            sheetRow = firstSheetRow + i;
            try {
                row(i, summary.refused.isEmpty());
            } catch (const RowRefused& e) {
                summary.refuse(sheetRow, e.why);
            }
            // Runs for refused rows too, so progress moves once for each row read.
            afterRow(i);
        }
        sheetRow = 0;
        // A stop leaves without a commit, even when every row was read.
        if (stopped(stop))
            return ImportStatus::Cancelled;
        if (!summary.refused.isEmpty()) {
            *message = summary.refusedText();
            return ImportStatus::Refused;
        }
        tr.commit();
    } catch (const DbError& e) {
        logDbError(e, nullptr, "import");
        *message = sheetRow > 0 ? dbRefusal(sheetRow, e) : e.userText();
        return ImportStatus::Refused;
    }
    return ImportStatus::Done;
}

} // namespace

void ImportSummary::skip(int sheetRow, const QString& why)
{
    // Each entry reads like "12. sor: " followed by the reason.
    skipped << QStringLiteral("%1. sor: %2").arg(sheetRow).arg(why);
}

void ImportSummary::refuse(int sheetRow, const QString& why)
{
    refused << QStringLiteral("%1. sor: %2").arg(sheetRow).arg(why);
}

QString ImportSummary::text(const QString& doneText) const
{
    QString s = QString::number(imported) + doneText;
    // Only the charge import counts zeroRows.
    if (zeroRows > 0)
        s += QStringLiteral("\n%1 sorban nincs összeg, azokat nem kellett importálni.")
                 .arg(zeroRows);
    if (!skipped.isEmpty())
        s += QStringLiteral("\n\nKihagyott sorok (%1):\n").arg(skipped.size()) + rowList(skipped);
    return s;
}

QString ImportSummary::refusedText() const
{
    return QStringLiteral("A munkafüzet egyetlen sora sem került be, mert %1 sora nem "
                          "importálható. Javítsa ezeket, és importálja újra a munkafüzetet.\n\n"
                          "Hibás sorok:\n")
               .arg(refused.size()) +
           rowList(refused);
}

namespace UnitImport
{

Result run(const QString& path, int thazId, const ImportProgress& progress, const bool* stop)
{
    using namespace UnitTemplate;
    Result res;
    sheet::SheetReader r;
    if (!r.open(path) || !r.readSheet(0)) {
        res.status = Status::ReadError;
        res.message = r.errorString();
        return res;
    }
    QStringList titles;
    for (int c = 0; c < ColCount; ++c)
        titles << columnTitle(c);
    const QString wrongTitles = titleMismatch(r, titles);
    if (!wrongTitles.isEmpty()) {
        res.status = Status::Refused;
        res.message = QStringLiteral("A munkafüzet nem az albetét import sablonja, vagy az "
                                     "oszlopai módosultak:\n") +
                      wrongTitles;
        return res;
    }
    // The count cell must hold a whole number from 0 to kMaxUnits, and the condominium cell must
    // read as the current id; otherwise the result is WrongCondominium. For example, 12.5
    // truncates to 12, differs from the cell and is turned away.
    const sheet::Cell count = r.cell(kUnitCountRow, ColUnitCount);
    const int n = int(count.number);
    if (r.cell(kThazIdRow, ColThazId).valueText().trimmed() != QString::number(thazId) ||
        count.type != sheet::Cell::Number || count.number != n || n < 0 || n > kMaxUnits) {
        res.status = Status::WrongCondominium;
        return res;
    }
    // Progress runs to n + 7; step() is called once per mandatory column and once per row read.
    const int max = n + 7;
    int pos = 0;
    const auto step = [&] {
        if (progress)
            progress(++pos, max);
    };

    // Every mandatory column is checked for empty cells before any row is read or written.
    for (int col : kMandatory) {
        for (int row = kFirstDataRow; row <= n; ++row)
            if (r.cell(row, col).isEmpty())
                res.emptyCells << cellName(row, col);
        step();
    }
    if (!res.emptyCells.isEmpty()) {
        // Listed row by row, as the user fills them in.
        std::sort(res.emptyCells.begin(), res.emptyCells.end(),
                  [](const QString& a, const QString& b) {
                      int ra = 0, ca = 0, rb = 0, cb = 0;
                      sheet::SheetReader::parseRef(a, &ra, &ca);
                      sheet::SheetReader::parseRef(b, &rb, &cb);
                      return ra != rb ? ra < rb : ca < cb;
                  });
        res.status = Status::MissingValues;
        return res;
    }
    Session& s = Session::conn();
    // firstSheetRow is kFirstDataRow + 1 because the user counts rows from 1 while the reader
    // counts from 0; start() has nothing to do here.
    res.status = runRows(
        n, kFirstDataRow + 1, res.summary, &res.message, stop, [] {},
        [&](int i, bool write) {
            // The parameters are built for every row, also once writing has stopped, so every bad
            // cell is found in one pass.
            const QVariantMap p = unitParams(RowReader(r, kFirstDataRow + i), thazId);
            if (write) {
                s.callProc(QStringLiteral("ALBETET_INSERT"), p);
                ++res.summary.imported;
            }
        },
        [&](int) { step(); });
    // Nothing was committed unless the status is Done, so no imported count is reported.
    if (res.status != Status::Done)
        res.summary.imported = 0;
    return res;
}

} // namespace UnitImport

namespace ChargeImport
{

namespace
{

// Columns of the charge sheet (0-based).
enum Col {
    ColAlb = 0,
    ColThaz = 1,
    ColLako = 2,
    ColTol = 5,
    ColIg = 6,
    ColEloir = 7,
    ColAmount = 9
};

// A positive whole number in the first column marks a charge row.
bool isChargeRow(const sheet::SheetReader& r, int row)
{
    // Empty, non-numeric, fractional and below-1 values end the run of charge rows: "12" passes,
    // while 3.5 and 0 do not.
    const std::optional<double> v = numberOf(r.cell(row, ColAlb));
    return !r.cell(row, ColAlb).isEmpty() && v && *v >= 1 && *v == std::floor(*v);
}

// The first row below the charge rows that still holds an amount: 0 when there is none.
int amountBelow(const sheet::SheetReader& r, int firstBelow)
{
    // Starts at the first row after the charge rows. Empty amount cells count as 0 and a
    // non-number counts as an amount; the row returned is counted from 1.
    for (int row = firstBelow; row <= r.lastRow(); ++row) {
        const std::optional<double> v = numberOf(r.cell(row, ColAmount));
        if (!v || *v != 0)
            return row + 1;
    }
    return 0;
}

QString ruleKey(qint64 albId, qint64 lakoId, qint64 eloirId, const QDate& tol)
{
    // A rule is identified by unit, resident, charge and start day, with the date written as its
    // Julian day number.
    return QStringLiteral("%1|%2|%3|%4").arg(albId).arg(lakoId).arg(eloirId).arg(tol.toJulianDay());
}

// What the import checks each row against, read once in its transaction.
class Charges
{
public:
    // Built in runRows' start(), so the four selects read inside the import's transaction.
    Charges(Session& s, int thazId) : m_s(s), m_thazId(thazId)
    {
        const QString ofUnits = QStringLiteral(
            " FROM ALB_ELOIR E JOIN ALBETETEK A ON A.ID = E.ALB_ID WHERE A.THAZ_ID = ?");
        for (const QVariantList& row :
             s.select(QStringLiteral("SELECT ID FROM ALBETETEK WHERE THAZ_ID = ?"), {thazId}).rows)
            m_units.insert(row[0].toLongLong());
        for (const QVariantList& row :
             s.select(QStringLiteral("SELECT E.ALB_ID, E.LAKOID, E.ELOIR_ID, E.TOL") + ofUnits,
                      {thazId})
                 .rows)
            m_rules.insert(ruleKey(row[0].toLongLong(), row[1].toLongLong(), row[2].toLongLong(),
                                   row[3].toDate()));
        // Holds the highest priority per unit; a unit with no rule has no entry and reads as 0.
        for (const QVariantList& row : s.select(QStringLiteral("SELECT E.ALB_ID, MAX(E.PRIORITY)") +
                                                    ofUnits + QStringLiteral(" GROUP BY E.ALB_ID"),
                                                {thazId})
                                           .rows)
            m_top.insert(row[0].toLongLong(), row[1].toInt());
        for (const QVariantList& row :
             s.select(QStringLiteral("SELECT ZEV FROM ZARAS WHERE THAZ_ID = ?"), {thazId}).rows)
            m_closed.insert(row[0].toInt());
    }

    // Why the row is left out (another condominium, a rule already present), or "" to store.
    // A row that cannot be stored throws RowRefused.
    QString check(const RowReader& rd, qint64 albId, qint64 lakoId, qint64 eloirId,
                  const QDate& tol, const QDate& ig)
    {
        // Read with whole(), so a negative or non-numeric condominium cell is refused rather than
        // skipped.
        const qint64 rowThaz = rd.whole(ColThaz);
        if (rowThaz != m_thazId || !m_units.contains(albId)) {
            const QVariant unitThaz =
                m_s.scalar(QStringLiteral("SELECT THAZ_ID FROM ALBETETEK WHERE ID = ?"), {albId});
            // Both condominiums named, and the unit's own where it differs from the row's: the
            // user sees which cell of the row to correct.
            QStringList about{QStringLiteral("albetét %1").arg(albId)};
            if (rowThaz != m_thazId)
                about << QStringLiteral("a sor társasháza %1").arg(rowThaz);
            if (unitThaz.isNull())
                about << QStringLiteral("ilyen albetét nincs");
            else if (unitThaz.toLongLong() != rowThaz)
                about << QStringLiteral("az albetét társasháza %1").arg(unitThaz.toLongLong());
            about << QStringLiteral("a jelenlegi társasház %1").arg(m_thazId);
            // A foreign row or unit is skipped, not refused, so the other rows can still be
            // committed.
            return (rowThaz != m_thazId ? QStringLiteral("a sor nem a jelenlegi társasházé (")
                                        : QStringLiteral("nem a jelenlegi társasház albetétje ("))
                   + about.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        if (!tol.isValid() || !ig.isValid())
            throw RowRefused{QStringLiteral("hibás érvényességi dátum: \"%1\" - \"%2\"")
                                 .arg(rd.text(ColTol), rd.text(ColIg))};
        // Every year the rule spans is checked: 2022-07-01 to 2024-06-30 tests 2022, 2023 and
        // 2024. An end year before the start year checks no year.
        for (int y = tol.year(); y <= ig.year(); ++y)
            if (m_closed.contains(y))
                throw RowRefused{QStringLiteral("a(z) %1. év le van zárva").arg(y)};
        // Rules stored earlier in this run are in m_rules too, so a duplicate within the sheet is
        // also skipped.
        if (m_rules.contains(ruleKey(albId, lakoId, eloirId, tol)))
            return QStringLiteral("ez az előírás már szerepel (albetét %1, lakó %2, jogcím %3, "
                                  "kezdete %4)")
                .arg(albId)
                .arg(lakoId)
                .arg(eloirId)
                .arg(tol.toString(QStringLiteral("yyyy.MM.dd")));
        // PRIORITY is a SMALLINT; a larger number would not be refused but wrapped.
        if (m_top.value(albId, 0) >= std::numeric_limits<qint16>::max())
            throw RowRefused{QStringLiteral("az albetét előírásainak sorszáma elérte a "
                                            "legnagyobbat (%1)")
                                 .arg(std::numeric_limits<qint16>::max())};
        return {};
    }

    // Stores the rule with the priority after the unit's highest one.
    void store(qint64 albId, qint64 lakoId, qint64 eloirId, const QDate& tol, const QDate& ig,
               double amount)
    {
        // For example, a unit whose highest priority is 4 gets 5, and a unit's first rule gets 1.
        const int priority = m_top.value(albId, 0) + 1;
        m_s.callProc(QStringLiteral("ALB_ELOIR_INSERT"),
                     {{QStringLiteral("ID"), 0},
                      {QStringLiteral("ALB_ID"), albId},
                      {QStringLiteral("LAKOID"), lakoId},
                      {QStringLiteral("THAZ_ID"), m_thazId},
                      {QStringLiteral("ELOIR_ID"), eloirId},
                      {QStringLiteral("OSSZEG"), amount},
                      {QStringLiteral("TOL"), tol},
                      {QStringLiteral("IG"), ig},
                      {QStringLiteral("MODOSITVA"), 0},
                      {QStringLiteral("PRIORITY"), priority},
                      {QStringLiteral("PARENT_ID"), 0},
                      {QStringLiteral("EGYSEGAR"), amount},
                      {QStringLiteral("ME"), QStringLiteral("db")},
                      {QStringLiteral("MENNYISEG"), 1}});
        // The caches follow each insert, so a second row for the same unit gets the next priority.
        m_top.insert(albId, priority);
        m_rules.insert(ruleKey(albId, lakoId, eloirId, tol));
    }

private:
    Session& m_s;
    int m_thazId;
    QSet<qint64> m_units;
    QSet<QString> m_rules;
    QHash<qint64, int> m_top;
    QSet<int> m_closed;
};

// Checks the sheet's layout; "" when it is the charge sheet with rows to read.
QString layoutProblem(const sheet::SheetReader& r, int rows)
{
    QStringList titles;
    // kTitles is the charge sheet's own header list.
    for (const char* t : kTitles)
        titles << QString::fromUtf8(t);
    const QString wrong = titleMismatch(r, titles);
    if (!wrong.isEmpty())
        return QStringLiteral("A munkafüzet nem az előírás import táblája, vagy az oszlopai "
                              "módosultak:\n") +
               wrong;
    if (rows == 0)
        return QStringLiteral("A munkafüzetben nincs előírás sor: a 2. sortól az első oszlopban "
                              "az albetét azonosítójának kell állnia.");
    // rows + 2 is the number of the first row after the charge rows, counted from 1. With 10
    // charge rows (sheet rows 2 to 11) the message names row 12.
    if (const int below = amountBelow(r, 1 + rows))
        return QStringLiteral("A(z) %1. sor első oszlopában nincs albetét azonosító, ezért ott "
                              "véget érnek az előírás sorok, de a(z) %2. sorban még összeg "
                              "áll. Javítsa a munkafüzetet, és importálja újra.")
            .arg(rows + 2)
            .arg(below);
    return {};
}

} // namespace

Result run(const QString& path, int thazId, const ImportProgress& progress, const bool* stop)
{
    Result res;
    sheet::SheetReader r;
    if (!r.open(path) || !r.readSheet(0)) {
        res.status = Status::ReadError;
        res.message = r.errorString();
        return res;
    }
    int rows = 0;
    // Counts charge rows from the second sheet row up to the first row that is not one, at most
    // kMaxRows.
    while (rows < kMaxRows && isChargeRow(r, 1 + rows))
        ++rows;
    res.message = layoutProblem(r, rows);
    if (!res.message.isEmpty()) {
        res.status = Status::Refused;
        return res;
    }

    std::optional<Charges> charges;
    // firstSheetRow 2 is the user's number for reader row 1.
    res.status = runRows(
        rows, 2, res.summary, &res.message, stop, [&] { charges.emplace(Session::conn(), thazId); },
        [&](int i, bool write) {
            const RowReader rd(r, 1 + i);
            // Amounts may be negative; ValueCheck judges them with two decimals.
            const double amount = rd.value(ColAmount, kDecimals, true);
            // A zero amount is counted and left before the ids, dates and checks are read, so such
            // a row is never refused or skipped.
            if (amount == 0) {
                ++res.summary.zeroRows;
                return;
            }
            const qint64 albId = rd.whole(ColAlb);
            const qint64 lakoId = rd.whole(ColLako);
            const qint64 eloirId = rd.whole(ColEloir);
            const QDate tol = rd.date(ColTol);
            const QDate ig = rd.date(ColIg);
            const QString skip = charges->check(rd, albId, lakoId, eloirId, tol, ig);
            if (!skip.isEmpty()) {
                // A skipped row is listed but does not stop the import.
                res.summary.skip(2 + i, skip);
            } else if (write) {
                charges->store(albId, lakoId, eloirId, tol, ig, amount);
                ++res.summary.imported;
            }
        },
        [&](int i) {
            // There is one step more than there are rows; the last one comes after the commit.
            if (progress)
                progress(i + 1, rows + 1);
        });
    if (res.status != Status::Done)
        res.summary.imported = 0;
    else if (progress)
        progress(rows + 1, rows + 1); // the last step is the commit
    return res;
}

} // namespace ChargeImport

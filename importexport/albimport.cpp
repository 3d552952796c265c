#include "importexport/albimport.h"

#include "core/session.h"
#include "core/trydb.h"
#include "importexport/unittemplate.h"
#include "platform/sheet/sheetreader.h"

#include <QDate>

#include <cmath>
#include <optional>

namespace
{

constexpr int kMaxListedRows = 40;

// A row refused while it is read; the text says why.
struct RowRefused {
    QString why;
};

// Number cells as numbers; a number typed as text is taken with a decimal comma or point.
std::optional<double> numberOf(const sheet::Cell& c)
{
    if (c.type == sheet::Cell::Number)
        return c.number;
    if (c.isEmpty())
        return 0.0;
    if (c.type == sheet::Cell::Text) {
        QString t = c.text.trimmed();
        t.remove(QChar(0xA0)).remove(QLatin1Char(' '));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        if (t.isEmpty())
            return 0.0;
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (ok)
            return v;
    }
    return std::nullopt;
}

class RowReader
{
public:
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
        const std::optional<double> v = numberOf(m_r.cell(m_row, col));
        if (!v)
            throw RowRefused{QStringLiteral("a(z) %1 cella értéke nem szám: \"%2\"")
                                 .arg(UnitTemplate::cellName(m_row, col), text(col))};
        return *v;
    }
    qint64 integer(int col) const { return qRound64(number(col)); }
    QDate date(int col) const { return m_r.date(m_row, col); }

private:
    const sheet::SheetReader& m_r;
    int m_row;
};

// The id of the row of a code table with the given name.
QVariant idByName(const QString& sql, const QVariantList& binds, const QString& what,
                  const QString& name)
{
    const QVariant id = Session::conn().scalar(sql, binds);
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
    p[QStringLiteral("TERULET")] = row.number(ColTerulet);
    p[QStringLiteral("M2")] = row.number(ColTerulet);
    p[QStringLiteral("TUL_HANYAD")] = row.number(ColTulHanyad);
    p[QStringLiteral("LAKOK_SZAMA")] = row.integer(ColLakokSzama);
    p[QStringLiteral("LEGM3")] = row.integer(ColLegm3);
    p[QStringLiteral("SZOBASZAM")] = row.integer(ColSzoba);
    p[QStringLiteral("FELSZOBASZAM")] = row.integer(ColFelszoba);
    p[QStringLiteral("TERASZM2")] = row.number(ColTeraszM2);
    p[QStringLiteral("TAROLOM2")] = row.number(ColTaroloM2);
    p[QStringLiteral("ERKELYM2")] = row.number(ColErkelyM2);
    p[QStringLiteral("GARAZSM2")] = row.number(ColGarazsM2);
    p[QStringLiteral("GKBEALLOM2")] = row.number(ColGkbeallM2);
    p[QStringLiteral("GKBEALLODB")] = row.integer(ColGkbeallDb);
    p[QStringLiteral("TERASZDB")] = row.integer(ColTeraszDb);
    p[QStringLiteral("TAROLODB")] = row.integer(ColTaroloDb);
    p[QStringLiteral("ERKELYDB")] = row.integer(ColErkelyDb);
    p[QStringLiteral("GARAZSDB")] = row.integer(ColGarazsDb);

    const QString beftip = row.text(ColBeftip);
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
    p[QStringLiteral("VIZTOL")] =
        igen && viztol.isValid() ? QVariant(viztol) : QVariant(QMetaType(QMetaType::QDate));

    // Names found in the code tables by bound values.
    const QString ktgh = row.text(ColKtgh);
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

// Runs the import of one row; a row refused by the reader or by the database is skipped
// with its reason. fn returns whether it stored the row.
template <class Fn> void importRow(ImportSummary& summary, int sheetRow, Fn&& fn)
{
    try {
        if (fn())
            ++summary.imported;
    } catch (const RowRefused& e) {
        summary.skip(sheetRow, e.why);
    } catch (const DbError& e) {
        logDbError(e, nullptr, "importRow");
        summary.skip(sheetRow, e.userText());
    }
}

} // namespace

void ImportSummary::skip(int sheetRow, const QString& why)
{
    skipped << QStringLiteral("%1. sor: %2").arg(sheetRow).arg(why);
}

QString ImportSummary::text(const QString& doneText) const
{
    QString s = QString::number(imported) + doneText;
    if (zeroRows > 0)
        s += QStringLiteral("\n%1 sorban nincs összeg, azokat nem kellett importálni.")
                 .arg(zeroRows);
    if (!skipped.isEmpty()) {
        s += QStringLiteral("\n\nKihagyott sorok (%1):\n").arg(skipped.size());
        s += skipped.mid(0, kMaxListedRows).join(QLatin1Char('\n'));
        if (skipped.size() > kMaxListedRows)
            s += QStringLiteral("\n... és további %1 sor").arg(skipped.size() - kMaxListedRows);
    }
    return s;
}

namespace UnitImport
{

Result run(const QString& path, int thazId, const ImportProgress& progress)
{
    using namespace UnitTemplate;
    Result res;
    sheet::SheetReader r;
    if (!r.open(path) || !r.readSheet(0)) {
        res.status = Status::ReadError;
        res.error = r.errorString();
        return res;
    }
    const sheet::Cell count = r.cell(kUnitCountRow, ColUnitCount);
    const int n = int(count.number);
    if (r.cell(kThazIdRow, ColThazId).valueText().trimmed() != QString::number(thazId) ||
        count.type != sheet::Cell::Number || count.number != n || n < 0 || n > kMaxUnits) {
        res.status = Status::WrongCondominium;
        return res;
    }
    const int max = n + 7;
    int pos = 0;
    const auto step = [&] {
        if (progress)
            progress(++pos, max);
    };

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
    for (int row = kFirstDataRow; row <= n; ++row) {
        importRow(res.summary, row + 1, [&] {
            Transaction tr;
            s.callProc(QStringLiteral("ALBETET_INSERT"), unitParams(RowReader(r, row), thazId));
            tr.commit();
            return true;
        });
        step();
    }
    return res;
}

} // namespace UnitImport

namespace ChargeImport
{

namespace
{

// A positive whole number in the first column marks a charge row.
bool isChargeRow(const sheet::SheetReader& r, int row)
{
    const std::optional<double> v = numberOf(r.cell(row, 0));
    return !r.cell(row, 0).isEmpty() && v && *v >= 1 && *v == std::floor(*v);
}

// One charge row with an amount: refused for another condominium and for a closed year,
// stored with the priority after the unit's highest one.
void storeCharge(Session& s, const RowReader& rd, int thazId, double amount)
{
    const qint64 albId = rd.integer(0);
    const qint64 rowThaz = rd.integer(1);
    const QVariant unitThaz =
        s.scalar(QStringLiteral("SELECT THAZ_ID FROM ALBETETEK WHERE ID = ?"), {albId});
    if (rowThaz != thazId || unitThaz.isNull() || unitThaz.toLongLong() != thazId)
        throw RowRefused{QStringLiteral("nem a jelenlegi társasház albetétje "
                                        "(albetét %1, társasház %2)")
                             .arg(albId)
                             .arg(unitThaz.isNull() ? rowThaz : unitThaz.toLongLong())};
    const QDate tol = rd.date(5);
    const QDate ig = rd.date(6);
    if (!tol.isValid() || !ig.isValid())
        throw RowRefused{QStringLiteral("hibás érvényességi dátum: \"%1\" - \"%2\"")
                             .arg(rd.text(5), rd.text(6))};
    const QVariant closed = s.scalar(QStringLiteral("SELECT MIN(ZEV) FROM ZARAS WHERE THAZ_ID = ? "
                                                    "AND ZEV BETWEEN ? AND ?"),
                                     {thazId, tol.year(), ig.year()});
    if (!closed.isNull())
        throw RowRefused{QStringLiteral("a(z) %1. év le van zárva").arg(closed.toInt())};
    Transaction tr;
    const QVariant top =
        s.scalar(QStringLiteral("SELECT MAX(PRIORITY) FROM ALB_ELOIR WHERE ALB_ID = ?"), {albId});
    s.callProc(QStringLiteral("ALB_ELOIR_INSERT"), {{QStringLiteral("ID"), 0},
                                                    {QStringLiteral("ALB_ID"), albId},
                                                    {QStringLiteral("LAKOID"), rd.integer(2)},
                                                    {QStringLiteral("THAZ_ID"), thazId},
                                                    {QStringLiteral("ELOIR_ID"), rd.integer(7)},
                                                    {QStringLiteral("OSSZEG"), amount},
                                                    {QStringLiteral("TOL"), tol},
                                                    {QStringLiteral("IG"), ig},
                                                    {QStringLiteral("MODOSITVA"), 0},
                                                    {QStringLiteral("PRIORITY"), top.toInt() + 1},
                                                    {QStringLiteral("PARENT_ID"), 0},
                                                    {QStringLiteral("EGYSEGAR"), amount},
                                                    {QStringLiteral("ME"), QStringLiteral("db")},
                                                    {QStringLiteral("MENNYISEG"), 1}});
    tr.commit();
}

} // namespace

Result run(const QString& path, int thazId, const ImportProgress& progress)
{
    Result res;
    sheet::SheetReader r;
    if (!r.open(path) || !r.readSheet(0)) {
        res.ok = false;
        res.error = r.errorString();
        return res;
    }
    int rows = 0;
    while (rows < kMaxRows && isChargeRow(r, 1 + rows))
        ++rows;
    Session& s = Session::conn();
    for (int i = 0; i < rows; ++i) {
        const int row = 1 + i;
        const RowReader rd(r, row);
        importRow(res.summary, row + 1, [&] {
            const double amount = rd.number(9);
            if (amount == 0) {
                ++res.summary.zeroRows;
                return false;
            }
            storeCharge(s, rd, thazId, amount);
            return true;
        });
        if (progress)
            progress(i + 1, rows + 1);
    }
    return res;
}

} // namespace ChargeImport

/*
 * Turns the unit-list window's conditions into one parameterised query over a condominium's units,
 * joined to the condominium's address, and into the same conditions in words, then prints the
 * rows. build starts from the condominium id and hands each condition to Builder, which appends
 * the SQL fragment, binds its value and extends the description in one step, so the bound values
 * keep the order of their placeholders. Sorting only uses columns from the fixed key table, whose
 * captions also feed sortItems. TrptAlblist lays out its bands once in the constructor, and open
 * then runs a built query and fills the conditions line.
 */
#include "reports/alblist.h"

#include "core/dataset.h"
#include "reports/reportframe.h"

namespace AlblistFilter {
namespace {

// One sort choice: the caption offered in the window and the column written after "order by".
struct SortKey
{
    const char* caption;
    const char* column;
};
// The order here is the order of sortItems, so an index the window stores in rend or rend2 picks
// the same row in build.
const SortKey kSortKeys[] = {
    {"Név", "albetetek.nev"},
    {"Albetétszám", "albetetek.albszam"},
    {"Tulajdoni hányad", "albetetek.tul_hanyad"},
    {"Terület", "albetetek.terulet"},
    {"Lakók száma", "albetetek.lakok_szama"},
    {"Légköbméter", "albetetek.legm3"},
};
constexpr int kSortCount = int(std::size(kSortKeys));

class Builder
{
public:
    explicit Builder(AlblistQuery& q) : m_q(q) {}

    // A value is bound only when it is valid, so fragments without a "?" (the garage, terrace and
    // similar tests) bind nothing. Each call in build passes a value exactly when its fragment has
    // a placeholder.
    void add(const char* sql, const char* words, const QVariant& value = {})
    {
        m_q.sql += QLatin1String(sql);
        if (value.isValid())
            m_q.params << value;
        m_q.description += QString::fromUtf8(words);
    }
    // A lookup whose id is null adds nothing at all. Otherwise its id is bound and the words are
    // followed by the text the list shows, e.g. " és a komfort fokozat=" and then that text.
    void choice(const AlblistConditions::Choice& c, const char* sql, const char* words)
    {
        if (c.id.isNull())
            return;
        add(sql, words, c.id);
        m_q.description += c.text;
    }
    // Each end is tested on its own, so a range with only a lower bound adds only the ">=" test.
    void range(const AlblistConditions::Range& r, const char* column, const char* words)
    {
        bound(r.from, column, ">=", words);
        bound(r.to, column, "<=", words);
    }

private:
    void bound(const AlblistConditions::Bound& b, const char* column, const char* op,
               const char* words)
    {
        // A bound of 0 or below adds nothing. Example: from 2 and to 0 on lakok_szama give " and
        // lakok_szama>=?" with 2 bound, and " és a lakók száma>=" followed by the edit's text.
        if (!(b.value > 0))
            return;
        m_q.sql += QStringLiteral(" and %1%2?").arg(QLatin1String(column), QLatin1String(op));
        m_q.params << b.value;
        m_q.description += QString::fromUtf8(words) + QLatin1String(op) + b.text;
    }

    AlblistQuery& m_q;
};

} // namespace

QStringList sortItems()
{
    QStringList out;
    for (const SortKey& k : kSortKeys)
        out << QString::fromUtf8(k.caption);
    return out;
}

AlblistQuery build(int thazId, const AlblistConditions& c)
{
    AlblistQuery q;
    q.sql = QStringLiteral("select albetetek.*,thaz.nev thnev,thaz.irszam,thaz.varos,thaz.utca,"
                           "thaz.haz from albetetek inner join thaz on thaz_id=thaz.id "
                           "where thaz_id=?");
    q.params << thazId;
    q.description = QStringLiteral("Házazonosító=") + QString::number(thazId);
    Builder b(q);

    // Any vizoras other than 0 or 1 (2 is "Mindegy") adds no test. 0 binds 1 and 1 binds 0.
    if (c.vizoras == 0)
        b.add(" and vizoras=?", " és vízórás", 1);
    else if (c.vizoras == 1)
        b.add(" and vizoras=?", " és nem vízórás", 0);
    b.choice(c.jelleg, " and jelleg_id=?", " és az albetét jellege=");
    b.choice(c.tulv, " and tulv_id=?", " és a tulajdon viszony=");
    b.choice(c.komf, " and komf_id=?", " és a komfort fokozat=");
    b.choice(c.ktgh, " and ktgh_id=?", " és a költdéghely=");
    static const char* const kBeftip[] = {" és a befizetés típusa=CSEKK",
                                          " és a befizetés típusa=UTALÁS",
                                          " és a befizetés típusa=PÉNZTÁR"};
    // Only 0..2 add a test, and the index itself is the bound beftip value. 3 ("any") adds
    // nothing.
    if (c.beftip >= 0 && c.beftip < 3)
        b.add(" and beftip=?", kBeftip[c.beftip], c.beftip);
    if (c.garazs)
        b.add(" and (garazsdb>0 or  garazsm2>0)", " és van garázs");
    if (c.terasz)
        b.add(" and (teraszdb>0 or  teraszm2>0)", " és van terasz");
    if (c.erkely)
        b.add(" and (erkelydb>0 or  erkelym2>0)", " és van erkély");
    if (c.tarolo)
        b.add(" and (tarolodb>0 or  tarolom2>0)", " és van tárló");
    if (c.gkbeallo)
        b.add(" and (gkbeallodb>0 or  gkbeallom2>0)", " és van gk beálló");
    b.range(c.tulHanyad, "albetetek.tul_hanyad", " és a tulajdoni hányad");
    b.range(c.terulet, "terulet", " és a terület");
    b.range(c.lakok, "lakok_szama", " és a lakók száma");
    b.range(c.legm3, "legm3", " és a lég m3");
    b.range(c.szoba, "szobaszam", " és a szobák száma");

    // The keys are columns of the program's own table: no text of the user gets here.
    const int first = c.rend >= 0 && c.rend < kSortCount ? c.rend : 0;
    // A rend outside the table falls back to the first key, the name. A rend2 outside it, such as
    // the default -1, adds no second key.
    q.sql += QStringLiteral(" order by ") + QLatin1String(kSortKeys[first].column);
    if (c.rend2 >= 0 && c.rend2 < kSortCount)
        q.sql += QLatin1Char(',') + QLatin1String(kSortKeys[c.rend2].column);
    return q;
}

} // namespace AlblistFilter

// m_source is built from Ds.get(), so Ds has to stay declared before m_source for the dataset to
// exist when the source takes it.
TrptAlblist::TrptAlblist() : Ds(std::make_unique<Dataset>()), m_source(Ds.get())
{
    setTitle(QStringLiteral("Albetétek listája"));
    page().setA4(false);
    setDataSource(&m_source);
    setPrintIfEmpty(true);

    // w is the printable width shared by the list header and the column header's rule.
    const double w = 190;
    ReportBand& ph = pageHeader(34);
    ph.field(0, 0, 105, 5, QStringLiteral("THNEV")).setBold();
    // IRSZAM is a CHAR column: its padding would push the town away.
    ph.computed(0, 5, 14, 5,
                [](const ReportContext& c) { return c.text(QStringLiteral("IRSZAM")).trimmed(); });
    ph.field(14, 5, 91, 5, QStringLiteral("VAROS"));
    ph.field(0, 10, 70, 5, QStringLiteral("UTCA"));
    ph.field(71, 10, 34, 5, QStringLiteral("HAZ"));
    ReportFrame::addListHeader(ph, w, 15, QStringLiteral("Albetétek listája")).setUnderline();
    // Feltetel starts empty, and open fills it. Word wrap at size 8 lets a long description
    // continue inside the label's height.
    Feltetel = &ph.label(0, 23, 188.1, 9.5, QString());
    Feltetel->setWordWrap().setFontSize(8);

    ReportBand& ch = columnHeader(6);
    ch.label(0, 0, 20, 5, QStringLiteral("Asz")).setBold();
    ch.label(22, 0, 120, 5, QStringLiteral("Név")).setBold();
    ch.line(0, 5.5, w, 5.5);

    // The detail band holds three rows: number and name; staircase, floor, door, share and
    // residents; then share, area, residents and air volume.
    ReportBand& d = detail(17.7);
    d.field(0, 0.5, 20, 5, QStringLiteral("ALBSZAM"));
    d.field(22, 0.5, 120, 5, QStringLiteral("NEV")).setBold();
    d.label(22, 6, 9, 5, QStringLiteral("Lph:"));
    d.field(31, 6, 20, 5, QStringLiteral("LEPCSOHAZ"));
    d.label(52, 6, 8, 5, QStringLiteral("Em:"));
    d.field(60, 6, 15, 5, QStringLiteral("EM"));
    d.label(76, 6, 10, 5, QStringLiteral("Ajtó"));
    d.field(86, 6, 15, 5, QStringLiteral("AJTO"));
    d.field(105, 6, 30, 5, QStringLiteral("TUL_HANYAD")).alignRight();
    d.field(140, 6, 20, 5, QStringLiteral("LAKOK_SZAMA")).alignRight();
    d.field(22, 11.5, 30, 5, QStringLiteral("TUL_HANYAD")).alignRight();
    d.field(60, 11.5, 30, 5, QStringLiteral("TERULET")).alignRight();
    d.field(105, 11.5, 30, 5, QStringLiteral("LAKOK_SZAMA")).alignRight();
    d.field(140, 11.5, 20, 5, QStringLiteral("LEGM3")).alignRight();
}

TrptAlblist::~TrptAlblist() = default;

// The query is expected to come from AlblistFilter::build, whose params match its placeholders.
// The conditions line is set only after the dataset has opened.
void TrptAlblist::open(const AlblistQuery& q)
{
    Ds->setSql(q.sql, q.params);
    Ds->open();
    Feltetel->setText(QStringLiteral("Feltétel: ") + q.description);
}

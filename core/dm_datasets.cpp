// The data module's shared datasets: their commands, calculated fields, display masks and
// the item loading of the invoice heads.
#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "core/emptydate.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "platform/report/numberformat.h"

#include <QDate>
#include <QHash>
#include <memory>

namespace {


bool flag(const Dataset& ds, int row, const char* column)
{
    return ds.value(row, QString::fromLatin1(column)).toInt() == 1;
}

void addFlag(Dataset* ds, const char* name, const char* column)
{
    ds->addCalcField(QString::fromLatin1(name), [column](const Dataset& d, int row) {
        return QVariant(flag(d, row, column));
    });
}

// A lookup read once per computation of a dataset's calculated fields (the first row
// starts a computation), so that a list costs one query instead of one per row.
class KeyedLookup
{
public:
    explicit KeyedLookup(QString sql) : m_sql(std::move(sql)) {}
    QVariant value(int row, const QVariant& key)
    {
        if (row == 0 || !m_loaded) {
            m_values.clear();
            m_loaded = true;
            try {
                const RowSet rs = Session::conn().select(m_sql);
                for (const QVariantList& r : rs.rows)
                    m_values.insert(r.value(0).toLongLong(), r.value(1));
            } catch (const DbError& e) {
                // a missing value is shown empty, as an unreadable one
                logDbError(e, nullptr, "lookup values of a list");
            }
        }
        return key.isNull() ? QVariant() : m_values.value(key.toLongLong());
    }

private:
    QString m_sql;
    bool m_loaded = false;
    QHash<qint64, QVariant> m_values;
};

void setFormats(Dataset* ds, const QStringList& fields, const QString& mask)
{
    for (const QString& f : fields)
        ds->setDisplayFormat(f, mask);
}

// The lists of the data module show most amounts in whole forints.
const QString kAmount = NumberFormat::mask(NumberFormat::Kind::WholeForint);
const QString kPercent = NumberFormat::mask(NumberFormat::Kind::Percent);

// The posting date of an invoice head: the document date once posted, else the empty date.
QDate postingDate(const Dataset& d, int row)
{
    if (d.value(row, QStringLiteral("KONYVELT")).toInt() != 0)
        return d.value(row, QStringLiteral("BIZDATUM")).toDate();
    return emptyDate();
}

} // namespace

bool Tdm::createDatasets()
{
    auto make = [this](const QString& sql, const QString& key = {}) {
        auto* ds = new Dataset(this);
        ds->setSql(sql);
        if (!key.isEmpty())
            ds->setKeyField(key);
        return ds;
    };
    auto table = [&](const char* name, const QString& key = QStringLiteral("ID")) {
        return make(QStringLiteral("select * from ") + QString::fromLatin1(name), key);
    };

    // --- start datasets ---
    Tbl = make(QStringLiteral("select * from THAZ_VIEW Where ") +
                   ThazManagement::managedCondition() + QStringLiteral(" Order By KOD"),
               QStringLiteral("ID"));
    {
        // Residents of each condominium, read for the whole list at once.
        auto lsz = std::make_shared<KeyedLookup>(
            QStringLiteral("select thaz_id, sum(lakok_szama) as lsz from ALBETETEK "
                           "group by thaz_id"));
        Tbl->addCalcField(QStringLiteral("LAKOSZAM"), [lsz](const Dataset& d, int row) {
            return lsz->value(row, d.value(row, QStringLiteral("ID")));
        });
    }
    Years = make(QStringLiteral("select * from YEARS"), QStringLiteral("EV"));
    Years->setSort(QStringLiteral("EV"));
    tblZevek = make(QStringLiteral("select * from ZARAS"));
    tblZevek->setSort(QStringLiteral("THAZ_ID,ZEV"));
    qryTemp = new Dataset(this);

    // --- code tables ---
    Szrend_View = table("SZREND_VIEW");
    Nfk_view = table("NFK_VIEW");
    Afa_view = table("AFA_VIEW");
    setFormats(Afa_view, {QStringLiteral("KULCS")}, kPercent);
    Me_View = table("ME_VIEW");
    Termek_View = table("TERMEK_VIEW");
    setFormats(Termek_View, {QStringLiteral("AR")}, kAmount);
    setFormats(Termek_View, {QStringLiteral("AFAKULCS")}, kPercent);
    Jogcim_view = table("JOGCIM_VIEW");
    Seged = table("SEGED", QStringLiteral("KOD"));
    Bankok = table("BANKOK");
    Kamatlab = make(QStringLiteral("select ID, DATUM, ERTEK, IG from KAMATLAB "),
                    QStringLiteral("ID"));
    setFormats(Kamatlab, {QStringLiteral("ERTEK")}, kPercent);
    Sajat_Bankok_View = make(QStringLiteral("Select * FROM SAJAT_BANKOK_VIEW"),
                             QStringLiteral("ID"));
    Bankszamlatipus_View = make(QStringLiteral("SELECT kod, nev FROM seged WHERE tabla = "
                                               "'SAJAT_BANKOK' and kod<>5"),
                                QStringLiteral("KOD"));
    Rovat = make(QStringLiteral(
                     "select r.ID, r.ROVAT, r.ROVIDNEV, r.NEV, r.NFK, n.NEV as NFKNEV, "
                     "r.ROVAT || ' - ' || r.NEV as ROVATNEV, n.OSZLOP, r.TK, r.ELLENROVAT, "
                     "r.BESOROLAS from ROVAT r inner join NFK n on r.NFK = n.ID"),
                 QStringLiteral("ID"));
    Penztarak_View = make(QStringLiteral("Select * From PENZTARAK_VIEW"), QStringLiteral("ID"));
    Dijtipus_View = table("DIJTIPUS_VIEW", QStringLiteral("KOD"));
    Partnerek = make(QStringLiteral("Select * From PARTNEREK"), QStringLiteral("ID"));
    tevekenyseg = table("TEVEKENYSEG");
    JogcimTipus = table("JOGCIMTIPUS", QStringLiteral("KOD"));
    Tkjel = table("FKVOLDAL", QStringLiteral("TKJEL"));
    Ktgnem = table("KTGNEM_VIEW");
    KtgNTip = table("KTGNTIP_VIEW");
    KtgTip = table("KTGCSOPORT", QStringLiteral("KOD"));

    // --- incoming invoices ---
    const QStringList invoiceAmounts = {QStringLiteral("NETTOFT"), QStringLiteral("AFAFT"),
                                        QStringLiteral("BRUTTOFT")};
    Beszlaf = make(QStringLiteral("select * from BESZLAF_VIEW order By Bizszam"),
                   QStringLiteral("ID"));
    addFlag(Beszlaf, "knyvlt", "KONYVELT");
    addFlag(Beszlaf, "Strn", "STORNO");
    addFlag(Beszlaf, "strnva", "STORNOZVA");
    Beszlaf->addCalcField(QStringLiteral("Kd"), [](const Dataset& d, int row) {
        return QVariant(postingDate(d, row));
    });
    Beszlaf->addCalcField(QStringLiteral("kdstr"), [](const Dataset& d, int row) {
        if (d.value(row, QStringLiteral("KONYVELT")).toInt() == 0)
            return QVariant(QStringLiteral("    .  .  "));
        return QVariant(postingDate(d, row).toString(QStringLiteral("yyyy.MM.dd")));
    });
    setFormats(Beszlaf, invoiceAmounts, kAmount);
    setFormats(Beszlaf, {QStringLiteral("BIZSZAM"), QStringLiteral("HBBIZSZAM")},
               QStringLiteral("S-000000"));
    Beszlat = make(QStringLiteral("Select * From Beszlat_view"), QStringLiteral("ID"));
    setFormats(Beszlat, invoiceAmounts, kAmount);
    setFormats(Beszlat, {QStringLiteral("EGYSEGAR")}, kAmount);
    setFormats(Beszlat, {QStringLiteral("AFAKULCS")}, kPercent);
    setFormats(Beszlat, {QStringLiteral("TETEL")}, QStringLiteral("00."));
    BeszlaHb = make(QStringLiteral("select * from BESZLAFHB order By Bizszam"),
                    QStringLiteral("ID"));
    setFormats(BeszlaHb, invoiceAmounts, kAmount);
    connect(Beszlaf, &Dataset::afterScroll, this, &Tdm::BeszlafAfterScroll);
    connect(BeszlaHb, &Dataset::afterScroll, this, &Tdm::BeszlafAfterScroll);

    // --- outgoing invoices ---
    Kiszlaf = make(QStringLiteral("Select * from KISZLAF_VIEW order By Bizszam"),
                   QStringLiteral("ID"));
    addFlag(Kiszlaf, "knyvlt", "KONYVELT");
    addFlag(Kiszlaf, "Strn", "STORNO");
    addFlag(Kiszlaf, "StrnVa", "STORNOZVA");
    addFlag(Kiszlaf, "LZRT", "LEZART");
    Kiszlaf->addCalcField(QStringLiteral("Kd"), [](const Dataset& d, int row) {
        return QVariant(postingDate(d, row));
    });
    setFormats(Kiszlaf, invoiceAmounts, kAmount);
    Kiszlat = make(QStringLiteral("Select * From Kiszlat_VIEW"), QStringLiteral("ID"));
    setFormats(Kiszlat, invoiceAmounts, kAmount);
    setFormats(Kiszlat, {QStringLiteral("AFAKULCS")}, kPercent);
    setFormats(Kiszlat, {QStringLiteral("AR")}, QStringLiteral("#.00"));
    Kiszlahb = make(QStringLiteral("select * from KISZLAFHB order By Bizszam"),
                    QStringLiteral("ID"));
    setFormats(Kiszlahb, invoiceAmounts, kAmount);
    connect(Kiszlaf, &Dataset::afterScroll, this, &Tdm::KiszlafAfterScroll);

    // --- cash desk ---
    Pzt = make(QStringLiteral("Select * from PztView"), QStringLiteral("ID"));
    Pzt->addCalcField(QStringLiteral("Bevetel"), [](const Dataset& d, int row) {
        const bool t = d.value(row, QStringLiteral("TKJEL")).toString() == QLatin1String("T");
        return t ? d.value(row, QStringLiteral("FT")) : QVariant(0.0);
    });
    Pzt->addCalcField(QStringLiteral("kiadas"), [](const Dataset& d, int row) {
        const bool t = d.value(row, QStringLiteral("TKJEL")).toString() == QLatin1String("T");
        return t ? QVariant(0.0) : d.value(row, QStringLiteral("FT"));
    });
    const QStringList cashAmounts = {QStringLiteral("FT"), QStringLiteral("NETTOFT"),
                                     QStringLiteral("AFAFT"), QStringLiteral("BRUTTOFT")};
    setFormats(Pzt, cashAmounts, kAmount);
    setFormats(Pzt, {QStringLiteral("BEVETEL"), QStringLiteral("KIADAS")}, kAmount);

    // --- number ranges ---
    Bizs = make(QStringLiteral("select THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID "
                               "from BIZS Order By THAZID, EV, TIPUS, PRECODE"));
    Bizs->addCalcField(QStringLiteral("Desc"), [](const Dataset& d, int row) {
        return QVariant(BizsDesc(d.value(row, QStringLiteral("PRECODE")).toString()));
    });
    setFormats(Bizs, {QStringLiteral("FIRSTID"), QStringLiteral("LASTID"),
                      QStringLiteral("CURRENTID")},
               kAmount);

    return true;
}

void Tdm::openStartDatasets()
{
    Tbl->open();
    Years->open();
    AktFkvTipus = Tbl->isEmpty() ? 0 : Tbl->value(QStringLiteral("FKV_TIPUS")).toInt();
    tblZevek->open();
}

namespace {
// Loads the items of the current invoice head of the working condominium.
void loadItems(Dataset* head, Dataset* items, const char* view)
{
    if (!head->isOpen() || head->isEmpty())
        return;
    try {
        items->close();
        items->setSql(QStringLiteral("Select * From %1 Where Ev = ? And Bizszam = ? And ThazId = ? "
                                     "Order By Tetel")
                          .arg(QLatin1String(view)),
                      {head->value(QStringLiteral("EV")), head->value(QStringLiteral("BIZSZAM")),
                       AktThazId});
        items->open();
    } catch (const DbError& e) {
        // the items stay closed; the head list still works
        logDbError(e, items, "items of a document");
    }
}
} // namespace

void Tdm::BeszlafAfterScroll()
{
    loadItems(Beszlaf, Beszlat, "Beszlat_View");
}

void Tdm::KiszlafAfterScroll()
{
    loadItems(Kiszlaf, Kiszlat, "Kiszlat_View");
}

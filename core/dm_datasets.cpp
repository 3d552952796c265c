// The data module's shared datasets: their commands, calculated fields, display masks and
// the item loading of the invoice heads.
#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "platform/report/numberformat.h"

#include <QDate>
#include <QHash>
#include <memory>

namespace {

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
    // Type 6 is the cash desk's, given by the cash-desk window to its rows without a bank: a
    // bank account cannot take it.
    Bankszamlatipus_View = make(QStringLiteral("SELECT kod, nev FROM seged WHERE tabla = "
                                               "'SAJAT_BANKOK' and kod<>5 and kod<>6"),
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

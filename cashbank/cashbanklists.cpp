// The lists the bank and cash windows show: how each is read and what it computes.
#include "cashbank/bnkitem.h"
#include "cashbank/bnkstatement.h"
#include "cashbank/pztday.h"
#include "cashbank/pztitem.h"
#include "core/dataset.h"
#include "masterdata/costcentres.h"
#include "masterdata/jogcimrules.h"
#include "platform/report/numberformat.h"

namespace
{

// Every list is keyed on ID, so rows can be found by ID after a re-read.
Dataset* newList(QObject* parent)
{
    auto* ds = new Dataset(parent);
    ds->setKeyField(QStringLiteral("ID"));
    return ds;
}

// The flag is true only when the column is exactly 1; any other value, null included, gives false.
void addFlag(Dataset* ds, const char* name, const char* column)
{
    ds->addCalcField(QString::fromLatin1(name), [column](const Dataset& d, int row) {
        return QVariant(d.value(row, QString::fromLatin1(column)).toInt() == 1);
    });
}

// The same display mask is applied to each listed field.
void setFormats(Dataset* ds, const QStringList& fields, const QString& mask)
{
    for (const QString& f : fields)
        ds->setDisplayFormat(f, mask);
}

// The lists show most amounts in whole forints.
QString wholeForints()
{
    return NumberFormat::mask(NumberFormat::Kind::WholeForint);
}

// A day head's flags and amounts, the same for bank statements and cash days.
Dataset* headsOfDays(QObject* parent)
{
    // Bank statement heads and cash days share this one definition: the posted flag and
    // whole-forint balances.
    Dataset* ds = newList(parent);
    addFlag(ds, "Knyvlt", "KONYVELT");
    setFormats(ds,
               {QStringLiteral("NYITO"), QStringLiteral("TARTOZIK"), QStringLiteral("KOVETEL"),
                QStringLiteral("ZARO")},
               wholeForints());
    return ds;
}

// An item's amount by side: credit ('T') or debit.
Dataset::CalcFn bySide(bool credit)
{
    // Each item counts on one side only. TKJEL "T" goes to the credit field, and anything else,
    // including empty, goes to the debit field; the other side shows 0. For example, FT 5000 with
    // "K" gives jovairas 0 and terheles 5000.
    return [credit](const Dataset& d, int row) {
        const bool t = d.value(row, QStringLiteral("TKJEL")).toString() == QLatin1String("T");
        return t == credit ? d.value(row, QStringLiteral("FT")) : QVariant(0.0);
    };
}

// setSql and then open; an open error is thrown to the caller.
void openFor(Dataset& ds, const char* sql, const QVariantList& params = {})
{
    ds.setSql(QString::fromLatin1(sql), params);
    ds.open();
}

} // namespace

Dataset* BnkStatement::headList(QObject* parent)
{
    Dataset* ds = headsOfDays(parent);
    // The trimmed bank name, then PFORG split into three groups of 8 characters joined by hyphens.
    // "111111112222222233333333" gives "11111111-22222222-33333333"; a shorter value gives shorter
    // or empty groups.
    ds->addCalcField(QStringLiteral("Nev"), [](const Dataset& d, int row) {
        const QString acc = d.value(row, QStringLiteral("PFORG")).toString();
        return QVariant(d.value(row, QStringLiteral("BANKNEV")).toString().trimmed() +
                        QLatin1Char(' ') + acc.mid(0, 8) + QLatin1Char('-') + acc.mid(8, 8) +
                        QLatin1Char('-') + acc.mid(16, 8));
    });
    addFlag(ds, "Lezart", "ZART");
    // The day is shown with this mask.
    setFormats(ds, {QStringLiteral("BANKNAP")}, QStringLiteral("yyyy.mm.dd"));
    return ds;
}

void BnkStatement::openHeads(Dataset& ds, int thazId, int ev)
{
    openFor(ds, "Select * From BANKSUM Where Thazid = ? AND EV = ? ORDER BY BANKNAP,Banknaplo",
            {thazId, ev});
}

Dataset* BnkItem::itemList(QObject* parent)
{
    Dataset* ds = newList(parent);
    ds->addCalcField(QStringLiteral("jovairas"), bySide(true));
    ds->addCalcField(QStringLiteral("terheles"), bySide(false));
    setFormats(ds, {QStringLiteral("FT"), QStringLiteral("JOVAIRAS"), QStringLiteral("TERHELES")},
               wholeForints());
    // The item number is shown with its own mask, not the forint mask.
    setFormats(ds, {QStringLiteral("TETEL")}, QStringLiteral("00."));
    return ds;
}

void BnkItem::openItems(Dataset& ds, int bnkId)
{
    openFor(ds, "Select * from Bnk Where BnkId = ? order by tetel", {bnkId});
}

void BnkItem::openTitles(Dataset& ds)
{
    // Only titles whose type is above JogcimRules::kLastChargeType are listed.
    openFor(ds, "select * from jogcim_view where tipus > ? order by JOGNEV",
            {JogcimRules::kLastChargeType});
}

void BnkItem::openCostCentres(Dataset& ds, int thazId)
{
    CostCentres::setList(&ds, thazId);
    ds.open();
}

void BnkItem::openWorkNumbers(Dataset& ds, int thazId)
{
    openFor(ds, "Select * from Msz Where Thazid = ? Order By Nev", {thazId});
}

Dataset* PztDay::dayList(QObject* parent)
{
    Dataset* ds = headsOfDays(parent);
    // The dataset also sorts by BANKNAP on its own, besides the SQL's ORDER BY.
    ds->setSort(QStringLiteral("BANKNAP"));
    addFlag(ds, "lezart", "ZART");
    return ds;
}

void PztDay::openDays(Dataset& ds, int thazId, int ev)
{
    openFor(ds, "Select * From PENZTARSUM Where Thazid = ? AND EV = ? ORDER BY BANKNAP,Banknaplo",
            {thazId, ev});
}

Dataset* PztItem::sideList(QObject* parent)
{
    Dataset* ds = newList(parent);
    // The sort matches the SQL order of openSide.
    ds->setSort(QStringLiteral("PBIZ,TETEL"));
    addFlag(ds, "ront", "STORNO");
    setFormats(ds,
               {QStringLiteral("FT"), QStringLiteral("NETTOFT"), QStringLiteral("AFAFT"),
                QStringLiteral("BRUTTOFT")},
               wholeForints());
    return ds;
}

void PztItem::openSide(Dataset& ds, int pztId, bool payment)
{
    // The legal title's code comes with the row: one join on its key, not a read per row.
    openFor(ds,
            "select p.*, j.KOD as JOGCIM from PZT p left join JOGCIM j on j.ID = p.JOGCIMID "
            "where p.PZTID = ? and p.TKJEL = ? order by p.PBIZ, p.TETEL",
            {pztId, payment ? QStringLiteral("K") : QStringLiteral("T")});
}

void PztItem::openVatRates(Dataset& ds)
{
    openFor(ds, "select * from AFA order by NEV");
}

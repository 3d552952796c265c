/*
 * Builds and opens the datasets of the invoice windows. heads and items create a dataset with its
 * key, computed flags, posting date and display masks, but no query. openHeads and openItems then
 * set a query on a named view and open it. standalone keeps one pair per direction under the data
 * module and links them so that moving in the heads re-reads the items.
 */
#include "documents/invoicelists.h"

#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/emptydate.h"
#include "core/trydb.h"
#include "platform/report/numberformat.h"

#include <QDate>

#include <utility>

namespace InvoiceLists
{

namespace
{

// Shows a 0/1 column as a tick.
void addFlags(Dataset* ds, std::initializer_list<std::pair<const char*, const char*>> flags)
{
    // Each flag is computed from its column: 1 gives true, and any other value, such as 0 or 2,
    // gives false.
    for (const auto& [name, column] : flags) {
        const QString c = QString::fromLatin1(column);
        ds->addCalcField(QString::fromLatin1(name), [c](const Dataset& d, int row) {
            return QVariant(d.value(row, c).toInt() == 1);
        });
    }
}

// The document date once posted; null (a blank cell) before, not the stored empty date.
QVariant postingDate(const Dataset& d, int row)
{
    // An unposted head has no posting date, and a posted one holding the stored empty date shows
    // blank too.
    if (d.value(row, QStringLiteral("KONYVELT")).toInt() == 0)
        return QVariant();
    const QDate day = d.value(row, QStringLiteral("BIZDATUM")).toDate();
    return isEmptyDate(day) ? QVariant() : QVariant(day);
}

void mask(Dataset* ds, std::initializer_list<const char*> fields, NumberFormat::Kind kind)
{
    for (const char* f : fields)
        ds->setDisplayFormat(QString::fromLatin1(f), NumberFormat::mask(kind));
}

void mask(Dataset* ds, std::initializer_list<const char*> fields, const char* m)
{
    for (const char* f : fields)
        ds->setDisplayFormat(QString::fromLatin1(f), QString::fromLatin1(m));
}

} // namespace

Dataset* heads(QObject* parent, bool outgoing)
{
    auto* ds = new Dataset(parent);
    ds->setKeyField(QStringLiteral("ID"));
    addFlags(ds, {{"KNYVLT", "KONYVELT"}, {"STRN", "STORNO"}, {"STRNVA", "STORNOZVA"}});
    if (outgoing)
        addFlags(ds, {{"LZRT", "LEZART"}});
    ds->addCalcField(QStringLiteral("KD"),
                     [](const Dataset& d, int row) { return postingDate(d, row); });
    if (!outgoing) {
        ds->addCalcField(QStringLiteral("KDSTR"), [](const Dataset& d, int row) {
            // toDate of the null value is an invalid date, whose text is empty, so unposted heads
            // show an empty string.
            return QVariant(postingDate(d, row).toDate().toString(QStringLiteral("yyyy.MM.dd")));
        });
        mask(ds, {"BIZSZAM", "HBBIZSZAM"}, "S-000000");
    }
    mask(ds, {"NETTOFT", "AFAFT", "BRUTTOFT"}, NumberFormat::Kind::WholeForint);
    return ds;
}

Dataset* items(QObject* parent, bool outgoing)
{
    auto* ds = new Dataset(parent);
    ds->setKeyField(QStringLiteral("ID"));
    mask(ds, {"NETTOFT", "AFAFT", "BRUTTOFT"}, NumberFormat::Kind::WholeForint);
    mask(ds, {"AFAKULCS"}, NumberFormat::Kind::Percent);
    if (outgoing) {
        mask(ds, {"AR"}, "#.00");
    } else {
        mask(ds, {"EGYSEGAR"}, NumberFormat::Kind::WholeForint);
        mask(ds, {"TETEL"}, "00.");
    }
    return ds;
}

void openHeads(Dataset& ds, const char* view, int thazId, int ev)
{
    ds.close();
    // The view name goes into the text, while the condominium and year are bound as parameters.
    ds.setSql(QStringLiteral("Select * From %1 Where Thazid = ? AND EV = ? ORDER BY BIZSZAM")
                  .arg(QLatin1String(view)),
              {thazId, ev});
    ds.open();
}

void openItems(Dataset& ds, const char* view, int thazId, int ev, qint64 bizszam)
{
    ds.close();
    ds.setSql(QStringLiteral("Select * From %1 Where Ev = ? And Bizszam = ? And ThazId = ? "
                             "Order By Tetel")
                  .arg(QLatin1String(view)),
              {ev, bizszam, thazId});
    ds.open();
}

void standalone(bool outgoing, Dataset*& h, Dataset*& it)
{
    // Both are null when there is no data module.
    h = it = nullptr;
    if (!dm)
        return;
    const QString name = QLatin1String(outgoing ? "standaloneKiszlaf" : "standaloneBeszlaf");
    const QString itemsName = name + QLatin1String("Items");
    h = dm->findChild<Dataset*>(name, Qt::FindDirectChildrenOnly);
    it = dm->findChild<Dataset*>(itemsName, Qt::FindDirectChildrenOnly);
    // The lists are reused only when both exist; otherwise a new pair is made under the same
    // names.
    if (h && it)
        return;
    h = heads(dm, outgoing);
    h->setObjectName(name);
    // The head query covers every condominium and year and is not opened here.
    h->setSql(QLatin1String(outgoing ? "Select * from KISZLAF_VIEW order By Bizszam"
                                     : "select * from BESZLAF_VIEW order By Bizszam"));
    it = items(dm, outgoing);
    it->setObjectName(itemsName);
    const char* view = outgoing ? "KISZLAT_VIEW" : "BESZLAT_VIEW";
    QObject::connect(h, &Dataset::afterScroll, it, [h, it, view] {
        // With the heads closed or empty, the items keep what they held.
        if (!h->isOpen() || h->isEmpty())
            return;
        try {
            // AktThazId is read at each move, so the items follow the working condominium of that
            // moment.
            openItems(*it, view, AktThazId, h->value(QStringLiteral("EV")).toInt(),
                      h->value(QStringLiteral("BIZSZAM")).toLongLong());
        } catch (const DbError& e) {
            // the items stay closed; the head list still works
            logDbError(e, it, "items of a document");
        }
    });
}

} // namespace InvoiceLists

/*
 * Gathers what the mixed-voucher editors ask of the database. The prepare functions set a
 * Dataset's key field, calculated field and display formats. The open functions rebind and reopen
 * a Dataset through reopen(). Each check function returns a refusal text or an empty string.
 * saveHead, saveItem and titleItems each run one Transaction around a stored procedure; the last
 * two lock the voucher's head row first, and saveItem also settles the item number and runs
 * PostingCheck before VEGYEST_INSERT.
 */
#include "documents/vegyes.h"

#include "core/dataset.h"
#include "core/dberror.h"
#include "core/postingcheck.h"
#include "core/saveretry.h"
#include "core/session.h"
#include "core/trydb.h"
#include "platform/report/numberformat.h"

namespace Vegyes
{

namespace
{

// checkHeadText and checkItemText share this one refusal text.
QString reserved()
{
    return QStringLiteral(
        "Ezek a rendszer számára fenntartott kulcsszavak.\nKérem válasszon mást.");
}

// Null and empty text both become a null QVariant, so the procedure gets NULL instead of an empty
// string. Anything whose text is non-empty, such as 0 (text "0"), passes unchanged.
QVariant nullIfEmpty(const QVariant& v)
{
    return v.isNull() || v.toString().isEmpty() ? QVariant() : v;
}

// Closes before setting the SQL so that the new statement and its values take effect on the next
// open; params bind to the ? marks in order.
void reopen(Dataset& ds, const QString& sql, const QVariantList& params = {})
{
    ds.close();
    ds.setSql(sql, params);
    ds.open();
}

} // namespace

void prepareHeads(Dataset& ds)
{
    ds.setKeyField(QStringLiteral("ID"));
    // KNYVLT counts as true only when KONYVELT reads as 1; null or any other value gives false.
    ds.addCalcField(QStringLiteral("knyvlt"), [](const Dataset& d, int row) {
        return QVariant(d.value(row, QStringLiteral("KONYVELT")).toInt() == 1);
    });
    // One mask serves both the debit and the credit totals.
    const QString amount = NumberFormat::mask(NumberFormat::Kind::Amount);
    ds.setDisplayFormat(QStringLiteral("TARTOZIK"), amount);
    ds.setDisplayFormat(QStringLiteral("KOVETEL"), amount);
}

void openHeads(Dataset& ds, int thazId, int ev)
{
    reopen(ds, QStringLiteral("Select * From VegyesF Where Thazid = ? and ev = ? Order By ID"),
           {thazId, ev});
}

void prepareTitles(Dataset& ds)
{
    ds.setKeyField(QStringLiteral("ID"));
    ds.setDisplayFormat(QStringLiteral("FT"), NumberFormat::mask(NumberFormat::Kind::WholeForint));
}

void openTitles(Dataset& ds, const QVariantList& headKey)
{
    // headKey must hold ID, THAZID and EV in that order, matching the three ? marks.
    reopen(ds,
           QStringLiteral("Select * from Vj Where Id = ? and Thazid = ? and Ev = ? "
                          "order by Kod"),
           headKey);
}

void prepareItems(Dataset& ds)
{
    ds.setKeyField(QStringLiteral("ID"));
    ds.setDisplayFormat(QStringLiteral("FT"), NumberFormat::mask(NumberFormat::Kind::Amount));
    ds.setDisplayFormat(QStringLiteral("TETEL"), QStringLiteral("000."));
}

void openItems(Dataset& ds, const QVariantList& headKey, bool doubleEntry)
{
    // The three placeholders pick the ledger source: double-entry reads Fkv and rnev from Szrend,
    // otherwise it reads rovat and rovidnev from Rovat. Both are cast to the same text types, so
    // FKV and RNEV look the same either way. The left joins keep items that have no row or title,
    // with those columns null. The first value of headKey binds to ParentId.
    reopen(ds,
           QStringLiteral("Select t.*, Cast(s.%1 as Varchar(10)) Fkv, "
                          "Cast(s.%2 as Varchar(50)) Rnev, j.kod|| ' ' || J.Nev Jnev "
                          "from Vegyest t Left Join %3 s on s.Id = t.fkvId "
                          "Left Join Jogcim j on j.Id = t.JogcimId "
                          "Where t.ParentId = ? and t.Thazid = ? and t.Ev = ? "
                          "order by t.Tetel")
               .arg(doubleEntry ? QStringLiteral("Fkv") : QStringLiteral("rovat"),
                    doubleEntry ? QStringLiteral("rnev") : QStringLiteral("rovidnev"),
                    doubleEntry ? QStringLiteral("Szrend") : QStringLiteral("Rovat")),
           headKey);
}

void openSides(Dataset& ds)
{
    reopen(ds, QStringLiteral("select TKJEL, NEV from FKVOLDAL order by KOD"));
}

void openTitleNames(Dataset& ds)
{
    reopen(ds, QStringLiteral("select * from jogcim_view order by JOGNEV"));
}

void openRows(Dataset& ds, bool doubleEntry)
{
    // Double-entry rows come sorted by name with the PXW_HUNDC collation, and journal rows by
    // their number.
    reopen(ds, doubleEntry ? QStringLiteral("Select s.id, s.fkv, s.frnev From szrend_view s "
                                            "order by s.FRNev COLLATE PXW_HUNDC")
                           : QStringLiteral("Select s.ID, s.Rovat, s.rovatnev, s.Nfk, s.oszlop "
                                            "From Rovat_view s order by s.ROVAT"));
}

void openRowsOfTitle(Dataset& ds, bool doubleEntry, const QVariant& jogcimId)
{
    // Uses the same two sources as openRows, narrowed through Jcfkv1 or Jcfkv to the rows linked
    // to jogcimId.
    reopen(ds,
           doubleEntry
               ? QStringLiteral("Select s.id, s.fkv, s.frnev From szrend_view s Inner join "
                                "Jcfkv1 f on s.id = f.nfk inner join jogcim j on j.id = f.Id "
                                "WHERE j.Id = ? order by s.FRNev COLLATE PXW_HUNDC")
               : QStringLiteral("Select s.id, s.Rovat, s.rovatnev, s.Nfk, s.oszlop From "
                                "Rovat_view s Inner join Jcfkv f on s.id = f.fkv WHERE f.Id = ? "
                                "order by s.ROVAT"),
           {jogcimId});
}

void openMeters(Dataset& ds, int thazId)
{
    reopen(ds, QStringLiteral("Select * from Msz Where Thazid = ? Order By Nev"), {thazId});
}

void openVoucherTitles(Dataset& ds)
{
    reopen(ds, QStringLiteral("SELECT  ID, TIPUS, JOGNEV, NEV FROM  JOGCIM_VIEW WHERE "
                              "TIPUS = 10"));
}

QString checkNumber(int id)
{
    // Only 0 is refused; negative numbers pass.
    return id == 0 ? QStringLiteral("Kötelező a Bizonylatszám megadása") : QString();
}

QString checkHeadDate(const QDate& day, int aktEv)
{
    // An invalid date, including a null one, is refused before its year is compared.
    if (!day.isValid())
        return QStringLiteral("Kötelező a Bizonylat-dátum megadása");
    if (day.year() != aktEv)
        return QStringLiteral("A dátum csak a választott tárgyévbe eshet!");
    return {};
}

QString checkHeadText(const QString& text)
{
    // The comparison is exact and case-sensitive, so the same words in another case or with extra
    // blanks pass.
    if (text == QStringLiteral("Éves záró tétel") || text == QStringLiteral("Éves nyitó tétel"))
        return reserved();
    return {};
}

QString checkItemText(const QString& text, const QString& yearText)
{
    // For example, yearText "2024.03.15" gives "2024", which refuses "2024 záró tétel" and "2024
    // nyitó tétel"; another year's text passes.
    const QString yyyy = yearText.left(4);
    if (text == yyyy + QStringLiteral(" záró tétel") ||
        text == yyyy + QStringLiteral(" nyitó tétel"))
        return reserved();
    return {};
}

QString checkItemNumber(int tetel)
{
    // Zero and negative numbers are refused.
    return tetel > 0 ? QString() : QStringLiteral("Kötelező a tételszám megadása");
}

QString checkSide(const QString& tk)
{
    return tk.isEmpty() ? QStringLiteral("Kötelező a pénzmozgás irányának megadása") : QString();
}

QString checkRow(const QVariant& key)
{
    // The key is compared as text. Null, empty, "0" and any text starting with '-' do not sort
    // after "0", so they are refused, while "12" passes.
    return key.toString() > QLatin1String("0")
               ? QString()
               : QStringLiteral("Kötelező a Rovatszám/Főkönyvi szám megadása");
}

QString checkTitle(const QVariant& key)
{
    // Uses the same text comparison as checkRow.
    return key.toString() > QLatin1String("0") ? QString()
                                               : QStringLiteral("Kötelező a jogcím megadása");
}

QString checkTitleAmount(double ft)
{
    // Zero and negative amounts are refused.
    return ft > 0 ? QString() : QStringLiteral("Kötelező értéket megadni");
}

QString sideOfColumn(int oszlop)
{
    // Columns in this list are debit (T); every other number, 0 included, gives K. For example,
    // column 4 gives "T" and column 5 gives "K".
    static const QList<int> debit = {1, 4, 10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 24};
    return debit.contains(oszlop) ? QStringLiteral("T") : QStringLiteral("K");
}

QString defaultItemText(bool refChosen, int albId, const QString& szamlaszam,
                        const QString& partnerNev, const QString& szamlasNev,
                        const QString& titleName)
{
    QString t;
    // With a reference and no unit (albId 0 or below), the text is invoice number, " szla. - " and
    // partner. With a unit, it is the title's name and the payer joined by " - ", or the payer
    // alone when the title name is empty. Without a reference, it is the title's name alone.
    if (refChosen && albId <= 0)
        t = szamlaszam + QStringLiteral(" szla. - ") + partnerNev;
    else if (refChosen)
        t = titleName.isEmpty() ? szamlasNev : titleName + QStringLiteral(" - ") + szamlasNev;
    else
        t = titleName;
    // The text is cut before it is trimmed, so the result can be shorter than 100 characters.
    return t.left(100).trimmed();
}

int proposedNumber(int thazId, int ev)
{
    // With no matching BIZS row the scalar is null, which toInt turns into 0, so the proposal is
    // 1.
    const QVariant cur = Session::conn().scalar(
        QStringLiteral("select CURRENTID from BIZS where THAZID = ? and EV = ? and TIPUS = 'V' "
                       "and PRECODE = 'V'"),
        {thazId, ev});
    return cur.toInt() + 1;
}

int nextItemNumber(int thazId, int ev, int id)
{
    // Unlike in saveHead, a DbError here is logged and turned into -1 instead of reaching the
    // caller.
    try {
        Transaction tr;
        const QVariantMap out = Session::conn().callProc(
            QStringLiteral("NEWVBTET"), {{"THAZID", thazId}, {"EV", ev}, {"ID", id}});
        // Committed only after NEWVBTET has returned; the number is read from its NEWITEM output.
        tr.commit();
        return out.value(QStringLiteral("NEWITEM")).toInt();
    } catch (const DbError& e) {
        logDbError(e, nullptr, "nextItemNumber");
        return -1;
    }
}

int saveHead(const Head& h)
{
    // There is no catch here: a DbError leaves the function before the commit and reaches the
    // caller.
    Transaction tr;
    // NJ is always "V" and the jc flag goes as 1 or 0; the head's number comes back in NEWID.
    const QVariantMap out = Session::conn().callProc(
        QStringLiteral("VEGYESF_INSERT"),
        {{"ID", h.id}, {"THAZID", h.thazId}, {"EV", h.ev}, {"FKVTIP", h.fkvTip},
         {"VBDAT", h.vbdat}, {"MEGJ", h.megj}, {"NJ", QStringLiteral("V")},
         {"JC", h.jc ? 1 : 0}});
    tr.commit();
    return out.value(QStringLiteral("NEWID")).toInt();
}

namespace
{

// The voucher's head first: the item's trigger writes its totals.
void lockVoucher(int thazId, int ev, int parentId)
{
    ItemNumber::lockHead(QStringLiteral("select 1 from VEGYESF where THAZID = ? and EV = ? "
                                        "and ID = ? with lock"),
                         {thazId, ev, parentId});
}

} // namespace

int saveItem(const Item& it)
{
    Transaction tr;
    // The lock is taken before the number is chosen and the item written, inside the same
    // transaction.
    lockVoucher(it.thazId, it.ev, it.parentId);
    // Only an item with id 0 or below asks ItemNumber::free for a number within this voucher
    // (THAZID, EV, PARENTID); a stored item keeps its tetel.
    const int tetel =
        it.id > 0 ? it.tetel
                  : ItemNumber::free(QStringLiteral("VEGYEST where THAZID = ? and EV = ? and "
                                                    "PARENTID = ?"),
                                     {it.thazId, it.ev, it.parentId}, it.tetel);
    // The ledger check comes after the lock and the number, and before VEGYEST_INSERT writes
    // anything.
    PostingCheck::refuseItem(PostingCheck::foreignAccount(it.fkvTip, it.fkvId, it.jogcimId));
    // Optional references go through nullIfEmpty, so an unset fkvId, jogcimId, ktgh or msz reaches
    // the procedure as NULL.
    const QVariantMap out = Session::conn().callProc(
        QStringLiteral("VEGYEST_INSERT"),
        {{"ID", it.id},
         {"PONTID", it.pontId},
         {"KARTONID", it.kartonId},
         {"EV", it.ev},
         {"THAZID", it.thazId},
         {"FKVTIP", it.fkvTip},
         {"FKVID", nullIfEmpty(it.fkvId)},
         {"PARENTID", it.parentId},
         {"TKJEL", it.tkjel},
         {"FT", it.ft},
         {"TETEL", tetel},
         {"ALBID", it.albId},
         {"LAKOID", it.lakoId},
         {"PARTNERID", it.partnerId},
         {"SZLAEV", it.szlaEv},
         {"SZLAID", it.szlaId},
         {"MPS", it.mps},
         {"MEGJ", it.megj.isEmpty() ? QStringLiteral(" ") : it.megj},
         {"JOGCIMID", nullIfEmpty(it.jogcimId)},
         {"KTGH", nullIfEmpty(it.ktgh)},
         {"MSZ", nullIfEmpty(it.msz)}});
    tr.commit();
    return out.value(QStringLiteral("NEWID")).toInt();
}

void titleItems(int thazId, int ev, int parentId, int fkvTip, int jogcimId, double ft,
                const QString& megj)
{
    Transaction tr;
    lockVoucher(thazId, ev, parentId);
    PostingCheck::refuseItem(PostingCheck::foreignTitleRows(fkvTip, jogcimId));
    // Unlike in saveItem, an empty note is sent as NULL, not as a blank.
    Session::conn().callProc(QStringLiteral("VEGYEST_JCINSERT"),
                             {{"THAZID", thazId},
                              {"EV", ev},
                              {"PARENTID", parentId},
                              {"FKVTIP", fkvTip},
                              {"JOGCIMID", jogcimId},
                              {"FT", ft},
                              {"MEGJ", megj.isEmpty() ? QVariant() : QVariant(megj)}});
    // The commit happens only after the procedure returns; a DbError from the lock or the call
    // leaves the function without it.
    tr.commit();
}

} // namespace Vegyes

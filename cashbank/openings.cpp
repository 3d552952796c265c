/*
 * Loads and saves a condominium's opening balances: bank and cash accounts (BankNyito), units
 * (Alb_Nyito) and ledger rows (NfkNyito). The *Rows functions only set the SQL, key field and
 * display formats on a dataset the caller owns and opens. Each save and delete function runs one
 * transaction around a stored procedure. For accounts, that transaction also holds the account
 * with BnkStatement::holdAccounts and re-chains its balances. Cash saves first refuse an opening
 * below zero. Both cash paths capture the desk's closed days before writing and check them after
 * the desk is re-chained, before commit.
 */
#include "cashbank/openings.h"

#include "cashbank/pztday.h"
#include "cashbank/pztdesk.h"
#include "core/dataset.h"
#include "core/session.h"
#include "platform/report/numberformat.h"

namespace Openings
{

namespace
{

// Every listed field gets the mask of the given kind.
void setAmountFormat(Dataset& ds, const QStringList& fields, NumberFormat::Kind kind)
{
    for (const QString& f : fields)
        ds.setDisplayFormat(f, NumberFormat::mask(kind));
}

} // namespace

void accountRows(Dataset& ds, int thazId, bool bank)
{
    ds.setKeyField(QStringLiteral("ID"));
    // A row is a bank opening when banktipus is set and a cash opening when it is NULL. Bank
    // amounts use the Amount mask, cash amounts whole forints.
    ds.setSql(bank ? QStringLiteral("Select * from BankNyito where banktipus is not null and "
                                    "thazid = ?")
                   : QStringLiteral("Select * from BankNyito where banktipus is null and "
                                    "thazid = ?"),
              {thazId});
    setAmountFormat(
        ds, {QStringLiteral("NYITO"), QStringLiteral("TARTOZIK"), QStringLiteral("KOVETEL")},
        bank ? NumberFormat::Kind::Amount : NumberFormat::Kind::WholeForint);
}

void openAccounts(Dataset& ds, int thazId, bool bank)
{
    ds.close();
    // The dataset is closed before its SQL changes and opened again, so this can be called again
    // to switch between banks and desks.
    ds.setSql(bank ? QStringLiteral("Select * FROM SAJAT_BANKOK_VIEW where thazid = ?")
                   : QStringLiteral("Select * From PENZTARAK_VIEW where thazid = ?"),
              {thazId});
    ds.open();
}

void unitRows(Dataset& ds, int thazId)
{
    ds.setKeyField(QStringLiteral("ID"));
    ds.setSql(QStringLiteral("Select Alb_Nyito.*,albetetek.albszam from Alb_Nyito inner join "
                             "albetetek on alb_nyito.albid=albetetek.id Where Thazid = ? Order "
                             "By Alb_Nyito.Nev"),
              {thazId});
    // AbsNyito is the magnitude and ElojelNyito the matching caption. For example, NYITO -1500
    // gives 1500 and "Túlfizetés: ", NYITO 1500 gives 1500 and "Tartozás: ", and 0 gives an empty
    // caption.
    ds.addCalcField(QStringLiteral("AbsNyito"), [](const Dataset& d, int row) {
        return QVariant(qAbs(d.value(row, QStringLiteral("NYITO")).toDouble()));
    });
    ds.addCalcField(QStringLiteral("ElojelNyito"), [](const Dataset& d, int row) {
        const double v = d.value(row, QStringLiteral("NYITO")).toDouble();
        return QVariant(v > 0   ? QStringLiteral("Tartozás: ")
                        : v < 0 ? QStringLiteral("Túlfizetés: ")
                                : QString());
    });
    setAmountFormat(ds, {QStringLiteral("NYITO"), QStringLiteral("ABSNYITO")},
                    NumberFormat::Kind::Amount);
}

void ledgerRows(Dataset& ds, int thazId)
{
    ds.setKeyField(QStringLiteral("ID"));
    // Ledger openings are listed in ID order.
    ds.setSql(QStringLiteral("Select * from NfkNyito where thazid = ? Order By ID"), {thazId});
    setAmountFormat(ds, {QStringLiteral("FT")}, NumberFormat::Kind::WholeForint);
}

bool editable(const ThazManagement& m, int workingYear)
{
    // Editable only in the working year that management started and only while management has not
    // ended. An invalid start date never allows editing.
    return m.start.isValid() && m.start.year() == workingYear && !m.ended;
}

namespace
{

int writeOpening(int thazId, int bnkId, double nyito, double tf, double kf)
{
    // Returns the NEWID output of BNKOPENUPD as an int.
    return Session::conn()
        .callProc(QStringLiteral("BNKOPENUPD"), {{QStringLiteral("THAZID"), thazId},
                                                 {QStringLiteral("BNKID"), bnkId},
                                                 {QStringLiteral("NYITO"), nyito},
                                                 {QStringLiteral("TF"), tf},
                                                 {QStringLiteral("KF"), kf}})
        .value(QStringLiteral("NEWID"))
        .toInt();
}

// An opening row's account and day.
struct Opening {
    int bnkId = 0;
    QDate from;
};

// The opening row's account and day (the start of bookkeeping when it has none); a zero
// account when the row is gone.
Opening openingOf(int thazId, int id)
{
    // Only KARTON rows with NJ = 'N' count, so any other id leaves bnkId at 0.
    const RowSet row = Session::conn().select(
        QStringLiteral("select BNKID, BIZDATUM from KARTON where ID = ? and NJ = 'N'"), {id});
    Opening d;
    if (!row.isEmpty()) {
        d.bnkId = row.value(0, QStringLiteral("BNKID")).toInt();
        d.from = row.value(0, QStringLiteral("BIZDATUM")).toDate();
    }
    // Also covers a row whose BIZDATUM is NULL.
    if (!d.from.isValid())
        d.from = ThazManagement::of(thazId).start;
    return d;
}

void deleteOpening(int id)
{
    Session::conn().callProc(QStringLiteral("KARTON_DELETE"), {{QStringLiteral("ID"), id}});
}

} // namespace

int saveBank(int thazId, int bnkId, double tf, double kf)
{
    Session& s = Session::conn();
    Transaction tr(s);
    BnkStatement::holdAccounts({bnkId});
    // The bank opening stores kf - tf as NYITO; for example, tf 1000 and kf 250 give -750.
    // Balances are then re-chained from the start of management inside the same transaction, so
    // the new opening and the recomputed statements commit together.
    const int id = writeOpening(thazId, bnkId, kf - tf, tf, kf);
    s.callProc(QStringLiteral("BNKSUMCHECK2"),
               {{QStringLiteral("DATUM"), ThazManagement::of(thazId).start},
                {QStringLiteral("BNKID"), bnkId},
                {QStringLiteral("THAZID"), thazId}});
    tr.commit();
    return id;
}

void deleteBank(int thazId, int id)
{
    Session& s = Session::conn();
    Transaction tr(s);
    // The row is read before it is deleted, because afterwards its account and day can no longer
    // be found.
    const Opening d = openingOf(thazId, id);
    BnkStatement::holdAccounts({d.bnkId});
    deleteOpening(id);
    // The opening re-chaining leaves the statements as they stand when there is no opening
    // row; the statement re-chaining starts them from zero at the start of bookkeeping.
    if (d.bnkId > 0)
        s.callProc(QStringLiteral("BNKSUMCHECK"), {{QStringLiteral("DATUM"), d.from},
                                                   {QStringLiteral("BNKID"), d.bnkId},
                                                   {QStringLiteral("THAZID"), thazId}});
    tr.commit();
}

int saveCash(int thazId, int bnkId, double tf, double kf)
{
    // Both refusal texts start with this prefix.
    const QString refused = QString::fromUtf8("A nyitó pénzkészlet nem menthető");
    // A cash desk holds no less than nothing, from its opening on.
    const QString below = PztDesk::openingBelowZeroRefusal(refused, kf - tf);
    // The refusal is thrown before any transaction begins, so nothing is written.
    if (!below.isEmpty())
        throw DbError(below);
    Transaction tr;
    BnkStatement::holdAccounts({bnkId});
    // The desk's closed days are captured before the write. check runs after rechainDesk and
    // before commit, comparing against what the re-chain produced.
    const PztDesk::ClosedDays days(bnkId, thazId, PztDay::rechainStart(thazId));
    // Cash openings pass 0 as NYITO together with the two sides.
    const int id = writeOpening(thazId, bnkId, 0, tf, kf);
    PztDay::rechainDesk(bnkId, thazId);
    days.check(refused, PztDesk::ClosedDays::Cause::Opening);
    tr.commit();
    return id;
}

void deleteCash(int thazId, int id)
{
    Transaction tr;
    // bnkId is 0 when the opening row no longer exists.
    const int bnkId = openingOf(thazId, id).bnkId;
    BnkStatement::holdAccounts({bnkId});
    const PztDesk::ClosedDays days(bnkId, thazId, PztDay::rechainStart(thazId));
    deleteOpening(id);
    PztDay::rechainDesk(bnkId, thazId);
    days.check(QString::fromUtf8("A nyitó pénzkészlet nem törölhető"),
               PztDesk::ClosedDays::Cause::Opening);
    tr.commit();
}

void openUnitList(Dataset& ds, int thazId)
{
    ds.close();
    // One row per link between a unit and a person, built into a display name: the person's name
    // or a placeholder, then the address with the condominium's address filling any missing part,
    // staircase, floor and door, and the unit number in parentheses. Active links must be marked
    // Megjelenitendo, and inactive links are all included. A unit with no link row fails the
    // alk.aktiv condition and is left out. Rows are sorted by unit name in the named collation,
    // active links first.
    ds.setSql(
        QStringLiteral(
            "SELECT alk.id, alb.Thaz_id, Alb.id as albid, ALK.Lako_Id, "
            "Coalesce(ALK.nev,' Tulajdonost vegyen fel!') || ' - ' ||alk.varos || ' ' "
            "||coalesce(alk.irsz||' ',Th.irszam||' ','')||coalesce(alk.varos||' ',Th.Varos||' ','')"
            "||coalesce(alk.cim,Th.Utca||' '||Th.Haz"
            "||Case when alb.lepcsohaz is null or alb.lepcsohaz <= ' ' then '' "
            "else '/'||alb.lepcsohaz end"
            "||Case when alb.em is null or alb.Em <= ' ' then '' else ' '||alb.Em end"
            "||Case when alb.ajto is null or alb.Ajto <= ' ' then '' else '/'||alb.Ajto end,'') "
            "|| ' (' || alb.albszam || ')' as nev "
            "FROM albetetek alb Inner Join thaz Th on alb.Thaz_id = Th.id "
            "Left Join ALB_LAKO_KAPCS alk on alk.alb_id = alb.id "
            "Left Join LAKOK lk on alk.Lako_id = lk.id "
            "Where alb.Thaz_id = ? and ((alk.Megjelenitendo = 1 and alk.aktiv=1) or alk.aktiv=0) "
            "Order By alb.Nev Collate PXW_HUNDC, alk.aktiv desc, alk.id"),
        {thazId});
    ds.open();
}

int saveUnit(int id, int thazId, int fkvTip, int albId, int lakoId, double nyito,
             const QDate& datum, const QString& mgj, const QVariant& ktgh)
{
    Session& s = Session::conn();
    Transaction tr(s);
    const QVariantMap out =
        s.callProc(QStringLiteral("ALBOPENUPD"), {{QStringLiteral("ID"), id},
                                                  {QStringLiteral("THAZID"), thazId},
                                                  {QStringLiteral("FKVTIP"), fkvTip},
                                                  {QStringLiteral("ALBID"), albId},
                                                  {QStringLiteral("LAKOID"), lakoId},
                                                  {QStringLiteral("NYITO"), nyito},
                                                  {QStringLiteral("DATUM"), datum},
                                                  {QStringLiteral("MGJ"), mgj},
                                                  {QStringLiteral("KTGH"), ktgh}});
    tr.commit();
    // The NEWID output is read only after the commit has succeeded.
    return out.value(QStringLiteral("NEWID")).toInt();
}

QVariant unitCostCentre(int thazId, int albId)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("Select Ktgh_id from Albetetek where Thaz_id = ? and Id = ?"),
        {thazId, albId});
    // Returns a null QVariant when the unit is not found; otherwise KTGH_ID as stored, which may
    // itself be null.
    return rs.isEmpty() ? QVariant() : rs.value(0, QStringLiteral("KTGH_ID"));
}

QString dateRefusal(const QDate& datum, const QDate& kezd)
{
    // Empty means accepted. A missing date gives kDateMissing, and any date other than kezd gives
    // a message quoting kezd as yyyy.MM.dd.
    if (!datum.isValid())
        return QString::fromUtf8(kDateMissing);
    if (datum != kezd)
        return QStringLiteral("Nem adhat meg a Társasházi adatlapon rögzített Könyvelés kezdő "
                              "dátumától (%1) eltérő időpontot!")
            .arg(kezd.toString(QStringLiteral("yyyy.MM.dd")));
    return {};
}

int saveRow(int id, int fkvId, int thazId, double ft, int fkvBiz)
{
    Session& s = Session::conn();
    Transaction tr(s);
    const QVariantMap out =
        s.callProc(QStringLiteral("ROVATNYITO_UPD"), {{QStringLiteral("ID"), id},
                                                      {QStringLiteral("FKVID"), fkvId},
                                                      {QStringLiteral("THAZID"), thazId},
                                                      {QStringLiteral("FT"), ft},
                                                      {QStringLiteral("FKVBIZ"), fkvBiz}});
    tr.commit();
    // Returns the NEWID output of ROVATNYITO_UPD, read after the commit.
    return out.value(QStringLiteral("NEWID")).toInt();
}

} // namespace Openings

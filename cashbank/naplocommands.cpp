/*
 * Registers the six bank and cash list commands and runs each list. A period dialog yields a
 * Choice, then a Journals function opens the report's dataset with one of the SQL texts below,
 * fills the header labels and hands over to ReportFrame for spreadsheet export or printing inside
 * runListJob. Before its job starts, the bank journal re-chains the account's balances. When its
 * period has no items, it prints the balance carried in by carriedBalance. Ids and dates are bound
 * as parameters; only the optional condominium condition of bankTurnover is appended to the text.
 */
#include "cashbank/naplocommands.h"

#include "cashbank/bnkstatement.h"
#include "cashbank/rptnaplo.h"
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/saveretry.h"
#include "core/session.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "reports/frmidobnk.h"
#include "reports/reportframe.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <cmath>

namespace {

// Every date caption in these lists uses the yyyy.MM.dd form.
QString day(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

// "Időszak: " + from + "-" + to
QString periodFilter(const QDate& from, const QDate& to)
{
    return QStringLiteral("Időszak: ") + day(from) + QLatin1Char('-') + day(to);
}

// Bank items of one condominium and account between two statement days, with binds in the order
// thaz, account, from, to. The amount goes to Tart for tkjel 'K' and to Kov for 'T'. Opening and
// closing balances come from the item's Bnksum row, and the condominium's name and address come
// from thaz. Rows are ordered by statement day, statement number and item.
const char* const kBankJournalSql =
    "Select ps.banknaplo,ps.banknap,bnk.id,Bnk.Tetel,Bnk.tkjel, bnk.Erteknap datum, "
    "Case when Bnk.tkjel = 'K' then Bnk.Ft else 0 end  Tart, "
    "Case when Bnk.tkjel = 'T' then Bnk.Ft else 0 end  Kov, sb.nev bnknev,sb.bankszam pf, "
    "ps.nyito, ps.zaro, Th.Nev haz,Th.Irszam||' '||th.varos varos,th.utca ||' '|| th.haz cim, "
    "bnk.megj szoveg from bnk left join Bnksum ps on bnk.bnkId = ps.Id "
    "left join thaz th on bnk.thazid = th.id left join sajat_bankok sb on ps.bankId=sb.id "
    "Where Ps.ThazId = ? and sb.Id = ? and ps.banknap BetWeen ? and ? "
    "order by ps.banknap, ps.banknaplo, bnk.tetel";

// Cash items with the same four binds as the bank journal. Here 'T' feeds TART and 'K' feeds KOV,
// the other way round from the bank texts. Storno rows are left out. Within a day, tkjel
// descending puts 'T' before 'K', followed by voucher and item.
const char* const kCashJournalSql =
    "Select pzt.pbiz biz, pzt.tkjel, ps.banknap datum, ps.nyito,"
    "Case when pzt.tkjel = 'T' then pzt.Ft else 0 end TART, "
    "Case when pzt.tkjel = 'K' then pzt.Ft else 0 end KOV, ps.zaro, sb.nev penztarnev, "
    "Th.Nev haz,Th.Irszam||' '||th.varos varos,th.utca ||' '|| th.haz cim, pzt.megj szoveg, "
    "pzt.kulsobiz, pzt.tetel from pzt left join Bnksum ps on pzt.pztId = ps.Id "
    "left join thaz th on pzt.thazid = th.id left join sajat_bankok sb on ps.bankId=sb.id "
    "Where Ps.ThazId = ? and sb.Id = ? and ps.banknap BetWeen ? and ? and pzt.storno = 0 "
    "order by ps.banknap, Pzt.Tkjel Desc,pzt.pbiz,pzt.tetel";

// Bank items of every condominium and account between two days. It has no order by and ends with a
// space after the second placeholder, because bankTurnover appends the optional condominium
// condition and then the ordering.
const char* const kBankTurnoverSql =
    "Select ps.banknaplo,ps.banknap,bnk.id,Th.Nev,sb.nev bnknev,sb.bankszam pf,Bnk.Tetel,"
    "Bnk.tkjel, bnk.Erteknap datum, Case when Bnk.tkjel = 'K' then Bnk.Ft else 0 end  Tart, "
    "Case when Bnk.tkjel = 'T' then Bnk.Ft else 0 end  Kov, ps.nyito, ps.zaro, "
    "Th.Koz_Kep_Nev haz,Th.Koz_Kep_Cim cim,bnk.megj szoveg from bnk "
    "left join Bnksum ps on bnk.bnkId = ps.Id left join thaz_VIEW th on bnk.thazid = th.id "
    "left join sajat_bankok sb on ps.bankId=sb.id Where ps.banknap BetWeen ? and ? ";

// Cash items of every condominium and desk, storno rows left out. Position 8 in the order by is
// the penztarnev column, which is the house name and the desk name joined by " - ".
const char* const kCashTurnoverSql =
    "Select pzt.pbiz biz, pzt.tkjel, ps.banknap datum, ps.nyito,"
    "Case when pzt.tkjel = 'T' then pzt.Ft else 0 end TART, "
    "Case when pzt.tkjel = 'K' then pzt.Ft else 0 end KOV, ps.zaro, "
    "th.Haznev||' - '||sb.nev penztarnev, th.koz_kep_nev nev, Th.Koz_kep_cim cim, "
    "pzt.megj szoveg, pzt.kulsobiz, pzt.tetel from pzt left join Bnksum ps on pzt.pztId = ps.Id "
    "left join thaz_VIEW th on pzt.thazid = th.id left join sajat_bankok sb on ps.bankId=sb.id "
    "Where Pzt.id is not null  and ps.banknap BetWeen ? and ? and pzt.storno = 0 "
    "order by pzt.pbiz,ps.banknap, 8, pzt.tetel";

// Bank items of one condominium and account whose account has ktgh 0 or NULL. Inner joins drop
// items that have no statement or no account row. The binds are thaz, account, from and to, in the
// same order as the cash variant.
const char* const kBankWithoutCostCentreSql =
    "Select bnksum.banknap,bnksum.banknaplo,sajat_bankok.nev,sajat_bankok.bankszam,"
    "bnksum.bankid,bnk.tetel,bnk.megj,bnk.ft,bnk.tkjel from bnk "
    "inner join bnksum on bnk.bnkid=bnksum.id "
    "inner join sajat_bankok on bnksum.bankid=sajat_bankok.id where bnk.thazid=? "
    "and (sajat_bankok.ktgh=0 or (sajat_bankok.ktgh is NULL)) and sajat_bankok.Id = ? "
    "and bnksum.banknap BetWeen ? and ? order by bnksum.banknap,bnksum.banknaplo,bnk.tetel";

// The voucher's own name row: same condominium, cash day, number and side.
const char* const kCashWithoutCostCentreSql =
    "Select bnksum.banknap,pzt.pbiz banknaplo,sajat_bankok.nev,sajat_bankok.bankszam,"
    "bnksum.bankid,pzt.tetel,pzt.megj,pzt.ft,pzt.tkjel from pzt "
    "inner join bnksum on pzt.pztid=bnksum.id "
    "inner join sajat_bankok on bnksum.bankid=sajat_bankok.id "
    "left join pztnev on pztnev.thazid=pzt.thazid and pztnev.pztid=pzt.pztid "
    "and pztnev.pbiz=pzt.pbiz and pztnev.tkjel=pzt.tkjel where pzt.thazid=? "
    "and (sajat_bankok.ktgh=0 or (sajat_bankok.ktgh is NULL)) and sajat_bankok.Id = ? "
    "and bnksum.banknap BetWeen ? and ? order by bnksum.banknap,pzt.pbiz,pzt.tkjel desc,pzt.tetel";

// The condominium lines of a journal's page header.
struct Condominium
{
    // Postcode with town and street with house number arrive already joined by a space in SQL.
    QString nev;
    QString varos;
    QString cim;
};

Condominium condominium(int thazId)
{
    // Reads row 0 of THAZ for the given id.
    const RowSet rs = Session::conn().select(
        QStringLiteral("select NEV, IRSZAM || ' ' || VAROS VAROS, UTCA || ' ' || HAZ CIM "
                       "from THAZ where ID = ?"),
        {thazId});
    return {rs.value(0, QStringLiteral("NEV")).toString(),
            rs.value(0, QStringLiteral("VAROS")).toString(),
            rs.value(0, QStringLiteral("CIM")).toString()};
}

QString firstText(const Dataset& ds, const QString& field)
{
    // Returns an empty string for a dataset with no rows, so the headers of empty lists stay blank
    // instead of reading a row that does not exist.
    return ds.rowCount() > 0 ? ds.value(0, field).toString() : QString();
}

// The dialog of the one-account lists: the accounts or cash desks of the condominium.
struct Choice
{
    // True only when the dialog did not end with ResultCode 2 and, where an account is required, a
    // non-zero one was picked.
    bool ok = false;
    int id = 0;
    QDate from;
    QDate to;
    bool currentOnly = false;
};

void prepareList(TFrmIdobnk& dlg, bool cash)
{
    // Cash desks are the Sbv rows with no Bankid, and bank accounts are the rows with one, both
    // limited to the current condominium.
    dlg.bnk->setSql(cash ? QStringLiteral("Select * from Sbv Where Bankid Is null And Thazid = ?")
                         : QStringLiteral("Select * from Sbv Where Bankid Is not null And Thazid = ?"),
                    {AktThazId});
    tryDb(&dlg, [&] { dlg.bnk->open(); });
}

Choice ask(TFrmIdobnk& dlg, bool needsAccount)
{
    // All values are read after exec, whatever closed the dialog; only ok decides whether they are
    // used.
    dlg.exec();
    Choice c;
    c.from = dlg.Datefrom->date();
    c.to = dlg.Dateto->date();
    // An empty or non-numeric key converts to 0, which counts as no account picked.
    c.id = dlg.bankKey().toInt();
    c.currentOnly = dlg.Akt_haz->isChecked();
    c.ok = dlg.ResultCode != 2 && (!needsAccount || c.id != 0);
    return c;
}

Choice askAccount(QWidget* owner, bool cash)
{
    TFrmIdobnk dlg(owner);
    dlg.setWindowTitle(cash ? QStringLiteral("Pénztár és Időszak megadása")
                            : QStringLiteral("Bank és Időszak megadása"));
    dlg.BnkCap->setText(cash ? QStringLiteral("Pénztár:") : QStringLiteral("Bank:"));
    prepareList(dlg, cash);
    return ask(dlg, true);
}

// Prepares the report and runs its print road; the bank journal shows the preview after
// printing too.
void printList(Report& r, QWidget* owner, ListJobGuard& guard, bool previewAfterPrint)
{
    if (!previewAfterPrint) {
        ReportFrame::printSequence(r, owner, &guard);
        return;
    }
    // The report is prepared once, so the same PreparedReport serves both the print and the
    // preview. The preview opens even when print setup is cancelled.
    installReportFormats();
    r.setPrintDate(WorkDate::now());
    std::shared_ptr<PreparedReport> rep = r.prepare();
    guard.beforeDialog();
    if (ReportFrame::printSetup(owner, *rep))
        ReportFrame::printPrepared(owner, *rep);
    ReportFrame::preview(owner, rep);
}

} // namespace

namespace Journals {

QString periodText(const QDate& from, const QDate& to)
{
    return day(from) + QStringLiteral(" - ") + day(to) + QStringLiteral(" időszakról");
}

Carried carriedBalance(int thazId, int bankId, const QDate& from)
{
    Session& s = Session::conn();
    Carried c;
    // The subquery finds the last statement day strictly before the period for this condominium
    // and account. The outer query returns every statement of that day with the highest statement
    // number first, so row 0 holds that day's closing.
    RowSet rs = s.select(
        QStringLiteral("SELECT Zaro, Sb.nev, Sb.Bankszam FROM Bnksum "
                       "INNER JOIN Sajat_bankok Sb on Bnksum.BankId = Sb.Id "
                       "WHERE Banknap = (SELECT MAX (Banknap) FROM BNKSUM WHERE Banknap < ? "
                       "AND ThazID = ? AND BankID = ?) AND Bnksum.ThazID = ? "
                       "AND Bnksum.BankID = ? ORDER BY Bnksum.Banknaplo DESC"),
        {from, thazId, bankId, thazId, bankId});
    // The column read below; it switches to NYITO when the opening-row fallback is used.
    QString value = QStringLiteral("ZARO");
    // Of several statements on that day, the last one closes the day.
    if (!rs.isEmpty()) {
        // A notice is set for every step reached, including the case where nothing is found.
        c.notice = QStringLiteral("(Erre az időszakra nincs rögzítve tétel, a program megkeresi "
                                  "a számlaszámhoz tartozó utolsó záró értéket.)");
    } else {
        // Fallback to an opening row of the account dated on or before the period start. The query
        // has no ordering, so when several rows match, row 0 is whichever comes first.
        rs = s.select(QStringLiteral("SELECT Nyito, Nev, Bankszam FROM Banknyito "
                                     "WHERE Datum <= ? AND Thazid = ? AND Bnkid = ?"),
                      {from, thazId, bankId});
        value = QStringLiteral("NYITO");
        c.notice = rs.isEmpty()
                       ? QStringLiteral("(Erre az időszakra nincs rögzítve tétel, és a "
                                        "számlaszámhoz tartozó nyitó értéket sem találtunk.)")
                       : QStringLiteral("(Erre az időszakra nincs rögzítve tétel, a program "
                                        "megkeresi a számlaszámhoz tartozó nyitó értéket.)");
    }
    // When nothing is found, value stays 0 and caption stays empty; only the notice is filled.
    if (rs.isEmpty())
        return c;
    // Whole forints, halves to the even neighbour.
    c.value = std::nearbyint(rs.value(0, value).toDouble());
    // Caption is the account name, a space, and the formatted account number.
    c.caption = rs.value(0, QStringLiteral("NEV")).toString() + QLatin1Char(' ')
                + formatAccountNumber(rs.value(0, QStringLiteral("BANKSZAM")).toString());
    return c;
}

void rechain(QWidget* owner, int thazId, int bankId)
{
    tryDb(owner, [&] {
        // Re-chaining starts at the condominium's start of management, not at the list period, so
        // every statement of the account from then on is recomputed.
        const QDate start = ThazManagement::of(thazId).start;
        // Held as the saves of the account are, and tried again as they are: a list opened
        // while another desk saves a statement never writes balances from the totals before it.
        retrySave([&] {
            // The account hold and the BNKSUMCHECK2 call share one transaction, which is committed
            // only after the call returns. retrySave runs the whole lambda again for each retry it
            // makes.
            Transaction t;
            BnkStatement::holdAccounts({bankId});
            Session::conn().callProc(QStringLiteral("BNKSUMCHECK2"),
                                     {{QStringLiteral("DATUM"), start},
                                      {QStringLiteral("BNKID"), bankId},
                                      {QStringLiteral("THAZID"), thazId}});
            t.commit();
        });
    });
}

void openBankJournal(TRptbnknaplo& r, int thazId, int bankId, const QDate& from, const QDate& to)
{
    // The binds follow the placeholder order: condominium, account, from, to.
    r.Ds->setSql(QString::fromLatin1(kBankJournalSql), {thazId, bankId, from, to});
    r.Ds->open();
    const Condominium th = condominium(thazId);
    r.Haz->setText(th.nev);
    r.Varos->setText(th.varos);
    r.Cim->setText(th.cim);
    r.Idoszak->setText(periodText(from, to));
    // With items, the account caption comes from row 0. Without items, the report gets the carried
    // balance and its notice, and the caption from carriedBalance, which is empty when nothing was
    // found.
    if (r.Ds->rowCount() > 0) {
        r.QRExpr11->setText(firstText(*r.Ds, QStringLiteral("BNKNEV")) + QLatin1Char(' ')
                            + formatAccountNumber(firstText(*r.Ds, QStringLiteral("PF"))));
        return;
    }
    const Carried c = carriedBalance(thazId, bankId, from);
    r.setCarried(c.value, c.notice);
    r.QRExpr11->setText(c.caption);
}

void bankJournal(QWidget* owner, const QString& listName, int bankId, const QDate& from,
                 const QDate& to)
{
    // Before the busy window: a refusal's message box must take input, and the main window
    // is disabled while the job runs.
    rechain(owner, AktThazId, bankId);
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        TRptbnknaplo r;
        openBankJournal(r, AktThazId, bankId, from, to);
        // guard.ask chooses between spreadsheet and print. The spreadsheet title is the account
        // name, the raw account number in parentheses, and the period.
        if (guard.ask(owner)) {
            guard.beforeDialog();
            ReportFrame::excelExport(owner, *r.Ds, listName, true,
                                     firstText(*r.Ds, QStringLiteral("BNKNEV")) + QStringLiteral(" (")
                                         + firstText(*r.Ds, QStringLiteral("PF"))
                                         + QStringLiteral(")  Időszak: ") + day(from)
                                         + QLatin1Char('-') + day(to));
            return;
        }
        // Passing true selects printing followed by the preview.
        printList(r, owner, guard, true);
    });
}

void cashJournal(QWidget* owner, const QString& listName, int bankId, const QDate& from,
                 const QDate& to)
{
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        TRptPztnaplo r;
        r.Ds->setSql(QString::fromLatin1(kCashJournalSql), {AktThazId, bankId, from, to});
        r.Ds->open();
        const Condominium th = condominium(AktThazId);
        r.Haz->setText(th.nev);
        r.Varos->setText(th.varos);
        r.Cim->setText(th.cim);
        // The desk name is read from SAJAT_BANKOK by id, so it appears even for a period with no
        // items. The spreadsheet title uses PENZTARNEV from row 0 and is only the period text when
        // there are no rows.
        r.Penztarnev->setText(
            Session::conn()
                .scalar(QStringLiteral("select NEV from SAJAT_BANKOK where ID = ?"), {bankId})
                .toString());
        r.Idoszak->setText(periodText(from, to));
        ReportFrame::excelOrPrint(r, *r.Ds, owner, listName,
                                  firstText(*r.Ds, QStringLiteral("PENZTARNEV"))
                                      + QStringLiteral(" Időszak: ") + day(from) + QLatin1Char('-')
                                      + day(to),
                                  &guard);
    });
}

void bankTurnover(QWidget* owner, const QString& listName, const QDate& from, const QDate& to,
                  bool currentOnly)
{
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        TRptbnknaploAll r;
        // The text is built in three parts, base then optional condition then ordering, and binds
        // grows in step. With currentOnly the binds are from, to, AktThazId for the three
        // placeholders; without it, just from and to.
        QString sql = QString::fromLatin1(kBankTurnoverSql);
        QVariantList binds{from, to};
        if (currentOnly) {
            sql += QStringLiteral(" and ps.thazid = ? ");
            binds << AktThazId;
        }
        sql += QStringLiteral("order by ps.banknaplo, ps.banknap, Th.Nev, sb.bankszam,"
                              "bnk.Tkjel Desc,bnk.tetel");
        r.Ds->setSql(sql, binds);
        r.Ds->open();
        // The header takes the house name and address from row 0 only, even when the rows span
        // several condominiums.
        r.Haz->setText(firstText(*r.Ds, QStringLiteral("HAZ")));
        r.Cim->setText(firstText(*r.Ds, QStringLiteral("CIM")));
        r.Idoszak->setText(periodText(from, to));
        ReportFrame::excelOrPrint(r, *r.Ds, owner, listName, periodFilter(from, to), &guard);
    });
}

void cashTurnover(QWidget* owner, const QString& listName, const QDate& from, const QDate& to)
{
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        TRptPztnaploAll r;
        // Only the two period binds apply: the list covers every condominium and desk.
        r.Ds->setSql(QString::fromLatin1(kCashTurnoverSql), {from, to});
        r.Ds->open();
        r.Nev->setText(firstText(*r.Ds, QStringLiteral("NEV")));
        r.Cim->setText(firstText(*r.Ds, QStringLiteral("CIM")));
        r.Idoszak->setText(periodText(from, to));
        ReportFrame::excelOrPrint(r, *r.Ds, owner, listName, periodFilter(from, to), &guard);
    });
}

void withoutCostCentre(QWidget* owner, const QString& listName, bool cash, int bankId,
                       const QDate& from, const QDate& to)
{
    ReportFrame::runListJob(owner, [&](ListJobGuard& guard) {
        TqrpBnkWOKtgh r;
        // Both texts take the same four binds in the same order, so only the text changes with
        // cash.
        r.qryBnkKtgh->setSql(QString::fromLatin1(cash ? kCashWithoutCostCentreSql
                                                      : kBankWithoutCostCentreSql),
                             {AktThazId, bankId, from, to});
        r.qryBnkKtgh->open();
        const QString title = cash ? QStringLiteral("Költséghely nélküli pénztári tételek")
                                   : QStringLiteral("Költséghely nélküli banki tételek");
        r.setTitle(title);
        r.ReportTitle->setText(title);
        // Cash items are numbered by voucher and bank items by statement, so the number column
        // gets a matching caption.
        r.QRLabel2->setText(cash ? QStringLiteral("Biz.szám") : QStringLiteral("Kiv.szám"));
        r.Idoszak->setText(periodText(from, to));
        // The account caption is set only when rows exist.
        if (r.qryBnkKtgh->rowCount() > 0)
            r.Account->setText(firstText(*r.qryBnkKtgh, QStringLiteral("NEV")) + QLatin1Char(' ')
                               + formatAccountNumber(firstText(*r.qryBnkKtgh, QStringLiteral("BANKSZAM"))));
        ReportFrame::excelOrPrint(r, *r.qryBnkKtgh, owner, listName, periodFilter(from, to), &guard);
    });
}

} // namespace Journals

void registerJournalCommands()
{
    CommandTable::registerOpener(QStringLiteral("Banknapl1"), [](const CommandContext& ctx) {
        // Nothing runs when the dialog is cancelled or no account is picked.
        const Choice c = askAccount(ctx.owner(), false);
        if (c.ok)
            Journals::bankJournal(ctx.owner(), ctx.listName(), c.id, c.from, c.to);
    });
    CommandTable::registerOpener(QStringLiteral("Pnztrnapl1"), [](const CommandContext& ctx) {
        const Choice c = askAccount(ctx.owner(), true);
        if (c.ok)
            Journals::cashJournal(ctx.owner(), ctx.listName(), c.id, c.from, c.to);
    });
    CommandTable::registerOpener(QStringLiteral("Bankforgalom1"), [](const CommandContext& ctx) {
        TFrmIdobnk dlg(ctx.owner());
        dlg.setWindowTitle(QStringLiteral("Bank és Időszak megadása"));
        // Only this dialog shows Akt_haz, whose state becomes currentOnly. The account chooser is
        // hidden, so ask is called without requiring an account.
        dlg.Akt_haz->show();
        dlg.hideChooser();
        const Choice c = ask(dlg, false);
        if (c.ok)
            Journals::bankTurnover(ctx.owner(), ctx.listName(), c.from, c.to, c.currentOnly);
    });
    CommandTable::registerOpener(QStringLiteral("Pnztrjelents1"), [](const CommandContext& ctx) {
        TFrmIdobnk dlg(ctx.owner());
        dlg.setWindowTitle(QStringLiteral("Pénztár és Időszak megadása"));
        // The cash turnover hides the chooser but does not show Akt_haz, and it ignores
        // currentOnly.
        dlg.hideChooser();
        const Choice c = ask(dlg, false);
        if (c.ok)
            Journals::cashTurnover(ctx.owner(), ctx.listName(), c.from, c.to);
    });
    CommandTable::registerOpener(
        QStringLiteral("Kltsghelynlklibankbizonylatok1"), [](const CommandContext& ctx) {
            // The cost-centre dialogs go through the same prepareList and ask path as the journals
            // and require an account.
            TfrmBnkWOKtgh dlg(ctx.owner());
            prepareList(dlg, false);
            const Choice c = ask(dlg, true);
            if (c.ok)
                Journals::withoutCostCentre(ctx.owner(), ctx.listName(), false, c.id, c.from,
                                            c.to);
        });
    CommandTable::registerOpener(
        QStringLiteral("Kltsghelynlklipnztrbizonylatok1"), [](const CommandContext& ctx) {
            TfrmPztWOKtgh dlg(ctx.owner());
            prepareList(dlg, true);
            const Choice c = ask(dlg, true);
            if (c.ok)
                Journals::withoutCostCentre(ctx.owner(), ctx.listName(), true, c.id, c.from,
                                            c.to);
        });
}

#pragma once

// The first steps of an office that the end-to-end tests share: the condominium saved as its
// data sheet saves it, accounts of the chart, legal titles, its own accounts, partners, units
// and owners through the program's own procedures.
#include "cashbank/bnkitem.h"
#include "cashbank/bnkstatement.h"
#include "cashbank/pztday.h"
#include "cashbank/pztdesk.h"
#include "cashbank/pztitem.h"
#include "core/aktctx.h"
#include "core/session.h"
#include "documents/beszla.h"
#include "documents/frmkiszla.h"
#include "documents/kiszla.h"
#include "masterdata/jogcimrules.h"
#include "register/albetetdata.h"
#include "register/lakodata.h"
#include "register/thaz.h"
#include "register/thazeloir.h"
#include "core/dberror.h"
#include "tests/support/basedata.h"

#include <QDate>
#include <QTest>

#include <functional>
#include <source_location>

namespace Office
{

// A step of the road that the program refused: the test function that took it has failed.
struct Refused
{
};

// A step the program must take (a closing, a posting): a refusal fails the check there, with
// the step and the refusal's text, and ends the test function through road().
inline void taken(const QString& step, const std::function<void()>& call,
                  const std::source_location where = std::source_location::current())
{
    const QString refused = refusedText(call);
    if (refused.isEmpty())
        return;
    QTest::qFail(qPrintable(step + QStringLiteral(" refused: ") + refused), where.file_name(),
                 int(where.line()));
    throw Refused{};
}

// Runs a test function's road: a step refused ends that function as failed, and the test
// program goes on with the functions after it. A refusal met elsewhere fails it the same way.
inline void road(const std::function<void()>& steps,
                 const std::source_location where = std::source_location::current())
{
    try {
        steps();
    } catch (const Refused&) {
    } catch (const DbError& e) {
        QTest::qFail(qPrintable(QStringLiteral("Refused on the road: ") + e.userText()),
                     where.file_name(), int(where.line()));
    }
}

// A condominium in Budapest managed from `start`, kept in double-entry (fkvTip 1) or
// single-entry books; the working context moves to it and to the year of `start`.
inline int condominium(const QString& kod, const QString& nev, const QString& utca,
                       const QString& haz, int fkvTip, const QDate& start)
{
    THaz::Record h;
    h.kod = kod;
    h.nev = nev;
    h.irszam = QStringLiteral("1111");
    h.varos = QStringLiteral("Budapest");
    h.utca = utca;
    h.haz = haz;
    h.adoszam = QStringLiteral("12345678-1-42");
    h.tulHanyad = QStringLiteral("10000");
    h.fkvTipus = fkvTip;
    h.kezelesKezd = start;
    QString message;
    if (THaz::checkAll(h, 1, 0, &message) != THaz::NoField)
        qWarning("%s", qPrintable(message));
    const int thaz = THaz::save(h, 0);
    THaz::afterSave(start.year());
    AktThazId = thaz;
    AktEv = start.year();
    AktFkvTipus = fkvTip;
    AktEvLezart = false;
    return thaz;
}

// A bank account (a cash desk for type 6, without a bank) posting its side to the ledger
// account konyvkapcs.
inline int ownAccount(int thazId, const QString& nev, int tipus, int konyvkapcs)
{
    Session& db = Session::conn();
    Transaction t(db);
    const int id =
        db.callProc(QStringLiteral("SAJAT_BANKOK_INSERT"),
                    {{QStringLiteral("ID"), 0},
                     {QStringLiteral("BANKID"), tipus == 6 ? QVariant() : QVariant(0)},
                     {QStringLiteral("BANKSZAM"),
                      tipus == 6 ? QString() : QStringLiteral("117730161111111100000000")},
                     {QStringLiteral("TIPUS"), tipus},
                     {QStringLiteral("KONYVKAPCS"), konyvkapcs},
                     {QStringLiteral("NEV"), nev},
                     {QStringLiteral("THAZID"), thazId},
                     {QStringLiteral("KTGH"), 0}})
            .value(QStringLiteral("NEWID"))
            .toInt();
    t.commit();
    return id;
}

inline int partner(const QString& kod, const QString& nev)
{
    Session& db = Session::conn();
    Transaction t(db);
    const int id = db.callProc(QStringLiteral("PARTNER_INSERT"),
                               {{QStringLiteral("ID"), 0},
                                {QStringLiteral("KOD"), kod},
                                {QStringLiteral("NEV"), nev},
                                {QStringLiteral("IRSZAM"), QStringLiteral("1112")},
                                {QStringLiteral("VAROS"), QStringLiteral("Budapest")},
                                {QStringLiteral("CIM"), QStringLiteral("Fő út 1.")},
                                {QStringLiteral("ADOSZAM"), QStringLiteral("87654321142")},
                                {QStringLiteral("KAPCSNEV"), QString()},
                                {QStringLiteral("KAPCSTEL"), QString()},
                                {QStringLiteral("TIPUS"), 1},
                                {QStringLiteral("BANKID"), 0},
                                {QStringLiteral("BANKSZAM"), QString()},
                                {QStringLiteral("TEVEKENYSEG"), 0}})
                       .value(QStringLiteral("NEWID"))
                       .toInt();
    t.commit();
    return id;
}

inline int unit(int thazId, const QString& albszam, double m2, double share)
{
    Alb::Info i;
    i.hsz = QStringLiteral("3");
    i.ajto = albszam;
    i.albszam = albszam;
    i.terulet = m2;
    i.tulHanyad = share;
    i.lakokSzama = 2;
    return Alb::save(i, 0, thazId);
}

// An owner of the unit from `from` who pays the charges.
inline int owner(int albId, const QString& nev, const QDate& from, bool displayed, double share)
{
    Lako::Record r = Lako::fresh(albId);
    r.nev = nev;
    r.cim = QStringLiteral("Kert utca 3.");
    r.tulaj = true;
    r.lako = true;
    r.dijfizeto = 1;
    r.megjelenitendo = displayed;
    r.jogStart = from;
    r.thanyad = share;
    const QString refused = Lako::checkName(r) + Lako::checkPayer(r) + Lako::checkKinds(r) +
                            Lako::checkStart(r) + Lako::checkShare(share);
    if (!refused.isEmpty())
        qWarning("%s", qPrintable(refused));
    Lako::save(r, Lako::Displayed{displayed, 0});
    return r.lakoId;
}

// An account of the chart (SZREND) by its number; returns its id.
inline int account(const QString& fkv, const QString& nev)
{
    return newChartAccount(fkv, nev);
}

// A legal title with its ledger rule (debit, credit), its bank rule and its cash rule.
inline int title(const QString& kod, const QString& nev, int tipus, int debit, int credit,
                 const char* bankSide, int bankAccount, const char* cashSide, int cashAccount)
{
    QList<JogcimRules::Rule> rules;
    for (int i = 0; i < JogcimRules::kRows; ++i)
        rules << JogcimRules::Rule{};
    auto set = [&](int row, const char* side, int acc) {
        if (!acc)
            return;
        rules[row].fkv = acc;
        rules[row].tk = QString::fromLatin1(side);
        rules[row].szaz = 100;
    };
    set(JogcimRules::kBank, bankSide, bankAccount);
    set(JogcimRules::kCash, cashSide, cashAccount);
    set(JogcimRules::kFirstPosting, "T", debit);
    set(JogcimRules::kFirstPosting + 1, "K", credit);
    return JogcimRules::write(0, kod, nev, tipus, QVariant(), rules);
}

// The common-cost rule of 250 Ft a square metre for the year of `from` under the title,
// distributed over the units: the refusals.
inline QStringList commonCost(int thazId, int title, const QDate& from)
{
    THazEloir::Input rule;
    rule.eloirId = title;
    rule.felosztas = 0; // by area
    rule.egysegar = 250;
    rule.kiknek = 0;
    rule.tol = from;
    rule.ig = QDate(from.year(), 12, 31);
    QStringList errors;
    THazEloir::saveAndDistribute(1, 0, thazId, rule, false,
                                 [&](const DbError& e) { errors << e.userText(); });
    return errors;
}

// Stores a new bank statement head and chains the statements after it; st.id gets its id.
inline void storeStatement(BnkStatement::Head& st, int thazId)
{
    st.id = BnkStatement::insert(st, thazId);
}

// An owner's payment on a statement, under the given title.
inline void ownerBankPayment(const BnkStatement::Head& st, int thazId, int fkvTip, int albId,
                             int lakoId, double ft, int jogcimId)
{
    BnkItem::Item it;
    it.bnkId = st.id;
    it.erteknap = st.day;
    it.tetel = BnkItem::nextItemNumber(st.id);
    it.albId = albId;
    it.lakoId = lakoId;
    it.mps = QStringLiteral("A");
    it.ft = ft;
    it.tkjel = BnkItem::presetSide(BnkItem::Ref::Owners);
    it.jogcimId = jogcimId;
    BnkItem::save(it, thazId, fkvTip);
}

// An item of an outgoing invoice: 3 × 1 000 Ft of legal title 1 at VAT key 1 (27 %).
inline Kiszla::Item outgoingItem(int id)
{
    Kiszla::Item it;
    it.id = id;
    it.jogcimId = 1;
    it.afaId = 1;
    it.afakulcs = 27;
    it.afajel = QStringLiteral("27");
    it.db = 3;
    it.ar = 1000;
    it.me = QStringLiteral("db");
    it.sor1 = QStringLiteral("Bérleti díj");
    return it;
}

// An outgoing invoice of one VAT-free item under the title, made out and fulfilled on `on`,
// due 16 days later, closed and posted; its document number.
inline int outgoingInvoice(int thazId, int fkvTip, int partner, int title, double amount,
                           const QDate& on)
{
    Kiszla::Head h;
    h.szlakelt = h.szlatelj = on;
    h.fizhat = on.addDays(16);
    h.partnerId = partner;
    h.nap = 15;
    const int biz = Kiszla::saveHead(h, thazId, on.year(), fkvTip);
    Kiszla::Item it;
    it.jogcimId = title;
    it.afaId =
        Session::conn().scalar(QStringLiteral("select ID from AFA where AFAJEL = 'AM'")).toInt();
    it.afajel = QStringLiteral("AM");
    it.db = 1;
    it.ar = amount;
    it.sor1 = QStringLiteral("Terembérlet");
    Kiszla::saveItem(it, thazId, on.year(), biz, fkvTip);
    KiszlaWin::closeInvoice(thazId, on.year(), biz);
    KiszlaWin::post(0, biz, thazId, on.year(), fkvTip, h.szlatelj);
    return biz;
}

// An incoming invoice "L-24/3" of one item under the title, made out and fulfilled on `on`,
// due 15 days later, posted; its document number.
inline qint64 incomingInvoice(int thazId, int fkvTip, int partner, int title, double amount,
                              const QDate& on)
{
    Beszla::Head h;
    h.szamlaszam = QStringLiteral("L-24/3");
    h.szlatelj = h.szlakelt = on;
    h.fizhat = on.addDays(15);
    h.partnerId = partner;
    h.netto = h.brutto = amount;
    const qint64 biz = Beszla::saveHead(h, thazId, on.year(), fkvTip);
    Beszla::Item it;
    it.thazId = thazId;
    it.ev = on.year();
    it.bizszam = biz;
    it.tetel = Beszla::nextPosition(thazId, on.year(), biz);
    it.jogcimId = title;
    it.netto = it.brutto = amount;
    Beszla::saveItem(it);
    Beszla::post(0, on.year(), biz, thazId, fkvTip, h.szlatelj);
    return biz;
}

// The key of an account of the chart by its number (a day-one journal-ledger row has the key
// of the account of the same meaning) and of a legal title by its code.
inline int accountId(const QString& fkv)
{
    return Session::conn()
        .scalar(QStringLiteral("select ID from SZREND where FKV = ?"), {fkv})
        .toInt();
}

inline int titleId(const QString& kod)
{
    return Session::conn()
        .scalar(QStringLiteral("select ID from JOGCIM where KOD = ?"), {kod})
        .toInt();
}

// "debit|credit": the turnover of an account (a journal-ledger row) in the condominium's
// books.
inline QString turnover(int thazId, int fkvId)
{
    return rows(QStringLiteral("select coalesce(sum(TFT), 0), coalesce(sum(KFT), 0) from "
                               "FKVKARTON where THAZID = %1 and FKVID = %2")
                    .arg(thazId)
                    .arg(fkvId))
        .value(0);
}

// The head of a bank statement or cash day on the own account, with the number and the
// opening balance the window proposes; it closes with the given totals.
inline BnkStatement::Head dayHead(int thazId, int bankId, const QDate& day, double tartozik,
                                  double kovetel)
{
    BnkStatement::Head h;
    h.bankId = bankId;
    h.day = day;
    const BnkStatement::Proposal p = BnkStatement::propose(thazId, day.year(), bankId, day);
    h.naplo = p.naplo;
    h.nyito = p.nyito;
    h.tartozik = tartozik;
    h.kovetel = kovetel;
    h.zaro = h.nyito + tartozik - kovetel;
    return h;
}

// A cash day on desk cd.bankId stored with its closing balance at the opening one (the item
// saves bring the totals), its items saved as number 1, closed and posted (a refusal fails the
// test function, see taken()). Returns its id.
inline int postedCashDay(BnkStatement::Head cd, int thazId, int fkvTip,
                         QList<PztItem::Item> items)
{
    cd.zaro = cd.nyito;
    const int pzt = PztDay::insert(cd, thazId);
    PztDay::rechain(cd.bankId, 0, thazId);
    for (PztItem::Item& it : items) {
        it.pztId = pzt;
        it.tetel = 1;
        PztItem::save(it, thazId, fkvTip);
    }
    const QString date = cd.day.toString(QStringLiteral("yyyy.MM.dd"));
    taken(QStringLiteral("Closing the cash day of ") + date,
          [&] { PztDesk::closeOrReopen(pzt, false); });
    taken(QStringLiteral("Posting the cash day of ") + date,
          [&] { PztDesk::post(0, pzt, thazId, fkvTip); });
    return pzt;
}

} // namespace Office

// A closed year stays as it was closed: the month build, a bank item, a cash item, an incoming
// invoice, a mixed voucher item, a late-interest charge and an owner's opening balance dated
// in it are refused by the database with the year named and leave nothing behind; the same
// writes go into the open next year and, once the year is reopened, into it again. The
// double-entry closing itself still writes its vouchers of the year it closes.
// Each guarded table's own trigger refuses, in a closed year, an insert, a change of each
// column it books and a delete, and lets them through once the year is reopened; an amount
// given again to the fillér stays as the closed year stored it.
#include "cashbank/bnkitem.h"
#include "cashbank/bnkstatement.h"
#include "cashbank/pztday.h"
#include "cashbank/pztitem.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/session.h"
#include "core/trydb.h"
#include "documents/beszla.h"
#include "documents/keskam.h"
#include "documents/nfkzaras.h"
#include "documents/vegyes.h"
#include "register/albeloir.h"
#include "register/eloirkonyv.h"
#include "register/frmalbelfth.h"
#include "tests/e2e/office.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"
#include "tests/support/basedata.h"

#include <QRegularExpression>
#include <QTest>

namespace
{

constexpr int kFkvTip = 1; // double entry
const QDate kStart(2026, 1, 1);

QString closedText(int year)
{
    return QStringLiteral("A(z) %1. év le van zárva, az adatai nem módosíthatók. Módosításhoz "
                          "előbb nyissa fel az Évzárás menüpontban.")
        .arg(year);
}

// A condominium in double-entry books from 2026 with one owner paying 10 000 a month, its
// bank account and cash desk, a supplier, and the document-number ranges of 2026 and 2027.
struct Books {
    int thaz = 0;
    int unit = 0;
    int owner = 0;
    int kozos = 0; // the common-cost title
    int a311 = 0;
    int bank = 0;
    int desk = 0;
    int partner = 0;
};

Books setUpBooks()
{
    Books b;
    b.thaz = Office::condominium(QStringLiteral("ZART1"), QStringLiteral("Zárt év Társasház"),
                                 QStringLiteral("Kert utca"), QStringLiteral("5"), kFkvTip, kStart);
    b.a311 = Office::account(QStringLiteral("311"), QStringLiteral("Tulajdonosok"));
    const int a381 = Office::account(QStringLiteral("381"), QStringLiteral("Pénztár"));
    const int a384 = Office::account(QStringLiteral("384"), QStringLiteral("Elszámolási betét"));
    Office::account(QStringLiteral("491"), QStringLiteral("Nyitómérleg"));
    Office::account(QStringLiteral("492"), QStringLiteral("Zárómérleg"));
    const int a911 = Office::account(QStringLiteral("911"), QStringLiteral("Közös költség"));
    b.kozos = Office::title(QStringLiteral("KK"), QStringLiteral("Közös költség"), 1, b.a311, a911,
                            "K", b.a311, "K", b.a311);
    b.bank = Office::ownAccount(b.thaz, QStringLiteral("Elszámolási számla"), 0, a384);
    b.desk = Office::ownAccount(b.thaz, QStringLiteral("Házipénztár"), 6, a381);
    b.partner = Office::partner(QStringLiteral("SZER"), QStringLiteral("Szerelő Kft."));
    b.unit = Office::unit(b.thaz, QStringLiteral("1"), 50, 10000);
    b.owner = Office::owner(b.unit, QStringLiteral("Alsó Anna"), kStart, true, 100);
    AlbEloir::Rule r;
    r.albId = b.unit;
    r.lakoId = b.owner;
    r.thazId = b.thaz;
    r.eloirId = b.kozos;
    r.osszeg = 10000;
    r.priority = AlbEloir::nextPriority(b.unit);
    r.tol = kStart;
    r.ig = QDate(2027, 12, 31);
    AlbEloir::save(r);
    Zaras::ensureYear(b.thaz, 2026);
    Zaras::ensureYear(b.thaz, 2027);
    return b;
}

void markClosed(int thazId, int year)
{
    Transaction t(Session::conn());
    Zaras::markClosed(thazId, year);
    t.commit();
}

// The rows of every table the writers below reach, counted.
QString footprint(int thazId)
{
    return rows(QStringLiteral("select (select count(*) from KARTON where THAZID = %1), "
                               "(select count(*) from FKVKARTON where THAZID = %1), "
                               "(select count(*) from FKVBIZ where THAZID = %1), "
                               "(select count(*) from ALB_ELOIR_THO where THAZID = %1), "
                               "(select count(*) from ALB_ELOIR_FORG where THAZID = %1), "
                               "(select count(*) from BNKSUM where THAZID = %1), "
                               "(select count(*) from BNK where THAZID = %1), "
                               "(select count(*) from PZT where THAZID = %1), "
                               "(select count(*) from BESZLAF where THAZID = %1), "
                               "(select count(*) from VEGYESF where THAZID = %1), "
                               "(select count(*) from VEGYEST where THAZID = %1), "
                               "(select count(*) from KESKAM where THAZID = %1), "
                               "(select count(*) from KESKANAL where THAZID = %1) "
                               "from RDB$DATABASE")
                    .arg(thazId))
        .join(QLatin1Char(';'));
}

// --- the writers: each writes one document of the condominium dated `d` ---

// A bank statement or cash day of the account on `d` with the received amount.
BnkStatement::Head headOn(const Books& b, int account, const QDate& d, double tartozik)
{
    BnkStatement::Head h;
    h.bankId = account;
    h.day = d;
    const BnkStatement::Proposal p = BnkStatement::propose(b.thaz, d.year(), account, d);
    h.naplo = p.naplo;
    h.nyito = p.nyito;
    h.tartozik = tartozik;
    h.zaro = h.nyito + tartozik;
    return h;
}

void bankItem(const Books& b, const QDate& d)
{
    const BnkStatement::Head st = headOn(b, b.bank, d, 10000);
    BnkItem::Item it;
    it.bnkId = BnkStatement::insert(st, b.thaz);
    it.erteknap = d;
    it.tetel = 1;
    it.albId = b.unit;
    it.lakoId = b.owner;
    it.mps = QStringLiteral("A");
    it.ft = 10000;
    it.tkjel = BnkItem::presetSide(BnkItem::Ref::Owners);
    it.jogcimId = b.kozos;
    BnkItem::save(it, b.thaz, kFkvTip);
}

void cashItem(const Books& b, const QDate& d)
{
    PztItem::Item it;
    it.pztId = PztDay::insert(headOn(b, b.desk, d, 0), b.thaz);
    it.tetel = 1;
    it.albId = b.unit;
    it.lakoId = b.owner;
    it.mps = QStringLiteral("A");
    it.ft = 10000;
    it.tkjel = QStringLiteral("T");
    it.jogcimId = b.kozos;
    PztItem::save(it, b.thaz, kFkvTip);
}

void incomingInvoice(const Books& b, const QDate& d)
{
    Beszla::Head h;
    h.szamlaszam = QStringLiteral("SZ-%1").arg(d.toString(QStringLiteral("yyyyMMdd")));
    h.szlatelj = d;
    h.szlakelt = d;
    h.fizhat = d.addDays(8);
    h.partnerId = b.partner;
    h.netto = 25000;
    h.brutto = 25000;
    Beszla::Item it;
    it.thazId = b.thaz;
    it.ev = d.year();
    it.bizszam = Beszla::saveHead(h, b.thaz, d.year(), kFkvTip);
    it.tetel = Beszla::nextPosition(b.thaz, d.year(), it.bizszam);
    it.jogcimId = b.kozos;
    it.netto = 25000;
    it.brutto = 25000;
    Beszla::saveItem(it);
}

void voucherItem(const Books& b, const QDate& d)
{
    Vegyes::Head h;
    h.thazId = b.thaz;
    h.ev = d.year();
    h.fkvTip = kFkvTip;
    h.vbdat = d;
    h.megj = QStringLiteral("Átvezetés");
    Vegyes::Item it;
    it.thazId = b.thaz;
    it.ev = d.year();
    it.parentId = Vegyes::saveHead(h);
    it.tetel = 1;
    it.fkvTip = kFkvTip;
    it.fkvId = b.a311;
    it.tkjel = QStringLiteral("T");
    it.ft = 3000;
    it.albId = b.unit;
    it.lakoId = b.owner;
    it.mps = QStringLiteral("A");
    it.megj = h.megj;
    Vegyes::saveItem(it);
}

// The interest of the year's one computed line, a computation up to the year's end, charged
// on `d` for the whole year.
void lateInterest(const Books& b, const QDate& d)
{
    Session::conn().exec(
        QStringLiteral("insert into KESKAM (THAZID, ALBID, LAKOID, DATUM, "
                       "KAMATFT, KRTID, MGJ) values (?, ?, ?, ?, 750, 0, ?)"),
        {b.thaz, b.unit, b.owner, QDate(d.year(), 12, 31), Keskam::computedToText()});
    Keskamt::Charge c;
    c.from = QDate(d.year(), 1, 1);
    c.to = QDate(d.year(), 12, 31);
    c.datum = d;
    c.fizhat = d.addDays(15);
    c.jid = b.kozos;
    c.fkvTipus = kFkvTip;
    if (Keskamt::charge(b.thaz, c, c.to) != Keskamt::Result::Charged)
        throw std::runtime_error("late interest not charged");
}

void openingBalance(const Books& b, const QDate& d)
{
    Session::conn().callProc(QStringLiteral("ALBOPENUPD"), {{QStringLiteral("ID"), 0},
                                                            {QStringLiteral("THAZID"), b.thaz},
                                                            {QStringLiteral("FKVTIP"), kFkvTip},
                                                            {QStringLiteral("ALBID"), b.unit},
                                                            {QStringLiteral("LAKOID"), b.owner},
                                                            {QStringLiteral("NYITO"), 4000.0},
                                                            {QStringLiteral("DATUM"), d},
                                                            {QStringLiteral("MGJ"), QString()},
                                                            {QStringLiteral("KTGH"), 0}});
}

using Writer = void (*)(const Books&, const QDate&);

// The writer's document in one transaction, as a window saves it; the database's refusal is
// shown as the windows show it. False when refused.
bool write(Writer w, const Books& b, const QDate& d)
{
    return tryDb(nullptr, [&] {
        Transaction t(Session::conn());
        w(b, d);
        t.commit();
    });
}

// The current-account rows of the condominium dated `d`.
int kartonRowsOn(int thazId, const QDate& d)
{
    return Session::conn()
        .scalar(QStringLiteral("select count(*) from KARTON where THAZID = ? and BIZDATUM = ?"),
                {thazId, d})
        .toInt();
}

// --- the guards, table by table ---

// Condominium 1 with unit 11, its owner 101 and title 1: the rows the guarded tables' lines
// below name. The guards look at nothing but the condominium and the date.
void guardedHouse()
{
    regrows::thaz(1, QStringLiteral("Zárt év Társasház"));
    regrows::unit(11, 1, QStringLiteral("1"));
    regrows::person(101, QStringLiteral("Alsó Anna"));
    regrows::link(1, 1, 11, 101, QStringLiteral("Alsó Anna"));
    regrows::jogcim(1, QStringLiteral("KK"), QStringLiteral("Közös költség"));
    chartAccounts({9, 10}); // the posting line's account and the one it is moved to
}

// A guarded table with the trigger that guards it, one row of it in condominium 1 on
// 2026.06.15 (the ID bound), the columns it books with a changed value each (another
// condominium or the open next year: the row's old values refuse it), and a column it does
// not book. A charge line writes its current-account row in a trigger of the same position
// as its guard, so that either guard may be the first to refuse its insert and changes.
struct Guarded {
    const char* table;
    const char* trigger;
    const char* alsoGuard;
    const char* insert;
    QList<std::pair<const char*, const char*>> booked;
    std::pair<const char*, const char*> unbooked;
};

const Guarded kGuarded[] = {
    {"KARTON",
     "KARTON_LEZART",
     nullptr,
     "insert into KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, THO, ALBID, LAKOID, PARTNERID, "
     "BNKID, JOGCIMID, JOGCIMTIP, TFT, KFT, MGJ) values (?, 1, 'V', 2026, '2026.06.15', "
     "'202606', 11, 101, 5, 7, 1, 1, 3000, 0, 'Átvezetés')",
     {{"THAZID", "THAZID + 1"},
      {"BIZDATUM", "BIZDATUM + 200"},
      {"TFT", "TFT + 1"},
      {"KFT", "KFT + 1"},
      {"NJ", "'B'"},
      {"ALBID", "ALBID + 1"},
      {"LAKOID", "LAKOID + 1"},
      {"PARTNERID", "PARTNERID + 1"},
      {"BNKID", "BNKID + 1"},
      {"JOGCIMID", "JOGCIMID + 1"}},
     {"MGJ", "'Javított szöveg'"}},
    {"FKVKARTON",
     "FKVKARTON_LEZART",
     nullptr,
     "insert into FKVKARTON (ID, FKVBIZ, TETEL, THAZID, FKVTIP, NJ, DATUM, TKJEL, FT, FKVID, "
     "JOGCIMID, SZOVEG) values (?, 3, 1, 1, 1, 'V', '2026.06.15', 'T', 3000, 9, 1, "
     "'Átvezetés')",
     {{"THAZID", "THAZID + 1"},
      {"DATUM", "DATUM + 200"},
      {"FT", "FT + 1"},
      {"TKJEL", "'K'"},
      {"FKVID", "FKVID + 1"},
      {"FKVBIZ", "FKVBIZ + 1"},
      {"NJ", "'B'"}},
     {"SZOVEG", "'Javított szöveg'"}},
    {"FKVBIZ",
     "FKVBIZ_LEZART",
     nullptr,
     "insert into FKVBIZ (ID, DATUM, NJ, THAZID, FKVTIP, BIZID) values (?, '2026.06.15', 'V', "
     "1, 1, 4)",
     {{"THAZID", "THAZID + 1"}, {"DATUM", "DATUM + 200"}, {"NJ", "'B'"}, {"BIZID", "BIZID + 1"}},
     {"FKVTIP", "2"}},
    {"ALB_ELOIR_FORG",
     "ALB_ELOIR_FORG_LEZART",
     "KARTON_LEZART",
     "insert into ALB_ELOIR_FORG (ID, THAZID, ALB_ID, LAKOID, JOGCIMID, JOGCIMTIPUS, "
     "SZAMLASZAM, PRIORITY, ELOIRDAT, FIZHAT, OSSZEG, FKVTIP, THO, KONYVELT) values (?, 1, 11, "
     "101, 1, 1, 'E-202606', 1, '2026.06.15', '2026.06.25', 10000, 1, '202606', 0)",
     {{"THAZID", "THAZID + 1"},
      {"ELOIRDAT", "ELOIRDAT + 200"},
      {"ALB_ID", "ALB_ID + 1"},
      {"LAKOID", "LAKOID + 1"},
      {"JOGCIMID", "JOGCIMID + 1"},
      {"OSSZEG", "OSSZEG + 1"}},
     {"FIZHAT", "FIZHAT + 1"}},
    {"ALB_ELOIR_THO",
     "ALB_ELOIR_THO_LEZART",
     nullptr,
     "insert into ALB_ELOIR_THO (ID, THAZID, THO, ELOIRDAT, FIZHAT, SZAMLASZAM, ELOIRFT, "
     "KONYVELT) values (?, 1, '202606', '2026.06.15', '2026.06.25', 'E-202606', 10000, 0)",
     {{"THAZID", "THAZID + 1"},
      {"THO", "'202607'"},
      {"ELOIRDAT", "ELOIRDAT + 200"},
      {"FIZHAT", "FIZHAT + 1"},
      {"ELOIRFT", "ELOIRFT + 1"},
      {"KONYVELT", "1"}},
     {"SZAMLASZAM", "'E-202606/2'"}},
};

constexpr int kProbe = 900001; // the row written while the year is open; an insert adds the next

// The table's rows of the two ids and condominium 1's rows of every guarded table.
QString guardedState(const Guarded& g)
{
    return rows(QStringLiteral("select * from %1 where ID in (%2, %3) order by ID")
                    .arg(QString::fromLatin1(g.table))
                    .arg(kProbe)
                    .arg(kProbe + 1))
               .join(QLatin1Char(';')) +
           QLatin1Char('#') + footprint(1);
}

// The trigger that called the closed-year check: the engine lists the calls innermost first.
QString refusingTrigger(const QString& serverText)
{
    static const QRegularExpression at(QStringLiteral("At trigger '([A-Z_]+)'"));
    return at.match(serverText).captured(1);
}

} // namespace

Q_DECLARE_METATYPE(Writer)

class TstClosedYear : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void writesIntoAClosedYear_data()
    {
        QTest::addColumn<Writer>("writer");
        QTest::newRow("bank item") << Writer(bankItem);
        QTest::newRow("cash item") << Writer(cashItem);
        QTest::newRow("incoming invoice") << Writer(incomingInvoice);
        QTest::newRow("mixed voucher item") << Writer(voucherItem);
        QTest::newRow("late interest") << Writer(lateInterest);
        QTest::newRow("owner's opening balance") << Writer(openingBalance);
    }
    void writesIntoAClosedYear()
    {
        QFETCH(Writer, writer);
        Fixture f;
        f.start();
        const Books b = setUpBooks();
        const QDate inClosed(2026, 6, 15);
        const QDate inNext(2027, 2, 10);
        markClosed(b.thaz, 2026);

        // Refused whole, with the year named as the windows show it.
        const QString before = footprint(b.thaz);
        Dialogs::clearShown();
        QVERIFY(!write(writer, b, inClosed));
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("error: ") + closedText(2026)});
        QCOMPARE(footprint(b.thaz), before);

        // Reopened, the year takes it.
        Zaras::reopen(b.thaz, 2026);
        QVERIFY(write(writer, b, inClosed));
        QCOMPARE(kartonRowsOn(b.thaz, inClosed), 1);

        // Closed again, the open next year takes it (late interest goes on from the period
        // charged in 2026).
        markClosed(b.thaz, 2026);
        QVERIFY(write(writer, b, inNext));
        QCOMPARE(kartonRowsOn(b.thaz, inNext), 1);
    }

    // Each guarded table's insert, delete and change of each column it books, run straight on
    // the table so that no other table's guard is in the way: refused in the closed year by
    // the table's own trigger, leaving the rows as they were; taken once the year is reopened.
    // A column the table does not book is changed in the closed year too.
    void eachGuardOnItsOwnTable_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("refused");
        for (int t = 0; t < int(std::size(kGuarded)); ++t) {
            const Guarded& g = kGuarded[t];
            const auto row = [&](const char* op, const char* column, const char* value,
                                 bool refused) {
                QTest::addRow("%s %s%s%s", g.table, op, *column ? " " : "", column)
                    << t << QString::fromLatin1(op) << QString::fromLatin1(column)
                    << QString::fromUtf8(value) << refused;
            };
            row("insert", "", "", true);
            for (const auto& [column, value] : g.booked)
                row("update", column, value, true);
            row("delete", "", "", true);
            row("update", g.unbooked.first, g.unbooked.second, false);
        }
    }
    void eachGuardOnItsOwnTable()
    {
        QFETCH(int, table);
        QFETCH(QString, op);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(bool, refused);
        const Guarded& g = kGuarded[table];
        TestDb db;
        guardedHouse();
        Session& s = Session::conn();
        const QString insert = QString::fromUtf8(g.insert);
        s.exec(insert, {kProbe});
        markClosed(1, 2026);

        const QString name = QString::fromLatin1(g.table);
        const auto run = [&] {
            if (op == QLatin1String("insert"))
                s.exec(insert, {kProbe + 1});
            else if (op == QLatin1String("delete"))
                s.exec(QStringLiteral("delete from %1 where ID = ?").arg(name), {kProbe});
            else
                s.exec(
                    QStringLiteral("update %1 set %2 = %3 where ID = ?").arg(name, column, value),
                    {kProbe});
        };
        const QString before = guardedState(g);
        if (refused) {
            try {
                run();
                QFAIL("written into the closed year");
            } catch (const DbError& e) {
                QCOMPARE(e.exceptionName(), QStringLiteral("LEZART_EV_ERR"));
                QCOMPARE(e.userText(), closedText(2026));
                const QString by = refusingTrigger(e.serverText());
                QVERIFY2(by == QLatin1String(g.trigger) ||
                             (g.alsoGuard && op != QLatin1String("delete") &&
                              by == QLatin1String(g.alsoGuard)),
                         qPrintable(e.serverText()));
            }
            QCOMPARE(guardedState(g), before);
            Zaras::reopen(1, 2026);
        }
        try {
            run();
        } catch (const DbError& e) {
            QFAIL(qPrintable(e.serverText()));
        }
        QVERIFY(guardedState(g) != before);
    }

    // The rules before the rounding wrote amounts with noise, or a half stored a little below
    // the fillér; today's give them again rounded. Such a rewrite of a closed year's amount
    // passes and the amount stays as stored, bit for bit; a rewrite by a fillér is refused; in
    // the open year the rewrite goes in.
    void closedYearKeepsItsAmountsToTheFiller_data()
    {
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<double>("stored");
        QTest::addColumn<double>("rewritten");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("outcome");
        const double noisy = (133.45 - 123.45) * 520;
        const std::pair<int, const char*> amounts[] = {
            {0, "TFT"}, {0, "KFT"}, {1, "FT"}, {3, "OSSZEG"}, {4, "ELOIRFT"}};
        for (const auto& [t, column] : amounts) {
            const auto row = [&](const char* name, double stored, double rewritten, bool closed,
                                 const char* outcome) {
                QTest::addRow("%s.%s %s", kGuarded[t].table, column, name)
                    << t << QString::fromLatin1(column) << stored << rewritten << closed
                    << QString::fromLatin1(outcome);
            };
            row("noise rounded away", noisy, 5200, true, "kept");
            row("a half stored below the fillér", 12.345, 12.35, true, "kept");
            row("a fillér more", noisy, 5200.01, true, "refused");
            row("a fillér less", 5200, 5199.99, true, "refused");
            row("in the open year", noisy, 5200, false, "written");
        }
    }
    void closedYearKeepsItsAmountsToTheFiller()
    {
        QFETCH(int, table);
        QFETCH(QString, column);
        QFETCH(double, stored);
        QFETCH(double, rewritten);
        QFETCH(bool, closed);
        QFETCH(QString, outcome);
        const Guarded& g = kGuarded[table];
        TestDb db;
        guardedHouse();
        Session& s = Session::conn();
        const QString name = QString::fromLatin1(g.table);
        const QString update =
            QStringLiteral("update %1 set %2 = ? where ID = ?").arg(name, column);
        s.exec(QString::fromUtf8(g.insert), {kProbe});
        s.exec(update, {stored, kProbe});
        if (closed)
            markClosed(1, 2026);
        const QString refusal = refusedText([&] { s.exec(update, {rewritten, kProbe}); });
        QCOMPARE(refusal, outcome == QLatin1String("refused") ? closedText(2026) : QString());
        const double amount =
            s.scalar(QStringLiteral("select %2 from %1 where ID = ?").arg(name, column), {kProbe})
                .toDouble();
        const double expected = outcome == QLatin1String("written") ? rewritten : stored;
        QCOMPARE(QString::number(amount, 'g', 17), QString::number(expected, 'g', 17));
    }

    // The finding: after the year-end closing of 2026 the month build for 2026.05 wrote its
    // lines into the closed year.
    void monthBuildIntoAClosedYear()
    {
        Fixture f;
        f.start();
        const Books b = setUpBooks();
        for (int m = 1; m <= 4; ++m) {
            EloirKonyv::buildMonth(b.thaz, kFkvTip, QDate(2026, m, 1), QDate(2026, m, 10));
            EloirKonyv::post(EloirKonyv::months(b.thaz).last(), kFkvTip);
        }

        // The closing posts its closing voucher into 2026 and marks the year last.
        const QVector<int> heads = FkvZaras::close(b.thaz, 2026, kFkvTip);
        QCOMPARE(heads.size(), 2);
        QCOMPARE(Zaras::closedYears(b.thaz), QList<int>{2026});
        QCOMPARE(rows(QStringLiteral("select DATUM, TKJEL, FT from FKVKARTON where THAZID = %1 "
                                     "and FKVID = %2 and DATUM in ('2026.12.31', '2027.01.01') "
                                     "order by DATUM")
                          .arg(b.thaz)
                          .arg(b.a311)),
                 (QStringList{"2026.12.31|K|40000", "2027.01.01|T|40000"}));

        // The build dialog refuses the month at once, and the build itself writes nothing.
        QCOMPARE(EloirKonyv::monthToBuild(b.thaz, kStart), QStringLiteral("202605"));
        QCOMPARE(EloirKonyv::checkPostingDate(b.thaz, kStart, QDate(2026, 5, 1)), closedText(2026));
        {
            Dialogs::clearShown();
            TFrmEloir dlg(b.thaz, kStart);
            dlg.setMonth(QStringLiteral("202605"));
            dlg.OKbtnClick();
            QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("info: ") + closedText(2026)});
            QVERIFY(dlg.result() != QDialog::Accepted);
        }
        const QString before = footprint(b.thaz);
        try {
            EloirKonyv::buildMonth(b.thaz, kFkvTip, QDate(2026, 5, 1), QDate(2026, 5, 10));
            QFAIL("the month of a closed year was built");
        } catch (const DbError& e) {
            QCOMPARE(e.exceptionName(), QStringLiteral("LEZART_EV_ERR"));
            QCOMPARE(e.userText(), closedText(2026));
        }
        QCOMPARE(footprint(b.thaz), before);
        // Nor can a posted month of the closed year be taken off the books.
        const EloirKonyv::Month april = EloirKonyv::months(b.thaz).last();
        QVERIFY_THROWS_EXCEPTION(DbError, EloirKonyv::post(april, kFkvTip));
        QCOMPARE(footprint(b.thaz), before);

        // The next year's first month is built.
        QCOMPARE(EloirKonyv::checkPostingDate(b.thaz, kStart, QDate(2027, 1, 1)), QString());
        EloirKonyv::buildMonth(b.thaz, kFkvTip, QDate(2027, 1, 1), QDate(2027, 1, 10));
        QCOMPARE(rows(QStringLiteral("select THO, OSSZEG from ALB_ELOIR_FORG where THAZID = %1 "
                                     "and THO >= '202605'")
                          .arg(b.thaz)),
                 QStringList{"202701|10000"});

        // Reopened, the year is closed again: the closing replaces its vouchers.
        Zaras::reopen(b.thaz, 2026);
        const QVector<int> again = FkvZaras::close(b.thaz, 2026, kFkvTip);
        QCOMPARE(again.size(), 2);
        QCOMPARE(Zaras::closedYears(b.thaz), QList<int>{2026});
        QCOMPARE(Session::conn()
                     .scalar(QStringLiteral("select count(*) from VEGYESF where THAZID = ? and "
                                            "MEGJ in ('Éves záró tétel', 'Éves nyitó tétel')"),
                             {b.thaz})
                     .toInt(),
                 2);

        // With the next year closed as well, closing 2026 again would remove the opening
        // voucher of 2027: refused, naming 2027.
        Zaras::reopen(b.thaz, 2026);
        markClosed(b.thaz, 2027);
        try {
            FkvZaras::close(b.thaz, 2026, kFkvTip);
            QFAIL("the opening voucher of a closed year was replaced");
        } catch (const DbError& e) {
            QCOMPARE(e.userText(), closedText(2027));
        }
        QCOMPARE(Zaras::closedYears(b.thaz), QList<int>{2027});
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstClosedYear)

#include "tst_closedyear.moc"

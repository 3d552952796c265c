// The data check and repair over a real database: the 5-forint rounding of charge rules, the
// steps it shows, what it repairs (voided cash items, settlement links pointing nowhere,
// reversal flags per condominium), the re-posting of reversed and reversing outgoing
// invoices, an invoice whose posting again is refused undone alone and reported at the end,
// the listings of unbalanced postings and of keys that are an account and a row of another
// meaning, and a consistent database left as it was.
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/frmsend.h"
#include "core/session.h"
#include "documents/documentscommands.h"
#include "documents/rekarton.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QDate>
#include <QLabel>
#include <QTest>

#include <memory>

namespace
{

Session& s()
{
    return Session::conn();
}

// Condominiums 1 and 2 in double entry; buyer 3; the outgoing ranges of 2024 and 2025;
// legal title 1 posts 100 % debit 311 and credit 911, title 3 has no rule; an incoming
// invoice of condominium 1; a bank day and a cash day.
const char* const kRows[] = {
    "insert into PARTNEREK (ID, KOD, NEV) values (3, 'V1', 'Bérlő Kft')",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'K', 'K', 0, 199999, 0)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2025, 'K', 'K', 0, 199999, 0)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (2, 2024, 'K', 'K', 0, 199999, 0)",
    "insert into KTGNTIP (ID, NEV, TIPUS) values (7, 'Bevételek', 2)",
    "insert into KTGNEM (ID, NEV, TIPUS) values (5, 'Bérleti díj', 7)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
    "values (1, 'BER', 'Bérleti díj', 5, 5, 'T', 311, 100, 'K', 911, 100)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS) values (3, 'EGY', 'Egyéb', 5)",
    "insert into BESZLAF (EV, THAZID, BIZSZAM, HBBIZSZAM, SZAMLASZAM, PARTNERID, ID, HBID, "
    "MPS, BRUTTOFT) values (2024, 1, 5, 5, 'INV-1', 3, 50, 50, 'B', 12700)",
    "insert into BNKSUM (ID, THAZID, BANKID, TIPUS, NJ, BANKNAP, BANKNAPLO, NYITO, EV) "
    "values (41, 1, 6, 0, 'B', '2024.04.02', 1, 0, 2024)",
    "insert into BNKSUM (ID, THAZID, BANKID, TIPUS, NJ, BANKNAP, BANKNAPLO, NYITO, EV) "
    "values (42, 1, 7, 1, 'P', '2024.04.03', 1, 0, 2024)",
};

QVariantMap call(const QString& proc, const QVariantMap& in)
{
    Transaction tr;
    const QVariantMap out = s().callProc(proc, in);
    tr.commit();
    return out;
}

void exec(const QString& sql)
{
    execAll({sql});
}

// A new outgoing invoice of one item (3 x 1 000 at 27 %) of the given title; its number.
int invoice(int thaz, int ev, int jogcim = 1, const QDate& telj = QDate(2024, 3, 10))
{
    const int biz = call(QStringLiteral("KISZLAF_INSERT"),
                         {{"BIZSZAM", 0},     {"HBBIZSZAM", 0},   {"SZAMLASZAM", QString()},
                          {"SZLAKELT", telj}, {"SZLATELJ", telj}, {"FIZHAT", telj.addDays(8)},
                          {"FM", 1},          {"PARTNERID", 3},   {"NETTOFT", 0},
                          {"AFAFT", 0},       {"BRUTTOFT", 0},    {"MGJ", QString()},
                          {"PONTID", 0},      {"THAZID", thaz},   {"FKVTIP", 1},
                          {"STORNO", 0},      {"STORNOZVA", 0},   {"NAP", 8},
                          {"BNK", 0},         {"EV", ev}})
                        .value("NEWID")
                        .toInt();
    call(QStringLiteral("KISZLAT_INSERT"), {{"THAZID", thaz},
                                            {"EV", ev},
                                            {"BIZSZAM", biz},
                                            {"TETEL", 1},
                                            {"JOGCIMID", jogcim},
                                            {"AFAID", 1},
                                            {"AFAKULCS", 27},
                                            {"AR", 1000},
                                            {"DB", 3},
                                            {"ME", "db"},
                                            {"SZJ", QString()},
                                            {"MGJ", QString()},
                                            {"ID", 0},
                                            {"KARTONID", 0},
                                            {"FKVTIP", 1},
                                            {"SZT", QVariant()},
                                            {"SOR1", "Bérleti díj"},
                                            {"SOR2", QString()},
                                            {"KTGH", 0},
                                            {"AFAJEL", "27"}});
    return biz;
}

int headId(int thaz, int ev, int biz)
{
    return s()
        .scalar(QStringLiteral("select ID from KISZLAF where THAZID = ? and EV = ? and "
                               "BIZSZAM = ?"),
                {thaz, ev, biz})
        .toInt();
}

void post(int thaz, int ev, int biz, const QDate& datum)
{
    call(QStringLiteral("KISZLAFKV_UPD"), {{"EV", ev},
                                           {"ID", biz},
                                           {"THAZID", thaz},
                                           {"FKVTIP", 1},
                                           {"FKVBIZ", 0},
                                           {"DATUM", datum}});
}

// The storno of an invoice of condominium 1, in year ev; its number.
int storno(int ev, int hbId, const QDate& day)
{
    return call(QStringLiteral("KISZLA_STORNO"), {{"THAZID", 1},
                                                  {"EV", ev},
                                                  {"BIZSZAM", 0},
                                                  {"HBBIZSZAM", hbId},
                                                  {"SZAMLASZAM", QString()},
                                                  {"BIZDATUM", QVariant()},
                                                  {"SZLAKELT", day},
                                                  {"SZLATELJ", day},
                                                  {"FIZHAT", day.addDays(8)},
                                                  {"FM", 1},
                                                  {"NAP", 8},
                                                  {"MGJ", "Stornó"}})
        .value("NEWID")
        .toInt();
}

QList<Rekarton::Failure> runCheck(bool rounding, QStringList* labels = nullptr)
{
    Rekarton check(s());
    if (labels)
        check.setStepShown([labels](const QString& l) { *labels << l; });
    return check.run(rounding);
}

// A ledger line of title 1 on the key, of the posting document's condominium and date.
void ledgerLine(int id, const char* fkvbiz, const char* fkvtip, const char* tk, const char* ft,
                const char* fkvid)
{
    exec(QStringLiteral("insert into FKVKARTON (ID, FKVBIZ, THAZID, FKVTIP, NJ, DATUM, TKJEL, "
                        "FT, FKVID, JOGCIMID) select %1, ID, THAZID, %3, NJ, DATUM, '%4', %5, "
                        "%6, 1 from FKVBIZ where ID = %2")
             .arg(id)
             .arg(QLatin1String(fkvbiz), QLatin1String(fkvtip), QLatin1String(tk),
                  QLatin1String(ft), QLatin1String(fkvid)));
}

// "step: text" of each failure.
// onlyStep: the failures of that step alone (0: all).
QStringList failureTexts(const QList<Rekarton::Failure>& failures, int onlyStep = 0)
{
    QStringList out;
    for (const Rekarton::Failure& f : failures)
        if (onlyStep == 0 || f.step == onlyStep)
            out << QStringLiteral("%1: %2").arg(f.step).arg(f.text);
    return out;
}

// The posting of the outgoing invoices: "THAZID|EV|BIZSZAM|KONYVELT|document date|lines"
// where lines are the posting lines without their ids and reversal marks.
QStringList postings()
{
    return rows(QStringLiteral(
        "select f.THAZID, f.EV, f.BIZSZAM, f.KONYVELT, b.DATUM, (select list(k.FKVID || '/' || "
        "k.TKJEL || '/' || k.FT || '/' || k.DATUM, ' ') "
        "from FKVKARTON k where k.FKVBIZ = f.FKVBIZ and k.NJ = 'K' and k.THAZID = f.THAZID) "
        "from KISZLAF f left join FKVBIZ b on b.ID = f.FKVBIZ "
        "order by f.THAZID, f.EV, f.BIZSZAM"));
}

} // namespace

class TstRekarton : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        m_db = std::make_unique<TestDb>();
        insertAll({
            Condo(1, "Első ház").kod("T1").fkvTipus(1).booksFrom({2023, 1, 1}),
            Condo(2, "Második ház").kod("T2").fkvTipus(1).booksFrom({2023, 1, 1}),
        });
        runFixture(kRows);
        chartAccounts({311, 911});
        Dialogs::clearShown();
    }
    void cleanup() { m_db.reset(); }

    // Only rules valid from 2008.03.01 on are rounded, and only with the rounding on.
    void rounding_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("tol");
        QTest::addColumn<double>("osszeg");
        QTest::addColumn<QString>("after");
        QTest::newRow("4 up to 5") << true << "2008.03.01" << 1234.0 << "1235";
        QTest::newRow("1 down to 0") << true << "2008.03.01" << 1231.0 << "1230";
        QTest::newRow("8 up to 10") << true << "2008.03.01" << 1238.0 << "1240";
        QTest::newRow("0 kept") << true << "2008.03.01" << 1230.0 << "1230";
        QTest::newRow("half to even first") << true << "2009.01.01" << 1232.5 << "1230";
        QTest::newRow("odd half up first") << true << "2009.01.01" << 1233.5 << "1235";
        QTest::newRow("rule of 2008.02.29 kept") << true << "2008.02.29" << 1233.0 << "1233";
        QTest::newRow("rounding off") << false << "2008.03.01" << 1234.0 << "1234";
    }
    void rounding()
    {
        QFETCH(bool, on);
        QFETCH(QString, tol);
        QFETCH(double, osszeg);
        QFETCH(QString, after);
        exec(QStringLiteral("insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, ELOIR_ID, OSSZEG, TOL) "
                            "values (1, 1, 10, 1, %1, '%2')")
                 .arg(osszeg)
                 .arg(tol));
        QCOMPARE(failureTexts(runCheck(on)), QStringList());
        QCOMPARE(rows(QStringLiteral("select OSSZEG from ALB_ELOIR")), QStringList{after});
    }

    void stepLabels_data()
    {
        QTest::addColumn<bool>("on");
        QTest::addColumn<QList<int>>("steps");
        QTest::newRow("rounding on") << true << QList<int>{1,  2,  3,  4,  5,  6,  7,  8,  9, 10,
                                                           11, 12, 13, 14, 15, 16, 17, 18, 19};
        QTest::newRow("rounding off: 11 then 13")
            << false << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19};
    }
    void stepLabels()
    {
        QFETCH(bool, on);
        QFETCH(QList<int>, steps);
        QStringList labels;
        runCheck(on, &labels);
        QStringList expected;
        for (int n : steps)
            expected << Rekarton::stepLabel(n);
        QCOMPARE(labels, expected);
        QCOMPARE(labels.first(), QStringLiteral("(1. / 19) Kartonadatok feldolgozása."));
        QCOMPARE(labels.last(),
                 QStringLiteral("(19. / 19) Bankkivonatok nyitó és záró egyenlegének "
                                "ellenőrzése."));
        QCOMPARE(labels.contains(QStringLiteral("(12. / 19) Kerekítés")), on);
    }

    // Leftovers and broken links, each set up as the database can come to hold them.
    void repairs_data()
    {
        QTest::addColumn<QStringList>("triggersOff");
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");

        QTest::newRow("voided cash item: ledger and settlement rows gone")
            << QStringList()
            << QStringList{"insert into PZT (ID, THAZID, PZTID, PBIZ, TETEL, PARTNERID, SZLAEV, "
                           "SZLAID, FT, TKJEL, JOGCIMID, MPS, FKVTIP, STORNO) values (20, 1, 42, "
                           "1, 1, 3, 2024, 5, 12700, 'K', 3, 'B', 1, 0)",
                           "update PZT set STORNO = 1 where ID = 20"}
            << "select (select count(*) from KARTON where NJ = 'P'), (select count(*) from PONT "
               "where NJ = 'P'), iif(PONTID > 0, 'linked', PONTID) from PZT"
            << "1|1|linked"
            << "0|0|0";
        // Links that the item triggers would never leave: rows of an older program.
        QTest::newRow("bank item linked to a settlement row that is gone: link 0")
            << QStringList{"BNK"}
            << QStringList{"insert into BNK (ID, THAZID, BNKID, TETEL, ERTEKNAP, PARTNERID, "
                           "SZLAEV, SZLAID, PONTID, FT, TKJEL, JOGCIMID, MPS, FKVTIP) values (30, "
                           "1, 41, 1, '2024.04.02', 3, 2024, 0, 777, 500, 'T', 3, 'K', 1)"}
            << "select PONTID from BNK"
            << "777"
            << "0";
        QTest::newRow("cash item linked to a settlement row that is gone: link 0")
            << QStringList{"PZT"}
            << QStringList{"insert into PZT (ID, THAZID, PZTID, PBIZ, TETEL, PARTNERID, SZLAEV, "
                           "SZLAID, PONTID, FT, TKJEL, JOGCIMID, MPS, FKVTIP, STORNO) values (20, "
                           "1, 42, 1, 1, 3, 2024, 0, 778, 500, 'K', 3, 'K', 1, 0)"}
            << "select PONTID from PZT"
            << "778"
            << "0";
        QTest::newRow("reversal flags of one condominium")
            << QStringList()
            << QStringList{"insert into KISZLAF (EV, THAZID, BIZSZAM, HBBIZSZAM, ID, HBID, "
                           "NETTOFT, BRUTTOFT) values (2024, 1, 1, 1, 7, 7, 100, 127)",
                           "insert into KISZLAF (EV, THAZID, BIZSZAM, HBBIZSZAM, ID, HBID, "
                           "NETTOFT, BRUTTOFT) values (2024, 1, 2, 1, 8, 7, -100, -127)"}
            << "select list(BIZSZAM || '/' || STORNO || '/' || STORNOZVA, ' ') from KISZLAF"
            << "1/0/0 2/0/0"
            << "1/0/1 2/1/0";
        QTest::newRow("reversal of an earlier year's invoice")
            << QStringList()
            << QStringList{"insert into KISZLAF (EV, THAZID, BIZSZAM, HBBIZSZAM, ID, HBID, "
                           "NETTOFT, BRUTTOFT) values (2024, 1, 1, 1, 7, 7, 100, 127)",
                           "insert into KISZLAF (EV, THAZID, BIZSZAM, HBBIZSZAM, ID, HBID, "
                           "NETTOFT, BRUTTOFT) values (2025, 1, 1, 1, 8, 7, -100, -127)"}
            << "select list(EV || '/' || STORNO || '/' || STORNOZVA, ' ') from KISZLAF"
            << "2024/0/0 2025/0/0"
            << "2024/0/1 2025/1/0";
        QTest::newRow("same invoice id in another condominium: not reversed")
            << QStringList()
            << QStringList{"insert into KISZLAF (EV, THAZID, BIZSZAM, HBBIZSZAM, ID, HBID, "
                           "NETTOFT, BRUTTOFT) values (2024, 1, 1, 1, 7, 7, 100, 127)",
                           "insert into KISZLAF (EV, THAZID, BIZSZAM, HBBIZSZAM, ID, HBID, "
                           "NETTOFT, BRUTTOFT) values (2024, 1, 2, 1, 8, 7, -100, -127)",
                           "insert into KISZLAF (EV, THAZID, BIZSZAM, HBBIZSZAM, ID, HBID, "
                           "NETTOFT, BRUTTOFT) values (2024, 2, 1, 1, 7, 7, 100, 127)"}
            << "select list(THAZID || '/' || BIZSZAM || '/' || STORNO || '/' || STORNOZVA, ' ') "
               "from KISZLAF"
            << "1/1/0/0 1/2/0/0 2/1/0/0"
            << "1/1/0/1 1/2/1/0 2/1/0/0";
    }
    void repairs()
    {
        QFETCH(QStringList, triggersOff);
        QFETCH(QStringList, setup);
        QFETCH(QString, check);
        QFETCH(QString, before);
        QFETCH(QString, after);
        const QStringList off = switchOffTriggers(triggersOff);
        execAll(setup);
        switchOnTriggers(off);
        QCOMPARE(rows(check).join(QLatin1Char(',')), before);
        QCOMPARE(failureTexts(runCheck(false)), QStringList());
        QCOMPARE(rows(check).join(QLatin1Char(',')), after);
    }

    // A posted invoice and its storno are posted again under new documents that keep the
    // dates of the old ones; the other condominium's invoice of the same id is left alone,
    // and so is its posting document.
    void reposting()
    {
        const int biz = invoice(1, 2024);
        post(1, 2024, biz, QDate(2024, 3, 31));
        const int hb = headId(1, 2024, biz);
        const int st = storno(2024, hb, QDate(2024, 4, 5));
        post(1, 2024, st, QDate(2024, 4, 30));
        const int other = invoice(2, 2024);
        post(2, 2024, other, QDate(2024, 5, 31));
        exec(QStringLiteral("update KISZLAF set ID = %1, HBID = %1 where THAZID = 2").arg(hb));
        const QStringList before = postings();
        // The flags lost, as the check finds them in an old database.
        exec(QStringLiteral("update KISZLAF set STORNO = 0, STORNOZVA = 0"));
        QCOMPARE(before.size(), 3);
        const QString docs = QStringLiteral("select f.THAZID, f.FKVBIZ from KISZLAF f order by "
                                            "f.THAZID, f.BIZSZAM");
        const QStringList docsBefore = rows(docs);

        QCOMPARE(failureTexts(runCheck(false)), QStringList());

        QCOMPARE(postings(), before);
        const QStringList docsAfter = rows(docs);
        QVERIFY(docsAfter[0] != docsBefore[0]);
        QVERIFY(docsAfter[1] != docsBefore[1]);
        QCOMPARE(docsAfter[2], docsBefore[2]);
        QCOMPARE(
            rows(QStringLiteral("select THAZID, BIZSZAM, STORNO, STORNOZVA from KISZLAF "
                                "order by THAZID, BIZSZAM")),
            (QStringList{QStringLiteral("1|%1|0|1").arg(biz), QStringLiteral("1|%1|1|0").arg(st),
                         QStringLiteral("2|%1|0|0").arg(other)}));
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVBIZ")), QStringList{"3"});
        // The new lines carry the repaired marks of their invoices.
        QCOMPARE(
            rows(QStringLiteral("select f.BIZSZAM, list(distinct k.STORNO || '/' || "
                                "k.STORNOZVA) from KISZLAF f join FKVKARTON k on k.FKVBIZ "
                                "= f.FKVBIZ where f.THAZID = 1 group by f.BIZSZAM order by "
                                "f.BIZSZAM")),
            (QStringList{QStringLiteral("%1|0/1").arg(biz), QStringLiteral("%1|1/0").arg(st)}));
    }

    // The reversals of a closed year are not posted again: the check reports nothing and
    // leaves their postings; those of an open year are posted again.
    void reversalsOfAClosedYearStay()
    {
        const int biz = invoice(1, 2024);
        post(1, 2024, biz, QDate(2024, 3, 31));
        const int st = storno(2024, headId(1, 2024, biz), QDate(2024, 4, 5));
        post(1, 2024, st, QDate(2024, 4, 30));
        const int next = invoice(1, 2025, 1, QDate(2025, 2, 10));
        post(1, 2025, next, QDate(2025, 2, 28));
        storno(2025, headId(1, 2025, next), QDate(2025, 3, 5));
        exec(QStringLiteral("insert into ZARAS (THAZ_ID, ZEV) values (1, 2024)"));
        const QString docs = QStringLiteral("select EV, FKVBIZ from KISZLAF where THAZID = 1 "
                                            "and KONYVELT = 1 order by EV, BIZSZAM");
        const QStringList before = rows(docs);
        QCOMPARE(before.size(), 3);

        QCOMPARE(failureTexts(runCheck(false)), QStringList());

        const QStringList after = rows(docs);
        QCOMPARE(after.mid(0, 2), before.mid(0, 2));
        QVERIFY(after[2] != before[2]);
    }

    // A statement the server refuses is skipped and listed; the steps after it still run. A
    // refused charge rule ends the rounding: the rules after it stay as they are.
    void refusedStatements_data()
    {
        QTest::addColumn<QStringList>("setup");
        QTest::addColumn<QString>("failures");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QString>("after");
        const QString flags = QStringLiteral("insert into KISZLAF (EV, THAZID, BIZSZAM, HBBIZSZAM, "
                                             "ID, HBID, NETTOFT, BRUTTOFT) values (2024, 1, 2, 1, "
                                             "8, 7, -100, -127)");
        QTest::newRow("touch update of step 3")
            << QStringList{"insert into ALB_ORAK_ALLAS (ID, KARTONID) values (1, 0)",
                           "CREATE TRIGGER TST_REFUSE FOR ALB_ORAK_ALLAS BEFORE UPDATE "
                           "POSITION 9 AS BEGIN EXCEPTION HIBA 'Óraállás hiba'; END",
                           flags}
            << "3"
            << "select STORNO from KISZLAF"
            << "1";
        QTest::newRow("first charge rule ends the rounding")
            << QStringList{"insert into ALB_ELOIR (ID, THAZ_ID, OSSZEG, TOL) values (1, 1, "
                           "1234, '2009.01.01')",
                           "insert into ALB_ELOIR (ID, THAZ_ID, OSSZEG, TOL) values (2, 1, "
                           "1238, '2009.01.01')",
                           "CREATE TRIGGER TST_REFUSE FOR ALB_ELOIR BEFORE UPDATE POSITION 9 "
                           "AS BEGIN EXCEPTION HIBA 'Előírás hiba'; END",
                           flags}
            << "12"
            << "select list(cast(OSSZEG as integer), '/') || ' ' || max(STORNO) from ALB_ELOIR, "
               "KISZLAF"
            << "1234/1238 1";
    }
    void refusedStatements()
    {
        QFETCH(QStringList, setup);
        QFETCH(QString, failures);
        QFETCH(QString, check);
        QFETCH(QString, after);
        execAll(setup);
        const QList<Rekarton::Failure> got = runCheck(true);
        QStringList steps;
        for (const Rekarton::Failure& f : got) {
            steps << QString::number(f.step);
            QVERIFY2(f.text.contains(QStringLiteral(" hiba")), qPrintable(f.text));
        }
        QCOMPARE(steps.join(QLatin1Char(',')), failures);
        QCOMPARE(rows(check).join(QLatin1Char(',')), after);
    }

    // An invoice whose posting again is refused, by the server or by the check its window
    // runs, is undone alone and keeps the posting it had; the other invoice is posted again.
    // The refusals, naming each invoice by its number, are shown once, at the end, through
    // the menu command.
    void refusedRepostingKeepsThePosting_data()
    {
        QTest::addColumn<int>("jogcim");
        QTest::addColumn<QString>("change"); // made after both were posted
        QTest::addColumn<QStringList>("refused");
        const QString kept = QStringLiteral(" A bizonylat korábbi könyvelése megmaradt.");
        // The reversed invoice's items lose their title's rule: un-posting works, posting
        // again is refused by the server.
        QTest::newRow("title without a rule")
            << 1 << "update KISZLAT set JOGCIMID = 3 where BIZSZAM = 1"
            << QStringList{"T1, 2024.03.31 kimenő számla (K-000001/2024): A számla nem "
                           "könyvelhető: tételeiből nem keletkezik könyvelési sor (a "
                           "jogcímeknek nincs könyvelési szabálya)!" +
                           kept};
        // Credit rules of 33,33 % three times: each invoice would lose a few fillér of its
        // credit, which the check refuses as it does in the invoice window.
        const QString title = QStringLiteral(
            ": A bizonylat nem könyvelhető: a(z) \"OSZ Osztott\" jogcím könyvelési tételei nem "
            "egyenlegesek (tartozik %1, követel %2). A jogcím könyvelési rovatai javíthatók: "
            "Kódtárak / Jogcímek / Jogcímek.");
        QTest::newRow("title's rules at 99,99 %")
            << 4 << "update JOGCIM set SZAZ2 = 33.33 where ID = 4"
            << QStringList{"T1, 2024.03.31 kimenő számla (K-000001/2024)" +
                               title.arg("3 810,00", "3 809,62") + kept,
                           "T1, 2024.04.30 kimenő számla (K-000002/2024)" +
                               title.arg("-3 810,00", "-3 809,62") + kept};
    }
    void refusedRepostingKeepsThePosting()
    {
        QFETCH(int, jogcim);
        QFETCH(QString, change);
        QFETCH(QStringList, refused);
        Tdm tdm;
        dm = &tdm;
        registerDocumentsCommands();
        chartAccounts({912, 913});
        exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, TK1, FKV1, "
                            "SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4) values "
                            "(4, 'OSZ', 'Osztott', 5, 5, 'T', 311, 100, 'K', 911, 33.34, 'K', "
                            "912, 33.33, 'K', 913, 33.33)"));
        const int bad = invoice(1, 2024, jogcim);
        post(1, 2024, bad, QDate(2024, 3, 31));
        const int st = storno(2024, headId(1, 2024, bad), QDate(2024, 4, 5));
        post(1, 2024, st, QDate(2024, 4, 30));
        QCOMPARE(bad, 1);
        exec(change);
        // The storno's flag lost: step 13 repairs it before the re-posting.
        exec(QStringLiteral("update KISZLAF set STORNO = 0 where BIZSZAM = %1").arg(st));
        const QStringList before = postings();
        const QString docs = QStringLiteral("select FKVBIZ from KISZLAF order by BIZSZAM");
        const QStringList docsBefore = rows(docs);

        KerekitesBe = 0;
        Dialogs::pushAnswer(true);
        QVERIFY(CommandTable::run(QStringLiteral("Adatellenrzs1"), nullptr));
        dm = nullptr;

        const QStringList shown = Dialogs::shown();
        QCOMPARE(shown.size(), 2); // the question, then the one report
        QStringList report{
            QStringLiteral("error: Az adatellenőrzés egyes lépései nem sikerültek:")};
        for (const QString& r : refused)
            report << Rekarton::stepLabel(Rekarton::kRepostStep) + QStringLiteral(": ") + r;
        QCOMPARE(shown[1].split(QLatin1Char('\n')), report);
        // Lines, dates and the refused invoices' documents as they were; the storno's flag
        // repaired.
        QCOMPARE(postings(), before);
        const QStringList docsAfter = rows(docs);
        QCOMPARE(docsAfter[0], docsBefore[0]);
        QCOMPARE(docsAfter[1] == docsBefore[1], refused.size() == 2);
        QCOMPARE(rows(QStringLiteral("select STORNO from KISZLAF where BIZSZAM = %1").arg(st)),
                 QStringList{"1"});
    }

    // Posting documents whose debit and credit differ by a fillér or more, whatever their size,
    // are listed by their own numbers (a document without its own row by the posting's): of
    // double-entry books, and a single-entry voucher or charge; those that balance and a
    // closed year's are not; nothing is changed.
    void unbalancedPostingsListed()
    {
        execAll({QStringLiteral("insert into FKVBIZ (ID, DATUM, NJ, THAZID, FKVTIP, BIZID) values "
                                "(70, '2024.05.02', 'B', 2, 1, 41)"),
                 QStringLiteral("insert into FKVBIZ (ID, DATUM, NJ, THAZID, FKVTIP, BIZID) values "
                                "(71, '2024.05.03', 'V', 1, 1, 1)"),
                 QStringLiteral("insert into FKVBIZ (ID, DATUM, NJ, THAZID, FKVTIP, BIZID) values "
                                "(72, '2024.05.04', 'V', 1, 0, 2)"),
                 QStringLiteral("insert into FKVBIZ (ID, DATUM, NJ, THAZID, FKVTIP, BIZID) values "
                                "(73, '2024.05.05', 'S', 1, 1, 3)"),
                 QStringLiteral("insert into FKVBIZ (ID, DATUM, NJ, THAZID, FKVTIP, BIZID) values "
                                "(74, '2023.12.30', 'V', 1, 1, 4)"),
                 QStringLiteral("update BESZLAF set FKVBIZ = 73, KONYVELT = 1"),
                 QStringLiteral("insert into ALB_ELOIR_THO (ID, THAZID, THO, ELOIRDAT, KONYVELT, "
                                "FKVBIZ) values (2, 1, '202405', '2024.05.04', 1, 72)")});
        const char* lines[][4] = {{"70", "T", "20000", "1"},   {"71", "T", "5000", "1"},
                                  {"71", "K", "5000", "1"},    {"72", "T", "300", "0"},
                                  {"73", "T", "1000000", "1"}, {"73", "K", "999999.99", "1"},
                                  {"74", "T", "100", "1"}};
        ledgerRows({312}); // the single-entry line's row
        int id = 900;
        for (const auto& l : lines)
            ledgerLine(++id, l[0], l[3], l[1], l[2], *l[3] == '1' ? "311" : "312");
        execAll({QStringLiteral("insert into ZARAS (THAZ_ID, ZEV) values (1, 2023)")});
        const QStringList before = rows(QStringLiteral("select * from FKVKARTON order by ID"));
        QCOMPARE(
            failureTexts(runCheck(false)),
            (QStringList{QStringLiteral("16: Egyenlegtelen könyvelés: T1, 2024.05.04 előírás "
                                        "(2024.05. hónap): tartozik 300,00, követel 0,00"),
                         QStringLiteral("16: Egyenlegtelen könyvelés: T1, 2024.05.05 bejövő "
                                        "számla (INV-1, S-000005/2024): tartozik 1 000 000,00, "
                                        "követel 999 999,99"),
                         QStringLiteral("16: Egyenlegtelen könyvelés: T2, 2024.05.02 bankkivonat "
                                        "(70. könyvelési bizonylat): tartozik 20 000,00, követel "
                                        "0,00"),
                         QStringLiteral("18: Gazdátlan könyvelés: T2, 2024.05.02 bankkivonat "
                                        "(70. könyvelési bizonylat): a kivonat nem ezzel a "
                                        "bizonylattal van könyvelve")}));
        QCOMPARE(rows(QStringLiteral("select * from FKVKARTON order by ID")), before);
    }

    // Bank and cash posting documents whose statement or day is gone, holds another posting
    // or stands on another date are listed; a posting that agrees with its head and the
    // other kinds' documents are not; nothing is changed.
    void orphanPostingsListed()
    {
        const char* documents[][4] = {{"80", "B", "41", "2024.04.02"},
                                      {"81", "B", "49", "2024.06.20"},
                                      {"82", "P", "42", "2024.04.05"},
                                      {"84", "P", "42", "2024.04.03"},
                                      {"85", "V", "49", "2024.04.01"}};
        for (const auto& d : documents)
            exec(QStringLiteral("insert into FKVBIZ (ID, DATUM, NJ, THAZID, FKVTIP, BIZID) values "
                                "(%1, '%4', '%2', 1, 1, %3)")
                     .arg(QLatin1String(d[0]), QLatin1String(d[1]), QLatin1String(d[2]),
                          QLatin1String(d[3])));
        execAll(
            {QStringLiteral("update BNKSUM set KONYVELT = 1, ZART = 1, FKVBIZ = 80 where ID = 41"),
             QStringLiteral(
                 "update BNKSUM set KONYVELT = 1, ZART = 1, FKVBIZ = 82 where ID = 42")});
        const QString state = QStringLiteral(
            "select (select list(ID || DATUM || BIZID) from FKVBIZ), (select list(ID || BANKNAP || "
            "FKVBIZ) from BNKSUM) from RDB$DATABASE");
        const QStringList before = rows(state);
        QCOMPARE(failureTexts(runCheck(false)),
                 (QStringList{QStringLiteral("18: Gazdátlan könyvelés: T1, 2024.04.03 pénztár (1. "
                                             "pénztári nap): a pénztári nap nem ezzel a "
                                             "bizonylattal van könyvelve"),
                              QStringLiteral("18: Eltérő dátumú könyvelés: T1, 2024.04.05 pénztár "
                                             "(1. pénztári nap): a pénztári nap dátuma 2024.04.03"),
                              QStringLiteral("18: Gazdátlan könyvelés: T1, 2024.06.20 bankkivonat "
                                             "(81. könyvelési bizonylat): a kivonat már nincs "
                                             "meg")}));
        QCOMPARE(rows(state), before);
    }

    // Bank statements whose opening is not the closing before them (of the same account, by
    // day and number; the account's opening, or 0, before the first), or whose closing is not
    // their opening plus their credits minus their debits (a closed one's: its items'), or
    // closed ones whose items differ from their head (the items' totals named), are listed
    // through the menu's run, with the step named once before its colon; a sound chain, a
    // cash day and an open statement whose items are not all in yet are not. Nothing is
    // changed.
    void brokenBankChainsListed()
    {
        execAll({QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, TIPUS, THAZID) "
                                "values (9, 1, 'OTP', 1, 1)"),
                 QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, TIPUS, THAZID) "
                                "values (10, 1, 'CIB', 1, 2)"),
                 QStringLiteral("insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, BANKID, "
                                "TFT, KFT) values (990, 1, 'N', '2023.01.01', 9, 1, 0, 5000)")});
        // ID, condominium, account, NJ, day, number, opening, credits, debits, closing, closed
        const char* heads[][11] = {
            {"51", "1", "9", "B", "2023.12.20", "9", "5000", "1000", "0", "6000", "1"},
            {"52", "1", "9", "B", "2024.02.10", "1", "6000", "0", "500", "5500", "0"},
            {"53", "1", "9", "B", "2024.03.10", "2", "5400", "0", "0", "5400", "0"},
            {"54", "1", "9", "B", "2024.03.10", "3", "5400", "100", "0", "5600", "0"},
            {"55", "1", "9", "B", "2024.04.10", "4", "5600", "300", "0", "5900", "1"},
            {"58", "1", "9", "B", "2024.05.10", "5", "5900", "400", "0", "6200", "1"},
            {"56", "1", "9", "P", "2024.04.11", "1", "1", "0", "0", "7", "0"},
            {"57", "2", "10", "B", "2024.01.05", "1", "100", "0", "0", "100", "0"},
        };
        for (const auto& h : heads)
            exec(QStringLiteral("insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, "
                                "NYITO, TARTOZIK, KOVETEL, ZARO, ZART, KONYVELT, EV) values (%1, "
                                "%2, %3, '%4', '%5', %6, %7, %8, %9, %10, %11, 0, 2024)")
                     .arg(h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], h[8], h[9], h[10]));
        // The closed 51 holds its credit; the closed 55 only 200 of its 300, the closed 58
        // 300 of its 400 (its closing is that of its items), the open 52 nothing yet.
        execAll({QStringLiteral("insert into BNK (ID, THAZID, BNKID, TETEL, ERTEKNAP, FT, TKJEL, "
                                "JOGCIMID, MPS, FKVTIP) values (60, 1, 51, 1, '2023.12.20', "
                                "1000, 'T', 3, 'H', 1)"),
                 QStringLiteral("insert into BNK (ID, THAZID, BNKID, TETEL, ERTEKNAP, FT, TKJEL, "
                                "JOGCIMID, MPS, FKVTIP) values (61, 1, 55, 1, '2024.04.10', 200, "
                                "'T', 3, 'H', 1)"),
                 QStringLiteral("insert into BNK (ID, THAZID, BNKID, TETEL, ERTEKNAP, FT, TKJEL, "
                                "JOGCIMID, MPS, FKVTIP) values (62, 1, 58, 1, '2024.05.10', 300, "
                                "'T', 3, 'H', 1)")});
        const QString stored = QStringLiteral("select * from BNKSUM order by ID");
        const QStringList before = rows(stored);

        Tdm tdm;
        dm = &tdm;
        KerekitesBe = 0;
        Rekarton::runShown();
        dm = nullptr;

        const QString step = QString::fromUtf8(
            "(19. / 19) Bankkivonatok nyitó és záró egyenlegének ellenőrzése: Hibás "
            "bankkivonat-egyenleg: ");
        const QStringList shown = Dialogs::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].split(QLatin1Char('\n')),
                 (QStringList{
                     QString::fromUtf8("error: Az adatellenőrzés egyes lépései nem sikerültek:"),
                     step + QString::fromUtf8("T1, OTP, 2024.03.10 (2. kivonat): nyitó "
                                              "egyenlege 5 400,00, az előző kivonat "
                                              "záró egyenlege 5 500,00"),
                     step + QString::fromUtf8("T1, OTP, 2024.03.10 (3. kivonat): záró "
                                              "egyenlege 5 600,00, a nyitó "
                                              "egyenlegből, a jóváírásokból és a "
                                              "terhelésekből 5 500,00 adódik"),
                     step + QString::fromUtf8("T1, OTP, 2024.04.10 (4. kivonat): tételeinek "
                                              "jóváírása 200,00, terhelése 0,00, a kivonat "
                                              "fején 300,00 és 0,00; záró egyenlege "
                                              "5 900,00, a nyitó egyenlegből és a "
                                              "tételekből 5 800,00 adódik"),
                     step + QString::fromUtf8("T1, OTP, 2024.05.10 (5. kivonat): tételeinek "
                                              "jóváírása 300,00, terhelése 0,00, a kivonat "
                                              "fején 400,00 és 0,00"),
                     step + QString::fromUtf8("T2, CIB, 2024.01.05 (1. kivonat): nyitó "
                                              "egyenlege 100,00, a bankszámla nyitó "
                                              "egyenlege 0,00")}));
        QCOMPARE(rows(stored), before);
        QCOMPARE(Rekarton::brokenBankChains(s(), 1).last(),
                 QStringLiteral("... és további 4 ilyen kivonat."));
    }

    // Keys that are a posting account and a journal-ledger row of another meaning are listed
    // with the lines posted on them, in either kind of books; a day-one key whose account and
    // row keep their numbers (the bank's 384 and row 1) is shared on purpose, and a collective
    // account takes no posting. Nothing is changed.
    void sharedKeysListed()
    {
        execAll({QStringLiteral("insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) values "
                                "(201, 0, '454901', 'Szállító 1', 'Szállító 1 Kft', 0)"),
                 QStringLiteral("insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) values "
                                "(101, 0, '384', 'Bankszámla', 'Elszámolási betétszámla', 0)"),
                 QStringLiteral("insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) values "
                                "(125, 0, '522', 'Karbantartás', 'Karbantartás', 0)"),
                 QStringLiteral("insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) values "
                                "(3, 0, '3', 'Követelések', 'Követelések', 1)"),
                 QStringLiteral("insert into ROVAT (ID, ROVAT, NEV) values (201, 32, "
                                "'Elszámolási bankszámla csökkenés')"),
                 QStringLiteral("insert into ROVAT (ID, ROVAT, NEV) values (101, 1, "
                                "'Elszámolási bankszámla')"),
                 QStringLiteral("insert into ROVAT (ID, ROVAT, NEV) values (125, 19, 'Felújítás')"),
                 QStringLiteral("insert into ROVAT (ID, ROVAT, NEV) values (3, 3, 'Pénztár')"),
                 QStringLiteral("insert into FKVBIZ (ID, DATUM, NJ, THAZID, FKVTIP, BIZID) values "
                                "(80, '2024.05.02', 'B', 1, 0, 41)"),
                 QStringLiteral("insert into FKVBIZ (ID, DATUM, NJ, THAZID, FKVTIP, BIZID) values "
                                "(81, '2024.05.03', 'V', 2, 1, 1)")});
        const char* lines[][5] = {{"80", "0", "K", "1000", "201"},
                                  {"80", "0", "T", "1000", "101"},
                                  {"81", "1", "T", "500", "201"},
                                  {"81", "1", "K", "500", "311"}};
        int id = 950;
        for (const auto& l : lines)
            ledgerLine(++id, l[0], l[1], l[2], l[3], l[4]);
        const QString all = QStringLiteral(
            "select (select list(ID || FKVID || TKJEL || FT) from FKVKARTON), (select list(ID || "
            "FKV) from SZREND), (select list(ID || ROVAT) from ROVAT) from rdb$database");
        const QStringList before = rows(all);
        const QString k125 = QStringLiteral(
            "17: A(z) 125 azonosító a számlatükör 522 – Karbantartás számlája és a naplófőkönyv "
            "19. rovata (Felújítás) is; könyvelési tétel nem áll rajta.");
        // Its bank document holds no statement's posting: the next step lists that.
        QCOMPARE(failureTexts(runCheck(false), Rekarton::kSharedKeysStep),
                 (QStringList{k125,
                              QStringLiteral("17: A(z) 201 azonosító a számlatükör 454901 – "
                                             "Szállító 1 számlája és a naplófőkönyv 32. rovata "
                                             "(Elszámolási bankszámla csökkenés) is; 2 könyvelési "
                                             "tétel áll rajta:"),
                              QStringLiteral("17: A(z) 201 azonosítón: egyszeres könyvvitel, "
                                             "T1, 2024.05.02 bankkivonat (1. kivonat): követel "
                                             "1 000,00"),
                              QStringLiteral("17: A(z) 201 azonosítón: kettős könyvvitel, T2, "
                                             "2024.05.03 előírás, vegyes bizonylat (81. "
                                             "könyvelési bizonylat): tartozik 500,00")}));
        QCOMPARE(rows(all), before);
        QCOMPARE(Rekarton::sharedKeys(s(), 1),
                 (QStringList{k125.mid(4), QStringLiteral("... és további 1 közös azonosító.")}));
    }

    // A database whose derived rows agree with their documents keeps its ledger and its
    // settlement entries row for row; the end is reported.
    void consistentDatabaseUnchanged()
    {
        execAll({QStringLiteral("insert into LAKOK (ID, NEV) values (100, 'Első Lakó')"),
                 QStringLiteral("insert into ALBETETEK (ID, THAZ_ID, ALBSZAM) values (10, 1, '1')"),
                 QStringLiteral("insert into PZT (ID, THAZID, PZTID, PBIZ, TETEL, PARTNERID, "
                                "SZLAEV, SZLAID, FT, TKJEL, JOGCIMID, MPS, FKVTIP) values (20, 1, "
                                "42, 1, 1, 3, 2024, 5, 12700, 'K', 3, 'B', 1)"),
                 QStringLiteral("insert into PZT (ID, THAZID, PZTID, PBIZ, TETEL, ALBID, LAKOID, "
                                "SZLAEV, SZLAID, FT, TKJEL, JOGCIMID, MPS, FKVTIP) values (21, 1, "
                                "42, 2, 1, 10, 100, 2024, 0, 5000, 'T', 1, 'A', 1)")});
        const int biz = invoice(1, 2024);
        post(1, 2024, biz, QDate(2024, 3, 31));
        const int st = storno(2024, headId(1, 2024, biz), QDate(2024, 4, 5));
        post(1, 2024, st, QDate(2024, 4, 30));
        const int paid = invoice(1, 2024);
        execAll({QStringLiteral("insert into BNK (ID, THAZID, BNKID, TETEL, ERTEKNAP, PARTNERID, "
                                "SZLAEV, SZLAID, FT, TKJEL, JOGCIMID, MPS, FKVTIP) values (30, "
                                "1, 41, 1, '2024.04.02', 3, 2024, %1, 3810, 'T', 1, 'K', 1)")
                     .arg(paid),
                 QStringLiteral("insert into BNK (ID, THAZID, BNKID, TETEL, ERTEKNAP, ALBID, "
                                "LAKOID, SZLAEV, SZLAID, FT, TKJEL, JOGCIMID, MPS, FKVTIP) "
                                "values (31, 1, 41, 2, '2024.04.02', 10, 100, 2024, 0, 8000, "
                                "'T', 1, 'A', 1)")});
        const QString karton = QStringLiteral("select * from KARTON order by ID");
        const QString pont = QStringLiteral("select * from PONT order by ID");
        const QStringList kartonBefore = rows(karton);
        const QStringList pontBefore = rows(pont);
        QVERIFY(kartonBefore.size() >= 5);
        QVERIFY(pontBefore.size() >= 5);

        Tdm tdm;
        dm = &tdm;
        KerekitesBe = 0;
        Rekarton::runShown();
        dm = nullptr;

        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("info: Az adatellenőrzés minden lépése sikerült.")});
        // The busy window showed the last step and is gone; the cursor is back.
        QVERIFY(Frmsend && !Frmsend->isVisible());
        QVERIFY(Frmsend->width() >= 400); // wider when a step's text needs it
        QCOMPARE(Frmsend->Desc->text(), Rekarton::stepLabel(Rekarton::kBankChainStep));
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(rows(karton), kartonBefore);
        QCOMPARE(rows(pont), pontBefore);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstRekarton)
#include "tst_rekarton.moc"

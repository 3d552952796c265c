/*
 * Tests the document-number ranges kept in BIZS through Tdm. BizsCheck validates an edited range,
 * NewBz creates a range for each THAZ row that lacks one, and BizsPost writes an edited row of the
 * Bizs dataset back to the database. The helpers seed THAZ rows and read one BIZS row back as
 * TIPUS, FIRSTID, LASTID, CURRENTID, so each test compares what the Tdm calls left in the
 * database. Each database test builds its own TestDb, and init clears the Dialogs record so dialog
 * checks see only that test's messages.
 */
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/session.h"
#include "tests/support/testdb.h"

#include <QTest>

namespace {

// Inserts a THAZ row with the given ID and KOD, a NEV built from KOD and a fixed KEZELES_VEGE; the
// tests show NewBz creating ranges for the THAZ rows present at the time of the call.
void addThaz(int id, const QString& kod)
{
    Session::conn().exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, KEZELES_VEGE) "
                                        "values (?, ?, ?, '1899.12.30')"),
                         {id, kod, QStringLiteral("Ház ") + kod});
}

// Returns the first matching BIZS row for one THAZID, year and PRECODE, or an empty list when
// there is none, so a missing range never equals an expected list.
QVariantList range(int thaz, int ev, const QString& precode)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select TIPUS, FIRSTID, LASTID, CURRENTID from BIZS "
                       "where THAZID = ? and EV = ? and PRECODE = ?"),
        {thaz, ev, precode});
    return rs.isEmpty() ? QVariantList() : rs.rows.first();
}

int rangeCount()
{
    return Session::conn().scalar(QStringLiteral("select count(*) from BIZS")).toInt();
}

} // namespace

class TstBizs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { Dialogs::clearShown(); }

    // An empty refusal means the range is accepted. The rows probe each boundary: LASTID 1000000
    // has seven digits and is refused for S and K but not for B, while 999999 passes. CURRENTID 99
    // against FIRSTID 100 passes and 98 is refused. CURRENTID 150 equal to LASTID passes and 151
    // is refused.
    void checksOfAnEditedRange_data()
    {
        QTest::addColumn<QString>("tipus");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("refusal");
        const QString six = QStringLiteral("Csak max. hat jegyű számot adhat meg!");
        const QString start
            = QStringLiteral("A számozás kezdete nem lehet nagyobb az aktuális sorszámnál!");
        const QString end
            = QStringLiteral("A számozás vége nem lehet Kisebb az aktuális sorszámnál!");
        QTest::newRow("incoming invoice, seven digits") << "S" << 100000 << 1000000 << 100000 << six;
        QTest::newRow("outgoing invoice, seven digits") << "K" << 200000 << 1000000 << 200000 << six;
        QTest::newRow("bank, seven digits") << "B" << 0 << 1000000 << 0 << QString();
        QTest::newRow("invoice, six digits") << "S" << 100000 << 999999 << 100000 << QString();
        QTest::newRow("last before first") << "V" << 300 << 200 << 250 << "Rossz intervallum megadás!";
        // First above last and seven digits at once: the digit refusal is the one expected, so
        // that check wins over the interval check.
        QTest::newRow("seven digits before order") << "S" << 2000000 << 1000000 << 0 << six;
        QTest::newRow("current one before first") << "P" << 100 << 200 << 99 << QString();
        QTest::newRow("current two before first") << "P" << 100 << 200 << 98 << start;
        QTest::newRow("current after last") << "N" << 100 << 150 << 151 << end;
        QTest::newRow("current at last") << "N" << 100 << 150 << 150 << QString();
    }
    void checksOfAnEditedRange()
    {
        QFETCH(QString, tipus);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, current);
        QFETCH(QString, refusal);
        // BizsCheck is called statically, with no database, and returns the refusal text itself.
        QCOMPARE(Tdm::BizsCheck(tipus, first, last, current), refusal);
    }

    void newRangeGoesToTheCondominiumsLackingIt()
    {
        TestDb db;
        Tdm tdm;
        addThaz(1, QStringLiteral("A1"));
        addThaz(2, QStringLiteral("B2"));
        // THAZ 1 already has a PB range for 2024 with its own numbers, which NewBz must leave as
        // they are.
        Session::conn().exec(QStringLiteral("insert into BIZS (THAZID, EV, TIPUS, PRECODE, "
                                            "FIRSTID, LASTID, CURRENTID) values "
                                            "(1, 2024, 'P', 'PB', 500, 900, 650)"));
        tdm.NewBz(2024, QStringLiteral("P"), QStringLiteral("PB"), 10000, 19999);
        QCOMPARE(range(1, 2024, QStringLiteral("PB")), (QVariantList{"P", 500, 900, 650}));
        // A new range starts with CURRENTID at its first number: 10000..19999 gives CURRENTID
        // 10000.
        QCOMPARE(range(2, 2024, QStringLiteral("PB")), (QVariantList{"P", 10000, 19999, 10000}));
        QVERIFY(Dialogs::shown().isEmpty());

        // Again: nothing new, nothing shown; a condominium added later gets its own range.
        tdm.NewBz(2024, QStringLiteral("P"), QStringLiteral("PB"), 10000, 19999);
        // The repeated call added nothing: still one row for each of the two THAZ rows.
        QCOMPARE(rangeCount(), 2);
        addThaz(3, QStringLiteral("C3"));
        tdm.NewBz(2024, QStringLiteral("P"), QStringLiteral("PB"), 10000, 19999);
        QCOMPARE(rangeCount(), 3);
        QCOMPARE(range(1, 2024, QStringLiteral("PB")), (QVariantList{"P", 500, 900, 650}));
        QVERIFY(Dialogs::shown().isEmpty());
    }

    void failedNewRangeIsShownAndRolledBack()
    {
        TestDb db;
        Tdm tdm;
        addThaz(1, QStringLiteral("A1"));
        // The kind takes one character: the server refuses, the caller goes on.
        tdm.NewBz(2024, QStringLiteral("XY"), QStringLiteral("XY"), 1, 2);
        // Exactly one dialog, prefixed "error: ", no BIZS row and no open transaction, so the
        // failed insert was rolled back rather than left pending.
        QCOMPARE(Dialogs::shown().size(), 1);
        QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral("error: ")));
        QCOMPARE(rangeCount(), 0);
        QVERIFY(!Session::conn().inTransaction());
    }

    void editedRangeIsCheckedThenWritten()
    {
        TestDb db;
        Tdm tdm;
        addThaz(1, QStringLiteral("A1"));
        tdm.NewBz(2024, QStringLiteral("S"), QStringLiteral("S"), 100000, 199999);
        tdm.NewBz(2024, QStringLiteral("P"), QStringLiteral("PK"), 20000, 29999);
        tdm.Bizs->open();
        // One THAZ row and two NewBz calls with different PRECODEs give two dataset rows, found
        // below by PRECODE.
        QCOMPARE(tdm.Bizs->rowCount(), 2);
        const int s = tdm.Bizs->findRow(QStringLiteral("PRECODE"), QStringLiteral("S"));
        const int pk = tdm.Bizs->findRow(QStringLiteral("PRECODE"), QStringLiteral("PK"));
        // DESC is not among NewBz's arguments; the dataset supplies a text per range, pinned here
        // for S and PK.
        QCOMPARE(tdm.Bizs->value(s, QStringLiteral("DESC")).toString(),
                 QStringLiteral("Beérkezett számlák"));
        QCOMPARE(tdm.Bizs->value(pk, QStringLiteral("DESC")).toString(),
                 QStringLiteral("Kiadási pénztárbiz."));

        // A refused post throws BizsRefused carrying the same text as BizsCheck, and the database
        // row keeps its old values.
        try {
            tdm.BizsPost(s, 100000, 1000000, 100000);
            QFAIL("seven digits accepted");
        } catch (const BizsRefused& e) {
            QCOMPARE(e.text(), QStringLiteral("Csak max. hat jegyű számot adhat meg!"));
        }
        QCOMPARE(range(1, 2024, QStringLiteral("S")), (QVariantList{"S", 100000, 199999, 100000}));

        // CURRENTID 99 one below FIRSTID 100 is accepted, as in the check table; the database row
        // and the dataset row both show the new values, and the PK range is untouched.
        tdm.BizsPost(s, 100, 150, 99);
        QCOMPARE(range(1, 2024, QStringLiteral("S")), (QVariantList{"S", 100, 150, 99}));
        QCOMPARE(tdm.Bizs->value(s, QStringLiteral("LASTID")).toInt(), 150);
        QCOMPARE(range(1, 2024, QStringLiteral("PK")), (QVariantList{"P", 20000, 29999, 20000}));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstBizs)
#include "tst_bizs.moc"

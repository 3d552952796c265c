// Amounts, quantities and meter readings keep every digit a bookkeeping program needs:
// each column, written by its procedure or trigger where it has one, reads back a sum above
// 16 777 216 with its fillér, a pro-rated charge and a three-decimal quantity unchanged.
#include "core/session.h"
#include "register/eloirkonyv.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/testdb.h"

#include <QDate>
#include <QTest>

#include <cmath>

namespace
{

// Short name for the session connection that every write, call and read in this file goes through.
Session& s()
{
    return Session::conn();
}

// Condominium 1; title 1; unit 10 with owner 100 and a charged meter 1; a cash day 5;
// outgoing invoice 1 of 2024.
const char* const kRows[] = {
    "insert into JOGCIM (ID, KOD, NEV, TIPUS) values (1, 'VIZ', 'Vízdíj', 5)",
    "insert into ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, JOGCIMID, GYSZ) "
    "values (1, 1, 10, 100, 1, 'M-1')",
    "insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, NYITO, EV) "
    "values (5, 1, 1, 'P', '2024.03.05', 7, 0, 2024)",
    "insert into KISZLAF (THAZID, EV, BIZSZAM, SZAMLASZAM, BIZDATUM, PARTNERID) "
    "values (1, 2024, 1, 'K-1', '2024.03.05', 0)",
};

// Each test row writes these three values in turn. 20 000 001,50 lies above 16 777 216 (2^24),
// past which a single-precision float can no longer hold every whole number, let alone the fillér.
// 4838.709677419 is 15/31 of 10 000. 12345.678 needs three decimals.
const double kValues[] = {20000001.50, 4838.709677419, 12345.678};

// Unit 11 of condominium 1 changes hands in March 2009: person 102 owns it up to the 16th,
// person 101 from the 17th; each has a rule of 10 000 Ft a month.
const char* const kHandover[] = {
    "insert into LAKOK (ID, NEV) values (101, 'Kovács Anna')",
    "insert into LAKOK (ID, NEV) values (102, 'Nagy Béla')",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS) values (401, '01', 'Közös költség', 1)",
    "insert into ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, DIJFIZETO, "
    "MEGJELENITENDO, AKTIV, NEV, JOGSTART) values (1, 1, 11, 102, 1, 1, 1, 0, 'x', '2009.01.01')",
    "insert into JOGVEG (ID, ALBID, LAKOID, JOGEND, ALKID) values (1001, 11, 102, '2009.03.16', 1)",
    "insert into ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, DIJFIZETO, "
    "MEGJELENITENDO, AKTIV, NEV, JOGSTART) values (2, 1, 11, 101, 1, 1, 1, 1, 'x', '2009.03.17')",
    "insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, PRIORITY, TOL, IG, "
    "MODOSITVA, PARENT_ID) values (1, 1, 11, 101, 401, 10000, 1, '2009.01.01', '2009.12.31', 0, 0)",
    "insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, PRIORITY, TOL, IG, "
    "MODOSITVA, PARENT_ID) values (2, 1, 11, 102, 401, 10000, 1, '2009.01.01', '2009.12.31', 0, 0)",
};

} // namespace

// Every test that touches data opens its own TestDb, so rows written for one data row or test
// never reach another.
class TstExactAmounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only the environment is set up once; the databases are made inside the tests themselves.
    void initTestCase() { initTestEnvironment(); }

    // Each value is written into the emptied `table` by `write`: a procedure (inputs named,
    // `params` set to the value) or a statement (each '?' of `params` bound to the value);
    // every column that `read` gives must read back the value written.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("write");
        QTest::addColumn<QVariantMap>("inputs");
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QString>("read");
        // One date serves as the booking, reading and validity day of every row, matching the cash
        // day and invoice date of the fixture rows.
        const QDate day(2024, 3, 5);
        // KARTON_INSERT gets the value as both TFT and KFT, and both columns must read it back.
        QTest::newRow("current account")
            << "KARTON"
            << "KARTON_INSERT"
            << QVariantMap{{"THAZID", 1},   {"NJ", "V"},     {"BIZDATUM", day}, {"ALBID", 10},
                           {"LAKOID", 100}, {"JOGCIMID", 1}, {"FKVTIP", 0}}
            << QStringList{"TFT", "KFT"} << "select TFT, KFT from KARTON";
        // Only FT is bound here. TFT is read too, so the row passes only if the database fills TFT
        // with FT's value for this 'T' line.
        QTest::newRow("ledger line")
            << "FKVKARTON"
            << "insert into FKVKARTON (ID, THAZID, NJ, DATUM, TKJEL, FT) "
               "values (1, 1, 'V', '2024.03.05', 'T', ?)"
            << QVariantMap{} << QStringList{"FT"} << "select FT, TFT from FKVKARTON";
        // Net, VAT and gross all receive the same value. FT stays 100 and is not read back.
        QTest::newRow("cash item")
            << "PZT"
            << "PZTINSERT"
            << QVariantMap{{"THAZID", 1},  {"PZTID", 5}, {"PBIZ", 1},     {"TETEL", 1},
                           {"TKJEL", "T"}, {"FT", 100},  {"JOGCIMID", 0}, {"AFAS", 1},
                           {"FKVTIP", 0},  {"MPS", "H"}, {"KTGH", 0},     {"MSZ", 0}}
            << QStringList{"NETTOFT", "AFAFT", "BRUTTOFT"}
            << "select NETTOFT, AFAFT, BRUTTOFT from PZT";
        // OSSZEG, EGYSEGAR and MENNYISEG are all set to the value, so EGYSEGAR times MENNYISEG is
        // never what is checked.
        QTest::newRow("unit's charge rule")
            << "ALB_ELOIR"
            << "ALB_ELOIR_INSERT"
            << QVariantMap{{"ID", 0},        {"ALB_ID", 10},   {"LAKOID", 100}, {"THAZ_ID", 1},
                           {"ELOIR_ID", 1},  {"PRIORITY", 1},  {"TOL", day},    {"MODOSITVA", 0},
                           {"PARENT_ID", 0}, {"FELOSZTAS", 1}, {"ME", "db"}}
            << QStringList{"OSSZEG", "EGYSEGAR", "MENNYISEG"}
            << "select OSSZEG, EGYSEGAR, MENNYISEG from ALB_ELOIR";
        QTest::newRow("condominium's charge rule")
            << "THAZ_ELOIR"
            << "THAZ_ELOIR_INSERT"
            << QVariantMap{{"ID", 0},        {"THAZ_ID", 1},  {"ELOIR_ID", 1},
                           {"FELOSZTAS", 1}, {"PRIORITY", 1}, {"TOL", day}}
            << QStringList{"EGYSEGAR"} << "select EGYSEGAR from THAZ_ELOIR";
        // The reading, the previous reading and the unit price all take the value; the meter is
        // the charged meter 1 of the fixture rows.
        QTest::newRow("unit meter reading")
            << "ALB_ORAK_ALLAS"
            << "ALB_ORAK_ALLAS_INSERT" << QVariantMap{{"ID", 0},           {"ALBORAK_ID", 1},
                                                      {"LEOLV_DATE", day}, {"ROGZIT_DATE", day},
                                                      {"THAZID", 1},       {"ALB_ID", 10},
                                                      {"LAKOID", 100}}
            << QStringList{"ALLAS", "UTALLAS", "EGYSEGAR"}
            << "select ALLAS, UTALLAS, EGYSEGAR from ALB_ORAK_ALLAS";
        // A reading of one unit at a price of 1 charges the owner's account with it, to the
        // fillér (read back as the reading when it is that).
        QTest::newRow("meter charge in the owner's account")
            << "ALB_ORAK_ALLAS"
            << "ALB_ORAK_ALLAS_INSERT" << QVariantMap{{"ID", 0},           {"ALBORAK_ID", 1},
                                                      {"LEOLV_DATE", day}, {"ROGZIT_DATE", day},
                                                      {"THAZID", 1},       {"ALB_ID", 10},
                                                      {"LAKOID", 100},     {"UTALLAS", 0},
                                                      {"EGYSEGAR", 1}}
            << QStringList{"ALLAS"}
            << "select a.ALLAS, iif(abs(k.TFT - a.ALLAS) < 0.005, a.ALLAS, k.TFT) "
               "from ALB_ORAK_ALLAS a join KARTON k on k.ID = a.KARTONID";
        // DIJID and THAZORAK_ID are passed as given; only the three value columns are checked.
        QTest::newRow("condominium meter reading")
            << "THAZ_ORAK_ALLAS"
            << "THAZ_ORAK_ALLAS_INSERT"
            << QVariantMap{{"ID", 0},          {"THAZID", 1},       {"DIJID", 0},
                           {"THAZORAK_ID", 1}, {"LEOLV_DATE", day}, {"ROGZIT_DATE", day}}
            << QStringList{"ALLAS", "UTALLAS", "EGYSEGAR"}
            << "select ALLAS, UTALLAS, EGYSEGAR from THAZ_ORAK_ALLAS";
        // The price AR of a fee of condominium 1 is the only column written with the value.
        QTest::newRow("service fee")
            << "DIJAK"
            << "DIJAK_INSERT"
            << QVariantMap{{"ID", 0}, {"KOD", 1}, {"MEEGYSEG", "m3"}, {"TOL", day}, {"THAZID", 1}}
            << QStringList{"AR"} << "select AR from DIJAK";
        // AR and DB both take the value and are read back one by one; their product is not among
        // the columns read.
        QTest::newRow("outgoing invoice item")
            << "KISZLAT"
            << "KISZLAT_INSERT"
            << QVariantMap{{"THAZID", 1},   {"EV", 2024},    {"BIZSZAM", 1}, {"TETEL", 1},
                           {"JOGCIMID", 1}, {"AFAKULCS", 0}, {"ID", 0},      {"FKVTIP", 0}}
            << QStringList{"AR", "DB"} << "select AR, DB from KISZLAT";
        // EGAL is the only value column; the unit and person are those of the fixture's meter row.
        QTest::newRow("end of ownership")
            << "JOGVEG"
            << "JOGVEG_INSERT"
            << QVariantMap{{"ID", 0}, {"ALBID", 10}, {"LAKOID", 100}, {"JOGEND", day}, {"ALKID", 0}}
            << QStringList{"EGAL"} << "select EGAL from JOGVEG";
        // For a statement, `params` only counts the bindings: there is one value per entry, so
        // five entries fill the five '?'.
        QTest::newRow("late interest")
            << "KESKAM"
            << "insert into KESKAM (ID, THAZID, ALBID, LAKOID, TFT, KFT, HALMTFT, HALMKFT, "
               "KAMATFT) values (1, 1, 10, 100, ?, ?, ?, ?, ?)"
            << QVariantMap{} << QStringList{"TFT", "KFT", "HALMTFT", "HALMKFT", "KAMATFT"}
            << "select TFT, KFT, HALMTFT, HALMKFT, KAMATFT from KESKAM";
        QTest::newRow("late interest charged")
            << "KESKANAL"
            << "insert into KESKANAL (ID, THAZID, ALBID, LAKOID, KAMATFT) "
               "values (1, 1, 10, 100, ?)"
            << QVariantMap{} << QStringList{"KAMATFT"} << "select KAMATFT from KESKANAL";
        // The names "1" to "6" mean nothing; six entries bind the six '?' of the insert. REC_ID -1
        // lets the read pick out this row.
        QTest::newRow("balance sheet")
            << "MERLEG"
            << "insert into MERLEG (REC_ID, EEVT, EEVK, TEVT, TEVK, REVT, REVK) "
               "values (-1, ?, ?, ?, ?, ?, ?)"
            << QVariantMap{} << QStringList{"1", "2", "3", "4", "5", "6"}
            << "select EEVT, EEVK, TEVT, TEVK, REVT, REVK from MERLEG where REC_ID = -1";
        QTest::newRow("profit statement")
            << "EREDKIM"
            << "insert into EREDKIM (REC_ID, NYITOT, NYITOK, ZAROT, ZAROK, REVIT, REVIK) "
               "values (-1, ?, ?, ?, ?, ?, ?)"
            << QVariantMap{} << QStringList{"1", "2", "3", "4", "5", "6"}
            << "select NYITOT, NYITOK, ZAROT, ZAROK, REVIT, REVIK from EREDKIM "
               "where REC_ID = -1";
        QTest::newRow("cost plan per unit")
            << "KTMP"
            << "insert into KTMP (THAZID, M2, TULH, ALB, LAKO) values (1, ?, ?, ?, ?)"
            << QVariantMap{} << QStringList{"1", "2", "3", "4"}
            << "select M2, TULH, ALB, LAKO from KTMP";
    }
    // For each value, the table is emptied, the row is written in its own transaction, and then
    // exactly one row must come back with every column equal to the value.
    void roundTrip()
    {
        QFETCH(QString, table);
        QFETCH(QString, write);
        QFETCH(QVariantMap, inputs);
        QFETCH(QStringList, params);
        QFETCH(QString, read);
        // A new database is made for each data row, then condominium 1 and the fixture rows that
        // the procedures refer to are added.
        TestDb db;
        Condo(1, "Teszt ház").kod("T1").fkvTipus(0).booksFrom({2023, 1, 1}).insert();
        runFixture(kRows);
        for (const double v : kValues) {
            // Emptying the table before each value keeps the previous value's row out of the
            // single-row check below.
            s().exec(QStringLiteral("delete from ") + table);
            QVariantList binds;
            // `inputs` is the data row's map, so insert replaces the previous value under the same
            // keys. `binds` starts empty for each value.
            for (const QString& p : params) {
                inputs.insert(p, v);
                binds << v;
            }
            {
                Transaction tr;
                // A space marks a statement; a single word is taken as a procedure name called
                // with the named inputs.
                if (write.contains(QLatin1Char(' ')))
                    s().exec(write, binds);
                else
                    s().callProc(write, inputs);
                tr.commit();
            }
            // The read runs after the commit, so triggers and procedures have already written any
            // derived columns.
            const RowSet rs = s().select(read);
            QCOMPARE(rs.size(), 1);
            const QVariantList& row = rs.rows.first();
            // A tolerance of 1e-6 is far below a fillér and a thousandth, so a float rounding of
            // 20000001.50 or a lost third decimal fails.
            for (int c = 0; c < row.size(); ++c)
                QVERIFY2(std::abs(row[c].toDouble() - v) < 1e-6,
                         qPrintable(QStringLiteral("column %1: %2 written, %3 read")
                                        .arg(c + 1)
                                        .arg(v, 0, 'f', 9)
                                        .arg(row[c].toDouble(), 0, 'f', 9)));
        }
    }

    // The month's charge of 15 of 31 days reaches the new owner's account as 4 838,71, to the
    // fillér; the two owners' charges add up to the month's total.
    void proRatedChargeInTheOwnersAccount()
    {
        // Unit 11 is added with person 101 in condominium 1, which keeps double-entry books from
        // 2009.
        TestDb db;
        Condo(1, "Teszt ház")
            .kod("T1")
            .fkvTipus(1)
            .booksFrom({2009, 1, 1})
            .unit(Unit(11).nev("A").hsz("12").lako(101))
            .insert();
        runFixture(kHandover);
        // The charges are built for March 2009 only, from the first to the last day of "200903".
        EloirKonyv::buildMonth(1, 1, EloirKonyv::firstDayOf(QStringLiteral("200903")),
                               EloirKonyv::lastDayOf(QStringLiteral("200903")));
        // Sums every current-account charge of one person.
        const auto tft = [](int lako) {
            return s()
                .scalar(QStringLiteral("select sum(TFT) from KARTON where LAKOID = ?"), {lako})
                .toDouble();
        };
        // Person 101 owns the unit from the 17th, which is 15 days: 10000 × 15 / 31 =
        // 4838.709677…, stored as 4838.71. The 17-digit text fails on any leftover noise.
        QCOMPARE(QString::number(tft(101), 'g', 17), QStringLiteral("4838.71"));
        // Person 102 owns the unit up to the 16th, which is 16 days: 10000 × 16 / 31 =
        // 5161.290322…, stored as 5161.29. Together with 4838.71 this gives exactly 10 000.
        QCOMPARE(QString::number(tft(102), 'g', 17), QStringLiteral("5161.29"));
        QVERIFY(std::abs(tft(101) + tft(102) - 10000) < 1e-6);
        // The month's total must stay the full 10 000 whatever split the owners' rows get.
        const double total =
            s().scalar(QStringLiteral("select ELOIRFT from ALB_ELOIR_THO")).toDouble();
        QVERIFY(std::abs(total - 10000) < 1e-6);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstExactAmounts)
#include "tst_exactamounts.moc"

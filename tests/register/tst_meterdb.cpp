// Meters in the database: prices of a day, the charges readings write into the owners'
// current account, the previous reading and the day check, posted readings kept, and the
// monthly posting and its undoing.
#include "core/session.h"
#include "register/meroora.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/testdb.h"

#include <QTest>

namespace
{

// Condominium 1 (double entry) and 2. Meter 1 of unit 11 charges title 401 (two rule rows of
// 100 %), meter 2 of unit 12 is billed by the provider, meter 3 of unit 11 charges title 402
// (debit and credit rows of 50 %), meter 5 charges title 403 (no rule rows), meter 4 belongs to
// condominium 2. Fee type 5 costs 300 in the first half of 2020 and 350 from July on.
const char* const kFixture[] = {
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, MEGJELENITENDO, AKTIV, NEV, "
    "CIM) VALUES (1, 1, 11, 101, 1, 1, 1, 'Kovács Anna', 'Fő u. 1.')",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, MEGJELENITENDO, AKTIV, NEV, "
    "CIM) VALUES (2, 1, 12, 102, 1, 1, 1, 'Őri Ödön', 'Fő u. 2.')",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, MEGJELENITENDO, AKTIV, NEV, "
    "CIM) VALUES (3, 2, 21, 201, 1, 1, 1, 'Egri Éva', 'Vár u. 1.')",
    "INSERT INTO KTGNTIP (ID, NEV, TIPUS) VALUES (7, 'Közüzem', 3)",
    "INSERT INTO KTGNEM (ID, NEV, TIPUS) VALUES (70, 'Víz', 7)",
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
    "VALUES (401, '41', 'Vízdíj', 1, 70, 'T', 311, 100, 'K', 911, 100)",
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
    "VALUES (402, '42', 'Melegvíz', 1, 'T', 312, 50, 'K', 912, 50)",
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (403, '43', 'Egyéb', 1)",
    "INSERT INTO ORATIP (ID, NEV, UNIT, DIJTIP) VALUES (1, 'Hidegvíz', 'm3', 5)",
    "INSERT INTO DIJAK (ID, KOD, AR, TOL, IG) VALUES (51, 5, 300, '2020.01.01', '2020.06.30')",
    "INSERT INTO DIJAK (ID, KOD, AR, TOL, IG) VALUES (52, 5, 350, '2020.07.01', NULL)",
    "INSERT INTO ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, DIJTIP_ID, GYSZ, DATUM, "
    "ORAALLAS, ELSZAMOLAS, JOGCIMID) VALUES (1, 1, 11, 101, 1, 5, 'V-001', '2019.12.31', 100, 1, "
    "401)",
    "INSERT INTO ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, DIJTIP_ID, GYSZ, DATUM, "
    "ORAALLAS, ELSZAMOLAS) VALUES (2, 1, 12, 102, 1, 5, 'V-002', '2019.12.31', 10, 0)",
    "INSERT INTO ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, DIJTIP_ID, GYSZ, DATUM, "
    "ORAALLAS, ELSZAMOLAS, JOGCIMID) VALUES (3, 1, 11, 101, 1, 5, 'M-003', '2019.12.31', 0, 1, "
    "402)",
    "INSERT INTO ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, DIJTIP_ID, GYSZ, DATUM, "
    "ORAALLAS, ELSZAMOLAS, JOGCIMID) VALUES (4, 2, 21, 201, 1, 5, 'E-004', '2019.12.31', 0, 1, "
    "401)",
    "INSERT INTO ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, DIJTIP_ID, GYSZ, DATUM, "
    "ORAALLAS, ELSZAMOLAS, JOGCIMID) VALUES (5, 1, 12, 102, 1, 5, 'X-005', '2019.12.31', 0, 1, "
    "403)",
};

// The condominiums and units, then the rows of kFixture.
void insertFixture()
{
    insertAll({
        Condo(1, "Teszt ház")
            .kod("T1")
            .set("VAROS", "Budapest")
            .fkvTipus(1)
            .booksFrom({2019, 1, 1})
            .openEnded()
            .unit(Unit(11).nev("Kovács Anna").lako(101).albszam("1"))
            .unit(Unit(12).nev("Őri Ödön").lako(102).albszam("2")),
        Condo(2, "Másik ház")
            .kod("T2")
            .set("VAROS", "Eger")
            .fkvTipus(1)
            .booksFrom({2019, 1, 1})
            .openEnded()
            .unit(Unit(21).nev("Egri Éva").lako(201).albszam("1")),
    });
    runFixture(kFixture);
    chartAccounts({311, 312, 911, 912});
}

Mero::AlbReading reading(int meter, double allas, double utallas, double ar, const QDate& leolv,
                         const QDate& rogzit, int thaz = 1)
{
    Mero::AlbReading r;
    r.meterId = meter;
    r.thazId = thaz;
    r.allas = allas;
    r.utallas = utallas;
    r.egysegar = ar;
    r.leolv = leolv;
    r.rogzit = rogzit;
    return r;
}

QString exceptionOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const DbError& e) {
        return e.exceptionName();
    }
    return QString();
}

// The amounts of a query with every digit a double holds.
QStringList exact(const QString& sql)
{
    QStringList out;
    for (const QVariantList& r : Session::conn().select(sql).rows)
        for (const QVariant& v : r)
            out << QString::number(v.toDouble(), 'g', 17);
    return out;
}

const QString kCharges = QStringLiteral(
    "select NJ, THAZID, ALBID, LAKOID, JOGCIMID, JOGCIMTIP, BIZDATUM, SZLASZAM, TFT, KFT, MGJ, "
    "KTGFCS, KTGCS, KTG, FKVTIP from KARTON order by ID");

} // namespace

class TstMeterDb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void validPrice_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("row");
        QTest::newRow("inside the first period") << QDate(2020, 3, 1) << 300.0 << 51;
        QTest::newRow("last day of a closed period") << QDate(2020, 6, 30) << 300.0 << 51;
        QTest::newRow("open period") << QDate(2024, 1, 1) << 350.0 << 52;
        QTest::newRow("before any price") << QDate(2019, 12, 31) << 0.0 << 0;
    }
    void validPrice()
    {
        QFETCH(QDate, day);
        QFETCH(double, price);
        QFETCH(int, row);
        TestDb db;
        insertFixture();
        const Mero::Price p = Mero::validPrice(5, day);
        QCOMPARE(p.ar, price);
        QCOMPARE(p.id, row);
    }

    // What a saved reading leaves in the current account; "then" changes it afterwards.
    void charges_data()
    {
        QTest::addColumn<int>("meter");
        QTest::addColumn<double>("allas");
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("expected");
        const QString mgj = QStringLiteral("V-001 - mérőóra leolvasás /2020-07-15");
        QTest::newRow("meter with a title")
            << 1 << 120.0 << QString()
            << QStringList{"V|1|11|101|401|1|2020.08.10|V-001|7000|0|" + mgj + "|3|7|70|1"};
        QTest::newRow("equal reading: a charge of 0")
            << 1 << 100.0 << QString()
            << QStringList{"V|1|11|101|401|1|2020.08.10|V-001|0|0|" + mgj + "|3|7|70|1"};
        QTest::newRow("provider-billed meter: none") << 2 << 120.0 << QString() << QStringList{};
        QTest::newRow("title removed later: the charge stays")
            << 1 << 120.0 << QStringLiteral("untitle")
            << QStringList{"V|1|11|101|401|1|2020.08.10|V-001|7000|0|" + mgj + "|3|7|70|1"};
        QTest::newRow("reading changed: its charge rewritten")
            << 1 << 120.0 << QStringLiteral("change")
            << QStringList{"V|1|11|101|401|1|2020.08.10|V-001|10500|0|" + mgj + "|3|7|70|1"};
        QTest::newRow("reading deleted: its charge goes")
            << 1 << 120.0 << QStringLiteral("delete") << QStringList{};
    }
    void charges()
    {
        QFETCH(int, meter);
        QFETCH(double, allas);
        QFETCH(QString, then);
        QFETCH(QStringList, expected);
        TestDb db;
        insertFixture();
        const double utallas = meter == 1 ? 100 : 10;
        Mero::AlbReading r =
            reading(meter, allas, utallas, 350, QDate(2020, 7, 15), QDate(2020, 8, 10));
        r.id = Mero::saveAlbReading(r);
        QVERIFY(r.id > 0);
        if (then == QLatin1String("untitle")) {
            execAll({"UPDATE ALB_ORAK SET JOGCIMID = NULL, ELSZAMOLAS = 0 WHERE ID = 1"});
            r.allas = 200;
            Mero::saveAlbReading(r);
        } else if (then == QLatin1String("change")) {
            r.allas = 130;
            Mero::saveAlbReading(r);
        } else if (then == QLatin1String("delete")) {
            Mero::removeAlbReading(r.id);
        }
        QCOMPARE(rows(kCharges), expected);
        if (!expected.isEmpty())
            QCOMPARE(rows(QStringLiteral("select K.BIZSZ, K.PARENT - A.ID, K.ID - A.KARTONID "
                                         "from KARTON K, ALB_ORAK_ALLAS A")),
                     QStringList{QString::number(r.id) + QStringLiteral("/2020.07.15|0|0")});
    }

    // The previous reading comes from the last reading before the day, the meter's start
    // without one; the flag counts the readings of that day.
    void previousReadingAndDay()
    {
        TestDb db;
        insertFixture();
        Mero::Previous p = Mero::lastReading(1, QDate(2020, 3, 1));
        QCOMPARE(p.date, QDate(2019, 12, 31));
        QCOMPARE(p.allas, 100.0);
        QCOMPARE(p.flag, 0);

        const int first =
            Mero::saveAlbReading(reading(1, 110, 100, 300, QDate(2020, 3, 1), QDate(2020, 3, 20)));
        Mero::saveAlbReading(reading(1, 125, 110, 300, QDate(2020, 5, 1), QDate(2020, 5, 20)));
        // A new reading of a later day takes the latest one before it.
        p = Mero::lastReading(1, QDate(2020, 6, 1));
        QCOMPARE(p.date, QDate(2020, 5, 1));
        QCOMPARE(p.allas, 125.0);
        QCOMPARE(p.flag, 0);
        // A reading of an occupied day: the flag equals the mode of a new reading, and the
        // previous one is the one before the day.
        p = Mero::lastReading(1, QDate(2020, 5, 1));
        QCOMPARE(p.allas, 110.0);
        QCOMPARE(p.flag, 1);
        QVERIFY(Mero::dayTaken(1, QDate(2020, 5, 1), 0));
        // The changed reading itself does not occupy its day; another one does.
        QVERIFY(!Mero::dayTaken(1, QDate(2020, 3, 1), first));
        QVERIFY(Mero::dayTaken(1, QDate(2020, 5, 1), first));
        QVERIFY(!Mero::dayTaken(2, QDate(2020, 5, 1), 0));
        // An unknown meter: zeros, no error.
        p = Mero::lastReading(99, QDate(2020, 5, 1));
        QCOMPARE(p.allas, 0.0);
        QVERIFY(!p.date.isValid());
    }

    // A posted reading is neither changed nor deleted; posting and its undoing pass.
    void postedReadingKept()
    {
        TestDb db;
        insertFixture();
        Mero::AlbReading r = reading(1, 120, 100, 350, QDate(2020, 7, 15), QDate(2020, 8, 10));
        r.id = Mero::saveAlbReading(r);
        Mero::postMonth(1, 1, QStringLiteral("202008"), QDate(2020, 8, 31), QDate(2020, 8, 10));
        QVERIFY(Mero::readingPosted(r.id));
        r.allas = 150;
        QCOMPARE(exceptionOf([&] { Mero::saveAlbReading(r); }),
                 QStringLiteral("ORAALLAS_KONYVELT_ERR"));
        QCOMPARE(exceptionOf([&] { Mero::removeAlbReading(r.id); }),
                 QStringLiteral("ORAALLAS_KONYVELT_ERR"));
        QCOMPARE(rows(QStringLiteral("select ALLAS, KONYVELT from ALB_ORAK_ALLAS")),
                 QStringList{"120|1"});
        QCOMPARE(rows(QStringLiteral("select count(*), sum(TFT) from KARTON")),
                 QStringList{"1|7000"});
        const QStringList month = rows(QStringLiteral("select ID, FKVBIZ from ALB_ORAALLAS_THO"));
        QCOMPARE(month.size(), 1);
        const QStringList ids = month.first().split(QLatin1Char('|'));
        Mero::unpostMonth(ids[0].toInt(), ids[1].toInt(), 1, 1);
        Mero::removeAlbReading(r.id);
        QCOMPARE(rows(QStringLiteral("select count(*) from KARTON")), QStringList{"0"});
    }

    // A month by payment deadline: lines per rule row, meter, deadline and unit, the posted
    // total over every rule row, every reading of the month marked; undoing offers it again.
    void postingAMonth()
    {
        TestDb db;
        insertFixture();
        // Read in June, due in July: July's.
        Mero::saveAlbReading(reading(1, 120, 100, 300, QDate(2020, 6, 28), QDate(2020, 7, 10)));
        Mero::saveAlbReading(reading(3, 10, 0, 300, QDate(2020, 6, 28), QDate(2020, 7, 10)));
        Mero::saveAlbReading(reading(2, 30, 10, 300, QDate(2020, 6, 28), QDate(2020, 7, 10)));
        Mero::saveAlbReading(reading(5, 5, 0, 300, QDate(2020, 6, 28), QDate(2020, 7, 10)));
        // Another month and another condominium stay.
        Mero::saveAlbReading(reading(1, 130, 120, 350, QDate(2020, 7, 28), QDate(2020, 8, 10)));
        Mero::saveAlbReading(reading(4, 10, 0, 300, QDate(2020, 6, 28), QDate(2020, 7, 10), 2));
        const QStringList chargesBefore = rows(kCharges);

        Mero::postMonth(1, 1, QStringLiteral("202007"), QDate(2020, 7, 31), QDate(2020, 7, 15));
        QCOMPARE(rows(QStringLiteral("select TETEL, FKVID, NFK, NJ, TKJEL, FT, DATUM, SZOVEG, "
                                     "THAZID, FKVTIP, BIZSZAM, JOGCIMID, SZAMLASZAM, BIZSZ "
                                     "from FKVKARTON order by ID")),
                 (QStringList{"11|311|311|V|T|6000|2020.07.31|202007 Havi mért közműfogyasztás|1|1|"
                              "202007|401|Mo-202007|V-001/202007",
                              "11|911|911|V|K|6000|2020.07.31|202007 Havi mért közműfogyasztás|1|1|"
                              "202007|401|Mo-202007|V-001/202007",
                              "11|312|312|V|T|1500|2020.07.31|202007 Havi mért közműfogyasztás|1|1|"
                              "202007|402|Mo-202007|M-003/202007",
                              "11|912|912|V|K|1500|2020.07.31|202007 Havi mért közműfogyasztás|1|1|"
                              "202007|402|Mo-202007|M-003/202007"}));
        QCOMPARE(rows(QStringLiteral("select T.THO, T.KONYVDAT, T.FIZHAT, T.SZAMLASZAM, T.FT, "
                                     "T.KONYVELT, B.DATUM, B.NJ, B.THAZID, B.FKVTIP, "
                                     "B.BIZID - T.ID from ALB_ORAALLAS_THO T "
                                     "join FKVBIZ B on B.ID = T.FKVBIZ")),
                 QStringList{"202007|2020.07.31|2020.07.15|Mo-202007|7500|1|2020.07.31|V|1|1|0"});
        QCOMPARE(rows(QStringLiteral("select ALBORAK_ID, KONYVELT, "
                                     "case when FKVBIZ is null then 0 else 1 end "
                                     "from ALB_ORAK_ALLAS order by ID")),
                 (QStringList{"1|1|1", "3|1|1", "2|1|1", "5|1|1", "1|0|0", "4|0|0"}));
        // The reading trigger rewrote the charges unchanged.
        QCOMPARE(rows(kCharges), chargesBefore);
        // A second posting of the month finds nothing left: total 0, no lines.
        Mero::postMonth(1, 1, QStringLiteral("202007"), QDate(2020, 7, 31), QDate(2020, 7, 15));
        QCOMPARE(rows(QStringLiteral("select FT, KONYVELT from ALB_ORAALLAS_THO order by ID")),
                 (QStringList{"7500|1", "0|1"}));
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVKARTON")), QStringList{"4"});

        const QStringList first =
            rows(QStringLiteral("select first 1 ID, FKVBIZ from ALB_ORAALLAS_THO order by ID"))
                .first()
                .split(QLatin1Char('|'));
        Mero::unpostMonth(first[0].toInt(), first[1].toInt(), 1, 1);
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVKARTON")), QStringList{"0"});
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVBIZ where ID = ") + first[1]),
                 QStringList{"0"});
        QCOMPARE(rows(QStringLiteral("select THO from ALB_ORAALLAS_THO")), QStringList{"202007"});
        QCOMPARE(rows(Mero::monthsSql(1) + QStringLiteral(" order by 1, 2")),
                 (QStringList{"2020-07|0", "2020-08|0"}));
        QCOMPARE(rows(QStringLiteral("select count(*) from ALB_ORAK_ALLAS where KONYVELT = 0 "
                                     "and FKVBIZ is null")),
                 QStringList{"6"});
    }

    // Readings of 123,45 and 133,45 at 520 charge 5 200 to the fillér, not 5 199.99999...: a
    // payment of 5 200 leaves the owner's balance at 0, and the month's posting takes the same
    // 5 200 on each side. A reading of a third of a forint a unit is charged to the fillér.
    void chargeToTheFiller()
    {
        TestDb db;
        insertFixture();
        Mero::saveAlbReading(
            reading(1, 133.45, 123.45, 520, QDate(2020, 7, 15), QDate(2020, 8, 10)));
        QCOMPARE(exact(QStringLiteral("select TFT from KARTON")), QStringList{"5200"});
        {
            Transaction tr;
            Session::conn().callProc(QStringLiteral("KARTON_INSERT"),
                                     {{"THAZID", 1},
                                      {"NJ", "B"},
                                      {"BIZDATUM", QDate(2020, 8, 5)},
                                      {"ALBID", 11},
                                      {"LAKOID", 101},
                                      {"JOGCIMID", 401},
                                      {"FKVTIP", 1},
                                      {"TFT", 0},
                                      {"KFT", 5200}});
            tr.commit();
        }
        QCOMPARE(exact(QStringLiteral("select sum(TFT) - sum(KFT) from KARTON where LAKOID = 101")),
                 QStringList{"0"});
        Mero::postMonth(1, 1, QStringLiteral("202008"), QDate(2020, 8, 31), QDate(2020, 8, 15));
        QCOMPARE(exact(QStringLiteral("select FT from FKVKARTON order by ID")),
                 (QStringList{"5200", "5200"}));
        // The month's total is the amount posted once, not its debit and credit added.
        QCOMPARE(exact(QStringLiteral("select FT from ALB_ORAALLAS_THO")), QStringList{"5200"});

        Mero::saveAlbReading(
            reading(1, 134.45, 133.45, 100.0 / 3, QDate(2020, 9, 15), QDate(2020, 10, 10)));
        QCOMPARE(exact(QStringLiteral("select TFT from KARTON where BIZDATUM = '2020.10.10'")),
                 QStringList{QString::number(33.33, 'g', 17)});
    }

    // A month of provider-billed readings only: posted with no lines and a total of 0.
    void providerOnlyMonth()
    {
        TestDb db;
        insertFixture();
        Mero::saveAlbReading(reading(2, 30, 10, 300, QDate(2020, 6, 28), QDate(2020, 7, 10)));
        Mero::postMonth(1, 1, QStringLiteral("202007"), QDate(2020, 7, 31), QDate(2020, 7, 15));
        QCOMPARE(rows(QStringLiteral("select FT, KONYVELT from ALB_ORAALLAS_THO")),
                 QStringList{"0|1"});
        QCOMPARE(rows(QStringLiteral("select count(*) from FKVKARTON")), QStringList{"0"});
        QCOMPARE(rows(QStringLiteral("select KONYVELT from ALB_ORAK_ALLAS")), QStringList{"1"});
    }

    // The meter record: a new meter is open; a meter with readings is known; closing and
    // reopening; an empty code is stored as a blank; a provider's meter keeps no title.
    void meterRecord()
    {
        TestDb db;
        insertFixture();
        Mero::AlbMeter m;
        m.thazId = 1;
        m.albId = 12;
        m.lakoId = 102;
        m.oratipId = 1;
        m.dijtipId = 5;
        m.gysz = QStringLiteral("N-9");
        m.datum = QDate(2020, 1, 1);
        m.elszamolas = 0;
        m.jogcimId = 401;
        QString msg;
        QCOMPARE(Mero::checkAlbMeter(m, true, &msg), 0);
        const int id = Mero::saveAlbMeter(m);
        QCOMPARE(rows(QStringLiteral(
                          "select '[' || MH_KOD || ']', ELSZAMOLAS, coalesce(JOGCIMID, -1), AKTIV "
                          "from ALB_ORAK where ID = %1")
                          .arg(id)),
                 QStringList{"[ ]|0|-1|1"});
        QVERIFY(!Mero::meterHasReadings(id));
        QVERIFY(Mero::meterHasReadings(1) == false);
        Mero::saveAlbReading(reading(1, 120, 100, 300, QDate(2020, 6, 28), QDate(2020, 7, 10)));
        QVERIFY(Mero::meterHasReadings(1));
        Mero::setMeterOpen(id, false);
        QCOMPARE(rows(Mero::meterListSql(1, Mero::Closed)).size(), 1);
        QCOMPARE(rows(Mero::meterListSql(1, Mero::Active)).size(), 4);
        Mero::setMeterOpen(id, true);
        QCOMPARE(rows(Mero::meterListSql(1, Mero::Active)).size(), 5);
        Mero::removeAlbMeter(id);
        QCOMPARE(rows(Mero::meterListSql(1, Mero::All)).size(), 4);

        m.elszamolas = 1;
        m.jogcimId = QVariant();
        QCOMPARE(Mero::checkAlbMeter(m, true, &msg), 5);
        QCOMPARE(msg, QStringLiteral(
                          "Ha a társasháznak fizet a lakó, akkor a jogcím megadása kötelező"));
        QCOMPARE(Mero::checkAlbMeter(m, false, &msg), 1);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstMeterDb)
#include "tst_meterdb.moc"

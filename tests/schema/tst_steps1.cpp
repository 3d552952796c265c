#include "core/appdirs.h"
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "core/workdate.h"
#include "schema/upgrade/dbrestructure.h"
#include "schema/upgrade/steptable.h"
#include "schema/upgrade/updlog.h"
#include "tests/support/basedata.h"
#include "tests/support/schemameta.h"
#include "tests/support/testdb.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace
{

const QString kApp = QStringLiteral("0.1.49.4 (build: 1106)");

// Objects of the new database that steps after 1083 bring: new objects, views whose final
// text reads columns or views of those steps (KRT reads LAKOKAPCS_DIJFIZ, which step 1061
// brings after the last step of this range that creates KRT), and base stand-ins that those
// steps replace (ALBELOM, KW, THAZ_ELOIR_KIKNEK_VIEW, THAZ_ELOIR_VIEW).
const QSet<QString> kLaterObjects = {
    "EXCEPTION JC_DEL_ALBELOIR_ERR",
    "EXCEPTION JC_DEL_ALBMERO_ERR",
    "EXCEPTION LEZART_EV_ERR",
    "FUNCTION KEREKIT",
    "GENERATOR KONYVSZAMLA_ID_GEN",
    "INDEX UQ_BNK_TETEL",
    "PROCEDURE FIZETES_ELLENSOR",
    "PROCEDURE FIZETES_SZABALY_HIBA",
    "PROCEDURE FIZETES_SZAMLA_HIBA",
    "PROCEDURE KONYVSZAMLA_HIBA",
    "PROCEDURE LEZART_EV_CHECK",
    "PROCEDURE LEZART_OSSZEG",
    "PROCEDURE MEROORAFKV_SOROK",
    "PROCEDURE ROVAT_OLDAL",
    "PROCEDURE SZREND_COPY",
    "TABLE SZREND_TEMP",
    "TRIGGER ALB_ELOIR_FORG_LEZART",
    "TRIGGER ALB_ELOIR_THO_LEZART",
    "TRIGGER BNKSUM_AD",
    "TRIGGER FKVBIZ_LEZART",
    "TRIGGER FKVKARTON_LEZART",
    "TRIGGER FKVKARTON_SZAMLA",
    "TRIGGER KARTON_LEZART",
    "VIEW AFSZLA",
    "VIEW BEFIZKONYV",
    "VIEW ALBLAKOKAPCS_VIEW",
    "VIEW ALBELOM",
    "VIEW ALB_ELOIR_VIEW",
    "VIEW BESZLAT_VIEW",
    "VIEW KISZLAT_VIEW",
    "VIEW KRT",
    "VIEW KW",
    "VIEW THAZ_ELOIR_KIKNEK_VIEW",
    "VIEW THAZ_ELOIR_VIEW",
};

// Objects of the base database that steps after 1083 drop.
const QSet<QString> kDroppedLater = {"TRIGGER ALB_ELOIR_FORG_BD"};

// The version of the step that creates an index, by its file's "-- since" tag (0: the base
// has it).
int indexSince(const QString& name)
{
    QFile f(QStringLiteral(":/schema/sql/indexes/") + name + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpression first(QStringLiteral("^--\\s*since\\s+(\\d{4})"));
    const auto m = first.match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// The version of the step that brings a column, by its table file's "-- since" tag (0: the
// base has it).
int columnSince(const QString& table, const QString& column)
{
    QFile f(QStringLiteral(":/schema/sql/tables/") + table + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromUtf8(f.readAll());
    const QRegularExpression first(QStringLiteral("^--\\s*since\\s+(\\d{4})"));
    const auto fm = first.match(text);
    if (fm.hasMatch())
        return fm.captured(1).toInt();
    // A column the base has in another form (widened later) is the base's.
    const QRegularExpression baseOnly(QStringLiteral("^\\s*") + column +
                                          QStringLiteral("\\s[^\\n]*--\\s*base only"),
                                      QRegularExpression::MultilineOption);
    if (baseOnly.match(text).hasMatch())
        return 0;
    const QRegularExpression line(QStringLiteral("^\\s*") + column +
                                      QStringLiteral("\\s[^\\n]*--\\s*since\\s+(\\d{4})"),
                                  QRegularExpression::MultilineOption);
    const auto lm = line.match(text);
    return lm.hasMatch() ? lm.captured(1).toInt() : 0;
}

// A column that the base has as FLOAT and step 1105 makes double precision.
bool baseFloat(const QString& table, const QString& column)
{
    QFile f(QStringLiteral(":/schema/sql/tables/") + table + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QRegularExpression line(QStringLiteral("^\\s*") + column +
                                      QStringLiteral(" FLOAT,?\\s*--\\s*base only"),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromUtf8(f.readAll())).hasMatch();
}

void upgrade()
{
    runUpgrade(UpgradeSteps::steps1030to1083(), kApp);
}

} // namespace

class TstSteps1 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_keep;
    UpgradedBase m_base; // the base database with its rows, run to 1084 once

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        WorkDate::setToday(QDate(2021, 5, 10));
        m_base.build(kBaseRows,
                     {"BNKSUM", "JOGVEG", "BNK",
                      "PZT", "KARTON", "ALB_ELOIR",
                      "ALB_LAKO_KAPCS", "LAKOK", "THAZ", "ALBETETEK"},
                     UpgradeSteps::steps1030to1083(), kApp,
                     m_keep.filePath(QStringLiteral("upgraded.fdb")));
        // Step 1105 widens two ledger texts: until then they, and the view columns made of
        // them, have the width of the base.
        static const QRegularExpression widened(
            QStringLiteral("\\b(BIZSZ|BIZSZAM|SZLASZAM|SZAMLASZAM)([ /])37/0/40/"));
        const QString narrow = QStringLiteral("\\1\\2") + QStringLiteral("37/0/20/");
        m_base.newDb.columns[QStringLiteral("KARTON")].replaceInStrings(widened, narrow);
        for (auto it = m_base.newDb.objects.begin(); it != m_base.newDb.objects.end(); ++it)
            if (it.key().startsWith(QLatin1String("VIEW ")))
                it.value().replace(widened, narrow);
        // Step 1105 makes the amounts double precision: until then the base's FLOAT columns
        // keep their type, and so do the view columns and procedure parameters made of them;
        // those are compared here without telling the two types apart.
        static const QRegularExpression dbl(QStringLiteral("\\b27/0/8/"));
        const QString flt = QStringLiteral("10/0/4/");
        for (auto it = m_base.newDb.columns.begin(); it != m_base.newDb.columns.end(); ++it)
            for (QString& c : it.value())
                if (baseFloat(it.key(), c.section(QLatin1Char(' '), 0, 0)))
                    c.replace(dbl, flt);
        for (SchemaMetadata* m : {&m_base.newDb, &m_base.after})
            for (auto it = m->objects.begin(); it != m->objects.end(); ++it)
                if (it.key().startsWith(QLatin1String("VIEW ")) ||
                    it.key().startsWith(QLatin1String("PROCEDURE ")))
                    it.value().replace(dbl, flt);
    }

    void cleanupTestCase() { WorkDate::setToday(QDate()); }

    void chainEndsAt1084()
    {
        QCOMPARE(m_base.shown.join(QLatin1Char('\n')), QString());
        QCOMPARE(m_base.log, QStringList()); // the first generation writes no log
        DbFile f(m_base.file);
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1084"));
        QCOMPARE(rows(QStringLiteral("select ertek from \"GLOBAL\" where nev in "
                                     "('prgmain', 'prgmid', 'prgsub', 'jogkell', 'prgver') "
                                     "order by nev")),
                 (QStringList{"0", "0", "47", "4", kApp}));
    }

    // Every column of the upgraded tables stands where the new database has it, with its
    // type and NOT NULL; the columns and objects missing are those of later steps.
    void schemaAsTheNewDatabase()
    {
        QStringList wrong;
        for (auto it = m_base.newDb.columns.cbegin(); it != m_base.newDb.columns.cend(); ++it) {
            const QString& t = it.key();
            QStringList expected;
            for (const QString& c : it.value()) {
                const QString name = c.section(QLatin1Char(' '), 0, 0);
                if (columnSince(t, name) < 1084)
                    expected << c;
            }
            if (expected.isEmpty())
                continue;
            if (m_base.after.columns.value(t) != expected)
                wrong << t + QStringLiteral(": ") + m_base.after.columns.value(t).join(", ") +
                             QStringLiteral("\n  expected: ") + expected.join(", ");
        }
        QCOMPARE(wrong.join(QLatin1Char('\n')), QString());

        QStringList missing;
        for (auto it = m_base.newDb.objects.cbegin(); it != m_base.newDb.objects.cend(); ++it) {
            if (kLaterObjects.contains(it.key()))
                continue;
            if (it.key().startsWith(QLatin1String("INDEX "))
                && indexSince(it.key().mid(6)) >= 1084)
                continue;
            const auto after = m_base.after.objects.constFind(it.key());
            if (after == m_base.after.objects.cend()) {
                missing << it.key();
            } else if (*after != it.value()) {
                missing << it.key() + QStringLiteral(" is ") + *after +
                               QStringLiteral(", expected ") + it.value();
            }
        }
        QStringList extra;
        for (auto it = m_base.after.objects.cbegin(); it != m_base.after.objects.cend(); ++it)
            if (!m_base.newDb.objects.contains(it.key()) && !kDroppedLater.contains(it.key()))
                extra << it.key();
        const QStringList diff = missing + extra.replaceInStrings(QRegularExpression("^"),
                                                                  QStringLiteral("extra "));
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join(QLatin1Char('\n'))));
    }

    // The ranges of the number series derived from the documents, one per condominium, year,
    // kind and prefix; a bank day without a date belongs to no year.
    void bizsRangesFromDocuments()
    {
        DbFile f(m_base.file);
        QCOMPARE(
            rows(QStringLiteral("select THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, "
                                "CURRENTID from BIZS order by TIPUS, PRECODE")),
            (QStringList{"1|2019|B|B|1000|3000|1800", "1|2019|K|K|200000|210000|200009",
                         "1|2019|N|N|4|1000|7", "1|2019|P|P|0|1000|50",
                         "1|2019|P|PB|1000|11000|1005", "1|2019|P|PK|2000|12000|2003",
                         "1|2019|S|S|100000|110000|100020", "1|2019|V|V|300000|310000|300007"}));
        QCOMPARE(rows(QStringLiteral("select EV from YEARS order by EV")),
                 (QStringList{"2019", "2020", "2021"}));
    }

    void dataFixes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("bank days: year, 0 without a date")
            << "select ID, EV from BNKSUM order by ID"
            << QStringList{"1|2019", "2|2019", "3|2019", "4|0"};
        QTest::newRow("incoming invoices: year and head ids")
            << "select BIZSZAM, EV, ID, HBID from BESZLAF order by BIZSZAM"
            << QStringList{"100001|2019|100001|0", "100020|2019|100020|100001"};
        QTest::newRow("incoming items: year and condominium of the head")
            << "select BIZSZAM, EV, THAZID from BESZLAT order by BIZSZAM"
            << QStringList{"100001|2019|1", "100020|2019|1"};
        QTest::newRow("outgoing invoices: year, ids, printed ones closed")
            << "select BIZSZAM, EV, ID, LEZART from KISZLAF order by BIZSZAM"
            << QStringList{"200005|2019|200005|1", "200009|2019|200009|0"};
        QTest::newRow("outgoing items")
            << "select BIZSZAM, EV from KISZLAT" << QStringList{"200005|2019"};
        QTest::newRow("mixed vouchers") << "select f.EV, t.EV from VEGYESF f "
                                           "join VEGYEST t on t.PARENTID = f.ID"
                                        << QStringList{"2019|2019"};
        QTest::newRow("open items")
            << "select ID, EV, HBEV from PONT" << QStringList{"800|2019|2019"};
        QTest::newRow("open-item heads: the one without items is gone")
            << "select ID, EV from PNTL" << QStringList{"700|2019"};
        QTest::newRow("bank item: year of its open item")
            << "select ID, SZLAEV from BNK" << QStringList{"1|2019"};
        QTest::newRow("cash vouchers without an open item")
            << "select ID, SZLAEV from PZT order by ID" << QStringList{"1|0", "2|0", "3|0"};
        // A person whose relationship has ended is shown again; the empty dates are NULL.
        QTest::newRow("persons") << "select ID, JOGEND, SZULDATUM, THANYAD from LAKOK order by ID"
                                 << QStringList{"100|<null>|1970.01.02|100",
                                                "101|<null>|<null>|100", "102|2019.06.30|<null>|0"};
        QTest::newRow("relationships")
            << "select ID, MEGJELENITENDO, AKTIV, THANYAD from ALB_LAKO_KAPCS order by ID"
            << QStringList{"1|1|1|100", "2|1|0|100", "3|1|1|0"};
        // Unit 10 has two shown persons and three rules: each rule once for each of them.
        QTest::newRow("charge rules per person")
            << "select ALB_ID, ELOIR_ID, LAKOID, OSSZEG from ALB_ELOIR "
               "order by ALB_ID, ELOIR_ID, LAKOID"
            << QStringList{"10|1|100|10000", "10|1|101|10000", "10|2|100|2500", "10|2|101|2500",
                           "10|3|100|5000",  "10|3|101|5000",  "11|1|102|8000"};
        QTest::newRow("seed rows")
            << "select (select count(*) from JOG), (select count(*) from SZEREP), "
               "(select count(*) from SZEREP_JOG), (select count(*) from DOLGOZO), "
               "(select count(*) from MERLEG), (select count(*) from EREDKIM), "
               "(select gen_id(SZEREP_ID_GEN, 0) from rdb$database) from rdb$database"
            << QStringList{"102|3|35|1|20|22|3"};
    }
    void dataFixes()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, expected);
        DbFile f(m_base.file);
        QCOMPARE(rows(sql), expected);
    }

    // A database recorded at 1070 runs the step of 1070 twice (the first call resets the
    // classification of the accounts, the second does not); one at 1071 once. Both end at
    // 1084, and step 1083 removes what a reversed cash item left behind.
    void laterStart_data()
    {
        QTest::addColumn<QString>("dbver");
        QTest::addColumn<QString>("besorolas");
        QTest::newRow("1070") << "1070"
                              << "0";
        QTest::newRow("1071") << "1071"
                              << "5";
    }
    void laterStart()
    {
        QFETCH(QString, dbver);
        QFETCH(QString, besorolas);
        DbFile f(m_base.file);
        // The stand-ins of the open-item and cash triggers refuse to run: switched off here.
        switchOffTriggers({"PZT", "PONT", "KARTON"});
        execAll(
            {"INSERT INTO SZREND (ID, FKV, NEV, FA, BESOROLAS) VALUES (1, '311', 'Vevők', 0, 5)",
             "INSERT INTO KARTON (ID, THAZID, NJ, BIZEV, BIZSZAM) VALUES (50, 1, 'P', 2019, 9)",
             "INSERT INTO PONT (ID, EV, PNTL, THAZID, FT) VALUES (850, 2019, 700, 1, 30)",
             "INSERT INTO PZT (ID, THAZID, PZTID, SZLAEV, PONTID, KARTONID, STORNO, FT) "
             "VALUES (10, 1, 3, 2019, 850, 50, 1, 30)"});
        setGlobalValue(QStringLiteral("dbver"), dbver);
        upgrade();
        QCOMPARE(Dialogs::shown().join(QLatin1Char('\n')), QString());
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1084"));
        QCOMPARE(rows(QStringLiteral("select BESOROLAS from SZREND")), QStringList{besorolas});
        QCOMPARE(rows(QStringLiteral("select (select count(*) from KARTON where ID = 50), "
                                     "(select count(*) from PONT where ID = 850) "
                                     "from rdb$database")),
                 QStringList{"0|0"});
    }

    // Step 1030 again after a later statement of it failed: the years already held stay
    // single, and the ranges are dropped and built again from the documents.
    void step1030RunsAgain()
    {
        QList<Upgrade::Step> only1030;
        for (const Upgrade::Step& s : UpgradeSteps::steps1030to1083())
            if (s.versions.first() == 1030)
                only1030 << s;
        TestDb t(TestDb::Base);
        switchOffTriggers({"BNKSUM"});
        execAll({kBaseRows.mid(0, 1) + QStringList{"INSERT INTO BNKSUM (ID, THAZID, BANKID, "
                                                   "TIPUS, NJ, BANKNAP, BANKNAPLO) VALUES "
                                                   "(1, 1, 1, 1, 'B', '2021.03.05', 4321)"}});
        DbRestructure::run(kApp, only1030);
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1031"));
        execAll({"INSERT INTO BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
                 "VALUES (1, 2021, 'S', 'S', 0, 100, 5)",
                 "DELETE FROM YEARS WHERE EV = 2005"});
        setGlobalValue(QStringLiteral("dbver"), QStringLiteral("1030"));
        DbRestructure::run(kApp, only1030);
        QCOMPARE(Dialogs::shown().join(QLatin1Char('\n')), QString());
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1031"));
        QCOMPARE(rows(QStringLiteral("select TIPUS, FIRSTID, LASTID, CURRENTID from BIZS")),
                 QStringList{"B|4000|5000|4321"});
        // An empty ledger: the years run from 2004.
        QCOMPARE(rows(QStringLiteral("select count(*), min(EV), max(EV), count(distinct EV) "
                                     "from YEARS")),
                 QStringList{"18|2004|2021|18"});
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstSteps1)
#include "tst_steps1.moc"

/*
 * Checks the schema that the database builder produces, against both a new database and the older
 * base database that upgrade steps start from. Each slot opens a TestDb, except initTestCase and
 * composedTexts, and then reads through Session::conn() the system tables, the seeded rows, server
 * functions, computed columns, procedures, triggers and exceptions. The helpers in the anonymous
 * namespace wrap counting queries against those system tables. composedTexts alone needs no
 * database: it checks the SQL texts that DbBuilder assembles from the object files, including the
 * text each upgrade step takes.
 */
#include "core/session.h"
#include "schema/dbbuilder.h"
#include "tests/support/basedata.h"
#include "tests/support/testdb.h"

#include <QDate>
#include <QTest>

namespace {

// The read-only relations of the base database with the columns the program reads.
const struct
{
    // Relation name as stored in the system tables, upper case, so that the lookups in
    // failuresOfRelations match it exactly.
    const char* name;
    // Comma-separated column list, pasted verbatim into a select; a name the relation lacks makes
    // that select fail.
    const char* columns;
} kReadOnly[] = {
    {"ALBELF", "ID, THAZID, ALB_ID, LAKOID, JOGCIMID, JOGCIMNEV, JOGCIMTIPUS, SZAMLASZAM, PRIORITY, "
               "ELOIRDAT, FIZHAT, OSSZEG, FKVTIP, THO"},
    {"ALB_INFO", "ALB_ID, ALB_THAZ_ID, ALB_LEPCSOHAZ, ALB_TUL_LAP, ALB_HRSZ, ALB_EM, ALB_KTGH_ID, "
                 "ALB_LAKOK_SZAMA, ALB_LEGM3, ALB_JELLEG_ID, ALB_TULV_ID, ALB_KOMF_ID, ALB_SZOBASZAM, "
                 "ALB_FELSZOBASZAM, ALB_BEFTIP, ALB_VIZORAS, ALB_VIZTOL, ALBSZAM, M2, TERASZM2, "
                 "TAROLOM2, ERKELYM2, GARAZSM2, GKBEALLODB, TERASZDB, TAROLODB, ERKELYDB, GARAZSDB, "
                 "GKBEALLOM2, AKTIV, ALB_HSZ, ALB_AJTO, ALB_TUL_HANYAD, ALB_TERULET"},
    {"ALB_JELLEG_VIEW", "ID, NEV, LAKASTIP, LKTIP"},
    {"BANKNYITO", "ID, BNKID, NEV, BANKSZAM, DATUM, NYITO, BANKTIPUS, TARTOZIK, KOVETEL, THAZID"},
    {"BNKKOV", "ID, TK, FT"},
    {"BNKTART", "ID, TK, FT"},
    {"DIJTIPUS_VIEW", "KOD, NEV, TABLA"},
    {"DIJ_VIEW", "ID, KOD, TOL, IG, MEEGYSEG, AR, NEV"},
    {"DOC", "SZMSZ"},
    {"ELOIRAS", "ID, KOD, NEV"},
    {"FIZMOD", "KOD, NEV"},
    {"FKVOLDAL", "TKJEL, KOD, NEV"},
    {"JCFKV", "ID, FKV, NFK, TK, SZAZ"},
    {"JCFKV1", "ID, FKV, NFK, TK, SZAZ"},
    {"JOGCIMFK0", "KOD, NEV, JOGTIPUS, KTGNEM, BNKFKV, BNKFKVN, BNKTK, PZTFKV, PZTFKVN, PZTTK, "
                  "FKV1, FKV5, FKV1N, FKV5N, TK1, TK5"},
    {"JOGCIMFK1", "KOD, NEV, JOGTIPUS, KTGNEM, BNKFKV, BNKFKVN, BNKTK, PZTFKV, PZTFKVN, PZTTK, "
                  "FKV1, FKV5, FKV1N, FKV5N, TK1, TK5"},
    {"JOGCIMTIPUS", "KOD, NEV"},
    {"JOGCIM_VIEW", "ID, KOD, NEV, TIPUS, JOGNEV, JOGTIPUS, KTGNEMID, TK1, TK2, TK3, TK4, TK5, "
                    "FKV1, FKV2, FKV3, FKV4, FKV5, SZAZ1, SZAZ2, SZAZ3, SZAZ4, SZAZ5, BNKTK, BNKFKV, "
                    "BNKSZAZ, PZTTK, PZTFKV, PZTSZAZ"},
    {"KTGCSOPORT", "KOD, NEV"},
    {"KTGH_VIEW", "ID, KOD, NEV"},
    {"KTGNEM_VIEW", "ID, NEV, TIPUS, TIPUSNEV"},
    {"KTGNTIP_VIEW", "ID, NEV, TIPUS, TIPUSNEV"},
    {"KTGNTW", "ID, THAZID, EV, FCS, FCSN, CS, CSN, KTGN, KTGNEV, ETENY, TERV, TENY, TERVSZORZO, "
               "IATERV, IATENY"},
    {"KTGNTWSUM", "THAZID, EV, FCS, ETENY, TERV, TENY"},
    {"LAKOKAPCS", "ALB_THAZ_ID, ALB_ID, LAKO_ID, LAKO_NEV, ALB_HSZ, ALB_LEPCSOHAZ, ALB_EM, ALB_AJTO"},
    {"LAKOKAPCS_AKTIV", "ID, ALB_THAZ_ID, ALB_ID, LAKO_ID, LAKO_NEV, ALB_CIM, IRSZ, VAROS, CIM, "
                        "AKTIV, MEGJELENITENDO"},
    {"LAKO_CIM", "ALBID, NEV, VAROS, CIM"},
    {"ME_VIEW", "ME, ID"},
    {"NFKNYITO", "ID, DATUM, ROVAT, FKVID, NFK, NJ, FT, SZOVEG, THAZID, FKVTIP, BIZSZAM, STORNO, "
                 "STORNOZVA, STORNOID, JOGCIMID, SZAMLASZAM, ROVATNEV, FKVBIZ"},
    {"NFK_VIEW", "ID, OSZLOP, NEV, ROVIDNEV, NFK, TK"},
    {"ORATIP_VIEW", "ID, NEV, UNIT, DIJTIP, GYARTO"},
    {"PONT_VIEW", "THAZID"},
    {"PZTKOV", "PBIZ, TETEL, TK, FT"},
    {"PZTTART", "PBIZ, TETEL, TK, FT"},
    {"ROVAT_VIEW", "ID, ROVAT, ROVATNEV, NFK, OSZLOP, NEV, ROVIDNEV"},
    {"SBV", "ID, BANKID, BANKSZAM, NEV, PFORG, THAZID"},
    {"SZREND_VIEW", "ID, PARENTID, FKV, RNEV, NEV, CSOP, FA, FRNEV"},
    {"TERMEK_VIEW", "ID, KOD, NEV1, NEV2, SZJ, ME, AFAID, AFAKULCS, AR, NEV, JOGCIMID, JOGCIM"},
    {"THAZ_ORAK_VIEW", "ID, THAZ_ID, NEV, GYARTO, GYSZ, ORAALLAS, UNIT, DATUM, KTGH_NEV, ORATIP_ID, "
                       "KTGH_ID, MH_KOD, DIJTIP_ID"},
    // Stand-ins of the base that the upgrade steps drop without asking.
    {"KW", "THAZID, FOCSOP, KTGFCS, KTGCS, KTG, JOGCIMID, NJ, NAPLO, BIZDATUM, BIZSZ, TK, EFT, BIZEV"},
    {"MEROORAK", "ID, THAZID, ALB_ID, LAKO_ID, NEV, JOGCIMID, AKTIV, ORAAKTIV"},
    {"THAZ_ELOIR_VIEW", "ID, THAZ_ID, ELOIR_NEV, FELOSZT_NEV, KIKNEK_NEV, KIKNEK1_NEV"},
    {"THAZ_ELOIR_KIKNEK_VIEW", "ID, NEV"},
};

// The stand-ins exist in the base only until the views of the new database take their place.
bool isStandIn(const QString& name)
{
    // Exact matches for two names, plus any name with the THAZ_ELOIR prefix, which covers both
    // THAZ_ELOIR_VIEW and THAZ_ELOIR_KIKNEK_VIEW in kReadOnly.
    return name == QLatin1String("KW") || name == QLatin1String("MEROORAK")
           || name.startsWith(QLatin1String("THAZ_ELOIR"));
}

// Runs a one-row select of the listed columns against every kReadOnly relation and collects one
// line per relation whose select the server rejects. An empty result means all passed. The select
// needs no rows, so an empty relation still passes. With base false, a relation that isStandIn
// picks is skipped only when the new database has no relation of that name; if it exists, it must
// answer like the others.
QString failuresOfRelations(bool base)
{
    QStringList failures;
    for (const auto& r : kReadOnly) {
        const QString name = QString::fromLatin1(r.name);
        // The system-table lookup runs only when both earlier conditions hold, so the base
        // database never queries rdb$relations here.
        if (!base && isStandIn(name)
            && Session::conn().scalar(QStringLiteral("select count(*) from rdb$relations where "
                                                     "rdb$relation_name = ?"), {name}).toInt() == 0)
            continue; // the views of the new database are written with the other views
        // Each relation gets its own try, so one failing relation does not hide the failures of
        // later ones.
        try {
            Session::conn().select(QStringLiteral("select first 1 %1 from %2")
                                       .arg(QString::fromLatin1(r.columns), name));
        } catch (const DbError& e) {
            // Prefixes the server's own message with the relation name, so the test output shows
            // which relation failed and why.
            failures << name + QStringLiteral(": ") + e.serverText();
        }
    }
    // Joining with newlines lets QVERIFY2 print every failure on its own line.
    return failures.join(QLatin1Char('\n'));
}

// Reads the first value of a single-value query as an int; a null QVariant from scalar converts to
// 0 through toInt.
int count(const QString& sql, const QVariantList& binds = {})
{
    return Session::conn().scalar(sql, binds).toInt();
}

bool relationExists(const QString& name)
{
    // Names in the system tables are stored in upper case, and the comparison is exact, so callers
    // pass upper-case names.
    return count(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name = ?"),
                 {name}) > 0;
}

bool columnExists(const QString& table, const QString& column)
{
    // Both table and column names must be given in upper case for the same reason.
    return count(QStringLiteral("select count(*) from rdb$relation_fields where "
                                "rdb$relation_name = ? and rdb$field_name = ?"),
                 {table, column}) > 0;
}

bool procedureExists(const QString& name)
{
    return count(QStringLiteral("select count(*) from rdb$procedures where rdb$procedure_name = ?"),
                 {name}) > 0;
}

// Raises the named exception inside an execute block and returns the user text the DbError
// carries; if raisedName is given, it also receives the exception name the error reports. The name
// is spliced into the SQL rather than bound, so it must be a valid identifier. If nothing is
// thrown, the marker text is returned so that any comparison against a real message fails visibly.
QString raisedText(const QString& exceptionName, QString* raisedName = nullptr)
{
    try {
        Session::conn().exec(QStringLiteral("execute block as begin exception %1; end").arg(exceptionName));
    } catch (const DbError& e) {
        if (raisedName)
            *raisedName = e.exceptionName();
        return e.userText();
    }
    return QStringLiteral("<not raised>");
}

} // namespace

// Qt Test class whose private slots run in declaration order; slots ending in _data supply the
// rows for the slot of the same name without the suffix.
class TstObjects : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before any other slot, so the shared test environment is ready before the first
    // TestDb is built.
    void initTestCase() { initTestEnvironment(); }

    // Checks the new database first, in its own block, so that its TestDb is destroyed before the
    // base one is opened; Session::conn() then reaches the base database for the second pass.
    void readOnlyRelationsAnswerTheirColumns()
    {
        {
            TestDb db;
            const QString f = failuresOfRelations(false);
            QVERIFY2(f.isEmpty(), qPrintable(f));
        }
        TestDb base(TestDb::Base);
        const QString f = failuresOfRelations(true);
        QVERIFY2(f.isEmpty(), qPrintable(f));
    }

    // Each row pairs an SQL expression with the text it should give. A null QVariant means SQL
    // NULL is expected, and serverFunctions takes a different branch for those rows.
    void serverFunctions_data()
    {
        QTest::addColumn<QString>("expr");
        QTest::addColumn<QVariant>("expected");
        const QVariant null;
        QTest::newRow("year") << "EXTRACTYEAR(DATE '2024-03-05')" << QVariant("2024");
        QTest::newRow("month") << "EXTRACTMONTH(DATE '2024-03-05')" << QVariant("3");
        QTest::newRow("day") << "EXTRACTDAY(DATE '2024-03-05')" << QVariant("5");
        // Format codes follow strftime style: %Y gives a four-digit year, %m a two-digit month.
        QTest::newRow("datetostr full") << "DATETOSTR(DATE '2024-03-05', '%Y.%m.%d')" << QVariant("2024.03.05");
        QTest::newRow("datetostr month") << "DATETOSTR(DATE '2024-11-25', '%m')" << QVariant("11");
        // Four-digit year text cast to INTEGER and incremented: 2009 + 1 gives 2010.
        QTest::newRow("datetostr year into integer")
            << "CAST(DATETOSTR(DATE '2009-01-31', '%Y') AS INTEGER) + 1" << QVariant("2010");
        // SUBSTR takes 1-based, inclusive positions on the date's text form: positions 1 to 4 give
        // the year, 6 to 7 the month, and joined they give "202403".
        QTest::newRow("substr of a date: yyyymm")
            << "SUBSTR(DATE '2024-03-05', 1, 4) || SUBSTR(DATE '2024-03-05', 6, 7)" << QVariant("202403");
        // STRLEN('7') is 1, so SUBSTR('00', 1, 1) gives "0", and appending '7' yields the
        // two-digit "07".
        QTest::newRow("substr pads an item number")
            << "SUBSTR('00', 1, 2 - STRLEN('7')) || '7'" << QVariant("07");
        // The number is turned into text first: 124 becomes "124", and positions 1 to 2 give "12".
        QTest::newRow("substr of a number") << "SUBSTR(123 + 1, 1, 2)" << QVariant("12");
        QTest::newRow("substr last below first") << "SUBSTR('abc', 3, 2)" << QVariant("");
        QTest::newRow("substr past the end") << "SUBSTR('abc', 2, 50)" << QVariant("bc");
        // Positions count characters, not bytes, so three accented and plain letters come back
        // whole.
        QTest::newRow("substr hungarian") << "SUBSTR('Árvíztűrő', 1, 3)" << QVariant("Árv");
        // Two accented letters and a trailing space count as 3: the trailing space is kept and
        // each multibyte character counts once.
        QTest::newRow("strlen") << "STRLEN('őű ')" << QVariant("3");
        QTest::newRow("ltrim") << "LTRIM('  a b ')" << QVariant("a b ");
        QTest::newRow("rtrim") << "RTRIM('  a b ')" << QVariant("  a b");
        // A negative scale rounds left of the point, so 1234.5 goes to 1000.
        QTest::newRow("round to thousands (built-in)") << "ROUND(1234.5, -3)" << QVariant("1000");
        QTest::newRow("abs (built-in)") << "ABS(-2)" << QVariant("2");
        QTest::newRow("null year") << "EXTRACTYEAR(CAST(NULL AS DATE))" << null;
        QTest::newRow("null datetostr") << "DATETOSTR(NULL, '%Y')" << null;
        QTest::newRow("null substr") << "SUBSTR(NULL, 1, 2)" << null;
        QTest::newRow("null strlen") << "STRLEN(NULL)" << null;
        QTest::newRow("null ltrim") << "LTRIM(NULL)" << null;
        QTest::newRow("null rtrim") << "RTRIM(NULL)" << null;
    }
    // Wraps each expression in a select from rdb$database, which has exactly one row, so scalar
    // returns a single value.
    void serverFunctions()
    {
        QFETCH(QString, expr);
        QFETCH(QVariant, expected);
        TestDb db;
        const QVariant got = Session::conn().scalar(QStringLiteral("select %1 from rdb$database").arg(expr));
        if (expected.isNull()) {
            // On failure, the message prints whatever non-null value came back.
            QVERIFY2(got.isNull(), qPrintable(got.toString()));
        } else {
            QVERIFY(!got.isNull());
            // Compared as text, so integer, numeric and string results all match the expected
            // strings.
            QCOMPARE(got.toString(), expected.toString());
        }
    }

    // Checks the rows the new database is seeded with: counts per table, a few rows read verbatim,
    // the single admin user and the global settings.
    void seedRows()
    {
        TestDb db;
        QCOMPARE(count(QStringLiteral("select count(*) from jog")), 102);
        QCOMPARE(count(QStringLiteral("select count(*) from szerep")), 3);
        QCOMPARE(count(QStringLiteral("select count(*) from szerep_jog where szerep_id = 3")), 35);
        // Equal to the count for szerep_id 3, so every seeded role right belongs to that one role.
        QCOMPARE(count(QStringLiteral("select count(*) from szerep_jog")), 35);
        QCOMPARE(count(QStringLiteral("select count(*) from merleg")), 20);
        QCOMPARE(count(QStringLiteral("select count(*) from eredkim")), 22);
        // No merleg row has a nonzero eevt or revk.
        QCOMPARE(count(QStringLiteral("select count(*) from merleg where eevt <> 0 or revk <> 0")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from nfk where id = oszlop")), 24);
        QCOMPARE(count(QStringLiteral("select count(*) from nfk where tk = 'K'")), 9);
        QCOMPARE(count(QStringLiteral("select count(*) from seged where tabla = 'FELOSZTAS'")), 15);
        QCOMPARE(count(QStringLiteral("select count(*) from seged where tabla = 'KIKNEK'")), 8);
        QCOMPARE(count(QStringLiteral("select count(*) from seged where tabla = 'SAJAT_BANKOK' and kod = 6")), 1);
        QVERIFY(count(QStringLiteral("select count(*) from seged where kod = 1")) > 1);
        const int thisYear = QDate::currentDate().year();
        // Years run from 2004 to the current year, one row each; for example, if the current year
        // is 2025, that is 2025 - 2004 + 1 = 22 rows.
        QCOMPARE(count(QStringLiteral("select min(ev) from years")), 2004);
        QCOMPARE(count(QStringLiteral("select count(*) from years")), thisYear - 2004 + 1);

        // Texts verbatim, misspellings included.
        const struct { int id; int parent; const char* text; int kind; } rights[] = {
            {3, 0, "Adatok", 1}, {52, 5, "Albebtét", 1}, {22, 2, "Mérőóra tipusok és dijak", 0},
            {3217, 321, "Jogviszony megszüntetése", 1}, {421, 4, "Beérkezett számlák könyvelése", 1},
            {82, 8, "Dolgozók", 0}};
        // Each listed jog_id must exist exactly once, with its parent, name and kind as given.
        for (const auto& r : rights) {
            const RowSet rs = Session::conn().select(
                QStringLiteral("select parent_id, jognev, jogtipus from jog where jog_id = ?"), {r.id});
            QCOMPARE(rs.size(), 1);
            QCOMPARE(rs.value(0, QStringLiteral("PARENT_ID")).toInt(), r.parent);
            QCOMPARE(rs.value(0, QStringLiteral("JOGNEV")).toString(), QString::fromUtf8(r.text));
            QCOMPARE(rs.value(0, QStringLiteral("JOGTIPUS")).toInt(), r.kind);
        }
        // These two ids fall between seeded ids but must not be present.
        QCOMPARE(count(QStringLiteral("select count(*) from jog where jog_id in (313, 544)")), 0);
        QCOMPARE(Session::conn().scalar(QStringLiteral("select megnev from merleg where rec_id = 12")).toString(),
                 QStringLiteral("Tôkeváltozás/Eredmény"));
        QCOMPARE(Session::conn().scalar(QStringLiteral("select megnev from eredkim where rec_id = 16")).toString(),
                 QStringLiteral("Ráforditásként nem érvényesithetô kiadások"));
        QCOMPARE(Session::conn().scalar(QStringLiteral("select jel3 from eredkim where rec_id = 9")).toString(),
                 QStringLiteral("08"));

        // The seed creates exactly one user; its login, password, validity dates and default role
        // 3 are checked below.
        const RowSet admin = Session::conn().select(QStringLiteral("select * from dolgozo"));
        QCOMPARE(admin.size(), 1);
        QCOMPARE(admin.value(0, QStringLiteral("LOGINNEV")).toString(), QStringLiteral("rendszergazda"));
        QCOMPARE(admin.value(0, QStringLiteral("JELSZO")).toString(), QString());
        QCOMPARE(admin.value(0, QStringLiteral("ERVKEZDET")).toDate(), QDate(2005, 1, 1));
        QCOMPARE(admin.value(0, QStringLiteral("ERVVEGE")).toDate(), QDate(1899, 12, 30));
        QCOMPARE(admin.value(0, QStringLiteral("ALAPSZEREP_ID")).toInt(), 3);

        // globalValue comes from the test support code; the new database reports the version that
        // composedTexts treats as current.
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1109"));
        QCOMPARE(globalValue(QStringLiteral("jogkell")), QStringLiteral("0"));
        QCOMPARE(globalValue(QStringLiteral("prgmid")), QStringLiteral("49"));
        QCOMPARE(Session::conn().scalar(QStringLiteral("select nev from seged where tabla = 'AFA' and kod = 3")).toString(),
                 QStringLiteral("Adómentes"));
    }

    // Checks that key generators continue after the seeded rows, and that inserting a user links
    // that user to an existing condominium.
    void generatorsStartAfterTheSeededKeys()
    {
        TestDb db;
        Session& s = Session::conn();
        // Inserted before the user, so the DOLGOZO_INSERT call below has a thaz row to link the
        // user to.
        s.exec(QStringLiteral("insert into thaz (id, kod, nev) values (7, 'H7', 'Ház')"));
        Transaction tr;
        // Three roles are seeded, so an ID of 0 lets the procedure draw the next key, 4; a
        // generator starting at 1 would clash with the seed.
        QCOMPARE(s.callProc(QStringLiteral("SZEREP_INSERT"),
                            {{QStringLiteral("ID"), 0}, {QStringLiteral("SZNEV"), QStringLiteral("Könyvelő")},
                             {QStringLiteral("SZTIP"), 1}}).value(QStringLiteral("NEWID")).toInt(), 4);
        // One user is seeded, so the new user gets key 2; DEFSZEREP points at the role created
        // just above.
        QCOMPARE(s.callProc(QStringLiteral("DOLGOZO_INSERT"),
                            {{QStringLiteral("ID"), 0}, {QStringLiteral("LNEV"), QStringLiteral("kata")},
                             {QStringLiteral("TNEV"), QStringLiteral("Kiss Kata")},
                             {QStringLiteral("ETOL"), QDate(2024, 1, 1)}, {QStringLiteral("AKT"), 1},
                             {QStringLiteral("ALAPTIP"), 1}, {QStringLiteral("DEFSZEREP"), 4}})
                     .value(QStringLiteral("NEWID")).toInt(), 2);
        // The checks that follow read after the commit.
        tr.commit();
        // The only thaz is 7, so this row can come only from the user insert linking user 2 to it
        // with the default role 4.
        QCOMPARE(count(QStringLiteral("select count(*) from dolgozo_thaz where user_id = 2 and thaz_id = 7 "
                                      "and szerep_id = 4")), 1);
        // gen_id with a step of 0 reads the generator without advancing it; 0 means nothing has
        // drawn from msz_id_gen yet.
        QCOMPARE(count(QStringLiteral("select gen_id(msz_id_gen, 0) from rdb$database")), 0);
    }

    // Checks that NEW_BIZS adds a number range for one year and type to every condominium that
    // lacks that prefix, and leaves existing ranges untouched.
    void numberRangesGoToCondominiumsThatLackThem()
    {
        TestDb db;
        Session& s = Session::conn();
        s.exec(QStringLiteral("insert into thaz (id, kod) values (1, 'A')"));
        s.exec(QStringLiteral("insert into thaz (id, kod) values (2, 'B')"));
        // Condominium 1 already has the PB range, currently at 7, before any procedure call.
        s.exec(QStringLiteral("insert into bizs (thazid, ev, tipus, precode, firstid, lastid, currentid) "
                              "values (1, 2024, 'P', 'PB', 5, 9, 7)"));
        Transaction tr;
        const QVariantMap pb{{QStringLiteral("EV"), 2024}, {QStringLiteral("TIPUS"), QStringLiteral("P")},
                             {QStringLiteral("PRECODE"), QStringLiteral("PB")},
                             {QStringLiteral("FIRSTID"), 1}, {QStringLiteral("LASTID"), 999}};
        s.callProc(QStringLiteral("NEW_BIZS"), pb);
        QVariantMap pk = pb;
        pk[QStringLiteral("PRECODE")] = QStringLiteral("PK");
        s.callProc(QStringLiteral("NEW_BIZS"), pk);
        // The repeat must add no rows: the count below stays 4 rather than 6.
        s.callProc(QStringLiteral("NEW_BIZS"), pk); // again: harmless
        tr.commit();
        // One cash kind, two prefixes; the existing range keeps its numbers.
        QCOMPARE(count(QStringLiteral("select count(*) from bizs where ev = 2024 and tipus = 'P'")), 4);
        // Still 7 from the preinserted row, not reset to the FIRSTID of 1 passed to the call.
        QCOMPARE(count(QStringLiteral("select currentid from bizs where thazid = 1 and precode = 'PB'")), 7);
        // A newly created range starts its current number at 1.
        QCOMPARE(count(QStringLiteral("select currentid from bizs where thazid = 2 and precode = 'PK'")), 1);
    }

    // The pair (thaz_id, zev) must be unique: the same year may be closed once per condominium but
    // twice for none.
    void uniqueClosedYears()
    {
        TestDb db;
        Session& s = Session::conn();
        s.exec(QStringLiteral("insert into zaras (thaz_id, zev) values (1, 2023)"));
        QVERIFY_THROWS_EXCEPTION(DbError, s.exec(QStringLiteral("insert into zaras (thaz_id, zev) values (1, 2023)")));
        s.exec(QStringLiteral("insert into zaras (thaz_id, zev) values (2, 2023)"));
    }

    // Checks columns the server derives on insert: year and month from the date, side and journal
    // name of the ledger rows, opening balances, and formatted account text.
    void computedColumnsOfTheLedgers()
    {
        TestDb db;
        Session& s = Session::conn();
        s.exec(QStringLiteral("insert into sajat_bankok (id, bankid, nev, bankszam, tipus, thazid) "
                              "values (5, 1, 'OTP', '111111112222222233333333', 0, 1)"));
        // Type 6 with no bankid or account number; the banktipus of this row is later expected to
        // be null.
        s.exec(QStringLiteral("insert into sajat_bankok (id, nev, tipus, thazid) values (6, 'Házpénztár', 6, 1)"));
        s.exec(QStringLiteral("insert into karton (id, thazid, nj, bizdatum, bnkid, tft, kft) "
                              "values (1, 1, 'N', DATE '2024-03-05', 5, 2000, 5000)"));
        s.exec(QStringLiteral("insert into karton (id, thazid, nj, bizdatum, bnkid, tft, kft) "
                              "values (2, 1, 'N', DATE '2024-03-05', 6, 0, 100)"));
        // Row 2 carries only a KFT amount; it reads back side K, the month of its date as HO, and
        // the journal text Nyitó.
        const RowSet k = s.select(QStringLiteral("select ev, ho, tk, naplo from karton where id = 2"));
        QCOMPARE(k.value(0, QStringLiteral("EV")).toInt(), 2024);
        QCOMPARE(k.value(0, QStringLiteral("HO")).toInt(), 3);
        QCOMPARE(k.value(0, QStringLiteral("TK")).toString(), QStringLiteral("K"));
        QCOMPARE(k.value(0, QStringLiteral("NAPLO")).toString(), QStringLiteral("Nyitó"));

        const RowSet bank = s.select(QStringLiteral("select nyito, banktipus, bankszam from banknyito where bnkid = 5"));
        // Opening balance of account 5 is KFT minus TFT of its karton row: 5000 - 2000 = 3000.
        QCOMPARE(bank.value(0, QStringLiteral("NYITO")).toDouble(), 3000.0);
        QVERIFY(!bank.value(0, QStringLiteral("BANKTIPUS")).isNull());
        QVERIFY(s.scalar(QStringLiteral("select banktipus from banknyito where bnkid = 6")).isNull());
        // The name, a space, and the 24-digit account number cut into three groups of 8 joined by
        // hyphens.
        QCOMPARE(s.scalar(QStringLiteral("select pforg from sbv where id = 5")).toString(),
                 QStringLiteral("OTP 11111111-22222222-33333333"));

        // TKJEL K with FT 250 should land in KFT, leaving TFT at 0; EV and HO come from DATUM.
        s.exec(QStringLiteral("insert into fkvkarton (id, datum, tkjel, ft) values (1, DATE '2023-12-31', 'K', 250)"));
        const RowSet f = s.select(QStringLiteral("select ev, ho, tft, kft from fkvkarton"));
        QCOMPARE(f.value(0, QStringLiteral("EV")).toInt(), 2023);
        QCOMPARE(f.value(0, QStringLiteral("HO")).toInt(), 12);
        QCOMPARE(f.value(0, QStringLiteral("TFT")).toDouble(), 0.0);
        QCOMPARE(f.value(0, QStringLiteral("KFT")).toDouble(), 250.0);
    }

    // Checks how a jogcim row is spread into posting rules by the jcfkv and jcfkv1 views and into
    // eloiras and jogcim_view.
    void postingRulesOfALegalTitle()
    {
        TestDb db;
        Session& s = Session::conn();
        // Rovat id 10 is on side T with nfk 1; rovat id 12 is on side K with nfk 7.
        s.exec(QStringLiteral("insert into rovat (id, rovat, nev, nfk, tk) values (10, 101, 'Bank', 1, 'T')"));
        s.exec(QStringLiteral("insert into rovat (id, rovat, nev, nfk, tk) values (12, 701, 'Közös ktg', 7, 'K')"));
        // Rule 1 points at rovat 10 with 100 and no side of its own; rule 2 points at rovat 12
        // with 50 and side T.
        s.exec(QStringLiteral("insert into jogcim (id, kod, nev, tipus, fkv1, szaz1, fkv2, szaz2, tk2) "
                              "values (3, 'KK', 'Közös költség', 1, 10, 100, 12, 50, 'T')"));
        // Ordered by fkv, so row 0 is the rule for rovat 10 and row 1 the rule for rovat 12.
        const RowSet single = s.select(QStringLiteral("select fkv, nfk, tk, szaz from jcfkv where id = 3 order by fkv"));
        QCOMPARE(single.size(), 2);
        QCOMPARE(single.value(0, QStringLiteral("TK")).toString(), QStringLiteral("T")); // no side of its own: the row's
        // Taken from rovat 12's nfk, 7, not from the rovat id.
        QCOMPARE(single.value(1, QStringLiteral("NFK")).toInt(), 7);
        QCOMPARE(single.value(1, QStringLiteral("TK")).toString(), QStringLiteral("T")); // the rule's side
        const RowSet dbl = s.select(QStringLiteral("select fkv, nfk, tk from jcfkv1 where id = 3 order by fkv"));
        QCOMPARE(dbl.size(), 2);
        // Unlike jcfkv, this view reports 12 here, the rovat id of the rule.
        QCOMPARE(dbl.value(1, QStringLiteral("NFK")).toInt(), 12);
        QCOMPARE(dbl.value(1, QStringLiteral("TK")).toString(), QStringLiteral("T")); // the rule's side
        // Creating the jogcim also creates an eloiras row with the same id.
        QCOMPARE(count(QStringLiteral("select count(*) from eloiras where id = 3")), 1);
        // jognev joins kod and nev with " - ".
        QCOMPARE(s.scalar(QStringLiteral("select jognev from jogcim_view where id = 3")).toString(),
                 QStringLiteral("KK - Közös költség"));
    }

    // Checks that exception texts with Hungarian accents reach the client unchanged, both for a
    // fixed list and for every exception in the schema.
    void hungarianExceptionTextsArriveIntact()
    {
        TestDb db;
        const struct { const char* name; const char* text; } texts[] = {
            {"MSZ_DELERR", "Nem törölhető a forgalmi adatok közt szerepel!"},
            {"KAMATLAB_INS_ERR", "Kamatláb duplikáció"},
            {"HIBA", "Hiba!"},
            {"JC_DEL_ALBMERO_ERR", "A jogcím nem törölhető, hivatkozás van rá az albetét mérőórák táblában!"},
            {"JC_DEL_ALBELOIR_ERR", "A jogcím nem törölhető, hivatkozás van rá az előírások táblában!"},
            {"DUPLIKACIO", "Már van ilyen név!"},
            {"THAZ_KTGH_DEL_ERR", "A társasház nem törölhető, költséghelyek tartoznak hozzá!"},
        };
        for (const auto& t : texts) {
            QString name;
            // Texts are UTF-8 in the source, so QString::fromUtf8 is needed for the accented
            // characters to compare equal.
            QCOMPARE(raisedText(QString::fromLatin1(t.name), &name), QString::fromUtf8(t.text));
            QCOMPARE(name, QString::fromLatin1(t.name));
        }
        // Every exception of the schema raises its own stored text.
        const RowSet all = Session::conn().select(
            QStringLiteral("select trim(rdb$exception_name) n, rdb$message m from rdb$exceptions"));
        // A lower bound only, so adding exceptions does not break the test; each one found is then
        // raised and compared.
        QVERIFY(all.size() >= 21);
        for (int i = 0; i < all.size(); ++i)
            QCOMPARE(raisedText(all.value(i, QStringLiteral("N")).toString()),
                     all.value(i, QStringLiteral("M")).toString());
    }

    // Every procedure and trigger of the object files is in a new database with its real
    // body: none is missing and none is a stand-in that refuses to run.
    void everyProcedureAndTriggerIsReal()
    {
        // Compares the names the object files declare with the procedures and user triggers
        // present in the database, and then makes sure the PENDING_OBJECT marker appears nowhere:
        // not as an exception, not in any object's source, and not in any object file.
        TestDb db;
        const QStringList wanted = DbBuilder::objectNames(QStringLiteral("procedures")) +
                                   DbBuilder::objectNames(QStringLiteral("triggers"));
        // A lower bound that guards against objectNames finding no files, which would make the
        // comparison below pass trivially.
        QVERIFY(wanted.size() > 200);
        // The system_flag filter belongs to the trigger half of the union only; coalesce makes a
        // null flag count as a user trigger.
        const QStringList present = rows(QStringLiteral(
            "select trim(rdb$procedure_name) from rdb$procedures "
            "union select trim(rdb$trigger_name) from rdb$triggers "
            "where coalesce(rdb$system_flag, 0) = 0"));
        QStringList missing;
        for (const QString& n : wanted)
            if (!present.contains(n))
                missing << n;
        // Comparing the joined names to an empty string makes a failure print exactly which
        // objects were not found.
        QCOMPARE(missing.join(QLatin1Char(' ')), QString());
        QCOMPARE(count(QStringLiteral("select count(*) from rdb$exceptions "
                                      "where rdb$exception_name = 'PENDING_OBJECT'")), 0);
        QCOMPARE(rows(QStringLiteral(
                     "select trim(rdb$procedure_name) from rdb$procedures where "
                     "upper(rdb$procedure_source) containing 'PENDING_OBJECT' "
                     "union select trim(rdb$trigger_name) from rdb$triggers where "
                     "upper(rdb$trigger_source) containing 'PENDING_OBJECT'")).join(QLatin1Char(' ')),
                 QString());
        // Nor does the base or any step take a stand-in from the files.
        for (const QString& folder : {QStringLiteral("procedures"), QStringLiteral("triggers"),
                                      QStringLiteral("base/procedures"), QStringLiteral("base/triggers")})
            for (const QString& rel : DbBuilder::objectFiles(folder))
                QVERIFY2(!DbBuilder::objectText(rel).contains(QStringLiteral("PENDING_OBJECT")),
                         qPrintable(rel));
    }

    // The two triggers of a pair come from one file: each its own firing (1 before insert,
    // 2 after insert, 3 before update, 4 after update) and position, one source.
    void triggerPairsFromOneFile_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("firstType");
        QTest::addColumn<int>("secondType");
        QTest::addColumn<int>("position");
        const struct {
            const char *first, *second;
            int t1, t2, pos;
        } pairs[] = {
            {"BNK_BI", "BNK_AU", 1, 3, 0},
            {"PZT_BI", "PZT_AU", 1, 3, 0},
            {"VEGYEST_BI", "VEGYEST_AU1", 1, 3, 0},
            {"BESZLAF_BI", "BESZLAF_AU", 2, 4, 0},
            {"KISZLAF_BI", "KISZLAF_AU", 2, 4, 1},
            {"KISZLAT_BI", "KISZLAT_BU", 1, 3, 0},
            {"BESZLAT_BI", "BESZLAT_BU", 1, 3, 1},
            {"BESZLAT_AI", "BESZLAT_AU", 2, 4, 1},
            {"KISZLAT_AI", "KISZLAT_AU", 2, 4, 1},
            {"VEGYEST_AI0", "VEGYEST_AU0", 2, 4, 0},
            {"PONT_AI0", "PONT_AU0", 1, 3, 0},
            {"PONT_AI1", "PONT_AU1", 2, 4, 1},
            {"ALB_ORAK_ALLAS_BI", "ALB_ORAK_ALLAS_BU", 1, 3, 0},
        };
        for (const auto& p : pairs)
            QTest::newRow(p.first) << QString::fromLatin1(p.first) << QString::fromLatin1(p.second)
                                   << p.t1 << p.t2 << p.pos;
    }

    // Reads both triggers of a pair and checks that they sit on one relation, have the listed
    // types, share one position, are both active and share one source starting with AS.
    void triggerPairsFromOneFile()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, firstType);
        QFETCH(int, secondType);
        QFETCH(int, position);
        TestDb db;
        const RowSet rs = Session::conn().select(
            QStringLiteral("select trim(rdb$trigger_name), trim(rdb$relation_name), "
                           "rdb$trigger_type, rdb$trigger_sequence, "
                           "coalesce(rdb$trigger_inactive, 0), rdb$trigger_source "
                           "from rdb$triggers where rdb$trigger_name in (?, ?) order by 1"),
            {first, second});
        // Both names must exist; a single row would mean one trigger of the pair is absent.
        QCOMPARE(rs.size(), 2);
        // The rows come in name order, which need not match the pair order: VEGYEST_AU1 sorts
        // before VEGYEST_BI, so there a is 1 and b is 0.
        const int a = rs.rows[0][0].toString() == first ? 0 : 1;
        const int b = 1 - a;
        QCOMPARE(rs.rows[a][1].toString(), rs.rows[b][1].toString());
        QCOMPARE(rs.rows[a][2].toInt(), firstType);
        QCOMPARE(rs.rows[b][2].toInt(), secondType);
        QCOMPARE(rs.rows[a][3].toInt(), position);
        QCOMPARE(rs.rows[b][3].toInt(), position);
        // A null inactive flag reads as 0; the sum is 0 only when neither trigger is marked
        // inactive.
        QCOMPARE(rs.rows[a][4].toInt() + rs.rows[b][4].toInt(), 0);
        QVERIFY(rs.rows[a][5].toString().startsWith(QStringLiteral("AS")));
        QCOMPARE(rs.rows[a][5].toString(), rs.rows[b][5].toString());
        // Either name finds the one file.
        const QString root = QStringLiteral(":/schema/sql/");
        // Looking up the second name must resolve to the file named after the first.
        QCOMPARE(DbBuilder::objectPath(root, QStringLiteral("triggers/%1.sql").arg(second)),
                 root + QStringLiteral("triggers/%1.sql").arg(first));
    }

    // Checks that the base database is at version 1030 and holds exactly the objects that later
    // upgrade steps expect: those they alter exist, and those they create do not.
    void baseDatabaseAtVersion1030()
    {
        TestDb db(TestDb::Base);
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1030"));
        bool found = true;
        globalValue(QStringLiteral("jogkell"), &found);
        QVERIFY(!found); // step 1048 inserts it and must not meet an existing row
        // These three global settings must already exist in the base.
        for (const char* n : {"prgmain", "prgmid", "prgsub"}) {
            globalValue(QString::fromLatin1(n), &found);
            QVERIFY2(found, n);
        }
        // Relations that later steps create must not exist yet, or their create statements would
        // fail.
        for (const char* t : {"YEARS", "BIZS", "JOG", "DOLGOZO", "MSZ", "KESKAM", "ZARAS", "MERLEG", "KIEGTIPS",
                              "THAZ_KIEG", "SZREND_TEMP"})
            QVERIFY2(!relationExists(QString::fromLatin1(t)), t);
        QVERIFY(!columnExists(QStringLiteral("BNKSUM"), QStringLiteral("EV")));
        QVERIFY(!columnExists(QStringLiteral("BESZLAT"), QStringLiteral("THAZID")));
        QVERIFY(!columnExists(QStringLiteral("ROVAT"), QStringLiteral("ELLENROVAT")));
        // Unlike the three columns above, NAPLO is already present in the base.
        QVERIFY(columnExists(QStringLiteral("KARTON"), QStringLiteral("NAPLO")));
        QCOMPARE(count(QStringLiteral("select count(*) from rdb$relation_constraints where "
                                      "rdb$relation_name = 'BESZLAF' and rdb$constraint_type = 'PRIMARY KEY'")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from rdb$relation_fields where rdb$relation_name = 'VEGYEST' "
                                      "and rdb$field_name in ('THAZID', 'ID', 'TETEL') and rdb$null_flag = 1")), 3);
        // The base holds an older text for this AFA row than the new database does, as seedRows
        // shows.
        QCOMPARE(Session::conn().scalar(QStringLiteral("select nev from seged where tabla = 'AFA' and kod = 3")).toString(),
                 QStringLiteral("Tárgyi adómentes"));
        // The server function the base declares; serverFunctions exercises it in the new database.
        QCOMPARE(count(QStringLiteral("select count(*) from rdb$functions where rdb$function_name = 'EXTRACTYEAR'")), 1);
        // What the steps alter must be there; what they create must not.
        for (const char* p : {"RUNSCRIPT", "KISZLAT_INSERT", "KTGNT_UPD", "ALBT_ELOIRAS_KONYV_INS", "DIJAK_INSERT"})
            QVERIFY2(procedureExists(QString::fromLatin1(p)), p);
        for (const char* p : {"NEW_BIZS", "SZEREP_INSERT", "KSZL_CLOSE", "MSZ_INSERT"})
            QVERIFY2(!procedureExists(QString::fromLatin1(p)), p);
        // All four triggers must exist in the base.
        QCOMPARE(count(QStringLiteral("select count(*) from rdb$triggers where rdb$trigger_name in "
                                      "('VEGYEST_AD0', 'THAZ_BD', 'ALB_ELOIR_FORG_BI', 'ALB_ELOIR_FORG_BD')")), 4);
        QVERIFY(!relationExists(QStringLiteral("KRT")));

        // RUNSCRIPT runs a definition passed as text.
        Session::conn().exec(QStringLiteral("execute procedure runscript(?)"),
                             {QStringLiteral("create view T_NEV as select nev from thaz where nev = 'ő'")});
        QVERIFY(relationExists(QStringLiteral("T_NEV")));
    }

    // Checks the texts DbBuilder composes without opening a database: column definitions,
    // base-kind table statements, and the procedure text each upgrade step sees.
    void composedTexts()
    {
        QCOMPARE(DbBuilder::columnDefinition(QStringLiteral("BNK"), QStringLiteral("KTGH")),
                 QStringLiteral("KTGH INTEGER DEFAULT 0"));
        // The table and column are given in lower case, yet the definition is found and the column
        // name comes back in upper case.
        QCOMPARE(DbBuilder::columnDefinition(QStringLiteral("lakok"), QStringLiteral("email")),
                 QStringLiteral("EMAIL VARCHAR(100) CHARACTER SET WIN1250 COLLATE PXW_HUNDC"));
        // A column the table lacks gives an empty string.
        QCOMPARE(DbBuilder::columnDefinition(QStringLiteral("BNK"), QStringLiteral("NINCS")), QString());
        QVERIFY(DbBuilder::objectText(QStringLiteral("tables/BNK")).contains(QStringLiteral("MSZ INTEGER DEFAULT 0,")));
        // The base kind leaves out the ELLENROVAT column and the PK_ROVAT constraint, and ends on
        // the TK column.
        const QStringList rovat = DbBuilder::statements(QStringLiteral(":/schema/sql/tables/ROVAT.sql"),
                                                        DbBuilder::Kind::Base);
        QCOMPARE(rovat.size(), 1);
        QVERIFY(!rovat[0].contains(QStringLiteral("ELLENROVAT")));
        QVERIFY(!rovat[0].contains(QStringLiteral("PK_ROVAT")));
        QVERIFY(rovat[0].endsWith(QStringLiteral("TK VARCHAR(1)\n)")));
        // An upgrade step takes a procedure without the lines of later steps.
        const QString path = QStringLiteral(":/schema/sql/procedures/LAKO_INSERT.sql");
        // Text as the step at version 1036 sees it; lines marked for later steps are left out.
        const QString at1036 = DbBuilder::statementsAt(path, 1036).join(QString());
        const QString at1093 = DbBuilder::statementsAt(path, 1093).join(QString());
        QVERIFY(!at1036.contains(QStringLiteral("L.EMAIL = :EMAIL")));
        QVERIFY(!at1036.contains(QStringLiteral("J.ALKID = K.ID")));
        QVERIFY(at1093.contains(QStringLiteral("L.EMAIL = :EMAIL")));
        QVERIFY(at1093.contains(QStringLiteral("J.ALKID = K.ID")));
        // The marker comments are stripped from the text that is returned.
        QVERIFY(!at1093.contains(QStringLiteral("-- since")));
        // The default texts equal those at 1109, the version seedRows expects in a new database.
        QCOMPARE(DbBuilder::statements(path), DbBuilder::statementsAt(path, 1109));
        // A line replaced by a later step's stays in the texts before that step only.
        const QString rows = QStringLiteral(":/schema/sql/procedures/ROVAT_INSERT.sql");
        const QString own = QStringLiteral("GEN_ID(ROVAT_ID_GEN, 1)");
        const QString shared = QStringLiteral("GEN_ID(KONYVSZAMLA_ID_GEN, 1)");
        // Up to 1104 the procedure draws from its own generator; from 1105 on it draws from the
        // shared one.
        const QString at1104 = DbBuilder::statementsAt(rows, 1104).join(QString());
        const QString at1105 = DbBuilder::statementsAt(rows, 1105).join(QString());
        QVERIFY(at1104.contains(own) && !at1104.contains(shared));
        QVERIFY(!at1105.contains(own) && at1105.contains(shared));
        QVERIFY(!at1104.contains(QStringLiteral("-- before")));
        QCOMPARE(DbBuilder::statements(rows), DbBuilder::statementsAt(rows, 1109));
        // A line one step brought and a later one replaced is in the texts between them only.
        const QString invoice = QStringLiteral(":/schema/sql/procedures/BESZLAFKV_UPD.sql");
        const QString alone = QStringLiteral("KEREKIT(SUM(T.BRUTTOFT * (R.SZAZ / 100)), 2)");
        const QString running = QStringLiteral("OVER (PARTITION BY T.TETEL, R.TK ORDER BY R.FKV)");
        // Texts at steps 1105 to 1108, then the current text, then the base text.
        QStringList texts;
        for (const int at : {1105, 1106, 1107, 1108})
            texts << DbBuilder::statementsAt(invoice, at).join(QString());
        texts << DbBuilder::statements(invoice).join(QString())
              << DbBuilder::statements(invoice, DbBuilder::Kind::Base).join(QString());
        QStringList found;
        // Encodes each text as two digits: the first is 1 if it holds the plain sum, the second is
        // 1 if it holds the running window.
        for (const QString& t : texts)
            found
                << QStringLiteral("%1%2").arg(int(t.contains(alone))).arg(int(t.contains(running)));
        // The plain sum appears at 1106 and stays until 1108 replaces it with the window, which
        // the current text keeps; 1105 and the base hold neither.
        QCOMPARE(found, (QStringList{"00", "10", "10", "01", "01", "00"}));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstObjects)
#include "tst_objects.moc"

// The condominium row: its procedures and delete trigger, the field checks and the work
// that follows every save.
#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "core/session.h"
#include "register/thaz.h"
#include "tests/support/basedata.h"
#include "tests/support/fixture.h"
#include "tests/support/testdb.h"

#include <QTest>
#include <memory>

namespace {

Session& s()
{
    return Session::conn();
}

// Each statement runs in its own committed Transaction, so the rows exist before THaz::remove and
// the counts look for them.
void exec(const QString& sql, const QVariantList& binds = {})
{
    Transaction t;
    s().exec(sql, binds);
    t.commit();
}

// The first column of the first row as an int. A NULL result converts to 0.
int count(const QString& sql, const QVariantList& binds = {})
{
    return s().scalar(sql, binds).toInt();
}

// A record that passes every check, as the "all good" row of checks shows. Tests change only the
// field they examine, and kod tells rows apart.
THaz::Record sample(const QString& kod)
{
    THaz::Record r;
    r.kod = kod;
    r.nev = QStringLiteral("Őszirózsa Társasház");
    r.irszam = QStringLiteral("1111");
    r.varos = QStringLiteral("Budapest");
    r.utca = QStringLiteral("Fő utca");
    r.haz = QStringLiteral("12");
    r.tulHanyad = QStringLiteral("10000");
    r.kezelesKezd = QDate(2020, 1, 1);
    r.kozKepTel = QStringLiteral("-");
    return r;
}

// The exception a delete of the condominium raised, "" when it went through.
QString deleteRefusal(int id)
{
    // The exception's name is returned so data rows can name the refusal the trigger raised.
    try {
        THaz::remove(id);
        return {};
    } catch (const DbError& e) {
        return e.exceptionName();
    }
}

} // namespace

// Every test gets a new TestDb. cleanup clears dm first because some tests point it at a local Tdm
// that no longer exists after the test.
class TstTHaz : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { m_db = std::make_unique<TestDb>(); }
    void cleanup()
    {
        dm = nullptr;
        m_db.reset();
    }

    // A new condominium under the next id with every column; the same id rewrites it.
    void insertAndUpdate()
    {
        THaz::Record r = sample(QStringLiteral("A1"));
        r.adoszam = QStringLiteral("12345678-1-42");
        r.fkvTipus = 1;
        r.lksz = 1;
        r.szerzodes = QDate(2019, 12, 1);
        r.kozKepTel = QStringLiteral("+36 1 234 5678");
        // Id 0 means a new row, and save returns the id it was given. The same id passed back
        // rewrites that row.
        const int id = THaz::save(r, 0);
        QVERIFY(id > 0);
        // The dashes of the tax number are dropped, 12345678-1-42 becoming 12345678142. An unset
        // end date is stored as 1899.12.30, and the unset representative's name as NULL.
        QCOMPARE(rows(QStringLiteral(
                     "select KOD, NEV, IRSZAM, ADOSZAM, char_length(TB_SZAM), HRSZ, FKV_TIPUS, LKSZ, "
                     "TUL_HANYAD, KEZELES_KEZD, KEZELES_VEGE, KEZELESI_SZERZODES, KOZ_KEP_NEV, "
                     "KOZ_KEP_TEL from THAZ")),
                 QStringList(QStringLiteral("A1|Őszirózsa Társasház|1111|12345678142|1|<null>|1|1|"
                                            "10000|2020.01.01|1899.12.30|2019.12.01|<null>|"
                                            "+36 1 234 5678")));
        r.nev = QStringLiteral("Új név");
        r.adoszam.clear();
        r.kezelesVege = QDate(2021, 6, 30);
        QCOMPARE(THaz::save(r, id), id);
        // A cleared tax number is stored as NULL, and the new end date replaces 1899.12.30.
        QCOMPARE(rows(QStringLiteral("select ID, NEV, ADOSZAM, KEZELES_VEGE from THAZ")),
                 QStringList(QString::number(id) + QStringLiteral("|Új név|<null>|2021.06.30")));
        // A representative's phone longer than the column is refused by the server.
        r.kozKepTel = QString(21, QLatin1Char('1'));
        QVERIFY_THROWS_EXCEPTION(DbError, THaz::save(r, id));
    }

    // The delete trigger refuses in its order; a free condominium goes with its roles.
    void deleteRefusals_data()
    {
        // Each row adds one more kind of dependent row. The refusal named is always the one for
        // the kind the trigger checks first: "ledger lines" has account, cost centre and ledger
        // rows, and KARTON refuses.
        QTest::addColumn<QStringList>("rowsIn");
        QTest::addColumn<QString>("refusal");
        const QString alb = QStringLiteral("insert into ALBETETEK (ID, THAZ_ID) values (1, 1)");
        const QString krt = QStringLiteral("insert into KARTON (ID, THAZID) values (1, 1)");
        const QString ktgh =
            QStringLiteral("insert into KTGH (ID, KOD, NEV, THAZ_ID) values (1, 'K', 'K', 1)");
        const QString bnk =
            QStringLiteral("insert into SAJAT_BANKOK (ID, NEV, THAZID) values (1, 'B', 1)");
        QTest::newRow("units first") << QStringList{bnk, ktgh, krt, alb} << "THAZ_ALBETET_DEL_ERR";
        QTest::newRow("ledger lines") << QStringList{bnk, ktgh, krt} << "THAZ_KARTON_DEL_ERR";
        QTest::newRow("cost centres") << QStringList{bnk, ktgh} << "THAZ_KTGH_DEL_ERR";
        QTest::newRow("own accounts") << QStringList{bnk} << "THAZ_BNK_DEL_ERR";
        QTest::newRow("nothing") << QStringList{} << "";
    }
    void deleteRefusals()
    {
        QFETCH(QStringList, rowsIn);
        QFETCH(QString, refusal);
        // The inserts in rowsIn refer to condominium 1, so the first save must get id 1.
        const int id = THaz::save(sample(QStringLiteral("A1")), 0);
        QCOMPARE(id, 1);
        THaz::save(sample(QStringLiteral("A2")), 0);
        addTestUser({});
        // Gives every employee role 2 on condominium 1. The roles must vanish with an allowed
        // delete and stay after a refused one.
        exec(QStringLiteral("insert into DOLGOZO_THAZ (USER_ID, THAZ_ID, SZEREP_ID) "
                            "select USER_ID, 1, 2 from DOLGOZO"));
        const int roles = count(QStringLiteral("select count(*) from DOLGOZO_THAZ"));
        QVERIFY(roles > 0);
        for (const QString& r : rowsIn)
            exec(r);
        QCOMPARE(deleteRefusal(id), refusal);
        // A refused delete leaves the condominium and all of its roles. An allowed delete removes
        // both, so no role rows remain at all.
        QCOMPARE(count(QStringLiteral("select count(*) from THAZ where ID = 1")),
                 refusal.isEmpty() ? 0 : 1);
        QCOMPARE(count(QStringLiteral("select count(*) from DOLGOZO_THAZ")),
                 refusal.isEmpty() ? 0 : roles);
    }

    // The checks in their order, with their messages; the identifier is bound, so a quote
    // in it is only a character, and in edit mode the row itself does not collide.
    void checks_data()
    {
        // "change" is field=value. "O'B" is already saved as the own row, so "identifier taken"
        // collides with it in insert mode, while edit mode 2 with the own id does not.
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("editMode");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("all good") << "" << 1 << int(THaz::NoField) << "";
        QTest::newRow("no identifier") << "kod= " << 1 << int(THaz::Kod)
                                       << "Azonosító megadása kötelező";
        QTest::newRow("identifier taken") << "kod=O'B" << 1 << int(THaz::Kod)
                                          << "Van már ilyen kód azonosító";
        QTest::newRow("own identifier while editing") << "kod=O'B" << 2 << int(THaz::NoField) << "";
        QTest::newRow("quote, not taken") << "kod=x' or '1'='1" << 1 << int(THaz::NoField) << "";
        // The empty expected message is compared too. checkAll must overwrite "unset" with "" when
        // it flags the name.
        QTest::newRow("no name") << "nev=" << 1 << int(THaz::Nev) << "";
        QTest::newRow("short postcode")
            << "irszam=111" << 1 << int(THaz::Irszam) << "Az irányítószám négy számjegyből áll";
        QTest::newRow("no postcode")
            << "irszam=" << 1 << int(THaz::Irszam) << "Irányítószám megadása kötelező";
        QTest::newRow("partial tax number") << "adoszam=1234567" << 1 << int(THaz::Adoszam)
                                            << "Kérem ellenőrizze, hogy helyesen írta-e be az adószámot";
        QTest::newRow("share not a number") << "tulHanyad=12a" << 1 << int(THaz::TulHanyad)
                                            << "A tulajdoni hányad csak szám lehet";
        QTest::newRow("no start") << "kezd=" << 1 << int(THaz::KezelesKezd)
                                  << "Kezelésbe vétel megadása kötelező";
        QTest::newRow("release before start") << "vege=2019-12-31" << 1 << int(THaz::KezelesVege)
                                              << "Hibás dátum!\nA lezárás nem lehet korábbi, mint a kezdet!";
        QTest::newRow("release on the start day") << "vege=2020-01-01" << 1 << int(THaz::NoField) << "";
    }
    void checks()
    {
        QFETCH(QString, change);
        QFETCH(int, editMode);
        QFETCH(int, field);
        QFETCH(QString, message);
        const int own = THaz::save(sample(QStringLiteral("O'B")), 0);
        THaz::Record r = sample(QStringLiteral("NEW"));
        // section(…, 1) keeps everything after the first '=', so "kod=x' or '1'='1" sets kod to
        // "x' or '1'='1" with its inner '=' characters.
        const QString key = change.section(QLatin1Char('='), 0, 0);
        const QString value = change.section(QLatin1Char('='), 1);
        if (key == QLatin1String("kod"))
            r.kod = value;
        else if (key == QLatin1String("nev"))
            r.nev = value;
        else if (key == QLatin1String("irszam"))
            r.irszam = value;
        else if (key == QLatin1String("adoszam"))
            r.adoszam = value;
        else if (key == QLatin1String("tulHanyad"))
            r.tulHanyad = value;
        else if (key == QLatin1String("kezd"))
            r.kezelesKezd = QDate();
        else if (key == QLatin1String("vege"))
            r.kezelesVege = QDate::fromString(value, Qt::ISODate);
        // The sentinel is checked only when a field is flagged; a NoField result may leave it as
        // it is.
        QString shown = QStringLiteral("unset");
        QCOMPARE(int(THaz::checkAll(r, editMode, own, &shown)), field);
        if (field != THaz::NoField)
            QCOMPARE(shown, message);
    }

    // A start year missing from the years enters them; every year gets the seven ranges for
    // every condominium; a second save adds nothing.
    void afterSaveYearsAndRanges()
    {
        Tdm tdm;
        // afterSave works on dm's datasets, so a local Tdm with its start datasets open stands in
        // for the program's. cleanup clears the pointer afterwards.
        dm = &tdm;
        tdm.openStartDatasets();
        QCOMPARE(count(QStringLiteral("select count(*) from YEARS where EV = 2001")), 0);
        THaz::save(sample(QStringLiteral("A1")), 0);
        THaz::Record r = sample(QStringLiteral("A2"));
        r.kezelesKezd = QDate(2001, 5, 1);
        THaz::save(r, 0);
        // 2001 was missing from YEARS, and the second condominium starts in 2001. afterSave(2001)
        // adds that year once, and dm->Years shows the new row.
        THaz::afterSave(2001);
        QCOMPARE(count(QStringLiteral("select count(*) from YEARS where EV = 2001")), 1);
        QVERIFY(dm->Years->findRow(QStringLiteral("EV"), 2001) >= 0);
        const int years = count(QStringLiteral("select count(*) from YEARS"));
        const QString perHouse = QStringLiteral(
            "select count(*) from BIZS where THAZID = ? and EV in (select EV from YEARS)");
        // Both condominiums get seven ranges for each year in YEARS. With three years, for
        // example, that is 21 rows per condominium.
        QCOMPARE(count(perHouse, {1}), 7 * years);
        QCOMPARE(count(perHouse, {2}), 7 * years);
        QCOMPARE(rows(QStringLiteral("select TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID from BIZS "
                                     "where THAZID = 2 and EV = 2001 order by FIRSTID, PRECODE")),
                 (QStringList{"B|B|0|1000|0", "N|N|0|1000|0", "P|PB|10000|19999|10000",
                              "P|PK|20000|29999|20000", "V|V|30000|39999|30000",
                              "S|S|100000|199999|100000", "K|K|200000|299999|200000"}));
        const int all = count(QStringLiteral("select count(*) from BIZS"));
        // A second afterSave of the same year must change neither the range count nor the year
        // count.
        THaz::afterSave(2001);
        QCOMPARE(count(QStringLiteral("select count(*) from BIZS")), all);
        QCOMPARE(count(QStringLiteral("select count(*) from YEARS")), years);
    }

    // With rights on every employee gets the base role of the condominiums where he has
    // none.
    void afterSaveRoles()
    {
        Tdm tdm;
        dm = &tdm;
        tdm.openStartDatasets();
        const bool was = JogKellBe;
        // JogKellBe is restored before the comparison, so a failed QCOMPARE cannot leave it true
        // for later tests.
        JogKellBe = true;
        addTestUser({});
        const int id = THaz::save(sample(QStringLiteral("A1")), 0);
        THaz::afterSave(2020);
        JogKellBe = was;
        // Every employee row must now have role 2 on the new condominium: one role row per DOLGOZO
        // row.
        QCOMPARE(count(QStringLiteral("select count(*) from DOLGOZO_THAZ where THAZ_ID = ? "
                                      "and SZEREP_ID = 2"),
                       {id}),
                 count(QStringLiteral("select count(*) from DOLGOZO")));
    }

    void pageCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("expected");
        // With " - " in the caption, the new title replaces the text before the first dash.
        // Without it, the new title is put in front of the whole caption: "Társasház Info" +
        // "Társasház Lista".
        QTest::newRow("with a dash") << "Társasház Lista - A1 - (1111 Budapest, Fő utca 12)"
                                     << "Társasház Info - A1 - (1111 Budapest, Fő utca 12)";
        QTest::newRow("without") << "Társasház Lista" << "Társasház InfoTársasház Lista";
    }
    void pageCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, expected);
        QCOMPARE(THaz::pageCaption(caption, QStringLiteral("Társasház Info")), expected);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstTHaz)
#include "tst_thaz.moc"

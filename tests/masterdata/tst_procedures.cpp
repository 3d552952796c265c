// The procedures of the fee types, units, journal-ledger rows, chart of accounts and cost
// types: what they write and what they refuse, with which named exception.
#include "core/controls/codetable.h"
#include "core/session.h"
#include "tests/support/testdb.h"

#include <QTest>

namespace {

// All helpers here go through the same Session::conn connection that CodeTable works on.
Session& s()
{
    return Session::conn();
}

// Returns the first column of the first row as an integer; every caller passes a count(*) query.
int count(const QString& sql, const QVariantList& binds = {})
{
    return s().scalar(sql, binds).toInt();
}

// Runs a procedure in a transaction; the name of the exception it raised, "" when none.
QString refusalOf(const QString& proc, const QVariantMap& inputs, QString* text = nullptr)
{
    // CodeTable::write runs the procedure and an empty string means it went through; on a DbError
    // the user text is copied out when asked for, and the exception name is returned, or the
    // server text when the error carries no name, so a failure without a named exception still
    // gives a non-empty result.
    try {
        CodeTable::write(proc, inputs);
        return {};
    } catch (const DbError& e) {
        if (text)
            *text = e.userText();
        return e.exceptionName().isEmpty() ? e.serverText() : e.exceptionName();
    }
}

// Runs a statement with bound values on the shared connection, for the fixture rows and settings.
void exec(const QString& sql, const QVariantList& binds = {})
{
    s().exec(sql, binds);
}

// A small ledger: rows of columns 1 (T), 2 (K), 9 (one-sided) and an account tree
// 3 > 38 > 384 beside 5.
void ledgerFixture()
{
    // Row 1 is ROVAT 10 in column 1 on side T, row 2 ROVAT 20 in column 2 on side K, and row 3
    // ROVAT 90 in column 9 on side K; ELLENROVAT and BESOROLAS start at 0.
    exec(QStringLiteral("insert into ROVAT (ID, ROVAT, ROVIDNEV, NEV, NFK, TK, ELLENROVAT, "
                        "BESOROLAS) values (1, 10, 'Bank be', 'Bank bevétel', 1, 'T', 0, 0)"));
    exec(QStringLiteral("insert into ROVAT (ID, ROVAT, ROVIDNEV, NEV, NFK, TK, ELLENROVAT, "
                        "BESOROLAS) values (2, 20, 'Bank ki', 'Bank kiadás', 2, 'K', 0, 0)"));
    exec(QStringLiteral("insert into ROVAT (ID, ROVAT, ROVIDNEV, NEV, NFK, TK, ELLENROVAT, "
                        "BESOROLAS) values (3, 90, 'Egyéb', 'Egyéb bevétel', 9, 'K', 0, 0)"));
    // Account 1, '3', is at the top with PARENTID 0; 2, '38', hangs under it and 3, '384', under 2
    // with FA 0; account 4, '5', is a second top account.
    exec(QStringLiteral("insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) "
                        "values (1, 0, '3', 'Pénzeszközök', 'Pénzeszközök', 1)"));
    exec(QStringLiteral("insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) "
                        "values (2, 1, '38', 'Pénzeszk.', 'Pénzeszközök 38', 1)"));
    exec(QStringLiteral("insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) "
                        "values (3, 2, '384', 'Bank', 'Elszámolási betét', 0)"));
    exec(QStringLiteral("insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) "
                        "values (4, 0, '5', 'Költségek', 'Költségnemek', 1)"));
    // The group delete rows expect group 1 to have cost types and group 2 none, and the two KTGNEM
    // rows carry TIPUS 1.
    exec(QStringLiteral("insert into KTGNTIP (ID, NEV, TIPUS) values (1, 'Üzemeltetés', 1)"));
    exec(QStringLiteral("insert into KTGNTIP (ID, NEV, TIPUS) values (2, 'Bevételek', 0)"));
    exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (1, 'Víz', 1)"));
    exec(QStringLiteral("insert into KTGNEM (ID, NEV, TIPUS) values (2, 'Áram', 1)"));
    exec(QStringLiteral("insert into MEEGYS (ID, ME) values (1, 'db')"));
    exec(QStringLiteral("insert into MEEGYS (ID, ME) values (2, 'm3')"));
    // Rows and accounts share the sequence of their keys.
    exec(QStringLiteral("set generator KONYVSZAMLA_ID_GEN to 4"));
}

} // namespace

class TstProcedures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // A row gives the procedure, the checked field and value, the key parameter with its value, 0
    // for a new record, and whether the value is taken; a key equal to the holder's own id lets
    // the value pass, so unit 'M3' with ID 2 passes against 'm3' while ID 0 is refused, and the
    // comparisons ignore letter case.
    void duplicateProbes_data()
    {
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("keyParam");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("refused");
        const QVariant gaz(QStringLiteral("GÁZ"));
        // The fee-type rows check SEGED data of the DIJAK list: "GÁZ" is taken unless KOD 5 is
        // passed, and "KIADÁS", a name from another list, does not count.
        QTest::newRow("fee type taken") << "IS_DIJTIPUS_DUPLICATED" << "NEV" << gaz << "KOD" << 0 << true;
        QTest::newRow("fee type, its own name") << "IS_DIJTIPUS_DUPLICATED" << "NEV" << gaz << "KOD" << 5 << false;
        QTest::newRow("fee type, a name of another list")
            << "IS_DIJTIPUS_DUPLICATED" << "NEV" << QVariant(QStringLiteral("KIADÁS")) << "KOD" << 0 << false;
        QTest::newRow("unit taken") << "ME_CHECK" << "ME" << QVariant(QStringLiteral("M3")) << "ID" << 0 << true;
        QTest::newRow("unit, its own") << "ME_CHECK" << "ME" << QVariant(QStringLiteral("M3")) << "ID" << 2 << false;
        // A unit of only blanks is refused like a taken one.
        QTest::newRow("unit empty") << "ME_CHECK" << "ME" << QVariant(QStringLiteral("  ")) << "ID" << 0 << true;
        QTest::newRow("row number taken") << "IS_ROVATROVAT_DUPLICATED" << "ROVAT" << QVariant(20) << "ID" << 0 << true;
        QTest::newRow("row number, its own") << "IS_ROVATROVAT_DUPLICATED" << "ROVAT" << QVariant(20) << "ID" << 2 << false;
        QTest::newRow("row short name taken")
            << "IS_ROVATROVIDNEV_DUPLICATED" << "ROVIDNEV" << QVariant(QStringLiteral("BANK KI")) << "ID" << 1 << true;
        QTest::newRow("row name taken")
            << "IS_ROVATNEV_DUPLICATED" << "NEV" << QVariant(QStringLiteral("EGYÉB BEVÉTEL")) << "ID" << 0 << true;
        QTest::newRow("row name free")
            << "IS_ROVATNEV_DUPLICATED" << "NEV" << QVariant(QStringLiteral("EGYÉB KIADÁS")) << "ID" << 0 << false;
        QTest::newRow("account number taken")
            << "IS_SZRENDFKV_DUPLICATED" << "FKV" << QVariant(QStringLiteral("384")) << "ID" << 0 << true;
        QTest::newRow("account number, its own")
            << "IS_SZRENDFKV_DUPLICATED" << "FKV" << QVariant(QStringLiteral("384")) << "ID" << 3 << false;
        QTest::newRow("account short name taken")
            << "IS_SZRENDRNEV_DUPLICATED" << "RNEV" << QVariant(QStringLiteral("BANK")) << "ID" << 0 << true;
        QTest::newRow("account name taken")
            << "IS_SZRENDNEV_DUPLICATED" << "NEV" << QVariant(QStringLiteral("KÖLTSÉGNEMEK")) << "ID" << 1 << true;
        QTest::newRow("group name taken")
            << "IS_KTGNTIPNEV_DUPLICATED" << "NEV" << QVariant(QStringLiteral("ÜZEMELTETÉS")) << "ID" << 0 << true;
        QTest::newRow("group, its own")
            << "IS_KTGNTIPNEV_DUPLICATED" << "NEV" << QVariant(QStringLiteral("ÜZEMELTETÉS")) << "ID" << 1 << false;
        QTest::newRow("cost type name taken")
            << "IS_KTGNEMNEV_DUPLICATED" << "NEV" << QVariant(QStringLiteral("ÁRAM")) << "ID" << 1 << true;
    }
    void duplicateProbes()
    {
        QFETCH(QString, proc);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, keyParam);
        QFETCH(int, key);
        QFETCH(bool, refused);
        TestDb db;
        ledgerFixture();
        // probe returns the refusal text, empty when the value passes; for a taken value, writing
        // with the same inputs has to raise DUPLIKACIO carrying the same user text, so the check
        // before saving and the save itself agree.
        const QString text = CodeTable::probe(proc, {{field, value}, {keyParam, key}});
        QCOMPARE(!text.isEmpty(), refused);
        if (refused) {
            QString shown;
            QCOMPARE(refusalOf(proc, {{field, value}, {keyParam, key}}, &shown),
                     QStringLiteral("DUPLIKACIO"));
            QCOMPARE(text, shown);
        }
    }

    // Both an unknown parameter and an unknown procedure give a non-empty text, so a probe that
    // cannot run counts as a refusal.
    void aProbeThatCannotRunRefuses()
    {
        TestDb db;
        // A parameter the procedure does not have: the check fails, it does not pass.
        QVERIFY(!CodeTable::probe(QStringLiteral("IS_DIJTIPUS_DUPLICATED"),
                                  {{QStringLiteral("NINCS"), 1}})
                     .isEmpty());
        QVERIFY(!CodeTable::probe(QStringLiteral("IS_NOTHING_DUPLICATED"), {}).isEmpty());
    }

    // countProbe binds the typed value as a parameter: "gáz" matches "Gáz" since both sides go
    // through upper(), the quoted string stays plain text and matches nothing, and a query on a
    // table that does not exist refuses.
    void aCountingProbeBindsAndRefusesWhenItCannotCount_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        const QString byName = QStringLiteral("select count(*) from SEGED where TABLA = 'DIJAK' "
                                              "and upper(NEV) = upper(?)");
        QTest::newRow("taken") << byName << "gáz" << true;
        QTest::newRow("free") << byName << "Távhő" << false;
        QTest::newRow("a quote stays text") << byName << "x' or '1'='1" << false;
        QTest::newRow("a failing query") << "select count(*) from NINCS where NEV = ?" << "Gáz" << true;
    }
    void aCountingProbeBindsAndRefusesWhenItCannotCount()
    {
        QFETCH(QString, sql);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        TestDb db;
        // The last argument is the text expected back whenever the count finds a match or cannot
        // be taken.
        const QString text = CodeTable::countProbe(sql, {typed}, QStringLiteral("Már van ilyen!"));
        QCOMPARE(!text.isEmpty(), refused);
    }

    // SEGED_INSERT with KOD 0 gives the new code back in NEWKOD, 7 for the DIJAK list of the base
    // data; a second write with KOD 7 has to leave exactly one DIJAK row with KOD 7 and the new
    // name.
    void feeTypesAreNumberedWithinTheirList()
    {
        TestDb db;
        const QVariant kod = CodeTable::write(
            QStringLiteral("SEGED_INSERT"),
            {{QStringLiteral("TABLA"), QStringLiteral("DIJAK")}, {QStringLiteral("NEV"), QStringLiteral("Távhő")},
             {QStringLiteral("KOD"), 0}},
            QStringLiteral("NEWKOD"));
        QCOMPARE(kod.toInt(), 7);
        CodeTable::write(QStringLiteral("SEGED_INSERT"),
                         {{QStringLiteral("TABLA"), QStringLiteral("DIJAK")},
                          {QStringLiteral("NEV"), QStringLiteral("Távfűtés")}, {QStringLiteral("KOD"), 7}});
        QCOMPARE(count(QStringLiteral("select count(*) from SEGED where TABLA = 'DIJAK' and KOD = 7 "
                                      "and NEV = ?"),
                       {QStringLiteral("Távfűtés")}),
                 1);
    }

    // A row gives the SQL run before the delete, the procedure and its inputs, the expected
    // exception name and user text, empty when the delete goes through, and a count of the
    // targeted row.
    void deletesAndTheirRefusals_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("proc");
        QTest::addColumn<QVariantMap>("inputs");
        QTest::addColumn<QString>("exception");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("gone"); // a count that is 0 after a delete, 1 after a refusal
        const QVariantMap rovat1{{QStringLiteral("ID"), 1}};
        const QString rovatLeft = QStringLiteral("select count(*) from ROVAT where ID = 1");
        QTest::newRow("row named by a title's bank row")
            << "update JOGCIM set BNKFKV = 1 where ID = 1" << "ROVAT_DELETE" << rovat1 << "NEM_TOROLHETO"
            << "Nem törölhető, hivatkozás van rá a Jogcímek között" << rovatLeft;
        QTest::newRow("row named by a title's fifth rule")
            << "update JOGCIM set FKV5 = 1 where ID = 1" << "ROVAT_DELETE" << rovat1 << "NEM_TOROLHETO"
            << "Nem törölhető, hivatkozás van rá a Jogcímek között" << rovatLeft;
        QTest::newRow("row named by a ledger line")
            << "insert into FKVKARTON (ID, FKVID, FKVTIP) values (1, 1, 0)" << "ROVAT_DELETE" << rovat1
            << "NEM_TOROLHETO" << "Nem törölhető, hivatkozás van rá a Főkönyvi kartonban" << rovatLeft;
        QTest::newRow("row named by a voucher line")
            << "insert into VEGYEST (THAZID, EV, ID, TETEL, PARENTID, FKVID) values (1, 2024, 1, 1, 1, 1)"
            << "ROVAT_DELETE" << rovat1 << "NEM_TOROLHETO"
            << "Nem törölhető, hivatkozás van rá a Vegyes könyvelésben" << rovatLeft;
        // A row named only as another row's ELLENROVAT can still be deleted.
        QTest::newRow("row named as a counter-row only")
            << "update ROVAT set ELLENROVAT = 1 where ID = 2" << "ROVAT_DELETE" << rovat1 << ""
            << "" << rovatLeft;
        const QVariantMap konto3{{QStringLiteral("ID"), 1}};
        const QString kontoLeft = QStringLiteral("select count(*) from SZREND where ID = 1");
        // Account 1 has account 2 below it, so its delete is refused before any reference is
        // checked.
        QTest::newRow("account with accounts below")
            << "" << "SZREND_DELETE" << konto3 << "NEM_TOROLHETO" << "Nem törölhető, alszámlái vannak"
            << kontoLeft;
        QTest::newRow("posting account named by a title")
            << "update JOGCIM set FKV2 = 3 where ID = 1" << "SZREND_DELETE" << QVariantMap{{"ID", 3}}
            << "NEM_TOROLHETO" << "Nem törölhető, hivatkozás van rá a Jogcímek között"
            << "select count(*) from SZREND where ID = 3";
        QTest::newRow("posting account with double-entry lines")
            << "insert into FKVKARTON (ID, FKVID, FKVTIP) values (1, 3, 1)" << "SZREND_DELETE"
            << QVariantMap{{"ID", 3}} << "NEM_TOROLHETO" << "Nem törölhető, hivatkozás van rá a Főkönyvi kartonban"
            << "select count(*) from SZREND where ID = 3";
        // In these rows FKVTIP 0 lines count against rows and FKVTIP 1 lines against accounts: a
        // type 0 line with FKVID 3 does not keep account 3, while one with FKVID 1 keeps row 1.
        QTest::newRow("posting account, single-entry line of the same key")
            << "insert into FKVKARTON (ID, FKVID, FKVTIP) values (1, 3, 0)" << "SZREND_DELETE"
            << QVariantMap{{"ID", 3}} << "" << "" << "select count(*) from SZREND where ID = 3";
        QTest::newRow("group with cost types")
            << "" << "KTGNTIP_DELETE" << QVariantMap{{"ID", 1}} << "NEM_TOROLHETO"
            << "Nem törölhető, költségnemek tartoznak a csoporthoz" << "select count(*) from KTGNTIP where ID = 1";
        QTest::newRow("empty group") << "" << "KTGNTIP_DELETE" << QVariantMap{{"ID", 2}} << "" << ""
                                     << "select count(*) from KTGNTIP where ID = 2";
        const QString vizLeft = QStringLiteral("select count(*) from KTGNEM where ID = 1");
        // KARTON.KTG, JOGCIM.KTGNEMID and KTGNT.KTGN each keep cost type 1 on their own, each with
        // its own text.
        QTest::newRow("cost type on an account row")
            << "insert into KARTON (ID, KTG) values (1, 1)" << "KTGNEM_DELETE" << QVariantMap{{"ID", 1}}
            << "NEM_TOROLHETO" << "Nem törölhető, hivatkozás van rá a folyószámlákon" << vizLeft;
        QTest::newRow("cost type of a legal title")
            << "update JOGCIM set KTGNEMID = 1 where ID = 1" << "KTGNEM_DELETE" << QVariantMap{{"ID", 1}}
            << "NEM_TOROLHETO" << "Nem törölhető, hivatkozás van rá a Jogcímek között" << vizLeft;
        QTest::newRow("cost type in a cost plan")
            << "insert into KTGNT (ID, KTGN) values (1, 1)" << "KTGNEM_DELETE" << QVariantMap{{"ID", 1}}
            << "NEM_TOROLHETO" << "Nem törölhető, hivatkozás van rá a költségtervben" << vizLeft;
        QTest::newRow("cost type named nowhere") << "" << "KTGNEM_DELETE" << QVariantMap{{"ID", 1}} << ""
                                                 << "" << vizLeft;
        // Units are deleted by their ME text, and a service fee refers to its unit by that text in
        // MEEGYSEG.
        QTest::newRow("unit of a service fee")
            << "insert into DIJAK (ID, KOD, MEEGYSEG) values (1, 1, 'm3')" << "ME_DELETE"
            << QVariantMap{{"ME", "m3"}} << "NEM_TOROLHETO"
            << "Nem törölhető, hivatkozás van rá a Szolgáltatási díjak között"
            << "select count(*) from MEEGYS where ME = 'm3'";
        QTest::newRow("unit named nowhere") << "" << "ME_DELETE" << QVariantMap{{"ME", "db"}} << "" << ""
                                            << "select count(*) from MEEGYS where ME = 'db'";
        // A meter type with DIJTIP 1 keeps fee type 1 of the DIJAK list.
        QTest::newRow("fee type of a meter type")
            << "insert into ORATIP (ID, NEV, DIJTIP) values (1, 'Vízóra', 1)" << "SEGED_DELETE"
            << QVariantMap{{"TABLA", "DIJAK"}, {"KOD", 1}} << "NEM_TOROLHETO"
            << "Nem törölhető, hivatkozás van rá a Mérőóra típusok között"
            << "select count(*) from SEGED where TABLA = 'DIJAK' and KOD = 1";
    }
    void deletesAndTheirRefusals()
    {
        QFETCH(QString, fixture);
        QFETCH(QString, proc);
        QFETCH(QVariantMap, inputs);
        QFETCH(QString, exception);
        QFETCH(QString, text);
        QFETCH(QString, gone);
        TestDb db;
        ledgerFixture();
        // Legal title 1 exists in every row, so the JOGCIM update fixtures have a row to change.
        exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV) values (1, 1, 'Közös költség')"));
        // The voucher lines' own triggers are not part of this.
        exec(QStringLiteral("alter trigger VEGYEST_BI inactive"));
        // Both voucher-line triggers are turned off before the line fixture is inserted.
        exec(QStringLiteral("alter trigger VEGYEST_AI0 inactive"));
        // Gives the voucher-line fixture a VEGYESF row with the same THAZID, EV and ID 1.
        exec(QStringLiteral("insert into VEGYESF (THAZID, EV, ID) values (1, 2024, 1)"));
        if (!fixture.isEmpty())
            exec(fixture);
        QString shown;
        QCOMPARE(refusalOf(proc, inputs, &shown), exception);
        QCOMPARE(shown, text);
        // The targeted row has to be gone after a delete, count 0, and still there after a
        // refusal, count 1.
        QCOMPARE(count(gone), exception.isEmpty() ? 0 : 1);
    }

    // Runs on the base data alone; deleting DIJAK code 1 must not change the number of rows of any
    // other list, and five DIJAK rows are expected to be left.
    void aFeeTypeDeleteLeavesOtherListsAlone()
    {
        TestDb db;
        const int others = count(QStringLiteral("select count(*) from SEGED where TABLA <> 'DIJAK'"));
        QCOMPARE(refusalOf(QStringLiteral("SEGED_DELETE"),
                           {{QStringLiteral("TABLA"), QStringLiteral("DIJAK")}, {QStringLiteral("KOD"), 1}}),
                 QString());
        QCOMPARE(count(QStringLiteral("select count(*) from SEGED where TABLA <> 'DIJAK'")), others);
        QCOMPARE(count(QStringLiteral("select count(*) from SEGED where TABLA = 'DIJAK'")), 5);
    }

    // A row gives the column, the side passed in TK and the side expected to be stored: column 1
    // stores T and columns 2 and 17 store K, whatever was passed.
    void aRowTakesTheSideOfItsColumn_data()
    {
        QTest::addColumn<int>("nfk");
        QTest::addColumn<QString>("passed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("debit column, credit passed") << 1 << "K" << "T";
        QTest::newRow("credit column, debit passed") << 2 << "T" << "K";
        QTest::newRow("credit column, nothing passed") << 17 << "" << "K";
    }
    void aRowTakesTheSideOfItsColumn()
    {
        QFETCH(int, nfk);
        QFETCH(QString, passed);
        QFETCH(QString, stored);
        TestDb db;
        ledgerFixture();
        // Row 3's side is set wrong first, so the last check can show the insert puts every row on
        // its column's side, not only the new row.
        exec(QStringLiteral("update ROVAT set TK = 'X' where ID = 3"));
        // ID 0 asks for a new key, returned in NEWID; the EROVAT and BESOR inputs are expected in
        // ELLENROVAT and BESOROLAS.
        const int id = CodeTable::write(QStringLiteral("ROVAT_INSERT"),
                                        {{QStringLiteral("ID"), 0}, {QStringLiteral("ROVAT"), 30},
                                         {QStringLiteral("ROVIDNEV"), QStringLiteral("Új")},
                                         {QStringLiteral("NEV"), QStringLiteral("Új rovat")},
                                         {QStringLiteral("NFK"), nfk}, {QStringLiteral("TK"), passed},
                                         {QStringLiteral("EROVAT"), 2}, {QStringLiteral("BESOR"), 7}},
                                        QStringLiteral("NEWID"))
                           .toInt();
        // The new key comes from KONYVSZAMLA_ID_GEN, set to 4 in the fixture, so it lies above the
        // three seeded rows.
        QVERIFY(id > 3);
        QCOMPARE(s().scalar(QStringLiteral("select TK from ROVAT where ID = ?"), {id}).toString(), stored);
        QCOMPARE(count(QStringLiteral("select count(*) from ROVAT where ID = ? and ELLENROVAT = 2 "
                                      "and BESOROLAS = 7"),
                       {id}),
                 1);
        // Every row is put on the side of its column.
        QCOMPARE(s().scalar(QStringLiteral("select TK from ROVAT where ID = 3")).toString(), QStringLiteral("K"));
    }

    // A row gives the account to write, 0 for a new one, its parent and whether it is refused:
    // hanging account 1 under itself, its child 2 or its grandchild 3 is refused, while 2 under 4,
    // 3 at the top and a new account under leaf 3 go through.
    void anAccountCannotHangBelowItself_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("parent");
        QTest::addColumn<bool>("refused");
        QTest::newRow("own parent") << 1 << 1 << true;
        QTest::newRow("below its child") << 1 << 2 << true;
        QTest::newRow("below its grandchild") << 1 << 3 << true;
        QTest::newRow("below another tree") << 2 << 4 << false;
        QTest::newRow("to the top") << 3 << 0 << false;
        QTest::newRow("new account below a leaf") << 0 << 3 << false;
    }
    void anAccountCannotHangBelowItself()
    {
        QFETCH(int, id);
        QFETCH(int, parent);
        QFETCH(bool, refused);
        TestDb db;
        ledgerFixture();
        QString shown;
        const QString name = refusalOf(QStringLiteral("SZREND_INSERT"),
                                       {{QStringLiteral("ID"), id}, {QStringLiteral("PARENTID"), parent},
                                        {QStringLiteral("FKV"), QStringLiteral("39")},
                                        {QStringLiteral("RNEV"), QStringLiteral("Új")},
                                        {QStringLiteral("NEV"), QStringLiteral("Új számla")},
                                        {QStringLiteral("FA"), 1}, {QStringLiteral("BESOROLAS"), 0}},
                                       &shown);
        // A refusal is raised as the named exception HIBA with its own user text.
        QCOMPARE(name, refused ? QStringLiteral("HIBA") : QString());
        if (refused) {
            QCOMPARE(shown, QStringLiteral("A számla nem lehet saját maga vagy alszámlája gyűjtőszámlája!"));
            // When refused nothing takes FKV '39', neither a changed nor a new account.
            QCOMPARE(count(QStringLiteral("select count(*) from SZREND where FKV = '39'")), 0);
        } else {
            // When accepted exactly one account with FKV '39' hangs under the given parent,
            // whether it is the changed account or the new one.
            QCOMPARE(count(QStringLiteral("select count(*) from SZREND where FKV = '39' and PARENTID = ?"),
                           {parent}),
                     1);
        }
    }

    // Runs on the base data alone; no PARENTID input is passed, and the account is expected to be
    // stored with PARENTID 0 and the given BESOROLAS.
    void anAccountWithoutParentIsStoredUnderZero()
    {
        TestDb db;
        const int id = CodeTable::write(QStringLiteral("SZREND_INSERT"),
                                        {{QStringLiteral("ID"), 0}, {QStringLiteral("FKV"), QStringLiteral("1")},
                                         {QStringLiteral("RNEV"), QStringLiteral("Befektetett")},
                                         {QStringLiteral("NEV"), QStringLiteral("Befektetett eszközök")},
                                         {QStringLiteral("FA"), 1}, {QStringLiteral("BESOROLAS"), 2}},
                                        QStringLiteral("NEWID"))
                           .toInt();
        QCOMPARE(count(QStringLiteral("select count(*) from SZREND where ID = ? and PARENTID = 0 "
                                      "and BESOROLAS = 2"),
                       {id}),
                 1);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstProcedures)
#include "tst_procedures.moc"

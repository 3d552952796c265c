// The current-account ledger procedures: writing a line, rewriting it in place, removing it,
// and the balances of an owner and of an invoice.
#include "core/session.h"
#include "tests/support/basedata.h"
#include "tests/support/testdb.h"

#include <QTest>
#include <memory>

namespace {

Session& s()
{
    return Session::conn();
}

// One KARTON_INSERT in a transaction of its own; returns NEWID.
int insertLine(const QVariant& id, const QDate& date, const QVariantMap& more = {})
{
    QVariantMap in = {{"ID", id},         {"THAZID", 1},   {"NJ", "B"},      {"BIZEV", 1999},
                      {"BIZDATUM", date}, {"BIZSZAM", 7},  {"SZLASZAM", "7-1/2008"},
                      {"JOGCIMID", 3},    {"JOGCIMTIP", 1}, {"LAKOID", 20},  {"ALBID", 10},
                      {"PARTNERID", 0},   {"BANKID", QVariant()}, {"FKVTIP", 1},
                      {"TFT", 0.0},       {"KFT", 10000.0}, {"AFAID", 0},   {"AFAKULCS", 0.0},
                      {"AFA", 0.0}};
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        in.insert(it.key(), it.value());
    Transaction t;
    const int newId = s().callProc(QStringLiteral("KARTON_INSERT"), in).value("NEWID").toInt();
    t.commit();
    return newId;
}

void exec(const QString& sql, const QVariantList& binds = {})
{
    Transaction t;
    s().exec(sql, binds);
    t.commit();
}

QVariantMap call(const QString& proc, const QVariantMap& in)
{
    Transaction t;
    const QVariantMap out = s().callProc(proc, in);
    t.commit();
    return out;
}

int lines()
{
    return s().scalar(QStringLiteral("select count(*) from KARTON")).toInt();
}

} // namespace

class TstKarton : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        m_db = std::make_unique<TestDb>();
        // Statement 5 of own account 2.
        exec(QStringLiteral("insert into BNKSUM (ID, THAZID, BANKID, TIPUS, NJ, BANKNAP, "
                            "BANKNAPLO, EV) values (5, 1, 2, 1, 'B', '2008-03-15', 7, 2008)"));
    }
    void cleanup() { m_db.reset(); }

    // A new line takes its year and subject month from its date, whatever year the caller
    // passes, and its own account through the statement.
    void newLine_data()
    {
        QTest::addColumn<QVariant>("id");
        QTest::addColumn<QVariant>("bankId");
        QTest::addColumn<QString>("bnkId");
        QTest::newRow("empty id") << QVariant() << QVariant(5) << "2";
        QTest::newRow("id 0") << QVariant(0) << QVariant(5) << "2";
        QTest::newRow("id without a line") << QVariant(999) << QVariant(5) << "2";
        QTest::newRow("statement that does not exist") << QVariant(0) << QVariant(6) << "<null>";
        QTest::newRow("no statement") << QVariant(0) << QVariant() << "<null>";
    }
    void newLine()
    {
        QFETCH(QVariant, id);
        QFETCH(QVariant, bankId);
        QFETCH(QString, bnkId);
        const int newId = insertLine(id, QDate(2008, 3, 15), {{"BANKID", bankId}});
        QVERIFY(newId > 0);
        QVERIFY(newId != 999);
        QCOMPARE(rows(QStringLiteral("select ID, THAZID, NJ, BIZEV, BIZDATUM, THO, BIZSZAM, "
                                     "SZLASZAM, ALBID, LAKOID, TFT, KFT, BNKID, BIZSZ, MGJ, "
                                     "PARENT, HO, TK, NAPLO from KARTON")),
                 QStringList(QStringLiteral("%1|1|B|2008|2008.03.15|200803|7|7-1/2008|10|20|0|"
                                            "10000|%2|<null>|<null>|<null>|3|K|Bank")
                                 .arg(newId)
                                 .arg(bnkId)));
        // The generator moves on: the next line gets another id.
        QVERIFY(insertLine(0, QDate(2008, 12, 1)) > newId);
    }

    // The id of an existing line rewrites it in place; the columns the caller completes
    // afterwards keep their values until then.
    void rewriteInPlace()
    {
        const int id = insertLine(0, QDate(2008, 3, 15));
        exec(QStringLiteral("update KARTON set MGJ = 'Befizetés', BIZSZ = ?, KTGFCS = 0, "
                            "KTGCS = 2, KTG = 3, PARENT = 44, KTGH = 5, MSZ = 6 where ID = ?"),
             {QStringLiteral("123456-654321/2008 ny-123456"), id});
        const int again = insertLine(id, QDate(2009, 1, 31),
                                     {{"NJ", "P"}, {"TFT", 2500.0}, {"KFT", 0.0}, {"BANKID", 5}});
        QCOMPARE(again, id);
        QCOMPARE(lines(), 1);
        QCOMPARE(rows(QStringLiteral("select NJ, BIZEV, THO, TFT, KFT, BNKID, MGJ, BIZSZ, KTGFCS, "
                                     "KTGCS, KTG, PARENT, KTGH, MSZ, TK, NAPLO from KARTON")),
                 QStringList(QStringLiteral("P|2009|200901|2500|0|2|Befizetés|"
                                            "123456-654321/2008 ny-123456|0|2|3|44|5|6|T|"
                                            "Pénztár")));
    }

    // Removing a line; an empty id or one without a line changes nothing and is no error.
    void deleteLine()
    {
        const int id = insertLine(0, QDate(2008, 3, 15));
        const int other = insertLine(0, QDate(2008, 3, 16));
        call(QStringLiteral("KARTON_DELETE"), {{"ID", QVariant()}});
        call(QStringLiteral("KARTON_DELETE"), {{"ID", 999}});
        QCOMPARE(lines(), 2);
        call(QStringLiteral("KARTON_DELETE"), {{"ID", id}});
        QCOMPARE(rows(QStringLiteral("select ID from KARTON")), QStringList(QString::number(other)));
    }

    // An owner's totals over every year and kind; none: zeros.
    void ownerBalance()
    {
        insertLine(0, QDate(2007, 12, 31), {{"NJ", "L"}, {"TFT", 12000.0}, {"KFT", 0.0}});
        insertLine(0, QDate(2008, 3, 15), {{"KFT", 10000.5}});
        insertLine(0, QDate(2008, 3, 15), {{"ALBID", 11}, {"TFT", 777.0}, {"KFT", 0.0}});
        const QVariantMap b =
            call(QStringLiteral("KARTONEGYENLEG"), {{"ALBID", 10}, {"LAKOID", 20}});
        QCOMPARE(b.value("TFT").toDouble(), 12000.0);
        QCOMPARE(b.value("KFT").toDouble(), 10000.5);
        QCOMPARE(b.value("EFT").toDouble(), 1999.5);
        const QVariantMap none =
            call(QStringLiteral("KARTONEGYENLEG"), {{"ALBID", 10}, {"LAKOID", 21}});
        QCOMPARE(none.value("TFT").toDouble(), 0.0);
        QCOMPARE(none.value("KFT").toDouble(), 0.0);
        QCOMPARE(none.value("EFT").toDouble(), 0.0);
    }

    // An invoice's balance from its settlement rows of its kind, year and document only, to
    // the fillér also above the reach of single precision.
    void invoiceBalance()
    {
        switchOffTriggers({QStringLiteral("PONT")});
        const char* ins = "insert into PONT (ID, EV, MPS, NJ, THAZID, HBBIZSZAM, HBEV, FT, "
                          "TKJEL) values (?, 2008, ?, 'B', ?, ?, ?, ?, ?)";
        const QList<QVariantList> pont = {
            {1, "B", 1, 300, 2008, 20000000.50, "T"}, {2, "B", 1, 300, 2008, 1000.0, "T"},
            {3, "B", 1, 300, 2008, 1000.0, "K"},      {4, "K", 1, 300, 2008, 5.0, "T"},
            {5, "B", 2, 300, 2008, 5.0, "T"},          {6, "B", 1, 300, 2007, 5.0, "T"},
            {7, "B", 1, 301, 2008, 5.0, "K"}};
        for (const QVariantList& r : pont)
            exec(QString::fromLatin1(ins), r);
        const QVariantMap b = call(QStringLiteral("SZLAEGYENLEG"),
                                   {{"THAZID", 1}, {"EV", 2008}, {"HBBIZ", 300}, {"MPS", "B"}});
        QCOMPARE(b.value("TFT").toDouble(), 20001000.50);
        QCOMPARE(b.value("KFT").toDouble(), 1000.0);
        QCOMPARE(b.value("EFT").toDouble(), 20000000.50);
        const QVariantMap none = call(QStringLiteral("SZLAEGYENLEG"),
                                      {{"THAZID", 1}, {"EV", 2008}, {"HBBIZ", 302}, {"MPS", "B"}});
        QCOMPARE(none.value("EFT").toDouble(), 0.0);
        QCOMPARE(none.value("TFT").toDouble(), 0.0);
        QCOMPARE(none.value("KFT").toDouble(), 0.0);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstKarton)
#include "tst_karton.moc"

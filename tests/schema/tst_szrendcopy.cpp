// The copy of the chart of accounts with a period's turnover: only the condominium's lines of
// the period count, the year's closing lines only when asked, accounts without lines get null
// sums, and a run's rows stay apart from the rows of other runs.
#include "core/session.h"
#include "tests/support/basedata.h"
#include "tests/support/testdb.h"

#include <QTest>

namespace
{

// Runs one statement on the session's connection, binding the values to its placeholders in order;
// with no values the statement runs as it stands.
void exec(const QString& sql, const QVariantList& binds = {})
{
    Session::conn().exec(sql, binds);
}

// Chart: collective 3 and 38 over the posting accounts 381 and 384; collective 9 over 911.
void setUp()
{
    // The existing comment calls the FA 1 rows collective accounts, and PARENTID 0 marks a top of
    // the chart. CSOP, BESOROLAS and the R and Számla name forms are the same on every row, so
    // each copied row can be checked whole.
    const struct
    {
        int id;
        const char* fkv;
        int fa;
        int parent;
    } accounts[] = {{1, "3", 1, 0}, {2, "38", 1, 1}, {3, "381", 0, 2},
                    {4, "384", 0, 2}, {5, "9", 1, 0}, {6, "911", 0, 5}};
    for (const auto& a : accounts)
        exec(QStringLiteral("insert into SZREND (ID, FKV, RNEV, NEV, CSOP, FA, PARENTID, "
                            "BESOROLAS) values (?, ?, ?, ?, 'A', ?, ?, 2)"),
             {a.id, QString::fromLatin1(a.fkv), QStringLiteral("R") + QString::fromLatin1(a.fkv),
              QStringLiteral("Számla ") + QString::fromLatin1(a.fkv), a.fa, a.parent});
    // Period 2024 for condominium 1 keeps these sums. Account 381 gets debit 1000.5 and credit 50
    // + 200, where 200 is the line dated 2024.12.31. Account 384 gets nothing, because one of its
    // lines is in 2023 and the other belongs to condominium 2. Account 911 gets credit 70, with
    // text that names 2023.
    const struct
    {
        int thaz;
        const char* datum;
        int account;
        const char* side;
        double ft;
        const char* szoveg;
    } lines[] = {
        {1, "2024.01.01", 3, "T", 1000.5, "Nyitás"},
        {1, "2024.12.31", 3, "K", 200, "2024 záró tétel"},
        {1, "2024.06.01", 3, "K", 50, nullptr},
        {1, "2023.12.31", 4, "K", 500, "Előző év"},
        {2, "2024.06.01", 4, "T", 300, "Másik ház"},
        {1, "2024.06.01", 6, "K", 70, "2023 záró tétel"},
    };
    // Line IDs run from 1 in list order; FKVBIZ, TETEL, FKVTIP and NJ are fixed, so only the
    // listed fields set a line apart.
    int id = 1;
    for (const auto& l : lines) {
        exec(QStringLiteral("insert into FKVKARTON (ID, FKVBIZ, TETEL, THAZID, FKVTIP, NJ, "
                            "DATUM, TKJEL, FT, FKVID, SZOVEG) values (?, 0, 1, ?, 1, 'V', ?, ?, "
                            "?, ?, ?)"),
             {id++, l.thaz, QString::fromLatin1(l.datum), QString::fromLatin1(l.side), l.ft,
              l.account, l.szoveg ? QVariant(QString::fromUtf8(l.szoveg)) : QVariant()});
    }
    // Rows of another run.
    exec(QStringLiteral("insert into SZREND_TEMP (ID, FKV, TFT, KFT, UID) values "
                        "(3, '381', 1, 2, 5)"));
}

// Returns one run's copied rows, sorted by account code as text, in the form of the expectations
// below: fields joined by '|' and null shown as <null>.
QStringList copied(int uid)
{
    return rows(QStringLiteral("select ID, FKV, RNEV, NEV, CSOP, FA, PARENTID, BESOROLAS, TFT, "
                               "KFT from SZREND_TEMP where UID = %1 order by FKV")
                    .arg(uid));
}

} // namespace

class TstSzrendCopy : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // nzt is the procedure's fifth argument. With 1 the 200 line of 2024.12.31 drops out of 381's
    // credit (50). With 0 it is counted (50 + 200 = 250).
    void copy_data()
    {
        QTest::addColumn<int>("nzt");
        QTest::addColumn<QString>("kft381");
        QTest::newRow("closing lines left out") << 1 << "50";
        QTest::newRow("closing lines counted") << 0 << "250";
    }
    void copy()
    {
        QFETCH(int, nzt);
        QFETCH(QString, kft381);
        // setUp runs inside each data row's TestDb scope, so the fixed IDs of its inserts are
        // written again for every row.
        TestDb db;
        setUp();
        // Arguments: condominium 1, year 2024, the period's first and last day, the nzt flag, and
        // run 77, whose UID marks the rows this call writes.
        exec(QStringLiteral("execute procedure SZREND_COPY(?, ?, ?, ?, ?, ?)"),
             {1, QStringLiteral("2024"), QStringLiteral("2024.01.01"),
              QStringLiteral("2024.12.31"), nzt, 77});
        // Sorting by text puts 38 and 381 before 384, and 9 before 911. Collective accounts and
        // 384 get null sums. 911 has only a credit, so its debit comes back 0 rather than null,
        // and its 70 stays in both data rows.
        QCOMPARE(copied(77),
                 (QStringList{"1|3|R3|Számla 3|A|1|0|2|<null>|<null>",
                              "2|38|R38|Számla 38|A|1|1|2|<null>|<null>",
                              "3|381|R381|Számla 381|A|0|2|2|1000.5|" + kft381,
                              "4|384|R384|Számla 384|A|0|2|2|<null>|<null>",
                              "5|9|R9|Számla 9|A|1|0|2|<null>|<null>",
                              "6|911|R911|Számla 911|A|0|5|2|0|70"}));
        // The other run's row keeps its ID 3 and its sums 1 and 2, although run 77 also wrote ID
        // 3. Its columns that were never inserted stay null.
        QCOMPARE(copied(5), QStringList{"3|381|<null>|<null>|<null>|<null>|<null>|<null>|1|2"});
        // Clearing run 77 by its UID leaves run 5's single row.
        exec(QStringLiteral("delete from SZREND_TEMP where UID = 77"));
        QCOMPARE(copied(5).size(), 1);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstSzrendCopy)
#include "tst_szrendcopy.moc"

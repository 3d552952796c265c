/*
 * Tests Dataset, the in-memory row store. Rows come in from SQL by open() or from a RowSet by
 * setRows(), are changed with setValue(), reordered with setSort(), extended by calculated fields
 * and measured by memoryBytes(). compareWithRowSet is the shared oracle: a Dataset must match a
 * RowSet cell by cell in type, nullness and value, and for strings also in null versus empty. Only
 * the first test needs a database; the others build RowSets in memory.
 */
#include "core/dataset.h"
#include "core/session.h"
#include "tests/support/testdb.h"

#include <QDateTime>
#include <QTest>

// The rows a Dataset keeps come back exactly as the session read them: same types, same
// NULLs, same texts, whatever way they are stored.
class TstDataset : public QObject
{
    Q_OBJECT

    static void compareWithRowSet(const Dataset& ds, const RowSet& rs)
    {
        // Names and row count are compared first so the cell loop never reads past the Dataset's
        // rows.
        QCOMPARE(ds.fieldNames(), rs.fields);
        QCOMPARE(ds.rowCount(), rs.size());
        for (int r = 0; r < rs.size(); ++r)
            for (int c = 0; c < rs.fields.size(); ++c) {
                const QVariant want = rs.rows[r].value(c);
                const QVariant got = ds.value(r, c);
                // Every failure message names the row and the column.
                const QByteArray where =
                    QStringLiteral("row %1, %2").arg(r).arg(rs.fields[c]).toUtf8();
                // Type and nullness are checked apart from ==, because QVariant equality can match
                // values of different types, such as an int 0 and a double 0.0.
                QVERIFY2(got.typeId() == want.typeId(), where);
                QVERIFY2(got.isNull() == want.isNull(), where);
                QVERIFY2(got == want, where);
                // QString() == "" holds, so a null text turned into an empty one, or the reverse,
                // is only caught by comparing isNull of the strings.
                if (want.typeId() == QMetaType::QString)
                    QVERIFY2(got.toString().isNull() == want.toString().isNull(), where);
            }
    }

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void valuesOfEveryTypeReadBackAsRead()
    {
        TestDb db;
        Session& s = Session::conn();
        // One column for each storage kind: integers of three sizes, floating and fixed-point
        // numbers, date, timestamp, time, varying and fixed texts, a text blob and a binary blob.
        s.exec(QStringLiteral(
            "create table T_DS (ID integer, KIS smallint, NAGY bigint, FT double precision, "
            "AR numeric(15,2), LEB float, NAP date, IDO timestamp, ORA time, "
            "NEV varchar(60), JEL char(3), MEMO blob sub_type text, KEP blob)"));
        const QByteArray jpeg = QByteArray::fromHex("ffd8ffe000104a464946000101ff00c3fe");
        const QString longText =
            QStringLiteral("Fő utca 12. – árvíztűrő tükörfúrógép ").repeated(3);
        // Row 1 fills every column, row 2 is NULL everywhere but ID, row 3 holds negatives, zeros,
        // an empty NEV and bytes that include a zero byte, and row 4 leaves the last three columns
        // NULL.
        const QVariantList rows[] = {
            {1, 5, Q_INT64_C(9000000000), 12500.5, 99.99, 0.25, QDate(2024, 2, 29),
             QDateTime(QDate(2024, 3, 31), QTime(2, 30, 15, 120)), QTime(23, 59, 59),
             QStringLiteral("Kőrösi Ödön"), QStringLiteral("ÁÉ"), QStringLiteral("Megjegyzés: űő"),
             jpeg},
            {2, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
             QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
            {3, -7, Q_INT64_C(-1), -0.01, 0, 1e10, QDate(1899, 12, 30),
             QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), QTime(0, 0), QStringLiteral(""),
             QStringLiteral("a"), longText, QByteArray("\x00\x01\x02", 3)},
            {4, 0, 0, 0.0, -12.5, -3.5, QDate(2100, 1, 1),
             QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QTime(12, 0),
             QStringLiteral("Árpád utca, Szeged"), QVariant(), QVariant(), QVariant()},
        };
        for (const QVariantList& r : rows)
            s.exec(
                QStringLiteral("insert into T_DS values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                r);

        const QString sql = QStringLiteral("select * from T_DS order by ID");
        Dataset ds;
        ds.setSql(sql);
        ds.open();
        // The oracle is the session's own select of the same SQL, so the Dataset must keep
        // whatever types the driver returns.
        compareWithRowSet(ds, s.select(sql));
        QCOMPARE(ds.value(0, QStringLiteral("NEV")).toString(), QStringLiteral("Kőrösi Ödön"));
        QCOMPARE(ds.value(2, QStringLiteral("MEMO")).toString(), longText);
        QCOMPARE(ds.value(0, QStringLiteral("KEP")).toByteArray(), jpeg);
        QCOMPARE(ds.fieldType(QStringLiteral("KEP")), Dataset::FieldType::Blob);
        QCOMPARE(ds.fieldType(QStringLiteral("NAP")), Dataset::FieldType::Date);
        QCOMPARE(ds.fieldType(QStringLiteral("IDO")), Dataset::FieldType::DateTime);
        QCOMPARE(ds.fieldType(QStringLiteral("NEV")), Dataset::FieldType::String);

        // Sorting by a number column puts NULLs first, as before.
        ds.setSort(QStringLiteral("FT DESC"));
        // FT is 12500.5, NULL, -0.01 and 0.0 for IDs 1 to 4. Ascending with NULL first gives 2, 3,
        // 4, 1, and DESC reverses it to 1, 4, 3, 2, so ID 1 is row 0 and ID 2 row 3.
        QCOMPARE(ds.value(0, QStringLiteral("ID")).toInt(), 1);
        QCOMPARE(ds.value(3, QStringLiteral("ID")).toInt(), 2);
        ds.setSort(QStringLiteral("NAP"));
        // The NULL NAP of ID 2 comes first, then ID 3, which holds the earliest date.
        QCOMPARE(ds.value(0, QStringLiteral("ID")).toInt(), 2);
        QCOMPARE(ds.value(1, QStringLiteral("ID")).toInt(), 3);
        ds.setSort(QStringLiteral("NEV"));
        // NULL first, then the empty NEV of ID 3; both read back as an empty QString.
        QCOMPARE(ds.value(1, QStringLiteral("NEV")).toString(), QString());
        // The NEV starting with Á comes before the one starting with K, which plain code-point
        // order would reverse, so text sorting is collation-aware.
        QCOMPARE(ds.value(2, QStringLiteral("NEV")).toString(),
                 QStringLiteral("Árpád utca, Szeged"));
        QCOMPARE(ds.value(3, QStringLiteral("NEV")).toString(), QStringLiteral("Kőrösi Ödön"));
    }

    // Rows given by code may mix types in a column, give NULLs with and without a type and
    // tell a null text from an empty one: all of it comes back unchanged, also after edits.
    void editedAndMixedValuesRoundTrip()
    {
        RowSet rs;
        rs.fields = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                     QStringLiteral("D")};
        // Every seventh B is a NULL typed as QString; C is NULL on even rows and i/4 on odd rows;
        // D is an int except row 150, where it is a text, so one column mixes types.
        for (int i = 0; i < 300; ++i)
            rs.rows << QVariantList{i,
                                    i % 7 == 0 ? QVariant(QMetaType(QMetaType::QString))
                                               : QVariant(QStringLiteral("név %1 ő").arg(i)),
                                    i % 2 ? QVariant(double(i) / 4) : QVariant(),
                                    i == 150 ? QVariant(QStringLiteral("x")) : QVariant(i)};
        // Rows 1 to 3 get a null QString, an empty QString and a NULL of int type in B, the cases
        // the oracle tells apart.
        rs.rows[1][1] = QString();
        rs.rows[2][1] = QStringLiteral("");
        rs.rows[3][1] = QVariant(QMetaType(QMetaType::Int)); // a NULL of another type
        Dataset ds;
        ds.setRows(rs);
        compareWithRowSet(ds, rs);

        // Each edit is mirrored into rs so the same oracle applies: a new text, a NULL, a double,
        // a text into the int column A, and 2^40 = 1099511627776, which needs 64 bits.
        ds.setValue(5, QStringLiteral("B"), QStringLiteral("űj érték"));
        rs.rows[5][1] = QStringLiteral("űj érték");
        ds.setValue(6, QStringLiteral("C"), QVariant());
        rs.rows[6][2] = QVariant();
        ds.setValue(8, QStringLiteral("C"), 3.25);
        rs.rows[8][2] = 3.25;
        ds.setValue(9, QStringLiteral("A"), QStringLiteral("szöveg"));
        rs.rows[9][0] = QStringLiteral("szöveg");
        ds.setValue(10, QStringLiteral("A"), QVariant(qlonglong(1) << 40));
        rs.rows[10][0] = QVariant(qlonglong(1) << 40);
        compareWithRowSet(ds, rs);

        // close frees all rows, down to zero bytes, and the Dataset then takes rows again.
        ds.close();
        QCOMPARE(ds.rowCount(), 0);
        QCOMPARE(ds.memoryBytes(), qint64(0));
        ds.setRows(rs);
        compareWithRowSet(ds, rs);
    }

    // A calculated field may read the rows of its own field computed before it (a running
    // balance), and the rows keep their order.
    void calculatedFieldReadsEarlierRows()
    {
        RowSet rs;
        rs.fields = {QStringLiteral("FT")};
        for (int i = 1; i <= 5; ++i)
            rs.rows << QVariantList{double(i * 100)};
        Dataset ds;
        // The lambda reads EGYENLEG of row r-1, so the values must be computed in row order: 100,
        // 300, 600, 1000 and 1500 at row 4.
        ds.addCalcField(QStringLiteral("EGYENLEG"), [](const Dataset& d, int r) {
            const double prev = r > 0 ? d.value(r - 1, QStringLiteral("EGYENLEG")).toDouble() : 0;
            return QVariant(prev + d.value(r, QStringLiteral("FT")).toDouble());
        });
        ds.setRows(rs);
        QCOMPARE(ds.value(4, QStringLiteral("EGYENLEG")).toDouble(), 1500.0);
        QVERIFY(ds.isCalcField(QStringLiteral("EGYENLEG")));
    }

    // A long ledger is held compactly: far below a QVariant per cell.
    void longListIsCompact()
    {
        RowSet rs;
        rs.fields = {QStringLiteral("ID"), QStringLiteral("NAP"), QStringLiteral("FT"),
                     QStringLiteral("MGJ")};
        // Dates repeat every 366 days and remarks every 12 rows.
        for (int i = 0; i < 50000; ++i)
            rs.rows << QVariantList{i, QDate(2024, 1, 1).addDays(i % 366), i * 1.5,
                                    QStringLiteral("Közös költség %1").arg(i % 12)};
        Dataset ds;
        ds.setRows(rs);
        // 4 + 4 + 8 bytes and a text of about 17 characters (18 UTF-8 bytes) a row.
        QVERIFY2(ds.memoryBytes() / ds.rowCount() <= 2 * (16 + 18),
                 QByteArray::number(ds.memoryBytes() / ds.rowCount()));
        // 49999 % 12 = 7, so the last row's text ends in 7, checking a value at the far end of the
        // storage.
        QCOMPARE(ds.value(49999, QStringLiteral("MGJ")).toString(),
                 QStringLiteral("Közös költség 7"));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstDataset)
#include "tst_dataset.moc"

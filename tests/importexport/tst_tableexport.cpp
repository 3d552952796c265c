/*
 * Tests the CSV table export and two maintenance windows against a fresh test database. csvLine is
 * checked row by row from a data table. exportTable is checked end to end by writing three tables
 * into a temporary folder and reading the bytes back through Cp1250. The TfrmExport and
 * TfrmOTPCsop tests drive the windows with clicks and check results through the Dialogs recorder,
 * which init clears before each test so that lastShown and shown see only that test's messages.
 * Answers to file dialogs are queued in advance with Dialogs::pushFileName.
 */
#include "core/dialogs.h"
#include "core/session.h"
#include "importexport/frmexport.h"
#include "importexport/tableexport.h"
#include "maintenance/frmotpcsop.h"
#include "platform/cp1250.h"
#include "tests/support/testdb.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// Yields "(missing)" instead of an empty array when the file cannot be opened, so the empty-file
// check on ALB_LAKO_KAPCS fails if that file was never written.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Item texts in row order, so whole lists can be compared with QCOMPARE or searched by name.
QStringList items(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

// Makes the exactly named table current in innen and clicks Button1, which moves the current item
// to ide. QVERIFY returns only from this helper, so a missing table is recorded as a failure but
// the caller goes on.
void selectTable(TfrmExport& w, const QString& table)
{
    const auto found = w.innen->findItems(table, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    w.innen->setCurrentItem(found.first());
    QTest::mouseClick(w.Button1, Qt::LeftButton);
}

} // namespace

class TstTableExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { Dialogs::clearShown(); }

    // The rows define the line format. Every field is quoted and fields are joined by semicolons.
    // A null becomes "Null", and embedded quotes are doubled. Semicolons and CRLF stay inside the
    // quotes, dates use dots, and a timestamp at midnight is written as a date alone.
    void lines_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("line");
        QTest::newRow("null and semicolon")
            << QVariantList{1, QVariant(), "a;b"} << "\"1\";\"Null\";\"a;b\"";
        QTest::newRow("quotes doubled") << QVariantList{"say \"hi\""} << "\"say \"\"hi\"\"\"";
        QTest::newRow("line break inside") << QVariantList{"a\r\nb", ""} << "\"a\r\nb\";\"\"";
        QTest::newRow("date") << QVariantList{QDate(2009, 3, 1)} << "\"2009.03.01\"";
        QTest::newRow("timestamp") << QVariantList{QDateTime(QDate(2009, 3, 1), QTime(8, 5, 9)),
                                                   QDateTime(QDate(2009, 3, 2), QTime(0, 0))}
                                   << "\"2009.03.01 08:05:09\";\"2009.03.02\"";
    }
    void lines()
    {
        QFETCH(QVariantList, values);
        QFETCH(QString, line);
        QCOMPARE(TableExport::csvLine(values), line);
    }

    void tablesAreWrittenInWindows1250WithoutPasswords()
    {
        TestDb db;
        Session& s = Session::conn();
        // A value that holds quotes, a semicolon and letters outside ASCII, so one row exercises
        // quoting and the code page together.
        s.exec("insert into \"GLOBAL\" (nev, ertek) values ('tarsas', 'Kő \"Ház\"; őű')");
        // JELSZO is filled so the test can show that it never reaches the file.
        s.exec(
            "insert into DOLGOZO (USER_ID, LOGINNEV, TELJESNEV, JELSZO, ERVKEZDET, AKTIV, "
            "ALAPSZEREP_ID) values (77, 'kati', 'Kovács Kató', 'titok-hash', '2009.03.01', 1, 3)");
        QTemporaryDir out;
        TableExport::exportTable("GLOBAL", out.path());
        TableExport::exportTable("DOLGOZO", out.path());
        // This table is expected to have no rows, and its file must be empty, which means no
        // header line is written.
        TableExport::exportTable("ALB_LAKO_KAPCS", out.path());

        const QByteArray global = fileBytes(out.filePath("GLOBAL.csv"));
        QVERIFY(global.endsWith("\r\n"));
        // The expected line is encoded the same way, so this compares raw code-page bytes
        // including the doubled quotes.
        QVERIFY(global.contains(Cp1250::encode(u"\"tarsas\";\"Kő \"\"Ház\"\"; őű\"\r\n")));
        // The dbver row comes from the test database itself.
        QVERIFY(Cp1250::decode(global).contains(QStringLiteral("\"dbver\";\"1109\"")));
        QVERIFY(!global.contains("\xC5")); // no UTF-8 lead bytes: a single-byte code page

        const QString dolgozo = Cp1250::decode(fileBytes(out.filePath("DOLGOZO.csv")));
        // value(0) gives an empty string when no line mentions kati, so the QCOMPARE below fails
        // and shows what was found.
        const QString kati = dolgozo.split("\r\n").filter("kati").value(0);
        QCOMPARE(kati, QStringLiteral("\"77\";\"kati\";\"Kovács Kató\";\"2009.03.01\";\"Null\";"
                                      "\"1\";\"3\""));
        // The hash appears nowhere in the file, not just not in this row.
        QVERIFY(!dolgozo.contains("titok"));
        QCOMPARE(fileBytes(out.filePath("ALB_LAKO_KAPCS.csv")), QByteArray());
    }

    void movingTables()
    {
        TestDb db;
        TfrmExport w;
        w.show();
        const QStringList all = items(w.innen);
        // Every table is offered, sorted by name.
        QCOMPARE(all.size(), 66);
        QCOMPARE(items(w.innen).mid(0, 3), (QStringList{"AFA", "ALB_ELOIR", "ALB_ELOIR_FORG"}));
        QCOMPARE(items(w.innen).indexOf("ALBETETEK"), 9);
        // The first row starts current, so Button1 works at once.
        QCOMPARE(w.innen->currentRow(), 0);
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QCOMPARE(items(w.ide), QStringList{"AFA"});
        // After a move the current row index stays, which makes the next table current.
        QCOMPARE(w.innen->currentItem()->text(), QStringLiteral("ALB_ELOIR")); // same position
        w.innen->setCurrentRow(w.innen->count() - 1);
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QCOMPARE(items(w.ide), (QStringList{"AFA", "YEARS"}));
        // Moving the last item makes the new last item current.
        QCOMPARE(w.innen->currentItem()->text(), QStringLiteral("VEGYEST")); // the new last one
        // Button2 moves everything, and the first row of ide becomes current.
        QTest::mouseClick(w.Button2, Qt::LeftButton);
        QCOMPARE(w.innen->count(), 0);
        QCOMPARE(w.ide->count(), 66);
        QCOMPARE(w.ide->currentRow(), 0);
        // Button3 moves everything back and restores the original sorted order.
        QTest::mouseClick(w.Button3, Qt::LeftButton);
        QCOMPARE(items(w.innen), all);
        QCOMPARE(w.ide->count(), 0);
    }

    void exportReportsTheTablesThatFailed()
    {
        TestDb db;
        QTemporaryDir out;
        TfrmExport w;
        w.show();
        // With no folder chosen, export only reports and writes nothing.
        QTest::mouseClick(w.Button5, Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: Nem választott könyvtárat"));
        // Queued answer for the browse dialog that utvonalBrowseClick opens.
        Dialogs::pushFileName(out.path());
        w.utvonalBrowseClick();
        QCOMPARE(w.utvonal->text(), out.path());
        QTest::mouseClick(w.Button5, Qt::LeftButton);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: Nem választott táblát"));

        const QStringList before = items(w.innen);
        for (const char* t : {"GLOBAL", "AFA", "DOLGOZO"})
            selectTable(w, t);
        // A directory with the target file's name makes writing AFA.csv fail, while the other two
        // tables still export.
        QDir(out.path()).mkdir("AFA.csv"); // cannot be written
        // Cleared so that shown() holds only this export's messages.
        Dialogs::clearShown();
        QTest::mouseClick(w.Button5, Qt::LeftButton);
        // One error for the table as it fails, then a summary listing every failed table.
        QCOMPARE(Dialogs::shown(),
                 (QStringList{"error: Hiba a AFA exportálása során",
                              "error: Az alábbi táblák exportálása nem sikerült:\nAFA"}));
        QCOMPARE(w.failedTables(), QStringList{"AFA"});
        QVERIFY(fileBytes(out.filePath("GLOBAL.csv")).contains("\"dbver\";\"1109\""));
        QVERIFY(QFileInfo(out.filePath("DOLGOZO.csv")).isFile());
        // After an export the chosen tables return to innen in their original order.
        QCOMPARE(items(w.innen), before);
        QCOMPARE(w.ide->count(), 0);
        QVERIFY(w.Button5->isEnabled());

        // The next window starts with the folder used last.
        TfrmExport w2;
        // The folder survives the window, so it is kept outside the window object.
        QCOMPARE(w2.utvonal->text(), out.path());
    }

    void groupCollectionWindowListsEveryCondominium()
    {
        TestDb db;
        Session& s = Session::conn();
        s.exec("insert into THAZ (ID, NEV) values (7, 'Rózsa utca')");
        s.exec("insert into THAZ (ID, NEV) values (3, 'Rózsa utca')");
        // KEZELES_VEGE is set on this house, yet it is still listed.
        s.exec("insert into THAZ (ID, NEV, KEZELES_VEGE) values (5, 'Ág utca', '2008.12.31')");
        TfrmOTPCsop w;
        // By name (the order of the two namesakes is the server's), managed or not.
        QStringList listed = items(w.SyncHazak);
        // Each house is shown as name with ID in brackets, sorted by name.
        QCOMPARE(listed.takeFirst(), QStringLiteral("Ág utca (5)"));
        listed.sort();
        QCOMPARE(listed, (QStringList{"Rózsa utca (3)", "Rózsa utca (7)"}));
        // OsszesHaz ticks every house; the third is checked as a sample.
        QTest::mouseClick(w.OsszesHaz, Qt::LeftButton);
        QCOMPARE(w.SyncHazak->item(2)->checkState(), Qt::Checked);
        w.ForgSzink->click(); // greys the list, keeps the ticks
        QVERIFY(!w.SyncHazak->isEnabled());
        QCOMPARE(w.SyncHazak->item(0)->checkState(), Qt::Checked);
        // NoHaz clears every tick.
        QTest::mouseClick(w.NoHaz, Qt::LeftButton);
        QCOMPARE(w.SyncHazak->item(1)->checkState(), Qt::Unchecked);

        // No file name is queued, so the dialog returns nothing and Edit1 keeps its prompt.
        QTest::mouseClick(w.Button1, Qt::LeftButton); // cancelled
        QCOMPARE(w.Edit1->text(), QStringLiteral("Az aktuális kijelölés:"));
        Dialogs::pushFileName("/tmp/otp");
        QTest::mouseClick(w.Button1, Qt::LeftButton);
        QCOMPARE(w.Edit1->text(), QStringLiteral("/tmp/otp"));
        QTest::mouseClick(w.Button1, Qt::LeftButton); // cancelled keeps the last choice
        QCOMPARE(w.Edit1->text(), QStringLiteral("/tmp/otp"));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstTableExport)
#include "tst_tableexport.moc"

// The resident register: a block per person and relationship with its check marks (ended
// relationships too, a person of two units twice), a page per person on request, an empty
// condominium, and the dialog from the menu through the print sequence.
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "platform/report/previewcontrol.h"
#include "reports/lakokonyv.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportcommands.h"
#include "reports/reportframe.h"
#include "tests/register/regrows.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/fixture.h"
#include "tests/support/golden.h"
#include "tests/support/pdftext.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using mdtest::exec;

// A fixed print time keeps the golden dump the same from run to run.
const QDateTime kPrinted(QDate(2024, 3, 15), QTime(10, 30));

// Condominium 7: Kovács owns unit 71 and had unit 72 (ended); Ábrahám Kft. lives in 72 as a
// tenant. Condominium 8 has a person of its own.
void residentsFixture()
{
    regrows::thaz(7, QStringLiteral("Rózsa Társasház"));
    regrows::thaz(8, QStringLiteral("Másik ház"));
    regrows::unit(71, 7, QStringLiteral("1"));
    regrows::unit(72, 7, QStringLiteral("2"));
    regrows::unit(81, 8, QStringLiteral("1"));
    regrows::person(101, QStringLiteral("Kovács Ödön"), {}, QStringLiteral("Győr"),
                    QStringLiteral("Fő tér 1."));
    // Kovács's person fields are filled in so his block shows every data line.
    exec(QStringLiteral("update LAKOK set SZULNEV = 'Kovács Ödön', ANEV = 'Szabó Éva', "
                        "SZULHELY = 'Pécs', SZULDATUM = '1960.05.04', SZIG = '123456AB', "
                        "TELSZAM = '06-1-222-3333', THANYAD = 50 where ID = 101"));
    regrows::person(102, QStringLiteral("Ábrahám Kft."), QStringLiteral("Nagy Béla"));
    exec(QStringLiteral("update LAKOK set ADOSZAM = '12345678241', CEGJSZ = '01-09-123456', "
                        "JOGI = 1 where ID = 102"));
    regrows::person(103, QStringLiteral("Idegen Ida"));
    regrows::link(1, 7, 71, 101, QStringLiteral("Kovács Ödön"), 1, 1, QStringLiteral("Budapest"),
                  QStringLiteral("Rózsa utca 1. 1/1"));
    regrows::link(2, 7, 72, 101, QStringLiteral("Kovács Ödön"), 1, 1, QStringLiteral("Budapest"),
                  QStringLiteral("Rózsa utca 1. 1/2"));
    // Relationship 2 is marked inactive, but the register must still print it as Kovács's second
    // block.
    exec(QStringLiteral("update ALB_LAKO_KAPCS set AKTIV = 0, HASZON = 1 where ID = 2"));
    regrows::link(3, 7, 72, 102, QStringLiteral("Ábrahám Kft."), 1, 0, QStringLiteral("Budapest"),
                  QStringLiteral("Rózsa utca 1. 1/2"));
    // Ábrahám Kft.'s link is switched from owner to resident and tenant, so its block shows those
    // marks.
    exec(QStringLiteral("update ALB_LAKO_KAPCS set TULAJ = 0, LAKO = 1, BERLO = 1 where ID = 3"));
    // Condominium 8's relationship; it must not appear in condominium 7's register.
    regrows::link(4, 8, 81, 103, QStringLiteral("Idegen Ida"));
}

// The print date and page break are set before open and prepare, which return the finished report.
std::shared_ptr<PreparedReport> prepared(int thazId, bool pageBreak)
{
    TQRPLakoKonyv rpt;
    rpt.setPrintDate(kPrinted);
    rpt.setPageBreak(pageBreak);
    rpt.open(thazId);
    return rpt.prepare();
}

// The person names printed on each page.
QStringList namesByPage(const QString& dump)
{
    QStringList out;
    for (const QString& line : dump.split(QLatin1Char('\n'))) {
        // Each page marker opens a new entry. A name line adds its quoted text, joined with '|'
        // when the page already holds a name.
        if (line.startsWith(QStringLiteral("--- page")))
            out << QString();
        else if (line.startsWith(QStringLiteral("T ")) && line.contains(QStringLiteral(" f0 L "))
                 && (line.contains(QStringLiteral("Kovács")) || line.contains(QStringLiteral("Ábrahám"))
                     || line.contains(QStringLiteral("Idegen"))))
            out.last() += (out.last().isEmpty() ? QString() : QStringLiteral("|"))
                          + line.section(QLatin1Char('"'), 1, 1);
    }
    return out;
}

} // namespace

class TstLakoKonyv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
        registerReportCommands();
    }

    // Every relationship of the condominium by name, ended ones too, with its marks.
    void pageDump()
    {
        TestDb db;
        residentsFixture();
        compareGolden(prepared(7, false)->dump(), QStringLiteral("reports"),
                      QStringLiteral("lakokonyv"));
    }

    void pagePerPerson_data()
    {
        QTest::addColumn<bool>("pageBreak");
        QTest::addColumn<QStringList>("pages");
        // Without breaks one page holds all three blocks by name, with Kovács twice for his two
        // units.
        QTest::newRow("off") << false
                             << QStringList{QStringLiteral("Ábrahám Kft.|Kovács Ödön|Kovács Ödön")};
        // With breaks each block gets a page of its own.
        QTest::newRow("on") << true
                            << QStringList{QStringLiteral("Ábrahám Kft."),
                                           QStringLiteral("Kovács Ödön"),
                                           QStringLiteral("Kovács Ödön")};
    }
    void pagePerPerson()
    {
        QFETCH(bool, pageBreak);
        QFETCH(QStringList, pages);
        TestDb db;
        residentsFixture();
        QCOMPARE(namesByPage(prepared(7, pageBreak)->dump()), pages);
    }

    // No relationship: the page header and the column header alone.
    void emptyCondominium()
    {
        TestDb db;
        residentsFixture();
        // Condominium 9 has no units and no relationships.
        regrows::thaz(9, QStringLiteral("Üres ház"));
        const QString dump = prepared(9, true)->dump();
        QVERIFY(dump.contains(QStringLiteral("pages: 1\n")));
        QVERIFY(dump.contains(QStringLiteral("\"Üres ház\"")));
        QVERIFY(dump.contains(QStringLiteral("\"Adatok\"")));
        // No person block is printed, so the "Lakcím" label never appears.
        QVERIFY(!dump.contains(QStringLiteral("\"Lakcím\"")));
    }

    // From the menu: the dialog prints through the print sequence (cancelled: the preview;
    // confirmed into a file: the PDF) with no spreadsheet question, and stays open until
    // "Vissza".
    void fromTheMenu()
    {
        TestDb db;
        residentsFixture();
        AktThazId = 7;
        WorkDate::setToday(QDate(2024, 3, 15));
        Dialogs::clearShown();
        ReportFrame::clearEvents();
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("lakok.pdf"));
        // The first print dialog is cancelled, which shows the preview; the second is confirmed
        // into the PDF file.
        ReportFrame::pushPrintAnswer(false);
        ReportFrame::pushPrintAnswer(true, pdf);
        QString dump;
        ReportFrame::setPreviewHook(
            [&](TQRStandardPreview& w) { dump = w.QRPreview->report()->dump(); });
        bool seen = false;
        // Page break on, then two prints. The dialog must stay open between them, and only
        // "Vissza" closes it.
        mdtest::onNextModal([&](QWidget* w) {
            auto* f = qobject_cast<TfrmLakoNyilvParam*>(w);
            QVERIFY(f);
            seen = true;
            f->CheckBoxLapdobas->setChecked(true);
            f->bbtnLista->click();
            QVERIFY(f->isVisible());
            f->bbtnLista->click();
            f->bbtnVissza->click();
        });
        QWidget owner;
        QVERIFY(CommandTable::run(QStringLiteral("Laknyilvntarts1"), &owner));
        QVERIFY(seen);
        // No spreadsheet question comes up; the confirmed print writes 3 pages, one per block.
        QCOMPARE(ReportFrame::events(),
                 (QStringList{"print dialog", "preview", "print dialog", "print 3 pages"}));
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(namesByPage(dump).size(), 3);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Lakónyilvántartás"))
                     && text.contains(QStringLiteral("Ábrahám Kft."))
                     && text.contains(QStringLiteral("Rózsa utca 1. 1/1")),
                 qPrintable(text));
        ReportFrame::setPreviewHook(nullptr);
        // Clears the date set above.
        WorkDate::setToday(QDate());
    }

    // With login on the command needs right 515 (or 1).
    void menuRight_data()
    {
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("opens");
        QTest::newRow("515") << 515 << true;
        QTest::newRow("administrator") << 1 << true;
        QTest::newRow("another list's") << 514 << false;
    }
    void menuRight()
    {
        QFETCH(int, right);
        QFETCH(bool, opens);
        Fixture f;
        residentsFixture();
        // The test user holds only the right given in the data row.
        addTestUser({right});
        f.start();
        AktThazId = 7;
        JogKellBe = true;
        AktUserId = 5;
        Dialogs::clearShown();
        bool seen = false;
        if (opens)
            mdtest::onNextModal([&](QWidget* w) {
                seen = qobject_cast<TfrmLakoNyilvParam*>(w) != nullptr;
                // The dialog is rejected so the command returns.
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
            });
        QWidget owner;
        const bool ran = CommandTable::run(QStringLiteral("Laknyilvntarts1"), &owner);
        // The globals are reset before the comparisons, since a failing QCOMPARE returns at once
        // and would otherwise leave the login check on.
        JogKellBe = false;
        AktUserId = 0;
        QCOMPARE(ran, opens);
        QCOMPARE(seen, opens);
        QCOMPARE(Dialogs::shown(), opens ? QStringList()
                                         : QStringList{QStringLiteral("info: A menüponthoz nincs joga")});
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstLakoKonyv)
#include "tst_lakokonyv.moc"

/*
 * Tests the balance notice: the Hungarian balance sentence, the address and date texts, an owner's
 * figures read from the ledger, the bookmark values, and the Word documents built from a template.
 * Most cases load the fixture below into a fresh test database, then build notices for the two
 * shown residents of condominium 1 and read the result back as document XML, as extracted text, or
 * as LibreOffice Writer reads it. Checks that need LibreOffice are skipped when it is missing, and
 * only after the checks that do not need it have run. Every file the code opens for the user is
 * recorded and deleted after each test.
 */
#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/workdate.h"
#include "importexport/balancenotice.h"
#include "importexport/frmword.h"
#include "importexport/sablonok.h"
#include "platform/doc/worddocument.h"
#include "tests/support/fixture.h"
#include "tests/support/soffice.h"
#include "tests/support/testdb.h"
#include "tests/support/thousands.h"
#include "tests/support/unzip.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace
{

// Condominium 1 with a bank account and two bank days; Kovács Anna owes nothing at the end of
// March (a later charge does not count), Nagy Béla (inactive) paid 1500 more than charged,
// and a third relationship is not shown. Condominium 2 has neither account nor bank day.
const char* const kFixture[] = {
    "INSERT INTO THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ) "
    "VALUES (1, 'T1', 'Teszt ház', '1111', 'Budapest', 'Fő utca', '12')",
    "INSERT INTO THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ) "
    "VALUES (2, 'T2', 'Másik ház', '2000', 'Szentendre', 'Őr utca', '3')",
    "INSERT INTO ALBETETEK (ID, THAZ_ID, NEV, HSZ) VALUES (11, 1, 'A/2/5', '12')",
    "INSERT INTO ALBETETEK (ID, THAZ_ID, NEV, HSZ) VALUES (12, 1, 'A/1/2', '12')",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, IRSZ, VAROS, CIM, AKTIV, "
    "MEGJELENITENDO) VALUES (501, 1, 11, 101, 'Kovács Anna', '1111', 'Budapest', "
    "'Fő utca 12. A/2/5', 1, 1)",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, IRSZ, VAROS, CIM, AKTIV, "
    "MEGJELENITENDO) VALUES (502, 1, 12, 102, 'Nagy Béla', '1111', 'Budapest', "
    "'Fő utca 12. A/1/2', 0, 1)",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, IRSZ, VAROS, CIM, AKTIV, "
    "MEGJELENITENDO) VALUES (503, 1, 12, 103, 'Rejtett Rita', '1111', 'Budapest', "
    "'Fő utca 12. A/1/2', 1, 0)",
    "INSERT INTO KARTON (ID, THAZID, NJ, BIZDATUM, ALBID, LAKOID, TFT, KFT) "
    "VALUES (1, 1, 'L', '2024-01-10', 11, 101, 1500, 0)",
    "INSERT INTO KARTON (ID, THAZID, NJ, BIZDATUM, ALBID, LAKOID, TFT, KFT) "
    "VALUES (2, 1, 'B', '2024-01-20', 11, 101, 0, 1500)",
    "INSERT INTO KARTON (ID, THAZID, NJ, BIZDATUM, ALBID, LAKOID, TFT, KFT) "
    "VALUES (3, 1, 'L', '2024-05-01', 11, 101, 9999, 0)",
    "INSERT INTO KARTON (ID, THAZID, NJ, BIZDATUM, ALBID, LAKOID, TFT, KFT) "
    "VALUES (4, 1, 'L', '2024-02-10', 12, 102, 1000, 0)",
    "INSERT INTO KARTON (ID, THAZID, NJ, BIZDATUM, ALBID, LAKOID, TFT, KFT) "
    "VALUES (5, 1, 'B', '2024-02-20', 12, 102, 0, 2500)",
    "INSERT INTO SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
    "VALUES (71, 1, 'Teszt ház folyószámla', '1111111122222222', 0, 1)",
    "INSERT INTO BNKSUM (ID, THAZID, BANKID, BANKNAP, EV) VALUES (81, 1, 71, '2024-03-28', 2024)",
    "INSERT INTO BNKSUM (ID, THAZID, BANKID, BANKNAP, EV) VALUES (82, 1, 71, '2024-02-29', 2024)",
};

// Kovács Anna as the notice code gets her: unit 11, resident 101, her name, her full address, and
// the postcode and city split out, matching fixture row 501.
BalanceNotice::Resident anna()
{
    return {11,
            101,
            QStringLiteral("Kovács Anna"),
            QStringLiteral("1111 Budapest Fő utca 12. A/2/5"),
            QStringLiteral("1111"),
            QStringLiteral("Budapest")};
}

// Nagy Béla of unit 12, resident 102, matching fixture row 502, which is inactive but still shown.
BalanceNotice::Resident bela()
{
    return {12,
            102,
            QStringLiteral("Nagy Béla"),
            QStringLiteral("1111 Budapest Fő utca 12. A/1/2"),
            QStringLiteral("1111"),
            QStringLiteral("Budapest")};
}

QString textOf(const QString& docx)
{
    doc::WordDocument d;
    // An empty string when the document cannot be opened, so a failed build shows up as a failed
    // text comparison rather than a crash.
    return d.open(docx) ? d.text() : QString();
}

// A template made in a word processor: Writer saves a flat document with bookmarks as .docx.
QString writerTemplate(const QString& dir, const QString& name)
{
    // The flat ODF file holds a bookmark range around the placeholder NÉV and three point
    // bookmarks. The test later checks that NÉV is gone, so the range's content is replaced and
    // not only added to.
    const QString fodt = QDir(dir).filePath(name + QStringLiteral(".fodt"));
    QFile f(fodt);
    // An empty path means failure; the caller checks for it before using the template.
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.text"><office:body><office:text>
<text:p>Címzett: <text:bookmark-start text:name="nev"/>NÉV<text:bookmark-end text:name="nev"/></text:p>
<text:p>Cím: <text:bookmark text:name="levcim"/></text:p>
<text:p>Egyenleg: <text:bookmark text:name="AlbEgyenleg"/><text:s/>Ft, <text:bookmark text:name="AlbEgyenlegSzoveg"/>.</text:p>
</office:text></office:body></office:document>
)");
    f.close();
    // The conversion goes into a separate writer subdirectory, so the .docx it makes cannot
    // overwrite a template installed in the same folder.
    return sofficeConvert(fodt, QStringLiteral("docx:MS Word 2007 XML"), QStringLiteral("docx"),
                          QDir(dir).filePath(QStringLiteral("writer")));
}

// The document as LibreOffice Writer reads it, as plain text.
QString throughWriter(const QString& docx, const QString& dir)
{
    // Writer's own text export is a second reader, independent of doc::WordDocument, so the
    // generated .docx is checked against the way a word processor lays it out.
    const QString txt =
        sofficeConvert(docx, QStringLiteral("txt:Text (encoded):UTF8"), QStringLiteral("txt"), dir);
    QFile f(txt);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

// m_opened collects the paths the code under test hands to the open-for-user hook; cleanup deletes
// those files after every test function.
class TstBalanceNotice : public QObject
{
    Q_OBJECT

    QStringList m_opened;

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        // Hungarian locale so numbers get the Hungarian digit grouping; expected strings go
        // through thousands() so they match the separator this locale actually produces.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        // The hook takes the paths in place of the user's viewer, so a test can count the opened
        // documents and read them.
        doc::setOpenForUserHook([this](const QString& p) { m_opened << p; });
        // A fixed today: it shows up as the preparation date 2024.04.02 in the bookmarks and as
        // the window's default end date.
        WorkDate::setToday(QDate(2024, 4, 2));
    }
    void init()
    {
        Dialogs::clearShown();
        m_opened.clear();
        // The window reads the current condominium and year, so they are set again before each
        // test.
        AktThazId = 1;
        AktEv = 2024;
    }
    void cleanup()
    {
        for (const QString& p : std::as_const(m_opened))
            QFile::remove(p);
    }

    void balanceText_data()
    {
        QTest::addColumn<double>("se");
        QTest::addColumn<QString>("text");
        // The amount is rounded before the sentence is chosen: 0.5 and -0.5 both round to 0 and
        // give the no-debt sentence, while 1.5 rounds to 2 and gives a debt of 2 Ft.
        QTest::newRow("zero") << 0.0 << QStringLiteral("nincsen tartozása");
        QTest::newRow("half rounds to even zero") << 0.5 << QStringLiteral("nincsen tartozása");
        QTest::newRow("minus half") << -0.5 << QStringLiteral("nincsen tartozása");
        QTest::newRow("one and a half") << 1.5 << QStringLiteral("2 Ft. tartozása van");
        QTest::newRow("debt") << 12345.4 << thousands(QStringLiteral("12 345 Ft. tartozása van"));
        // A negative balance is an overpayment and is printed without its sign.
        QTest::newRow("overpaid") << -1500.0
                                  << thousands(QStringLiteral("1 500 Ft. túlfizetése van"));
    }
    void balanceText()
    {
        QFETCH(double, se);
        QFETCH(QString, text);
        QCOMPARE(BalanceNotice::balanceText(se), text);
    }

    void texts()
    {
        // For the balance notice template the postcode and city are dropped from the address,
        // since they follow on a line of their own; for the zero certificate the full address is
        // kept. The choice follows the template's file name.
        QCOMPARE(BalanceNotice::levcim(anna().cim, QStringLiteral("/x/Egyenlegkozlo.docx")),
                 QStringLiteral("Fő utca 12. A/2/5"));
        QCOMPARE(BalanceNotice::levcim(anna().cim, QStringLiteral("/x/Nullasigazolas2.docx")),
                 anna().cim);
        QCOMPARE(BalanceNotice::longDate(QDate(2024, 3, 31)), QStringLiteral("2024. március 31."));
        // The day is padded to two digits, as in 05.
        QCOMPARE(BalanceNotice::longDate(QDate(2025, 1, 5)), QStringLiteral("2025. január 05."));
    }

    // The figures and the condominium's data as the bookmarks get them.
    void figures()
    {
        TestDb db;
        runFixture(kFixture);
        // Anna: charge 1500 on 01-10 and payment 1500 on 01-20 give sumt = sumk = 1500 and se = 0.
        // Her 9999 charge on 05-01 falls after March 31 and is left out.
        const BalanceNotice::Figures a = BalanceNotice::figures(11, 101, QDate(2024, 3, 31));
        QCOMPARE(a.sumt, 1500.0);
        QCOMPARE(a.sumk, 1500.0);
        QCOMPARE(a.se, 0.0);
        const BalanceNotice::Figures b = BalanceNotice::figures(12, 102, QDate(2024, 3, 31));
        // Béla: charged 1000 and paid 2500, so se = 1000 - 2500 = -1500.
        QCOMPARE(b.se, -1500.0);
        QCOMPARE(BalanceNotice::figures(12, 102, QDate(2024, 1, 1)).se, 0.0); // no rows yet

        const BalanceNotice::Condominium t = BalanceNotice::condominium(1);
        // The stored sixteen digits are printed as two groups of eight joined by a hyphen.
        QCOMPARE(t.bankSzam, QStringLiteral("11111111-22222222"));
        // The latest bank day, 03-28, is used, not the last inserted row, which is 02-29.
        QCOMPARE(t.utKonyvDat, QStringLiteral("2024.03.28"));
        const auto texts = BalanceNotice::bookmarkTexts(
            t, bela(), b, QDate(2024, 3, 31), QDate(2024, 4, 2), QStringLiteral("E.docx"));
        // 26 name/value pairs in a fixed order; an empty value is a single space, as with the
        // first pair, THazAzonosito.
        QCOMPARE(texts.size(), 26);
        QCOMPARE(texts.first(), qMakePair(QStringLiteral("THazAzonosito"), QStringLiteral(" ")));
        const QHash<QString, QString> byName(texts.cbegin(), texts.cend());
        QCOMPARE(byName[QStringLiteral("AlbTartozik")], thousands(QStringLiteral("1 000")));
        // The balance keeps its minus sign here, unlike the sentence.
        QCOMPARE(byName[QStringLiteral("AlbEgyenleg")], QStringLiteral("-") + thousands("1 500"));
        // Built from the condominium's postcode, city, street and house number.
        QCOMPARE(byName[QStringLiteral("THazCim")], QStringLiteral("1111 Budapest Fő utca 12"));
        QCOMPARE(byName[QStringLiteral("KeszitDatum")], QStringLiteral("2024.04.02"));

        const BalanceNotice::Condominium other = BalanceNotice::condominium(2);
        // With no own bank account the bank fields are single spaces, and with no bank day the
        // last-posting text says nothing has been posted.
        QCOMPARE(other.bankSzam, QStringLiteral(" "));
        QCOMPARE(other.bankNev, QStringLiteral(" "));
        QCOMPARE(other.utKonyvDat, QStringLiteral("Nem történt könyvelés!"));
    }

    // Two residents with the shipped template: one page each, the figures in the XML and in
    // what a word processor reads.
    void notices()
    {
        TestDb db;
        runFixture(kFixture);
        QTemporaryDir dir;
        // The first install writes all five shipped templates and lists them in this order.
        QCOMPARE(Sablonok::install(dir.path()),
                 (QStringList{QString::fromLatin1(Sablonok::kEgyenlegkozlo),
                              QString::fromLatin1(Sablonok::kNullasigazolas),
                              QString::fromLatin1(Sablonok::kEgyenlegkozloTablazat),
                              QString::fromLatin1(Sablonok::kFizetesiFelszolitas),
                              QString::fromLatin1(Sablonok::kFizetesiFelszolitasLista)}));
        QVERIFY(Sablonok::install(dir.path()).isEmpty()); // present ones are kept
        const QString tpl = dir.filePath(QString::fromLatin1(Sablonok::kEgyenlegkozlo));
        const QString out = dir.filePath(QStringLiteral("ki.docx"));
        QString error;
        int steps = 0;
        // The progress callback runs once per resident, giving 2 steps for two residents.
        QVERIFY2(BalanceNotice::make(tpl, 1, {anna(), bela()}, QDate(2024, 3, 31), out, &error,
                                     [&steps] { ++steps; }),
                 qPrintable(error));
        QCOMPARE(steps, 2);

        const QString xml = QString::fromUtf8(unzipPart(out, QStringLiteral("word/document.xml")));
        // Two residents give one page break, between their pages. Splitting the XML at it lets
        // each figure be checked on its own resident's page.
        QCOMPARE(xml.count(QStringLiteral("<w:br w:type=\"page\"/>")), 1);
        const qsizetype brk = xml.indexOf(QStringLiteral("w:type=\"page\""));
        const QString first = xml.left(brk);
        const QString second = xml.mid(brk);
        QVERIFY(first.contains(QStringLiteral("Kovács Anna")));
        QVERIFY(first.contains(QStringLiteral("nincsen tartozása")));
        QVERIFY(second.contains(QStringLiteral("Nagy Béla")));
        QVERIFY(second.contains(thousands(QStringLiteral("1 500 Ft. túlfizetése van"))));
        QVERIFY(second.contains(QStringLiteral("-") + thousands(QStringLiteral("1 500"))));

        const QString text = textOf(out);
        QVERIFY2(text.contains(QStringLiteral("Előírás összesen:\t") + thousands("1 500") +
                               QStringLiteral(" Ft")),
                 qPrintable(text));
        // The stripped address and the postcode and city on separate lines, as the notice template
        // lays them out.
        QVERIFY(text.contains(QStringLiteral("\nFő utca 12. A/2/5\n1111 Budapest\n")));
        QVERIFY(text.contains(QStringLiteral("2024. március 31. napi")));
        QVERIFY(text.contains(QStringLiteral("Az utolsó könyvelt banki nap: 2024.03.28")));
        QVERIFY(text.contains(QStringLiteral("Teszt ház folyószámla 11111111-22222222")));
        QVERIFY(text.contains(QStringLiteral("Budapest, 2024.04.02")));

        if (!sofficeInstalled())
            QSKIP("LibreOffice is not installed");
        const QString read = throughWriter(out, dir.filePath(QStringLiteral("txt")));
        QVERIFY2(read.contains(QStringLiteral("Kovács Anna")) &&
                     read.contains(QStringLiteral("nincsen tartozása")) &&
                     read.contains(QStringLiteral("Nagy Béla")) &&
                     read.contains(thousands(QStringLiteral("1 500 Ft. túlfizetése van"))),
                 qPrintable(read));
    }

    void templates()
    {
        TestDb db;
        runFixture(kFixture);
        QTemporaryDir dir;
        QString error;

        // Without bookmarks every page is the template itself.
        doc::WordDocument plain;
        // A body with text but no bookmarks: each resident gets an unchanged copy of it.
        QVERIFY(plain.setBody("<w:p><w:r><w:t>Kedves Lakó!</w:t></w:r></w:p>"));
        const QString plainPath = dir.filePath(QStringLiteral("sima.docx"));
        QVERIFY(plain.save(plainPath));
        const QString out = dir.filePath(QStringLiteral("ki.docx"));
        QVERIFY(
            BalanceNotice::make(plainPath, 1, {anna(), bela()}, QDate(2024, 3, 31), out, &error));
        // Two copies of the paragraph, with the page break between them adding the empty lines.
        QCOMPARE(textOf(out), QStringLiteral("Kedves Lakó!\n\n\nKedves Lakó!\n"));

        // The zero certificate keeps the whole address.
        Sablonok::install(dir.path());
        QVERIFY(BalanceNotice::make(dir.filePath(QString::fromLatin1(Sablonok::kNullasigazolas)), 1,
                                    {anna()}, QDate(2024, 3, 31), out, &error));
        // The zero certificate quotes the whole address, postcode and city included.
        QVERIFY(
            textOf(out).contains(QStringLiteral("Kovács Anna (1111 Budapest Fő utca 12. A/2/5)")));

        // A missing template is an error, and nothing is written.
        QFile::remove(out);
        QVERIFY(!BalanceNotice::make(dir.filePath(QStringLiteral("nincs.docx")), 1, {anna()},
                                     QDate(2024, 3, 31), out, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!QFile::exists(out));

        // A template saved by a word processor.
        if (!sofficeInstalled())
            QSKIP("LibreOffice is not installed");
        const QString own = writerTemplate(dir.path(), QStringLiteral("iroda"));
        QVERIFY(!own.isEmpty());
        QVERIFY2(BalanceNotice::make(own, 1, {bela()}, QDate(2024, 3, 31), out, &error),
                 qPrintable(error));
        const QString read = throughWriter(out, dir.filePath(QStringLiteral("txt")));
        QVERIFY2(read.contains(QStringLiteral("Címzett: Nagy Béla\n")), qPrintable(read));
        QVERIFY(read.contains(QStringLiteral("Cím: Fő utca 12. A/1/2\n")));
        QVERIFY2(read.contains(QStringLiteral("Egyenleg: -") + thousands("1 500") +
                               QStringLiteral(" Ft, ") +
                               thousands(QStringLiteral("1 500 Ft. túlfizetése van."))),
                 qPrintable(read));
        // The placeholder inside the name bookmark range is replaced, not left beside the name.
        QVERIFY(!read.contains(QStringLiteral("NÉV")));
    }

    // The window: the shown residents of the condominium; one notice for the resident under
    // the cursor, or one page for each.
    void window()
    {
        TestDb db;
        runFixture(kFixture);
        QTemporaryDir dir;
        Sablonok::install(dir.path());
        const QString tpl = dir.filePath(QString::fromLatin1(Sablonok::kEgyenlegkozlo));

        TFrmWord frm;
        QCOMPARE(frm.windowTitle(), QStringLiteral("Egyenlegközlő készítése (WORD)"));
        // Rita's row has MEGJELENITENDO = 0 and is not listed; Béla is listed though inactive,
        // with AKTIVE false.
        QCOMPARE(frm.Tbl.rowCount(), 2);
        QCOMPARE(frm.Tbl.value(0, QStringLiteral("LAKO_NEV")).toString(),
                 QStringLiteral("Kovács Anna"));
        QCOMPARE(frm.Tbl.value(1, QStringLiteral("AKTIVE")).toBool(), false);
        // The range runs from the first day of the current year to the fixed today.
        QCOMPARE(frm.tol->date(), QDate(2024, 1, 1));
        QCOMPARE(frm.ig->date(), QDate(2024, 4, 2));
        // The cursor starts on the first row, so only the forward navigation buttons are enabled.
        QVERIFY(!frm.first->isEnabled() && !frm.prior->isEnabled());
        QVERIFY(frm.next->isEnabled() && frm.last->isEnabled());

        // An empty file name stands for a cancelled template choice: nothing is built or opened.
        Dialogs::pushFileName(QString()); // cancelled
        frm.printClick();
        QVERIFY(m_opened.isEmpty());

        // With the end date set to March 31, the figures match the ones checked in figures().
        frm.ig->setDate(QDate(2024, 3, 31));
        Dialogs::pushFileName(tpl);
        frm.printClick();
        QCOMPARE(m_opened.size(), 1);
        QString text = textOf(m_opened[0]);
        QVERIFY(text.contains(QStringLiteral("Kovács Anna")));
        QVERIFY(!text.contains(QStringLiteral("Nagy Béla")));
        // After a single notice the cursor moves on by one row, to the last, which disables next
        // and enables prior.
        QCOMPARE(frm.Tbl.currentRow(), 1); // moved on by one
        QVERIFY(frm.prior->isEnabled() && !frm.next->isEnabled());

        // With the box checked, every listed resident gets a page in one document, in row order.
        frm.CheckBox1->setChecked(true);
        Dialogs::pushFileName(tpl);
        frm.printClick();
        QCOMPARE(m_opened.size(), 2);
        text = textOf(m_opened[1]);
        QVERIFY(text.indexOf(QStringLiteral("Kovács Anna")) <
                text.indexOf(QStringLiteral("Nagy Béla")));
        QVERIFY(text.contains(QStringLiteral("nincsen tartozása")));
        QCOMPARE(
            unzipPart(m_opened[1], QStringLiteral("word/document.xml")).count("w:type=\"page\""),
            1);
        // The progress bar counts one step per resident and is hidden when done; no message box
        // appears.
        QCOMPARE(frm.pb->value(), 2);
        QVERIFY(frm.pb->isHidden());
        QVERIFY(Dialogs::shown().isEmpty());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstBalanceNotice)
#include "tst_balancenotice.moc"

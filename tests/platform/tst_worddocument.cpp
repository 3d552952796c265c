/*
 * Tests a WordDocument that types text at named bookmarks, joins documents page by page and saves
 * them as .docx files. Most cases build a bare body XML fragment and round-trip it through save
 * and open with the load helper. They then check three things: the plain text from text(), the raw
 * document.xml, and a copy saved and reopened by a fresh object. The _data slots supply rows that
 * QTest feeds one at a time to the slot of the same name. The template case edits the zip through
 * Package directly before WordDocument opens it.
 */
#include "platform/doc/package.h"
#include "platform/doc/worddocument.h"
#include "tests/support/unzip.h"

#include <QTemporaryDir>
#include <QTest>

namespace
{

// Run properties marking bold; cases put them beside or inside the bookmark so the test can see
// whether the typed text took that formatting.
const QByteArray kBold = "<w:rPr><w:b/></w:rPr>";

// A document saved from the given body, then opened again as a template would be.
bool load(doc::WordDocument* d, const QByteArray& body, const QTemporaryDir& dir)
{
    // A separate object writes the file, so d is filled only by open(), the same path a template
    // on disk takes.
    doc::WordDocument w;
    const QString path = dir.filePath(QStringLiteral("t.docx"));
    // The chain stops at the first failure, so d is opened only if the body was accepted and
    // written. The file name is fixed per dir, so each later load overwrites the file an earlier
    // one opened.
    return w.setBody(body) && w.save(path) && d->open(path);
}

} // namespace

class TstWordDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typeAtBookmark_data()
    {
        // body is a fragment of document body XML; typed goes into bookmark "nev"; text is the
        // expected plain text, where every paragraph ends in "\n".
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold"); // the typed text kept the bookmark's formatting

        // The runs "XXX" and "YY" inside the bookmark are removed, and the typed text takes the
        // first enclosed run's bold. Expected text: "Név: " + "Kovács Anna" + " vége" + "\n".
        QTest::newRow("enclosed text is replaced")
            << QByteArray("<w:p><w:r><w:t xml:space=\"preserve\">Név: </w:t></w:r>"
                          "<w:bookmarkStart w:id=\"0\" w:name=\"nev\"/><w:r>" +
                          kBold +
                          "<w:t>XXX</w:t></w:r><w:r><w:t>YY</w:t></w:r>"
                          "<w:bookmarkEnd w:id=\"0\"/><w:r><w:t xml:space=\"preserve\"> "
                          "vége</w:t></w:r></w:p>")
            << QStringLiteral("Kovács Anna") << QStringLiteral("Név: Kovács Anna vége\n") << true;
        // Nothing lies between bookmarkStart and bookmarkEnd, so the formatting comes from the
        // bold run after it: "A" + "x" + "B".
        QTest::newRow("empty bookmark takes the text after it")
            << QByteArray("<w:p><w:r><w:t>A</w:t></w:r><w:bookmarkStart w:id=\"3\" "
                          "w:name=\"nev\"/><w:bookmarkEnd w:id=\"3\"/><w:r>" +
                          kBold + "<w:t>B</w:t></w:r></w:p>")
            << QStringLiteral("x") << QStringLiteral("AxB\n") << true;
        // No runs at all, so the bold in the paragraph properties is what the typed text inherits.
        QTest::newRow("empty paragraph takes the paragraph mark")
            << QByteArray("<w:p><w:pPr>" + kBold +
                          "</w:pPr><w:bookmarkStart w:id=\"1\" w:name=\"nev\"/>"
                          "<w:bookmarkEnd w:id=\"1\"/></w:p>")
            << QStringLiteral("x") << QStringLiteral("x\n") << true;
        // "\r\n" becomes one line break, read back as "\n", and the tab stays a tab; nothing here
        // is bold.
        QTest::newRow("line breaks and tabs")
            << QByteArray("<w:p><w:bookmarkStart w:id=\"0\" w:name=\"nev\"/>"
                          "<w:bookmarkEnd w:id=\"0\"/></w:p>")
            << QStringLiteral("a\r\nb\tc") << QStringLiteral("a\nb\tc\n") << false;
        // The preserved blank runs " " and "  " must survive: "1111" + " " + "Budapest" + "  " +
        // "\n".
        QTest::newRow("blank runs around the bookmark stay")
            << QByteArray("<w:p><w:r><w:t>1111</w:t></w:r><w:r><w:t xml:space=\"preserve\"> "
                          "</w:t></w:r><w:bookmarkStart w:id=\"0\" w:name=\"nev\"/>"
                          "<w:bookmarkEnd w:id=\"0\"/><w:r><w:t xml:space=\"preserve\">  "
                          "</w:t></w:r></w:p>")
            << QStringLiteral("Budapest") << QStringLiteral("1111 Budapest  \n") << false;
        // The bookmark sits at body level, so the typed text becomes a paragraph of its own,
        // giving three lines.
        QTest::newRow("bookmark between paragraphs")
            << QByteArray("<w:p><w:r><w:t>A</w:t></w:r></w:p><w:bookmarkStart w:id=\"0\" "
                          "w:name=\"nev\"/><w:bookmarkEnd w:id=\"0\"/><w:p><w:r><w:t>B</w:t>"
                          "</w:r></w:p>")
            << QStringLiteral("x") << QStringLiteral("A\nx\nB\n") << false;
    }
    void typeAtBookmark()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QTemporaryDir dir;
        doc::WordDocument d;
        QVERIFY(load(&d, body, dir));
        // After a save and open, exactly one bookmark name is read back.
        QCOMPARE(d.bookmarks(), QStringList{QStringLiteral("nev")});
        // An unknown name is refused, and the text compare below shows it changed nothing.
        QVERIFY(!d.typeAtBookmark(QStringLiteral("nincs"), QStringLiteral("?")));
        QVERIFY(d.typeAtBookmark(QStringLiteral("nev"), typed));
        QCOMPARE(d.text(), text);
        const QString xml = QString::fromUtf8(d.documentXml());
        // The typed run is found by xml:space="preserve" followed by the typed text's first
        // character, e.g. `preserve">K` for "Kovács Anna". The other preserved runs start with "N"
        // or a space, so they don't match.
        const qsizetype at = xml.indexOf(QStringLiteral("preserve\">") + typed.left(1));
        // indexOf gives -1 when the typed run is missing or lacks xml:space="preserve".
        QVERIFY(at > 0);
        // The enclosing run is the last attribute-less "<w:r>" before the match; "<w:rPr>" is not
        // matched because its fifth character is "P", not ">".
        const qsizetype run = xml.lastIndexOf(QStringLiteral("<w:r>"), at);
        // Only the span from that run's start to the text is searched, so bold elsewhere in the
        // paragraph does not count.
        QCOMPARE(xml.mid(run, at - run).contains(QStringLiteral("<w:b/>")), bold);

        // What is saved is what another reader finds.
        const QString out = dir.filePath(QStringLiteral("out.docx"));
        // Saved under a new name so the reopened file is the edited one, not the loaded t.docx.
        QVERIFY(d.save(out));
        doc::WordDocument again;
        QVERIFY(again.open(out));
        QCOMPARE(again.text(), text);
        // The raw part holds the first typed character in UTF-8, so the text is stored as
        // characters, not only produced by text().
        QVERIFY(
            unzipPart(out, QStringLiteral("word/document.xml")).contains(typed.left(1).toUtf8()));
    }

    // A value the template says twice is typed at both places: a second bookmark of the name
    // (as our earlier templates had it), a numbered copy, a reference field of either form.
    // Names that only begin alike and references to other bookmarks stay as they are.
    void repeatedValue_data()
    {
        // second is appended after a first paragraph holding an empty bookmark "utca" followed by
        // " 12".
        QTest::addColumn<QByteArray>("second");
        QTest::addColumn<QString>("text");
        // "utcai" only begins with "utca"; every row expects its "marad" unchanged, so names are
        // matched whole.
        const QByteArray other = "<w:p><w:bookmarkStart w:id=\"8\" w:name=\"utcai\"/>"
                                 "<w:r><w:t>marad</w:t></w:r><w:bookmarkEnd w:id=\"8\"/></w:p>";
        // A second bookmarkStart named "utca" with its own id; it is filled too, so its paragraph
        // reads "Fő utca".
        QTest::newRow("the same name twice")
            << QByteArray("<w:p><w:bookmarkStart w:id=\"1\" w:name=\"utca\"/>"
                          "<w:bookmarkEnd w:id=\"1\"/></w:p>") +
                   other
            << QStringLiteral("Fő utca 12\nFő utca\nmarad\n");
        // "utca_1" encloses "régi", which is replaced by the value.
        QTest::newRow("a numbered copy")
            << QByteArray("<w:p><w:bookmarkStart w:id=\"1\" w:name=\"utca_1\"/>"
                          "<w:r><w:t>régi</w:t></w:r><w:bookmarkEnd w:id=\"1\"/></w:p>") +
                   other
            << QStringLiteral("Fő utca 12\nFő utca\nmarad\n");
        // The result "régi" of a simple REF field to "utca" is replaced.
        QTest::newRow("a simple reference field")
            << QByteArray("<w:p><w:fldSimple w:instr=\" REF utca \\h \"><w:r><w:t>régi</w:t>"
                          "</w:r></w:fldSimple></w:p>") +
                   other
            << QStringLiteral("Fő utca 12\nFő utca\nmarad\n");
        // The instruction is split over two instrText runs (" REF " and "utca \h"), so it must be
        // joined before the name is read. The field to "utcai" keeps "más", and " vége" after the
        // field's end stays.
        QTest::newRow("a reference field of runs")
            << QByteArray("<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
                          "<w:r><w:instrText xml:space=\"preserve\"> REF </w:instrText></w:r>"
                          "<w:r><w:instrText>utca \\h</w:instrText></w:r>"
                          "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
                          "<w:r><w:t>régi</w:t></w:r>"
                          "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"
                          "<w:r><w:t xml:space=\"preserve\"> vége</w:t></w:r></w:p>"
                          "<w:p><w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
                          "<w:r><w:instrText> REF utcai </w:instrText></w:r>"
                          "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
                          "<w:r><w:t>más</w:t></w:r>"
                          "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p>") +
                   other
            << QStringLiteral("Fő utca 12\nFő utca vége\nmás\nmarad\n");
    }
    void repeatedValue()
    {
        QFETCH(QByteArray, second);
        QFETCH(QString, text);
        QTemporaryDir dir;
        doc::WordDocument d;
        // Typing "Fő utca" before " 12" gives "Fő utca 12" as the first line in every row.
        QVERIFY(load(&d,
                     "<w:p><w:bookmarkStart w:id=\"0\" w:name=\"utca\"/><w:bookmarkEnd "
                     "w:id=\"0\"/><w:r><w:t xml:space=\"preserve\"> 12</w:t></w:r></w:p>" +
                         second,
                     dir));
        // One call fills every place the name appears.
        QVERIFY(d.typeAtBookmark(QStringLiteral("utca"), QStringLiteral("Fő utca")));
        QCOMPARE(d.text(), text);
        // The reference gave way to the text: a page joined after the first keeps it.
        QVERIFY(!d.documentXml().contains("REF utca "));
        doc::WordDocument all;
        // This load overwrites t.docx, which d was already opened from.
        QVERIFY(load(&all, "<w:p/>", dir));
        all.appendWithPageBreak(d);
        // The empty first paragraph has no match, so both hits come from the two places filled in
        // d.
        QCOMPARE(all.text().count(QStringLiteral("Fő utca")), 2);
    }

    // Pages after the first lose their bookmarks and follow a page break; the section
    // settings stay last.
    void appendPages()
    {
        QTemporaryDir dir;
        // Each page is "Név: " followed by an empty "nev" bookmark.
        const QByteArray body = "<w:p><w:r><w:t xml:space=\"preserve\">Név: </w:t></w:r>"
                                "<w:bookmarkStart w:id=\"0\" w:name=\"nev\"/>"
                                "<w:bookmarkEnd w:id=\"0\"/></w:p>";
        doc::WordDocument all;
        QVERIFY(load(&all, body, dir));
        // The result is not checked here; the text compare below shows the typing succeeded.
        all.typeAtBookmark(QStringLiteral("nev"), QStringLiteral("Egy"));
        doc::WordDocument second;
        QVERIFY(load(&second, body, dir));
        second.typeAtBookmark(QStringLiteral("nev"), QStringLiteral("Kettő"));
        // The same source can be appended more than once; each call adds another copy.
        all.appendWithPageBreak(second);
        all.appendWithPageBreak(second);

        // Each join adds two newlines before the joined page's paragraph: "Név: Egy\n" + "\n\n" +
        // "Név: Kettő\n" + "\n\n" + "Név: Kettő\n".
        QCOMPARE(all.text(), QStringLiteral("Név: Egy\n\n\nNév: Kettő\n\n\nNév: Kettő\n"));
        // Only the first page's bookmark remains; the appended copies of "nev" are dropped.
        QCOMPARE(all.bookmarks(), QStringList{QStringLiteral("nev")});
        const QByteArray xml = all.documentXml();
        // One page break per append call.
        QCOMPARE(xml.count("<w:br w:type=\"page\"/>"), 2);
        // Exactly one section-properties element is left in the joined body.
        QCOMPARE(xml.count("<w:sectPr>"), 1);
        QVERIFY(xml.lastIndexOf("<w:sectPr>") > xml.lastIndexOf("Kettő"));
    }

    // A template (.dotx) is written back as a document.
    void templateSavedAsDocument()
    {
        QTemporaryDir dir;
        doc::WordDocument w;
        // A minimal body; its one paragraph yields "Sablon\n".
        QVERIFY(w.setBody("<w:p><w:r><w:t>Sablon</w:t></w:r></w:p>"));
        const QString docx = dir.filePath(QStringLiteral("a.docx"));
        QVERIFY(w.save(docx));
        // Package works on the zip part by part, below WordDocument.
        doc::Package pkg;
        QVERIFY(pkg.open(docx));
        QByteArray types = pkg.part(QStringLiteral("[Content_Types].xml"));
        // The main part's content type is changed to the template type, which turns the file into
        // a .dotx.
        types.replace("document.main+xml", "template.main+xml");
        pkg.setPart(QStringLiteral("[Content_Types].xml"), types);
        const QString dotx = dir.filePath(QStringLiteral("a.dotx"));
        QVERIFY(pkg.save(dotx));

        doc::WordDocument t;
        // open() must accept the template content type as well as the document one.
        QVERIFY(t.open(dotx));
        const QString out = dir.filePath(QStringLiteral("b.docx"));
        QVERIFY(t.save(out));
        // unzip reads [] as a pattern.
        const QByteArray saved = unzipPart(out, QStringLiteral("\\[Content_Types\\].xml"));
        // Saving writes the document content type back in place of the template one.
        QVERIFY(saved.contains("wordprocessingml.document.main+xml"));
        QVERIFY(!saved.contains("template.main+xml"));
        QCOMPARE(t.text(), QStringLiteral("Sablon\n"));

        // Not a Word document.
        doc::WordDocument bad;
        // Plain bytes, not a zip, under a .docx name.
        QFile junk(dir.filePath(QStringLiteral("junk.docx")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("szöveg");
        junk.close();
        // A failed open must explain itself through errorString().
        QVERIFY(!bad.open(junk.fileName()));
        QVERIFY(!bad.errorString().isEmpty());
    }
};

#include "tests/support/testmain.h"
// The test class is declared in this .cpp, so its moc output is included at the end.
ZB_TEST_MAIN(TstWordDocument)
#include "tst_worddocument.moc"

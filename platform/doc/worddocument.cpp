/*
 * Edits Word documents as a package plus a DOM of word/document.xml: open reads an existing file,
 * setBody builds a minimal one from body XML, and both parse through protectBlanks so one-blank
 * texts survive. typeAtBookmark, insertTableAtBookmark and appendWithPageBreak change only the
 * DOM; save serializes it back into the package, turning a template's content type into a
 * document's, and writes the zip. Names are matched with their "w:" prefix because parsing keeps
 * prefixes instead of resolving namespaces. openForUser hands a finished file to a shared
 * DesktopOpener.
 */
#include "platform/doc/worddocument.h"

#include "platform/desktopopen.h"

#include <QRegularExpression>

namespace doc
{

namespace
{

const QString kDocumentPart = QStringLiteral("word/document.xml");
const QString kContentTypes = QStringLiteral("[Content_Types].xml");
// save swaps this content type for kDocumentType, so a template saved under a new name opens as an
// ordinary document.
const QByteArray kTemplateType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";
const QByteArray kDocumentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";

// Elements by their prefixed names: Word and the other writers use the "w:" prefix.
QList<QDomElement> descendants(const QDomNode& root, const QString& tag)
{
    QList<QDomElement> out;
    // Copied into a list because a QDomNodeList is live and callers remove nodes while they walk
    // the result. The root element itself is not among the results.
    const QDomNodeList l = root.toElement().elementsByTagName(tag);
    for (int i = 0; i < l.size(); ++i)
        out << l.at(i).toElement();
    return out;
}

QDomElement runOf(QDomDocument& doc, const QDomElement& props, const QString& text)
{
    // Builds one w:r with a copy of props, then w:t, w:br and w:tab children. Example: "a\r\nb\tc"
    // gives w:t "a", w:br, w:t "b", w:tab, w:t "c"; CR LF makes one break, a lone CR or vertical
    // tab one each. Empty text gives a run holding only the properties.
    QDomElement r = doc.createElement(QStringLiteral("w:r"));
    if (!props.isNull())
        r.appendChild(props.cloneNode(true));
    QString chunk;
    const auto flush = [&] {
        if (chunk.isEmpty())
            return;
        QDomElement t = doc.createElement(QStringLiteral("w:t"));
        // xml:space preserve keeps the leading and trailing spaces of a chunk.
        t.setAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        t.appendChild(doc.createTextNode(chunk));
        r.appendChild(t);
        chunk.clear();
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
            continue;
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\v')) {
            flush();
            r.appendChild(doc.createElement(QStringLiteral("w:br")));
        } else if (c == QLatin1Char('\t')) {
            flush();
            r.appendChild(doc.createElement(QStringLiteral("w:tab")));
        } else {
            chunk += c;
        }
    }
    flush();
    return r;
}

bool isRunLike(const QDomNode& n)
{
    // These hold a paragraph's text; any other sibling is left in place by clearBookmark.
    const QString t = n.nodeName();
    return t == QLatin1String("w:r") || t == QLatin1String("w:hyperlink") ||
           t == QLatin1String("w:smartTag") || t == QLatin1String("w:fldSimple");
}

// The run properties of a run (or of the first run inside a hyperlink and the like).
QDomElement propsOf(const QDomNode& n)
{
    if (n.nodeName() == QLatin1String("w:r"))
        return n.firstChildElement(QStringLiteral("w:rPr"));
    // The first w:r anywhere inside n; a null element when there is none or it has no w:rPr.
    const QDomElement inner =
        n.toElement().elementsByTagName(QStringLiteral("w:r")).item(0).toElement();
    return inner.isNull() ? QDomElement() : inner.firstChildElement(QStringLiteral("w:rPr"));
}

// The DOM parser of Qt 6.4 drops text that is only blanks, and a run of one blank is common
// in documents. Such texts stand as a private-use character while the document is held.
constexpr char16_t kBlank = 0xE000;

QByteArray protectBlanks(const QByteArray& xml)
{
    // Only texts made wholly of spaces and tabs directly before a closing w:t, w:instrText or
    // w:delText tag match. Example: "> </w:t>" becomes ">", one kBlank, "</w:t>"; the blanks are
    // replaced one for one and everything else is copied.
    static const QRegularExpression blanks(QStringLiteral(">([ \\t]+)</w:(t|instrText|delText)>"));
    QString s = QString::fromUtf8(xml);
    QString out;
    qsizetype last = 0;
    for (auto it = blanks.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(s).mid(last, m.capturedStart(1) - last);
        out += QString(m.capturedLength(1), QChar(kBlank));
        last = m.capturedEnd(1);
    }
    out += QStringView(s).mid(last);
    return out.toUtf8();
}

// A bookmark that stands for name: the name itself, or a copy of it ("utca_1").
bool isOccurrence(const QString& bookmark, const QString& name)
{
    if (bookmark == name)
        return true;
    // Example for "utca": "utca" and "utca_12" match; "utca_", "utca_a" and "utca2" do not.
    if (!bookmark.startsWith(name + QLatin1Char('_')) || bookmark.size() == name.size() + 1)
        return false;
    for (const QChar c : QStringView(bookmark).mid(name.size() + 1))
        if (!c.isDigit())
            return false;
    return true;
}

// The bookmark a reference field shows (" REF utca \h "), or nothing.
QString refTarget(const QString& instr)
{
    // Protected blanks count as spaces here, since the instruction may hold them. Example: " REF
    // utca \h " gives "utca"; "PAGEREF utca" gives nothing because the first word must be REF.
    const QStringList words = QString(instr)
                                  .replace(QChar(kBlank), QLatin1Char(' '))
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.size() >= 2 && words[0].compare(QLatin1String("REF"), Qt::CaseInsensitive) == 0
               ? words[1]
               : QString();
}

DesktopOpener& opener()
{
    // One opener for the program, so a hook set by setOpenForUserHook applies to every openForUser
    // call.
    static DesktopOpener o;
    return o;
}

} // namespace

bool WordDocument::open(const QString& path)
{
    m_error.clear();
    if (!m_pkg.open(path)) {
        m_error = m_pkg.errorString();
        return false;
    }
    if (!m_pkg.contains(kDocumentPart)) {
        m_error = QStringLiteral("Nem Word dokumentum: %1").arg(path);
        return false;
    }
    // Reset first so a failed parse leaves no earlier document behind; parsing without namespace
    // processing keeps the "w:" names the lookups here compare against.
    m_xml = QDomDocument();
    QString why;
    if (!m_xml.setContent(protectBlanks(m_pkg.part(kDocumentPart)), false, &why)) {
        m_error = QStringLiteral("Hibás dokumentum (%1): %2").arg(path, why);
        return false;
    }
    return true;
}

bool WordDocument::setBody(const QByteArray& bodyXml)
{
    // A package from nothing: content types, the root relationship to word/document.xml, then the
    // document.
    static const QByteArray kTypes =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" "
        "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/word/document.xml\" ContentType=\"" +
        kDocumentType + "\"/></Types>";
    static const QByteArray kRels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
        "2006/relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>";
    // The section sets an A4 page in twentieths of a point, 11906 × 16838, with 1134 (2 cm)
    // margins.
    const QByteArray xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<w:body>" +
        bodyXml +
        "<w:sectPr><w:pgSz w:w=\"11906\" w:h=\"16838\"/><w:pgMar w:top=\"1134\" "
        "w:right=\"1134\" w:bottom=\"1134\" w:left=\"1134\" w:header=\"567\" w:footer=\"567\" "
        "w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
    // The previous package is dropped, so parts of an earlier open do not carry over; on a parse
    // failure m_error holds the parser's message.
    m_pkg = Package();
    m_pkg.setPart(kContentTypes, kTypes);
    m_pkg.setPart(QStringLiteral("_rels/.rels"), kRels);
    m_xml = QDomDocument();
    if (!m_xml.setContent(protectBlanks(xml), false, &m_error))
        return false;
    // save replaces this part with the serialized DOM.
    m_pkg.setPart(kDocumentPart, xml);
    return true;
}

bool WordDocument::save(const QString& path)
{
    QByteArray types = m_pkg.part(kContentTypes);
    // A document opened from a template would otherwise keep the template type; in other packages
    // the replace finds nothing.
    types.replace(kTemplateType, kDocumentType);
    m_pkg.setPart(kContentTypes, types);
    m_pkg.setPart(kDocumentPart, documentXml());
    if (!m_pkg.save(path)) {
        m_error = m_pkg.errorString();
        return false;
    }
    return true;
}

QDomElement WordDocument::body() const
{
    return m_xml.documentElement().firstChildElement(QStringLiteral("w:body"));
}

QStringList WordDocument::bookmarks() const
{
    QStringList out;
    // Every bookmarkStart in document order, duplicates included.
    for (const QDomElement& b :
         descendants(m_xml.documentElement(), QStringLiteral("w:bookmarkStart")))
        out << b.attribute(QStringLiteral("w:name"));
    return out;
}

bool WordDocument::hasBookmark(const QString& name) const
{
    return bookmarks().contains(name);
}

QDomElement WordDocument::bookmarkStart(const QString& name) const
{
    // The first bookmark of the name; a null element when there is none.
    for (const QDomElement& b :
         descendants(m_xml.documentElement(), QStringLiteral("w:bookmarkStart")))
        if (b.attribute(QStringLiteral("w:name")) == name)
            return b;
    return {};
}

QDomElement WordDocument::clearBookmark(const QDomElement& start, bool* found)
{
    // The runs the bookmark encloses in its paragraph give way to what is put there.
    const QString id = start.attribute(QStringLiteral("w:id"));
    QDomElement props;
    *found = false;
    // Walks the siblings after start until the bookmarkEnd with the same w:id, removing run-like
    // nodes and returning the properties of the first removed; a bookmark that ends in another
    // paragraph clears to the end of this one. next is taken before removal so the walk can go on.
    for (QDomNode n = start.nextSibling(); !n.isNull();) {
        const QDomNode next = n.nextSibling();
        if (n.nodeName() == QLatin1String("w:bookmarkEnd") &&
            n.toElement().attribute(QStringLiteral("w:id")) == id)
            break;
        if (isRunLike(n)) {
            if (!*found) {
                props = propsOf(n);
                *found = true;
            }
            n.parentNode().removeChild(n);
        }
        n = next;
    }
    return props;
}

bool WordDocument::typeAtBookmark(const QString& name, const QString& text)
{
    // Word keeps one bookmark of a name, so a template repeats a value through a copy of the
    // bookmark ("utca_1") or a reference field to it; templates made elsewhere may even hold
    // the same name twice. Every one of them gets the text.
    bool typed = false;
    for (const QDomElement& start :
         descendants(m_xml.documentElement(), QStringLiteral("w:bookmarkStart")))
        if (isOccurrence(start.attribute(QStringLiteral("w:name")), name)) {
            typeAt(start, text);
            typed = true;
        }
    // replaceReferences stands first so it runs even when a bookmark was already typed.
    typed = replaceReferences(name, text) || typed;
    return typed;
}

void WordDocument::typeAt(const QDomElement& start, const QString& text)
{
    bool propsFound = false;
    // Formatting is taken in order from the removed runs, the next run, the previous run, then the
    // paragraph mark's run properties copied into a fresh w:rPr; with none of these the run has no
    // properties.
    QDomElement props = clearBookmark(start, &propsFound);
    // An empty bookmark: the formatting of the text around it.
    for (QDomNode n = start.nextSibling(); !propsFound && !n.isNull(); n = n.nextSibling())
        if (isRunLike(n)) {
            props = propsOf(n);
            propsFound = true;
        }
    for (QDomNode n = start.previousSibling(); !propsFound && !n.isNull(); n = n.previousSibling())
        if (isRunLike(n)) {
            props = propsOf(n);
            propsFound = true;
        }
    QDomNode parent = start.parentNode();
    if (!propsFound && parent.nodeName() == QLatin1String("w:p")) {
        // The paragraph mark's formatting.
        const QDomElement markProps = parent.firstChildElement(QStringLiteral("w:pPr"))
                                          .firstChildElement(QStringLiteral("w:rPr"));
        if (!markProps.isNull()) {
            props = m_xml.createElement(QStringLiteral("w:rPr"));
            for (QDomNode c = markProps.firstChild(); !c.isNull(); c = c.nextSibling())
                props.appendChild(c.cloneNode(true));
        }
    }
    QDomElement run = runOf(m_xml, props, text);
    if (parent.nodeName() == QLatin1String("w:p")) {
        // Inserted right after the start, so in a bookmark within one paragraph the text lies
        // between its start and end.
        parent.insertAfter(run, start);
    } else {
        // A bookmark between paragraphs: the text goes into a paragraph of its own there.
        QDomElement p = m_xml.createElement(QStringLiteral("w:p"));
        p.appendChild(run);
        parent.insertAfter(p, start);
    }
}

bool WordDocument::replaceReferences(const QString& name, const QString& text)
{
    // The field gives way to its text: the pages joined after the first lose their
    // bookmarks, and a field updated there would find none.
    bool replaced = false;
    // Simple fields: the whole w:fldSimple is replaced by one run with the formatting of its first
    // inner run.
    for (QDomElement& f : descendants(m_xml.documentElement(), QStringLiteral("w:fldSimple"))) {
        if (refTarget(f.attribute(QStringLiteral("w:instr"))) != name)
            continue;
        f.parentNode().replaceChild(runOf(m_xml, propsOf(f), text), f);
        replaced = true;
    }
    // Complex fields span sibling runs: begin, instruction runs, separate, result runs, end.
    for (const QDomElement& c : descendants(m_xml.documentElement(), QStringLiteral("w:fldChar"))) {
        if (c.attribute(QStringLiteral("w:fldCharType")) != QLatin1String("begin"))
            continue;
        // The runs of the field, from its beginning to its end, in one paragraph.
        const QDomNode begin = c.parentNode();
        QList<QDomNode> runs{begin};
        QString instr;
        QDomElement props;
        bool inResult = false;
        bool ended = false;
        // Stops at the end mark; a nested begin or the end of the paragraph leaves ended false,
        // and the field is skipped.
        for (QDomNode n = begin.nextSibling(); !n.isNull() && !ended; n = n.nextSibling()) {
            runs << n;
            const QString type = n.firstChildElement(QStringLiteral("w:fldChar"))
                                     .attribute(QStringLiteral("w:fldCharType"));
            if (type == QLatin1String("begin"))
                break; // a field inside the field: left as it is
            ended = type == QLatin1String("end");
            if (type == QLatin1String("separate"))
                inResult = true;
            else if (inResult && props.isNull() && n.nodeName() == QLatin1String("w:r"))
                props = propsOf(n);
            instr += n.firstChildElement(QStringLiteral("w:instrText")).text();
        }
        if (!ended || refTarget(instr) != name)
            continue;
        // Formatting comes from the first result run; without one, from the run holding the begin
        // mark.
        if (props.isNull())
            props = propsOf(begin);
        // Example: runs [begin][ REF utca \h ][separate]["Kossuth"][end] become one run of the new
        // text where begin stood, and all five are removed.
        begin.parentNode().insertBefore(runOf(m_xml, props, text), begin);
        for (QDomNode& n : runs)
            n.parentNode().removeChild(n);
        replaced = true;
    }
    return replaced;
}

bool WordDocument::insertTableAtBookmark(const QString& name, const Table& table)
{
    // Only the first bookmark of the name takes the table, and its enclosed runs are removed
    // first.
    const QDomElement start = bookmarkStart(name);
    if (start.isNull())
        return false;
    bool found = false;
    clearBookmark(start, &found);
    // The table stands after the paragraph of the bookmark, or at the bookmark itself when
    // it lies between paragraphs.
    QDomNode anchor = start;
    if (start.parentNode().nodeName() == QLatin1String("w:p"))
        anchor = start.parentNode();
    const auto el = [this](const char* tag) {
        return m_xml.createElement(QString::fromLatin1(tag));
    };
    const auto withVal = [&](const char* tag, const QString& val) {
        QDomElement e = el(tag);
        e.setAttribute(QStringLiteral("w:val"), val);
        return e;
    };
    // Columns follow the longest row; shorter rows get empty cells through value(c).
    int columns = 0;
    for (const QStringList& r : table.rows)
        columns = std::max(columns, int(r.size()));
    QVector<int> widths = table.widths;
    widths.resize(columns);
    for (int& w : widths)
        if (w <= 0)
            w = columns > 0 ? 9638 / columns : 0; // an A4 page between 2 cm margins

    QDomElement tbl = el("w:tbl");
    QDomElement tblPr = el("w:tblPr");
    QDomElement tblW = el("w:tblW");
    tblW.setAttribute(QStringLiteral("w:w"), QStringLiteral("0"));
    tblW.setAttribute(QStringLiteral("w:type"), QStringLiteral("auto"));
    tblPr.appendChild(tblW);
    QDomElement borders = el("w:tblBorders");
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"}) {
        QDomElement b = withVal(side, QStringLiteral("single"));
        // Border size is in eighths of a point, so 4 is a half-point line.
        b.setAttribute(QStringLiteral("w:sz"), QStringLiteral("4"));
        b.setAttribute(QStringLiteral("w:space"), QStringLiteral("0"));
        b.setAttribute(QStringLiteral("w:color"), QStringLiteral("000000"));
        borders.appendChild(b);
    }
    tblPr.appendChild(borders);
    // Fixed layout keeps the grid widths instead of fitting columns to their content.
    tblPr.appendChild(withVal("w:tblLayout", QStringLiteral("fixed")));
    tbl.appendChild(tblPr);
    QDomElement grid = el("w:tblGrid");
    for (int w : widths) {
        QDomElement g = el("w:gridCol");
        g.setAttribute(QStringLiteral("w:w"), QString::number(w));
        grid.appendChild(g);
    }
    tbl.appendChild(grid);
    for (int r = 0; r < table.rows.size(); ++r) {
        const bool header = r < table.headerRows;
        const bool bold = header || table.boldRows.contains(r);
        QDomElement tr = el("w:tr");
        if (header) {
            QDomElement trPr = el("w:trPr");
            // Header rows repeat at the top of each page the table runs over; they are bold and
            // never right-aligned.
            trPr.appendChild(el("w:tblHeader"));
            tr.appendChild(trPr);
        }
        for (int c = 0; c < columns; ++c) {
            QDomElement tc = el("w:tc");
            QDomElement tcPr = el("w:tcPr");
            QDomElement tcW = el("w:tcW");
            tcW.setAttribute(QStringLiteral("w:w"), QString::number(widths[c]));
            tcW.setAttribute(QStringLiteral("w:type"), QStringLiteral("dxa"));
            tcPr.appendChild(tcW);
            tc.appendChild(tcPr);
            QDomElement p = el("w:p");
            if (table.alignRight.value(c) && !header) {
                QDomElement pPr = el("w:pPr");
                pPr.appendChild(withVal("w:jc", QStringLiteral("right")));
                p.appendChild(pPr);
            }
            QDomElement rPr;
            if (bold) {
                rPr = el("w:rPr");
                rPr.appendChild(el("w:b"));
            }
            const QString text = table.rows[r].value(c);
            // An empty cell still gets its paragraph, which every cell needs; only the run is left
            // out.
            if (!text.isEmpty())
                p.appendChild(runOf(m_xml, rPr, text));
            tc.appendChild(p);
            tr.appendChild(tc);
        }
        tbl.appendChild(tr);
    }
    QDomNode parent = anchor.parentNode();
    parent.insertAfter(tbl, anchor);
    // A table is followed by a paragraph in a cell and before the section settings.
    const QDomNode after = tbl.nextSibling();
    if (after.isNull() || after.nodeName() == QLatin1String("w:sectPr"))
        parent.insertAfter(el("w:p"), tbl);
    return true;
}

void WordDocument::appendWithPageBreak(const WordDocument& other)
{
    QDomElement own = body();
    // New content goes before this document's section settings so they stay last in the body.
    const QDomElement sect = own.lastChildElement(QStringLiteral("w:sectPr"));
    const auto add = [&](const QDomNode& n) {
        if (sect.isNull())
            own.appendChild(n);
        else
            own.insertBefore(n, sect);
    };
    QDomElement p = m_xml.createElement(QStringLiteral("w:p"));
    QDomElement r = m_xml.createElement(QStringLiteral("w:r"));
    QDomElement br = m_xml.createElement(QStringLiteral("w:br"));
    br.setAttribute(QStringLiteral("w:type"), QStringLiteral("page"));
    r.appendChild(br);
    p.appendChild(r);
    add(p);
    for (QDomNode n = other.body().firstChild(); !n.isNull(); n = n.nextSibling()) {
        // The other document's section settings are dropped; this one's page setup holds for all.
        if (n.nodeName() == QLatin1String("w:sectPr"))
            continue;
        QDomNode copy = m_xml.importNode(n, true);
        // Bookmarks are stripped from the copies so each name keeps its one place in the first
        // document; descendants misses the copied node itself, hence the check below.
        for (const QString& tag :
             {QStringLiteral("w:bookmarkStart"), QStringLiteral("w:bookmarkEnd")})
            for (QDomElement& b : descendants(copy, tag))
                b.parentNode().removeChild(b);
        if (copy.nodeName() == QLatin1String("w:bookmarkStart") ||
            copy.nodeName() == QLatin1String("w:bookmarkEnd"))
            continue;
        add(copy);
    }
}

QString WordDocument::text() const
{
    QString out;
    // Recursive walk: the text of w:t, a tab for w:tab, a newline for w:br and w:cr and after each
    // paragraph, table cells included; field instructions and deleted text are skipped. Example: a
    // paragraph "a", tab, "b" gives "a\tb\n".
    std::function<void(const QDomNode&)> walk = [&](const QDomNode& n) {
        for (QDomNode c = n.firstChild(); !c.isNull(); c = c.nextSibling()) {
            const QString t = c.nodeName();
            if (t == QLatin1String("w:t"))
                out += c.toElement().text();
            else if (t == QLatin1String("w:tab"))
                out += QLatin1Char('\t');
            else if (t == QLatin1String("w:br") || t == QLatin1String("w:cr"))
                out += QLatin1Char('\n');
            else if (t != QLatin1String("w:instrText") && t != QLatin1String("w:delText"))
                walk(c);
            if (t == QLatin1String("w:p"))
                out += QLatin1Char('\n');
        }
    };
    walk(body());
    return out.replace(QChar(kBlank), QLatin1Char(' '));
}

QByteArray WordDocument::documentXml() const
{
    // toByteArray(-1) writes the DOM without added whitespace; protected blanks go back to spaces
    // before the part is stored.
    return QString::fromUtf8(m_xml.toByteArray(-1))
        .replace(QChar(kBlank), QLatin1Char(' '))
        .toUtf8();
}

void openForUser(const QString& path)
{
    // A file no program opens is reported through the opener's failure report and stays on disk.
    opener().open(path);
}

void setOpenForUserHook(OpenHook hook)
{
    // Applies to every later openForUser call in the program.
    opener().setHook(std::move(hook));
}

} // namespace doc

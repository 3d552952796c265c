/*
 * Turns the text of a report item into HTML and lays that HTML out, so it can be measured, painted
 * or split into positioned pieces. RTF goes through a small converter that keeps only paragraphs,
 * line breaks, tabs, bold, italic, underline and escaped characters. Text that Qt takes for HTML
 * is kept as it is, and other text is escaped. lineBottoms, draw and runs all build the same
 * document through layoutDoc at one millimetre width. The line breaks that decide where a page is
 * cut are therefore the same ones that get painted or exported. Layout pixels become millimetres
 * through kPxPerMm.
 */
#include "platform/report/richtext.h"

#include "platform/report/textmetrics.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <memory>

namespace RichText {
namespace {

// Layout pixels per millimetre at kDpi: 1200 / 25.4 ≈ 47.24.
constexpr double kPxPerMm = TextMetrics::kDpi / 25.4;

// Zero margin and the TextMetrics font and device make the layout agree with TextMetrics
// measurements. The width is turned into pixels, e.g. 50 mm becomes about 2362 px.
std::unique_ptr<QTextDocument> layoutDoc(const QString& html, const PageFont& font,
                                         double widthMm)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->documentLayout()->setPaintDevice(TextMetrics::device());
    doc->setDefaultFont(TextMetrics::qfont(font));
    doc->setDocumentMargin(0);
    doc->setHtml(html);
    doc->setTextWidth(widthMm * kPxPerMm);
    return doc;
}

QString decodeCp1250(const QByteArray& bytes)
{
    // If this Qt has no such codec, Latin-1 still maps each byte to one character.
    QStringDecoder dec("windows-1250");
    if (dec.isValid())
        return dec.decode(bytes);
    return QString::fromLatin1(bytes);
}

// Groups that hold metadata rather than body text. One of these control words marks the whole
// current group as skipped.
bool isSkippedDestination(const QString& word)
{
    static const QStringList skip = {
        QStringLiteral("fonttbl"), QStringLiteral("colortbl"), QStringLiteral("stylesheet"),
        QStringLiteral("info"),    QStringLiteral("pict"),     QStringLiteral("header"),
        QStringLiteral("footer"),  QStringLiteral("listtable"), QStringLiteral("listoverridetable"),
        QStringLiteral("generator")};
    return skip.contains(word);
}

} // namespace

QString toHtml(const QString& text)
{
    // An RTF header is checked first. Otherwise Qt's heuristic decides whether the text is already
    // HTML, and anything else is escaped with its line breaks kept.
    if (text.startsWith(QStringLiteral("{\\rtf")))
        return rtfToHtml(text);
    if (Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

QString rtfToHtml(const QString& rtf)
{
    struct State
    {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool skip = false;
        int uc = 1;
    };
    // The stack starts with a base state. '{' pushes a copy of the top, and '}' pops it but never
    // the base, so stray closing braces cannot empty the stack.
    QVector<State> stack{State{}};
    QString out = QStringLiteral("<p>");
    QString run;          // text of the current formatting
    State runState;
    // The bytes are decoded in one call when other text, a group boundary or the end of a run
    // follows.
    QByteArray pending;   // \'hh bytes waiting to be decoded together
    // Both \'hh bytes and plain characters use this count up before any text is kept again.
    int skipChars = 0;    // characters after \uN

    auto flushBytes = [&]() {
        if (!pending.isEmpty()) {
            run += decodeCp1250(pending);
            pending.clear();
        }
    };
    // The run is wrapped in tags by runState, with underline innermost and bold outermost. For
    // example, bold italic "x" becomes <b><i>x</i></b>.
    auto flushRun = [&]() {
        flushBytes();
        if (run.isEmpty())
            return;
        QString t = run.toHtmlEscaped();
        if (runState.underline)
            t = QStringLiteral("<u>") + t + QStringLiteral("</u>");
        if (runState.italic)
            t = QStringLiteral("<i>") + t + QStringLiteral("</i>");
        if (runState.bold)
            t = QStringLiteral("<b>") + t + QStringLiteral("</b>");
        out += t;
        run.clear();
    };
    // Text in skipped groups and fallback characters is dropped. A change in the top state's
    // formatting closes the current run and starts a new one in the new formatting.
    auto addText = [&](const QString& s) {
        State& st = stack.last();
        if (st.skip)
            return;
        if (skipChars > 0) {
            --skipChars;
            return;
        }
        if (st.bold != runState.bold || st.italic != runState.italic
            || st.underline != runState.underline) {
            flushRun();
            runState = st;
        }
        flushBytes();
        run += s;
    };

    for (int i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        if (c == u'{') {
            flushBytes();
            stack.append(stack.last());
            // "{\*" marks a group to ignore, whatever its destination word.
            if (i + 2 < rtf.size() && rtf[i + 1] == u'\\' && rtf[i + 2] == u'*')
                stack.last().skip = true;
        } else if (c == u'}') {
            flushBytes();
            if (stack.size() > 1)
                stack.removeLast();
        } else if (c == u'\\') {
            if (i + 1 >= rtf.size())
                break;
            const QChar n = rtf[i + 1];
            // \'hh takes two hex digits as one byte, and i moves past them even when they do not
            // parse.
            if (n == u'\'' && i + 3 < rtf.size()) {
                bool ok = false;
                const int b = rtf.mid(i + 2, 2).toInt(&ok, 16);
                i += 3;
                if (ok && !stack.last().skip) {
                    if (skipChars > 0)
                        --skipChars;
                    else
                        pending.append(char(b));
                }
                continue;
            }
            // A control symbol: \\, \{ and \} become literal text and \~ a non-breaking space.
            // Other symbols are dropped together with their backslash.
            if (!n.isLetter()) {
                ++i;
                if (n == u'\\' || n == u'{' || n == u'}')
                    addText(QString(n));
                else if (n == u'~')
                    addText(QString(QChar(0xa0)));
                continue;
            }
            // A control word is letters, then an optional signed number, then one space that
            // belongs to it. For "\b0 text" this gives word "b" and num 0, and the next character
            // read is 't'.
            int j = i + 1;
            while (j < rtf.size() && rtf[j].isLetter())
                ++j;
            const QString word = rtf.mid(i + 1, j - i - 1);
            int k = j;
            if (k < rtf.size() && (rtf[k] == u'-' || rtf[k].isDigit())) {
                ++k;
                while (k < rtf.size() && rtf[k].isDigit())
                    ++k;
            }
            const QString numText = rtf.mid(j, k - j);
            const bool hasNum = !numText.isEmpty();
            // Without a number, hasNum is false and num is 0.
            const int num = numText.toInt();
            if (k < rtf.size() && rtf[k] == u' ')
                ++k;
            // The loop's ++i moves on to k, the first character after the control word.
            i = k - 1;
            State& st = stack.last();
            if (isSkippedDestination(word)) {
                st.skip = true;
            } else if (word == QLatin1String("par")) {
                if (!st.skip) {
                    flushRun();
                    out += QStringLiteral("</p><p>");
                }
            } else if (word == QLatin1String("line")) {
                if (!st.skip) {
                    flushRun();
                    out += QStringLiteral("<br>");
                }
            } else if (word == QLatin1String("tab")) {
                addText(QStringLiteral("    "));
            } else if (word == QLatin1String("b")) {
                // "\b" or "\b1" turns bold on and "\b0" turns it off. i and ul work the same way.
                st.bold = !hasNum || num != 0;
            } else if (word == QLatin1String("i")) {
                st.italic = !hasNum || num != 0;
            } else if (word == QLatin1String("ul")) {
                st.underline = !hasNum || num != 0;
            } else if (word == QLatin1String("ulnone")) {
                st.underline = false;
            } else if (word == QLatin1String("plain")) {
                st.bold = st.italic = st.underline = false;
            } else if (word == QLatin1String("uc")) {
                st.uc = num;
            } else if (word == QLatin1String("u")) {
                addText(QString(QChar(ushort(num < 0 ? num + 65536 : num))));
                skipChars = st.uc;
            }
        } else if (c == u'\r' || c == u'\n') {
            continue;
        } else {
            addText(QString(c));
        }
    }
    // Each \par closes one paragraph and opens the next, so this closes the paragraph opened at
    // the start. An empty text gives "<p></p>".
    flushRun();
    out += QStringLiteral("</p>");
    return out;
}

// Each value is the block's top plus the line's offset and height, turned into millimetres. Blocks
// and lines are read in order, so the values rise.
QVector<double> lineBottoms(const QString& html, const PageFont& font, double widthMm)
{
    const auto doc = layoutDoc(html, font, widthMm);
    QVector<double> out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        const QRectF br = doc->documentLayout()->blockBoundingRect(b);
        for (int i = 0; i < l->lineCount(); ++i) {
            const QTextLine line = l->lineAt(i);
            out << (br.top() + line.y() + line.height()) / kPxPerMm;
        }
    }
    return out;
}

// Lays out at the box width in millimetres, then scales layout pixels to target pixels. At 300 dpi
// pxPerMm ≈ 11.81, so s ≈ 0.25. The last translate lifts the text so that sliceTopMm lands on the
// box's top edge.
void draw(QPainter& p, const QString& html, const PageFont& font, const QRectF& boxPx,
          double sliceTopMm, double pxPerMm)
{
    const auto doc = layoutDoc(html, font, boxPx.width() / pxPerMm);
    const double s = pxPerMm / kPxPerMm;
    p.save();
    p.setClipRect(boxPx);
    p.translate(boxPx.topLeft());
    p.scale(s, s);
    p.translate(0, -sliceTopMm * kPxPerMm);
    QAbstractTextDocumentLayout::PaintContext ctx;
    // The paint clip is in document coordinates: from the slice top down the box's height, with
    // the scale undone.
    ctx.clip = QRectF(0, sliceTopMm * kPxPerMm, boxPx.width() / s, boxPx.height() / s);
    doc->documentLayout()->draw(&p, ctx);
    p.restore();
}

QVector<Run> runs(const QString& html, const PageFont& font, double widthMm, double sliceTopMm,
                  double heightMm)
{
    const auto doc = layoutDoc(html, font, widthMm);
    // The slice as a pixel range in the layout. Lines that overlap it are kept.
    const double from = sliceTopMm * kPxPerMm;
    const double to = (sliceTopMm + heightMm) * kPxPerMm;
    QVector<Run> out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* l = b.layout();
        const QRectF br = doc->documentLayout()->blockBoundingRect(b);
        for (int i = 0; i < l->lineCount(); ++i) {
            const QTextLine line = l->lineAt(i);
            const double lineTop = br.top() + line.y();
            // Lines the slice cuts belong to the page where they start, as the painter's
            // clip shows them.
            if (lineTop + line.height() <= from || lineTop >= to)
                continue;
            // Document positions of the line's characters, compared against fragment positions
            // below.
            const int lineStart = b.position() + line.textStart();
            const int lineEnd = lineStart + line.textLength();
            const double baseline = lineTop + line.ascent();
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextFragment frag = it.fragment();
                // The part of the fragment on this line. A fragment that spans two lines gives one
                // run on each.
                const int start = std::max(frag.position(), lineStart);
                const int end = std::min(frag.position() + frag.length(), lineEnd);
                if (start >= end)
                    continue;
                QString text = frag.text().mid(start - frag.position(), end - start);
                // Line separators from <br> become spaces. Trailing spaces are cut, and pieces
                // made only of spaces give no run.
                text.replace(QChar::LineSeparator, QLatin1Char(' '));
                while (text.endsWith(QLatin1Char(' ')))
                    text.chop(1);
                if (text.isEmpty())
                    continue;
                const QTextCharFormat cf = frag.charFormat();
                const QFont qf = cf.font();
                Run r;
                r.text = text;
                r.font.family = qf.family();
                // pointSizeF is -1 for a font sized in pixels, so the item's size is used instead.
                r.font.size = qf.pointSizeF() > 0 ? qf.pointSizeF() : font.size;
                r.font.bold = qf.weight() >= QFont::DemiBold;
                r.font.italic = qf.italic();
                r.font.underline = qf.underline();
                // Without its own colour, a run keeps the default opaque black.
                if (cf.hasProperty(QTextFormat::ForegroundBrush))
                    r.color = cf.foreground().color().rgba();
                // The top comes from the shared baseline minus this font's ascent, so larger and
                // smaller fonts on one line stay aligned. It is measured from the slice top.
                const double ascent = QFontMetricsF(qf, TextMetrics::device()).ascent();
                r.x = (br.left() + line.cursorToX(start - b.position())) / kPxPerMm;
                r.top = (baseline - ascent - from) / kPxPerMm;
                out << r;
            }
        }
    }
    return out;
}

} // namespace RichText

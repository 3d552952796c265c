/*
 * Reads an .xlsx package with QuaZip and parses its XML parts with QXmlStreamReader. open must
 * come first. It follows the workbook relationships to pair each sheet name with its part path,
 * notes the 1904 date system, and loads the shared strings and the number format of each cell
 * style. readSheet then fills the cell table for one sheet at a time, turning shared-string
 * indexes, inline texts and stored numbers into Cell values. A failure leaves its message in
 * m_error, and a later failing call overwrites it.
 */
#include "platform/sheet/sheetreader.h"

#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace sheet
{

namespace
{

// Built-in number formats that a writer may reference without declaring them.
QString builtinFormat(int id)
{
    // Ids missing from the table give an empty string, which Cell treats as General.
    static const QHash<int, QString> formats = {
        {1, QStringLiteral("0")},         {2, QStringLiteral("0.00")},
        {3, QStringLiteral("#,##0")},     {4, QStringLiteral("#,##0.00")},
        {9, QStringLiteral("0%")},        {10, QStringLiteral("0.00%")},
        {14, QStringLiteral("mm-dd-yy")}, {22, QStringLiteral("m/d/yy h:mm")},
        {49, QStringLiteral("@")},
    };
    return formats.value(id);
}

// Characters XML cannot carry stand in cell texts as "_xHHHH_" ("_x000D_" for CR).
QString unescape(const QString& s)
{
    // Without "_x" no escape can occur, so the text is returned untouched. For "A_x000D_B" the
    // match spans 1 to 8: "A" is copied, then a CR, then last becomes 8 and the tail "B" is
    // appended.
    if (!s.contains(QStringLiteral("_x")))
        return s;
    static const QRegularExpression esc(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QString out;
    qsizetype last = 0;
    for (auto it = esc.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += s.mid(last, m.capturedStart() - last);
        // The four hex digits give one UTF-16 code unit.
        out += QChar(char16_t(m.captured(1).toUShort(nullptr, 16)));
        last = m.capturedEnd();
    }
    return out + s.mid(last);
}

// All <t> texts below the current element, skipping phonetic runs.
QString collectText(QXmlStreamReader& x)
{
    // The name from x.name() is only valid until the next read, so it is copied before the loop.
    // The loop stops at the matching end tag.
    const QStringView end = x.name();
    const QString endName = end.toString();
    QString text;
    // Counts the open rPh elements, so a <t> nested in a phonetic run is skipped. readElementText
    // consumes the end tag of each <t> it reads.
    int phonetic = 0;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"rPh")
                ++phonetic;
            else if (x.name() == u"t" && phonetic == 0)
                text += unescape(x.readElementText());
        } else if (x.isEndElement()) {
            if (x.name() == u"rPh")
                --phonetic;
            else if (x.name() == endName)
                break;
        }
    }
    return text;
}

} // namespace

QString Cell::valueText() const
{
    if (type != Number)
        return text;
    // The 1e15 bound keeps the qint64 conversion exact, so 12.0 prints as "12". Fractional or
    // larger values print with 15 significant digits, so 0.1 gives "0.1".
    if (number == std::floor(number) && std::abs(number) < 1e15)
        return QString::number(qint64(number));
    return QString::number(number, 'g', 15);
}

QDate SheetReader::date(int row, int col) const
{
    const Cell c = cell(row, col);
    if (c.type == Cell::Number) {
        // Serials below 1 (zero, negatives, a bare time) have no date.
        if (c.number < 1)
            return {};
        // Serial 1 is 1900-01-01 and the system counts a 29 February 1900 that never was.
        const int days = int(std::floor(c.number));
        if (m_date1904)
            return QDate(1904, 1, 1).addDays(days);
        // Serial 1 gives 1+1 = 2 days after 1899-12-30, which is 1900-01-01. Serial 61 gives
        // 1900-03-01. Serial 60 maps to 28 February, like 59. In the 1904 system the serial is a
        // plain day offset.
        return QDate(1899, 12, 30).addDays(days < 60 ? days + 1 : days);
    }
    if (c.type != Cell::Text)
        return {};
    QString t = c.text.trimmed();
    // The trailing dot of "2009.01.01." is dropped. The formats are then tried in order, and the
    // first valid parse wins.
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    for (const QString& f : {QStringLiteral("yyyy.MM.dd"), QStringLiteral("yyyy-MM-dd"),
                             QStringLiteral("yyyy.M.d"), QStringLiteral("yyyy. MM. dd")}) {
        const QDate d = QDate::fromString(t, f);
        if (d.isValid())
            return d;
    }
    return {};
}

bool SheetReader::parseRef(const QString& ref, int* row, int* col)
{
    int c = 0;
    int i = 0;
    // Letters count in base 26 with A=1, in either case. "AB" gives 1*26+2 = 28, which is column
    // 27 once shifted to 0-based.
    while (i < ref.size() && ref[i].isLetter()) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        ++i;
    }
    bool ok = false;
    const int r = ref.mid(i).toInt(&ok);
    // A reference with no letters, or with a row part that is missing, not numeric or below 1,
    // fails. The outputs are written only on success.
    if (i == 0 || !ok || r < 1)
        return false;
    *row = r - 1;
    *col = c - 1;
    return true;
}

bool SheetReader::readEntry(const QString& name, QByteArray* out, bool required)
{
    // The archive is opened again for each entry, so parts can be read in any order.
    QuaZip zip(m_path);
    if (!zip.open(QuaZip::mdUnzip)) {
        m_error = QStringLiteral("A fájl nem nyitható meg: %1").arg(m_path);
        return false;
    }
    if (!zip.setCurrentFile(name)) {
        // An optional entry that is missing fails without setting m_error.
        if (required)
            m_error = QStringLiteral("Hiányzó rész a munkafüzetben: %1").arg(name);
        return false;
    }
    QuaZipFile f(&zip);
    if (!f.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("A munkafüzet része nem olvasható: %1").arg(name);
        return false;
    }
    *out = f.readAll();
    return true;
}

bool SheetReader::open(const QString& path)
{
    // State from a previous workbook is cleared before anything is read.
    m_path = path;
    m_error.clear();
    m_names.clear();
    m_targets.clear();
    m_shared.clear();
    m_xfFormats.clear();
    m_cells.clear();
    m_lastRow = m_lastCol = -1;

    QByteArray data;
    if (!readEntry(QStringLiteral("xl/_rels/workbook.xml.rels"), &data))
        return false;
    QHash<QString, QString> rels;
    for (QXmlStreamReader x(data); !x.atEnd();) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Relationship") {
            QString target = x.attributes().value(QLatin1String("Target")).toString();
            // Targets are relative to xl/ unless they start with a slash. "worksheets/sheet1.xml"
            // becomes "xl/worksheets/sheet1.xml", and "/xl/worksheets/sheet1.xml" only loses its
            // slash.
            if (target.startsWith(QLatin1Char('/')))
                target = target.mid(1);
            else
                target.prepend(QStringLiteral("xl/"));
            rels.insert(x.attributes().value(QLatin1String("Id")).toString(), target);
        }
    }
    if (!readEntry(QStringLiteral("xl/workbook.xml"), &data))
        return false;
    m_date1904 = false;
    for (QXmlStreamReader x(data); !x.atEnd();) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"workbookPr") {
            const QStringView v = x.attributes().value(QLatin1String("date1904"));
            m_date1904 = v == u"1" || v == u"true";
        }
        if (x.isStartElement() && x.name() == u"sheet") {
            QString rid;
            // The id is matched by local name, so the r: namespace prefix it carries does not
            // matter.
            for (const QXmlStreamAttribute& a : x.attributes())
                if (a.name() == u"id")
                    rid = a.value().toString();
            m_names << x.attributes().value(QLatin1String("name")).toString();
            // An unknown relation id gives an empty target. m_names and m_targets stay aligned by
            // index.
            m_targets << rels.value(rid);
        }
    }
    // Each <si> adds exactly one entry, so a cell's shared-string index is its position in
    // m_shared.
    if (readEntry(QStringLiteral("xl/sharedStrings.xml"), &data, false)) {
        for (QXmlStreamReader x(data); !x.atEnd();)
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si")
                m_shared << collectText(x);
    }
    // readStyles sets no error of its own, so the result depends on the required parts.
    readStyles();
    return m_error.isEmpty();
}

void SheetReader::readStyles()
{
    QByteArray data;
    if (!readEntry(QStringLiteral("xl/styles.xml"), &data, false))
        return;
    // The schema puts numFmt declarations before cellXfs, so each xf can look up its custom id.
    // Only xf elements inside cellXfs are counted. The position of an entry in m_xfFormats is the
    // style index named by a cell's s attribute.
    QHash<int, QString> custom;
    bool inXfs = false;
    for (QXmlStreamReader x(data); !x.atEnd();) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"numFmt")
                custom.insert(x.attributes().value(QLatin1String("numFmtId")).toInt(),
                              x.attributes().value(QLatin1String("formatCode")).toString());
            else if (x.name() == u"cellXfs")
                inXfs = true;
            else if (inXfs && x.name() == u"xf") {
                const int id = x.attributes().value(QLatin1String("numFmtId")).toInt();
                m_xfFormats << (custom.contains(id) ? custom.value(id) : builtinFormat(id));
            }
        } else if (x.isEndElement() && x.name() == u"cellXfs") {
            inXfs = false;
        }
    }
}

bool SheetReader::readSheet(const QString& name)
{
    const int i = m_names.indexOf(name);
    if (i < 0) {
        m_error = QStringLiteral("Nincs ilyen munkalap: %1").arg(name);
        return false;
    }
    return readSheet(i);
}

bool SheetReader::readSheet(int index)
{
    // The previous sheet's cells are dropped even when the index turns out to be invalid.
    m_cells.clear();
    m_lastRow = m_lastCol = -1;
    if (index < 0 || index >= m_targets.size()) {
        // The message numbers sheets from 1.
        m_error = QStringLiteral("Nincs ilyen munkalap: %1").arg(index + 1);
        return false;
    }
    QByteArray data;
    if (!readEntry(m_targets[index], &data))
        return false;
    QXmlStreamReader x(data);
    // Rows and cells may leave out their position: then they follow the previous one.
    int row = -1;
    int col = -1;
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (x.name() == u"row") {
            bool ok = false;
            const int r = x.attributes().value(QLatin1String("r")).toInt(&ok);
            // A row without a valid r follows the previous row: rows at r=3 and then one with no r
            // become 2 and 3. col resets, so the first cell without a position lands in column 0.
            row = ok && r > 0 ? r - 1 : row + 1;
            col = -1;
            continue;
        }
        if (x.name() != u"c")
            continue;
        const QStringView ref = x.attributes().value(QLatin1String("r"));
        // A cell without r takes the next column. A bad reference skips the cell. parseRef also
        // sets row, so a cell's reference overrides its row element.
        if (ref.isEmpty())
            ++col;
        else if (!parseRef(ref.toString(), &row, &col))
            continue;
        // Cells that come before any row element have no row and are dropped.
        if (row < 0)
            continue;
        const QString t = x.attributes().value(QLatin1String("t")).toString();
        Cell c;
        // A missing s reads as 0, the first style.
        const int style = x.attributes().value(QLatin1String("s")).toInt();
        c.numFormat = m_xfFormats.value(style);
        QString v;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isEndElement() && x.name() == u"c")
                break;
            if (!x.isStartElement())
                continue;
            if (x.name() == u"v")
                v = x.readElementText();
            else if (x.name() == u"f")
                c.formula = x.readElementText();
            else if (x.name() == u"is") {
                v = collectText(x);
                c.inlineText = true;
            }
        }
        if (t == u"s") {
            c.type = Cell::Text;
            // v is a shared-string index; an index out of range gives an empty text.
            c.text = m_shared.value(v.toInt());
        } else if (t == u"inlineStr" || t == u"str") {
            c.type = Cell::Text;
            // collectText has already unescaped inline runs, so only a str formula result is
            // unescaped here.
            c.text = c.inlineText ? v : unescape(v);
        } else if (t == u"b") {
            c.type = Cell::Boolean;
            c.text = v;
            c.number = v.toDouble();
        } else if (t == u"e") {
            c.type = Cell::Error;
            c.text = v;
        } else if (!v.isEmpty()) {
            c.type = Cell::Number;
            c.text = v;
            c.number = v.toDouble();
        }
        // Cells with neither a value nor a formula are not stored, so lastRow and lastCol cover
        // only stored cells.
        if (c.type == Cell::Empty && c.formula.isEmpty())
            continue;
        m_cells.insert(key(row, col), c);
        m_lastRow = std::max(m_lastRow, row);
        m_lastCol = std::max(m_lastCol, col);
    }
    // A malformed part fails the read, but the cells parsed before the error stay in m_cells.
    if (x.hasError()) {
        m_error = x.errorString();
        return false;
    }
    return true;
}

} // namespace sheet

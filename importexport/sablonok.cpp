/*
 * Builds the shipped Word templates in code and writes out the ones that are missing. Body turns
 * each line of text into a WordprocessingML paragraph and makes every "{name}" into a bookmark.
 * The helper functions chain p() calls on one Body to lay out the parts of a letter, and each
 * template function returns the body XML of one document. install() hands each body to
 * doc::WordDocument and saves it under its fixed file name. folder() picks the program folder and
 * falls back to the user's data location when the program folder's copy does not appear.
 */
#include "importexport/sablonok.h"

#include "core/appdirs.h"
#include "platform/doc/worddocument.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

namespace Sablonok
{

namespace
{

// A paragraph of texts and bookmarks: "{name}" stands for a bookmark of that name.
class Body
{
public:
    // Appends one paragraph. The text between placeholders becomes formatted runs, and each
    // "{name}" becomes an empty bookmark followed by an empty run with the same formatting. For
    // example, "Egyenleg:\t{AlbEgyenleg} Ft" gives the run "Egyenleg:" plus a tab, then the
    // bookmark AlbEgyenleg, then the run " Ft". An empty content gives an empty paragraph.
    Body& p(const QString& content, bool bold = false, bool center = false)
    {
        m_xml += "<w:p>";
        if (center)
            m_xml += "<w:pPr><w:jc w:val=\"center\"/></w:pPr>";
        // Every run is Arial at w:sz 22, which is 11 pt since the value is in half-points. Bold
        // adds <w:b/>.
        const QString rPr =
            QStringLiteral("<w:rPr><w:rFonts w:ascii=\"Arial\" w:hAnsi=\"Arial\"/>") +
            (bold ? QStringLiteral("<w:b/>") : QString()) +
            QStringLiteral("<w:sz w:val=\"22\"/></w:rPr>");
        qsizetype pos = 0;
        while (pos < content.size()) {
            // A missing '{' makes open -1, so mid() takes the rest of the string and the loop ends
            // after writing it.
            const qsizetype open = content.indexOf(QLatin1Char('{'), pos);
            const QString text = content.mid(pos, open < 0 ? -1 : open - pos);
            // The text is HTML-escaped before it goes into the XML, so '<', '&' and quotes cannot
            // break the markup. A tab is then split out into a <w:tab/> element, because a literal
            // tab inside <w:t> is not laid out as a tab stop.
            if (!text.isEmpty())
                m_xml += QStringLiteral("<w:r>%1<w:t xml:space=\"preserve\">%2</w:t></w:r>")
                             .arg(rPr, text.toHtmlEscaped())
                             .replace(QStringLiteral("\t"), QStringLiteral("</w:t><w:tab/><w:t>"))
                             .toUtf8();
            if (open < 0)
                break;
            const qsizetype close = content.indexOf(QLatin1Char('}'), open);
            const QString name = content.mid(open + 1, close - open - 1);
            // The paragraph's formatting for the typed text.
            const QString run = QStringLiteral("<w:r>%1</w:r>").arg(rPr);
            // Only the first use of a name gets a bookmark. Later uses in the same Body become a
            // REF field to it, because bookmark names must be unique within a document.
            if (m_names.contains(name)) {
                // A document holds one bookmark of a name: a value said twice is a
                // reference to it, as Word makes it.
                m_xml += QStringLiteral("<w:fldSimple w:instr=\" REF %1 \\h \">%2</w:fldSimple>")
                             .arg(name, run)
                             .toUtf8();
            } else {
                m_names.insert(name);
                // The start and end share the same id and stand next to each other. m_id counts up
                // per Body, so ids are unique within one document.
                m_xml += QStringLiteral("<w:bookmarkStart w:id=\"%1\" w:name=\"%2\"/>"
                                        "<w:bookmarkEnd w:id=\"%1\"/>")
                             .arg(m_id++)
                             .arg(name)
                             .toUtf8();
                m_xml += run.toUtf8();
            }
            // Scanning resumes after the closing brace. A placeholder directly followed by text,
            // as in "{THazCim}{THazAzonosito}", gives two bookmarks with no run between them.
            pos = close + 1;
        }
        m_xml += "</w:p>";
        return *this;
    }
    const QByteArray& xml() const { return m_xml; }

private:
    QByteArray m_xml;
    // The next bookmark id. It starts at 0 for each new Body.
    int m_id = 0;
    // The bookmark names already placed in this Body. p() uses them to choose between a new
    // bookmark and a REF field.
    QSet<QString> m_names;
};

// The head of a letter to an owner: the condominium, the addressee, the title, the greeting.
Body& letterHead(Body& b, const QString& title)
{
    return b.p(QStringLiteral("{THazNev}"), true)
        .p(QStringLiteral("{THazCim}{THazAzonosito}"))
        .p({})
        .p(QStringLiteral("{nev}"), true)
        .p(QStringLiteral("{levcim}"))
        .p(QStringLiteral("{levirsz} {levvaros}"))
        .p({})
        .p(title, true, true)
        .p({})
        .p(QStringLiteral("Tisztelt {AlbMegjNev}!"))
        .p({});
}

// The owner's totals of a balance notice.
Body& noticeFigures(Body& b)
{
    return b
        .p(QStringLiteral("Tájékoztatjuk, hogy a(z) {THazIrszam} {THazVaros}, {THazUtca} "
                          "{THazHazszam} alatti társasháznál vezetett folyószámlájának "
                          "{datum} napi adatai a következők:"))
        .p(QStringLiteral("Előírás összesen:\t{AlbTartozik} Ft"))
        .p(QStringLiteral("Befizetés összesen:\t{AlbKovetel} Ft"))
        .p(QStringLiteral("Egyenleg:\t{AlbEgyenleg} Ft"), true)
        .p(QStringLiteral("Az egyenleg szerint Önnek {AlbEgyenlegSzoveg}."));
}

// The place, the date and the signature.
Body& signature(Body& b, const QString& date = QStringLiteral("{KeszitDatum}"))
{
    return b.p({})
        .p(QStringLiteral("{THazVarosFej}, ") + date)
        .p({})
        .p(QStringLiteral("közös képviselő"));
}

// Where the owner pays, and how far the bank days are booked.
Body& payTo(Body& b)
{
    return b.p(QStringLiteral("Az utolsó könyvelt banki nap: {UtKonyvDat}"))
        .p(QStringLiteral("Befizetését a társasház {THazUzszlaNev} {THazUzszlaSzam} számú "
                          "számlájára kérjük."));
}

// The plain balance notice. The nested calls run inside out: head, figures, payment, then
// signature, all on the same Body.
QByteArray egyenlegkozlo()
{
    Body b;
    payTo(noticeFigures(letterHead(b, QStringLiteral("EGYENLEGKÖZLŐ"))));
    return signature(b).xml();
}

// The zero-balance certificate. It addresses the owner inline, without the letter head, and its
// address fields use their own bookmark names (THazIranyszam, THazVaros1, THazHsz).
QByteArray nullasigazolas()
{
    Body b;
    b.p(QStringLiteral("{THazNev}"), true)
        .p({})
        .p(QStringLiteral("NULLÁS IGAZOLÁS"), true, true)
        .p({})
        .p(QStringLiteral("Alulírott, a(z) {THazIranyszam} {THazVaros1}, {THazUtca} {THazHsz} "
                          "alatti társasház közös képviselője igazolom, hogy"))
        .p(QStringLiteral("{nev} ({levcim})"), true)
        .p(QStringLiteral("tulajdonosnak {datum} napon a társasház felé közös költség tartozása "
                          "nincs. Egyenlege: {osszeg} Ft."));
    return signature(b).xml();
}

// The owner's notice of the current account window: the totals, the account and, at
// "Tablazat", the table of the year's lines.
QByteArray egyenlegkozloTablazat()
{
    Body b;
    // The same notice as egyenlegkozlo, with a "{Tablazat}" paragraph after the payment lines to
    // mark where the table goes.
    payTo(noticeFigures(letterHead(b, QStringLiteral("EGYENLEGKÖZLŐ"))))
        .p({})
        .p(QStringLiteral("Az idei év tételei:"))
        .p(QStringLiteral("{Tablazat}"));
    return signature(b).xml();
}

QByteArray fizetesiFelszolitas()
{
    Body b;
    letterHead(b, QStringLiteral("FIZETÉSI FELSZÓLÍTÁS"))
        .p(QStringLiteral("Értesítjük, hogy a(z) {THazIranyszam} {THazVaros1}, {THazUtca} "
                          "{THazHsz} alatti társasháznál vezetett folyószámlája szerint Önnek "
                          "{AlbEgyenlegSzoveg}."))
        .p(QStringLiteral("Egyenleg:\t{AlbEgyenleg} Ft"), true)
        .p(QStringLiteral("Kérjük, hogy tartozását 8 napon belül a társasház {THazUzszlaNev} "
                          "{THazUzszlaSzam} számú számlájára egyenlítse ki."))
        .p(QStringLiteral("Az utolsó könyvelt banki nap: {UtKonyvDat}"))
        .p(QStringLiteral("Amennyiben befizetése időközben megtörtént, levelünket tekintse "
                          "tárgytalannak."));
    // The signature is dated with {datum} rather than {KeszitDatum}. This letter's text has no
    // {datum}, so the date in the signature is its only bookmark of that name.
    return signature(b, QStringLiteral("{datum}")).xml();
}

// The debtors' reminder: every bookmark the list fills, the lines at "Tablazat".
QByteArray fizetesiFelszolitasLista()
{
    Body b;
    // Written out in full rather than through letterHead, so the house line carries THazIrszam,
    // THazVaros, THazUtca and THazHazszam. It also has THazCim at the foot instead of under the
    // name.
    b.p(QStringLiteral("{THazNev}{THazAzonosito}"), true)
        .p(QStringLiteral("{THazIrszam} {THazVaros}, {THazUtca} {THazHazszam}"))
        .p({})
        .p(QStringLiteral("{nev}"), true)
        .p(QStringLiteral("{levcim}"))
        .p(QStringLiteral("{levirsz} {levvaros}"))
        .p({})
        .p(QStringLiteral("FIZETÉSI FELSZÓLÍTÁS"), true, true)
        .p({})
        .p(QStringLiteral("Tisztelt {AlbMegjNev}!"))
        .p({})
        .p(QStringLiteral("Értesítjük, hogy a(z) {THazIranyszam} {THazVaros1}, {THazUtca} "
                          "{THazHsz} alatti társasháznál vezetett folyószámlája szerint Önnek "
                          "{datum} napon {AlbEgyenlegSzoveg}."))
        .p(QStringLiteral("Tartozás:\t{AlbEgyenleg} Ft"), true)
        .p(QStringLiteral("Kérjük, hogy tartozását 8 napon belül a társasház {THazUzszlaNev} "
                          "{THazUzszlaSzam} számú számlájára egyenlítse ki."))
        .p(QStringLiteral("Az utolsó könyvelt banki nap: {UtKonyvDat}"))
        .p({})
        .p(QStringLiteral("Folyószámlájának tételei:"))
        .p(QStringLiteral("{Tablazat}"))
        .p({})
        .p(QStringLiteral("{THazVarosFej}, {KeszitDatum}"))
        .p({})
        .p(QStringLiteral("közös képviselő"))
        .p(QStringLiteral("{THazCim}"));
    return b.xml();
}

} // namespace

// Returns only the names whose body was accepted and whose file was saved. A failed template is
// left out of the list without stopping the others.
QStringList install(const QString& dir)
{
    QStringList written;
    // If the folder cannot be created, nothing is attempted and the list is empty.
    if (!QDir().mkpath(dir))
        return written;
    const QList<QPair<QString, QByteArray>> shipped = {
        {QString::fromLatin1(kEgyenlegkozlo), egyenlegkozlo()},
        {QString::fromLatin1(kNullasigazolas), nullasigazolas()},
        {QString::fromLatin1(kEgyenlegkozloTablazat), egyenlegkozloTablazat()},
        {QString::fromLatin1(kFizetesiFelszolitas), fizetesiFelszolitas()},
        {QString::fromLatin1(kFizetesiFelszolitasLista), fizetesiFelszolitasLista()},
    };
    for (const auto& [name, body] : shipped) {
        const QString path = QDir(dir).filePath(name);
        // Existing files are never overwritten, so a template the user has edited survives every
        // later call.
        if (QFileInfo::exists(path))
            continue;
        doc::WordDocument d;
        if (d.setBody(body) && d.save(path))
            written << name;
    }
    return written;
}

// Calls install() on every call, so a template deleted from the folder is written again the next
// time the folder is asked for.
QString folder()
{
    const QString own = AppDirs::filePath(QStringLiteral("sablonok"));
    install(own);
    // The balance notice file is the one the code checks to decide whether the program folder can
    // be used.
    if (QFileInfo::exists(QDir(own).filePath(QString::fromLatin1(kEgyenlegkozlo))))
        return own;
    // The fallback is returned without any check, even if install() could not write into it
    // either.
    const QString user = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                             .filePath(QStringLiteral("sablonok"));
    install(user);
    return user;
}

} // namespace Sablonok

#pragma once

#include "platform/desktopopen.h"
#include "platform/doc/package.h"

#include <QDomDocument>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// Word documents (.docx) and templates (.dotx) filled through their XML: text typed at
// bookmarks, and documents joined page after page. Written back as .docx files.
namespace doc
{

// A table to put into a document: rows of cell texts, the first headerRows of them a
// heading (bold, repeated on every page).
struct Table
{
    QVector<QStringList> rows;
    int headerRows = 1;
    QVector<int> boldRows;       // further bold rows (a totals row)
    QVector<int> widths;         // column widths in twips; empty: the page's width shared
    QVector<bool> alignRight;    // per column (amounts)
};

class WordDocument
{
public:
    bool open(const QString& path);
    // A document whose body holds the given WordprocessingML (paragraphs, tables...).
    bool setBody(const QByteArray& bodyXml);
    // Always written as a document, also when it was opened from a template.
    bool save(const QString& path);
    QString errorString() const { return m_error; }

    QStringList bookmarks() const;
    bool hasBookmark(const QString& name) const;
    // Goes to the bookmark and types the text there, as Word does: text the bookmark
    // enclosed is replaced; the new text takes the formatting of the text it stands in.
    // Line breaks and tabs in the text become Word's. A value the template repeats gets the
    // text at every place: a second bookmark of the name, a copy named name + "_" + a number
    // ("utca_1"), and a reference field to it (REF), which becomes the text. False when the
    // name is nowhere.
    bool typeAtBookmark(const QString& name, const QString& text);
    // Puts a table at the bookmark as Word pastes one there: it follows the paragraph that
    // holds the bookmark, and the text the bookmark enclosed goes. False when there is no
    // such bookmark.
    bool insertTableAtBookmark(const QString& name, const Table& table);
    // Adds the body of other after a page break. Its bookmarks are left out (names are
    // unique in a document) and so are its section settings (the first page's hold).
    void appendWithPageBreak(const WordDocument& other);

    // The body's text: paragraphs end in '\n', breaks are '\n', tabs '\t'.
    QString text() const;
    QByteArray documentXml() const;

private:
    QDomElement body() const;
    QDomElement bookmarkStart(const QString& name) const;
    void typeAt(const QDomElement& start, const QString& text);
    bool replaceReferences(const QString& name, const QString& text);
    // Removes the runs the bookmark encloses; the formatting of the first of them.
    QDomElement clearBookmark(const QDomElement& start, bool* found);

    Package m_pkg;
    QDomDocument m_xml;
    QString m_error;
};

// Opens a written file in the desktop's word processor (QDesktopServices). Tests replace the
// opener so that nothing is started.
void openForUser(const QString& path);
// A hook that returns false stands for a desktop without a program for the file.
void setOpenForUserHook(OpenHook hook);

} // namespace doc

#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

// The resident search: relationships of a condominium found by any of nine texts.
class LakoKeres
{
public:
    // The criteria in the order of the window's edits.
    enum Criterion { Nev, Cegvezeto, Lakcim, Ertcim, Hsz, Em, Ajto, Albszam, Hrsz, Count };

    // The search's SELECT for the condominium with the filled criteria (texts shorter than
    // Count are padded with empty ones); an empty text adds no condition, blanks do. The
    // texts are bound, never written into the statement.
    static QString sql(int thazId, const QStringList& texts, QVariantList* binds);

    // A text upper-cased as the server upper-cases the stored side (accented letters too).
    static QString upper(const QString& text);
    // The LIKE pattern of "contains": the text upper-cased, its '%', '_' and '\' escaped
    // for ESCAPE '\', between two '%'.
    static QString containsPattern(const QString& text);
};

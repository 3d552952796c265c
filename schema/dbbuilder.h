#pragma once

#include <QString>
#include <QStringList>

class Session;

// Composes a database from the object files under schema/sql (compiled in as resources):
// one text per object in its final form.
class DbBuilder
{
public:
    enum class Kind { New, Base };

    // Creates the file and fills it. Throws DbError naming the object that failed.
    static void createDatabase(const QString& dataSource, Kind kind);
    // Fills an empty, open database.
    static void populate(Session& s, Kind kind);

    // The statements of one object file (several PSQL statements are separated by lines
    // holding a single '^'; plain SQL files by ';' at the end of a line).
    static QStringList statements(const QString& resourcePath);
    // Text of an object file, e.g. objectText("views/KRT").
    static QString objectText(const QString& relPath);
    // Object files of a folder (e.g. "views"), sorted by name, as relative paths.
    static QStringList objectFiles(const QString& folder);
};

#pragma once

#include <QString>
#include <QStringList>

class Session;

// Composes a database from the object files under schema/sql (compiled in as resources):
// one text per object in its final form. schema/sql/README.md tells the tags that let the
// same texts build the base database (version 1030) as well.
class DbBuilder
{
public:
    enum class Kind { New, Base };

    // Creates the file and fills it. Throws DbError naming the object that failed. `dayOne`
    // adds the code lists a new office starts with (seed files tagged "-- day one"; never
    // in the base database).
    static void createDatabase(const QString& dataSource, Kind kind, bool dayOne = false);
    // Fills an empty, open database.
    static void populate(Session& s, Kind kind, bool dayOne = false);

    // The statements of one object file (several PSQL statements are separated by lines
    // holding a single '^'; plain SQL files by ';' at the end of a line), tags removed. A
    // trigger file tagged "-- pair" gives both triggers of the pair.
    static QStringList statements(const QString& resourcePath, Kind kind = Kind::New);
    // The statements as the upgrade step of `version` takes them: lines tagged "-- since" a
    // later step are left out (a procedure that reads columns of later steps).
    static QStringList statementsAt(const QString& path, int version);
    // Text of an object file in its final form, e.g. objectText("views/KRT"); the second
    // trigger of a pair gives its pair's file.
    static QString objectText(const QString& relPath);
    // Object files of a folder (e.g. "views"), sorted by name, as relative paths.
    static QStringList objectFiles(const QString& folder);
    // The names of the objects a folder creates: one a file, two for a trigger pair's file.
    static QStringList objectNames(const QString& folder);
    // The file under `root` that holds the object of `rel` ("triggers/BNK_AU.sql"): the file of
    // that name, else the trigger file whose "-- pair" tag names it. Empty when there is none.
    static QString objectPath(const QString& root, const QString& rel);

    // One column of a table file as an ALTER TABLE ... ADD would take it, e.g.
    // columnDefinition("BNK", "KTGH") == "KTGH INTEGER DEFAULT 0". Empty when unknown.
    static QString columnDefinition(const QString& table, const QString& column);
    // The schema version a database of the kind is recorded at.
    static int version(Kind kind);
};

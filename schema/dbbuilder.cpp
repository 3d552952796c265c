#include "schema/dbbuilder.h"

#include "core/dberror.h"
#include "core/fbenv.h"
#include "core/session.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>

#include <climits>
#include <optional>

namespace {

const QString kRoot = QStringLiteral(":/schema/sql/");

// Folders in the order they are built; the code folders refer to each other and settle
// together.
const QStringList kPlainFolders = {QStringLiteral("functions"), QStringLiteral("generators"),
                                   QStringLiteral("exceptions"), QStringLiteral("tables"),
                                   QStringLiteral("indexes")};
const QStringList kCodeFolders = {QStringLiteral("views"), QStringLiteral("procedures"),
                                  QStringLiteral("triggers")};

// By the file's folder, also for a copy of the files outside the resources.
bool isPsql(const QString& path)
{
    const QString folder = path.section(QLatin1Char('/'), -2, -2);
    for (const char* p : {"functions", "procedures", "triggers"})
        if (folder == QLatin1String(p))
            return true;
    return false;
}

QString readResource(const QString& rel)
{
    QFile f(kRoot + rel);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Missing object text: ") + rel);
    return QString::fromUtf8(f.readAll());
}

QString firstLine(const QString& text)
{
    for (const QString& l : text.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            return l.trimmed();
    return {};
}

// "-- since 1031" on the first line: the object is created by that upgrade step, so the
// base database lacks it.
bool isNewOnly(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^--\\s*since\\s+\\d{4}$"));
    return re.match(firstLine(text)).hasMatch();
}

// "-- day one" on the first line: the code lists a new office starts with. Only a database
// made for use gets them; the base database and the upgrade steps never do.
bool isDayOne(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^--\\s*day one$"));
    return re.match(firstLine(text)).hasMatch();
}

// "-- base" on a leading comment line: a view, procedure or trigger that the base holds.
bool isBaseTagged(const QString& text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*--\\s*base\\s*$"));
    for (const QString& l : text.split(QLatin1Char('\n'))) {
        const QString t = l.trimmed();
        if (t.isEmpty())
            continue;
        if (!t.startsWith(QLatin1String("--")))
            return false;
        if (re.match(t).hasMatch())
            return true;
    }
    return false;
}

// Line tags: "-- since NNNN" lines exist only in the new database, "-- base only" lines only
// in the base database, "-- before NNNN" lines only in the texts before step NNNN (the base's
// and those of earlier steps), "-- since NNNN before MMMM" lines only in the texts of the
// steps from NNNN up to MMMM (a line one step brought and a later one replaced). The tags
// themselves are removed. `upTo` leaves out the lines of the steps after it (the text as that
// step takes it).
QString filterLines(const QString& text, DbBuilder::Kind kind, int upTo = INT_MAX)
{
    static const QRegularExpression tag(QStringLiteral(
        "--\\s*(since\\s+(\\d{4})(?:\\s+before\\s+(\\d{4}))?|before\\s+(\\d{4})|base only)\\s*$"));
    QStringList out;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = tag.match(line);
        if (!m.hasMatch()) {
            out << line;
            continue;
        }
        const bool since = m.captured(1).startsWith(QLatin1String("since"));
        const bool before = m.captured(1).startsWith(QLatin1String("before"));
        if (before) {
            if (kind == DbBuilder::Kind::New && m.captured(4).toInt() <= upTo)
                continue;
        } else if (since != (kind == DbBuilder::Kind::New)) {
            continue;
        }
        if (since && m.captured(2).toInt() > upTo)
            continue;
        if (since && !m.captured(3).isEmpty() && m.captured(3).toInt() <= upTo)
            continue;
        QString kept = line.left(m.capturedStart());
        while (kept.endsWith(QLatin1Char(' ')))
            kept.chop(1);
        out << kept;
    }
    return out.join(QLatin1Char('\n'));
}

// "-- pair NAME BEFORE UPDATE POSITION 0" on a leading comment line of a trigger file: the
// file also creates trigger NAME on the same table with the same body, firing as the tag says.
struct PairTag
{
    QString name;
    QString event;
    QString position;
};

std::optional<PairTag> pairTag(const QString& text)
{
    static const QRegularExpression re(QStringLiteral(
        "^--\\s*pair\\s+([A-Za-z0-9_$]+)\\s+((?:BEFORE|AFTER)\\s+(?:INSERT|UPDATE|DELETE))"
        "\\s+POSITION\\s+(\\d+)\\s*$"));
    for (const QString& l : text.split(QLatin1Char('\n'))) {
        const QString t = l.trimmed();
        if (t.isEmpty())
            continue;
        if (!t.startsWith(QLatin1String("--")))
            break;
        const QRegularExpressionMatch m = re.match(t);
        if (m.hasMatch())
            return PairTag{m.captured(1).toUpper(), m.captured(2), m.captured(3)};
    }
    return std::nullopt;
}

// The second trigger of a pair: the first one's statement with the header of the second.
QString pairedTrigger(const QString& first, const PairTag& tag)
{
    static const QRegularExpression head(
        QStringLiteral("^CREATE\\s+TRIGGER\\s+[A-Za-z0-9_$]+\\s+FOR\\s+([A-Za-z0-9_$]+)\\s+"
                       "ACTIVE\\s+(BEFORE|AFTER)\\s+(INSERT|UPDATE|DELETE)\\s+POSITION\\s+\\d+"),
        QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(first);
    if (!m.hasMatch())
        throw DbError(QStringLiteral("Cannot read the header of the pair of trigger ") + tag.name);
    return QStringLiteral("CREATE TRIGGER %1 FOR %2 ACTIVE %3 POSITION %4")
               .arg(tag.name, m.captured(1), tag.event, tag.position) +
           first.mid(m.capturedEnd(0));
}

QStringList splitStatements(const QString& text, bool psql)
{
    static const QRegularExpression caret(QStringLiteral("^\\s*\\^\\s*$"), QRegularExpression::MultilineOption);
    static const QRegularExpression semi(QStringLiteral(";[ \\t]*$"), QRegularExpression::MultilineOption);
    static const QRegularExpression lineComment(QStringLiteral("--[^\\n]*"));
    static const QRegularExpression blockComment(QStringLiteral("/\\*.*?\\*/"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    // A column line left last by the base filter keeps no dangling comma.
    static const QRegularExpression dangling(QStringLiteral(",(\\s*\\))$"));
    const QStringList parts = (psql || text.contains(caret)) ? text.split(caret) : text.split(semi);
    QStringList out;
    for (QString p : parts) {
        p = p.trimmed();
        while (p.endsWith(QLatin1Char(';')))
            p.chop(1);
        QString bare = p;
        bare.remove(lineComment);
        bare.remove(blockComment);
        if (bare.trimmed().isEmpty())
            continue;
        if (!psql)
            p.replace(dangling, QStringLiteral("\\1"));
        out << p;
    }
    return out;
}

QString objectName(const QString& rel)
{
    QString n = rel.section(QLatin1Char('/'), -1);
    if (n.endsWith(QLatin1String(".sql")))
        n.chop(4);
    return n.toUpper();
}

struct Stmt
{
    QString origin;
    QString sql;
};

// Runs the statements again and again until none is left or a round makes no progress:
// the objects of one group may depend on each other in any order.
void runUntilSettled(Session& s, QList<Stmt> todo)
{
    while (!todo.isEmpty()) {
        QList<Stmt> failed;
        QString lastError;
        for (const Stmt& st : todo) {
            try {
                Transaction tr(s);
                s.exec(st.sql);
                tr.commit();
            } catch (const DbError& e) {
                failed << st;
                lastError = st.origin + QStringLiteral(": ") + e.serverText();
            }
        }
        if (failed.size() == todo.size())
            throw DbError(lastError);
        todo = failed;
    }
}

void appendFile(QList<Stmt>& out, const QString& rel, DbBuilder::Kind kind)
{
    for (const QString& sql : DbBuilder::statements(kRoot + rel, kind))
        out << Stmt{rel, sql};
}

// The objects of one folder for the kind: for the base database a text under base/<folder>
// replaces the final one of the same name; final texts tagged as created by a step are left
// out, and of the code folders only the ones tagged "-- base" are taken.
QList<Stmt> folderStatements(const QString& folder, DbBuilder::Kind kind)
{
    QMap<QString, QString> files;
    for (const QString& rel : DbBuilder::objectFiles(folder))
        files.insert(objectName(rel), rel);
    if (kind == DbBuilder::Kind::Base)
        for (const QString& rel : DbBuilder::objectFiles(QStringLiteral("base/") + folder))
            files.insert(objectName(rel), rel);
    const bool code = kCodeFolders.contains(folder);
    QList<Stmt> out;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString& rel = it.value();
        if (kind == DbBuilder::Kind::Base && !rel.startsWith(QLatin1String("base/"))) {
            const QString text = readResource(rel);
            if (code ? !isBaseTagged(text) : isNewOnly(text))
                continue;
        }
        appendFile(out, rel, kind);
    }
    return out;
}

} // namespace

QStringList DbBuilder::objectNames(const QString& folder)
{
    QStringList out;
    for (const QString& rel : objectFiles(folder)) {
        out << objectName(rel);
        if (const auto tag = pairTag(readResource(rel)))
            out << tag->name;
    }
    return out;
}

QString DbBuilder::objectPath(const QString& root, const QString& rel)
{
    if (QFile::exists(root + rel))
        return root + rel;
    const QString folder = rel.section(QLatin1Char('/'), -2, -2);
    if (folder != QLatin1String("triggers"))
        return {};
    const QString name = objectName(rel);
    const QString dir = root + rel.section(QLatin1Char('/'), 0, -2);
    QDirIterator it(dir, {QStringLiteral("*.sql")}, QDir::Files);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const auto tag = pairTag(QString::fromUtf8(f.readAll()));
        if (tag && tag->name == name)
            return path;
    }
    return {};
}

QStringList DbBuilder::objectFiles(const QString& folder)
{
    QStringList out;
    QDirIterator it(kRoot + folder, {QStringLiteral("*.sql")}, QDir::Files);
    while (it.hasNext())
        out << it.next().mid(kRoot.size());
    out.sort();
    return out;
}

QString DbBuilder::objectText(const QString& relPath)
{
    QString rel = relPath;
    if (!rel.endsWith(QLatin1String(".sql")))
        rel += QStringLiteral(".sql");
    const QString path = objectPath(kRoot, rel);
    return filterLines(readResource(path.isEmpty() ? rel : path.mid(kRoot.size())), Kind::New);
}

namespace {

// The statements of a file as `kind` and `upTo` take them; a trigger file with a pair tag gives
// the second trigger's statement after the first one's.
QStringList fileStatements(const QString& path, DbBuilder::Kind kind, int upTo = INT_MAX)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Missing object text: ") + path);
    const QString text = QString::fromUtf8(f.readAll());
    QStringList out = splitStatements(filterLines(text, kind, upTo), isPsql(path));
    const bool trigger = path.section(QLatin1Char('/'), -2, -2) == QLatin1String("triggers");
    if (trigger && !out.isEmpty())
        if (const auto tag = pairTag(text))
            out.insert(1, pairedTrigger(out.first(), *tag));
    return out;
}

} // namespace

QStringList DbBuilder::statements(const QString& resourcePath, Kind kind)
{
    return fileStatements(resourcePath, kind);
}

QStringList DbBuilder::statementsAt(const QString& path, int version)
{
    return fileStatements(path, Kind::New, version);
}

QString DbBuilder::columnDefinition(const QString& table, const QString& column)
{
    const QString rel = QStringLiteral("tables/") + table.toUpper() + QStringLiteral(".sql");
    if (!QFile::exists(kRoot + rel))
        return {};
    const QRegularExpression line(QStringLiteral("^\\s*(") + QRegularExpression::escape(column.toUpper())
                                  + QStringLiteral("\\s.*?),?\\s*$"));
    const QString text = filterLines(readResource(rel), Kind::New);
    for (const QString& l : text.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = line.match(l);
        if (m.hasMatch())
            return m.captured(1).trimmed();
    }
    return {};
}

int DbBuilder::version(Kind kind)
{
    return kind == Kind::Base ? 1030 : 1109;
}

void DbBuilder::populate(Session& s, Kind kind, bool dayOne)
{
    for (const QString& folder : kPlainFolders)
        runUntilSettled(s, folderStatements(folder, kind));
    // Views, procedures and triggers refer to each other.
    QList<Stmt> code;
    for (const QString& folder : kCodeFolders)
        code << folderStatements(folder, kind);
    runUntilSettled(s, code);
    // Seed rows run in file order: later files build on earlier rows.
    for (const QString& rel : objectFiles(QStringLiteral("seeds"))) {
        QList<Stmt> rows;
        const QString text = readResource(rel);
        if (kind == Kind::Base && isNewOnly(text))
            continue;
        if (isDayOne(text) && (kind == Kind::Base || !dayOne))
            continue;
        appendFile(rows, rel, kind);
        runUntilSettled(s, rows);
    }
    if (kind == Kind::Base)
        for (const QString& rel : objectFiles(QStringLiteral("base/seeds"))) {
            QList<Stmt> rows;
            appendFile(rows, rel, kind);
            runUntilSettled(s, rows);
        }
}

void DbBuilder::createDatabase(const QString& dataSource, Kind kind, bool dayOne)
{
    createFirebirdDatabase(dataSource, dbUser(), dbPassword());
    Session& s = Session::conn();
    s.open(dataSource, dbUser(), dbPassword());
    try {
        populate(s, kind, dayOne);
    } catch (...) {
        s.close();
        throw;
    }
    s.close();
}

#include "schema/dbbuilder.h"

#include "core/dberror.h"
#include "core/fbenv.h"
#include "core/session.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString kRoot = QStringLiteral(":/schema/sql/");

bool isPsqlFolder(const QString& rel)
{
    static const QStringList psql = {QStringLiteral("functions/"), QStringLiteral("procedures/"),
                                     QStringLiteral("triggers/"), QStringLiteral("pending")};
    for (const QString& p : psql)
        if (rel.startsWith(p))
            return true;
    return false;
}

struct Stmt
{
    QString origin;
    QString sql;
};

// Runs the statements again and again until none is left or a round makes no progress:
// the objects of one folder may depend on each other in any order.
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

QList<Stmt> folderStatements(const QString& folder)
{
    QList<Stmt> out;
    for (const QString& rel : DbBuilder::objectFiles(folder))
        for (const QString& sql : DbBuilder::statements(kRoot + rel))
            out << Stmt{rel, sql};
    return out;
}

QList<Stmt> fileStatements(const QString& rel)
{
    QList<Stmt> out;
    if (!QFile::exists(kRoot + rel))
        return out;
    for (const QString& sql : DbBuilder::statements(kRoot + rel))
        out << Stmt{rel, sql};
    return out;
}

} // namespace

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
    if (!rel.endsWith(QStringLiteral(".sql")))
        rel += QStringLiteral(".sql");
    QFile f(kRoot + rel);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Missing object text: ") + rel);
    return QString::fromUtf8(f.readAll());
}

QStringList DbBuilder::statements(const QString& resourcePath)
{
    QFile f(resourcePath);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Missing object text: ") + resourcePath);
    const QString text = QString::fromUtf8(f.readAll());
    const QString rel = resourcePath.startsWith(kRoot) ? resourcePath.mid(kRoot.size()) : resourcePath;
    QStringList parts;
    static const QRegularExpression caret(QStringLiteral("^\\s*\\^\\s*$"), QRegularExpression::MultilineOption);
    static const QRegularExpression semi(QStringLiteral(";[ \\t]*$"), QRegularExpression::MultilineOption);
    if (isPsqlFolder(rel) || text.contains(caret))
        parts = text.split(caret);
    else
        parts = text.split(semi);
    QStringList out;
    for (QString p : parts) {
        p = p.trimmed();
        while (p.endsWith(QLatin1Char(';')))
            p.chop(1);
        // A part holding only comments is no statement.
        QString bare = p;
        bare.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
        bare.remove(QRegularExpression(QStringLiteral("/\\*.*?\\*/"),
                                      QRegularExpression::DotMatchesEverythingOption));
        if (!bare.trimmed().isEmpty())
            out << p;
    }
    return out;
}

void DbBuilder::populate(Session& s, Kind kind)
{
    if (kind == Kind::Base) {
        // The base database: the objects named in base.list, in that order of folders.
        QFile f(kRoot + QStringLiteral("base.list"));
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("Missing object text: base.list"));
        QList<Stmt> pending;
        for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
            const QString rel = line.trimmed();
            if (rel.isEmpty() || rel.startsWith(QLatin1Char('#')))
                continue;
            if (rel.endsWith(QLatin1Char('/')))
                pending << folderStatements(rel.chopped(1));
            else
                pending << fileStatements(rel);
        }
        runUntilSettled(s, pending);
        return;
    }
    for (const char* folder : {"functions", "generators", "exceptions", "tables"})
        runUntilSettled(s, folderStatements(QString::fromLatin1(folder)));
    runUntilSettled(s, folderStatements(QStringLiteral("indexes")));
    // Views, procedures and triggers refer to each other; pending stubs stand in for the
    // procedures of subsystems not built yet.
    QList<Stmt> code = fileStatements(QStringLiteral("pending.sql"));
    code << folderStatements(QStringLiteral("views")) << folderStatements(QStringLiteral("procedures"))
         << folderStatements(QStringLiteral("triggers"));
    runUntilSettled(s, code);
    runUntilSettled(s, folderStatements(QStringLiteral("seeds")));
}

void DbBuilder::createDatabase(const QString& dataSource, Kind kind)
{
    createFirebirdDatabase(dataSource, dbUser(), dbPassword());
    Session& s = Session::conn();
    s.open(dataSource, dbUser(), dbPassword());
    try {
        populate(s, kind);
    } catch (...) {
        s.close();
        throw;
    }
    s.close();
}

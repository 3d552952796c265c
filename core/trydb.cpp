/*
 * Turns DbErrors into log lines and messages for the user. tryDb() runs the work and hands a
 * caught DbError to showDbError(), which logs it and then shows its userText. logDbError() only
 * logs. Every log line is built by dbErrorLogLine() from statementLabel(), which reduces the SQL
 * to a verb and a name, and from the engine code and loggableText(), which masks values.
 * windowLabel() names the place.
 */
#include "core/trydb.h"

#include "core/applog.h"
#include "core/dialogs.h"

#include <QRegularExpression>
#include <QWidget>

QString dbErrorLogLine(const DbError& e)
{
    QString line = QStringLiteral("statement %1 refused").arg(statementLabel(e.sql()));
    // An empty code marks the program's own refusals; loggableText() masks numbers in them as
    // well.
    if (!e.code().isEmpty())
        line += QStringLiteral(" (code %1)").arg(e.code());
    const QString text = loggableText(e);
    if (!text.isEmpty())
        line += QStringLiteral(": ") + text;
    return line;
}

bool tryDb(QWidget* window, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const DbError& e) {
        // Only DbError is caught here; any other exception leaves tryDb().
        showDbError(window, e);
        return false;
    }
}

void showDbError(QWidget* window, const DbError& e)
{
    qCWarning(zbDb, "%s: %s; shown to the user", qUtf8Printable(windowLabel(window)),
              qUtf8Printable(dbErrorLogLine(e)));
    Dialogs::error(window, e.userText());
}

void logDbError(const DbError& e, const QObject* where, const char* what)
{
    QString place = windowLabel(where);
    // The work label is appended only when it is given and not empty.
    if (what && *what)
        place += QStringLiteral(", ") + QString::fromUtf8(what);
    qCWarning(zbDb, "%s: %s", qUtf8Printable(place), qUtf8Printable(dbErrorLogLine(e)));
}

QString statementLabel(const QString& sql)
{
    using RE = QRegularExpression;
    // simplified() turns every run of whitespace, newlines included, into one space. The patterns
    // anchor at the first word, and the " (into|from)$" strip below relies on single spaces.
    const QString s = sql.simplified();
    if (s.isEmpty())
        return QStringLiteral("-");
    // Tried in the order proc, dml, select, ddl. A name must be followed by "(" or the end of the
    // text, so "select * from P(?)" gives "P", but "select * from BNK where ..." falls through to
    // the select pattern. A bare "select * from BNK" matches here and is labelled "BNK".
    static const RE proc(
        QStringLiteral(R"(^(?:execute\s+procedure|select\s+\*\s+from)\s+("?[\w$]+"?)\s*(?:\(|$))"),
        RE::CaseInsensitiveOption);
    // The alternation lists "update or insert into" before "update", so the longer verb wins
    // instead of reading "or" as the table.
    static const RE dml(
        QStringLiteral(
            R"(^(insert\s+into|update\s+or\s+insert\s+into|update|delete\s+from|merge\s+into)\s+("?[\w$]+"?))"),
        RE::CaseInsensitiveOption);
    // The lazy .*? takes the first "from", so a subquery in the column list supplies the name.
    static const RE select(QStringLiteral(R"(^select\b.*?\bfrom\s+("?[\w$]+"?))"),
                           RE::CaseInsensitiveOption);
    static const RE ddl(
        QStringLiteral(
            R"(^((?:create\s+or\s+alter|recreate|create|alter|drop)\s+(?:unique\s+|descending\s+|ascending\s+)?\w+)\s+("?[\w$]+"?))"),
        RE::CaseInsensitiveOption);
    const auto name = [](const QString& n) {
        return QString(n).remove(QLatin1Char('"')).toUpper();
    };
    if (const auto m = proc.match(s); m.hasMatch())
        return name(m.captured(1));
    // Drops a trailing " into" or " from" from the verb: "insert into BNK" gives "insert BNK",
    // "update or insert into BNK" gives "update or insert BNK".
    if (const auto m = dml.match(s); m.hasMatch())
        return m.captured(1).toLower().remove(QRegularExpression(QStringLiteral(" (into|from)$"))) +
               QLatin1Char(' ') + name(m.captured(2));
    if (const auto m = select.match(s); m.hasMatch())
        return QStringLiteral("select ") + name(m.captured(1));
    if (const auto m = ddl.match(s); m.hasMatch())
        return m.captured(1).toLower() + QLatin1Char(' ') + name(m.captured(2));
    // Unrecognised statements are named by their first word, lower-cased, for example "commit".
    return s.section(QLatin1Char(' '), 0, 0).toLower();
}

QString loggableText(const DbError& e)
{
    using RE = QRegularExpression;
    static const RE keyValue(QStringLiteral("(Problematic key value is).*"),
                             RE::CaseInsensitiveOption);
    static const RE converted(QStringLiteral("(conversion error from string )\"[^\"]*\"?"),
                              RE::CaseInsensitiveOption);
    static const RE value(QStringLiteral("(value )\"[^\"]*\"?"), RE::CaseInsensitiveOption);
    static const RE quoted(QStringLiteral("'[^']*'?|„[^”]*”?"));
    static const RE number(QStringLiteral("\\d+(?:[ .,]\\d+)*"));
    // A code is present only on engine errors; text without one is the program's own.
    const bool engine = !e.code().isEmpty();
    const QStringList lines = dbMessageLines(e.serverText());
    const bool exception =
        !lines.isEmpty() && lines[0].startsWith(QStringLiteral("exception "), Qt::CaseInsensitive);
    QStringList out;
    for (int i = 0; i < lines.size(); ++i) {
        QString l = lines[i];
        // Where in a procedure or trigger: names and line numbers only.
        if (engine &&
            (l.startsWith(QStringLiteral("At ")) || l.startsWith(QStringLiteral("line:")))) {
            out << l;
            continue;
        }
        // A named exception's own text may name what it refused.
        if (exception && i >= 2) {
            if (out.last() != QStringLiteral("..."))
                out << QStringLiteral("...");
            continue;
        }
        // Order matters: everything after the key-value phrase goes first, then double-quoted
        // values after known words, then any single- or „”-quoted text. A quote cut off at the end
        // of the line is masked too, for example `value "abc` gives `value "..."`.
        l.replace(keyValue, QStringLiteral("\\1 (...)"));
        l.replace(converted, QStringLiteral("\\1\"...\""));
        l.replace(value, QStringLiteral("\\1\"...\""));
        l.replace(quoted, QStringLiteral("'...'"));
        // The program's own refusals are written for the user and may hold amounts.
        if (!engine)
            l.replace(number, QStringLiteral("#"));
        out << l;
    }
    return out.join(QStringLiteral(" - "));
}

// A widget is prefixed with its top window's label, as in `TFrmBnk / QLineEdit "edName"`. The
// recursion stops because a top window's window() is itself.
QString windowLabel(const QObject* where)
{
    if (!where)
        return QStringLiteral("no window");
    QString label = QString::fromLatin1(where->metaObject()->className());
    const QString name = where->objectName();
    if (!name.isEmpty() && name != label)
        label += QStringLiteral(" \"%1\"").arg(name);
    if (where->isWidgetType()) {
        const QWidget* top = static_cast<const QWidget*>(where)->window();
        if (top && top != where)
            label = windowLabel(top) + QStringLiteral(" / ") + label;
    }
    return label;
}

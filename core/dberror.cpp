#include "core/dberror.h"

#include <QRegularExpression>

DbError::DbError(const QString& serverText, const QString& sql)
    : std::runtime_error(serverText.toStdString()), m_serverText(serverText), m_sql(sql)
{
}

DbError DbError::fromSqlError(const QSqlError& e, const QString& sql)
{
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.text();
    if (text.isEmpty())
        text = e.driverText();
    return DbError(text, sql);
}

QStringList dbMessageLines(const QString& driverText)
{
    QStringList lines;
    for (const QString& part : driverText.split(QStringLiteral(" - "))) {
        const QString t = part.trimmed();
        if (!t.isEmpty())
            lines << t;
    }
    return lines;
}

QString dbUserText(const QString& driverText)
{
    QStringList lines = dbMessageLines(driverText);
    if (lines.size() <= 1)
        return driverText.trimmed();
    // A named exception reads "exception N - NAME - text - At procedure ...": the user
    // gets the exception's own text; the location lines mean nothing to them.
    if (lines.size() >= 3 && lines[0].startsWith(QStringLiteral("exception "), Qt::CaseInsensitive)) {
        QStringList rest = lines.mid(2);
        while (!rest.isEmpty() && (rest.last().startsWith(QStringLiteral("At "))
                                   || rest.last().startsWith(QStringLiteral("line:"))))
            rest.removeLast();
        if (!rest.isEmpty())
            return rest.join(QLatin1Char('\n'));
    }
    lines.removeFirst();
    return lines.join(QLatin1Char('\n'));
}

QString DbError::userText() const
{
    return dbUserText(m_serverText);
}

QString DbError::exceptionName() const
{
    const QStringList lines = dbMessageLines(m_serverText);
    if (lines.size() >= 2 && lines[0].startsWith(QStringLiteral("exception "), Qt::CaseInsensitive))
        return lines[1];
    return {};
}

bool isConnectionLostText(const QString& driverText)
{
    // The client library's texts of a broken attachment (network errors, an attachment or a
    // database shut down, a handle the engine no longer knows).
    static const QRegularExpression lost(
        QStringLiteral("invalid database handle|connection lost to database|"
                       "Unable to complete network request|Error (reading|writing) data "
                       "(from|to) the connection|connection shutdown|database .* shutdown"),
        QRegularExpression::CaseInsensitiveOption);
    return lost.match(driverText).hasMatch();
}

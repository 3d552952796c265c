#pragma once

#include <QSqlError>
#include <QString>
#include <stdexcept>

// A failed database request, carrying the server's text. Every SQL failure in the program
// arrives as this exception; windows show userText().
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString& serverText, const QString& sql = {});
    static DbError fromSqlError(const QSqlError& e, const QString& sql = {});

    // The driver's full text, lines joined with " - " as the QIBASE driver gives them.
    const QString& serverText() const { return m_serverText; }
    // What the user sees: the server's lines after the first one; a one-line text whole.
    QString userText() const;
    // The name of a raised named exception (HIBA, DIJ_UPD_ERR...), or empty.
    QString exceptionName() const;
    const QString& sql() const { return m_sql; }

private:
    QString m_serverText;
    QString m_sql;
};

// The one text of a broken connection, in place of the driver's texts.
inline constexpr char kConnectionLost[] = "Megszakadt a kapcsolat az adatbázissal.";
// The program is ending: statements and commits are refused.
inline constexpr char kProgramEnding[] = "A program kilép.";
// Whether a driver message tells that the connection to the database is gone.
bool isConnectionLostText(const QString& driverText);

// The server lines of a driver message: the QIBASE driver joins them with " - ".
QStringList dbMessageLines(const QString& driverText);
// The rule of the whole program: the text from the first line break on.
QString dbUserText(const QString& driverText);

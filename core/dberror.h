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
    // A conflict the program finds itself (a row moved by another desk meanwhile), told as
    // the engine's own so that the save's retry answers it alike; `what` goes to the log.
    static DbError updateConflict(const QString& what);

    // The driver's full text, lines joined with " - " as the QIBASE driver gives them.
    const QString& serverText() const { return m_serverText; }
    // What the user sees (see dbUserText), or the text set by setUserText.
    QString userText() const;
    // A text that says more than the engine's (the field or the character concerned).
    void setUserText(const QString& text) { m_userText = text; }
    // The name of a raised named exception (HIBA, DIJ_UPD_ERR...), or empty.
    QString exceptionName() const;
    const QString& sql() const { return m_sql; }
    // The engine's error code (SQLCODE) as the driver gives it; empty for the program's own.
    const QString& code() const { return m_code; }

private:
    QString m_serverText;
    QString m_sql;
    QString m_code;
    QString m_userText;
};

// The engine errors a user meets, told apart by the driver's text.
enum class DbErrorKind {
    Other,
    UpdateConflict,  // another desk changed the same row and committed
    LockTimeout,     // another desk held the row longer than the lock timeout
    Deadlock,        // two desks waited for each other
    Truncation,      // a text longer than its field
    Transliteration, // a character the database's character set has not
    UniqueKey,       // a value that a unique key allows once
    ConnectionLost,
    // The failures of the machine, the file, the network and the login (see dbFailureLine).
    HostUnreachable, // the server cannot be reached (at the start, at a reconnection)
    LoginRefused,    // the server does not know the user name or the password
    DiskFull,
    NoPermission,    // the operating system refuses the file, its folder or the lock folder
    NotADatabase,
    FileMissing,
};
DbErrorKind dbErrorKind(const QString& driverText);
// The unique key or index a duplicate value ran into, or empty.
QString violatedKey(const QString& driverText);

// Hungarian texts of those errors. The limit is in characters.
QString otherDeskSavingText();
QString lockTimeoutText(int seconds);
QString truncationText(const QString& field, int limit, int typed);
QString transliterationText(const QString& character);

// The one text of a broken connection, in place of the driver's texts.
inline constexpr char kConnectionLost[] = "Megszakadt a kapcsolat az adatbázissal.";
// The connection broke and was opened again: what was under way did not happen.
inline constexpr char kConnectionRestored[] =
    "Megszakadt a kapcsolat az adatbázissal; az újrakapcsolódás sikerült.\n"
    "A művelet nem történt meg, a beírt adatok megmaradtak: próbálja újra.";
// The program is ending: statements and commits are refused.
inline constexpr char kProgramEnding[] = "A program kilép.";
// Whether a driver message tells that the connection to the database is gone.
bool isConnectionLostText(const QString& driverText);

// The Hungarian line of a failure of the machine, the file, the network or the login: what
// happened and what to do. Empty for the other kinds.
QString dbFailureLine(DbErrorKind kind);
// The text of such a failure: its Hungarian line with the engine's text on a line below.
QString dbFailureText(const QString& driverText);

// The server lines of a driver message: the QIBASE driver joins them with " - ".
QStringList dbMessageLines(const QString& driverText);
// The first line of an engine error the program has no text of its own for.
inline constexpr char kEngineReported[] = "Az adatbázis hibát jelzett:";
// What the user sees of a driver message: a Hungarian text for the engine errors a user
// meets; a named exception's own text (from the line after its name on); a one-line text
// not from the engine (the program's own) whole; anything else kEngineReported with the
// engine's lines below it. The location lines of a procedure or trigger are left out.
QString dbUserText(const QString& driverText, bool fromEngine = false);

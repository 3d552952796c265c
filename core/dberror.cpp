/*
 * Turns the database driver's error texts into a DbError and into the Hungarian text a user sees.
 * dbErrorKind sorts a driver message by the phrases it contains: first the machine, file, network
 * and login failures by regular expression, then a lost connection, then the save-time errors by
 * substring. dbUserText picks the text by that kind: a failure line with the engine's lines below
 * it (through dbFailureText), a fixed text for the lock, conflict, deadlock, truncation and
 * transliteration cases, or the engine's own lines split by dbMessageLines. DbError::userText goes
 * through dbUserText unless setUserText gave a text, and it treats an error with a native code as
 * the engine's.
 */
#include "core/dberror.h"

#include "core/session.h"

#include <QRegularExpression>

// what() carries the same server text as a std::string, so a handler that catches std::exception
// still sees it. m_code stays empty here, and userText reads that as an error made by the program.
DbError::DbError(const QString& serverText, const QString& sql)
    : std::runtime_error(serverText.toStdString()), m_serverText(serverText), m_sql(sql)
{
}

DbError DbError::updateConflict(const QString& what)
{
    // The text holds the phrase that dbErrorKind looks for, so this error is sorted as
    // UpdateConflict and shows otherDeskSavingText, just as the engine's own conflict does.
    return DbError(QStringLiteral("update conflicts with concurrent update - ") + what);
}

DbError DbError::fromSqlError(const QSqlError& e, const QString& sql)
{
    // Takes the first non-empty text of the three, so the engine's own words are the ones sorted
    // when it gave any. The native code set below makes userText treat the error as the engine's.
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.text();
    if (text.isEmpty())
        text = e.driverText();
    DbError out(text, sql);
    out.m_code = e.nativeErrorCode();
    return out;
}

QStringList dbMessageLines(const QString& driverText)
{
    QStringList lines;
    // Example: "exception 5 - HIBA - bad value" gives "exception 5", "HIBA" and "bad value". Parts
    // that are empty after trimming (a leading or doubled separator) are dropped, so an empty text
    // gives no lines.
    for (const QString& part : driverText.split(QStringLiteral(" - "))) {
        const QString t = part.trimmed();
        if (!t.isEmpty())
            lines << t;
    }
    return lines;
}

QString otherDeskSavingText()
{
    return QString::fromUtf8("Egy másik munkahely éppen ugyanebbe a könyvbe ment, ezért a mentés "
                             "most nem sikerült.\nA beírt adatok megmaradtak: próbálja újra a mentést.");
}

QString lockTimeoutText(int seconds)
{
    return QString::fromUtf8("Egy másik munkahely %1 másodperce sem fejezte be a mentését ugyanebbe "
                             "a könyvbe, ezért a mentés nem sikerült.\nA beírt adatok megmaradtak: "
                             "próbálja újra a mentést egy kicsit később.")
        .arg(seconds);
}

QString truncationText(const QString& field, int limit, int typed)
{
    // Each part can be left out: an empty field, a limit of 0 or a typed count of 0 leaves out its
    // detail or puts in a general phrase. dbUserText passes only a limit.
    QString t = QString::fromUtf8("A beírt szöveg túl hosszú");
    if (!field.isEmpty())
        t += QString::fromUtf8(": a(z) %1 mezőbe").arg(field);
    else
        t += QString::fromUtf8(": ide");
    if (limit > 0)
        t += QString::fromUtf8(" legfeljebb %1 karakter írható").arg(limit);
    else
        t += QString::fromUtf8(" nem fér el");
    if (typed > 0)
        t += QString::fromUtf8(" (a beírt szöveg %1 karakter)").arg(typed);
    return t + QString::fromUtf8(".\nRövidítse le, és mentse újra.");
}

QString transliterationText(const QString& character)
{
    QString which = QString::fromUtf8("A beírt szövegben olyan karakter van, amelyet");
    if (!character.isEmpty()) {
        // The first code point of the text, in upper-case hex padded to four digits: "é" gives
        // 00E9. Characters after the first are not shown in the code.
        const QString code =
            QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, QLatin1Char('0'));
        which = QString::fromUtf8("A beírt szövegben lévő „%1” karaktert (U+%2)").arg(character, code);
    }
    return which + QString::fromUtf8(" az adatbázis nem tudja tárolni: csak a magyar és a "
                                     "közép-európai betűk használhatók.\nCserélje le vagy "
                                     "törölje, és mentse újra.");
}

DbErrorKind dbErrorKind(const QString& t)
{
    // The order of the checks decides the kind when a text holds more than one phrase, because the
    // first match wins. The HostUnreachable pattern's lookahead leaves out a broken request
    // ("Error reading data"), so that text falls through to isConnectionLostText and is sorted as
    // ConnectionLost.
    const auto has = [&t](const char* s) {
        return t.contains(QLatin1String(s), Qt::CaseInsensitive);
    };
    // The engine's codes reach the program only as its texts (the driver keeps the SQLCODE
    // alone, -902 for all of these): the operating system's words tell them apart.
    static const QList<std::pair<QRegularExpression, DbErrorKind>> failures = [] {
        // The list is built once, on the first call, and C++ makes that first initialization
        // thread-safe.
        const auto re = [](const char* p) {
            return QRegularExpression(QLatin1String(p), QRegularExpression::CaseInsensitiveOption);
        };
        return QList<std::pair<QRegularExpression, DbErrorKind>>{
            // A request that never reached the server; a broken one reads "Error reading data".
            // An unknown server name reads "Failed to locate host machine" on its own.
            {re("^(?!.*Error (reading|writing) data).*(Failed to establish a connection|"
                "Connection refused|No route to host|Network is unreachable|"
                "Name or service not known|host not found|Failed to locate host machine|"
                "not found in the hosts file or Domain Name Services)"),
             DbErrorKind::HostUnreachable},
            // isc_login: a wrong or missing DBPASSWORD, the same text for a user the server
            // does not know.
            {re("Your user name and password are not defined"), DbErrorKind::LoginRefused},
            {re("No space left on device|Disk quota exceeded|disk full"), DbErrorKind::DiskFull},
            {re("Permission denied|no permission for read-write access to database|"
                "read-only database"),
             DbErrorKind::NoPermission},
            {re("is not a valid database"), DbErrorKind::NotADatabase},
            {re("No such file or directory"), DbErrorKind::FileMissing},
        };
    }();
    // The failure patterns come before the connection check, so a text that matches both is given
    // the failure kind.
    for (const auto& [pattern, kind] : failures)
        if (pattern.match(t).hasMatch())
            return kind;
    if (isConnectionLostText(t))
        return DbErrorKind::ConnectionLost;
    if (has("lock time-out on wait transaction") || has("lock conflict on no wait transaction"))
        return DbErrorKind::LockTimeout;
    if (has("update conflicts with concurrent update"))
        return DbErrorKind::UpdateConflict;
    if (has("deadlock"))
        return DbErrorKind::Deadlock;
    if (has("Cannot transliterate character"))
        return DbErrorKind::Transliteration;
    if (has("string right truncation"))
        return DbErrorKind::Truncation;
    if (has("violation of PRIMARY or UNIQUE KEY constraint") || has("attempt to store duplicate value"))
        return DbErrorKind::UniqueKey;
    return DbErrorKind::Other;
}

QString violatedKey(const QString& driverText)
{
    // Example: "violation of PRIMARY or UNIQUE KEY constraint "PK_X"" gives PK_X. Text with no
    // match gives an empty string, because captured returns empty on a failed match.
    static const QRegularExpression key(
        QStringLiteral("(?:violation of PRIMARY or UNIQUE KEY constraint|in unique index) \"([^\"]+)\""),
        QRegularExpression::CaseInsensitiveOption);
    return key.match(driverText).captured(1);
}

namespace
{

// The engine's "expected length N, actual M" of a truncation; the connection talks UTF-8, so
// N is bytes, at most four to a character.
int expectedChars(const QString& driverText)
{
    static const QRegularExpression len(QStringLiteral("expected length (\\d+)"));
    const auto m = len.match(driverText);
    // Example: "expected length 40" gives 10, the fewest characters that surely fit in 40 bytes.
    // With no match it gives 0, and truncationText then uses its general phrase.
    return m.hasMatch() ? m.captured(1).toInt() / 4 : 0;
}

// "At procedure 'X' line: 20, col: 9", "At trigger ...", a bare "line: 3, col: 5".
bool isLocationLine(const QString& line)
{
    // The prefixes are case-sensitive, and dbUserText removes such lines only from the end of the
    // message.
    return line.startsWith(QStringLiteral("At ")) || line.startsWith(QStringLiteral("line:"));
}

} // namespace

QString dbFailureLine(DbErrorKind kind)
{
    // Only the six failure kinds get a line here. An empty result is how dbUserText tells that a
    // kind is not one of them.
    switch (kind) {
    case DbErrorKind::HostUnreachable:
        return QString::fromUtf8(
            "Az adatbázis-kiszolgáló nem érhető el: ellenőrizze, hogy a kiszolgáló gép be van-e "
            "kapcsolva és elérhető-e a hálózaton, majd próbálja újra.");
    case DbErrorKind::LoginRefused:
        return QString::fromUtf8(
            "Az adatbázis-kiszolgáló nem fogadta el az adatbázis felhasználónevét vagy jelszavát: "
            "ellenőrizze a zembolite.ini [DATA] DBPASSWORD beállítását.");
    case DbErrorKind::DiskFull:
        return QString::fromUtf8(
            "Betelt a lemez, az adatbázisba nem lehet írni: szabadítson fel helyet a lemezen "
            "(vagy kérje a rendszergazda segítségét), majd próbálja újra.");
    case DbErrorKind::NoPermission:
        return QString::fromUtf8(
            "A felhasználónak nincs joga az adatbázis-fájlhoz vagy a mappájához: kérje meg a "
            "rendszergazdát, hogy adjon rá olvasási és írási jogot, majd indítsa újra a "
            "programot.");
    case DbErrorKind::NotADatabase:
        return QString::fromUtf8(
            "A megadott fájl nem adatbázis, vagy megsérült: ellenőrizze a zembolite.ini [DATA] "
            "DBROOT beállítását, vagy töltse vissza az adatbázist egy mentésből.");
    case DbErrorKind::FileMissing:
        return QString::fromUtf8("Az adatbázis-fájl nem található: ellenőrizze a zembolite.ini "
                                 "[DATA] DBROOT beállítását.");
    default:
        return {};
    }
}

QString dbFailureText(const QString& driverText)
{
    const DbErrorKind kind = dbErrorKind(driverText);
    // ConnectionLost has no failure line, so it is handled here. Any other kind without a line
    // gets the general sentence below it. The engine's lines are joined with " / " onto a single
    // second line.
    QString line = kind == DbErrorKind::ConnectionLost ? QString::fromUtf8(kConnectionLost)
                                                        : dbFailureLine(kind);
    if (line.isEmpty())
        line = QString::fromUtf8("Az adatbázis hibát jelzett: a művelet nem történt meg.");
    const QString engine = dbMessageLines(driverText).join(QStringLiteral(" / "));
    return engine.isEmpty() ? line : line + QLatin1Char('\n') + engine;
}

QString dbUserText(const QString& driverText, bool fromEngine)
{
    const DbErrorKind kind = dbErrorKind(driverText);
    // The failure kinds are checked before the switch, so their text always carries the engine's
    // lines.
    if (!dbFailureLine(kind).isEmpty())
        return dbFailureText(driverText);
    switch (kind) {
    case DbErrorKind::ConnectionLost:
        return QString::fromUtf8(kConnectionLost);
    case DbErrorKind::LockTimeout:
        // Reads the timeout from the default session when the message is made, not when the error
        // was raised.
        return lockTimeoutText(Session::conn().lockTimeout());
    case DbErrorKind::UpdateConflict:
        return otherDeskSavingText();
    case DbErrorKind::Deadlock:
        return QString::fromUtf8("Két munkahely egymás adataira várt (holtpont), ezért a mentés nem "
                                 "sikerült.\nA beírt adatok megmaradtak: próbálja újra a mentést.");
    case DbErrorKind::Truncation:
        return truncationText({}, expectedChars(driverText), 0);
    case DbErrorKind::Transliteration:
        return transliterationText({});
    default:
        break;
    }
    // An empty driver text gives no lines. Without fromEngine it comes back as an empty text; with
    // fromEngine it shows kEngineReported alone.
    QStringList lines = dbMessageLines(driverText);
    // The program's own refusals are one line, written for the user.
    if (lines.size() <= 1 && !fromEngine)
        return driverText.trimmed();
    // Where in a procedure or trigger the engine stopped means nothing to the user.
    while (!lines.isEmpty() && isLocationLine(lines.last()))
        lines.removeLast();
    // A named exception reads "exception N - NAME - text": its own text is written for the user.
    if (lines.size() >= 3 && lines[0].startsWith(QStringLiteral("exception "), Qt::CaseInsensitive))
        return lines.mid(2).join(QLatin1Char('\n'));
    // Anything else keeps the engine's words: its first line is the cause.
    return QString::fromUtf8(kEngineReported) + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

QString DbError::userText() const
{
    // Only the engine's errors carry its code.
    return m_userText.isEmpty() ? dbUserText(m_serverText, !m_code.isEmpty()) : m_userText;
}

QString DbError::exceptionName() const
{
    // Example: "exception 5 - HIBA - text" gives HIBA. This needs at least two lines and a first
    // line that starts with "exception " in any case.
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
    // Matches anywhere in the text, ignoring case. dbErrorKind asks this only after its failure
    // patterns.
    return lost.match(driverText).hasMatch();
}

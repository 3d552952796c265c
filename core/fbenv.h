#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The embedded engine runs under the program's own small configuration (SuperClassic with a
// shared lock folder), so that a second instance can open the same database file. Must run
// before the first connection is made. Keeps a FIREBIRD already set by the user.
void setupFirebirdEnvironment();

// The engine's page cache in pages of 8 KB: zembolite.ini [DATA] CACHEPAGES, else 8192. The
// engine's own default (256 pages for the embedded engine) holds too little of the ledger's
// indexes: the month build then reads more pages from the file the fuller the books are. As a
// firebird.conf line for the embedded engine or a server of its own.
int cachePagesSetting();
QByteArray cachePagesConf();

// The engine's lock folder for a database. Every process that opens one database file must
// use the same lock folder (two on one file can damage it), and the system's own one belongs
// to the engine's group: so the folder lies beside the database, where whoever may write the
// database may write it too. A database on a server gets a folder of the user's own.
QString lockFolderFor(const QString& dataSource);

// Sets the engine's lock folder (FIREBIRD_LOCK) for this process by the first database it
// opens: the engine reads it once, at its first connection. Keeps one already set (by the
// user, a test run, or the program that started this one).
void useLockFolderFor(const QString& dataSource);

// The folder of the installed Firebird 3 engine (its plugins, character sets and messages),
// empty when none is installed.
QString installedEngineRoot();

// Lays out a Firebird root folder (its own firebird.conf, the installed engine's modules
// beside it) for the embedded engine or a private server. Returns false when no engine is
// installed.
bool prepareFirebirdRoot(const QString& dir, const QByteArray& firebirdConf);

// The engine's texts of a status vector (ISC_STATUS_ARRAY), joined by " - ".
QString engineStatusText(const std::intptr_t* status);

// Creates an empty database file (dialect 3, default character set WIN1250). Throws DbError.
void createFirebirdDatabase(const QString& dataSource, const QString& user, const QString& password);

// The database login of the program: user SYSDBA, password from zembolite.ini [DATA]
// DBPASSWORD when set, otherwise the installation default. Never shown or logged.
QString dbUser();
QString dbPassword();

#pragma once

#include "schema/upgrade/upgradestep.h"
#include "tests/support/schemameta.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// Rows and helpers for tests that run the upgrade steps over a base database holding data.

// A few documents, persons and charge rules of one condominium, as the base database takes
// them (the triggers of their tables switched off).
extern const QStringList kBaseRows;

// The rows of a SELECT over the program's connection, each as its cells joined by '|'
// (NULL as "<null>", dates as yyyy.MM.dd).
QStringList rows(const QString& sql);

// Each statement in a transaction of its own.
void execAll(const QStringList& statements);

// What a database call that is refused shows the user (DbError::userText); empty when it went
// through.
QString refusedText(const std::function<void()>& call);

// Postings refuse a key that is no account of their books. A fixture whose titles, own
// accounts or items name bare keys makes each a posting account of the chart (FA 0) or a
// journal-ledger row (no column) where it is not one yet, under the same key, as the day-one
// lists keep one key for the account and the row of one meaning.
void chartAccounts(const QList<int>& keys);
void ledgerRows(const QList<int>& keys);
// A new posting account of the chart through SZREND_INSERT and a new journal-ledger row of
// column 14 through ROVAT_INSERT, as their windows save them; each returns its key.
int newChartAccount(const QString& fkv, const QString& nev);
int newLedgerRow(int rovat, const QString& nev);

// Switches off the active triggers of the given tables (one transaction each, so that the
// change is in force for the next statement); returns their names.
QStringList switchOffTriggers(const QStringList& tables);
// Switches on those of the triggers that exist and are off.
void switchOnTriggers(const QStringList& triggers);

// The names of the user triggers that are switched off.
QStringList inactiveTriggers();

// The lines of the upgrade log of the program folder.
QStringList upgradeLogLines();

// A copy of a database file in a folder of its own, opened as the program's connection; the
// folder is the program folder meanwhile.
class DbFile
{
public:
    explicit DbFile(const QString& copyOf);
    ~DbFile();
    DbFile(const DbFile&) = delete;
    DbFile& operator=(const DbFile&) = delete;
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// One start over the given steps (the driver itself), with no dialog shown and the upgrade
// log empty before it.
void runUpgrade(const QList<Upgrade::Step>& steps, const QString& appVersion,
                const Upgrade::ObjectTexts& texts = Upgrade::ObjectTexts());

// The base database holding rows after one start over the given steps. The triggers of
// `tables` are off while the rows go in (they are typed as stored rows) and on again before
// the start: the steps run with every trigger active.
struct UpgradedBase {
    SchemaMetadata newDb; // the new database, for comparing
    SchemaMetadata after;
    QStringList shown; // what the start showed and logged
    QStringList log;
    QStringList inactiveBefore; // triggers not active when the start began
    QStringList quietFailures;  // "version label: message" of what the first steps let pass
    QString file; // a copy of the upgraded database

    // Fails the calling test when the copy cannot be written.
    void build(const QStringList& rows, const QStringList& tables,
               const QList<Upgrade::Step>& steps, const QString& appVersion,
               const QString& copyTo);
};

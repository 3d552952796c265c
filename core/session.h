#pragma once

#include "core/dberror.h"

#include <QHash>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

// The settings table's name collides with a Firebird 3 reserved word: always write it so.
inline constexpr const char kGlobalTable[] = "\"GLOBAL\"";

// A SELECT result read completely into memory (the query is finished at once, so no
// snapshot transaction stays open behind it).
struct RowSet
{
    QStringList fields;             // upper-case column names (aliases as the server gives)
    QVector<QVariantList> rows;
    QVector<int> sizes;             // declared length of text columns, 0 for other columns

    int fieldIndex(const QString& name) const;
    QVariant value(int row, const QString& field) const;
    bool isEmpty() const { return rows.isEmpty(); }
    int size() const { return rows.size(); }
};

// How a transaction sees the others. Write: read committed (record versions), for the short
// writing transactions of saves and number draws, which must see what other desks committed.
// Snapshot: one consistent view for a job that reads much (lists, closings, charge builds).
// Both wait for a locked row at most the session's lock timeout.
enum class TxMode { Write, Snapshot };

// The program's one database connection ("conn"). All SQL of the program passes through it.
class Session
{
public:
    static constexpr const char* kConnectionName = "conn";

    // The single connection of the process.
    static Session& conn();

    // dataSource: a file path (embedded engine) or "host:path" / "host/port:path" (server).
    void open(const QString& dataSource, const QString& user, const QString& password);
    void close();
    bool isOpen() const;
    QString dataSource() const { return m_dataSource; }
    QSqlDatabase db() const;

    // Explicit transactions. Nested "transactions" are savepoints. A statement that writes
    // (exec, callProc) outside one runs in a Write transaction of its own.
    void begin(TxMode mode = TxMode::Write);
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }
    // Seconds a statement waits for a row another desk holds ([DATA] LOCKTIMEOUT of
    // zembolite.ini, read at open(); 10 when absent).
    int lockTimeout() const { return m_lockTimeout; }
    void setLockTimeout(int seconds);
    // Seconds the transactions begun from now on wait for a locked row, at most the lock
    // timeout; 0: the lock timeout. A save tried again gets only what is left of it.
    void setTransactionWait(int seconds) { m_txWait = seconds; }
    // Whether begin() could give its transactions their own parameters (the driver's own
    // transactions are snapshots that wait without end).
    bool ownTransactionParameters() const { return m_trSlot >= 0; }
    void savepoint(const QString& name);
    void releaseSavepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);

    // Statements; values are bound to positional '?' parameters. Throw DbError.
    RowSet select(const QString& sql, const QVariantList& binds = {});
    // The same SELECT read row by row, for results too big to hold twice: onFields hears the
    // upper-case column names once, then onRow every row's values: one list refilled for
    // every row, which the receiver may also move away.
    void selectEach(const QString& sql, const QVariantList& binds,
                    const std::function<void(const QStringList& fields,
                                             const QVector<int>& sizes)>& onFields,
                    const std::function<void(QVariantList& row)>& onRow);
    QVariant scalar(const QString& sql, const QVariantList& binds = {});
    int exec(const QString& sql, const QVariantList& binds = {});

    // EXECUTE PROCEDURE by parameter names: inputs not named are passed as NULL; returns the
    // output parameters by upper-case name (empty for a procedure without outputs).
    QVariantMap callProc(const QString& name, const QVariantMap& inputs = {});
    // A selectable procedure: SELECT * FROM name(inputs...).
    RowSet selectProc(const QString& name, const QVariantMap& inputs = {});
    QStringList procInputs(const QString& name);
    QStringList procOutputs(const QString& name);
    void clearProcCache() { m_procCache.clear(); }

    // Once the connection is found broken (server gone, attachment shut down), every later
    // statement fails at once with kConnectionLost instead of the driver's texts; the handler
    // hears of it once, with the driver's text. A new open() starts afresh.
    // The handler is asked when the break is found and again at each later statement outside
    // a transaction while the connection stays broken; it may reconnect().
    bool connectionLost() const { return m_lost; }
    static void setConnectionLostHandler(std::function<void(const QString& driverText)> handler);
    // Opens the connection again with the data source, user and password of the last open().
    void reconnect();

    // Cancels the statement the connection is running, if any. Safe from any thread.
    static void cancelRunning();
    // Takes back a cancel that came just as no statement was running: it would stop the next.
    static void dropPendingCancel();

private:
    friend class Transaction;
    void refuseWhenEnding();
    DbError checked(const DbError& e);
    // A truncation or transliteration error told with the field or the character concerned.
    DbError detailed(const DbError& e, const QString& sql, const QVariantList& binds,
                     const QString& procName = {});
    template <typename F> auto writing(F&& run) -> decltype(run());
    void findTransactionSlot();
    void dropDriverTransaction();

    struct ProcParams
    {
        QStringList inputs;
        QStringList outputs;
    };
    const ProcParams& procParams(const QString& name);
    QVariantList procBinds(const QString& name, const QVariantMap& inputs, QString* marks);

    QString m_dataSource;
    QString m_user;
    QString m_password;
    bool m_inTransaction = false;
    bool m_lost = false;
    int m_scopes = 0;       // Transaction objects alive
    bool m_lostInScope = false; // the break ended the transaction of a job still running
    int m_lockTimeout = 10;
    int m_txWait = 0;
    int m_trSlot = -1;      // where the driver keeps its transaction handle; -1: not found
    QHash<QString, ProcParams> m_procCache;
};

// Runs a block in an explicit transaction: commit() at the end, rolled back when left
// without it (an exception). Inside an open transaction it becomes a savepoint.
class Transaction
{
public:
    explicit Transaction(Session& s = Session::conn(), TxMode mode = TxMode::Write);
    explicit Transaction(TxMode mode) : Transaction(Session::conn(), mode) {}
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();
    void rollback();

private:
    Session& m_s;
    QString m_savepoint;
    bool m_done = false;
};

// Settings rows of "GLOBAL".
QString globalValue(const QString& name, bool* found = nullptr);
void setGlobalValue(const QString& name, const QString& value);

// Formats a date the way the program writes dates into SQL texts: 'yyyy.mm.dd'.
QString sqlDate(const QDate& d);

/*
 * Holds the process's single Firebird connection through Qt's QIBASE driver: it attaches, runs
 * statements and stored procedures, and turns their failures into DbError with user text.
 * Transactions begin with their own lock and isolation parameters. Session starts them through the
 * client library and writes the handle into the driver's private data, found once per attachment,
 * so the driver's commit and rollback end them. Transaction nests through savepoints and counts
 * open scopes in m_scopes, which decides how a lost connection is reported. Every request first
 * passes refuseWhenEnding, and each failure passes through checked, which notices a lost
 * attachment once and calls the registered handler.
 */
#include "core/session.h"

#include "core/appdirs.h"
#include "core/applog.h"
#include "core/deskcontext.h"
#include "core/fbenv.h"
#include "core/termination.h"
#include "core/trydb.h"
#include "platform/cp1250.h"

#include <QCoreApplication>
#include <QDate>
#include <QRegularExpression>
#include <QSettings>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QSysInfo>
#include <QUuid>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <ibase.h>

namespace {

// What another thread needs to cancel the running statement: the attachment's client handle
// and whether a request is under way.
std::atomic<isc_db_handle> s_handle{0};
// Raised and lowered only by Busy; cancelRunning sends a cancel only while it is above zero, so an
// idle attachment is never cancelled.
std::atomic<int> s_busy{0};

// Scope guard: the destructor lowers the count even when the guarded statement throws. Copying is
// deleted so each increment pairs with exactly one decrement.
struct Busy
{
    Busy() { ++s_busy; }
    ~Busy() { --s_busy; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

// A function-local static, so the handler exists at first use whatever the order of static
// initialisation; it stays empty until setConnectionLostHandler, and callers test it before
// calling.
std::function<void(const QString&)>& lostHandler()
{
    static std::function<void(const QString&)> h;
    return h;
}

// The driver's handle() is copied only when its type has the width of an isc_db_handle; otherwise
// 0 comes back, which callers read as "no attachment".
isc_db_handle clientHandle(const QSqlDatabase& d)
{
    isc_db_handle h = 0;
    const QVariant v = d.driver() ? d.driver()->handle() : QVariant();
    if (v.isValid() && v.metaType().sizeOf() == int(sizeof h))
        std::memcpy(&h, v.constData(), sizeof h);
    return h;
}

// The driver starts every transaction with the engine's defaults (snapshot, wait without end)
// and has no way to take parameters; it keeps the handle of its transaction beside the
// attachment's in its private data. Session finds that place once per connection (the
// attachment's handle followed by a word that the driver's own begin sets and its rollback
// clears) and puts there a transaction it started itself with its own parameters; the
// driver's commit and rollback then end it as their own.
struct DriverData : QObject
{
    // Deriving from QObject lets the protected d_ptr be named through a member pointer; applied to
    // the driver it gives its private data as raw bytes.
    static unsigned char* of(QObject* o)
    {
        return reinterpret_cast<unsigned char*>((o->*(&DriverData::d_ptr)).data());
    }
};

// How far into the driver's data the attachment's handle is looked for: its private part
// follows the object's common part and holds the status vector after the two handles.
constexpr int kDriverDataSpan = 512;

// Reads one handle-sized word at byte offset `slot`; memcpy avoids any alignment assumption about
// the offset.
isc_tr_handle slotValue(QSqlDriver* drv, int slot)
{
    isc_tr_handle v = 0;
    std::memcpy(&v, DriverData::of(drv) + slot, sizeof v);
    return v;
}

// Builds the transaction parameter buffer. Write mode reads committed row versions; every other
// mode takes a snapshot (concurrency). Both write and wait for locks, with the timeout as a length
// byte 4 followed by four little-endian bytes, e.g. 10 gives 4,10,0,0,0.
QByteArray transactionParameters(TxMode mode, int lockTimeout)
{
    QByteArray t;
    t += char(isc_tpb_version3);
    t += char(isc_tpb_write);
    if (mode == TxMode::Write) {
        t += char(isc_tpb_read_committed);
        t += char(isc_tpb_rec_version);
    } else {
        t += char(isc_tpb_concurrency);
    }
    t += char(isc_tpb_wait);
    t += char(isc_tpb_lock_timeout);
    t += char(4);
    const quint32 v = quint32(lockTimeout);
    for (int i = 0; i < 4; ++i)
        t += char((v >> (8 * i)) & 0xff);
    return t;
}

// A missing, non-numeric, zero or negative DATA/LOCKTIMEOUT gives 10 seconds; " 25 " is trimmed
// and gives 25.
int lockTimeoutSetting()
{
    QSettings ini(AppDirs::iniPath(), QSettings::IniFormat);
    bool ok = false;
    const int v = ini.value(QStringLiteral("DATA/LOCKTIMEOUT")).toString().trimmed().toInt(&ok);
    return ok && v > 0 ? v : 10;
}

} // namespace

// selectEach stores field names upper-cased, so the lookup is upper-cased too; an unknown name
// gives -1.
int RowSet::fieldIndex(const QString& name) const
{
    return fields.indexOf(name.toUpper());
}

// An unknown field or an out-of-range row gives a null QVariant rather than an error.
QVariant RowSet::value(int row, const QString& field) const
{
    const int c = fieldIndex(field);
    if (c < 0 || row < 0 || row >= rows.size())
        return {};
    return rows[row][c];
}

// The one session of the process, created at first call.
Session& Session::conn()
{
    static Session s;
    return s;
}

// Passing false returns the registered connection without trying to open it.
QSqlDatabase Session::db() const
{
    return QSqlDatabase::database(QLatin1String(kConnectionName), false);
}

// Closes any previous attachment first and reuses the registered connection name if there is one.
// The state below is reset only after the attachment succeeds; a failed open throws with the old
// credentials still kept.
void Session::open(const QString& dataSource, const QString& user, const QString& password)
{
    close();
    QSqlDatabase d = QSqlDatabase::contains(QLatin1String(kConnectionName))
                         ? QSqlDatabase::database(QLatin1String(kConnectionName), false)
                         : QSqlDatabase::addDatabase(QStringLiteral("QIBASE"),
                                                     QLatin1String(kConnectionName));
    // The driver passes a "host:path" name straight to the client library.
    d.setDatabaseName(dataSource);
    d.setUserName(user);
    d.setPassword(password);
    d.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    if (Termination::requested())
        throw DbError(QString::fromUtf8(kProgramEnding));
    useLockFolderFor(dataSource);
    if (!d.open())
        throw DbError::fromSqlError(d.lastError());
    m_dataSource = dataSource;
    m_user = user;
    m_password = password;
    m_inTransaction = false;
    m_lost = false;
    m_lostInScope = false;
    m_procCache.clear();
    m_lockTimeout = lockTimeoutSetting();
    // Published for cancelRunning, which other threads may call; it must follow the open so a
    // cancel reaches the new attachment.
    s_handle = clientHandle(d);
    // The slot search needs the open attachment, since it looks for that attachment's handle in
    // the driver's data.
    findTransactionSlot();
    try {
        // Names this desk in a USER_SESSION context variable; a failure is only logged and the
        // open still succeeds.
        select(QStringLiteral("select rdb$set_context('USER_SESSION', ?, ?) from rdb$database"),
               {QString::fromLatin1(kDeskContext), deskContextValue(QCoreApplication::applicationPid())});
    } catch (const DbError& e) {
        logDbError(e, nullptr, "desk name for the other desks");
    }
    // The client library takes the termination signals at its first attachment.
    Termination::reclaimSignals();
}

// Host name and process id joined by a colon, e.g. a pid of 4242 on host "desk1" gives
// "desk1:4242".
QString deskContextValue(qint64 pid)
{
    return QSysInfo::machineHostName() + QLatin1Char(':') + QString::number(pid);
}

// Attaches again with the data source and credentials of the last successful open, resetting every
// per-connection flag as open does.
void Session::reconnect()
{
    const QString src = m_dataSource, user = m_user, pass = m_password;
    open(src, user, pass);
}

// Non-positive values fall back to 10 seconds, as the ini setting does; only transactions begun
// afterwards use the new value.
void Session::setLockTimeout(int seconds)
{
    m_lockTimeout = seconds > 0 ? seconds : 10;
}

// Scans the driver's data in steps of the handle's alignment for a word equal to the attachment
// handle followed by a zero word. For each candidate it begins a driver transaction: if that word
// became non-zero and rollback cleared it again, it is the slot. With 8-byte handles the last
// offset tried is 496. A failing begin leaves m_trSlot at -1 without the warning.
void Session::findTransactionSlot()
{
    m_trSlot = -1;
    QSqlDatabase d = db();
    QSqlDriver* drv = d.driver();
    const isc_db_handle h = clientHandle(d);
    if (!drv || h == 0)
        return;
    // The transaction handle is written into a place found beside the attachment handle, so the
    // two must have the same width.
    static_assert(sizeof(isc_tr_handle) == sizeof(isc_db_handle));
    for (int off = 0; off + 2 * int(sizeof h) <= kDriverDataSpan; off += int(alignof(isc_db_handle))) {
        isc_db_handle v = 0;
        std::memcpy(&v, DriverData::of(drv) + off, sizeof v);
        const int slot = off + int(sizeof h);
        if (v != h || slotValue(drv, slot) != 0)
            continue;
        if (!d.transaction())
            return;
        // The candidate counts only if the driver's own begin filled it and its rollback emptied
        // it.
        const bool set = slotValue(drv, slot) != 0;
        d.rollback();
        if (set && slotValue(drv, slot) == 0) {
            m_trSlot = slot;
            return;
        }
    }
    qCWarning(zbDb, "transactions keep the engine's default parameters");
}

// Rolls back through the driver when the slot is unknown, since then its state cannot be read, or
// when the slot still holds a handle; a known empty slot needs nothing.
void Session::dropDriverTransaction()
{
    // The driver's handle of a transaction the broken attachment took with it.
    QSqlDatabase d = db();
    if (d.isOpen() && d.driver() && (m_trSlot < 0 || slotValue(d.driver(), m_trSlot) != 0))
        d.rollback();
}

// s_handle is cleared first so a cancel from another thread does not aim at an attachment being
// closed. m_lost is not reset here; open does that.
void Session::close()
{
    if (!QSqlDatabase::contains(QLatin1String(kConnectionName)))
        return;
    s_handle = 0;
    {
        QSqlDatabase d = db();
        if (d.isOpen()) {
            if (m_inTransaction || m_lost)
                dropDriverTransaction();
            d.close();
        }
    }
    m_inTransaction = false;
    m_procCache.clear();
}

// The contains check comes first so an unregistered name answers false without asking for the
// connection.
bool Session::isOpen() const
{
    return QSqlDatabase::contains(QLatin1String(kConnectionName)) && db().isOpen();
}

void Session::setConnectionLostHandler(std::function<void(const QString&)> handler)
{
    lostHandler() = std::move(handler);
}

// Runs from any thread: it reads only the atomics and sends fb_cancel_raise to the attachment. Its
// status is not checked.
void Session::cancelRunning()
{
    isc_db_handle h = s_handle;
    if (h == 0 || s_busy == 0)
        return;
    ISC_STATUS_ARRAY status;
    fb_cancel_operation(status, &h, fb_cancel_raise);
}

// Turns cancelling off and on again for the attachment, without checking either status.
void Session::dropPendingCancel()
{
    isc_db_handle h = s_handle;
    if (h == 0)
        return;
    ISC_STATUS_ARRAY status;
    fb_cancel_operation(status, &h, fb_cancel_disable);
    fb_cancel_operation(status, &h, fb_cancel_enable);
}

// Order matters: a loss inside a Transaction scope throws at once. Outside scopes the handler runs
// first, and m_lost is read only afterwards, so a handler that reopens the connection (open clears
// m_lost) lets the call go on. Termination is checked again after the handler.
void Session::refuseWhenEnding()
{
    if (Termination::requested())
        throw DbError(QString::fromUtf8(kProgramEnding));
    // A job whose transaction the broken connection took stops: what it would write now
    // would be committed by halves.
    if (m_lostInScope && m_scopes > 0)
        throw DbError(QString::fromUtf8(kConnectionLost));
    if (m_lost && m_scopes == 0 && lostHandler())
        lostHandler()(QString::fromUtf8(kConnectionLost));
    if (Termination::requested())
        throw DbError(QString::fromUtf8(kProgramEnding));
    if (m_lost)
        throw DbError(QString::fromUtf8(kConnectionLost));
}

// Only the first lost-connection error changes state; later ones, and every other error, come back
// unchanged. The returned text reads "restored" only when the handler reopened the connection,
// since open clears m_lost.
DbError Session::checked(const DbError& e)
{
    if (m_lost || !isConnectionLostText(e.serverText()))
        return e;
    m_lost = true;
    m_lostInScope = m_scopes > 0;
    dropDriverTransaction();
    m_inTransaction = false;
    if (lostHandler())
        lostHandler()(e.serverText());
    if (Termination::requested())
        return DbError(QString::fromUtf8(kProgramEnding), e.sql());
    return DbError(QString::fromUtf8(m_lost ? kConnectionLost : kConnectionRestored), e.sql());
}

// A nested begin is refused; Transaction uses savepoints instead. With a known, empty slot it
// starts its own transaction and writes the handle there; otherwise the driver begins one with the
// engine's defaults.
void Session::begin(TxMode mode)
{
    if (m_inTransaction)
        throw DbError(QStringLiteral("Transaction already active"));
    refuseWhenEnding();
    QSqlDatabase d = db();
    if (m_trSlot >= 0 && d.driver() && slotValue(d.driver(), m_trSlot) == 0) {
        isc_db_handle h = clientHandle(d);
        isc_tr_handle tr = 0;
        ISC_STATUS_ARRAY status;
        // A positive m_txWait can only shorten the wait: 3 with a lock timeout of 10 gives 3,
        // while 0 or 20 gives 10.
        const int wait = m_txWait > 0 ? std::min(m_txWait, m_lockTimeout) : m_lockTimeout;
        const QByteArray tpb = transactionParameters(mode, wait);
        isc_start_transaction(status, &tr, 1, &h, static_cast<unsigned short>(tpb.size()),
                              tpb.constData());
        // The client library's error convention: the first entry is 1 and the second is a non-zero
        // error code.
        if (status[0] == 1 && status[1] != 0)
            throw checked(DbError(engineStatusText(status), QStringLiteral("begin")));
        std::memcpy(DriverData::of(d.driver()) + m_trSlot, &tr, sizeof tr);
    } else if (!d.transaction()) {
        throw checked(DbError::fromSqlError(d.lastError(), QStringLiteral("begin")));
    }
    m_inTransaction = true;
}

// Inside a transaction the statement joins it; otherwise it runs in its own write transaction,
// committed on success and rolled back on any exception before rethrowing. After a failed commit
// that rollback does nothing, because commit already cleared m_inTransaction.
template <typename F> auto Session::writing(F&& run) -> decltype(run())
{
    if (m_inTransaction)
        return run();
    begin(TxMode::Write);
    try {
        auto r = run();
        commit();
        return r;
    } catch (...) {
        rollback();
        throw;
    }
}

// On termination the work is rolled back, never committed. The flag is cleared before the driver's
// commit, so a failure never leaves the session believing a transaction is open.
void Session::commit()
{
    if (Termination::requested()) {
        // A job stopped by the end of the program keeps nothing half-written.
        rollback();
        throw DbError(QString::fromUtf8(kProgramEnding));
    }
    refuseWhenEnding();
    if (!m_inTransaction)
        throw DbError(QStringLiteral("No transaction to commit"));
    QSqlDatabase d = db();
    m_inTransaction = false;
    // Keeps the commit cancellable by cancelRunning.
    Busy busy;
    if (!d.commit()) {
        const DbError raw = DbError::fromSqlError(d.lastError(), QStringLiteral("commit"));
        // Read from the raw error, because checked replaces a lost-connection text with its own.
        const bool lost = isConnectionLostText(raw.serverText());
        const DbError e = checked(raw);
        if (lost)
            throw e;
        // The driver forgets a transaction whose commit failed while the server keeps it
        // open with its locks: only a new attachment ends it.
        const QString src = m_dataSource, user = m_user, pass = m_password;
        try {
            open(src, user, pass);
        } catch (const DbError& reopen) {
            logDbError(reopen, nullptr, "new attachment after a failed commit");
        }
        throw e;
    }
}

// Without a transaction this does nothing; on a closed connection only the flag is cleared.
void Session::rollback()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    QSqlDatabase d = db();
    if (d.isOpen())
        d.rollback();
}

// The name is concatenated into the statement unquoted; Transaction passes only generated "SP_"
// names.
void Session::savepoint(const QString& name)
{
    exec(QStringLiteral("SAVEPOINT ") + name);
}

void Session::releaseSavepoint(const QString& name)
{
    exec(QStringLiteral("RELEASE SAVEPOINT ") + name);
}

void Session::rollbackToSavepoint(const QString& name)
{
    exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name);
}

namespace {

// Byte arrays that decode as UTF-8 without errors and hold no NUL byte become strings; anything
// else stays bytes.
QVariant normalise(QVariant v)
{
    // Text BLOBs arrive as UTF-8 bytes; binary ones (pictures) are not valid UTF-8 and stay bytes.
    if (v.typeId() == QMetaType::QByteArray) {
        const QByteArray b = v.toByteArray();
        QStringDecoder dec(QStringDecoder::Utf8);
        const QString text = dec(b);
        if (!dec.hasError() && !b.contains('\0'))
            return text;
    }
    return v;
}

// The declared length of a text column in characters: the driver gives it in bytes of the
// connection's character set, UTF8, which reserves four bytes for every character.
int textLength(const QSqlField& f)
{
    // A VARCHAR(40) column reported as 160 bytes gives 40; non-text columns and unknown lengths
    // give 0.
    if (f.metaType().id() != QMetaType::QString || f.length() <= 0)
        return 0;
    return f.length() / 4;
}

// Forward-only, so rows are not cached. Without binds the text runs directly; with them it is
// prepared and the values are bound in order to the '?' marks.
void prepareAndRun(QSqlQuery& q, const QString& sql, const QVariantList& binds)
{
    q.setForwardOnly(true);
    bool ok;
    if (binds.isEmpty()) {
        ok = q.exec(sql);
    } else {
        if (!q.prepare(sql))
            throw DbError::fromSqlError(q.lastError(), sql);
        for (const QVariant& b : binds)
            q.addBindValue(b);
        ok = q.exec();
    }
    if (!ok)
        throw DbError::fromSqlError(q.lastError(), sql);
}

} // namespace

namespace
{

// The columns a plain INSERT or UPDATE binds, by the position of their '?'; empty where the
// statement is not of that simple form.
QPair<QString, QStringList> boundColumns(const QString& sql)
{
    // For "insert into T (A, B, C) values (?, 1, ?)" the result is {"T", ["A", "C"]}: columns are
    // kept in '?' order. The lists must have equal counts, so a comma inside a value expression
    // gives an empty result. In an UPDATE, "x.COL = ?" gives COL, and any other assignment holding
    // a '?' empties the result, since positions would no longer match.
    static const QRegularExpression ins(
        QStringLiteral("^\\s*insert\\s+into\\s+(\"?\\w+\"?)\\s*\\(([^)]*)\\)\\s*values\\s*\\(([^)]*)\\)"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression upd(
        QStringLiteral("^\\s*update\\s+(\"?\\w+\"?)\\s+(?:\\w+\\s+)?set\\s+(.*?)(?:\\swhere\\s|$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QStringList cols;
    if (const auto m = ins.match(sql); m.hasMatch()) {
        const QStringList names = m.captured(2).split(QLatin1Char(','));
        const QStringList values = m.captured(3).split(QLatin1Char(','));
        if (names.size() != values.size())
            return {};
        for (int i = 0; i < names.size(); ++i) {
            if (values[i].trimmed() == QLatin1String("?"))
                cols << names[i].trimmed().toUpper();
        }
        return {m.captured(1).remove(QLatin1Char('"')).toUpper(), cols};
    }
    if (const auto m = upd.match(sql); m.hasMatch()) {
        for (const QString& a : m.captured(2).split(QLatin1Char(','))) {
            const QStringList sides = a.split(QLatin1Char('='));
            if (sides.size() == 2 && sides[1].trimmed() == QLatin1String("?"))
                cols << sides[0].trimmed().section(QLatin1Char('.'), -1).toUpper();
            else if (a.contains(QLatin1Char('?')))
                return {};
        }
        return {m.captured(1).remove(QLatin1Char('"')).toUpper(), cols};
    }
    return {};
}

} // namespace

// Only truncation and transliteration errors get user text. For truncation the declared character
// lengths come from the system tables, for the procedure's inputs or for the table's columns. Bind
// i is matched to name i, and the first string longer than its limit is named, e.g. "abcdef" for
// NAME of length 5 gives truncationText("NAME", 5, 6). A failing lookup is logged and the error
// returned as it was.
DbError Session::detailed(const DbError& e, const QString& sql, const QVariantList& binds,
                          const QString& procName)
{
    const DbErrorKind kind = dbErrorKind(e.serverText());
    if (kind != DbErrorKind::Truncation && kind != DbErrorKind::Transliteration)
        return e;
    DbError out = e;
    if (kind == DbErrorKind::Transliteration) {
        for (const QVariant& b : binds) {
            if (b.typeId() != QMetaType::QString)
                continue;
            const QString text = b.toString();
            for (qsizetype i = 0; i < text.size(); ++i) {
                // A surrogate pair is tested as one character, since half of it could never
                // encode.
                const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                bool lossless = true;
                Cp1250::encode(QStringView(text).mid(i, n), &lossless);
                if (!lossless) {
                    out.setUserText(transliterationText(text.mid(i, n)));
                    return out;
                }
                // Steps past the low surrogate of a pair.
                i += n - 1;
            }
        }
        return out;
    }
    // The declared length (in characters) of every bound field.
    QStringList names;
    QHash<QString, int> limits;
    try {
        RowSet rs;
        if (!procName.isEmpty()) {
            names = procParams(procName).inputs;
            rs = select(QStringLiteral(
                "select trim(p.rdb$parameter_name), f.rdb$character_length "
                "from rdb$procedure_parameters p join rdb$fields f on f.rdb$field_name = p.rdb$field_source "
                "where p.rdb$procedure_name = ? and p.rdb$parameter_type = 0 and p.rdb$package_name is null"),
                {procName.toUpper()});
        } else {
            const auto [table, cols] = boundColumns(sql);
            names = cols;
            if (!table.isEmpty())
                rs = select(QStringLiteral(
                    "select trim(r.rdb$field_name), f.rdb$character_length "
                    "from rdb$relation_fields r join rdb$fields f on f.rdb$field_name = r.rdb$field_source "
                    "where r.rdb$relation_name = ?"), {table});
        }
        for (const QVariantList& r : rs.rows) {
            // Columns without a character length are skipped so they do not become a limit of 0.
            if (!r[1].isNull())
                limits.insert(r[0].toString(), r[1].toInt());
        }
    } catch (const DbError& probe) {
        logDbError(probe, nullptr, "field lengths of a too long text");
        return out;
    }
    for (int i = 0; i < binds.size() && i < names.size(); ++i) {
        const int limit = limits.value(names[i], -1);
        if (limit >= 0 && binds[i].typeId() == QMetaType::QString && binds[i].toString().size() > limit) {
            out.setUserText(truncationText(names[i], limit, int(binds[i].toString().size())));
            return out;
        }
    }
    return out;
}

// Gathers every row in memory; selectEach streams them instead.
RowSet Session::select(const QString& sql, const QVariantList& binds)
{
    RowSet rs;
    selectEach(
        sql, binds,
        [&](const QStringList& fields, const QVector<int>& sizes) {
            rs.fields = fields;
            rs.sizes = sizes;
        },
        [&](QVariantList& row) { rs.rows << std::move(row); });
    return rs;
}

// Field names are upper-cased and onFields runs once before any row, even for an empty result.
// Busy makes the query cancellable. Every error passes through checked and then detailed.
void Session::selectEach(const QString& sql, const QVariantList& binds,
                         const std::function<void(const QStringList& fields,
                                                  const QVector<int>& sizes)>& onFields,
                         const std::function<void(QVariantList& row)>& onRow)
{
    refuseWhenEnding();
    Busy busy;
    try {
        QSqlQuery q(db());
        prepareAndRun(q, sql, binds);
        const QSqlRecord rec = q.record();
        const int n = rec.count();
        QStringList fields;
        QVector<int> sizes;
        fields.reserve(n);
        sizes.reserve(n);
        for (int i = 0; i < n; ++i) {
            fields << rec.fieldName(i).toUpper();
            sizes << textLength(rec.field(i));
        }
        onFields(fields, sizes);
        QVariantList row;
        while (q.next()) {
            // select moves each row out in onRow, leaving the list empty; resizing restores its n
            // slots.
            if (row.size() != n)
                row.resize(n);
            for (int i = 0; i < n; ++i)
                row[i] = normalise(q.value(i));
            onRow(row);
        }
        // A fetch error shows only after next() returns false, so it is checked once the loop
        // ends.
        if (q.lastError().isValid())
            throw DbError::fromSqlError(q.lastError(), sql);
        q.finish();
    } catch (const DbError& e) {
        throw detailed(checked(e), sql, binds);
    }
}

// First column of the first row; no rows gives a null QVariant.
QVariant Session::scalar(const QString& sql, const QVariantList& binds)
{
    const RowSet rs = select(sql, binds);
    if (rs.rows.isEmpty() || rs.rows[0].isEmpty())
        return {};
    return rs.rows[0][0];
}

// Through writing, a statement outside a transaction commits on its own; the return value is the
// driver's affected-row count.
int Session::exec(const QString& sql, const QVariantList& binds)
{
    refuseWhenEnding();
    return writing([&] {
        Busy busy;
        try {
            QSqlQuery q(db());
            prepareAndRun(q, sql, binds);
            const int n = q.numRowsAffected();
            q.finish();
            return n;
        } catch (const DbError& e) {
            throw detailed(checked(e), sql, binds);
        }
    });
}

// Cached by upper-cased name; open and close clear the cache. A procedure without parameters also
// gives no rows, so its existence is checked before "unknown" is thrown.
const Session::ProcParams& Session::procParams(const QString& name)
{
    const QString key = name.toUpper();
    auto it = m_procCache.find(key);
    if (it != m_procCache.end())
        return it.value();
    const RowSet rs = select(QStringLiteral(
        "select trim(rdb$parameter_name), rdb$parameter_type from rdb$procedure_parameters "
        "where rdb$procedure_name = ? and rdb$package_name is null "
        "order by rdb$parameter_type, rdb$parameter_number"), {key});
    if (rs.isEmpty()) {
        const QVariant exists = scalar(QStringLiteral(
            "select count(*) from rdb$procedures where rdb$procedure_name = ?"), {key});
        if (exists.toInt() == 0)
            throw DbError(QStringLiteral("Procedure unknown - ") + key);
    }
    ProcParams p;
    for (const QVariantList& r : rs.rows) {
        if (r[1].toInt() == 0)
            p.inputs << r[0].toString();
        else
            p.outputs << r[0].toString();
    }
    return m_procCache.insert(key, p).value();
}

QStringList Session::procInputs(const QString& name)
{
    return procParams(name).inputs;
}

QStringList Session::procOutputs(const QString& name)
{
    return procParams(name).outputs;
}

// Input names are matched case-insensitively; an unknown name throws, and a declared input not
// given is bound as null. With inputs {"a": 1} and declared inputs A, B the binds are [1, null]
// and marks "(?,?)". marks must point to a string.
QVariantList Session::procBinds(const QString& name, const QVariantMap& inputs, QString* marks)
{
    const ProcParams& p = procParams(name);
    QVariantMap upper;
    for (auto it = inputs.begin(); it != inputs.end(); ++it)
        upper.insert(it.key().toUpper(), it.value());
    for (auto it = upper.begin(); it != upper.end(); ++it) {
        if (!p.inputs.contains(it.key()))
            throw DbError(QStringLiteral("Parameter unknown - %1.%2").arg(name.toUpper(), it.key()));
    }
    QVariantList binds;
    QStringList qm;
    for (const QString& in : p.inputs) {
        binds << upper.value(in);
        qm << QStringLiteral("?");
    }
    *marks = qm.isEmpty() ? QString() : QStringLiteral("(") + qm.join(QLatin1Char(',')) + QLatin1Char(')');
    return binds;
}

// Output values are read by position from the one row returned; there is no row, or no output
// declared, gives an empty map.
QVariantMap Session::callProc(const QString& name, const QVariantMap& inputs)
{
    QString marks;
    const QVariantList binds = procBinds(name, inputs, &marks);
    const QString sql = QStringLiteral("EXECUTE PROCEDURE ") + name.toUpper() + marks;
    const QStringList outs = procParams(name).outputs;
    refuseWhenEnding();
    return writing([&] {
        QVariantMap out;
        Busy busy;
        try {
            QSqlQuery q(db());
            prepareAndRun(q, sql, binds);
            if (!outs.isEmpty() && q.next()) {
                for (int i = 0; i < outs.size(); ++i)
                    out.insert(outs[i], normalise(q.value(i)));
            }
            q.finish();
        } catch (const DbError& e) {
            throw detailed(checked(e), sql, binds, name);
        }
        return out;
    });
}

// Runs as a plain select, so it is not wrapped by writing.
RowSet Session::selectProc(const QString& name, const QVariantMap& inputs)
{
    QString marks;
    const QVariantList binds = procBinds(name, inputs, &marks);
    return select(QStringLiteral("SELECT * FROM ") + name.toUpper() + marks, binds);
}

// Nested scopes get a savepoint named "SP_" with 12 hex digits of a fresh UUID; the outer one
// begins the transaction. The scope count rises only after either succeeds, so a failed begin
// leaves it untouched.
Transaction::Transaction(Session& s, TxMode mode) : m_s(s)
{
    if (m_s.inTransaction()) {
        m_savepoint = QStringLiteral("SP_") + QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
        m_s.savepoint(m_savepoint);
    } else {
        m_s.begin(mode);
    }
    ++m_s.m_scopes;
}

// An unfinished scope is rolled back, and errors are logged rather than thrown from the
// destructor. When the last scope ends the lost-in-scope flag clears, so the next call outside
// scopes reaches the handler in refuseWhenEnding.
Transaction::~Transaction()
{
    if (!m_done) {
        try {
            rollback();
        } catch (const DbError& e) {
            logDbError(e, nullptr, "rollback of a transaction left unfinished");
        } catch (...) {
            qCWarning(zbDb, "rollback of a transaction left unfinished failed");
        }
    }
    if (--m_s.m_scopes == 0)
        m_s.m_lostInScope = false;
}

// Marked done before the work, so a failing commit is not rolled back a second time by the
// destructor.
void Transaction::commit()
{
    m_done = true;
    if (m_savepoint.isEmpty())
        m_s.commit();
    else
        m_s.releaseSavepoint(m_savepoint);
}

void Transaction::rollback()
{
    m_done = true;
    if (m_savepoint.isEmpty())
        m_s.rollback();
    else
        m_s.rollbackToSavepoint(m_savepoint);
}

// No row gives an empty string and, when asked, found = false.
QString globalValue(const QString& name, bool* found)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select ertek from ") + QLatin1String(kGlobalTable) + QStringLiteral(" where nev = ?"),
        {name});
    if (found)
        *found = !rs.isEmpty();
    return rs.isEmpty() ? QString() : rs.rows[0][0].toString();
}

// Updates first and inserts only when no row changed; outside a transaction each statement commits
// on its own.
void setGlobalValue(const QString& name, const QString& value)
{
    Session& s = Session::conn();
    const QString t = QLatin1String(kGlobalTable);
    if (s.exec(QStringLiteral("update ") + t + QStringLiteral(" set ertek = ? where nev = ?"), {value, name}) <= 0)
        s.exec(QStringLiteral("insert into ") + t + QStringLiteral(" (nev, ertek) values (?, ?)"), {name, value});
}

// A quoted literal in zero-padded year.month.day order with dots, ready to paste into SQL.
QString sqlDate(const QDate& d)
{
    return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy.MM.dd")) + QLatin1Char('\'');
}

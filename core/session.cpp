#include "core/session.h"

#include "core/termination.h"

#include <QDate>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QUuid>
#include <atomic>
#include <cstring>
#include <ibase.h>

namespace {

// What another thread needs to cancel the running statement: the attachment's client handle
// and whether a request is under way.
std::atomic<isc_db_handle> s_handle{0};
std::atomic<int> s_busy{0};

struct Busy
{
    Busy() { ++s_busy; }
    ~Busy() { --s_busy; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
};

std::function<void(const QString&)>& lostHandler()
{
    static std::function<void(const QString&)> h;
    return h;
}

isc_db_handle clientHandle(const QSqlDatabase& d)
{
    isc_db_handle h = 0;
    const QVariant v = d.driver() ? d.driver()->handle() : QVariant();
    if (v.isValid() && v.metaType().sizeOf() == int(sizeof h))
        std::memcpy(&h, v.constData(), sizeof h);
    return h;
}

} // namespace

int RowSet::fieldIndex(const QString& name) const
{
    return fields.indexOf(name.toUpper());
}

QVariant RowSet::value(int row, const QString& field) const
{
    const int c = fieldIndex(field);
    if (c < 0 || row < 0 || row >= rows.size())
        return {};
    return rows[row][c];
}

Session& Session::conn()
{
    static Session s;
    return s;
}

QSqlDatabase Session::db() const
{
    return QSqlDatabase::database(QLatin1String(kConnectionName), false);
}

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
    if (!d.open())
        throw DbError::fromSqlError(d.lastError());
    m_dataSource = dataSource;
    m_user = user;
    m_password = password;
    m_inTransaction = false;
    m_lost = false;
    m_procCache.clear();
    s_handle = clientHandle(d);
    // The client library takes the termination signals at its first attachment.
    Termination::reclaimSignals();
}

void Session::close()
{
    if (!QSqlDatabase::contains(QLatin1String(kConnectionName)))
        return;
    s_handle = 0;
    {
        QSqlDatabase d = db();
        if (d.isOpen()) {
            if (m_inTransaction)
                d.rollback();
            d.close();
        }
    }
    m_inTransaction = false;
    m_procCache.clear();
}

bool Session::isOpen() const
{
    return QSqlDatabase::contains(QLatin1String(kConnectionName)) && db().isOpen();
}

void Session::setConnectionLostHandler(std::function<void(const QString&)> handler)
{
    lostHandler() = std::move(handler);
}

void Session::cancelRunning()
{
    isc_db_handle h = s_handle;
    if (h == 0 || s_busy == 0)
        return;
    ISC_STATUS_ARRAY status;
    fb_cancel_operation(status, &h, fb_cancel_raise);
}

void Session::refuseWhenEnding() const
{
    if (Termination::requested())
        throw DbError(QString::fromUtf8(kProgramEnding));
    if (m_lost)
        throw DbError(QString::fromUtf8(kConnectionLost));
}

DbError Session::checked(const DbError& e)
{
    if (m_lost || !isConnectionLostText(e.serverText()))
        return e;
    m_lost = true;
    m_inTransaction = false;
    if (lostHandler())
        lostHandler()(e.serverText());
    return DbError(QString::fromUtf8(kConnectionLost), e.sql());
}

void Session::begin()
{
    if (m_inTransaction)
        throw DbError(QStringLiteral("Transaction already active"));
    refuseWhenEnding();
    QSqlDatabase d = db();
    if (!d.transaction())
        throw checked(DbError::fromSqlError(d.lastError()));
    m_inTransaction = true;
}

void Session::commit()
{
    if (Termination::requested()) {
        // A job stopped by the end of the program keeps nothing half-written.
        rollback();
        throw DbError(QString::fromUtf8(kProgramEnding));
    }
    refuseWhenEnding();
    QSqlDatabase d = db();
    m_inTransaction = false;
    Busy busy;
    if (!d.commit()) {
        const DbError e = checked(DbError::fromSqlError(d.lastError()));
        if (m_lost)
            throw e;
        // The driver forgets a transaction whose commit failed while the server keeps it
        // open with its locks: only a new attachment ends it.
        const QString src = m_dataSource, user = m_user, pass = m_password;
        try {
            open(src, user, pass);
        } catch (const DbError&) {
        }
        throw e;
    }
}

void Session::rollback()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    QSqlDatabase d = db();
    if (d.isOpen())
        d.rollback();
}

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
    if (f.metaType().id() != QMetaType::QString || f.length() <= 0)
        return 0;
    return f.length() / 4;
}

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
            if (row.size() != n)
                row.resize(n);
            for (int i = 0; i < n; ++i)
                row[i] = normalise(q.value(i));
            onRow(row);
        }
        if (q.lastError().isValid())
            throw DbError::fromSqlError(q.lastError(), sql);
        q.finish();
    } catch (const DbError& e) {
        throw checked(e);
    }
}

QVariant Session::scalar(const QString& sql, const QVariantList& binds)
{
    const RowSet rs = select(sql, binds);
    if (rs.rows.isEmpty() || rs.rows[0].isEmpty())
        return {};
    return rs.rows[0][0];
}

int Session::exec(const QString& sql, const QVariantList& binds)
{
    refuseWhenEnding();
    Busy busy;
    try {
        QSqlQuery q(db());
        prepareAndRun(q, sql, binds);
        const int n = q.numRowsAffected();
        q.finish();
        return n;
    } catch (const DbError& e) {
        throw checked(e);
    }
}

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

QVariantMap Session::callProc(const QString& name, const QVariantMap& inputs)
{
    QString marks;
    const QVariantList binds = procBinds(name, inputs, &marks);
    const QString sql = QStringLiteral("EXECUTE PROCEDURE ") + name.toUpper() + marks;
    QVariantMap out;
    const QStringList outs = procParams(name).outputs;
    refuseWhenEnding();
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
        throw checked(e);
    }
    return out;
}

RowSet Session::selectProc(const QString& name, const QVariantMap& inputs)
{
    QString marks;
    const QVariantList binds = procBinds(name, inputs, &marks);
    return select(QStringLiteral("SELECT * FROM ") + name.toUpper() + marks, binds);
}

Transaction::Transaction(Session& s) : m_s(s)
{
    if (m_s.inTransaction()) {
        m_savepoint = QStringLiteral("SP_") + QUuid::createUuid().toString(QUuid::Id128).left(12).toUpper();
        m_s.savepoint(m_savepoint);
    } else {
        m_s.begin();
    }
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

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

QString globalValue(const QString& name, bool* found)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select ertek from ") + QLatin1String(kGlobalTable) + QStringLiteral(" where nev = ?"),
        {name});
    if (found)
        *found = !rs.isEmpty();
    return rs.isEmpty() ? QString() : rs.rows[0][0].toString();
}

void setGlobalValue(const QString& name, const QString& value)
{
    Session& s = Session::conn();
    const QString t = QLatin1String(kGlobalTable);
    if (s.exec(QStringLiteral("update ") + t + QStringLiteral(" set ertek = ? where nev = ?"), {value, name}) <= 0)
        s.exec(QStringLiteral("insert into ") + t + QStringLiteral(" (nev, ertek) values (?, ?)"), {name, value});
}

QString sqlDate(const QDate& d)
{
    return QLatin1Char('\'') + d.toString(QStringLiteral("yyyy.MM.dd")) + QLatin1Char('\'');
}

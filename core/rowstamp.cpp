#include "core/rowstamp.h"

#include "core/applog.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "core/utils.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QWidget>
#include <cmath>

namespace
{

constexpr char kVersionField[] = "ZB$VERSION";

// Table and key names come from the program, never from input; they are checked all the same,
// as they are written into the statement.
QString identifier(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    const QString n = name.trimmed().toUpper();
    if (!re.match(n).hasMatch())
        throw DbError(QStringLiteral("not a table or field name: ") + name);
    return n;
}

QString whereKey(const QVariantMap& key, QVariantList* binds)
{
    QStringList parts;
    for (auto it = key.begin(); it != key.end(); ++it) {
        parts << QStringLiteral("T.%1 = ?").arg(identifier(it.key()));
        binds->append(it.value());
    }
    return parts.join(QStringLiteral(" and "));
}

bool isText(const QVariant& v)
{
    return v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray;
}


// The same stored value, as the list and a fresh read give it (CHAR padding, a number read
// as another type, a date read as a time stamp).
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (a.typeId() == QMetaType::Bool || b.typeId() == QMetaType::Bool)
        return a.toInt() == b.toInt();
    if (isText(a) || isText(b)) {
        auto text = [](const QVariant& v) {
            QString t = v.toString();
            while (t.endsWith(QLatin1Char(' ')))
                t.chop(1);
            return t;
        };
        return text(a) == text(b);
    }
    if (isNumberValue(a) && isNumberValue(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return std::abs(x - y) <= 1e-9 * std::max({1.0, std::abs(x), std::abs(y)});
    }
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate) {
        const QDate x = a.typeId() == QMetaType::QDateTime ? a.toDateTime().date() : a.toDate();
        const QDate y = b.typeId() == QMetaType::QDateTime ? b.toDateTime().date() : b.toDate();
        if (a.typeId() != b.typeId()) {
            // A time stamp at midnight shown as a date.
            const QVariant& ts = a.typeId() == QMetaType::QDateTime ? a : b;
            if (ts.typeId() == QMetaType::QDateTime && ts.toDateTime().time() != QTime(0, 0))
                return false;
        }
        return x == y;
    }
    return a == b;
}

} // namespace

RowChangedError::RowChangedError(const QString& table, bool deleted)
    : DbError(QStringLiteral("row of %1 %2 by another desk since it was read")
                  .arg(table, deleted ? QStringLiteral("deleted") : QStringLiteral("changed"))),
      m_table(table), m_deleted(deleted)
{
    setUserText(deleted ? rowDeletedText() : rowChangedText());
}

QString rowChangedText()
{
    return QString::fromUtf8("Egy másik munkahely időközben módosította ezt a rekordot, ezért a "
                             "módosítás nem került mentésre.");
}

QString rowDeletedText()
{
    return QString::fromUtf8("Egy másik munkahely időközben törölte ezt a rekordot, ezért a "
                             "módosítás nem került mentésre.\nA beírt adatok megmaradtak; a "
                             "„Mégsem” gombbal léphet ki a módosításból.");
}

RowStamp RowStamp::read(const QString& table, const QVariantMap& key)
{
    RowStamp st;
    st.m_table = identifier(table);
    st.m_key = key;
    st.renew();
    return st;
}

RowStamp RowStamp::read(const QString& table, const QVariant& id)
{
    return read(table, QVariantMap{{QStringLiteral("ID"), id}});
}

void RowStamp::renew()
{
    QVariantList binds;
    const QString where = whereKey(m_key, &binds);
    const RowSet rs = Session::conn().select(
        QStringLiteral("select T.*, T.RDB$RECORD_VERSION as %1 from %2 T where %3")
            .arg(QLatin1String(kVersionField), m_table, where),
        binds);
    m_found = !rs.isEmpty();
    m_row.clear();
    m_version.clear();
    if (!m_found)
        return;
    for (int c = 0; c < rs.fields.size(); ++c)
        m_row.insert(rs.fields[c], rs.rows[0].value(c));
    m_version = m_row.take(QLatin1String(kVersionField));
}

void RowStamp::verify() const
{
    if (isEmpty())
        return;
    if (!m_found)
        throw RowChangedError(m_table, true);
    QVariantList binds;
    const QString where = whereKey(m_key, &binds);
    Session& s = Session::conn();
    // Locked only as read: the lock moves the version on, and it keeps the row as checked
    // until the save's update. A desk still saving the row makes this wait; a change
    // committed meanwhile ends in an update conflict that the save's retry answers.
    const RowSet locked = s.select(
        QStringLiteral("select 1 from %1 T where %2 and T.RDB$RECORD_VERSION = ? with lock")
            .arg(m_table, where),
        binds + QVariantList{m_version});
    if (!locked.isEmpty() && m_version.isValid())
        return;
    // A version moved on by a lock alone (a road that holds the row while it works on what
    // hangs on it) or by a change written back to the same values hides no other desk's work.
    const RowSet now = s.select(
        QStringLiteral("select T.* from %1 T where %2 with lock").arg(m_table, where), binds);
    const bool exists = !now.isEmpty();
    if (exists && m_version.isValid()) {
        bool same = true;
        for (int c = 0; c < now.fields.size() && same; ++c)
            same = m_row.contains(now.fields[c]) &&
                   sameValue(now.rows[0].value(c), m_row.value(now.fields[c]));
        if (same)
            return;
    }
    qCInfo(zbDb, "save of a %s row refused: another desk %s it since it was read",
           qUtf8Printable(m_table), exists ? "changed" : "deleted");
    throw RowChangedError(m_table, !exists);
}

bool RowStamp::differsFrom(const Dataset& list) const
{
    if (!m_found || list.currentRow() < 0)
        return false;
    for (auto it = m_row.begin(); it != m_row.end(); ++it) {
        if (!list.hasField(it.key()) || list.isCalcField(it.key()))
            continue;
        if (!sameValue(list.value(it.key()), it.value()))
            return true;
    }
    return false;
}

bool rowChangedAnswer(QWidget* window, const RowChangedError& e, RowStamp& stamp)
{
    qCInfo(zbDb, "%s: the refusal of a changed row shown to the user",
           qUtf8Printable(windowLabel(window)));
    if (e.deleted()) {
        Dialogs::error(window, e.userText());
        return false;
    }
    const bool load = Dialogs::yesNo(
        window,
        e.userText() + QString::fromUtf8("\n\nBetölti a rekord jelenlegi adatait?\n"
                                         "Igen: a beírt adatok helyére a jelenlegiek kerülnek.\n"
                                         "Nem: a beírt adatok maradnak, és az újabb „Elfogad” "
                                         "felülírja a másik munkahely módosítását."));
    tryDb(window, [&] { stamp.renew(); });
    return load;
}

void answerRowChanged(QWidget* window, const RowChangedError& e, RowStamp& stamp, Dataset* list,
                      const QString& listKey, const std::function<void()>& fill)
{
    if (!list || list->currentRow() < 0) {
        rowChangedAnswer(window, e, stamp);
        return;
    }
    const QVariant key = list->value(listKey);
    if (!rowChangedAnswer(window, e, stamp))
        return;
    const bool read = tryDb(window, [&] {
        list->refresh();
        list->locate(listKey, key);
    });
    if (read && fill)
        fill();
}

RowStamp beginRowEdit(QWidget* window, Dataset* list, const QString& table, const QString& listKey,
                      const QString& tableKey, const QVariantMap& moreKey)
{
    if (!list || !list->isOpen() || list->currentRow() < 0)
        return {};
    const QVariant key = list->value(listKey);
    QVariantMap tableKeyValue = moreKey;
    tableKeyValue.insert((tableKey.isEmpty() ? listKey : tableKey).toUpper(), key);
    RowStamp st;
    const bool read = tryDb(window, [&] {
        st = RowStamp::read(table, tableKeyValue);
        if (st.differsFrom(*list)) {
            list->refresh();
            list->locate(listKey, key);
        }
    });
    if (!read && st.isEmpty()) {
        // Unread: the first save is refused as changed and the row read again then.
        st.m_table = table.toUpper();
        st.m_key = tableKeyValue;
        st.m_found = true;
    }
    return st;
}

#pragma once

#include "core/dberror.h"
#include "core/saveretry.h"
#include "core/session.h"

#include <QVariantMap>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <utility>

class Dataset;
class QWidget;

// Another desk changed or deleted the row since this desk read it, and the save was refused.
// It is no lock conflict: the save is not tried again (its server text is none of the
// engine's), and a catch of DbError that knows no better shows userText() and keeps the input.
class RowChangedError : public DbError
{
public:
    RowChangedError(const QString& table, bool deleted);
    bool deleted() const { return m_deleted; }
    const QString& table() const { return m_table; }

private:
    QString m_table;
    bool m_deleted;
};

// The texts of the refusal.
QString rowChangedText();
QString rowDeletedText();

// The version of one row as this desk read it when editing began: the engine's record version
// (RDB$RECORD_VERSION), which every committed change of the row moves on. The save of the
// edited row checks it in its own transaction, with the row locked, so that a change another
// desk made meanwhile is never written over unseen.
class RowStamp
{
public:
    // Nothing to check (a new row).
    RowStamp() = default;

    // Reads the row now. key: its key fields and values ({{"ID", 5}}). A missing row gives a
    // stamp whose check always refuses (the row was deleted). Throws DbError.
    static RowStamp read(const QString& table, const QVariantMap& key);
    static RowStamp read(const QString& table, const QVariant& id);

    bool isEmpty() const { return m_table.isEmpty(); }
    const QString& table() const { return m_table; }
    const QVariantMap& key() const { return m_key; }
    bool found() const { return m_found; }
    // The row's fields as read (upper-case names), for telling a stale list.
    const QVariantMap& row() const { return m_row; }

    // In the save's transaction: locks the row and throws RowChangedError when another desk
    // changed or deleted it since it was read (a row that holds the values read counts as
    // unchanged, whatever moved its version on). Does nothing for an empty stamp. Throws DbError
    // (a lock held by a desk still saving: the save's retry tries again).
    void verify() const;
    // Reads the row again: after the user saw that it changed. Throws DbError.
    void renew();

    // Whether the list's current row shows other values than the row as read, in the fields
    // both have: the list was read before another desk's change.
    bool differsFrom(const Dataset& list) const;

private:
    friend RowStamp beginRowEdit(QWidget*, Dataset*, const QString&, const QString&, const QString&,
                                 const QVariantMap&);
    QString m_table;
    QVariantMap m_key;
    QVariant m_version;
    QVariantMap m_row;
    bool m_found = false;
};

// Saves an edited row: the stamps checked, then save(), in one write transaction, tried
// again as every save is when it meets another desk's lock; with only empty stamps save()
// runs as it is. A save that holds a whole book before its rows passes that hold as
// `first`: it is taken before the rows are checked, so that every road locks in one order.
// Returns what save() returns. Throws RowChangedError and DbError.
template <typename F>
auto saveChecked(std::initializer_list<const RowStamp*> stamps, F&& save,
                 const std::function<void()>& first = {}) -> decltype(save())
{
    using R = decltype(save());
    bool any = false;
    for (const RowStamp* st : stamps)
        any = any || !st->isEmpty();
    if (!any)
        return save();
    return retrySave([&]() -> R {
        Transaction t;
        if (first)
            first();
        for (const RowStamp* st : stamps)
            st->verify();
        if constexpr (std::is_void_v<R>) {
            save();
            t.commit();
        } else {
            R result = save();
            t.commit();
            return result;
        }
    });
}

template <typename F>
auto saveChecked(const RowStamp& stamp, F&& save, const std::function<void()>& first = {})
    -> decltype(save())
{
    return saveChecked({&stamp}, std::forward<F>(save), first);
}

// The answer to a refused save, for every window that edits a row: tells the user; for a
// changed row asks whether the current values are to be loaded (true: the caller re-reads
// the row and fills the form with it). The typed values stay otherwise, and the stamp is
// renewed either way, so that the next "Elfogad" writes what the form then holds. A deleted
// row stays refused. The edit mode stays open.
bool rowChangedAnswer(QWidget* window, const RowChangedError& e, RowStamp& stamp);

// The same, and on "load the current values" the list re-read, put back on the row (by
// listKey) and fill() run: the form shows the row as it is now.
void answerRowChanged(QWidget* window, const RowChangedError& e, RowStamp& stamp, Dataset* list,
                      const QString& listKey, const std::function<void()>& fill);

// The edit of a list's current row begins: the stamp of the row (the list's key field holds
// the value of the table's key field, by default of the same name; moreKey: key fields the
// list does not vary, such as the kind of a shared table's rows), and the list re-read first when
// it shows older values than the table holds, so that the form starts from the current row. A read
// that fails is shown, and its stamp refuses the first save as changed (the row is read again
// then).
RowStamp beginRowEdit(QWidget* window, Dataset* list, const QString& table,
                      const QString& listKey = QStringLiteral("ID"), const QString& tableKey = {},
                      const QVariantMap& moreKey = {});

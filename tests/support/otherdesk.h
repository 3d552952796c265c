#pragma once

#include <QString>
#include <QVariant>

#include <atomic>
#include <functional>

// Another desk on the database the program's connection has open: an attachment of its own
// beside the Session (the embedded engine or a server alike), each statement committed at once.
// For tests where another desk changes a row between this desk's read and its save.
class OtherDesk
{
public:
    OtherDesk();
    ~OtherDesk();
    OtherDesk(const OtherDesk&) = delete;
    OtherDesk& operator=(const OtherDesk&) = delete;

    // Runs a statement in a transaction of its own and commits it; fails the test on an error.
    void exec(const QString& sql, const QVariantList& binds = {});
    QVariant scalar(const QString& sql, const QVariantList& binds = {});
    // Runs a statement and keeps its transaction open for ms milliseconds before the commit
    // (a desk in the middle of its save); done is set once the statement ran. For a thread of
    // its own: the desk is then made in that thread.
    void hold(const QString& sql, const QVariantList& binds, int ms, std::atomic<bool>* done);
    // Runs a statement in a transaction of its own and commits it, waiting for the rows
    // another desk holds: empty when it was committed, else the server's refusal (rolled back).
    QString tryExec(const QString& sql, const QVariantList& binds = {});
    // Runs a statement in a transaction of its own that waits for no row another desk holds
    // and commits it: empty when it was committed, else the server's refusal (nothing kept).
    QString tryAtOnce(const QString& sql);

private:
    QString m_name;
};

// Another desk's statement, then this desk's step. held: the other desk's transaction is still
// open (for a second) when the step runs, which waits for the rows it holds and is tried again
// as the windows' saves are; otherwise the statement was committed before. ready runs once the
// other desk's statement ran, before the step. The step's refusal text, empty when it went
// through.
QString afterOtherDesk(const QString& sql, const QVariantList& binds, bool held,
                       const std::function<void()>& ready, const std::function<void()>& step);

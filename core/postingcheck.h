#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

class Session;

// Double-entry books stay balanced: the lines a posting writes for one legal title must give
// the same debit and credit total. Created inside the posting's transaction before the
// posting procedure runs; verify() afterwards throws DbError naming the first title whose
// lines do not balance, so the caller's transaction is rolled back and nothing is posted.
// Only the lines the transaction itself wrote are checked, whatever other desks commit.
class PostingCheck
{
public:
    explicit PostingCheck(Session& s);
    // fkvTip: the condominium's bookkeeping kind (1 double entry; other kinds pass).
    void verify(int fkvTip) const;

    // A posting procedure run in a transaction of its own, its lines verified before the
    // commit.
    static void run(const QString& proc, const QVariantMap& in, int fkvTip);

    // The refusal of a title whose lines do not balance.
    static QString unbalancedText(const QString& kod, const QString& nev, double tartozik,
                                  double kovetel);

    // The data check: posting documents of double-entry books whose debit and credit totals
    // differ, one line each (condominium, kind, date, totals), at most `limit` of them and a
    // last line telling how many more there are.
    static QStringList unbalancedDocuments(Session& s, int limit = 50);

private:
    Session& m_s;
    qint64 m_lastLine = 0;
};

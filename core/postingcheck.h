#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

class Session;

// Books stay balanced to the fillér: in double-entry books the lines a posting writes for one
// legal title, and every posting document as a whole, must give the same debit and credit
// total. Created inside the posting's transaction before the posting procedure runs;
// verify() afterwards throws DbError naming the first title whose lines do not balance, else
// the first document, so the caller's transaction is rolled back and nothing is posted.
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
    // A posting that splits amounts by titles' rules (invoices, charges, meter readings): as
    // run(), and in single-entry books its documents must balance as well. (A bank or cash
    // refund lowers its row's column in single entry, so those documents need not.)
    static void runShares(const QString& proc, const QVariantMap& in, int fkvTip);
    // The verification of runShares(), for a posting inside the caller's transaction.
    void verifyShares(int fkvTip) const;

    // A mixed voucher's items take any title on either side, and its debit and credit items
    // must agree in either kind of books: its lines balance as a whole document. Throws
    // DbError naming the totals of the first document this transaction wrote whose lines do
    // not balance.
    void verifyDocuments() const;
    // A voucher's posting procedure run in a transaction of its own, its lines verified as a
    // whole document before the commit.
    static void runDocument(const QString& proc, const QVariantMap& in);

    // Titles are shared by condominiums of both kinds of books, so a title made under one kind
    // names keys that are no accounts of the other. Every posting line on such a key is
    // refused by the database; an item is refused already at its save, where the clerk picks
    // its title. These give why (empty when nothing is wrong):
    // a line of the books fkvTip on the key fkvId under the title jogcimId;
    static QString foreignAccount(int fkvTip, const QVariant& fkvId, const QVariant& jogcimId);
    // the title's posting rows 1 to 5, as invoice items and a voucher's title items post them.
    static QString foreignTitleRows(int fkvTip, const QVariant& jogcimId);
    // Throws the refusal of an item's save when why is not empty.
    static void refuseItem(const QString& why);
    // A bank or cash item (the parameters of its insert procedure), by the counter lines its
    // posting would write; in the caller's transaction.
    static void requireOwnBooks(const QVariantMap& item, bool cash);

    // The refusal of a title whose lines do not balance.
    static QString unbalancedText(const QString& kod, const QString& nev, double tartozik,
                                  double kovetel);

    // The refusal of a posting document whose lines do not balance.
    static QString unbalancedDocumentText(double tartozik, double kovetel);

    // The refusal of a document posted again by a run over the books (the data check, the
    // bank re-posting), where the clerk has no document before her: the document named,
    // why, and that it keeps the posting it had.
    static QString repostRefusal(Session& s, qint64 fkvbiz, const QString& why);

    // The data check: posting documents of open years whose debit and credit totals differ by
    // a fillér or more (any of double-entry books; invoices, charges, meter readings and
    // vouchers of single-entry books), one line each (the document as documentName() names
    // it, totals), at most `limit` of them and a last line telling how many more there are. A
    // closed year stays as it was closed.
    static QStringList unbalancedDocuments(Session& s, int limit = 50);
    // Those documents' FKVBIZ with their debit (T) and credit (K) totals, as a select.
    static QString unbalancedDocumentsSql();
    // A posting document (FKVBIZ.ID) as the clerk finds it: condominium, date, kind and the
    // document's own number ("T1, 2024.05.05 bejövő számla (E-3, S-000003/2024)"): an
    // invoice by its number and its "S-"/"K-" number, a charge or meter month by its month,
    // a statement or cash day by its number, a voucher by its number. A document whose own
    // row is gone by the posting's number.
    static QString documentName(Session& s, qint64 fkvbiz);

private:
    Session& m_s;
    qint64 m_lastLine = 0;
};

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class Session;

// The data check and repair of the whole database: re-fires the update triggers that write
// the owners' ledger and the settlement entries, removes what voided cash items left behind,
// clears settlement links that point nowhere, rounds the charge rules to 5 forints when the
// cash rounding is on, repairs the reversal flags of outgoing invoices and posts the reversed
// and reversing outgoing invoices again, lists the double-entry posting documents whose
// debit and credit totals differ, the keys that are an account of the chart and a
// journal-ledger row of another meaning, with the lines posted on them, and the bank and cash
// posting documents whose statement or cash day is gone, holds another posting, or stands on
// another date, and the bank statements whose balances break their account's chain.
// Everything runs in one transaction; a statement that fails is skipped and the
// run goes on, its failure is kept for the report at the end. An invoice posted again is
// checked as its window checks a posting; a refused one is undone alone and keeps the posting
// it had.
class Rekarton
{
public:
    static constexpr int kSteps = 19;
    static constexpr int kRoundingStep = 12;
    static constexpr int kRepostStep = 15;
    // Changes nothing: each unbalanced posting document is reported as a failure of the step.
    static constexpr int kBalanceStep = 16;
    // Changes nothing: each shared key and each line posted on it is reported as a failure.
    static constexpr int kSharedKeysStep = 17;
    // Changes nothing either: each bank or cash posting document without its head as it
    // stands is reported.
    static constexpr int kOrphanPostingsStep = 18;
    // Changes nothing either: each bank statement whose opening is not the closing before it
    // (the account's opening, or 0, for the first), or whose closing is not its opening plus
    // its credits minus its debits, is reported.
    static constexpr int kBankChainStep = 19;

    // The check of the whole database behind the busy window, as the menu runs it: the
    // statements that failed are shown once at the end, a short note when all went through.
    static void runShown();

    struct Failure {
        int step = 0;
        QString text; // what the server said, as the user sees it
    };

    explicit Rekarton(Session& session);

    // Called before each step that runs with its label ("(3. / 15) Mérőóra adatok
    // feldolgozása.").
    void setStepShown(std::function<void(const QString& label)> fn) { m_stepShown = std::move(fn); }
    // Called after each statement: lets the window process its messages.
    void setAfterStatement(std::function<void()> fn) { m_afterStatement = std::move(fn); }

    // Runs the steps (step 12 only with rounding on) and commits; returns the
    // statements that failed, in the order they failed. A lost connection or the end of the
    // program stops the run and escapes as DbError, with nothing committed.
    QList<Failure> run(bool rounding);

    static QString stepLabel(int step);
    // The text shown once after a run with failures: one line per failure.
    static QString report(const QList<Failure>& failures);

    // The keys that are a posting account of the chart and a journal-ledger row of another
    // meaning (the day-one keys shared on purpose left out), each followed by the ledger lines
    // posted on it; at most `limit` keys and `limit` lines a key, then how many more there are.
    static QStringList sharedKeys(Session& s, int limit = 50);
    // The bank statements whose balances break the chain of their account, by condominium,
    // account, day and number: at most `limit`, then how many more there are.
    static QStringList brokenBankChains(Session& s, int limit = 50);

    // The 5-forint rounding of one charge amount: whole forints (halves to even), then the
    // cash rounding of the last digit.
    static int roundedCharge(double amount);

private:
    void runStep(int step);
    // One statement; its failure is kept. False when it failed.
    bool exec(int step, const QString& sql, const QVariantList& binds = {});
    void fail(int step, const QString& text);
    void roundCharges();
    void repostReversals();
    void listUnbalanced();
    void listSharedKeys();
    void listOrphanPostings();
    void listBrokenBankChains();
    // A step that changes nothing: each line is reported as a failure of the step.
    void listing(int step, const std::function<QStringList()>& lines);
    // An invoice's posting toggled twice in a savepoint of its own: a refusal of either
    // undoes both.
    void repostInvoice(int thazId, int ev, int bizszam, qint64 fkvbiz, const QVariant& datum);
    // One posting toggle of an invoice by its key; the state it acts on is read just before.
    void togglePosting(int thazId, int ev, int bizszam, const QVariant& datum);

    Session& m_s;
    std::function<void(const QString&)> m_stepShown;
    std::function<void()> m_afterStatement;
    QList<Failure> m_failures;
};

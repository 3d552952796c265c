#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

class Dataset;

// Which ledger accounts a list of ledger lines covers.
struct LedgerAccountChoice
{
    QVariant id;             // SZREND.ID; Null: every account ("MIND")
    bool collective = false; // the chosen account is a collective account (FA = 1)
};

// The posted ledger lines of a condominium for a period, as the ledger card and the ledger
// turnover list them, each with its counter account from the posting rule of its legal
// title. A posting account lists its own lines, a collective account those of the posting
// accounts directly under it. Every value is bound.
struct LedgerLinesQuery
{
    QString sql;
    QVariantList params;
    QDate from;
    QDate to;

    // By account, day, journal and document; the opening columns are 0.
    static LedgerLinesQuery card(int thazId, const QDate& from, const QDate& to,
                                 const LedgerAccountChoice& account);
    // By day, account, journal and document; the opening columns carry each account's
    // debit and credit turnover of the condominium before the period.
    static LedgerLinesQuery turnover(int thazId, const QDate& from, const QDate& to,
                                     const LedgerAccountChoice& account);

    // "Időszak: " + from + " - " + to (the page header) and with "-" (the spreadsheet).
    QString periodLabel() const;
    QString periodFilter() const;
};

namespace LedgerLines {

// "MIND" without an account, otherwise its number and short name as the chart shows them
// (empty when the account is gone).
QString accountCaption(const QVariant& accountId);
inline QString accountLabel(const QVariant& accountId)
{
    return QStringLiteral("Főkönyvi számla: ") + accountCaption(accountId);
}

// The journal a line was posted from, in words ("????" for an unknown mark).
QString kindText(const QString& nj);

// The spreadsheet's column titles of the two lists (the query gives the columns in the
// spreadsheet's order).
void setCardLabels(Dataset& ds);
void setTurnoverLabels(Dataset& ds);

} // namespace LedgerLines

#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The queries of the journal-ledger lists: by document and by month over NFKKRT, with the
// carry-over rows of what was posted before the period; by column, row, title and month over
// NFKKRT1, with a zero row for every row of the chart that has no posting; the check of the
// columns. Every value is bound.
struct NfkQuery
{
    QString sql;
    QVariantList params;
    QDate from; // the period's start as the list prints it
    QDate to;

    // One row per document line, the 24 columns summed. A period not starting on 1 January
    // gets a row dated the day before with the year's postings up to it ("Előző időszak").
    static NfkQuery byDocument(int thazId, const QDate& from, const QDate& to);

    // One row per month of the period widened to whole months. A start month other than
    // January gets a row of everything before its year (year 0) and one of the year's
    // months before it.
    static NfkQuery byMonth(int thazId, const QDate& from, const QDate& to);

    // Posted lines by column and row (column, row, date, document); a zero row for every
    // journal-ledger row without a posting in the period. `rovat` (a row code, Null for
    // all) limits both. Not itemised, KFT carries the whole turnover of the line.
    static NfkQuery byRow(int thazId, const QDate& from, const QDate& to, const QVariant& rovat,
                          bool itemised);

    // Monthly sums FT1..FT12 and FT by year, column, row and title; a zero row for every
    // year of the period and every row without a posting in that year. `rovat` as above.
    static NfkQuery monthsByRow(int thazId, const QDate& from, const QDate& to,
                                const QVariant& rovat);

    // Monthly sums by year, title and row; `jogcim` (a title code, empty for all) limits it.
    static NfkQuery monthsByTitle(int thazId, const QDate& from, const QDate& to,
                                  const QString& jogcim);
    // Monthly sums by year, title and column; the column's number and name come as ROVAT
    // and ROVATNEV.
    static NfkQuery monthsByTitleColumn(int thazId, const QDate& from, const QDate& to);

    // Every column once with its turnover under BE ("T" side) or KI ("K" side).
    static NfkQuery columnCheck(int thazId, const QDate& from, const QDate& to);

    // "Időszak: " + from + " - " + to (the page header) and with "-" (the spreadsheet).
    QString periodLabel() const;
    QString periodFilter() const;
};

#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

// The queries of the journal-ledger by document and by month over NFKKRT, with the
// carry-over rows of what was posted before the period. Every value is bound.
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

    // "Időszak: " + from + " - " + to (the page header) and with "-" (the spreadsheet).
    QString periodLabel() const;
    QString periodFilter() const;
};

#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

class Dataset;

// What a trial balance prints: every account under its collective accounts, only the
// collective accounts, or only the first level with the class totals.
enum class FokivShape { Detailed, Collective, Summary };

// The rows of the trial balances: the chart of accounts copied with the period's turnover
// into scratch rows under a run number, rolled up to the four account levels (the first 1
// to 4 characters of the account number), one row per account.
class FokivQuery
{
public:
    // The roll-up of run `uid`'s scratch rows; bind rollUpParams(uid).
    static QString rollUpSql();
    static QVariantList rollUpParams(int uid);

    // Copies the chart with the condominium's turnover between the dates (without the year's
    // closing lines when `withoutClosing`), reads the roll-up into `ds` and removes the
    // copy, all in one transaction: other runs never see the rows and none stay behind,
    // not even after an error. Returns the run number that was used.
    static int load(Dataset& ds, int thazId, const QDate& from, const QDate& to,
                    bool withoutClosing);

    // A run number with no scratch rows yet (0 to 63984).
    static int freeNumber();

    // Labels of the spreadsheet columns and the fields the shape leaves out.
    static void setExportFields(Dataset& ds, FokivShape shape);

    // "Időszak: " + from + " - " + to (page header) and with "-" (the spreadsheet).
    static QString periodLabel(const QDate& from, const QDate& to);
    static QString periodFilter(const QDate& from, const QDate& to);
};

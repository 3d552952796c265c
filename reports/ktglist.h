#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

// The rules of the income and expense lists, apart from the windows and report forms: the
// bank and cash balances of a period, the list's query per grouping and the running totals
// of the printout.

// Opening and closing money of the bank accounts or the cash desks of a condominium over a
// period, from their day rows (BANKSUM, PENZTARSUM). Whole forints.
class KtgBalance
{
public:
    // One day row of an account.
    struct Day
    {
        int id = 0;
        int bankId = 0;
        QDate day;
        QVariant nyito; // null: empty
        QVariant zaro;
        int ev = 0; // business year of the row
    };

    qint64 nyito = 0;
    qint64 zaro = 0;

    // Per account: with days in the period, the first day's opening (when empty, the
    // previous day's closing within its business year) and the last day's closing (when
    // empty, the next day's opening within its business year); without days in the period,
    // the last earlier closing to both; without earlier days, nothing. Empty counts 0.
    static KtgBalance compute(const QVector<Day>& days, const QDate& from, const QDate& to);

    // The day rows of the condominium in "BANKSUM" or "PENZTARSUM", then compute().
    static KtgBalance load(const QString& view, int thazId, const QDate& from, const QDate& to);
};

// The five groupings of the lists ("TET", "JC", "KTG", "KCS", "FCS").
enum class KtgMode { TET, JC, KTG, KCS, FCS };
KtgMode ktgModeOf(const QString& listaMod);

// The query of one list: from KW, or from KWKH for one cost centre. Every value is bound.
struct KtgListQuery
{
    KtgMode mode = KtgMode::JC;
    int year = 0;
    int thazId = 0;
    QDate from;
    QDate to;
    QList<int> kinds;   // ticked kinds of cost (0..3), ascending
    QVariant jogcimId;  // "TET" only: one legal title (all four kinds), null for all
    QVariant ktghId;    // the cost centre: the KWKH form of the list when set

    QString sql() const;
    QVariantList params() const;
};

// The totals a printout keeps: the four kinds' columns as the main-group footers print
// them (whole forints), the income side starting with the openings.
struct KtgTotals
{
    qint64 BevetelOssz = 0;
    qint64 KiadasOssz = 0;
    qint64 TajekOssz = 0;
    qint64 NemBesorOssz = 0;
    qint64 EgyenlegOssz = 0;
    bool NyitoHozzaadando = false;

    // A new run: all zero, the openings still to be added.
    void reset();
    // Once per run, after the column header: the openings go to the income side.
    void addOpenings(qint64 pztNyito, qint64 bankNyito);
    // A main-group footer's four column sums, each as it prints (whole forints).
    void addFooter(const double sums[4]);
    qint64 column(int kind) const;
};

// A sum as the lists print it: whole forints, halves away from zero.
qint64 wholeForints(double v);

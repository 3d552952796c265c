#pragma once

#include "core/dataset.h"
#include "core/session.h"
#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <QDate>
#include <QVector>

// The simplified balance sheet and profit statement of a condominium kept in single-entry
// books, computed from the journal-ledger postings of a period and of the previous calendar
// year. Each run keeps its figures in memory: the statement tables only lend their lines
// and stay as they are, so runs of several users never mix.
class MerEred
{
public:
    struct Line {
        int recId = 0;
        QString jel1, jel2, jel3, megnev;
        int valaszthat = 0;
        double prevT = 0, prevK = 0; // previous year, debit and credit
        double curT = 0, curK = 0;   // the period
    };
    QVector<Line> merleg;  // balance sheet, by REC_ID
    QVector<Line> eredkim; // profit statement, by REC_ID

    // Lines at 0, the period's and the previous year's sums by classification, each line's
    // absolute difference (C II keeps its sign, credit less debit: equity carried below zero
    // stays negative), then the totals; C IV takes the profit statement's result of the same
    // column before equity is summed. Throws DbError.
    static MerEred compute(int thazId, const QDate& tol, const QDate& ig,
                           Session& s = Session::conn());

    // Balance-sheet columns: 1 to 6 and 17 to 24; profit-statement columns: 7 to 16.
    static bool balanceColumn(int nfk)
    {
        return (nfk >= 1 && nfk <= 6) || (nfk >= 17 && nfk <= 24);
    }
    static bool profitColumn(int nfk) { return nfk >= 7 && nfk <= 16; }

    const Line* line(const QVector<Line>& lines, int recId) const;
    // The rows the reports print: EREDKIM's columns ordered by JEL1, JEL2, JEL3; MERLEG's
    // with TIPUS ('1' for sections A and B, '2' for the others) ordered by JEL1, JEL2.
    RowSet eredkimRows() const;
    RowSet merlegRows() const;

private:
    void addSums(Session& s, int thazId, const QDate& from, const QDate& to, bool previous);
    void totals();
};

// The two statements; both carry the condominium and the period label in their header.
class MerEredReport : public Report
{
public:
    Dataset ds;
    ReportItem* Haz;
    ReportItem* Varos;
    ReportItem* Cim;
    ReportItem* QRLabel2; // "Időszak:" with the year
    void setHeader(int thazId, const QDate& tol);

protected:
    MerEredReport(const QString& title, bool profit);

private:
    DatasetReportSource m_source{&ds};
};

// "Egyszerűsített éves beszámoló eredménylevezetése".
class TRepEredkim : public MerEredReport
{
public:
    TRepEredkim();
};

// "Egyszerűsített éves beszámoló mérlege", grouped into assets and sources.
class TRepMerleg : public MerEredReport
{
public:
    TRepMerleg();
};

#pragma once

#include "reports/rptnfk.h"

#include <QVector>

// The journal-ledger turnover by column, row and title: A4 portrait by column and row,
// A4 landscape by month, and the check of the columns. Each list reshapes its form on the
// print road; a run always builds a fresh form, so nothing carries over to the next list.

// "Naplófőkönyv forgalom rovatonként": groups by column and row, one line per document
// line.
class TRptNFKT : public NfkListReport
{
public:
    enum class Shape {
        Itemised, // every document line under its row
        ByRow,    // one line per row with its turnover under "Forgalom"
        Summed,   // one line per column
    };

    explicit TRptNFKT(const QString& title);

    ReportItem* prms; // "Vizsgált rovatok: MIND"

    ReportGroup* nfk;
    ReportGroup* rovat;
    // The debit sums of the row footer, the column footer and the summary.
    ReportItem* rdstft;
    ReportItem* ndstft;
    ReportItem* sdstft;
    // Column captions.
    ReportItem* lDatum;
    ReportItem* lBizszam;
    ReportItem* lNaplo;
    ReportItem* lSzoveg;
    ReportItem* lTartozik;
    ReportItem* lKovetel;

    void setShape(Shape s);

    static constexpr double kWidth = 190;
};

// What the monthly forms share: A4 landscape, the stepped column header ("Év",
// "NFk.Rovat", "Rovat alábontás", "Jogcím" and the months on two lines) and the two-line
// bands of twelve months and their total.
class NfkMonthReport : public NfkListReport
{
public:
    ReportItem* prms;
    ReportItem* lEv;
    ReportItem* lNfkRovat;
    ReportItem* lRovatAlabontas;
    ReportItem* lJogcim;

    ReportGroup* ev;

    // The month captions to caption line `line` (0..2), their second line under it; the
    // column header ends under them.
    void moveMonthCaptions(int line);

    static constexpr double kWidth = 277;
    static constexpr double kLine = 3.5;

protected:
    NfkMonthReport(const QString& title, const QString& prmsText);

    // The twelve months and their total on two lines of a band: the row's values, or the
    // sums over the band's group.
    void months(ReportBand& b, bool sums);
    // A band of two lines with a label on the first.
    ReportBand& twoLines(ReportBand& b, double x, ReportValueFn label, bool bold);

private:
    QVector<ReportItem*> m_first;  // "I. félév", january to june
    QVector<ReportItem*> m_second; // "II. félév", july to december, "Összesen"
    ReportItem* m_rule = nullptr;
};

// "Naplófőkönyv forgalom havi bontásban": groups by year, column and row, one line per
// legal title.
class TRptNFKTHO : public NfkMonthReport
{
public:
    enum class Shape {
        ByTitle,  // as designed
        ByRow,    // a line per row ("rovat alábontásonként")
        ByColumn, // a line per column
    };

    explicit TRptNFKTHO(const QString& title);

    ReportGroup* nfk;
    ReportGroup* rovat;

    void setShape(Shape s);
};

// "Jogcímenkénti forgalom havi bontásban": groups by year and legal title, one line per row
// (or per column); no totals.
class TRptNFKTHOJC : public NfkMonthReport
{
public:
    explicit TRptNFKTHOJC(const QString& title);

    // The lines carry columns: "nn - name összesen:".
    bool columnLines = false;

    // The month captions up to the first line and "Rovat alábontás" with them, or off.
    void setByColumn(bool byColumn);
};

// "Naplófőkönyv rovatok egyezősége": each column's turnover under "I." or "II." by its side,
// the two sums agreeing when the books do.
class TRptNFKEgal : public NfkListReport
{
public:
    TRptNFKEgal();

    // "Bevétel", "Kiadás", "Költség", "Csökkenés", "Növekedés" by column number; blank for the
    // others (3 and 6 among them).
    static QString kind(int column);

    static constexpr double kWidth = 190;
};

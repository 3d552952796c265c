#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"
#include "reports/rptnfkgrid.h"

#include <QDate>
#include <memory>

class Dataset;

// What the journal-ledger lists share: the rows of `ds`, the condominium's page header with
// the title and the period, and the margins of the working context.
class NfkListReport : public Report
{
public:
    ~NfkListReport() override;

    std::unique_ptr<Dataset> ds;

    ReportItem* nev;
    ReportItem* iv;
    ReportItem* uh;
    ReportItem* ids;

    // Name, postcode and town, street and house number of the condominium: printed as they
    // stand.
    void setCondominium(const QString& name, const QString& postcodeTown,
                        const QString& streetHouse);

protected:
    // A4 landscape or portrait; the page header's lines span `width`.
    NfkListReport(const QString& title, bool landscape, double width);

    const DatasetReportSource& source() const { return m_source; }

private:
    DatasetReportSource m_source;
};

// What the two journal-ledger forms by document and by month share: A4 landscape, the
// 24-column grid and the running bank and cash balances of the rows.
class NfkReport : public NfkListReport
{
protected:
    explicit NfkReport(const QString& title);

    static constexpr double kWidth = 277;
    static constexpr double kLine = 3.2;
    static constexpr double kGridX = 67;
    static constexpr double kPositionW = 21;

    const NfkGrid::Layout& grid() const { return m_grid; }
    // Line 3 of positions 1 and 2 of a detail row.
    double cashBalance(const ReportContext& c, int position) const;
    // The left part of the column header (above the grid's captions).
    ReportBand& header();

private:
    NfkGrid::Layout m_grid;
    NfkGrid::RunningBalances m_balances;
};

// "Naplófőkönyv bizonylatonként": one line per document line, a new page for every month
// of the period, "Áthozat:" under the column header and "Átvitel:" at the page foot.
class TRptNFK : public NfkReport
{
public:
    TRptNFK();

    // The period's start: rows before it are the carry-over.
    QDate KezdoDatum;
    // Added to the row's place for its number; 99 until the first month header decides it
    // (-1 when the list begins with the carry-over row, else 0).
    int SorEltolas = 99;

    ReportGroup* honap;

    // "00001." for the first row of the period, blank for the carry-over.
    QString rowNumber(const ReportContext& c) const;
};

// "Naplófőkönyv havonként": one line per month (and the carry-over rows), a footer per
// year; no year header or footer for the rows before the start's year.
class TRptNFKho : public NfkReport
{
public:
    TRptNFKho();

    ReportGroup* ev;
};

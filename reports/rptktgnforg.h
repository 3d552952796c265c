#pragma once

#include "platform/report/report.h"
#include "reports/ktglist.h"
#include "reports/reportsource.h"

#include <memory>

class Dataset;

// What the two income and expense forms share: the condominium's page header, the title and
// period lines, the four amount columns by kind, the opening rows of the column header, the
// main-group footer feeding the running totals and the summary band with the closings and
// the balance line.
class KtgnforgReport : public Report
{
public:
    ~KtgnforgReport() override;

    std::unique_ptr<Dataset> Ds;

    // Set by the dialog (0 without the balances).
    qint64 PztNyitoFt = 0;
    qint64 PztZaroFt = 0;
    qint64 BankNyitoFt = 0;
    qint64 BankZaroFt = 0;
    // Kept by the report while it runs; rebuilt on every run.
    KtgTotals totals;

    ReportItem* Haz;
    ReportItem* Varos;
    ReportItem* Utca;
    ReportItem* Cim;      // the report title
    ReportItem* Idoszak;  // "Időszak: " line
    ReportItem* Bevetel;  // income column heading
    ReportItem* Kiadas;   // expense column heading
    ReportItem* KtghLabel; // "Költséghely: " line (hidden unless set)

    ReportGroup* focsop;
    ReportGroup* csop;
    ReportGroup* ktgn;
    ReportBand* QRBand5; // summary

    void setCondominium(const QString& nev, const QString& varos, const QString& utca,
                        const QString& haz);
    void setTitle(const QString& title);
    void setPeriod(const QDate& from, const QDate& to);
    // Headings of the income and expense columns: the year followed by the suffixes.
    void setYearHeadings(int year, bool fullStop);
    void setCostCentre(const QString& text);
    // The opening rows, the closing rows and the closing money shown or not.
    virtual void showBalances(bool on);
    // The line's text of the detail band (a field of Ds).
    void setDetailField(const QString& field);

    // Opens Ds with the list's query. The form's own fields, in their order and with their
    // labels, are the spreadsheet's columns; every other field of the query is hidden.
    void openData(const KtgListQuery& q);

    // Thousand-separated whole forints as the dialog's labels and the summary cells print.
    static QString groupedForints(qint64 v);

protected:
    struct FieldDef
    {
        const char* name;
        const char* label;
        bool visible;
    };
    KtgnforgReport(bool landscape, double nameWidth);
    virtual QVector<FieldDef> fields() const = 0;

    // Adds the four amount columns of a band: the kinds' sums or values.
    void amountColumns(ReportBand& band, bool sums, bool bold);
    // After the headings of a form's column header: the opening rows and their totals.
    void finishColumnHeader(ReportBand& ch);
    // The main-group footer feeds the running totals.
    void feedTotals();
    void buildSummary(double rowsLeft, bool closingMoney);
    // Mask of the summary's total cells.
    virtual QString summaryMask() const = 0;
    void finishSummary();

    double m_width;
    double m_amountX; // the income column's left edge
    double m_amountW;
    ReportItem* m_detailName = nullptr;
    ReportItem* m_openRows[4] = {};
    ReportItem* m_closeRows[4] = {};
    ReportItem* m_money[2] = {};
    ReportItem* m_totalCells[4] = {};
    ReportItem* m_balanceCaption = nullptr;
    ReportItem* m_balanceCell = nullptr;
    ReportItem* m_focsopSums[4] = {};
    ReportBand* m_columnHeader = nullptr;
    double m_headerRows = 0;

private:
    DatasetReportSource m_source;
};

// The lists by legal title, cost type, cost-type group or main group: A4 portrait, one line
// per grouped row.
class TRptKtgnforg : public KtgnforgReport
{
public:
    TRptKtgnforg();

protected:
    QString summaryMask() const override;
    QVector<FieldDef> fields() const override;
};

// The itemised list: A4 landscape, one line per document under its legal title.
class TRptKtgnforgtet : public KtgnforgReport
{
public:
    TRptKtgnforgtet();

    ReportGroup* jogcim;
    ReportItem* JogcimLabel; // "Jogcím: " and the title or "MIND"

protected:
    QString summaryMask() const override;
    QVector<FieldDef> fields() const override;
};

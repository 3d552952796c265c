#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

class Dataset;

// The balance summaries of the owners' accounts over a period: by unit, by month, and
// itemised by unit and owner. Amounts are the condominium's view: positive is a debt.
namespace AlbEgySql {

// One row per relationship shown on lists or paying charges: the opening, the charges,
// the other obligations and the payments of the period. Dates and the condominium bound.
QString byUnit(bool activeOnly);
QVariantList byUnitParams(int thazId, const QDate& from, const QDate& to);
// " order by ..." of the printed list: 0 by name, 1 by unit number; the spreadsheet's.
QString byUnitOrder(int rendezes);
QString byUnitExcelOrder();

// Per unit and resident with lines in the period: an opening row (year and month 0), then
// a row per month.
QString byMonth(int rendezes);
QVariantList byMonthParams(int thazId, const QDate& from, const QDate& to);

// The itemised lines by unit and owner with an opening row per person and address.
QString itemised();
QVariantList itemisedParams(int thazId, const QDate& from, const QDate& to);

// "2024.03 március"; "Előző időszak egyenlege:" for the opening row (year 0).
QString monthLabel(int year, int month);

} // namespace AlbEgySql

// Heading of the three summaries: the condominium at the left, the date and page at the
// right, the title and the period centred.
class AlbEgyReport : public Report
{
public:
    ~AlbEgyReport() override;
    std::unique_ptr<Dataset> Ds;
    ReportItem* Haz = nullptr;
    ReportItem* Varos = nullptr;
    ReportItem* Cim = nullptr;
    ReportItem* Ids = nullptr;

protected:
    explicit AlbEgyReport(const QString& title);
    // The two lines explaining the sign of the balance.
    void explanationFooter();
    // Dotted line, the representative's name and telephone at y of the band.
    void signature(ReportBand& b, double y);

private:
    DatasetReportSource m_source;
};

// "Albetét egyenleg": one row per owner and unit.
class TRptAlbEgy : public AlbEgyReport
{
public:
    TRptAlbEgy();
    double overpaid = 0; // sum of the negative balances
    double arrears = 0;  // sum of the positive ones
    // The calculated balance and labels of Ds; the zero filter when asked.
    void prepareData(bool zeroRowsToo);
};

// "Albetét egyenleg havi bontásban": per owner the opening and each month.
class TRptAlbEgyho : public AlbEgyReport
{
public:
    TRptAlbEgyho();
    ReportGroup* QRGroup1 = nullptr;
    ReportItem* QRLabelSzamlaszam = nullptr;
    ReportBand* signatureBand = nullptr; // under each owner's totals
    // A page per owner with the signature and the account under his totals.
    void setPageBreak(bool on, const QString& szamlaszam);
};

// "Egyenleg összesítő albetétre": by unit, then by owner (or by person first, when a caller
// re-points the groups), the opening row as a group of its own.
class TRptEgyOsszAlb : public Report
{
public:
    TRptEgyOsszAlb();
    ~TRptEgyOsszAlb() override;

    std::unique_ptr<Dataset> Adatok;
    ReportItem* QRLabel1 = nullptr; // the title
    ReportItem* QRLabel5 = nullptr; // first column title
    ReportItem* QRLabel6 = nullptr; // second column title
    ReportItem* Idoszak = nullptr;
    ReportItem* Haznev = nullptr;
    ReportItem* Hazcim = nullptr;
    ReportGroup* Alb_Fej = nullptr;
    ReportGroup* Tulaj_fej = nullptr;
    using TextFn = std::function<QString(const ReportContext&)>;
    // Texts of the outer header and footer (QRExpr1, QRExpr7) and of the inner ones
    // (QRExpr5, QRExpr6).
    TextFn QRExpr1, QRExpr7, QRExpr5, QRExpr6;

    // The rows of another dataset (its owner keeps it).
    void useData(Dataset* ds);
    // Person first: the outer group by name, the inner by address and opening row.
    void groupByPerson();
    // abs(value) formatted, then " K" above 0 or " T".
    static QString balanceCell(double egyen);

private:
    DatasetReportSource m_source;
    std::unique_ptr<DatasetReportSource> m_external;
    double m_egyenAlb = 0;
    double m_egyenTulaj = 0;
};

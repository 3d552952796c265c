#pragma once

#include "core/dataset.h"
#include "core/session.h"
#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <QList>
#include <memory>

class QWidget;

// The two printouts of the cost plan. Every run computes its rows in memory (nothing is
// written to the database, so two users never see each other's figures).
namespace KtgntLists
{

// The totals of the condominium's units; a total of 0 counts as 1.
struct Totals {
    double lako = 1; // residents
    double tulh = 1; // ownership shares
    double m2 = 1;   // floor area
    double alb = 1;  // units
};
Totals unitTotals(int thazId, Session& s = Session::conn());

// The summary row of main group 0 as the plan window shows it (its actual includes the
// opening money); zeros when the year has no such row.
struct Coverage {
    qint64 eteny = 0;
    qint64 terv = 0;
    qint64 teny = 0;
    qint64 iaterv = 0;
};

// The rows of the printed plan: opening money (-1), main group 0, the coverage row (1),
// main group 1 as 2, and the money at the end of the year (9), with the next year's plan
// per square metre, share, unit and resident (exact decimals of the server, two places).
RowSet printedPlan(int thazId, int year, const Coverage& c, Session& s = Session::conn());

// The breakdown of the next year's plan; `monthly` adds the four monthly columns.
QString breakdownSql(bool monthly);
QVariantList breakdownBinds(const Totals& t, int thazId, int year, bool monthly);

// The titles of the printed plan's columns ETENY, TERV, TENY, Tényarány, Tervarány,
// Tervszorzó and IATERV for the year: "2025. tény", "2026. terv", "2026. tény", ...
QStringList columnTitles(int year);

// Name, "postcode city" and "street hrsz" of the condominium.
QStringList condominium(int thazId, Session& s = Session::conn());

} // namespace KtgntLists

// "Költségfelosztás": the printed plan with the chosen columns.
class TRptktgnt : public Report
{
public:
    explicit TRptktgnt(int year);
    Dataset ds;
    ReportItem* Haz;
    ReportItem* Varos;
    ReportItem* Cim;
    ReportItem* Idoszak;
    // Columns ETENY, TERV, TENY, Tényarány, Tervarány, Tervszorzó, IATERV in this order:
    // an unticked one is left out of the titles, the details and both footers.
    void setColumns(const QList<bool>& on);
    void setRows(const RowSet& rows);

private:
    struct Acc {
        double tenysz = 0, tervsz = 0, szorzo = 0;
        int n = 0;
    };
    DatasetReportSource m_source{&ds};
    QList<QList<ReportItem*>> m_cols;
    Acc m_csn, m_fcsn;
};

// "Költségfelosztás" in landscape: the next year's plan per square metre, share, unit and
// resident, yearly and monthly.
class TRptktgnt2 : public Report
{
public:
    TRptktgnt2(int year, const KtgntLists::Totals& t);
    Dataset ds;
    ReportItem* Haz;
    ReportItem* Varos;
    ReportItem* Cim;

private:
    DatasetReportSource m_source{&ds};
};

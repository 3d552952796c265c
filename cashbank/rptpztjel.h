#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <QDate>
#include <QString>
#include <memory>

class Dataset;
class QWidget;

// "Időszaki pénztárjelentés": the vouchers of a cash desk in a period with the turnover,
// the opening and closing cash, the number of vouchers and a blank table for counting the
// cash by denomination. A4 portrait.
class TRptPztJel : public Report
{
public:
    TRptPztJel();
    ~TRptPztJel() override;

    std::unique_ptr<Dataset> Ds; // one row per live item of the period
    // Set by the caller: values of the page header and the summary.
    ReportItem* Haz;
    ReportItem* Varos;
    ReportItem* Cim;
    ReportItem* Penztarnev;
    ReportItem* Idoszak;
    ReportItem* Bdb;
    ReportItem* Kdb;
    double Nyito = 0;
    double Zaro = 0;

private:
    DatasetReportSource m_source;
};

// The data of the cash report, apart from the window. Database failures escape as DbError.
namespace PztJelentes {

// The numbers of receipt and payment vouchers of the condominium in the period (every cash
// desk); 0 and 0 when the count fails.
struct Counts
{
    int tdb = 0;
    int kdb = 0;
};
Counts voucherCounts(int thazId, const QDate& from, const QDate& to);

// The first and last cash day of the desk within the period (null when none), and the cash
// at the start and end: the opening of the first day (else the closing of the desk's last
// earlier day of that year) and the closing of the last day (else the opening of the desk's
// next day of that year); 0 and 0 without a day.
struct Period
{
    QDate first;
    QDate last;
    double nyito = 0;
    double zaro = 0;
};
Period period(int thazId, int bankId, const QDate& from, const QDate& to);

// Fills the report for the cash desk and the period.
void fill(TRptPztJel& r, int thazId, int bankId, const QDate& from, const QDate& to);

// "Jelentés" of the cash desk window: the period dialog (preselected with the day's cash
// desk), then the report of the selected day's cash desk, printed or previewed.
void print(QWidget* owner, int pztId);

} // namespace PztJelentes

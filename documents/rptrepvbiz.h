#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <memory>

class Dataset;
class QWidget;

// "Vegyes könyvelési bizonylat": the posting sheet of a mixed voucher, A4 portrait, one line
// per item with its amount in the column of its side; prints even without items.
class TRptRepVbiz : public Report
{
public:
    TRptRepVbiz();
    ~TRptRepVbiz() override;

    std::unique_ptr<Dataset> Ds; // the voucher's items with the condominium's row

    // Page header and summary, filled from the voucher's head and condominium.
    ReportItem* Haz = nullptr;
    ReportItem* Varos = nullptr;
    ReportItem* Cim = nullptr;
    ReportItem* Szam = nullptr;
    ReportItem* Datum = nullptr;
    ReportItem* Megj = nullptr;
    ReportItem* Tartozik = nullptr;
    ReportItem* Kovetel = nullptr;

private:
    DatasetReportSource m_source;
};

namespace RepVbiz
{

// Opens the items of the voucher (journal-ledger rows for single-entry books, accounts of the
// chart for double entry) and fills the head's texts. Throws DbError.
void fill(TRptRepVbiz& r, int thazId, int ev, int id, int fkvTip);
// The print sequence of "Kontírlap": print dialog, then printed or previewed.
void print(QWidget* owner, int thazId, int ev, int id, int fkvTip);

} // namespace RepVbiz

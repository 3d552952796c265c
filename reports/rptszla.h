#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"
#include "reports/rptlikvid.h"

#include <memory>

class Dataset;

// "Számlák adatai" as the invoice register: the heads of the incoming or outgoing invoices
// with their dates and amounts, totalled at the end. A4 landscape.
class TRptSzla : public Report
{
public:
    TRptSzla();
    ~TRptSzla() override;

    std::unique_ptr<Dataset> Ds;
    InvoiceListHeader header;
    ReportItem* Idoszak; // period and order, two lines

    void setCondominium(const QString& nev, const QString& varos, const QString& utca);
    void setListTitle(const QString& title);

private:
    DatasetReportSource m_source;
};

#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <memory>

class Dataset;

// "Értesítési Címlista": the persons of the condominium with their notification address
// and a box to tick when the notice has gone out.
class TRptTulajlista : public Report
{
public:
    TRptTulajlista();
    ~TRptTulajlista() override;

    std::unique_ptr<Dataset> dsLista;
    ReportItem* QRHazNev; // the condominium's name
    ReportItem* QRLabel8; // the filter

    // Titles of the fields for the spreadsheet.
    void setFieldLabels();

private:
    DatasetReportSource m_source;
};

// "Telefonszám és E-mail lista": active owners shown on lists who have a telephone number
// or an e-mail address.
class TRptTulajTelList : public Report
{
public:
    TRptTulajTelList();
    ~TRptTulajTelList() override;

    std::unique_ptr<Dataset> qryLakolista;
    ReportItem* QRThaz_Nev;

    // The address printed: the notification address, the relationship's where the person
    // has none.
    static QString address(const ReportContext& c);

private:
    DatasetReportSource m_source;
};

// "Társasházak listája": every condominium with its own bank accounts and cash desks.
class TQRHazList : public Report
{
public:
    TQRHazList();
    ~TQRHazList() override;

    std::unique_ptr<Dataset> DS;

    // Titles and masks of the fields (grid, print and spreadsheet alike).
    void setFieldLabels();

private:
    DatasetReportSource m_source;
};

#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <memory>

class Dataset;
class QWidget;

// "Elszámolás Közüzemi díjról": for every unit, per meter type every reading of the period
// with its consumption, unit price and value, the unit's total, an optional extra fee, the
// amount payable and a note; the signature at the foot of the unit's column.
class TRptVizelszamolas : public Report
{
public:
    TRptVizelszamolas();
    ~TRptVizelszamolas() override;

    std::unique_ptr<Dataset> tbl1;
    ReportItem* nev = nullptr; // the condominium's name, postcode and city, street
    ReportItem* iv = nullptr;
    ReportItem* uh = nullptr;
    ReportItem* ids = nullptr; // "Időszak: from - to"
    ReportItem* mgj = nullptr; // the note
    ReportItem* szoveg = nullptr;
    ReportItem* dij = nullptr;

    // The readings of the period of the condominium, or of its unit albId alone.
    void open(int thazId, const QDate& from, const QDate& to, bool oneUnit = false, int albId = 0);
    // The extra fee: printed with its name and added to the payable amount unless 0.
    void setFee(const QString& name, double amount);

private:
    DatasetReportSource m_source;
    double m_fee = 0;
};

// The statement run of the unit meters window: the period dialog on the month of the
// current reading, then the statement of every unit (allUnits) or of the current meter's
// unit, printed or previewed.
void printConsumptionStatement(QWidget* owner, Dataset* readings, Dataset* meters, bool allUnits);

#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <QDate>
#include <QDialog>
#include <memory>

class Dataset;
class KtghCombo;
class QComboBox;
class QDateEdit;
class QPushButton;

// The consumption and its charge per owner and meter of one meter type of a condominium,
// from the readings of a period, optionally of the meters of one cost centre. Readings whose
// unit and resident have no relationship row are left out. Columns: FOGYASZAT, DIJ, ALB_ID,
// LAKOID, NEV, IRSZ, VAROS, CIM, GYSZ; by name and serial number.
class MeterSummary
{
public:
    static QString sql(bool oneCostCentre);
    static QVariantList params(const QDate& from, const QDate& to, int oraTipId, int thazId,
                               int ktghId);
};

// "Mérőóraállás összesítő"
class TrepOraallasok : public Report
{
public:
    TrepOraallasok();
    ~TrepOraallasok() override;

    int OraTipusId = 0; // its unit of measure heads the consumption column
    std::unique_ptr<Dataset> qryTemp;
    ReportItem* QRThaz_Nev = nullptr;
    ReportItem* QRThaz_Cim1 = nullptr;
    ReportItem* QRLabel7 = nullptr; // the period
    ReportItem* QRLabel8 = nullptr; // the meter type

private:
    DatasetReportSource m_source;
    ReportItem* m_consumptionTitle = nullptr;
};

// "Mérőóra összesítő": the period, the meter type and the cost centre of the summary.
class TfrmOraallaslitaprm : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmOraallaslitaprm(QWidget* parent = nullptr);

    QDateEdit* tol = nullptr;
    QDateEdit* ig = nullptr;
    QComboBox* OraTip = nullptr;
    KtghCombo* Koltseghely = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Nyomtatás"
    QPushButton* BitBtn2 = nullptr; // "Vissza"

    // The chosen meter type's id, 0 when none.
    int oraTipId() const;

public Q_SLOTS:
    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
};

void registerMeterSummaryCommand();

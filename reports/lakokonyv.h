#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <QDialog>
#include <QString>
#include <memory>

class Dataset;
class QCheckBox;
class QPushButton;

// "Lakónyilvántartás": a block per person and unit relationship of a condominium, ended
// relationships too, by name.
class TQRPLakoKonyv : public Report
{
public:
    TQRPLakoKonyv();
    ~TQRPLakoKonyv() override;

    std::unique_ptr<Dataset> Ds;
    ReportItem* QRLabelHaz; // the condominium's name
    ReportItem* QRLabelCim; // post code + " " + town

    // The people related to the units of the condominium (bound), by name; one person's
    // relationships in the order they were made, so that the list reads the same each time.
    static QString sql();
    void open(int thazId);
    // Every person block on a page of its own.
    void setPageBreak(bool on);

private:
    DatasetReportSource m_source;
    ReportGroup* m_person = nullptr;
};

// "Lakónyilvántartás": whether every person goes on a new page, then the print sequence.
class TfrmLakoNyilvParam : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLakoNyilvParam(QWidget* parent = nullptr);

    QCheckBox* CheckBoxLapdobas; // "Minden lakó külön lapon"
    QPushButton* bbtnLista;
    QPushButton* bbtnVissza;

public Q_SLOTS:
    void bbtnListaClick();
};

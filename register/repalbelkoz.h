#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <memory>

class Dataset;

// "ELŐIRÁNYZAT KÖZLÉS": what an owner is charged month by month in a period, with the
// condominium as sender, the owner as addressee and a note. The one-person form prints one
// owner with the total at its end; the form of everybody starts every owner on a new page
// with the owner's total after the owner's months.
class TRepALBELKOZNew : public Report
{
public:
    TRepALBELKOZNew();
    ~TRepALBELKOZNew() override;

    std::unique_ptr<Dataset> elf;
    ReportItem* szv; // the note

    // The one person's charges of the months from..to ("yyyymm").
    static QString personSql();
    void openPerson(int thazId, const QString& fromTho, const QString& toTho, int albId,
                    int lakoId);

protected:
    explicit TRepALBELKOZNew(bool everybody);

private:
    DatasetReportSource m_source;
};

class TRepALBELKOZNewT : public TRepALBELKOZNew
{
public:
    TRepALBELKOZNewT();
    static QString everybodySql();
    void openAll(int thazId, const QString& fromTho, const QString& toTho);
};

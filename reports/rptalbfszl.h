#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <memory>

class Dataset;
class QWidget;

// Opening cut-off of the itemised statement ("yyyy.mm.dd"): its caller sets it before the
// form prints.
extern QString AlbFszlNyitoDatum;

// What the two owner statements share: the rows of the current-account ledger in Ds (one
// owner group is one owner of one unit), the opening sums up to the cut-off read into sm
// when an owner's header prints, the running sums of the owner and the header texts.
class AlbFszlReport : public Report
{
public:
    ~AlbFszlReport() override;

    std::unique_ptr<Dataset> Ds;
    std::unique_ptr<Dataset> sm; // TFT, KFT, EFT of the owner up to the cut-off

    ReportItem* Idoszak = nullptr;
    ReportItem* nev = nullptr;
    ReportItem* varos = nullptr;
    ReportItem* cim = nullptr;
    ReportGroup* QRGroup1 = nullptr; // the owner

    // Running sums of the current owner group (read by tests and the footer cells).
    double ownerT = 0, ownerK = 0, ownerE = 0;

protected:
    AlbFszlReport(bool itemised);
    // The cut-off as the form knows it.
    virtual QString nyitoDatum() const = 0;
    // Reloads sm for the owner of the row (nothing without a unit).
    void loadOpening(const ReportContext& c);
    double openT() const;
    double openK() const;
    double openE() const;

    bool m_itemised;

private:
    DatasetReportSource m_source;
};

// "Albetét folyószámla", itemised: every ledger line of the period, month footers.
class TRptAlbFszl : public AlbFszlReport
{
public:
    TRptAlbFszl();
    ReportGroup* monthGroup = nullptr;
    double monthT = 0, monthK = 0, monthE = 0;

protected:
    QString nyitoDatum() const override { return AlbFszlNyitoDatum; }
};

// "Albetét folyószámla", summary: per owner the turnover before the period and the totals
// up to its end.
class TRptAlbFszl1 : public AlbFszlReport
{
public:
    TRptAlbFszl1();
    QString NyitoDatum; // "yyyy.mm.dd"
    QString ZaroDatum;  // "yyyy.mm.dd"

protected:
    QString nyitoDatum() const override { return NyitoDatum; }
};

// The owners' account window's statements: which rows, which form, which heading.
namespace AlbFszl {

struct Request {
    int thazId = 0;
    // One owner (albId and lakoId above 0) or every owner of the condominium.
    int albId = 0;
    int lakoId = 0;
    QDate from, to;
    bool teteles = false;
    // Every owner: by the unit's address ("Albetétcím szerint") instead of the person's.
    bool byUnitAddress = false;
    QString nev, varos, cim; // the condominium in the page header
};

// The rows of the statement, the dates and ids bound.
QString rowSql(const Request& r);
QVariantList rowParams(const Request& r);

// Makes the form the request asks for with its rows open and its heading set.
std::unique_ptr<AlbFszlReport> build(const Request& r);
// build() and the print sequence; database errors are shown.
void run(QWidget* owner, const Request& r);

} // namespace AlbFszl

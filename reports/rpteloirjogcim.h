#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <memory>

class Dataset;

// The charges of the owners by legal title month by month: the charge rules valid in each
// month of the period, the meter charges and the late interest booked.
namespace EloirJogcimSql {

// The months of the period as yyyymm, January following December.
QVector<int> monthKeys(const QDate& from, const QDate& to);
// The query of the list; the rule, the person and the unit matched together.
QString sql(const QDate& from, const QDate& to);
QVariantList params(int thazId, const QDate& from, const QDate& to);

} // namespace EloirJogcimSql

// What the two forms share: the condominium and the period in the page header, one group
// per unit and resident on a page of its own, the version in the footer.
class EloirJogcimReport : public Report
{
public:
    ~EloirJogcimReport() override;
    std::unique_ptr<Dataset> Adatok;
    ReportItem* Idoszak = nullptr;
    ReportItem* Haznev = nullptr;
    ReportItem* Hazcim = nullptr;
    ReportGroup* owner = nullptr;

    // The rows of another dataset (its owner keeps it).
    void useData(Dataset* ds);

protected:
    EloirJogcimReport(const QString& title, double headerHeight);
    ReportBand* m_ph = nullptr;

private:
    DatasetReportSource m_source;
    std::unique_ptr<DatasetReportSource> m_external;
};

// "Előírások jogcím szerint csoportosítva havi bontásban": per owner, then per month.
class TRptEloirJogcim : public EloirJogcimReport
{
public:
    TRptEloirJogcim();
};

// "Lakók előírásainak havi bontása jogcímenként": per owner, then per legal title.
class TRptEloirJogcim_2 : public EloirJogcimReport
{
public:
    TRptEloirJogcim_2();
    ReportItem* Hazvaros = nullptr;
    ReportBand* GroupFooter2 = nullptr; // the total of a title
};

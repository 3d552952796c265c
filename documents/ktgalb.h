#pragma once

#include "core/dataset.h"
#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

// The cost plan split over the units of a condominium: equally (computed in the statements
// here), by ownership share, by floor area or by residents (views of the database that carry
// the factor). Ids and years are bound values.
namespace KtgAlb
{

enum class Kind { Equal, Share, Area, Residents };

struct Query {
    QString sql;
    QVariantList binds;
};

// The view of a factor (empty for the equal split).
QString view(Kind k);
// The chosen unit's plan for the grid.
Query grid(Kind k, int thazId, int albId, int lakoId, int year);
// What the printout gets: one unit (allUnits false) or every unit.
Query print(Kind k, int thazId, int albId, int lakoId, int year, bool allUnits);
// What the export gets; the residents' window always exports every unit.
Query exportRows(Kind k, int thazId, int albId, int lakoId, int year, bool allUnits);
// The fields hidden before an export.
QStringList hiddenFields(Kind k, bool allUnits);

// The displayed, active relationships of the condominium's units.
QString ownersSql(); // one bound value: the condominium
// Years with plan rows.
QString yearsSql();
// The condominium's residents and units, for the residents' split.
struct Counts {
    qint64 residents = 0;
    qint64 units = 0;
};
Counts counts(int thazId);

} // namespace KtgAlb

// The split plan of one or every unit, a page per unit, with the unit's balance.
class TRptktgalb : public Report
{
public:
    TRptktgalb();
    Dataset ds;
    ReportItem* Idoszak;
    ReportItem* Haz;
    ReportItem* Varos;
    ReportItem* Cim;
    // The six column titles of the unit header (design titles until set).
    QList<ReportItem*> titles;
    // Figure k prints (title, detail and footers) only when on[k].
    void setColumns(const QList<bool>& on);

private:
    DatasetReportSource m_source{&ds};
    QList<QList<ReportItem*>> m_cols;
};

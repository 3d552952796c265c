#pragma once

#include "platform/report/report.h"
#include "reports/fokiv.h"
#include "reports/reportsource.h"

#include <memory>

class Dataset;

// "Főkönyvi kivonat": the trial balance of the roll-up rows (FokivQuery). Four nested
// groups on the account levels print the collective accounts with the level's turnover and
// balances, the detail the posting accounts, the summary the totals of account classes 1-4
// and 5-9. A4 landscape.
class TRptfokiv : public Report
{
public:
    TRptfokiv();
    ~TRptfokiv() override;

    std::unique_ptr<Dataset> Ds;
    // Lines without turnover stay out.
    bool NullasRejt = false;

    ReportItem* nev;
    ReportItem* iv;
    ReportItem* uh;
    ReportItem* Idoszak;
    ReportGroup* levels[4];

    // Class totals: turnover and balances of the posting accounts of classes up to "4" and
    // above, added up before each print pass.
    double tf14 = 0, kf14 = 0, te14 = 0, ke14 = 0;
    double tf59 = 0, kf59 = 0, te59 = 0, ke59 = 0;

    // Name, town and street of the condominium, printed as they stand.
    void setCondominium(const QString& name, const QString& town, const QString& street);
    // Switches the bands and the title to what the command prints.
    void setShape(FokivShape shape);

    // Whether level n's header (1-4) prints on the row: only on the level's collective
    // account itself, not again for a number shorter than the level.
    bool headerRule(const ReportContext& c, int n) const;

    void addUpClasses();

private:
    // The row starts a group of level n (not a header repeated on a new page).
    bool groupStarts(const ReportContext& c, int n) const;
    bool levelHeader(const ReportContext& c, int n);

    DatasetReportSource m_source;
    ReportItem* m_title = nullptr;
    std::vector<ReportItem*> m_shaded; // the first level's background and fields
    std::vector<ReportItem*> m_rules;
    bool m_shown[4] = {false, false, false, false};
    int m_startRow[4] = {-1, -1, -1, -1};
};

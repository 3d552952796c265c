#pragma once

#include "reports/rptfokart.h"

// "Főkönyvi forgalom": the lines by day and account, each account's total of the day; no
// grand total.
class TRptfoforg : public LedgerLinesReport
{
public:
    TRptfoforg();

    ReportGroup* datum;
    ReportGroup* fkv;
};

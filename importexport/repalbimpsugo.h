#pragma once

#include "platform/report/report.h"

// "Albetét import használata": the help page of the unit import, one A4 page of steps.
class TRepAlbImpSugo : public Report
{
public:
    TRepAlbImpSugo();

    ReportItem* QRLabelTitle;
};

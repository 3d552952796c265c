#pragma once

#include "platform/report/report.h"

#include <array>

// The bank transfer order printed on the pre-printed form: one band on a 152.4 x 101.6 mm
// sheet, its texts at the form's fixed places.
class TrptUtalas : public Report
{
public:
    TrptUtalas();

    ReportItem *datum, *bank, *utalo, *bszu1, *bszu2, *bszu3, *jogos, *osszeg, *bszj1, *bszj2,
        *bszj3, *enap, *bszam, *jogcim, *QRLabel1, *megj1, *megj2;

    // Every label at the same size (points).
    void setLabelSize(int points);
    std::array<ReportItem*, 17> labels() const;
};

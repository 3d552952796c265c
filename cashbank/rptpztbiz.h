#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <QString>
#include <memory>

class Dataset;
class QWidget;

// A receipt or payment voucher, printed twice side by side on a landscape A4 sheet: one
// column per copy (a group on the copy number), the signatures at the bottom of each.
class TRptPztBiz : public Report
{
public:
    ~TRptPztBiz() override;

    std::unique_ptr<Dataset> Ds; // one row per item and copy
    ReportItem* moneyStr;        // the amount in figures and words

protected:
    explicit TRptPztBiz(bool payment);

private:
    DatasetReportSource m_source;
};

// "Bevételi pénztárbizonylat"
class TRptPztBebiz : public TRptPztBiz
{
public:
    TRptPztBebiz() : TRptPztBiz(false) {}
};

// "Kiadási pénztárbizonylat"
class TRptPztKibiz : public TRptPztBiz
{
public:
    TRptPztKibiz() : TRptPztBiz(true) {}
};

// The data and the print road of a voucher, apart from the window. Database failures
// escape as DbError.
namespace PztVoucher {

// The voucher of a cash item, as the print needs it.
struct Selected
{
    int itemId = 0;
    int pbiz = 0;
    QString tkjel;  // 'T' receipt, 'K' payment
    int pld = 0;    // the item's copy counter (null read as 0)
    int bankId = 0; // the cash desk of the item's day
};
Selected selected(int itemId);

// The voucher's total, voided items included.
double total(const QString& tkjel, int pbiz, int thazId, int ev);
// The amount in figures and words, with the side's closing words.
QString moneyLine(double amount, bool payment);
// Fills the report's rows (copies counter + 1 and + 2) and its money line.
void fill(TRptPztBiz& r, const Selected& s, int thazId, int ev);
// After a printing confirmed as good: every item of the voucher counts two more copies.
void raiseCopies(const QString& tkjel, int pbiz, int thazId, int ev);

// The print road of the voucher buttons: the print dialog, then printed (and the question
// whether it printed well) or previewed. True when the copy counter was raised, so the
// caller re-reads its list.
bool print(QWidget* owner, int itemId);

} // namespace PztVoucher

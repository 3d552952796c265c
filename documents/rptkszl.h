#pragma once

#include "platform/report/report.h"

#include <QStringList>
#include <memory>

class Dataset;
class QWidget;

// The printed outgoing invoice on A4: seller, buyer, dates, payment, the items, the totals,
// the amount in words and the VAT summary of up to three rates. Every sheet carries its
// copy number; one preparation makes all the sheets of a printing.
class TRptKszl : public Report
{
public:
    TRptKszl();
    ~TRptKszl() override;

    std::unique_ptr<Dataset> ds;  // the items with the head's and the condominium's columns
    std::unique_ptr<Dataset> afa; // net, VAT and gross per rate and mark
    ReportItem* Cim;  // "SZÁMLA" or "STORNÓ SZÁMLA"
    ReportItem* ksz;  // "Készült N példányban"
    ReportItem* pld;  // "N. példány (eredeti)" / "(másolat)"
    ReportItem* szam; // "Azaz: ..."

    // Reads the invoice; the title follows its storno flag and the VAT summary its rates.
    void openData(int thazId, int ev, int bizszam);
    bool isStorno() const;
    // Sheets first..last, each labelled with its number and "Készült count példányban".
    void setSheets(int first, int last, int count);
    // One sheet marked "MINTA!" and "Nem adható ki!".
    void setSample();

    // The VAT summary's lines: mark, net, VAT, gross as printed, at most three, and the
    // sums; exposed for tests.
    QStringList vatLines() const;
    QString vatTotals() const;

    // "Azaz: " + the whole amount in words + " Ft."; a negative amount as "mínusz " and the
    // words of its absolute value.
    static QString amountLine(double gross);
    // Stored digits in groups joined by "-" (tax number 8-1-2, bank account 8-8-8).
    static QString grouped(const QString& digits, const QList<int>& sizes);

private:
    class SheetSource;
    void fillVatSummary();

    std::unique_ptr<SheetSource> m_source;
    bool m_sample = false;
    int m_count = 1;
    // The three lines of the VAT summary (mark, net, VAT, gross), the closing line and
    // the totals row.
    ReportItem* m_vat[3][4] = {};
    ReportItem* m_vatLine = nullptr;
    ReportItem* m_vatSumCaption = nullptr;
    ReportItem* m_vatSum[3] = {};
};

// Printing the current outgoing invoice: the copies, the print dialog, the counter and the
// sheets.
namespace KszlPrint {

// Prints the invoice (THAZID, EV, BIZSZAM). Returns true when copies were counted (the
// caller re-reads the head list).
bool printInvoice(QWidget* parent, int thazId, int ev, int bizszam);

} // namespace KszlPrint

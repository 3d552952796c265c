#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <memory>

class Dataset;

// What the invoice lists share: A4 landscape, 8-point text, the margins of the working
// context, and a page header with the condominium's three lines at the top left, date and
// page at the top right, the title and the period line under them.
struct InvoiceListHeader
{
    ReportItem* Haz = nullptr;
    ReportItem* Varos = nullptr;
    ReportItem* Utca = nullptr;
    ReportItem* Cim = nullptr;     // the title line
    ReportItem* Idoszak = nullptr; // the period line(s)

    void build(Report& r, ReportDataSource* source, int periodLines);
    void setCondominium(const QString& nev, const QString& varos, const QString& utca);
};

// "Számlák adatai": the settlement rows of LIKVID grouped by partner and by invoice, each
// line, group and the whole list with its debit, credit, side mark and balance. A4
// landscape.
class TRptLikvid : public Report
{
public:
    TRptLikvid();
    ~TRptLikvid() override;

    std::unique_ptr<Dataset> Ds;
    InvoiceListHeader header;
    ReportItem* Idoszak; // the period line
    ReportGroup* partnerGroup;
    ReportGroup* invoiceGroup;

    void setCondominium(const QString& nev, const QString& varos, const QString& utca);
    // The report title and its line in the page header.
    void setListTitle(const QString& title);

    // "T" when the debit is at least the credit, "K" when less, blank when equal.
    static QString sideMark(double debit, double credit);
    // "K-" or "S-" by the kind, the number with six digits, "/" and the year.
    static QString invoiceNumber(const QString& mps, const QVariant& bizszam, const QVariant& ev);

protected:
    enum class Variant { Condominium, AllCondominiums };
    explicit TRptLikvid(Variant v);

    // The debit and credit sums of a band, its side mark and balance after them.
    void amounts(ReportBand& band, bool sums, bool bold);

private:
    DatasetReportSource m_source;
    QString m_groupInvoice;
};

// "Számlák adatai" over every condominium: the representative's name and address at the
// top, the booking date column, and a group per invoice number with its condominium.
class TRptLikvidAll : public TRptLikvid
{
public:
    TRptLikvidAll();

    ReportItem* Nev; // the common representative's name and address (plain text)
    ReportItem* Cim2;

    void setRepresentative(const QString& nev, const QString& cim);
};

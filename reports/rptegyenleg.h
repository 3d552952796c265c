#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <QColor>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

class Dataset;

// What the two balance notices share: the owner's lines of the period from EGYENLEG, the
// balance before the period (ds), the totals up to its end (lakoegy), the opening line, the
// totals, the balance line, the payment request with the account and the signature.
class EgyenlegReport : public Report
{
public:
    ~EgyenlegReport() override;

    QString IdoszakText; // from ". - " to "."
    QString TolText;     // "yyyy.mm.dd"
    QString IgText;      // "yyyy.mm.dd"
    QString NaponBelul;  // days of the payment request

    std::unique_ptr<Dataset> qryEgyenleg;
    std::unique_ptr<Dataset> ds;      // before the period, per unit and resident
    std::unique_ptr<Dataset> lakoegy; // up to the end, per unit and resident

    ReportItem* QRLabel3 = nullptr;  // the period
    ReportItem* QRLabel23 = nullptr; // the payment request
    ReportItem* QRLabel36 = nullptr; // the account under the request
    ReportItem* QRMemo1 = nullptr;   // the message
    ReportItem* QRLabel27 = nullptr; // the representative
    ReportItem* QRLabel6 = nullptr;  // his telephone
    ReportItem* balanceLabel = nullptr;
    ReportGroup* QRGroup1 = nullptr;

    // The message lines of the notice.
    void setMessage(const QStringList& lines);
    // White background and black text on the shaded elements instead of gray and white.
    void setInkSaving(bool on);

    // The figures of the owner of a row (also for tests).
    struct Figures {
        double openT = 0; // debit balance before the period (above 0 or not)
        double openK = 0; // credit balance before the period
        double sumT = 0;  // the period's debits
        double sumK = 0;  // the period's credits
        double closeT = 0; // every debit up to the end
        double closeK = 0; // every credit up to the end
    };
    // "Tartozás: 1 500 Ft", "Túlfizetés: 1 500 Ft" or "Egyenleg: 0 Ft".
    static QString balanceText(double closeT, double closeK);
    // The request's text for a closing balance (empty when there is no debt).
    static QString requestText(double closeT, double closeK, const QString& days);
    // An opening cell: ",0 Ft" above 0, else "-".
    static QString openingText(double v);

protected:
    EgyenlegReport(bool all, const QString& title);
    // Opens the three datasets for the period.
    virtual void openData() = 0;
    // The page header's owner texts: of the row, or of the relationship when there is none.
    QString head(const ReportContext& c, const QString& field) const;
    // The opening and closing rows of the unit and resident.
    void loadFigures(const ReportContext& c);

    bool m_all;
    Figures m_fig;
    QHash<QString, QString> m_head; // LAKONEV, ALBETETSZAM, LEVIRSZ, LEVVAROS, LEVCIM, CIM

private:
    void applyColours();
    DatasetReportSource m_source;
    QList<ReportItem*> m_shaded;
    bool m_inkSaving = false;
};

// "Egyenleg Közlő": the notice of one owner of one unit.
class Trepegyenlegkozolo : public EgyenlegReport
{
public:
    Trepegyenlegkozolo();
    int AlbId = 0;
    int LakoId = 0;

protected:
    void openData() override;
};

// "Egyenlegközlő": every owner with lines in the period, one owner and unit a page.
class TrepEgyenlegmind : public EgyenlegReport
{
public:
    TrepEgyenlegmind();
    // 0 by name, 1 by mailing address, 2 by unit number.
    int Rendezes = 0;

protected:
    void openData() override;
};

#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <QDate>
#include <memory>

class Dataset;
class QMenu;
class QWidget;

// The late-interest lists and letters. Every form has the same page header: the current
// condominium's name, postcode and city, and street at the left (plain labels), the date of
// printing and the page number at the right, the form's title in the middle; the version in
// the page footer.
class KeskamReport : public Report
{
public:
    ~KeskamReport() override;

    std::unique_ptr<Dataset> ds;
    ReportItem* Haz = nullptr;
    ReportItem* Varos = nullptr;
    ReportItem* Utca = nullptr;

    // Name, "postcode city" and street of the condominium.
    void setCondominium(int thazId);
    void open(const QString& sql, const QVariantList& binds);

protected:
    // contextMargins: the left and right margin of the working context when printing.
    KeskamReport(const QString& title, bool landscape, bool contextMargins,
                 double headerHeight = 24);
    double width() const { return m_width; }
    ReportBand& header() { return *m_header; }

private:
    DatasetReportSource m_source;
    double m_width;
    ReportBand* m_header;
};

// "Késedelmi kamat elszámolás": the computed lines of one owner or of the whole house.
class TrptKeskam1 : public KeskamReport
{
public:
    TrptKeskam1();
    ReportBand* summaryBand;
    static QString sql(bool oneOwner);
};

// "Összesített késedelmi kamat elszámolás": the interest of every owner.
class TrptKeskam2 : public KeskamReport
{
public:
    TrptKeskam2();
    static QString sql();
};

// "Késedelmi kamatlista": the last charge of every owner.
class TrptKeskaml_2 : public KeskamReport
{
public:
    TrptKeskaml_2();
    static QString sql();
};

// "Késedelmi kamatlista": the charges of one owner in an interval.
class TrptKeskaml_3 : public KeskamReport
{
public:
    TrptKeskaml_3();
    ReportItem* tol;
    ReportItem* ig;
    static QString sql();
};

// "Késedelmi kamat-levél" on the owner's last charge.
class TrptKeskaml_4 : public KeskamReport
{
public:
    TrptKeskaml_4();
    ReportItem* Szoveg;
    ReportItem* kklbl;
    static QString sql();
    // The letter's text from the owner's latest charge row.
    static QString text(const QDate& klevtol, const QDate& klevig, double kamatft,
                        const QDate& datum, const QDate& fizhat);
};

// "Késedelmi kamat-levél" on the charges of a period.
class TrptKeskaml_5 : public KeskamReport
{
public:
    TrptKeskaml_5();
    ReportItem* Szoveg;
    ReportItem* kklbl;
    static QString sql();
    static QString text(const QDate& from, const QDate& to, double total);
};

// The launchers of the two late-interest windows; `caption` is the menu item's caption (the
// spreadsheet's title).
namespace KeskamLists
{
// The computation window.
void ownerStatement(QWidget* owner, int thazId, int albId, int lakoId, const QString& caption);
void houseStatement(QWidget* owner, int thazId, const QString& caption);
void ownerSummary(QWidget* owner, int thazId, const QString& caption);
// The charging window.
void lastCharges(QWidget* owner, int thazId, const QString& caption);
void ownerInterval(QWidget* owner, int thazId, int albId, int lakoId, const QString& caption);
void lastChargeLetter(QWidget* owner, int thazId, int albId, int lakoId, const QString& caption);
void periodLetter(QWidget* owner, int thazId, int albId, int lakoId, const QString& caption);

// The signature under the letters: the common representative and his role.
QString signature(int thazId);

// Opens the menu of a list button where the mouse is, or under the button when the mouse is
// away from the window (the button pressed by keys), where the keys go on choosing in it.
void popup(QMenu* menu, QWidget* button);
} // namespace KeskamLists

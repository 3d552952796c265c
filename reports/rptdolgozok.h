#pragma once

#include "platform/report/report.h"
#include "reports/reportsource.h"

#include <QString>
#include <memory>

class Dataset;
class QWidget;

// "Dolgozók és szerepek": every active employee with a role in some condominium, under the
// employee's name and base role, one line per condominium role.
class Trepldolgszerep : public Report
{
public:
    Trepldolgszerep();
    ~Trepldolgszerep() override;

    std::unique_ptr<Dataset> qry1; // base roles of the employees
    std::unique_ptr<Dataset> qry2; // the condominium roles (the report's rows)

    void openData();

private:
    // The base-role row of the employee of the printed row.
    QVariant baseRole(const ReportContext& c, const QString& field) const;

    DatasetReportSource m_source;
};

// "Társasházak,dolgozók és szerepek": every condominium with the employees holding a role
// there other than the two built-in ones.
class Trephazdolg : public Report
{
public:
    Trephazdolg();
    ~Trephazdolg() override;

    std::unique_ptr<Dataset> qry1;

    void openData();

private:
    DatasetReportSource m_source;
};

// Launchers of the main menu: the spreadsheet question, then the workbooks or the print
// sequence. caption is the menu item's caption.
void DolgozkSzerepek1Click(QWidget* owner, const QString& caption);
void TrsashzakDolgozok1Click(QWidget* owner, const QString& caption);

// The employees window's "Listák" entries: printed or previewed without the question.
void printEmployeeList(QWidget* owner, const QString& list);

void registerEmployeeListCommands();

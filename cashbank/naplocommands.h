#pragma once

#include <QDate>
#include <QString>

class QWidget;
class TRptbnknaplo;

// The bank and cash journals and turnovers of the list menu: the SQL of each list, the
// balance carried into an empty bank period and the road after the dialog (busy window,
// spreadsheet or print). Ids and dates are bound.
namespace Journals {

// The balance an empty bank period starts with: the closing of the account's last
// statement day before the period, else its opening row dated on or before the start,
// else 0; whole forints, with the notice of the step reached and the account caption.
struct Carried
{
    double value = 0;
    QString notice;
    QString caption; // name + account number; empty when nothing was found
};
Carried carriedBalance(int thazId, int bankId, const QDate& from);

// Re-chains the account's statements from the condominium's start of management; a
// refusal is shown and the journal goes on.
void rechain(QWidget* owner, int thazId, int bankId);

// Opens the bank journal's rows and fills its header (and the carried balance when the
// period has no items).
void openBankJournal(TRptbnknaplo& r, int thazId, int bankId, const QDate& from,
                     const QDate& to);

// The lists after their dialog; listName is the menu item's caption (spreadsheet title).
void bankJournal(QWidget* owner, const QString& listName, int bankId, const QDate& from,
                 const QDate& to);
void cashJournal(QWidget* owner, const QString& listName, int bankId, const QDate& from,
                 const QDate& to);
void bankTurnover(QWidget* owner, const QString& listName, const QDate& from, const QDate& to,
                  bool currentOnly);
void cashTurnover(QWidget* owner, const QString& listName, const QDate& from, const QDate& to);
void withoutCostCentre(QWidget* owner, const QString& listName, bool cash, int bankId,
                       const QDate& from, const QDate& to);

// The period caption of the lists: from + " - " + to + " időszakról".
QString periodText(const QDate& from, const QDate& to);

} // namespace Journals

// Attaches the six list commands to the main menu.
void registerJournalCommands();

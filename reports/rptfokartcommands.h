#pragma once

#include <QDate>
#include <QString>

#include "reports/rptfokartquery.h"

class QWidget;

// The ledger card and the ledger turnover of the lists menu: after the account and period
// dialog, the busy window, the query and then the spreadsheet or the print sequence.
namespace LedgerLists {

// listName is the menu item's caption (the spreadsheet's title).
void card(QWidget* owner, const QString& listName, const QDate& from, const QDate& to,
          const LedgerAccountChoice& account);
void turnover(QWidget* owner, const QString& listName, const QDate& from, const QDate& to,
              const LedgerAccountChoice& account);

} // namespace LedgerLists

// "Főkönyvi karton" and "Főkönyvi forgalom" of the main menu.
void Fknyvikarton1Click(QWidget* owner, const QString& listName);
void Fknyviforgalom1Click(QWidget* owner, const QString& listName);

void registerLedgerLineCommands();

#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class QWidget;

// The journal-ledger turnover lists by column, row, title and month and the check of the
// columns: after their period dialogs, the busy window, the query and then the spreadsheet
// or the print sequence.
namespace NfktLists
{

// listName is the menu item's caption (the spreadsheet's title); `rovat` a journal-ledger
// row code (Null for all), `jogcim` a legal-title code (empty for all).
void itemised(QWidget* owner, const QString& listName, const QDate& from, const QDate& to,
              const QVariant& rovat);
void byRow(QWidget* owner, const QString& listName, const QDate& from, const QDate& to,
           const QVariant& rovat);
void summed(QWidget* owner, const QString& listName, const QDate& from, const QDate& to);
void monthsByTitle(QWidget* owner, const QString& listName, const QDate& from, const QDate& to,
                   const QVariant& rovat);
void monthsByRow(QWidget* owner, const QString& listName, const QDate& from, const QDate& to);
void months(QWidget* owner, const QString& listName, const QDate& from, const QDate& to);
void titleMonthsByRow(QWidget* owner, const QString& listName, const QDate& from, const QDate& to,
                      const QString& jogcim);
void titleMonthsByColumn(QWidget* owner, const QString& listName, const QDate& from,
                         const QDate& to);
void columnCheck(QWidget* owner, const QString& listName, const QDate& from, const QDate& to);

} // namespace NfktLists

// The nine commands of the lists menu.
void Knyvelsibizonylatokrovatonknttteles1Click(QWidget* owner, const QString& listName);
void Naplfknyvforgalomrovatonknt1Click(QWidget* owner, const QString& listName);
void Naplfknyvforgalomoszloponknt1Click(QWidget* owner, const QString& listName);
void Naplfknyvforgalomhavibontsbanjogcmenknt1Click(QWidget* owner, const QString& listName);
void Naplfknyvforgalomhavibontsbanrovatalbontsonknt1Click(QWidget* owner, const QString& listName);
void Naplfknyvforgalomhavibontsban1Click(QWidget* owner, const QString& listName);
void Jogcmenkntiforgalomhavibontsbanrovatalbontsonknt1Click(QWidget* owner,
                                                            const QString& listName);
void JogcmenkntiforgalomhavibontsbanNFKrovatonknt1Click(QWidget* owner, const QString& listName);
void Naplfknyvrovatokellenrzse1Click(QWidget* owner, const QString& listName);

void registerNfktCommands();

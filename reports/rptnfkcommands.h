#pragma once

#include <QDate>
#include <QString>

class QWidget;

// The journal-ledger by document and by month of the lists menu: after the period dialog,
// the busy window, the query and then the spreadsheet or the print sequence.
namespace NfkLists {

// listName is the menu item's caption (the spreadsheet's title).
void byDocument(QWidget* owner, const QString& listName, const QDate& from, const QDate& to);
void byMonth(QWidget* owner, const QString& listName, const QDate& from, const QDate& to);

} // namespace NfkLists

// "Naplófőkönyv bizonylatonként" and "Naplófőkönyv havi összesítő" of the main menu.
void Naplfknyv1Click(QWidget* owner, const QString& listName);
void Naplfknyvhavisszest1Click(QWidget* owner, const QString& listName);

void registerNfkCommands();

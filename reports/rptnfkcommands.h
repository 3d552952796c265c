#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class NfkListReport;
struct NfkQuery;
class QWidget;

// The journal-ledger by document and by month of the lists menu: after the period dialog,
// the busy window, the query and then the spreadsheet or the print sequence.
namespace NfkLists {

// One run of a list: the busy window, a fresh report from `make` with the query's rows, the
// condominium's lines and the period label, `setup` for the list's own settings, then the
// spreadsheet (with `filter` as its subtitle) or the print sequence. A database error is
// shown after the busy window has gone.
void runJob(QWidget* owner, const QString& listName, const NfkQuery& q, const QString& filter,
            const std::function<std::unique_ptr<NfkListReport>()>& make,
            const std::function<void(NfkListReport&)>& setup);

template <class Rpt>
void run(QWidget* owner, const QString& listName, const NfkQuery& q, const QString& filter,
         const std::function<std::unique_ptr<Rpt>()>& make, const std::function<void(Rpt&)>& setup)
{
    runJob(owner, listName, q, filter, make,
           [&](NfkListReport& r) { setup(static_cast<Rpt&>(r)); });
}

// listName is the menu item's caption (the spreadsheet's title).
void byDocument(QWidget* owner, const QString& listName, const QDate& from, const QDate& to);
void byMonth(QWidget* owner, const QString& listName, const QDate& from, const QDate& to);

} // namespace NfkLists

// "Naplófőkönyv bizonylatonként" and "Naplófőkönyv havi összesítő" of the main menu.
void Naplfknyv1Click(QWidget* owner, const QString& listName);
void Naplfknyvhavisszest1Click(QWidget* owner, const QString& listName);

void registerNfkCommands();

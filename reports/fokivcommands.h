#pragma once

#include "reports/fokiv.h"

#include <QDate>
#include <QString>

class QWidget;

// The trial balances of the lists menu: the period dialog with its two boxes ticked, then
// the rows, and the spreadsheet or the print sequence in the command's shape.
namespace FokivLists
{

struct Options {
    QDate from;
    QDate to;
    bool hideZero = true;       // "A nullás tételeket ne jelenítse meg"
    bool withoutClosing = true; // "Az éves záró tételekkel ne számoljon"
};

// The dialog; false when cancelled.
bool ask(QWidget* owner, Options* o);
// One run after the dialog; listName is the menu item's caption (the spreadsheet's title).
void run(QWidget* owner, const QString& listName, FokivShape shape, const Options& o);

} // namespace FokivLists

// "Főkönyvi kivonat", "... gyűjtőszámlákra" and "... összesítő" of the main menu.
void Fknyvikivonat1Click(QWidget* owner, const QString& listName);
void Fknyvikivonatgyjtszmlkra1Click(QWidget* owner, const QString& listName);
void Fknyvikivonatsszest1Click(QWidget* owner, const QString& listName);

void registerFokivCommands();

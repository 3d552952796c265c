#pragma once

#include <QString>

class QWidget;

// The balance summaries and the charges by legal title of the lists menu: the period, then
// the printed list or the spreadsheet. listName is the menu item's caption.
void Egyenlegsszestalbettenknt1Click(QWidget* owner, const QString& listName);
void Egyenlegsszesthavibontsban1Click(QWidget* owner, const QString& listName);
void Egyenlegszzestalbettekreidszakonknt1Click(QWidget* owner, const QString& listName);
void Elrsokjogcmszerinthavibontsban1Click(QWidget* owner, const QString& listName);

void registerAlbetetListCommands();

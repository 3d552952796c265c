#pragma once

#include <QString>

class QWidget;

// The lists of the "Törzslisták" menu over the master data kept here. The caller has
// checked the right; caption is the menu item's caption (the spreadsheet's list title).

// "Számlatükör/Rovatok": the chart of accounts for double-entry books, the journal-ledger
// rows for single-entry ones.
void Szmlatkr1Click(QWidget* owner, const QString& caption);
// "Költségnemek".
void Kltsgnemek2Click(QWidget* owner, const QString& caption);
// "SzMSz minta": the template straight into the preview.
void SzMSzminta1Click(QWidget* owner);

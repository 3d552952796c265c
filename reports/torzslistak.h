#pragma once

#include <QString>

class QWidget;

// The lists of the "Törzslisták" menu. The caller has checked the right; caption is the
// menu item's caption (the spreadsheet's list title).

// "Partnerek adatai".
void Partnerekadatai1Click(QWidget* owner, const QString& caption);

// "Jogcímek adatai": the legal titles with their posting rows, from the view of the current
// bookkeeping kind.
void Jogcmekadatai1Click(QWidget* owner, const QString& caption);

#pragma once

#include <QString>

#include <initializer_list>

class QWidget;

// Pieces the incoming and outgoing invoice editors share: the number as the editors show it,
// the item amounts, and the moving keys of their plain text fields.
namespace SzlaEdit
{

// "S-000013/2024": the kind's letter, the number padded with zeros to six digits, the year.
QString numberText(QChar kind, qint64 number, int year);

// The amounts of an item from its net amount and VAT rate (percent): VAT is net x rate x 0.01
// in whole forints with halves to the even neighbour, gross is net + VAT.
struct Amounts {
    double netto = 0;
    double afa = 0;
    double brutto = 0;
};
Amounts fromNet(double netto, double kulcs);

// The net amount of quantity x unit price, unrounded; nothing to change (false) when the net
// amount is already that product and not 0.
bool netFromPrice(double mennyiseg, double egysegar, double netto, double* result);

// Enter and Down move to the next control, Up to the previous one (Shift reverses), in the
// given plain fields of a dialog (the number, date and lookup fields move by themselves).
void moveKeys(QWidget* dialog, std::initializer_list<QWidget*> fields);

} // namespace SzlaEdit

#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// Numbers typed through a mask (tax number, bank account and counter-account number,
// postcode, a date of a filter): the edit shows the mask's hyphens, the database keeps the
// typed characters alone.
namespace MaskedText
{

inline constexpr char kAdoszam[] = "00000000-0-00; ";
inline constexpr char kBankszam[] = "########-########-########; ";
inline constexpr char kIrszam[] = "0000; ";

// The edit: focus from the keyboard or a click behind the typed characters puts the cursor
// on the first free position.
QLineEdit* makeEdit(const char* mask, QWidget* parent);

// The first position still to be typed, -1 when the mask is full.
int firstFree(const QLineEdit* e);
// Something typed, but not every position.
bool incomplete(const QLineEdit* e);

// The stored form: the mask's own characters dropped, an unfilled position inside the
// number read as a blank, unfilled positions at its end dropped (nothing typed: "").
QString stored(const QLineEdit* e);
void setStored(QLineEdit* e, const QString& value);
// A stored value as the edit shows it, for print: the mask's characters between what was
// typed, none after it (a 16-digit account number is "11773016-24681353").
QString shown(const char* mask, const QString& value);

} // namespace MaskedText

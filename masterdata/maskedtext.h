#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// Numbers typed through a mask (tax number, bank account number, postcode): the edit shows
// the mask's hyphens, the database keeps the typed characters alone.
namespace MaskedText {

inline constexpr char kAdoszam[] = "00000000-0-00; ";
inline constexpr char kBankszam[] = "########-########-########; ";
inline constexpr char kIrszam[] = "0000; ";

QLineEdit* makeEdit(const char* mask, QWidget* parent);

// The stored form: the mask's own characters dropped, an unfilled position inside the
// number read as a blank, unfilled positions at its end dropped (nothing typed: "").
QString stored(const QLineEdit* e);
void setStored(QLineEdit* e, const QString& value);

} // namespace MaskedText

#pragma once

#include <QString>
#include <QStringList>

// The Word templates the program ships in the "sablonok" folder of the program folder.
namespace Sablonok
{

inline constexpr char kEgyenlegkozlo[] = "Egyenlegkozlo.docx";
inline constexpr char kNullasigazolas[] = "Nullasigazolas.docx";
// The owner's letters of the current account window: the notice with the table of the
// year's lines, and the payment reminder.
inline constexpr char kEgyenlegkozloTablazat[] = "Egyenlegkozlo_tablazattal.docx";
inline constexpr char kFizetesiFelszolitas[] = "Fizetesi_felszolitas.docx";
// The reminder of the debtors list with every bookmark it fills and the table of the lines.
inline constexpr char kFizetesiFelszolitasLista[] = "Fizetesi_felszolitas_lista.docx";

// The template folder: the program folder's "sablonok", with the shipped templates written
// into it when they are missing. When the program folder cannot be written, a "sablonok"
// folder of the user's data takes its place.
QString folder();
// Writes the shipped templates that are missing from dir; the names written.
QStringList install(const QString& dir);

} // namespace Sablonok

#pragma once

#include <QString>
#include <functional>

// The unit-import template: a protected workbook of one sheet in which the units of the
// current condominium are typed, and which TfrmEloirfeld reads back. Its layout is the
// contract between the two.
namespace UnitTemplate
{

// Fixed passwords of the template's sheet and workbook protection. They keep users from
// changing the layout by accident; they protect no secret (the file format's protection is a
// plain hash) and the reader does not need them.
inline constexpr char kSheetPassword[] = "R8gudnoT";
inline constexpr char kBookPassword[] = "TamOsvl284";

inline constexpr char kSheetName[] = "Zembolite program listája";

// Data rows are 2 to n + 1; the lists start in row 10001 (0-based row 10000).
inline constexpr int kFirstDataRow = 1;
inline constexpr int kListRow = 10000;
inline constexpr int kMaxUnits = 9999;
// Column indexes (0-based): A .. AC hold the data, AD .. AI the lists.
enum Column {
    ColHsz = 0,    // A "Házszám*"
    ColLepcsohaz,  // B
    ColEmelet,     // C
    ColAjto,       // D
    ColAlbszam,    // E
    ColHrsz,       // F
    ColTulHanyad,  // G
    ColLakokSzama, // H
    ColTerulet,    // I
    ColLegm3,      // J
    ColSzoba,      // K
    ColFelszoba,   // L
    ColJelleg,     // M
    ColKomfort,    // N
    ColTulViszony, // O
    ColKtgh,       // P
    ColBeftip,     // Q
    ColVizoras,    // R
    ColViztol,     // S
    ColGarazsDb,   // T
    ColGarazsM2,   // U
    ColTeraszDb,   // V
    ColTeraszM2,   // W
    ColErkelyDb,   // X
    ColErkelyM2,   // Y
    ColTaroloDb,   // Z
    ColTaroloM2,   // AA
    ColGkbeallDb,  // AB
    ColGkbeallM2,  // AC
    ColCount,
    ListJelleg = ColCount, // AD unit characters
    ListKomfort,           // AE comfort levels
    ListTulViszony,        // AF ownership types
    ListKtgh,              // AG cost centres of the condominium
    ListBeftip,            // AH payment types
    ListIgenNem,           // AI yes / no
    ColThazId,             // AJ10001: the condominium's id
    ColUnitCount,          // AK10002: n
};
inline constexpr int kThazIdRow = kListRow;        // AJ10001
inline constexpr int kUnitCountRow = kListRow + 1; // AK10002

// The mandatory (starred) columns.
inline constexpr int kMandatory[] = {ColHsz,        ColJelleg, ColKomfort,
                                     ColTulViszony, ColBeftip, ColVizoras};

// "A", "AD", ...
QString columnName(int col);
QString cellName(int row, int col);
// The title of a data column in row 1, as the template writes it.
QString columnTitle(int col);

// Writes the template for n units of condominium thazId to path, with the lists read from the
// code tables. step is called once per column set up. False with the reason in error when the
// file cannot be written; a database error escapes as DbError.
bool build(const QString& path, int thazId, int n, QString* error,
           const std::function<void()>& step = {});

} // namespace UnitTemplate

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Reading filled spreadsheets back into the database: the units of the unit-import template
// and the charges of the charge-import sheet. An import is one transaction: all its rows are
// stored or none. A workbook of another layout, a row with a value that cannot be stored, a
// refusal of the database or the user's stop leaves nothing of it behind.

// What an import did, or why it stored nothing.
struct ImportSummary {
    int imported = 0;
    int zeroRows = 0;    // charge rows without an amount (nothing to import)
    QStringList skipped; // rows left out on purpose, "5. sor: reason", in row order
    QStringList refused; // rows that stop the import, "5. sor: reason", in row order

    void skip(int sheetRow, const QString& why);
    void refuse(int sheetRow, const QString& why);
    // The closing message: the count with `doneText` after it, then the skipped rows.
    QString text(const QString& doneText) const;
    // The message of an import stopped by its refused rows.
    QString refusedText() const;
};

// Progress of a run: position and maximum of the bar, after each step. The caller keeps
// processing events there; a stop flag it sets is looked at before every row.
using ImportProgress = std::function<void(int position, int maximum)>;

enum class ImportStatus {
    Done,
    Cancelled,        // stopped by the user; nothing was stored
    Refused,          // wrong layout, refused rows or a database refusal; message says why
    ReadError,        // the file cannot be read; message holds the reader's text
    WrongCondominium, // units: the template belongs to another condominium
    MissingValues,    // units: mandatory cells are empty
};

inline constexpr char kImportCancelled[] =
    "Az importálás megszakítva: a munkafüzet egyetlen sora sem került be.";

namespace UnitImport
{

using Status = ImportStatus;

struct Result {
    Status status = Status::Done;
    QStringList emptyCells; // "A3", "M4", ... of MissingValues
    QString message;        // ReadError and Refused
    ImportSummary summary;
};

inline constexpr char kWrongCondominium[] =
    "Hiba! Az albetétek nem importálhatóak, a dokumentumban szereplő társasház nem egyezik "
    "meg a jelenlegi társasházzal, \nvagy az excel tábla eredeti szerkezete módosításra "
    "került!";
inline constexpr char kDone[] = " Albetét sikeresen importálva";

// Reads the template at path and inserts one unit of condominium thazId per data row
// through ALBETET_INSERT, all in one transaction; *stop set (from progress) rolls it back.
Result run(const QString& path, int thazId, const ImportProgress& progress = {},
           const bool* stop = nullptr);

} // namespace UnitImport

namespace ChargeImport
{

using Status = ImportStatus;

struct Result {
    Status status = Status::Done;
    QString message; // ReadError and Refused
    ImportSummary summary;
};

inline constexpr char kDone[] = " előírás sikeresen importálva";
inline constexpr int kMaxRows = 65536;
// Row 1 of the charge sheet: the column names of the list it is made from.
inline constexpr const char* kTitles[] = {"ID",      "THAZ_ID", "LAKO_ID",   "NEV",    "CIM",
                                          "ERVVTOL", "ERVIG",   "JOGCIMKOD", "JOGCIM", "OSSZEG"};

// Reads the charge sheet at path and inserts a charge rule through ALB_ELOIR_INSERT for every
// row with an amount, all in one transaction; *stop set (from progress) rolls it back. Rules
// already present (same unit, person, legal title and start) and rows of another condominium
// than thazId are skipped; a row reaching a closed year of the condominium refuses the import.
Result run(const QString& path, int thazId, const ImportProgress& progress = {},
           const bool* stop = nullptr);

} // namespace ChargeImport

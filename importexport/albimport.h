#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Reading filled spreadsheets back into the database: the units of the unit-import template
// and the charges of the charge-import sheet. Both skip the rows they cannot store and say
// which and why.

// What an import did.
struct ImportSummary {
    int imported = 0;
    int zeroRows = 0;    // charge rows without an amount (nothing to import)
    QStringList skipped; // "5. sor: reason", in row order

    void skip(int sheetRow, const QString& why);
    // The closing message: the count with `doneText` after it, then the skipped rows.
    QString text(const QString& doneText) const;
};

// Progress of a run: position and maximum of the bar.
using ImportProgress = std::function<void(int position, int maximum)>;

namespace UnitImport
{

enum class Status {
    Done,
    WrongCondominium, // the template belongs to another condominium, or its layout changed
    MissingValues,    // mandatory cells are empty; nothing was imported
    ReadError,        // the file cannot be read
};

struct Result {
    Status status = Status::Done;
    QStringList emptyCells; // "A3", "M4", ... of MissingValues
    QString error;          // ReadError
    ImportSummary summary;
};

inline constexpr char kWrongCondominium[] =
    "Hiba! Az albetétek nem importálhatóak, a dokumentumban szereplő társasház nem egyezik "
    "meg a jelenlegi társasházzal, \nvagy az excel tábla eredeti szerkezete módosításra "
    "került!";
inline constexpr char kDone[] = " Albetét sikeresen importálva";

// Reads the template at path and inserts one unit of condominium thazId per data row
// through ALBETET_INSERT, each in its own transaction.
Result run(const QString& path, int thazId, const ImportProgress& progress = {});

} // namespace UnitImport

namespace ChargeImport
{

struct Result {
    bool ok = true;
    QString error; // the file cannot be read
    ImportSummary summary;
};

inline constexpr char kDone[] = " előírás sikeresen importálva";
inline constexpr int kMaxRows = 65536;

// Reads the charge sheet at path and inserts a charge rule through ALB_ELOIR_INSERT for every
// row with an amount. Rows of another condominium than thazId, and rows whose validity
// reaches a closed year of the condominium, are refused.
Result run(const QString& path, int thazId, const ImportProgress& progress = {});

} // namespace ChargeImport

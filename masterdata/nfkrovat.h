#pragma once

#include <QString>

// The rules of the journal-ledger rows (ROVAT) over the 24 fixed columns (NFK): the kinds of
// columns, the counter-row choice, the proposal of a new row number and saving a row with
// its counter-row.
namespace NfkRovat {

// Columns 1 to 6 and 17 to 24 are two-sided: their rows may have a counter-row and are
// classed under balance-sheet lines. Columns 7 to 16 are one-sided (profit statement).
bool isTwoSided(int oszlop);
bool isOneSided(int oszlop);

// Texts of the counter-row choice.
inline const char* const kOneSidedRow = "Egyoldalú rovat! Nincs ellenrovat!";
inline const char* const kNotChoosable = "Ezeket a rovatokat nem választhatja!";
inline const char* const kItself = "A rovat önmaga nem válaszhtató!";
inline const char* const kSameSide = "Csak ellentétes rovatoldal válaszhtató!";

// Why a chosen row cannot be the counter-row of the row being edited (empty: it can). The
// edited row is judged by the side of the column chosen in its panel; ownId is 0 for a new
// row, which therefore never meets itself.
QString counterRowRefusal(int chosenOszlop, const QString& chosenTk, int chosenId, int ownId,
                          const QString& ownTk);

// The number proposed for a new row: 1 for an empty ledger, else the highest number + 1.
int nextRowNumber();

struct Row
{
    int id = 0; // 0 for a new row
    int rovat = 0;
    QString rovidnev;
    QString nev;
    int nfk = 0;
    QString tk;
    int ellenrovat = 0;
    int besorolas = 0;
};

// Saves the row through ROVAT_INSERT and, when it names a counter-row that exists exactly
// once, writes that row again with the saved row as its counter-row; each write in a
// transaction of its own. Returns the saved row's key; *savedKey holds it as soon as the
// first write is committed, also when the second one fails (DbError).
int save(const Row& row, int* savedKey = nullptr);

} // namespace NfkRovat

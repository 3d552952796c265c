/*
 * Keeps the rules of the journal-ledger rows: the column ranges, the counter-row checks, the next
 * row number, and a save that links a row and its counter-row. save writes the row first and its
 * counter-row only afterwards, because the second write needs the new key.
 */
#include "masterdata/nfkrovat.h"

#include "core/controls/codetable.h"
#include "core/session.h"

namespace NfkRovat {

bool isTwoSided(int oszlop)
{
    // Example: columns 6 and 17 are two-sided, 7 and 16 one-sided. 0, 25 and negatives fall in
    // neither kind.
    return (oszlop >= 1 && oszlop <= 6) || (oszlop >= 17 && oszlop <= 24);
}

bool isOneSided(int oszlop)
{
    return oszlop >= 7 && oszlop <= 16;
}

QString counterRowRefusal(int chosenOszlop, const QString& chosenTk, int chosenId, int ownId,
                          const QString& ownTk)
{
    // The checks run in this order, so a row in a one-sided column is refused as not choosable
    // even when it is the edited row itself.
    if (!isTwoSided(chosenOszlop))
        return QString::fromUtf8(kNotChoosable);
    if (ownId > 0 && chosenId == ownId)
        return QString::fromUtf8(kItself);
    // The sides are compared as exact strings.
    if (chosenTk == ownTk)
        return QString::fromUtf8(kSameSide);
    return {};
}

int nextRowNumber()
{
    const QVariant v = Session::conn().scalar(QStringLiteral("Select Max(Rovat)+1 From Rovat"));
    // Max is null on an empty table, which gives 1; with rows numbered up to 42 the proposal is
    // 43.
    return v.isNull() ? 1 : v.toInt();
}

namespace {
QVariantMap params(const Row& r)
{
    return {{QStringLiteral("ID"), r.id},
            {QStringLiteral("ROVAT"), r.rovat},
            {QStringLiteral("ROVIDNEV"), r.rovidnev},
            {QStringLiteral("NEV"), r.nev},
            {QStringLiteral("NFK"), r.nfk},
            {QStringLiteral("TK"), r.tk},
            {QStringLiteral("EROVAT"), r.ellenrovat},
            {QStringLiteral("BESOR"), r.besorolas}};
}
} // namespace

int save(const Row& row, int* savedKey)
{
    const QString proc = QStringLiteral("ROVAT_INSERT");
    const int key = CodeTable::write(proc, params(row), QStringLiteral("NEWID")).toInt();
    if (savedKey)
        *savedKey = key;
    // A row with no counter-row (0 or below) is done after the first write.
    if (row.ellenrovat <= 0)
        return key;
    const RowSet rs = Session::conn().select(
        QStringLiteral("select ID, ROVAT, ROVIDNEV, NEV, NFK, TK, BESOROLAS from ROVAT "
                       "where ID = ?"),
        {row.ellenrovat});
    // When no row, or more than one, has that ID, the counter-row is left untouched and the saved
    // key is still returned.
    if (rs.size() != 1)
        return key;
    Row counter;
    counter.id = rs.value(0, QStringLiteral("ID")).toInt();
    counter.rovat = rs.value(0, QStringLiteral("ROVAT")).toInt();
    counter.rovidnev = rs.value(0, QStringLiteral("ROVIDNEV")).toString();
    counter.nev = rs.value(0, QStringLiteral("NEV")).toString();
    counter.nfk = rs.value(0, QStringLiteral("NFK")).toInt();
    counter.tk = rs.value(0, QStringLiteral("TK")).toString();
    counter.besorolas = rs.value(0, QStringLiteral("BESOROLAS")).toInt();
    // The counter-row is written back with the fields just read, but now points at the saved row,
    // whatever counter-row it named before. The result of this second write is not used.
    counter.ellenrovat = key;
    CodeTable::write(proc, params(counter));
    return key;
}

} // namespace NfkRovat

/*
 * Pure rules for the posting rows of a legal title, with no window involved. These cover the
 * JOGCIM column names of each row, whether an account is set, which cost types and ledger columns
 * are offered, the save-time questions, the Accept defaults, repeat and balance checks, the write,
 * and the SQL of two lists. Rows are indexed 0 for bank, 1 for cash and 2 onwards for the posting
 * rows. The helpers that sum or scan start at kFirstPosting, so bank and cash never count in
 * shares, repeats or balances.
 */
#include "masterdata/jogcimrules.h"

#include "core/dataset.h"
#include "core/session.h"
#include "platform/report/numberformat.h"

#include <QLocale>

namespace JogcimRules {

namespace {

QVariant textOrNull(const QString& s)
{
    // An empty text goes to the database as NULL.
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QVariant valueOrNull(const QVariant& v)
{
    // A value that is invalid, null or has an empty string form becomes NULL.
    return (!v.isValid() || v.isNull() || v.toString().isEmpty()) ? QVariant() : v;
}

} // namespace

QString fkvColumn(int row)
{
    if (row == kBank)
        return QStringLiteral("BNKFKV");
    if (row == kCash)
        return QStringLiteral("PZTFKV");
    // Posting rows are numbered from 1, so row 2 gives FKV1 and row 6 gives FKV5. The same
    // numbering holds for TK and SZAZ below.
    return QStringLiteral("FKV%1").arg(row - kFirstPosting + 1);
}

QString tkColumn(int row)
{
    if (row == kBank)
        return QStringLiteral("BNKTK");
    if (row == kCash)
        return QStringLiteral("PZTTK");
    return QStringLiteral("TK%1").arg(row - kFirstPosting + 1);
}

QString szazColumn(int row)
{
    if (row == kBank)
        return QStringLiteral("BNKSZAZ");
    if (row == kCash)
        return QStringLiteral("PZTSZAZ");
    return QStringLiteral("SZAZ%1").arg(row - kFirstPosting + 1);
}

bool hasAccount(const QVariant& key)
{
    // A non-numeric text gives 0 from toLongLong, so it also counts as no account.
    return key.isValid() && !key.isNull() && !key.toString().isEmpty() && key.toLongLong() != 0;
}

std::optional<int> costTypeGroupKind(const QVariant& titleType)
{
    if (!titleType.isValid() || titleType.isNull())
        return std::nullopt;
    switch (titleType.toInt()) {
    case 3:
    case 4:
    case 5:
    case 8:
        return 0;
    case 9:
        return 1;
    default:
        return std::nullopt;
    }
}

namespace {

QList<int> columnsFor(const QVariant& groupKind, bool noCostType, int first, int second)
{
    // A group kind outside 0 and 1, a missing kind, or noCostType gives both columns. For example,
    // the bank row with kind 1 gives {2} and with no cost type gives {1, 2}.
    if (!noCostType && groupKind.isValid() && !groupKind.isNull()) {
        if (groupKind.toInt() == 0)
            return {first};
        if (groupKind.toInt() == 1)
            return {second};
    }
    return {first, second};
}

} // namespace

QList<int> bankColumns(const QVariant& groupKind, bool noCostType)
{
    return columnsFor(groupKind, noCostType, 1, 2);
}

QList<int> cashColumns(const QVariant& groupKind, bool noCostType)
{
    return columnsFor(groupKind, noCostType, 4, 5);
}

QString menuRoad()
{
    return QStringLiteral("Kódtárak/Jogcímek/Jogcímek");
}

namespace {

// The end of every question about a title that is saved as it is.
QString saveAnyway()
{
    return QStringLiteral("\nA jogcím később is javítható: %1.\nMenti így is?").arg(menuRoad());
}

} // namespace

bool takenByMoneyItems(const QVariant& titleType)
{
    // Only type numbers above kLastChargeType count. A missing type never counts.
    return titleType.isValid() && !titleType.isNull() && titleType.toInt() > kLastChargeType;
}

QList<int> emptyMoneyRows(const QVariant& titleType, const QList<Rule>& rules)
{
    QList<int> out;
    if (!takenByMoneyItems(titleType))
        return out;
    // Rows beyond the end of rules are skipped.
    for (int row : {kBank, kCash})
        if (row < rules.size() && !hasAccount(rules[row].fkv))
            out.append(row);
    return out;
}

QString emptyMoneyRowsQuestion(const QList<int>& rows)
{
    QStringList fields, items;
    for (int row : rows) {
        // The field names and item names are joined with " és ", so with both rows empty each list
        // names two items.
        fields << (row == kBank ? QStringLiteral("Bank könyvelési rovata")
                                : QStringLiteral("Pénztár könyvelési rovata"));
        items << (row == kBank ? QStringLiteral("banki") : QStringLiteral("pénztári"));
    }
    return QStringLiteral("A jogcím %1 üres, így az ilyen jogcímű %2 tétel nem könyvelhető.")
               .arg(fields.join(QStringLiteral(" és ")), items.join(QStringLiteral(" és ")))
        + saveAnyway();
}

bool isMoneyColumn(int column)
{
    return column >= 1 && column <= 5;
}

bool offeredForMoney(int column, const QList<int>& moneyColumns)
{
    // Column 0 and negative columns are never offered. A money column is offered only when it is
    // in moneyColumns, and any column above 5 always is. For example, with {1}, column 2 is
    // refused and column 6 is offered.
    return column > 0 && (moneyColumns.contains(column) || !isMoneyColumn(column));
}

double postingShare(const QList<Rule>& rules)
{
    double share = 0;
    // Only posting rows with an account add their percentage, so a percentage left on an empty row
    // does not count.
    for (int i = kFirstPosting; i < rules.size(); ++i)
        if (hasAccount(rules[i].fkv))
            share += rules[i].szaz;
    return share;
}

bool sharesTheWhole(double share)
{
    // The tolerance lets two-decimal rounding pass, so 99.996 counts as the whole and 99.99 does
    // not.
    return qAbs(share - 100) < 0.005;
}

QString unsharedQuestion(double share)
{
    return QStringLiteral("A jogcím bank- vagy pénztárrovata pénzeszköz sora, ezért a tétel "
                          "összegét a könyvelési rovatok kapják, százalékuk szerint. A "
                          "könyvelési rovatok százalékainak összege %1, nem 100 %: az ilyen "
                          "jogcímű bank- és pénztártétel nem könyvelhető.")
               .arg(NumberFormat::format(NumberFormat::Kind::Percent, share))
        + saveAnyway();
}

void applyDefaults(Rule& rule)
{
    if (hasAccount(rule.fkv)) {
        // A row with an account and a percentage of 0 gets 100, while a percentage that is already
        // set stays as it is.
        if (rule.szaz == 0)
            rule.szaz = 100;
        return;
    }
    // A key of 0 has no account, yet it is not empty, so such a row keeps its side and percentage.
    // Only an invalid, null or empty key clears them.
    if (!rule.fkv.isValid() || rule.fkv.isNull() || rule.fkv.toString().isEmpty()) {
        rule.tk = QVariant();
        rule.szaz = 0;
    }
}

int repeatedAccount(const QList<Rule>& rules, int row)
{
    // Bank and cash rows, rows outside the list and rows without an account always give -1.
    if (row < kFirstPosting || row >= rules.size() || !hasAccount(rules[row].fkv))
        return -1;
    // Returns the first other posting row with the same numeric key, so with accounts 5, 7, 5 on
    // rows 2 to 4, row 4 gives 2.
    for (int i = kFirstPosting; i < rules.size(); ++i)
        if (i != row && hasAccount(rules[i].fkv)
            && rules[i].fkv.toLongLong() == rules[row].fkv.toLongLong())
            return i;
    return -1;
}

int write(int id, const QString& kod, const QString& nev, const QVariant& tipus,
          const QVariant& ktgnemId, const QList<Rule>& rules)
{
    QVariantMap p{{QStringLiteral("ID"), id},
                  {QStringLiteral("KOD"), textOrNull(kod)},
                  {QStringLiteral("NEV"), textOrNull(nev)},
                  {QStringLiteral("TIPUS"), valueOrNull(tipus)},
                  {QStringLiteral("KTGNEMID"), valueOrNull(ktgnemId)}};
    // At most kRows rows are written, and any rows beyond that are ignored. A percentage is sent
    // as a number even when its row has no account.
    for (int i = 0; i < rules.size() && i < kRows; ++i) {
        p.insert(fkvColumn(i), valueOrNull(rules[i].fkv));
        p.insert(tkColumn(i), valueOrNull(rules[i].tk));
        p.insert(szazColumn(i), rules[i].szaz);
    }
    Transaction tr;
    const QVariantMap out = Session::conn().callProc(QStringLiteral("JOGCIM_INSERT"), p);
    // commit is reached only when callProc returns, so an exception leaves the transaction
    // uncommitted.
    tr.commit();
    // The new or written ID is read from the procedure's NEWID output; a missing output gives 0.
    return out.value(QStringLiteral("NEWID")).toInt();
}

} // namespace JogcimRules

namespace JogcimRules
{

bool Balance::balanced() const
{
    // Percentages are kept with two decimals.
    return qAbs(debit - credit) < 0.005;
}

Balance balanceOf(const QList<Rule>& rules)
{
    Balance b;
    // Only posting rows with an account count. A side that is neither "T" nor "K", including a
    // null side, adds to neither total.
    for (int i = kFirstPosting; i < rules.size(); ++i) {
        const Rule& r = rules[i];
        if (!hasAccount(r.fkv))
            continue;
        const QString side = r.tk.toString();
        if (side == QLatin1String("T"))
            b.debit += r.szaz;
        else if (side == QLatin1String("K"))
            b.credit += r.szaz;
    }
    return b;
}

QString unbalancedQuestion(const Balance& b)
{
    return QStringLiteral("A jogcím könyvelési rovatai nem egyenlegesek: a tartozik oldal "
                          "%1, a követel oldal %2. Az ilyen jogcímű tételt tartalmazó "
                          "bizonylat nem könyvelhető.")
               .arg(NumberFormat::format(NumberFormat::Kind::Percent, b.debit),
                    NumberFormat::format(NumberFormat::Kind::Percent, b.credit))
        + saveAnyway();
}

void openCostTypes(Dataset& ds)
{
    // The dataset is closed before its SQL is replaced and opened again.
    ds.close();
    ds.setSql(QStringLiteral(
        "select n.ID, n.NEV, n.TIPUS, t.NEV as CSOPNEV, t.TIPUS as CSOPTIPUS, t.ID as CSOPID "
        "from KTGNEM n left join KTGNTIP t on t.ID = n.TIPUS order by n.NEV"));
    ds.open();
}

void openLedgerRows(Dataset& ds)
{
    ds.close();
    // The inner join leaves out ledger rows with no matching NFK row.
    ds.setSql(QStringLiteral("select r.ID, r.ROVAT || ' - ' || r.NEV as ROVATNEV, n.OSZLOP, "
                             "r.TK from ROVAT r inner join NFK n on n.ID = r.NFK "
                             "order by r.ROVAT"));
    ds.open();
}

} // namespace JogcimRules

/*
 * Builds and loads the rows of the trial balances. load takes a free run number and calls
 * SZREND_COPY to fill SZREND_TEMP under that number. It then opens the roll-up query over those
 * rows and deletes them, all inside one snapshot transaction. The roll-up SQL is assembled column
 * by column: each per-level column is repeated for levels 1 to 4, with a window partitioned on the
 * first n characters of the account number. setExportFields then labels the opened fields and
 * hides the ones a shape leaves out, and the two period strings go to the page header and the
 * spreadsheet filter.
 */
#include "reports/fokiv.h"

#include "core/dataset.h"
#include "core/session.h"

#include <QRandomGenerator>
#include <functional>

namespace
{

// The dotted form is used both in labels and as the date parameters of SZREND_COPY; load also
// takes its first four characters as the year.
QString day(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}

// A sum over the posting accounts of the run whose number begins with the row's first n
// characters: a window over the rows sharing those characters, so the chart is read once per
// level instead of once per row.
QString levelSum(int n, const QString& expr, const QString& alias)
{
    // The Case yields null for rows that are not posting accounts (fa = 0 with a non-empty fkv),
    // and Sum skips nulls, so only posting rows add up; every row of the partition carries the
    // same total. Example: with n = 2, posting rows 311 (100) and 312 (50) both fall in partition
    // '31', and each gets 150.
    return QStringLiteral("ABS(Sum(Case when s.fkv > '' and s.fa = 0 then %1 end) "
                          "over (partition by Left(s.fkv,%2))) %3")
        .arg(expr)
        .arg(n)
        .arg(alias);
}

// Calls the builder for n = 1, 2, 3, 4 in that order, so every group of per-level columns comes
// out as level 1 through 4 side by side.
QStringList levels(const std::function<QString(int)>& column)
{
    QStringList out;
    for (int n = 1; n <= 4; ++n)
        out << column(n);
    return out;
}

} // namespace

QString FokivQuery::rollUpSql()
{
    // The columns stand in the order the spreadsheet lists them.
    QStringList cols{QStringLiteral("s.id")};
    // The prefix is cast to a varchar of exactly n characters. Max over the window spreads the one
    // matching name to every row of the partition; the result is null when no row's whole number
    // equals the prefix.
    cols << levels([](int n) {
        // The name of the account whose number is those characters: the one row of the
        // window that carries them as its whole number.
        return QStringLiteral("Cast(Left(s.fkv,%1) as varchar(%1)) fkv%1, "
                              "Max(Case when s.fkv = Left(s.fkv,%1) and s.fa is distinct from 0 "
                              "then s.nev end) "
                              "over (partition by Left(s.fkv,%1)) fkvn%1")
            .arg(n);
    });
    cols << QStringLiteral("s.fkv, s.fa, s.parentid, s.rnev, s.nev")
         << QStringLiteral("ABS(s.tft) tft, ABS(s.kft) kft");
    cols << levels(
        [](int n) { return levelSum(n, QStringLiteral("s.tft"), QStringLiteral("tf%1").arg(n)); });
    cols << levels(
        [](int n) { return levelSum(n, QStringLiteral("s.kft"), QStringLiteral("kf%1").arg(n)); });
    // Each row adds its own debit surplus to the level sum. Example: TFT 100, KFT 30 adds 70 here
    // and 0 to ke.
    cols << levels([](int n) {
        return levelSum(n, QStringLiteral("CASE WHEN s.TFT >= s.KFT THEN s.TFT-s.KFT ELSE 0 END"),
                        QStringLiteral("te%1").arg(n));
    });
    // The strict > makes this the complement of the te condition: a row with equal turnovers adds
    // 0 to both.
    cols << levels([](int n) {
        return levelSum(n, QStringLiteral("CASE WHEN s.KFT >  s.TFT THEN s.KFT-s.TFT ELSE 0 END"),
                        QStringLiteral("ke%1").arg(n));
    });
    // The balance of this row alone, split the same way as the level sums.
    cols << QStringLiteral("CASE WHEN S.TFT >= s.KFT THEN ABS(S.TFT-S.KFT) ELSE 0 END te")
         << QStringLiteral("CASE WHEN S.KFT >  s.TFT THEN ABS(S.KFT-S.TFT) ELSE 0 END ke");
    return QStringLiteral("Select ") + cols.join(QStringLiteral(",\n ")) +
           QStringLiteral("\nfrom SZREND_TEMP s where s.uid = ? Order by s.fkv,s.fa,s.parentid ");
}

QVariantList FokivQuery::rollUpParams(int uid)
{
    // Counted once, on the first call, from the SQL text itself, so the list holds uid once for
    // every placeholder the text contains.
    static const int count = int(rollUpSql().count(QLatin1Char('?')));
    return QVariantList(count, uid);
}

int FokivQuery::freeNumber()
{
    for (;;) {
        // Draws from 0 to 63984 and retries until no scratch row carries the number.
        const int uid = int(QRandomGenerator::global()->bounded(63985));
        if (Session::conn()
                .select(QStringLiteral("Select first 1 uid from szrend_temp where uid = ?"), {uid})
                .isEmpty())
            return uid;
    }
}

int FokivQuery::load(Dataset& ds, int thazId, const QDate& from, const QDate& to,
                     bool withoutClosing)
{
    Session& s = Session::conn();
    // Order matters here. The rows are copied, the roll-up is read while they exist, and only then
    // are they deleted, before the commit.
    Transaction t(s, TxMode::Snapshot);
    const int uid = freeNumber();
    // Parameters: condominium, year (first four characters of the start day), both days, 1 or 0
    // for leaving out the closing lines, run number.
    s.exec(QStringLiteral("EXECUTE PROCEDURE SZREND_COPY(?, ?, ?, ?, ?, ?)"),
           {thazId, day(from).left(4), day(from), day(to), withoutClosing ? 1 : 0, uid});
    ds.setSql(rollUpSql(), rollUpParams(uid));
    ds.open();
    s.exec(QStringLiteral("DELETE FROM SZREND_TEMP Where UID = ?"), {uid});
    t.commit();
    return uid;
}

void FokivQuery::setExportFields(Dataset& ds, FokivShape shape)
{
    // The internal columns are hidden in every shape.
    for (const char* f : {"ID", "FA", "PARENTID", "RNEV"})
        ds.setVisible(QString::fromLatin1(f), false);
    for (int n = 1; n <= 4; ++n) {
        const QString lv = QStringLiteral(" (%1.szint)").arg(n);
        ds.setDisplayLabel(QStringLiteral("FKV%1").arg(n), QStringLiteral("FKV(%1) Szám").arg(n));
        ds.setDisplayLabel(QStringLiteral("FKVN%1").arg(n), QStringLiteral("Megnevezés") + lv);
        ds.setDisplayLabel(QStringLiteral("TF%1").arg(n), QStringLiteral("Tartozik forg") + lv);
        ds.setDisplayLabel(QStringLiteral("KF%1").arg(n), QStringLiteral("Követel forg") + lv);
        ds.setDisplayLabel(QStringLiteral("TE%1").arg(n), QStringLiteral("Tartozik Egyenleg") + lv);
        ds.setDisplayLabel(
            QStringLiteral("KE%1").arg(n),
            (n == 1 ? QStringLiteral("Követel egyenleg") : QStringLiteral("Követel Egyenleg")) +
                lv);
    }
    ds.setDisplayLabel(QStringLiteral("FKV"), QStringLiteral("FKV Szám"));
    ds.setDisplayLabel(QStringLiteral("NEV"), QStringLiteral("Megnevezés (Részletes)"));
    ds.setDisplayLabel(QStringLiteral("TFT"), QStringLiteral("Tartozik forgalom"));
    ds.setDisplayLabel(QStringLiteral("KFT"), QStringLiteral("Követel Forgalom"));
    ds.setDisplayLabel(QStringLiteral("TE"), QStringLiteral("Tartozik Egyenleg"));
    ds.setDisplayLabel(QStringLiteral("KE"), QStringLiteral("Követel Egyenleg"));
    // Detailed keeps every column. Collective also hides the per-account detail. Summary
    // additionally hides levels 2 to 4, leaving level 1 and the row balances TE and KE.
    if (shape == FokivShape::Detailed)
        return;
    for (const char* f : {"FKV", "NEV", "TFT", "KFT"})
        ds.setVisible(QString::fromLatin1(f), false);
    if (shape == FokivShape::Collective)
        return;
    for (int n = 2; n <= 4; ++n)
        for (const char* f : {"FKV%1", "FKVN%1", "TF%1", "KF%1", "TE%1", "KE%1"})
            ds.setVisible(QString::fromLatin1(f).arg(n), false);
}

QString FokivQuery::periodLabel(const QDate& from, const QDate& to)
{
    return QStringLiteral("Időszak: ") + day(from) + QStringLiteral(" - ") + day(to);
}

// Differs from periodLabel only in having no spaces around the dash.
QString FokivQuery::periodFilter(const QDate& from, const QDate& to)
{
    return QStringLiteral("Időszak: ") + day(from) + QLatin1Char('-') + day(to);
}

/*
 * Fills the Word letters of the payment reminder list. `make` reads the condominium once. For each
 * debtor it loads the stored mailing address from lakok, types the texts from `bookmarkTexts` at
 * their bookmarks, and, where the template has a "Tablazat" bookmark, inserts the table from
 * `lineTable`. Page joining and saving are left to `BalanceNotice::joinLetters`. `attach`
 * registers `make` and the template folder with `FizFelszMerge`, which is what calls them.
 */
#include "importexport/fizfelszlevel.h"

#include "core/session.h"
#include "core/workdate.h"
#include "importexport/sablonok.h"
#include "platform/report/numberformat.h"

namespace FizFelszLevel
{

namespace
{
QString dateText(const QDate& d)
{
    // Both the preparation date and the reminder date use this yyyy.MM.dd form here, not the long
    // month-name form of the balance notice.
    return d.toString(QStringLiteral("yyyy.MM.dd"));
}
} // namespace

QVector<QPair<QString, QString>> bookmarkTexts(const BalanceNotice::Condominium& t,
                                               const FizFelszMerge::Debtor& d,
                                               const QString& levcim, const QString& levirsz,
                                               const QString& levvaros, const QDate& datum,
                                               const QDate& today)
{
    // Unlike the balance notice, the balance comes from the debtor's `tartozas`, and the address
    // is passed in as the stored mailing fields, so no charged or paid totals are typed.
    return BalanceNotice::condominiumBookmarks(t) +
           QVector<QPair<QString, QString>>{
               {QStringLiteral("AlbMegjNev"), d.lako},
               {QStringLiteral("AlbEgyenleg"), BalanceNotice::amountText(d.tartozas)},
               {QStringLiteral("AlbEgyenlegSzoveg"), BalanceNotice::balanceText(d.tartozas)},
               {QStringLiteral("KeszitDatum"), dateText(today)},
               {QStringLiteral("nev"), d.lako},
               {QStringLiteral("levcim"), levcim},
               {QStringLiteral("datum"), dateText(datum)},
               {QStringLiteral("levirsz"), levirsz},
               {QStringLiteral("levvaros"), levvaros},
           };
}

doc::Table lineTable(int thazId, int albId, int lakoId, const QDate& datum)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select egyenleg.jogcimnev,bizdatum,bizszam,targyho,tartozik,kovetel "
                       "from EGYENLEG where Thazid = ? and ALBID = ? and LAKOID = ? "
                       "and bizdatum <= ? order by Bizdatum,targyho"),
        {thazId, albId, lakoId, datum});
    doc::Table t;
    // The header row is always first, so a debtor with no lines still gets a one-row table.
    t.rows << QStringList{QStringLiteral("Jogcím"),    QStringLiteral("Dátum"),
                          QStringLiteral("Bizonylat"), QStringLiteral("Tárgyhó"),
                          QStringLiteral("Tartozik"),  QStringLiteral("Követel")};
    // Only the two amount columns, Tartozik and Követel, are right-aligned; the flags follow
    // column order.
    t.alignRight = {false, false, false, false, true, true};
    const QString amount = QStringLiteral(",0");
    // Rows come ordered by document date, then subject month. Text columns are trimmed because the
    // database pads them. Amounts use ",0", whole numbers with grouped thousands, and the subject
    // month is shaped by the "0000.00." mask.
    for (int r = 0; r < rs.size(); ++r)
        t.rows << QStringList{
            rs.value(r, QStringLiteral("JOGCIMNEV")).toString().trimmed(),
            dateText(rs.value(r, QStringLiteral("BIZDATUM")).toDate()),
            rs.value(r, QStringLiteral("BIZSZAM")).toString().trimmed(),
            NumberFormat::formatValue(rs.value(r, QStringLiteral("TARGYHO")),
                                      QStringLiteral("0000.00.")),
            NumberFormat::formatFloat(amount, rs.value(r, QStringLiteral("TARTOZIK")).toDouble()),
            NumberFormat::formatFloat(amount, rs.value(r, QStringLiteral("KOVETEL")).toDouble())};
    return t;
}

bool make(const QString& templatePath, int thazId, const QVector<FizFelszMerge::Debtor>& debtors,
          const QDate& datum, const QString& outPath, QString* error,
          const std::function<void()>& step)
{
    Session& s = Session::conn();
    const BalanceNotice::Condominium thaz = BalanceNotice::condominium(thazId);
    const QDate today = WorkDate::today();
    return BalanceNotice::joinLetters(
        templatePath, debtors.size(),
        [&](int i, doc::WordDocument& letter) {
            const FizFelszMerge::Debtor& d = debtors[i];
            // If the person has no lakok row, each field reads as an empty string, and the
            // letter's address bookmarks are typed blank.
            const RowSet lako =
                s.select(QStringLiteral("select LEVCIM, LEVIRSZ, LEVVAROS from lakok where id = ?"),
                         {d.lakoId});
            const auto v = [&lako](const char* f) {
                return lako.value(0, QString::fromLatin1(f)).toString().trimmed();
            };
            for (const auto& [name, text] :
                 bookmarkTexts(thaz, d, v("LEVCIM"), v("LEVIRSZ"), v("LEVVAROS"), datum, today))
                letter.typeAtBookmark(name, text);
            // The check lets templates without a table bookmark still work; the line query runs
            // only when the table will be placed.
            if (letter.hasBookmark(QStringLiteral("Tablazat")))
                letter.insertTableAtBookmark(QStringLiteral("Tablazat"),
                                             lineTable(thazId, d.albId, d.lakoId, datum));
        },
        outPath, error, step);
}

void attach()
{
    // Both are handed over as function pointers, so the reminder dialog calls them through
    // `FizFelszMerge`.
    FizFelszMerge::setMaker(&make);
    FizFelszMerge::setTemplateFolder(&Sablonok::folder);
}

} // namespace FizFelszLevel

/*
 * Fills a Word template to make an owner's letter, either a balance notice or a payment reminder.
 * make opens the template and loads the condominium's data. It types each pair from bookmarkTexts
 * at its bookmark. For a notice whose template has a Tablazat bookmark, it also inserts lineTable
 * built from lines. It then saves to outPath. letterAddress feeds only the reminder; the notice
 * takes its address from the Owner.
 */
#include "cashbank/ownerletters.h"

#include "core/session.h"

#include <QFileInfo>

namespace OwnerLetters
{

namespace
{

// An invalid date, such as a line with no document date, prints as empty text instead of a
// formatted date.
QString dateText(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd")) : QString();
}

QString trimmed(const QVariant& v)
{
    return v.toString().trimmed();
}

} // namespace

// When the person is not found, all three fields stay empty; only the postcode is trimmed of
// spaces.
LetterAddress letterAddress(int lakoId)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select LEVIRSZ, LEVVAROS, LEVCIM from LAKOK where ID = ?"), {lakoId});
    LetterAddress a;
    if (!rs.isEmpty()) {
        a.irsz = trimmed(rs.value(0, QStringLiteral("LEVIRSZ")));
        a.varos = rs.value(0, QStringLiteral("LEVVAROS")).toString();
        a.cim = rs.value(0, QStringLiteral("LEVCIM")).toString();
    }
    return a;
}

QVector<QPair<QString, QString>> bookmarkTexts(Kind kind, const BalanceNotice::Condominium& t,
                                               const Owner& o, const BalanceNotice::Figures& totals,
                                               const LetterAddress& lev, const QDate& today,
                                               const QString& templatePath)
{
    const bool notice = kind == Kind::Notice;
    const QString amount = BalanceNotice::amountText(totals.se);
    // A letter that asks the owner to pay names the account, as the other letters do.
    QVector<QPair<QString, QString>> out = BalanceNotice::condominiumBookmarks(t);
    out << QPair{QStringLiteral("AlbMegjNev"), o.nev};
    // Only the notice gets the debit sum, the credit sum and the amount. Both kinds then get the
    // balance, date, name and address bookmarks, and that order is the typing order.
    if (notice)
        out << QPair{QStringLiteral("AlbTartozik"), BalanceNotice::amountText(totals.sumt)}
            << QPair{QStringLiteral("AlbKovetel"), BalanceNotice::amountText(totals.sumk)}
            << QPair{QStringLiteral("osszeg"), amount};
    // The address bookmarks depend on kind. A notice takes the first four characters of o.cim as
    // the postcode and the city from the Owner. A reminder takes all three from the person's
    // letter address.
    out << QPair{QStringLiteral("AlbEgyenleg"), amount}
        << QPair{QStringLiteral("AlbEgyenlegSzoveg"), BalanceNotice::balanceText(totals.se)}
        << QPair{QStringLiteral("KeszitDatum"), dateText(today)}
        << QPair{QStringLiteral("nev"), o.nev}
        << QPair{QStringLiteral("levcim"),
                 notice ? BalanceNotice::levcim(o.cim, templatePath) : lev.cim}
        << QPair{QStringLiteral("datum"), dateText(today)}
        << QPair{QStringLiteral("levirsz"), notice ? o.cim.left(4) : lev.irsz}
        << QPair{QStringLiteral("levvaros"), notice ? o.varos : lev.varos};
    return out;
}

// Both ends of the period are included, because between is inclusive. Lines of the same date
// follow in subject-month order.
QVector<Line> lines(int thazId, int albId, int lakoId, const QDate& from, const QDate& to)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("select jogcimnev, targyho, tartozik, kovetel, bizszam, bizdatum "
                       "from EGYENLEG where Thazid = ? and ALBID = ? and LAKOID = ? and "
                       "bizdatum between ? and ? order by Bizdatum, targyho"),
        {thazId, albId, lakoId, from, to});
    QVector<Line> out;
    for (int r = 0; r < rs.size(); ++r) {
        Line l;
        l.jogcim = rs.value(r, QStringLiteral("JOGCIMNEV")).toString();
        l.targyho = rs.value(r, QStringLiteral("TARGYHO")).toString();
        l.tartozik = rs.value(r, QStringLiteral("TARTOZIK")).toDouble();
        l.kovetel = rs.value(r, QStringLiteral("KOVETEL")).toDouble();
        l.bizszam = rs.value(r, QStringLiteral("BIZSZAM")).toString();
        l.bizdatum = rs.value(r, QStringLiteral("BIZDATUM")).toDate();
        out << l;
    }
    return out;
}

doc::Table lineTable(const QVector<Line>& lines, double before)
{
    using BalanceNotice::amountText;
    doc::Table t;
    t.rows << QStringList{QStringLiteral("Jogcím"),        QStringLiteral("Tárgyhó"),
                          QStringLiteral("Kötelezettség"), QStringLiteral("Befizetés"),
                          QStringLiteral("Biz.szám"),      QStringLiteral("Biz.dátum")};
    // The balance before the period seeds the sum on its side. With before = 2500, sumT starts at
    // 2500 and sumK at 0. With before = -800, sumT starts at 0 and sumK at 800. A zero balance
    // falls on the credit side.
    double sumT = before > 0 ? before : 0;
    double sumK = before > 0 ? 0 : -before;
    t.rows << QStringList{QStringLiteral("Időszak előtti"),
                          {},
                          before > 0 ? amountText(before) : QString(),
                          before > 0 ? QString() : amountText(-before),
                          {},
                          {}};
    for (const Line& l : lines) {
        t.rows << QStringList{
            l.jogcim,  l.targyho,           amountText(l.tartozik), amountText(l.kovetel),
            l.bizszam, dateText(l.bizdatum)};
        sumT += l.tartozik;
        sumK += l.kovetel;
    }
    // A row of zeros stands between the opening row and the total when the period has no lines.
    if (lines.isEmpty())
        t.rows << QStringList{{}, {}, amountText(0), amountText(0), {}, {}};
    t.rows << QStringList{QStringLiteral("ÖSSZESEN"), {}, amountText(sumT),
                          amountText(sumK),           {}, {}};
    t.boldRows << t.rows.size() - 1;
    // Twips: the title wide, the month and the date narrow, as the letters lay them out.
    t.widths = {3400, 1000, 1500, 1500, 1300, 1200};
    t.alignRight = {false, false, true, true, false, false};
    return t;
}

bool make(Kind kind, const QString& templatePath, int thazId, int workingYear, const Owner& o,
          const BalanceNotice::Figures& totals, double before, const QDate& today,
          const QString& outPath, QString* error)
{
    doc::WordDocument d;
    if (!d.open(templatePath)) {
        *error = d.errorString();
        return false;
    }
    const BalanceNotice::Condominium thaz = BalanceNotice::condominium(thazId);
    // Only the reminder reads the person's letter address; the notice passes an empty one that
    // bookmarkTexts does not use for it.
    const LetterAddress lev = kind == Kind::Reminder ? letterAddress(o.lakoId) : LetterAddress();
    for (const auto& [name, text] : bookmarkTexts(kind, thaz, o, totals, lev, today, templatePath))
        d.typeAtBookmark(name, text);
    // The table runs from 1 January of the working year through today, so a notice made in March
    // lists only that year's lines up to then.
    if (kind == Kind::Notice && d.hasBookmark(QStringLiteral("Tablazat")))
        d.insertTableAtBookmark(
            QStringLiteral("Tablazat"),
            lineTable(lines(thazId, o.albId, o.lakoId, QDate(workingYear, 1, 1), today), before));
    if (!d.save(outPath)) {
        *error = d.errorString();
        return false;
    }
    return true;
}

} // namespace OwnerLetters

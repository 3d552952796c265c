/*
 * Builds the balance notice as one Word document with one page per resident. `make` reads the
 * condominium's data and the work date once, then hands `joinLetters` a filler that works out each
 * resident's figures and types every text from `bookmarkTexts` at its bookmark.
 * `condominiumBookmarks`, `amountText`, `balanceText` and `joinLetters` also serve other letters
 * built from the same kind of template. Everything runs on the `Session::conn()` connection, and
 * the functions take their inputs in no fixed order.
 */
#include "importexport/balancenotice.h"

#include "core/controls/maskedtext.h"
#include "core/session.h"
#include "core/workdate.h"
#include "platform/doc/worddocument.h"

#include <QFileInfo>
#include <QLocale>

#include <cmath>

namespace BalanceNotice
{

Condominium condominium(int thazId)
{
    // When no THAZ row matches, the name and address fields stay empty, but the bank and
    // last-bank-day lookups still run.
    Session& s = Session::conn();
    Condominium c;
    const RowSet t = s.select(
        QStringLiteral("SELECT NEV, IRSZAM, VAROS, UTCA, HAZ FROM THAZ WHERE ID = ?"), {thazId});
    // CHAR columns come back padded to their byte length.
    const auto text = [&t](const char* field) {
        // Only trailing blanks are cut, so leading spaces in a stored value are kept.
        QString v = t.value(0, QString::fromLatin1(field)).toString();
        while (v.endsWith(QLatin1Char(' ')))
            v.chop(1);
        return v;
    };
    if (!t.isEmpty()) {
        c.nev = text("NEV");
        c.irszam = text("IRSZAM");
        c.varos = text("VAROS");
        c.utca = text("UTCA");
        c.haz = text("HAZ");
    }
    const RowSet b = s.select(QStringLiteral("Select first 1 * FROM SAJAT_BANKOK_VIEW "
                                             "where tipus = 0 and thazid = ?"),
                              {thazId});
    // "first 1" caps the result at one row, so size 1 means an own account of kind 0 exists;
    // otherwise a single blank is used so the bookmark never gets an empty string.
    c.bankSzam = b.size() == 1
                     ? MaskedText::shown(MaskedText::kBankszam,
                                         b.value(0, QStringLiteral("BANKSZAM")).toString())
                     : QStringLiteral(" ");
    c.bankNev = b.size() == 1 ? b.value(0, QStringLiteral("NEV")).toString() : QStringLiteral(" ");
    // An aggregate always answers one row: no bank day at all is the empty maximum.
    const QVariant last = s.scalar(
        QStringLiteral("select max(banknap) datum from banksum where thazid = ?"), {thazId});
    // The date goes in as yyyy.MM.dd, the same form as the date the letter is made.
    c.utKonyvDat = last.isNull() ? QStringLiteral("Nem történt könyvelés!")
                                 : last.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    return c;
}

QVector<QPair<QString, QString>> condominiumBookmarks(const Condominium& t)
{
    // "THazAzonosito" always gets this single blank; no condominium field is put there.
    const QString blank = QStringLiteral(" ");
    return {
        {QStringLiteral("THazAzonosito"), blank},
        {QStringLiteral("THazNev"), t.nev},
        {QStringLiteral("THazIrszam"), t.irszam},
        {QStringLiteral("THazVaros"), t.varos},
        {QStringLiteral("THazVaros1"), t.varos},
        {QStringLiteral("THazUtca"), t.utca},
        {QStringLiteral("THazHazszam"), t.haz},
        {QStringLiteral("THazVarosFej"), t.varos},
        {QStringLiteral("THazIranyszam"), t.irszam},
        {QStringLiteral("THazHsz"), t.haz},
        {QStringLiteral("THazCim"), QStringList{t.irszam, t.varos, t.utca, t.haz}.join(blank)},
        {QStringLiteral("THazUzszlaSzam"), t.bankSzam},
        {QStringLiteral("THazUzszlaNev"), t.bankNev},
        {QStringLiteral("UtKonyvDat"), t.utKonyvDat},
    };
}

Figures figures(int albId, int lakoId, const QDate& ig)
{
    const RowSet rs = Session::conn().select(
        QStringLiteral("Select Sum(tft) as Sumt, Sum(Kft) as Sumk, Sum(Tft-Kft) as se from Krt "
                       "where ALBID = ? and LAKOID = ? and bizdatum <= ?"),
        {albId, lakoId, ig});
    Figures f;
    f.sumt = rs.value(0, QStringLiteral("SUMT")).toDouble();
    f.sumk = rs.value(0, QStringLiteral("SUMK")).toDouble();
    f.se = rs.value(0, QStringLiteral("SE")).toDouble();
    return f;
}

QString amountText(double v)
{
    // std::round takes halves away from zero before the cast, so 1499.5 becomes 1500, which is
    // then grouped as the default locale groups thousands.
    return QLocale().toString(qint64(std::round(v)));
}

QString balanceText(double se)
{
    // The sign test uses a different rounding from `amountText`. With se = 0.5, whole is 0, so the
    // text is "nincsen tartozása". With se = 1.5, whole is 2, so the text says the resident owes,
    // and the amount shows as 2. With se = -0.4, whole is -0.0, which is not below 0, so it counts
    // as no debt. With se = -0.6, whole is -1, which is an overpayment shown as 1.
    const double whole = std::nearbyint(se); // halves to even
    if (whole >= 1)
        return amountText(std::fabs(se)) + QStringLiteral(" Ft. tartozása van");
    if (whole < 0)
        return amountText(-se) + QStringLiteral(" Ft. túlfizetése van");
    return QStringLiteral("nincsen tartozása");
}

QString levcim(const QString& albCim, const QString& templatePath)
{
    // For the other templates, the first five characters (postcode and separator) are dropped,
    // then everything up to the first blank. For example, "1234 Town Street 5" becomes "Town
    // Street 5" and then "Street 5". Without a blank, the rest is kept whole.
    if (QFileInfo(templatePath).fileName().contains(QLatin1String("Nullasigazolas")))
        return albCim;
    QString s = albCim.mid(5);
    const qsizetype blank = s.indexOf(QLatin1Char(' '));
    return blank < 0 ? s : s.mid(blank + 1);
}

QString longDate(const QDate& d)
{
    const QLocale hu(QLocale::Hungarian, QLocale::Hungary);
    // The day is padded to two digits, so the 5th of March gives "<year>. <Hungarian month name>
    // 05.".
    return QStringLiteral("%1. %2 %3.")
        .arg(d.year())
        .arg(hu.monthName(d.month(), QLocale::LongFormat))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

QVector<QPair<QString, QString>> bookmarkTexts(const Condominium& t, const Resident& r,
                                               const Figures& f, const QDate& ig,
                                               const QDate& today, const QString& templatePath)
{
    // The condominium's bookmarks come first, and the resident's follow in typing order.
    // "AlbEgyenleg" and "osszeg" get the same balance text.
    return condominiumBookmarks(t) +
           QVector<QPair<QString, QString>>{
               {QStringLiteral("AlbMegjNev"), r.nev},
               {QStringLiteral("AlbTartozik"), amountText(f.sumt)},
               {QStringLiteral("AlbKovetel"), amountText(f.sumk)},
               {QStringLiteral("AlbEgyenleg"), amountText(f.se)},
               {QStringLiteral("osszeg"), amountText(f.se)},
               {QStringLiteral("AlbEgyenlegSzoveg"), balanceText(f.se)},
               {QStringLiteral("KeszitDatum"), today.toString(QStringLiteral("yyyy.MM.dd"))},
               {QStringLiteral("nev"), r.nev},
               {QStringLiteral("levcim"), levcim(r.cim, templatePath)},
               {QStringLiteral("datum"), longDate(ig)},
               {QStringLiteral("levirsz"), r.irsz},
               {QStringLiteral("levvaros"), r.varos},
           };
}

// `error` is dereferenced without a check, so callers must pass a valid pointer.
bool joinLetters(const QString& templatePath, int count,
                 const std::function<void(int, doc::WordDocument&)>& fill, const QString& outPath,
                 QString* error, const std::function<void()>& step)
{
    doc::WordDocument all;
    for (int i = 0; i < count; ++i) {
        // Each letter opens the template afresh, so every page starts with unfilled bookmarks.
        // Reusing one filled page would carry over the previous resident's texts.
        doc::WordDocument page;
        // A template that cannot be opened stops the whole run before anything is saved, even if
        // earlier pages were filled.
        if (!page.open(templatePath)) {
            *error = page.errorString();
            return false;
        }
        fill(i, page);
        // The first filled page becomes the document itself, and each later page is appended after
        // a page break, so the pages follow index order.
        if (i == 0)
            all = page;
        else
            all.appendWithPageBreak(page);
        if (step)
            step();
    }
    if (count == 0)
        all.setBody({}); // nobody to write to: an empty document
    if (!all.save(outPath)) {
        *error = all.errorString();
        return false;
    }
    return true;
}

bool make(const QString& templatePath, int thazId, const QVector<Resident>& residents,
          const QDate& ig, const QString& outPath, QString* error,
          const std::function<void()>& step)
{
    // These are read once for the whole run, so every letter shows the same condominium data and
    // preparation date.
    const Condominium thaz = condominium(thazId);
    const QDate today = WorkDate::today();
    return joinLetters(
        templatePath, residents.size(),
        [&](int i, doc::WordDocument& page) {
            const Resident& r = residents[i];
            // Figures are queried per resident, summing that unit's and person's Krt lines dated
            // up to `ig`.
            const Figures f = figures(r.albId, r.lakoId, ig);
            for (const auto& [name, text] : bookmarkTexts(thaz, r, f, ig, today, templatePath))
                page.typeAtBookmark(name, text);
        },
        outPath, error, step);
}

} // namespace BalanceNotice

#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

// The statements of the two lists by resident: the charges of the residents month by month
// with their meter and late-interest charges, and each person's movements per unit with the
// balance before the period. Every value the user chose is bound.
namespace LakoListaSql {

struct Query {
    QString sql;
    QVariantList params;
};

// The first day of every month from the month of `tol` to the month of `ig`; empty when the
// start month lies after the end month.
QList<QDate> months(const QDate& tol, const QDate& ig);

// Charges by resident: condominium, unit, person, amount, date, title, name, address
// (THAZID, ALB_ID, LAKOID, OSSZEG, ELOIRDAT, JOGCIMNEV, LAKONEV, LAKCIM), by name, title,
// date, condominium, unit and person. A unit rule gives one row, dated on the first, for
// every month of the period within its validity; identical rows are all kept.
struct EloirFilter {
    int thazId = 0;
    QDate tol, ig;
    bool allLako = true;
    int lakoId = 0;
    bool allEloiras = true;
    int jogcimId = 0;
};
Query eloirJogcim(const EloirFilter& f);

// Balance by resident and unit: the movements of the period and one row per person and
// unit with the balance before it (document number '0000').
struct EgyenlegFilter {
    int thazId = 0;
    QDate tol, ig;
    int lakoId = 0;         // > 0: that person only
    bool activeOnly = true; // without a person: active relationships only
};
Query egyenlegAlb(const EgyenlegFilter& f);

inline const char* const kBeforePeriodTitle = "0000 - Időszak elötti egyenleg";

// The persons the balance window offers (LAKO_ID, NEV), active ones or all, optionally
// those whose upper-cased name contains the search text.
Query persons(int thazId, bool all, const QString& search = {});
// The search text as the window upper-cases it: the letters a to z only.
QString upperAsciiLetters(const QString& text);

} // namespace LakoListaSql

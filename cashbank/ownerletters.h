#pragma once

#include "importexport/balancenotice.h"
#include "platform/doc/worddocument.h"

#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>

// The letters of the owners' current account window made from Word templates: the balance
// notice with the table of the owner's lines of the working year, and the payment reminder.
// A bookmark of the template is filled only when the template has it.
namespace OwnerLetters
{

enum class Kind { Notice, Reminder };

// The owner the letter goes to: the relationship's unit, person, name and address (the
// address begins with the four-digit postcode and the city).
struct Owner {
    int albId = 0;
    int lakoId = 0;
    QString nev;
    QString varos;
    QString cim;
};

// The person's address for letters (the reminder's).
struct LetterAddress {
    QString irsz;
    QString varos;
    QString cim;
};
LetterAddress letterAddress(int lakoId);

// The bookmarks and their texts in the order they are typed. totals: the owner's totals up
// to the end of the working year.
QVector<QPair<QString, QString>> bookmarkTexts(Kind kind, const BalanceNotice::Condominium& t,
                                               const Owner& o, const BalanceNotice::Figures& totals,
                                               const LetterAddress& lev, const QDate& today,
                                               const QString& templatePath);

// The owner's lines from one day to another, as the notice's table lists them.
struct Line {
    QString jogcim;
    QString targyho;
    double tartozik = 0;
    double kovetel = 0;
    QString bizszam;
    QDate bizdatum;
};
QVector<Line> lines(int thazId, int albId, int lakoId, const QDate& from, const QDate& to);

// The notice's table: the heading, the balance before the period ("Időszak előtti", a debt
// among the debits, an overpayment among the credits), one row per line (an empty one
// when there is none) and "ÖSSZESEN" with the sums of the debits and credits.
doc::Table lineTable(const QVector<Line>& lines, double before);

// Fills the template and writes the letter to outPath. before: the owner's balance before
// the working year, the table's first row. False with the reason in error when the
// template cannot be read or the letter cannot be written.
bool make(Kind kind, const QString& templatePath, int thazId, int workingYear, const Owner& o,
          const BalanceNotice::Figures& totals, double before, const QDate& today,
          const QString& outPath, QString* error);

} // namespace OwnerLetters

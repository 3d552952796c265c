#pragma once

#include <QDate>
#include <QPair>
#include <QString>
#include <QVector>
#include <functional>

namespace doc
{
class WordDocument;
}

// The balance notice ("egyenlegközlő"): a Word template whose bookmarks are filled with the
// condominium's data and a resident's balance, one page per resident in one document.
namespace BalanceNotice
{

struct Resident {
    int albId = 0;
    int lakoId = 0;
    QString nev;   // LAKO_NEV
    QString cim;   // ALB_CIM
    QString irsz;  // IRSZ
    QString varos; // VAROS
};

// Total charged, total paid and the balance (positive: the resident owes) up to a date.
struct Figures {
    double sumt = 0;
    double sumk = 0;
    double se = 0;
};

// The data of the condominium the notices are made for.
struct Condominium {
    QString nev, irszam, varos, utca, haz;
    QString bankSzam, bankNev; // its own bank account of kind 0, or blank
    QString utKonyvDat;        // date of its last bank day, or "Nem történt könyvelés!"
};

// bankSzam is the account number as the bank-account window shows it (in groups of eight).
Condominium condominium(int thazId);
// The condominium's bookmarks, the same in every letter from a template: its name and
// address, the place the letter is signed at ("THazVarosFej": where the condominium is, so
// that every letter is signed at one town), the account the owner pays to and the last bank
// day ("THazUzszlaSzam", "THazUzszlaNev", "UtKonyvDat").
QVector<QPair<QString, QString>> condominiumBookmarks(const Condominium& thaz);
Figures figures(int albId, int lakoId, const QDate& ig);

// A whole-forint amount with the thousands grouped as the locale groups them (",0").
QString amountText(double v);
// "1 500 Ft. tartozása van", "1 500 Ft. túlfizetése van" or "nincsen tartozása".
QString balanceText(double se);
// The address as the letter's "levcim" shows it: without the postcode and town, unless the
// template is a zero-balance certificate ("Nullasigazolas" in its file name).
QString levcim(const QString& albCim, const QString& templatePath);
// "2024. március 31."
QString longDate(const QDate& d);

// The bookmarks and their texts for one resident, in the order they are typed.
QVector<QPair<QString, QString>> bookmarkTexts(const Condominium& thaz, const Resident& r,
                                               const Figures& f, const QDate& ig,
                                               const QDate& today, const QString& templatePath);

// One letter per index from the template, filled by fill, joined page after page into the
// document at outPath (an empty one for none). step is called after each letter. False with
// the reason in error when the template cannot be read or the document cannot be written.
bool joinLetters(const QString& templatePath, int count,
                 const std::function<void(int, doc::WordDocument&)>& fill, const QString& outPath,
                 QString* error, const std::function<void()>& step = {});

// Fills the template for every resident and writes the pages, one per resident, into the
// document at outPath. step is called after each resident. False with the reason in error
// when the template cannot be read or the document cannot be written.
bool make(const QString& templatePath, int thazId, const QVector<Resident>& residents,
          const QDate& ig, const QString& outPath, QString* error,
          const std::function<void()>& step = {});

} // namespace BalanceNotice

#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Dataset;
class QWidget;

// The postal cheques apart from their dialogs: the values printed on a cheque, the queries
// that pick the payers, and the cheque data file for the printing service.
namespace Csekk {

// Payer circle of the one-month dialog; the period dialog offers the first and the last.
enum class Kor { Csekkes, Utalasos, Mindenki };
enum class Rendezes { Nev, Cim, Albszam };

// "E-" + the charge month ("yyyymm"): the month the cheque pays.
QString payeeRef(const QString& tho);
// "***" + the whole forints in words + "***" ("******" for 0).
QString amountWords(double amount);
// 24 digits: condominium, unit and resident id, each zero-padded to 8.
QString payerId(qint64 thazId, qint64 albId, qint64 lakoId);
// "2007.05" of "200705".
QString monthTitle(const QString& tho);
// The charge months ("yyyymm") from the month of `from` to the month of `to`; empty when
// the end month lies before the start month.
QStringList months(const QDate& from, const QDate& to);

struct Query
{
    QString sql;
    QVariantList params;
};

// One row per unit and resident with the month's charges (ELOIRTFT).
Query paramQuery(int thazId, const QString& tho, Kor kor, Rendezes rendezes);
// The same for one unit and resident.
Query egyediQuery(int thazId, int albId, int lakoId, const QString& tho);
// One row per payer and validity group of the charge rules covering each month, months
// joined in order. With `blank` every month tests the rules against `currentMonth` while the
// payee reference still names the month.
Query sokQuery(int thazId, const QStringList& months, Kor kor, bool blank,
               const QString& currentMonth);
// The charge lines of a condominium in the months from `first` to `last`, and its meter
// readings recorded in those months (ALB_ID names the unit there). albId 0: every unit and
// resident.
Query chargeLinesQuery(int thazId, const QString& first, const QString& last, int albId = 0,
                       int lakoId = 0);
Query meterQuery(int thazId, const QString& first, const QString& last, int albId = 0,
                 int lakoId = 0);

// Adds BETUVEL (the amount in words of `amountField`) and BEFIZID (from the three id
// fields) to a payer dataset before it opens; with `thoField` also SZAMLASZAM.
void addDerivedFields(Dataset& ds, const QString& amountField, const QStringList& idFields,
                      const QString& thoField = {});

// A name or address as the data file may carry it: ';' and line breaks become a blank (the
// service reads no quotes), trailing blanks go.
QString fileText(const QString& s);
// The records of the data file from the rows of the period dialog's query (with the derived
// fields): NEV, IRSZ, VAROS, CIM, SZAMLASZAM, OSSZEG, BETUVEL, BEFIZID in this order.
void fillFileRows(const Dataset& rows, Dataset& out);

} // namespace Csekk

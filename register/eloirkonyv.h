#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class Dataset;

// The monthly charge building of a condominium as the charge building window drives it: the
// next month, the guards of every action and the procedure calls, each action in one
// transaction. No widgets: the window binds it, tests call it. Texts returned by the guards
// are the messages the window shows; empty means the action may go on.
namespace EloirKonyv
{

// A month header (ALB_ELOIR_THO).
struct Month {
    int id = 0;
    int thazId = 0;
    QString tho; // "yyyymm"
    QDate eloirdat;
    QDate fizhat;
    QString szamlaszam;
    double eloirft = 0;
    bool konyvelt = false;
    int fkvbiz = 0;
    bool isNull() const { return id == 0; }
};

QString thoOf(const QDate& d); // "yyyymm"
QDate firstDayOf(const QString& tho);
QDate lastDayOf(const QString& tho);
QString nextTho(const QString& tho);        // December -> January of the next year
QString documentNumber(const QString& tho); // "E-yyyymm"

int ruleCount(int thazId);
// The condominium's latest month, or empty.
QString latestTho(int thazId);
// The month to build: after the latest, or the month of the management start.
QString monthToBuild(int thazId, const QDate& kezelesKezd);
QList<Month> months(int thazId);
Month month(int id);
bool yearClosed(int thazId, int year);

// The database's refusal of a write dated `day` in a closed year of the condominium, the
// year named; empty when the year is open.
QString closedYearRefusal(int thazId, const QDate& day);

// The posting date typed in the build dialog: "Rossz tárgyidőszak megadás" when its month is
// not after every built month (the first month may be that of the management start), the
// closed-year refusal when its year is closed.
QString checkPostingDate(int thazId, const QDate& kezelesKezd, const QDate& eloirdat);
// Builds the month of eloirdat in one transaction. Throws DbError (rolled back).
void buildMonth(int thazId, int fkvTip, const QDate& eloirdat, const QDate& fizhat);

QString addPersonGuard(const Month& m);
void addPerson(const Month& m, int fkvTip, int albId, int lakoId);
QString removePersonGuard(const Month& m);
void removePerson(const Month& m, int albId, int lakoId);

QString deleteMonthGuard(const Month& m);
void deleteMonth(const Month& m);

// The yearly deletion: the guard of the selected month's year, the months of that year to
// choose from, the guard of the whole range from the latest month back to the chosen one
// (every month of it: posted, or of a closed year), and the deletion, latest first, one
// transaction per month; the texts of the months that failed.
QString yearlyGuard(const Month& selected);
QStringList monthsOfYear(int thazId, int year);
QString yearlyRangeGuard(int thazId, const QString& fromTho);
QStringList deleteFrom(int thazId, const QString& fromTho);

// Posting and un-posting: refused for a month of a closed year.
QString postGuard(const Month& m);
void post(const Month& m, int fkvTip);

// --- the lists of the charges window, opened ---
// The condominium's charged months by month.
void openMonths(Dataset& ds, int thazId);
// The owners of the condominium by name.
void openOwners(Dataset& ds, const QVariant& thazId);
// The charges of one owner (condominium, unit, person) in one month, by title name.
void openCharges(Dataset& ds, const QVariant& thazId, const QVariant& albId, const QVariant& lakoId,
                 const QVariant& tho);

} // namespace EloirKonyv

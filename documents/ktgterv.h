#pragma once

#include "core/session.h"

#include <QString>
#include <QVariantList>

// The cost plan of a condominium and year: opening money, the plan rows with the two money
// rows, the summary per main group, the balance, and the changes the plan window makes.
// Every id, year and amount goes to the server as a bound value.
class Ktgterv
{
public:
    // The money at the start of year Y: the closing balance of each account's last day of
    // Y - 1, bank accounts and cash desks apart (an account without such a day adds 0).
    struct Opening {
        qint64 bank = 0;
        qint64 cash = 0;
        qint64 total() const { return bank + cash; }
    };
    static Opening openingMoney(int thazId, int year, Session& s = Session::conn());

    // The plan rows with the bank and cash money rows (present once the condominium has a day
    // up to year Y), ordered by condominium, year, main group, group and cost type names.
    static QString planSql();
    static QVariantList planBinds(int thazId, int year, const Opening& o);

    // One row per main group; the opening money is added to the actual of main group 0.
    static QString sumSql();
    static QVariantList sumBinds(int thazId, int year, const Opening& o);

    // Income minus expense of the plan (KTGNTWSUMELT).
    static QString eltSql();

    // The next year's plan of main group 0 minus that of main group 1.
    static qint64 nextYearBalance(int thazId, int year, Session& s = Session::conn());

    // Tényarány and Tervarány: actual over the previous actual or over the plan, in per
    // cent; 0 when the divisor is 0.
    static double ratio(double teny, double base);

    // The next year's plan as the row editor proposes it: multiplier % of the actual,
    // rounded to `digits` (the client's and the server's rounding are one).
    static double nextPlan(int digits, double multiplier, double teny);

    // Plan rows from the ledger and the cost types, then the year's actuals. Throws DbError.
    static void refreshActuals(int thazId, int year, Session& s = Session::conn());
    // Throws DbError.
    static void deleteRow(int id, Session& s = Session::conn());

    // The row editor's values of plan row `id`; with `all` the next year's plan of every row
    // of the condominium and year. Throws DbError (nothing changed then).
    struct Values {
        int id = 0;
        int thazId = 0;
        int year = 0;
        int fcs = 0;
        int cs = 0;
        int ktgn = 0;
        double eteny = 0;
        double terv = 0;
        double teny = 0;
        double szorzo = 100;
        double iaterv = 0;
    };
    static void update(const Values& v, bool all, int digits, Session& s = Session::conn());

    // The row as the editor shows it.
    static QString rowSql(); // one bound value: the plan row's id
};

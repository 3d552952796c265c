#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

struct RowSet;
class DbError;

// Turns a condominium charge rule into unit charge rules (ALB_ELOIR rows with PARENT_ID =
// the rule): one per unit that matches the rule's targets, charged to the unit's displayed
// person with the unit's quantity of the rule's basis and the rounded monthly amount.
class EloirFelosztas
{
public:
    struct Rule
    {
        int id = 0;        // THAZ_ELOIR.ID, written as PARENT_ID
        int thazId = 0;
        int mode = 1;      // 1: a new rule inserts rows; otherwise its rows are updated
        int priority = 0;
        QDate tol, ig;
        int kiknek = 0;    // primary target
        int kiknek1 = 0;   // secondary target, 0 for none
        double egysegar = 0;
        int alapegys = 1;
        int felosztas = 0; // basis
        int eloirId = 0;   // legal title
    };

    // A unit's quantity of a basis and its unit text.
    struct Quantity
    {
        double mennyiseg = 0;
        QString me;
    };

    // The unit columns the bases read.
    static const QStringList& unitColumns();
    // The quantity of the basis in a row holding unitColumns() (a missing value counts 0).
    static Quantity quantity(int felosztas, const RowSet& units, int row);
    // quantity x unit price x multiplier; the unit price alone for basis 3 (one per unit).
    static double amount(int felosztas, double mennyiseg, double egysegar, int alapegys);
    // Whole forints, halves to the even forint; for rules from 2008.03.01 on followed by the
    // 5-forint cash rounding when it is on.
    static double rounded(double amount, const QDate& tol, bool cashRounding);

    // The condition a target code puts on ALBETETEK aliased "a" (0: none), its values bound.
    static QString targetCondition(int code, QVariantList* binds);
    // The units of the condominium matching both targets, each once with its displayed
    // person: ALB_ID, LAKOID and unitColumns().
    static RowSet selectUnits(int thazId, int kiknek, int kiknek1);

    // Writes the rows, each through ALB_ELOIR_INSERT in a transaction of its own. A row the
    // database refuses is passed to onError and the next row follows. A changed rule
    // updates the rows it distributed earlier to the unit and person that were not changed
    // by hand, whatever their legal title, and adds none. Returns the rows written.
    static int run(const Rule& rule, bool cashRounding,
                   const std::function<void(const DbError&)>& onError);
};

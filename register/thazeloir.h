#pragma once

#include "register/eloirfelosztas.h"

#include <QDate>
#include <QString>

class Dataset;
struct RowSet;

// The rules of the condominium charge rules window: its lists, checks, saving and deleting.
class THazEloir
{
public:
    static constexpr int kNone = -1; // a lookup left empty

    // The window's list: the rules of the condominium, only those starting or ending on or
    // after 1 January of the year unless all are asked for; by PRIORITY.
    static void openList(Dataset& ds, int thazId, int ev, bool currentOnly);

    // Every target (ID, NEV): the fixed groups, meter types + 7, the condominium's cost
    // centres + 1000, ownership types + 2000, unit characters + 3000, comfort levels + 4000.
    static RowSet targets(int thazId);
    // What the target pickers offer of them: the fixed groups, the codes above 1000 and the
    // meter types some unit of the condominium has a meter of.
    static RowSet pickerTargets(int thazId);

    // The typed rule as the edit panel holds it.
    struct Input
    {
        int eloirId = kNone;
        int felosztas = kNone;
        double egysegar = 0;
        int kiknek = kNone;
        int kiknek1 = kNone;
        QDate tol, ig;
    };
    // A unit price of 0 is taken only with basis 5.
    static bool priceComplete(int felosztas, double egysegar);
    // The secondary target equal to the primary is emptied; alone it becomes the primary.
    // False when both are empty.
    static bool normaliseTargets(int& kiknek, int& kiknek1);
    // The checks of saving in their order: title, basis, unit price, primary target.
    static bool complete(const Input& in);

    // The highest priority of the condominium plus 1 (1 for its first rule).
    static int nextPriority(int thazId);

    // Saves the rule (id 0: a new one) in a transaction of its own and returns its key.
    static int save(int id, int thazId, int priority, const Input& in);
    // Saves the rule of the window: a new one (mode 1) with the next priority, a changed
    // one with its own. Returns its key; *priority gets the priority written.
    static int saveRule(int mode, int id, int thazId, const Input& in, int* priority);
    // Distributes a saved rule over the units (its refused rows go to onRowError). Throws
    // DbError when the units cannot be read.
    static void distribute(int mode, int id, int thazId, int priority, const Input& in,
                           bool cashRounding,
                           const std::function<void(const DbError&)>& onRowError);
    // Both, as "Elfogad" runs them. Returns the rule's key.
    static int saveAndDistribute(int mode, int id, int thazId, const Input& in,
                                 bool cashRounding,
                                 const std::function<void(const DbError&)>& onRowError);
    // Deletes the rule with its unit rows in one transaction.
    static void remove(int id);

    // The second delete question (the first is that of the unit rules).
    static QString secondDeleteQuestion();
};

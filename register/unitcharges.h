#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

class Dataset;

// The charge rules of one unit and resident valid on a day, as the payment windows show
// them beside the payer.
class UnitCharges
{
public:
    // Opens ds on the rules valid on the day, ordered by TOL, IG and PRIORITY.
    static void openRules(Dataset& ds, int thazId, int albId, int lakoId, const QDate& day);
    // The payer's name for the caption ("" when the view has no row for the payer).
    static QString payerName(int thazId, int albId, int lakoId);
    // The sum of the rules valid on the day; null when there is none.
    static QVariant total(int thazId, int albId, int lakoId, const QDate& day);
};

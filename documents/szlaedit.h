#pragma once

#include <QString>
#include <QVariant>

class Dataset;

// Pieces the incoming and outgoing invoice editors share: the number as the editors show it,
// the item amounts and the list of invoices to correct.
namespace SzlaEdit
{

// "S-000013/2024": the kind's letter, the number padded with zeros to six digits, the year.
QString numberText(QChar kind, qint64 number, int year);

// The amounts of an item from its net amount and VAT rate (percent): VAT is net x rate x 0.01
// in whole forints with halves to the even neighbour, gross is net + VAT.
struct Amounts {
    double netto = 0;
    double afa = 0;
    double brutto = 0;
};
Amounts fromNet(double netto, double kulcs);

// The amounts of an incoming invoice item follow whichever of its inputs changed last:
// quantity or unit price give the net (their product, unrounded, when both are set), the net or the
// VAT key give the VAT and the gross, a VAT typed over gives the gross. An input that did not
// change since the last look changes nothing, so a VAT typed by hand survives passing
// through the other fields.
class ItemAmounts
{
public:
    struct Inputs {
        double mennyiseg = 0;
        double egysegar = 0;
        double netto = 0;
        double afa = 0;
        QVariant afaId; // the VAT key chosen; null: none yet
        double kulcs = 0;
    };
    // What the dialog shows now is the starting point.
    void reset(const Inputs& now) { m_seen = now; }
    // The amounts for what the dialog shows now; false when no input changed.
    bool update(const Inputs& now, Amounts* out);

private:
    Inputs m_seen;
};

// The field LISTNEV of a list of invoices to correct: the number, two blanks, "( ", the
// partner, " ) / " and the issue date as the program writes dates ("2026.05.10"). The views'
// own NEV carries the date as the server writes it ("2026-05-10"). Added once, before opening.
void addListText(Dataset& ds);

} // namespace SzlaEdit

#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

// The invoice search: incoming or outgoing invoices of a condominium, of every year, with
// the balance of their settlement group. Every typed value is bound, never written into the
// statement.
namespace SzlaKeres
{

struct Criteria
{
    bool incoming = true;  // "BE"; otherwise outgoing
    bool openOnly = true;  // "Rendezetlen": the group's balance is not 0
    QString partner;       // contained in the partner's name, any case
    QString szamlaszam;    // contained in the invoice number
    QDate teljTol, teljIg; // completion date
    QDate keltTol, keltIg; // issue date
    QDate fizTol, fizIg;   // payment deadline
    QDate konyvTol, konyvIg; // document date
    double vegTol = 0, vegIg = 0; // gross amount, each only when not 0
    QString megj;          // contained in the remark, any case
};

QString sql(int thazId, const Criteria& c, QVariantList* binds);
// The items of the found invoice (its year and document number).
QString itemsSql(bool incoming, int thazId, int ev, int bizszam, QVariantList* binds);

} // namespace SzlaKeres

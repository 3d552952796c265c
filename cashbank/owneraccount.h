#pragma once

#include "importexport/balancenotice.h"

#include <QString>
#include <QVariantList>

// The owners' current accounts as the account window reads them: the owners of a
// condominium, an owner's ledger lines of a year and the owner's totals.
namespace OwnerAccount
{

// Every unit-person relationship of the condominium (THAZID, ALBID, LAKOID, NEV, VAROS, CIM,
// MEGJELENITENDO, AKTIV); the parameter is the condominium.
QString ownersSql();
// The owner's lines of a year, the latest first; parameters: condominium, year, unit, person.
QString linesSql();
QVariantList linesParams(int thazId, int ev, int albId, int lakoId);

// The owner's totals of the years before ev (upTo false) or up to the end of ev (upTo true).
BalanceNotice::Figures totals(int thazId, int ev, int albId, int lakoId, bool upTo);

} // namespace OwnerAccount

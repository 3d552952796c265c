/*
 * Sets the SQL of a cost-centre dataset without opening it, bound to the condominium key as the
 * one parameter and ordered by name.
 */
#include "masterdata/costcentres.h"

#include "core/dataset.h"

namespace CostCentres
{

void setList(Dataset* ds, int thazId)
{
    ds->setSql(QStringLiteral("Select * from Ktgh Where Thaz_id = ? Order By Nev"), {thazId});
}

void setCodedList(Dataset* ds, int thazId)
{
    ds->setSql(QStringLiteral("Select ID, Nev || ' (' || Kod || ')' AS NEV_KOD From KTGH "
                              "Where THAZ_ID = ? Order By Nev"),
               {thazId});
}

} // namespace CostCentres

#pragma once

class Dataset;

// The cost centres (KTGH) of a condominium: the one query every cost-centre field and list
// of a window reads. The caller opens the dataset.
namespace CostCentres
{

// Every column, by name.
void setList(Dataset* ds, int thazId);
// ID and "name (code)" as NEV_KOD, by name.
void setCodedList(Dataset* ds, int thazId);

} // namespace CostCentres

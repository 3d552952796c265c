/*
 * Period dialog with a journal-ledger row lookup, listed as "number - name" in row order, where
 * rovatok is the lookup combo.
 */
#include "reports/frmidorovat.h"

TfrmIdoRovat::TfrmIdoRovat(QWidget* parent)
    : PeriodLookupDialog(
          parent, QStringLiteral("Időszak megadás"),
          QStringLiteral(
              "select rovat,rovat || ' - ' || nev as rovatnev from rovat order by rovat"),
          QStringLiteral("ROVAT"), QStringLiteral("ROVATNEV")),
      rovatok(lookup())
{
}

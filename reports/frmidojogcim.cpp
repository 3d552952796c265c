/*
 * Period dialog with a legal-title lookup, listed as "code - name" in code order, where jogcimek
 * is the lookup combo.
 */
#include "reports/frmidojogcim.h"

TfrmIdoJogcim::TfrmIdoJogcim(QWidget* parent)
    : PeriodLookupDialog(
          parent, QStringLiteral("Idoszak megadása"),
          QStringLiteral("select kod,kod || ' - ' || nev as jcnev from jogcim order by kod"),
          QStringLiteral("KOD"), QStringLiteral("JCNEV")),
      jogcimek(lookup())
{
}

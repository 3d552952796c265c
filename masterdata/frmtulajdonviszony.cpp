/*
 * A unit code table for ownership relations. All its data work (SQL, insert, delete and duplicate
 * procedures, field label and hint) is handed to TUnitCodeTable, and the constructor only sets the
 * title, row kind and grid column before FormCreate.
 */
#include "masterdata/frmtulajdonviszony.h"

#include <QLabel>
#include <QLineEdit>

TFrmTulajdonviszony::TFrmTulajdonviszony(QWidget* parent)
    : TUnitCodeTable(parent, QStringLiteral("Select * From TUL_VISZONY"),
                     {QStringLiteral("TUL_VISZONY_INSERT"), QStringLiteral("TUL_VISZONY_DELETE"),
                      QStringLiteral("IS_TUL_VISZONY_DUPLICATED")},
                     QStringLiteral("Tulajdonviszony*:"),
                     QStringLiteral("Adja meg a Tulajdoni Jogviszonyt! A mező kitöltése "
                                    "kötelező! (Max 20 karakter)"))
{
    setWindowTitle(QStringLiteral("Kódtárak\\Általános Kódtárak\\Tulajdoni Jogviszonyok"));
    setRowKind(QStringLiteral("Tulajdoni jogviszony"));
    setColumns({{QStringLiteral("NEV"), QStringLiteral("Tulajdonviszony")}});
    // FormCreate comes after setColumns, once every setting is in place.
    FormCreate();
}

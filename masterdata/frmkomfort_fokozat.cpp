/*
 * Builds the comfort-level list on the shared unit code table. The base receives the query, the
 * insert, delete and duplicate-probe procedure names, the field label and its hint. The
 * constructor then sets the title, the row kind and the single NEV column.
 */
#include "masterdata/frmkomfort_fokozat.h"

#include <QLineEdit>
#include <QTableView>

TFrmKomfort_fokozat::TFrmKomfort_fokozat(QWidget* parent)
    : TUnitCodeTable(parent, QStringLiteral("Select * From KOMF_FOK"),
                     {QStringLiteral("KOMF_FOK_INSERT"), QStringLiteral("KOMF_FOK_DELETE"),
                      QStringLiteral("IS_KOMF_FOK_DUPLICATED")},
                     QStringLiteral("Komfort fokozat*:"),
                     QStringLiteral("Adja meg a Komfort Fokozatot! A mező kitöltése kötelező! "
                                    "(Max 20 karakter)"))
{
    setWindowTitle(QStringLiteral("Kódtárak\\Általános Kódtárak\\Komfort Fokozatok"));
    setRowKind(QStringLiteral("Komfort fokozat"));
    // A double click in this list edits nothing.
    disconnect(Grid, &QTableView::doubleClicked, this, &TCodeTableForm::GridDblClick);
    setColumns({{QStringLiteral("NEV"), QStringLiteral("Komfort fokozat")}});
    // FormCreate runs last, after the double-click handler is removed and the columns are set.
    FormCreate();
}

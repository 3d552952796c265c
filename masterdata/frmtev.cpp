/*
 * A code table for partner activities, with a single name field. It reads its rows through its own
 * Dataset over TEVEKENYSEG, writes them with the TEVEKENYSEG procedures, and checks the name
 * against the database for repeats before saving.
 */
#include "masterdata/frmtev.h"

#include "core/controls/codetable.h"
#include "core/dataset.h"
#include "core/utils.h"

#include <QGroupBox>
#include <QLineEdit>

TFrmtev::TFrmtev(QWidget* parent) : TCodeTableForm(parent)
{
    setWindowTitle(QStringLiteral("Kódtárak\\Általános Kódtárak\\Partner Tevékenységek"));
    setMinimumWidth(400);
    setRowKind(QStringLiteral("Partner Tevékenység"));
    GroupBox2->setTitle(QStringLiteral(" Tevékenység "));
    nev = addTextField(QStringLiteral("Megnevezés*:"), 20);
    addFieldCheck(nev, [this] { return nevCheck(); });
    // The dataset has the form as its parent, so it lives exactly as long as the form.
    Tbl = new Dataset(this);
    Tbl->setSql(QStringLiteral("select * from TEVEKENYSEG"));
    Tbl->setKeyField(QStringLiteral("ID"));
    setList(Tbl, QStringLiteral("ID"));
    setProcedures(QStringLiteral("TEVEKENYSEG_INSERT"), QStringLiteral("ID"),
                  QStringLiteral("NEWID"), QStringLiteral("TEVEKENYSEG_DELETE"),
                  QStringLiteral("ID"));
    setColumns({{QStringLiteral("NEV"), QStringLiteral("Megnevezés")}});
    FormCreate();
}

QString TFrmtev::nevCheck() const
{
    // A name made only of spaces counts as empty. Only a non-empty name reaches the database
    // probe.
    if (TrimSpaces(nev->text()).isEmpty())
        return QStringLiteral("Megnevezés megadása kötelező");
    // The name is compared upper-cased, so "Kert" and "KERT" count as the same name. probeKey
    // gives the ID from the edit mode and the current key, which tells the probe which row to
    // leave out of the comparison.
    return CodeTable::probe(QStringLiteral("IS_TEVEKENYSEG_DUPLICATED"),
                            {{QStringLiteral("NEV"), nev->text().toUpper()},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
}

void TFrmtev::Fill(bool blank)
{
    // A blank fill empties the name for a new row; otherwise it shows NEV of Tbl's current row.
    nev->setText(blank ? QString() : Tbl->value(QStringLiteral("NEV")).toString());
}

QVariantMap TFrmtev::writeParams() const
{
    return {{QStringLiteral("NEV"), nev->text()}};
}

/*
 * Edits the bank register through the shared code-table form. The constructor adds two text fields
 * with their leave-checks, binds dm->Bankok as the list keyed by ID, and names the insert and
 * delete procedures and the shown columns before FormCreate runs. Fill copies the current row into
 * the fields or clears them, and writeParams hands the typed text to the insert procedure. Each
 * leave-check refuses an empty field locally and otherwise asks the server whether the upper-cased
 * name is already taken. A delete the server refuses is logged and answered with a short message
 * of its own.
 */
#include "masterdata/frmbankok.h"

#include "core/controls/codetable.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/trydb.h"

#include <QGroupBox>
#include <QLineEdit>

TFrmBankok::TFrmBankok(QWidget* parent) : TCodeTableForm(parent)
{
    setWindowTitle(QStringLiteral("Kódtárak/Pénzintézetek,Pénztárak/Bankok"));
    setRowKind(QStringLiteral("Bank"));
    GroupBox2->setTitle(QStringLiteral(" Pénzintézet "));
    Rovidnev = addTextField(QStringLiteral("Rövidnév*:"), 20);
    Nev = addTextField(QStringLiteral("Teljes név*:"), 50);
    addFieldCheck(Rovidnev, [this] { return RovidnevCheck(); });
    addFieldCheck(Nev, [this] { return NevCheck(); });
    setList(dm->Bankok, QStringLiteral("ID"));
    setProcedures(QStringLiteral("BANKOK_INSERT"), QStringLiteral("ID"), QStringLiteral("NEWID"),
                  QStringLiteral("BANKOK_DELETE"), QStringLiteral("ID"));
    setColumns({{QStringLiteral("ROVIDNEV"), QStringLiteral("Rövidnév")},
                {QStringLiteral("NEV"), QStringLiteral("Teljes név")}});
    FormCreate();
}

QString TFrmBankok::RovidnevCheck() const
{
    // An empty short name is refused here, without asking the server; otherwise the probe's text
    // is the result, and it is empty when the name passes.
    if (Rovidnev->text().isEmpty())
        return QStringLiteral("A rövidnév megadása kötelező!");
    // The name goes to the probe upper-cased, and probeKey gets the edit mode and current key, so
    // the server learns which row is being edited.
    return CodeTable::probe(QStringLiteral("IS_BANKOK_ROVIDNEV_DUPLICATED"),
                            {{QStringLiteral("ROVIDNEV"), Rovidnev->text().toUpper()},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
}

QString TFrmBankok::NevCheck() const
{
    // The same two steps as RovidnevCheck: a local empty check first, then the server's duplicate
    // probe on the upper-cased full name.
    if (Nev->text().isEmpty())
        return QStringLiteral("A név megadása kötelező!");
    return CodeTable::probe(QStringLiteral("IS_BANKOK_NEV_DUPLICATED"),
                            {{QStringLiteral("NEV"), Nev->text().toUpper()},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
}

void TFrmBankok::Fill(bool blank)
{
    Rovidnev->setText(blank ? QString() : list()->value(QStringLiteral("ROVIDNEV")).toString());
    Nev->setText(blank ? QString() : list()->value(QStringLiteral("NEV")).toString());
}

QVariantMap TFrmBankok::writeParams() const
{
    return {{QStringLiteral("ROVIDNEV"), Rovidnev->text()}, {QStringLiteral("NEV"), Nev->text()}};
}

bool TFrmBankok::CheckFields()
{
    // The names are checked when they are left; Accept adds no checks of its own.
    return true;
}

void TFrmBankok::deleteRow()
{
    // A DbError from the base delete stops here and does not reach the caller.
    try {
        TCodeTableForm::deleteRow();
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmBankok::deleteRow");
        // The bank stays; the user is told so in a plain box instead of the server's text.
        Dialogs::info(this, QStringLiteral("A pénzintézet nem törölhető!"));
    }
}

void TFrmBankok::FormClose()
{
    TCodeTableForm::FormClose();
    // dm->Bankok is a shared list. Closing it after the base close means any other user of it must
    // open it again.
    list()->close();
}

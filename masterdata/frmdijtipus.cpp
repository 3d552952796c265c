/*
 * Edits the fee types, stored as rows of the shared SEGED table tagged with TABLA = kTabla. The
 * constructor binds dm->Dijtipus_View keyed by KOD and names the SEGED insert and delete
 * procedures. Through setRowTable it also tells the base which table, key and tag pick out a row.
 * Fill and writeParams move only the name, and writeParams adds the tag so an insert lands in this
 * list. deleteRow does not use the base delete but calls the delete procedure itself with the tag
 * and the code.
 */
#include "masterdata/frmdijtipus.h"

#include "core/controls/codetable.h"
#include "core/dataset.h"
#include "core/dm.h"

#include <QLineEdit>

namespace {
// The tag is used in setRowTable, writeParams and deleteRow, and all three must carry the same
// value.
const QString kTabla = QStringLiteral("DIJAK");
}

TFrmDijtipus::TFrmDijtipus(QWidget* parent) : TCodeTableForm(parent)
{
    setWindowTitle(QStringLiteral("Kódtárak\\Mérőóra Típusok\\Díjtípusok"));
    setRowKind(QStringLiteral("Díjtípus"));
    Nev = addTextField(QStringLiteral("Díjtípus megnevezés*:"), 20,
                       QStringLiteral("Adja meg a Díjtípust! A mező kitöltése kötelező! "
                                      "(Max 20 karakter)"));
    addFieldCheck(Nev, [this] { return NevCheck(); });
    setList(dm->Dijtipus_View, QStringLiteral("KOD"));
    setProcedures(QStringLiteral("SEGED_INSERT"), QStringLiteral("KOD"),
                  QStringLiteral("NEWKOD"), QStringLiteral("SEGED_DELETE"),
                  QStringLiteral("KOD"));
    setRowTable(QStringLiteral("SEGED"), QStringLiteral("KOD"),
                {{QStringLiteral("TABLA"), kTabla}});
    setColumns({{QStringLiteral("NEV"), QStringLiteral("Megnevezés")}});
    FormCreate();
}

QString TFrmDijtipus::NevCheck() const
{
    if (Nev->text().isEmpty())
        return QStringLiteral("A díjtípus megnevezése kötelező!");
    // An empty name was refused above. Here the name goes upper-cased to the probe, together with
    // the key that probeKey picks for the edit mode, and the probe's text is the message.
    return CodeTable::probe(QStringLiteral("IS_DIJTIPUS_DUPLICATED"),
                            {{QStringLiteral("NEV"), Nev->text().toUpper()},
                             {QStringLiteral("KOD"), CodeTable::probeKey(EditMode, currentKey())}});
}

void TFrmDijtipus::Fill(bool blank)
{
    Nev->setText(blank ? QString() : list()->value(QStringLiteral("NEV")).toString());
}

QVariantMap TFrmDijtipus::writeParams() const
{
    return {{QStringLiteral("TABLA"), kTabla}, {QStringLiteral("NEV"), Nev->text()}};
}

bool TFrmDijtipus::CheckFields()
{
    // The name is checked when it is left; Accept adds no checks of its own.
    return true;
}

QString TFrmDijtipus::writeErrorText(const DbError&) const
{
    // The server's error text is not shown; EditMode chooses whether the message speaks of an
    // insert or of a change.
    return EditMode == New ? QStringLiteral("A felvitel közben hiba történt!")
                           : QStringLiteral("A módosítás közben hiba történt!");
}

void TFrmDijtipus::deleteRow()
{
    // Codes repeat from list to list of SEGED: the list is named with the code.
    CodeTable::remove(QStringLiteral("SEGED_DELETE"),
                      {{QStringLiteral("TABLA"), kTabla}, {QStringLiteral("KOD"), currentKey()}});
}

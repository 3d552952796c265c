/*
 * Keeps the cost centres of one condominium on the shared code-table form. The constructor adds
 * the code and name fields with their checks, binds the list to a query over the working context's
 * condominium, and names the insert and delete procedures. Fill copies the current row into the
 * fields or clears them, and writeParams hands the typed values to the insert procedure. Each
 * check refuses an empty value before asking the database whether another row of ThazId has the
 * same value.
 */
#include "masterdata/frmktgh.h"

#include "core/aktctx.h"
#include "core/controls/codetable.h"
#include "core/dataset.h"

#include <QGroupBox>
#include <QLineEdit>

// ThazId starts as AktThazId, so if the opener leaves it alone, the window writes and tests the
// same condominium it lists.
TFrmKTGH::TFrmKTGH(QWidget* parent) : TCodeTableForm(parent), ThazId(AktThazId)
{
    setWindowTitle(QStringLiteral("Kódtárak/Könyvelési Adatok/Költséghely"));
    setRowKind(QStringLiteral("Költséghely"));
    GroupBox2->setTitle(QStringLiteral("Költséghely"));
    kod = addTextField(QStringLiteral("Azonosító*:"), 20,
                       QStringLiteral("Adja meg a Költséghely Azonosítóját! A mező kitöltése "
                                      "kötelező! (Max 20 karakter)"));
    nev = addTextField(QStringLiteral("Megnevezés*:"), 50,
                       QStringLiteral("Adja meg a Költséghely Megnevezését! A mező kitöltése "
                                      "kötelező! (Max 50 karakter)"));
    addFieldCheck(kod, [this] { return kodCheck(); });
    addFieldCheck(nev, [this] { return nevCheck(); });

    // The list is always the working context's condominium.
    Tbl = new Dataset(this);
    Tbl->setSql(QStringLiteral("SELECT KTGH.ID, KTGH.THAZ_ID, KTGH.KOD, KTGH.NEV FROM KTGH "
                               "WHERE KTGH.THAZ_ID = ?"),
                {AktThazId});
    Tbl->setKeyField(QStringLiteral("ID"));
    setList(Tbl, QStringLiteral("ID"));
    setProcedures(QStringLiteral("KTGH_INSERT"), QStringLiteral("ID"), QStringLiteral("NEWID"),
                  QStringLiteral("KTGH_DELETE"), QStringLiteral("ID"));
    setColumns({{QStringLiteral("KOD"), QStringLiteral("Azonosító")},
                {QStringLiteral("NEV"), QStringLiteral("Megnevezés")}});
    FormCreate();
}

QString TFrmKTGH::kodCheck() const
{
    // A code of spaces only counts as missing, but the probe receives the untrimmed text.
    if (kod->text().trimmed().isEmpty())
        return QStringLiteral("Azonosító megadása kötelező");
    // The code goes to the probe in upper case, together with ThazId rather than the condominium
    // the list was queried for.
    return CodeTable::probe(QStringLiteral("IS_KTGHKOD_DUPLICATED"),
                            {{QStringLiteral("THAZ_ID"), ThazId},
                             {QStringLiteral("KOD"), kod->text().toUpper()},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
}

QString TFrmKTGH::nevCheck() const
{
    if (nev->text().trimmed().isEmpty())
        return QStringLiteral("Megnevezés megadása kötelező");
    return CodeTable::probe(QStringLiteral("IS_KTGHNEV_DUPLICATED"),
                            {{QStringLiteral("THAZ_ID"), ThazId},
                             {QStringLiteral("NEV"), nev->text().toUpper()},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
}

void TFrmKTGH::Fill(bool blank)
{
    // With blank set, both fields are emptied, as for a new row; otherwise they show the current
    // row of Tbl.
    kod->setText(blank ? QString() : Tbl->value(QStringLiteral("KOD")).toString());
    nev->setText(blank ? QString() : Tbl->value(QStringLiteral("NEV")).toString());
}

QVariantMap TFrmKTGH::writeParams() const
{
    return {{QStringLiteral("THAZ_ID"), ThazId},
            {QStringLiteral("KOD"), kod->text()},
            {QStringLiteral("NEV"), nev->text()}};
}

/*
 * Base of the unit code-table windows: one name field over the Tbl list, with inserts, deletes and
 * the duplicate-name probe run through the procedures named in Procs. Subclasses give the list
 * SQL, the procedure names and the field's label.
 */
#include "masterdata/unitcodetable.h"

#include "core/controls/codetable.h"
#include "core/dataset.h"

#include <QLineEdit>

TUnitCodeTable::TUnitCodeTable(QWidget* parent, const QString& listSql, const Procs& procs,
                               const QString& nevLabel, const QString& nevHint)
    : TCodeTableForm(parent), m_probe(procs.probe)
{
    Tbl = new Dataset(this);
    Tbl->setSql(listSql);
    Tbl->setKeyField(QStringLiteral("ID"));
    Nev = addTextField(nevLabel, 20, nevHint);
    addFieldCheck(Nev, [this] { return nevCheck(); });
    setList(Tbl, QStringLiteral("ID"));
    setProcedures(procs.insert, QStringLiteral("ID"), QStringLiteral("NEWID"), procs.remove,
                  QStringLiteral("ID"));
}

QString TUnitCodeTable::nevCheck() const
{
    // The probe gets the upper-cased name and a key from probeKey, which takes the edit mode and
    // the current row's key.
    return CodeTable::probe(m_probe,
                            {{QStringLiteral("NEV"), Nev->text().toUpper()},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
}

void TUnitCodeTable::Fill(bool blank)
{
    Nev->setText(blank ? QString() : Tbl->value(QStringLiteral("NEV")).toString());
}

QVariantMap TUnitCodeTable::writeParams() const
{
    return {{QStringLiteral("NEV"), Nev->text()}};
}

QString TUnitCodeTable::repositionValue() const
{
    return TCodeTableForm::repositionValue().trimmed();
}

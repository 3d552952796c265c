/*
 * Keeps the work numbers of the current condominium on the code-table form. The code and name
 * fields are each required and unique within the condominium, which a count query checks. The list
 * is a query over AktThazId, and writes send AktThazId too. CheckFields marks an Accept so the
 * name check runs even while focus is on the code. After a change the list is searched again by
 * code prefix, and backClick stores the chosen key for a picker caller.
 */
#include "masterdata/frmmsz.h"

#include "core/aktctx.h"
#include "core/controls/codetable.h"
#include "core/dataset.h"
#include "core/utils.h"

#include <QGroupBox>
#include <QApplication>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

TFrmMSZ::TFrmMSZ(QWidget* parent) : TCodeTableForm(parent)
{
    setWindowTitle(QStringLiteral("Kódtárak/Könyvelési Adatok/Munkaszámok"));
    // The system-menu and close-button flags are added to whatever flags the base class already
    // set.
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setMinimumWidth(450);
    setRowKind(QStringLiteral("munkaszám"));
    GroupBox2->setTitle(QStringLiteral("Költséghely"));
    kod = addTextField(QStringLiteral("Azonosító*:"), 20);
    nev = addTextField(QStringLiteral("Megnevezés*:"), 50);
    addFieldCheck(kod, [this] { return kodCheck(); });
    addFieldCheck(nev, [this] { return nevCheck(); });
    Tbl = new Dataset(this);
    Tbl->setSql(QStringLiteral("SELECT MSZ.ID, MSZ.THAZID, MSZ.KOD, MSZ.NEV FROM MSZ "
                               "WHERE MSZ.THAZID = ?"),
                {AktThazId});
    Tbl->setKeyField(QStringLiteral("ID"));
    setList(Tbl, QStringLiteral("ID"));
    setProcedures(QStringLiteral("MSZ_INSERT"), QStringLiteral("ID"), QStringLiteral("NEWID"),
                  QStringLiteral("MSZ_DELETE"), QStringLiteral("ID"));
    setColumns({{QStringLiteral("KOD"), QStringLiteral("Azonosító")},
                {QStringLiteral("NEV"), QStringLiteral("Megnevezés")}});
    // The typed search stays on the code whichever column the grid is sorted by.
    disconnect(Grid, &TMTDBGrid::titleClicked, this, &TCodeTableForm::GridTitleClick);
    FormCreate();
}

QString TFrmMSZ::duplicateCheck(const char* column, const QString& value,
                                const QString& refusal) const
{
    // The column name is placed into the SQL text, and both callers pass the fixed KOD or NEV. The
    // value is upper-cased to match UPPER(column), and the ID to skip is the probe key as an int.
    return CodeTable::countProbe(
        QStringLiteral("select count(*) from MSZ where UPPER(%1) = ? and THAZID = ? and ID <> ?")
            .arg(QLatin1String(column)),
        {value.toUpper(), AktThazId, CodeTable::probeKey(EditMode, currentKey()).toInt()},
        refusal);
}

QString TFrmMSZ::kodCheck() const
{
    // TrimSpaces decides whether the code is empty, but the count compares the untrimmed text.
    if (TrimSpaces(kod->text()).isEmpty())
        return QStringLiteral("Azonosító megadása kötelező");
    return duplicateCheck("KOD", kod->text(),
                          QStringLiteral("Van már ilyen munkaszám kód megadva!"));
}

QString TFrmMSZ::nevCheck() const
{
    // Going back to the code does not check the name; Accept always does.
    if (!m_accepting && QApplication::focusWidget() == kod)
        return {};
    if (TrimSpaces(nev->text()).isEmpty())
        return QStringLiteral("Megnevezés megadása kötelező");
    return duplicateCheck("NEV", nev->text(),
                          QStringLiteral("Van már ilyen munkaszám megnevezés megadva!"));
}

bool TFrmMSZ::CheckFields()
{
    // The flag is set only while the base check runs, so the name check called from it knows an
    // Accept is under way. It is cleared before returning.
    m_accepting = true;
    const bool ok = TCodeTableForm::CheckFields();
    m_accepting = false;
    return ok;
}

void TFrmMSZ::Fill(bool blank)
{
    kod->setText(blank ? QString() : Tbl->value(QStringLiteral("KOD")).toString());
    nev->setText(blank ? QString() : Tbl->value(QStringLiteral("NEV")).toString());
}

QVariantMap TFrmMSZ::writeParams() const
{
    return {{QStringLiteral("THAZID"), AktThazId},
            {QStringLiteral("KOD"), kod->text()},
            {QStringLiteral("NEV"), nev->text()}};
}

QString TFrmMSZ::repositionField() const
{
    // The reposition search always uses the code column, whichever column the grid is sorted by.
    return QStringLiteral("KOD");
}

// The match is case-insensitive and on a prefix: with the value "a1", both "A10" and "a1x" match,
// and findRow returns the first in list order.
int TFrmMSZ::repositionRow(const QString& field, const QString& value) const
{
    // The first work number whose code begins with the deleted one's.
    return Tbl->findRow(field, value, Dataset::CaseInsensitive | Dataset::PartialKey);
}

void TFrmMSZ::backClick()
{
    // storePickerResult is empty in this class, so SelectedId is set only here. This happens when
    // the button text is not "Vissza" and the list has rows; otherwise SelectedId keeps its
    // earlier value.
    if (back->text() != QStringLiteral("Vissza") && !Tbl->isEmpty())
        SelectedId = currentKey().toInt();
    TCodeTableForm::backClick();
}

/*
 * Keeps the meter types on the code-table form: a required name probed for duplicates, two
 * required lookups for unit and fee type, and an optional maker. The lookups draw on the shared
 * Me_View and Dijtipus_View lists, each opened and sorted by the text it shows. The buttons beside
 * the lookups open the unit and fee-type pickers where permitted. The list is a query over
 * ORATIP_VIEW, written and deleted through the ORATIP procedures. On close, a window that is not a
 * picker shuts its list and the unit list and resets the search.
 */
#include "masterdata/frmoratip.h"

#include "core/controls/codetable.h"
#include "core/controls/dblookupcombo.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "masterdata/lookuppickers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TFrmOratip::TFrmOratip(QWidget* parent) : TCodeTableForm(parent)
{
    setWindowTitle(QStringLiteral("Kódtárak\\Mérőóra típusok és díjak\\Mérőóra típusok"));
    setRowKind(QStringLiteral("Mérőóra típus"));
    Nev = addTextField(QStringLiteral("Mérőóra típusa*:"), 50,
                       QStringLiteral("Adja meg a Mérőóra típusát! A mező kitöltése kötelező! "
                                      "(Max 50 karakter)"));
    // The lookups are created without a parent; LookupPickers::fieldRow puts each one, with its
    // button, into a row under GroupBox2.
    Egyseg = new DbLookupCombo;
    Egyseg->setClearsOnEsc(true);
    Egyseg->setMinimumWidth(160);
    Spbtn0 = LookupPickers::newUnitButton();
    addField(QStringLiteral("Mérési egység*:"),
             LookupPickers::fieldRow(GroupBox2, {Egyseg, Spbtn0}));
    Egyseg->setToolTip(QStringLiteral("A Mérési Egység kiválasztása"));
    dijtip = new DbLookupCombo;
    dijtip->setClearsOnEsc(true);
    dijtip->setMinimumWidth(160);
    Spbtn1 = LookupPickers::newFeeTypeButton();
    addField(QStringLiteral("Díjtípus*:"), LookupPickers::fieldRow(GroupBox2, {dijtip, Spbtn1}));
    dijtip->setToolTip(QStringLiteral("A Díjtípus kiválasztása"));
    Gyarto = addTextField(QStringLiteral("Gyártó:"), 50,
                          QStringLiteral("A Mérőóra Gyártójának megadása. A mező kitöltése nem "
                                         "kötelező! (Max 50 karakter)"));
    addFieldCheck(Nev, [this] { return NevCheck(); });
    addFieldCheck(Egyseg, [this] { return EgysegCheck(); });
    addFieldCheck(dijtip, [this] { return dijtipCheck(); });
    connect(Spbtn0, &QToolButton::clicked, this, &TFrmOratip::Spbtn0Click);
    connect(Spbtn1, &QToolButton::clicked, this, &TFrmOratip::Spbtn1Click);

    // The shared lists of the lookups, each in the order of the text it shows.
    dm->Me_View->open();
    dm->Me_View->setSort(QStringLiteral("ME"));
    dm->Dijtipus_View->open();
    dm->Dijtipus_View->setSort(QStringLiteral("NEV"));
    Egyseg->setListSource(dm->Me_View, QStringLiteral("ME"), QStringLiteral("ME"));
    dijtip->setListSource(dm->Dijtipus_View, QStringLiteral("KOD"), QStringLiteral("NEV"));
    // Each picker button is shown only when LookupPickers::mayOpen allows its window.
    Spbtn0->setVisible(LookupPickers::mayOpen(215));
    Spbtn1->setVisible(LookupPickers::mayOpen(221));

    tbl = new Dataset(this);
    tbl->setSql(QStringLiteral("select * from ORATIP_VIEW"));
    tbl->setKeyField(QStringLiteral("ID"));
    setList(tbl, QStringLiteral("ID"));
    setProcedures(QStringLiteral("ORATIP_INSERT"), QStringLiteral("ID"), QStringLiteral("NEWID"),
                  QStringLiteral("ORATIP_DELETE"), QStringLiteral("ID"));
    setColumns({{QStringLiteral("NEV"), QStringLiteral("Mérőóra típusa")},
                {QStringLiteral("UNIT"), QStringLiteral("Mérési egység")},
                {QStringLiteral("GYARTO"), QStringLiteral("Mérőóra gyártója")}});
    FormCreate();
}

QString TFrmOratip::NevCheck() const
{
    return CodeTable::probe(QStringLiteral("IS_ORATIP_DUPLICATED"),
                            {{QStringLiteral("NEV"), Nev->text().toUpper()},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
}

QString TFrmOratip::EgysegCheck() const
{
    // A lookup is accepted only when it both holds a key and shows text; if either is missing, the
    // field is refused.
    if (!Egyseg->hasValue() || Egyseg->currentText().isEmpty())
        return QStringLiteral("Mérési egység megadása kötelező");
    return {};
}

QString TFrmOratip::dijtipCheck() const
{
    if (!dijtip->hasValue() || dijtip->currentText().isEmpty())
        return QStringLiteral("A díjtípus megadása kötelező");
    return {};
}

void TFrmOratip::Fill(bool blank)
{
    Nev->setText(blank ? QString() : tbl->value(QStringLiteral("NEV")).toString());
    // For a new row both lookups get a null key, and the maker field is emptied.
    Egyseg->setKeyValue(blank ? QVariant() : tbl->value(QStringLiteral("UNIT")));
    dijtip->setKeyValue(blank ? QVariant() : tbl->value(QStringLiteral("DIJTIP")));
    Gyarto->setText(blank ? QString() : tbl->value(QStringLiteral("GYARTO")).toString());
}

QVariantMap TFrmOratip::writeParams() const
{
    return {{QStringLiteral("NEV"), Nev->text()},
            {QStringLiteral("UNIT"), Egyseg->keyValue()},
            {QStringLiteral("DIJTIP"), dijtip->keyValue()},
            {QStringLiteral("GYARTO"), Gyarto->text()}};
}

QString TFrmOratip::repositionValue() const
{
    // With no current row (index -1) the value is empty; otherwise it is the trimmed displayed
    // text of the reposition field.
    const int row = tbl->currentRow();
    return row < 0 ? QString() : tbl->displayText(row, repositionField()).trimmed();
}

void TFrmOratip::Spbtn0Click()
{
    LookupPickers::pickUnit(this, Egyseg);
    // The unit window leaves the shared list in its own order.
    dm->Me_View->setSort(QStringLiteral("ME"));
    Egyseg->reload();
}

void TFrmOratip::Spbtn1Click()
{
    LookupPickers::pickFeeType(this, dijtip);
}

void TFrmOratip::FormClose()
{
    // isPicker is read before the base close. A picker returns at once and leaves the lists, their
    // sorts and the search as they are for its caller.
    const bool picker = isPicker();
    TCodeTableForm::FormClose();
    if (picker)
        return;
    tbl->close();
    // The unit list's sort is cleared before that list is closed. Dijtipus_View stays open with
    // its NEV sort.
    dm->Me_View->setSort({});
    dm->Me_View->close();
    resetSearch(true);
}

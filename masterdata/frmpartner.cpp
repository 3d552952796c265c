/*
 * Edits the partner list, one PARTNEREK row per supplier or customer, through the shared
 * code-table form. The constructor builds the fields, binds the bank and activity combos to shared
 * lookups sorted by name, and registers a check that runs when a field is left. Fill copies the
 * current row or a blank one into the fields, writeParams sends them back under the same column
 * names, and CheckFields reruns the checks before saving. SelectedId carries a partner from a
 * calling window through locatePartner to backClick, and FormClose undoes the sorting and opening
 * the constructor did on the shared lookups.
 */
#include "masterdata/frmpartner.h"

#include "core/controls/codetable.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/maskedtext.h"
#include "core/controls/radiogroup.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "core/session.h"
#include "core/trydb.h"
#include "core/utils.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

TFrmPartner::TFrmPartner(QWidget* parent) : TCodeTableForm(parent)
{
    setWindowTitle(QStringLiteral("Kódtárak/Partnerek"));
    setWindowFlags(windowFlags() | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setRowKind(QStringLiteral("Partner"));
    GroupBox2->setTitle(QStringLiteral("Partner"));

    kod = addTextField(QStringLiteral("Azonosító*:"), 20);
    nev = addTextField(QStringLiteral("Megnevezés*:"), 100);
    irszam = MaskedText::makeEdit(MaskedText::kIrszam, GroupBox2);
    addField(QStringLiteral("Ir.szám:"), irszam);
    varos = addTextField(QStringLiteral("Város*:"), 50);
    cim = addTextField(QStringLiteral("Cím*:"), 100);
    adoszam = MaskedText::makeEdit(MaskedText::kAdoszam, GroupBox2);
    addField(QStringLiteral("Adószám:"), adoszam);

    tipus = new QGroupBox(QStringLiteral(" Partner jellege*: "), GroupBox2);
    tipusItems = new QButtonGroup(tipus);
    auto* tipusLay = new QGridLayout(tipus);
    const QStringList items{QStringLiteral("&Szállító"), QStringLiteral("&Vevő"),
                            QStringLiteral("&Mindkettő")};
    // Ids 0 to 2 are the values stored in TIPUS; with two columns, Szállító sits at (0,0), Vevő at
    // (0,1) and Mindkettő at (1,0).
    for (int i = 0; i < items.size(); ++i) {
        auto* rb = new QRadioButton(items[i], tipus);
        tipusItems->addButton(rb, i);
        tipusLay->addWidget(rb, i / 2, i % 2);
    }
    // When focus moves to the group it lands on the first radio button, so the group can take
    // focus like the other fields.
    tipus->setFocusProxy(tipusItems->button(0));
    fieldsLayout()->addRow(tipus);

    bankid = new DbLookupCombo(GroupBox2);
    bankid->setClearsOnEsc(true);
    addField(QStringLiteral("Bank:"), bankid);
    bankszam = MaskedText::makeEdit(MaskedText::kBankszam, GroupBox2);
    addField(QStringLiteral("Számlaszám:"), bankszam);
    tevekenyseg = new DbLookupCombo(GroupBox2);
    tevekenyseg->setClearsOnEsc(true);
    addField(QStringLiteral("Tevékenység:"), tevekenyseg);

    Kapcsolattarto = new QGroupBox(QStringLiteral("Kapcsolattartó"), GroupBox2);
    auto* kapcsLay = new QFormLayout(Kapcsolattarto);
    kapcsnev = new QLineEdit(Kapcsolattarto);
    kapcsnev->setMaxLength(50);
    kapcstel = new QLineEdit(Kapcsolattarto);
    kapcstel->setMaxLength(20);
    kapcsLay->addRow(QStringLiteral("Név:"), kapcsnev);
    kapcsLay->addRow(QStringLiteral("Telefon:"), kapcstel);
    fieldsLayout()->addRow(Kapcsolattarto);

    // Each check returns an empty string when it passes and the message otherwise; CheckFields
    // runs them in its own order, not this one.
    addFieldCheck(kod, [this] { return kodCheck(); });
    addFieldCheck(nev, [this] { return nevCheck(); });
    addFieldCheck(varos, [this] { return varosCheck(); });
    addFieldCheck(cim, [this] { return cimCheck(); });
    addFieldCheck(adoszam, [this] { return adoszamCheck(); });
    // Leaving the account number checks the tax number again and sends the user there.
    addFieldCheck(bankszam, [this] { return adoszamCheck(); }, adoszam);
    addFieldCheck(tipus, [this] { return tipusCheck(); });

    // The lookups are opened and sorted by name before the combos bind to them; FormClose clears
    // the sort and closes them again.
    dm->Bankok->open();
    dm->Bankok->setSort(QStringLiteral("NEV"));
    dm->tevekenyseg->open();
    dm->tevekenyseg->setSort(QStringLiteral("NEV"));
    bankid->setListSource(dm->Bankok, QStringLiteral("ID"), QStringLiteral("NEV"), true);
    tevekenyseg->setListSource(dm->tevekenyseg, QStringLiteral("ID"), QStringLiteral("NEV"),
                               true);

    // The partner list is this window's own dataset, keyed by ID so that locatePartner and
    // currentKey can find rows.
    tbl = new Dataset(this);
    tbl->setSql(QStringLiteral("Select * From PARTNEREK"));
    tbl->setKeyField(QStringLiteral("ID"));
    setList(tbl, QStringLiteral("ID"));
    // PARTNER_INSERT hands back the new key as NEWID; PARTNER_DELETE takes the row's ID.
    setProcedures(QStringLiteral("PARTNER_INSERT"), QStringLiteral("ID"),
                  QStringLiteral("NEWID"), QStringLiteral("PARTNER_DELETE"),
                  QStringLiteral("ID"));
    setRowTable(QStringLiteral("PARTNEREK"), QStringLiteral("ID"));
    setColumns({{QStringLiteral("KOD"), QStringLiteral("Azonosító")},
                {QStringLiteral("NEV"), QStringLiteral("Megnevezés")},
                {QStringLiteral("IRSZAM"), QStringLiteral("Ir.szám")},
                {QStringLiteral("VAROS"), QStringLiteral("Város")},
                {QStringLiteral("CIM"), QStringLiteral("Cím")}});
    // Called last, once the list, the procedures and the columns are set.
    FormCreate();
}

void TFrmPartner::locatePartner(int id)
{
    // Set before the locate, so closing with Vissza returns the caller's partner whatever row the
    // locate reaches.
    SelectedId = id;
    tbl->locate(QStringLiteral("ID"), id);
}

QString TFrmPartner::proposedCode()
{
    try {
        bool ok = false;
        // The NEWID output is read as text and then parsed, so a null or non-numeric value leaves
        // ok false and gives an empty code.
        const QVariantMap out = Session::conn().callProc(QStringLiteral("PARTNER_MAXCODE"));
        const int n = out.value(QStringLiteral("NEWID")).toString().toInt(&ok);
        // Padded to at least three digits: 7 gives "007", 42 gives "042", and 1234 stays "1234".
        return ok ? QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) : QString();
    } catch (const DbError& e) {
        logDbError(e, nullptr, "TFrmPartner::proposedCode");
        return {};
    }
}

QString TFrmPartner::kodCheck() const
{
    // Blank or all-space input fails here; the duplicate probe gets the untrimmed text in upper
    // case, together with the key from probeKey for the edited row.
    if (TrimSpaces(kod->text()).isEmpty())
        return QStringLiteral("Azonosító megadása kötelező");
    return CodeTable::probe(QStringLiteral("IS_PARTNERKOD_DUPLICATED"),
                            {{QStringLiteral("KOD"), kod->text().toUpper()},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
}

QString TFrmPartner::nevCheck() const
{
    if (TrimSpaces(nev->text()).isEmpty())
        return QStringLiteral("Megnevezés megadása kötelező");
    return CodeTable::probe(QStringLiteral("IS_PARTNERNEV_DUPLICATED"),
                            {{QStringLiteral("NEV"), nev->text().toUpper()},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
}

QString TFrmPartner::adoszamCheck() const
{
    // Only the stored form counts: 0 characters means no tax number and passes, 11 passes, and any
    // other length, such as 8, gets the message.
    const int n = TrimSpaces(MaskedText::stored(adoszam)).size();
    if (n != 11 && n != 0)
        return QStringLiteral("Kérem ellenőrizze, hogy helyesen írta-e be az adószámot");
    return {};
}

QString TFrmPartner::varosCheck() const
{
    return TrimSpaces(varos->text()).isEmpty() ? QStringLiteral("Város megadása kötelező")
                                               : QString();
}

QString TFrmPartner::cimCheck() const
{
    return TrimSpaces(cim->text()).isEmpty() ? QStringLiteral("Cím megadása kötelező")
                                             : QString();
}

QString TFrmPartner::tipusCheck() const
{
    // checkedId is -1 while no button is checked, which is what Fill sets up for a row whose TIPUS
    // is null.
    return tipusIndex() < 0 ? QStringLiteral("Partnertípus megadása kötelező") : QString();
}

int TFrmPartner::tipusIndex() const
{
    return tipusItems->checkedId();
}

void TFrmPartner::setTipusIndex(int index)
{
    RadioGroup::setCheckedId(tipusItems, index);
}

bool TFrmPartner::CheckFields()
{
    // Runs the checks in this order and stops at the first failure, so later fields are not
    // checked until the earlier ones pass.
    for (QWidget* f : {static_cast<QWidget*>(kod), static_cast<QWidget*>(nev),
                       static_cast<QWidget*>(adoszam), static_cast<QWidget*>(varos),
                       static_cast<QWidget*>(cim), static_cast<QWidget*>(tipus)})
        if (!runCheck(f))
            return false;
    return true;
}

void TFrmPartner::Fill(bool blank)
{
    if (blank) {
        // A new partner starts with the proposed code, the supplier type and no bank or activity.
        kod->setText(proposedCode());
        for (QLineEdit* e : {nev, varos, cim, kapcsnev, kapcstel})
            e->clear();
        for (QLineEdit* e : {adoszam, irszam, bankszam})
            MaskedText::setStored(e, {});
        setTipusIndex(0);
        bankid->setKeyValue(0);
        tevekenyseg->setKeyValue(0);
        return;
    }
    // Reads one column of the current list row as text; a null column gives an empty string.
    auto text = [this](const char* f) { return tbl->value(QString::fromLatin1(f)).toString(); };
    kod->setText(text("KOD"));
    nev->setText(text("NEV"));
    MaskedText::setStored(irszam, text("IRSZAM"));
    varos->setText(text("VAROS"));
    cim->setText(text("CIM"));
    MaskedText::setStored(adoszam, text("ADOSZAM"));
    kapcsnev->setText(text("KAPCSNEV"));
    kapcstel->setText(text("KAPCSTEL"));
    const QVariant t = tbl->value(QStringLiteral("TIPUS"));
    // A null TIPUS becomes -1, which matches none of the ids 0 to 2, so no button is checked and
    // tipusCheck asks for one.
    setTipusIndex(t.isNull() ? -1 : t.toInt());
    bankid->setKeyValue(tbl->value(QStringLiteral("BANKID")));
    MaskedText::setStored(bankszam, text("BANKSZAM"));
    tevekenyseg->setKeyValue(tbl->value(QStringLiteral("TEVEKENYSEG")));
}

QVariantMap TFrmPartner::writeParams() const
{
    // The keys are the same column names Fill reads; TIPUS carries the checked id, or -1 if none
    // is checked.
    return {{QStringLiteral("KOD"), kod->text()},
            {QStringLiteral("NEV"), nev->text()},
            {QStringLiteral("IRSZAM"), MaskedText::stored(irszam)},
            {QStringLiteral("VAROS"), varos->text()},
            {QStringLiteral("CIM"), cim->text()},
            {QStringLiteral("ADOSZAM"), MaskedText::stored(adoszam)},
            {QStringLiteral("KAPCSNEV"), kapcsnev->text()},
            {QStringLiteral("KAPCSTEL"), kapcstel->text()},
            {QStringLiteral("TIPUS"), tipusIndex()},
            {QStringLiteral("BANKID"), bankid->keyValue()},
            {QStringLiteral("TEVEKENYSEG"), tevekenyseg->keyValue()},
            {QStringLiteral("BANKSZAM"), MaskedText::stored(bankszam)}};
}

void TFrmPartner::requery()
{
    TCodeTableForm::requery();
    // Partner lookups of open windows show the partner at once.
    if (dm->Partnerek->isOpen())
        dm->Partnerek->refresh();
}

void TFrmPartner::backClick()
{
    // Any button text other than Vissza returns the current row's key, unless the list is empty;
    // otherwise SelectedId keeps the value locatePartner set.
    if (back->text() != QStringLiteral("Vissza") && !tbl->isEmpty())
        SelectedId = currentKey().toInt();
    TCodeTableForm::backClick();
}

void TFrmPartner::FormClose()
{
    // The base close runs first; then the own list closes, and the shared lookups lose the NEV
    // sort from the constructor before they close.
    TCodeTableForm::FormClose();
    tbl->close();
    for (Dataset* ds : {dm->Bankok, dm->tevekenyseg}) {
        ds->setSort({});
        ds->close();
    }
}

/*
 * Edits the bank accounts of the current condominium, one SAJAT_BANKOK row each, through the
 * shared code-table form. The constructor binds the bank and account-type combos to shared
 * lookups, limits the shared account view to AktThazId, and registers checks on the bank, the
 * account number and the account type. Fill and writeParams move the same columns between the list
 * row and the fields, adding the condominium on write. The dots button opens the bank list, so a
 * bank can be added and picked without leaving the window, and FormClose closes the shared
 * datasets the constructor opened.
 */
#include "masterdata/frmsajatbankok.h"

#include "core/aktctx.h"
#include "core/controls/codetable.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/maskedtext.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "core/jog.h"
#include "masterdata/frmbankok.h"
#include "masterdata/konyvkapcschoice.h"
#include "masterdata/ktghchoice.h"
#include "masterdata/lookuppickers.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

namespace
{
// The right that jogOk checks to decide whether the bank maintenance button is shown.
constexpr int kBankokRight = 231;
}

TFrmSajatBankok::TFrmSajatBankok(QWidget* parent) : TCodeTableForm(parent)
{
    setWindowTitle(QStringLiteral("Kódtárak/Pénzintézetek,Pénztárak/Saját Bankok"));
    setRowKind(QStringLiteral("Bankszámla"));
    GroupBox2->setTitle(QStringLiteral(" Pénzintézet "));

    Bankok = new DbLookupCombo(GroupBox2);
    Bankok->setClearsOnEsc(true);
    addField(QStringLiteral("Pénzintézet*:"), withDotsButton(Bankok, &btnbnk, GroupBox2));
    btnbnk->setToolTip(QStringLiteral("Bank karbantarás"));
    // Without the right the button is hidden, but the combo still offers the existing banks.
    btnbnk->setVisible(jogOk(kBankokRight, this));
    Penzforgalmiszam = MaskedText::makeEdit(MaskedText::kBankszam, GroupBox2);
    addField(QStringLiteral("Számlaszám*:"), Penzforgalmiszam);
    Szamlatipus = new DbLookupCombo(GroupBox2);
    Szamlatipus->setClearsOnEsc(true);
    addField(QStringLiteral("Számla típusa*:"), Szamlatipus);
    nev = addTextField(QStringLiteral("Megnevezés*:"), 50);
    costCentres = new KtghChoice(GroupBox2, AktThazId);
    Koltseghely = costCentres->Koltseghely;
    ktgbtn = costCentres->ktgbtn;
    addField(QStringLiteral("Költséghely:"), costCentres->row());
    // Not set by the window as first designed: without it every posting of the account's
    // statements was one-sided.
    ledger = new KonyvkapcsChoice(GroupBox2, AktFkvTipus == 1);
    Konyvkapcs = ledger->Konyvkapcs;
    addField(ledger->label(), Konyvkapcs);

    // Only these three fields are checked on leaving; the name is filled from the bank when it is
    // left empty.
    addFieldCheck(Bankok, [this] { return BankokCheck(); });
    addFieldCheck(Penzforgalmiszam, [this] { return PenzforgalmiszamCheck(); });
    addFieldCheck(Szamlatipus, [this] { return SzamlatipusCheck(); });

    dm->Bankok->open();
    dm->Bankszamlatipus_View->open();
    Bankok->setListSource(dm->Bankok, QStringLiteral("ID"), QStringLiteral("NEV"), true);
    // Account types are keyed by KOD, not by ID, so TIPUS holds the type's code.
    Szamlatipus->setListSource(dm->Bankszamlatipus_View, QStringLiteral("KOD"),
                               QStringLiteral("NEV"));
    costCentres->open();
    ledger->open();
    connect(btnbnk, &QToolButton::clicked, this, &TFrmSajatBankok::btnbnkClick);

    Dataset* ds = dm->Sajat_Bankok_View;
    // The view is shared, so it is closed before its query is replaced with one limited to the
    // current condominium.
    ds->close();
    ds->setSql(QStringLiteral("Select * From SAJAT_BANKOK_VIEW Where THAZID = ?"), {AktThazId});
    setList(ds, QStringLiteral("ID"));
    setProcedures(QStringLiteral("SAJAT_BANKOK_INSERT"), QStringLiteral("ID"),
                  QStringLiteral("NEWID"), QStringLiteral("SAJAT_BANKOK_DELETE"),
                  QStringLiteral("ID"));
    setColumns({{QStringLiteral("NEV"), QStringLiteral("Pénzintézet")},
                {QStringLiteral("BANKSZAM"), QStringLiteral("Számlaszám")},
                {QStringLiteral("SZAMLATIPUS"), QStringLiteral("Számla típusa")}});
    FormCreate();
}

QString TFrmSajatBankok::PenzforgalmiszamCheck() const
{
    const QString szam = MaskedText::stored(Penzforgalmiszam);
    // The duplicate probe gets the stored number in upper case and the key from probeKey for the
    // edited row.
    if (szam.isEmpty())
        return QStringLiteral("A pénzforgalmi szám megadása kötelező!");
    return CodeTable::probe(QStringLiteral("IS_SAJATBANKOK_DUPLICATED"),
                            {{QStringLiteral("BANKSZAM"), szam.toUpper()},
                             {QStringLiteral("ID"), CodeTable::probeKey(EditMode, currentKey())}});
}

QString TFrmSajatBankok::BankokCheck()
{
    // The key as text against "0": no bank, or bank 0, is no bank.
    if (!Bankok->hasValue() || !(Bankok->keyValue().toString() > QStringLiteral("0")))
        return QStringLiteral("A bank megadása kötelező!");
    // Once a bank passes, an empty name takes the bank's displayed name; choosing a bank, for
    // example, fills an empty Megnevezés with that bank's name.
    if (nev->text().isEmpty())
        nev->setText(Bankok->currentText());
    return {};
}

QString TFrmSajatBankok::SzamlatipusCheck() const
{
    return Szamlatipus->hasValue() ? QString()
                                   : QStringLiteral("A bankszámla típus megadása kötelező!");
}

void TFrmSajatBankok::Fill(bool blank)
{
    if (blank) {
        // A blank row has no bank, account number, type, name, cost centre or ledger account.
        Bankok->setKeyValue({});
        MaskedText::setStored(Penzforgalmiszam, {});
        Szamlatipus->setKeyValue({});
        nev->clear();
        Koltseghely->setKeyValue({});
        ledger->setKey({});
        return;
    }
    Dataset* ds = list();
    Bankok->setKeyValue(ds->value(QStringLiteral("BANKID")));
    MaskedText::setStored(Penzforgalmiszam, ds->value(QStringLiteral("BANKSZAM")).toString());
    Szamlatipus->setKeyValue(ds->value(QStringLiteral("TIPUS")));
    nev->setText(ds->value(QStringLiteral("NEV")).toString());
    Koltseghely->setKeyValue(ds->value(QStringLiteral("KTGH")));
    ledger->setKey(ds->value(QStringLiteral("KONYVKAPCS")));
}

QVariantMap TFrmSajatBankok::writeParams() const
{
    // THAZID ties the row to the current condominium, the same value the list query filters on.
    return {{QStringLiteral("BANKID"), Bankok->keyValue()},
            {QStringLiteral("BANKSZAM"), MaskedText::stored(Penzforgalmiszam)},
            {QStringLiteral("TIPUS"), Szamlatipus->keyValue()},
            {QStringLiteral("NEV"), nev->text()},
            {QStringLiteral("THAZID"), AktThazId},
            {QStringLiteral("KONYVKAPCS"), ledger->key()},
            {QStringLiteral("KTGH"), Koltseghely->keyValue()}};
}

bool TFrmSajatBankok::keepsEscKey(QWidget* w) const
{
    // The bank and the account type clear themselves on Esc.
    return w == Bankok || w == Szamlatipus;
}

void TFrmSajatBankok::btnbnkClick()
{
    // The banks window closes the list when it closes: it is read again, so the combo lists a
    // bank just added, and the bank chosen there becomes the account's bank.
    TFrmBankok w(this);
    LookupPickers::pickInto(this, w, dm->Bankok, Bankok);
}

void TFrmSajatBankok::FormClose()
{
    TCodeTableForm::FormClose();
    // The account view, the banks and the account types were all opened in the constructor.
    for (Dataset* ds : {dm->Sajat_Bankok_View, dm->Bankok, dm->Bankszamlatipus_View})
        ds->close();
    costCentres->close();
    ledger->close();
}

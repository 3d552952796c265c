/*
 * Edits the opening balances of the condominium's own bank accounts or cash desks on the shared
 * opening-balance window. The constructor builds the panel and the list from the bank flag. Fill
 * copies the list's current row, or blanks, into the fields. writeRow and deleteRow hand the
 * values to Openings inside retrySave. The account lookup draws on its own m_accounts list, which
 * BankokExit also searches for a bank's account number and FormClose closes.
 */
#include "cashbank/frmbnknyito.h"

#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/maskedtext.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/saveretry.h"

#include <QGroupBox>
#include <QLineEdit>

TFrmSzamlanyito::TFrmSzamlanyito(QWidget* parent, bool bank) : TFrmNyito(parent), m_bank(bank)
{
    setRowKind(bank ? QStringLiteral("Pénzintézet") : QStringLiteral("Pénztár"));

    m_accounts = new Dataset(this);
    m_accounts->setKeyField(QStringLiteral("ID"));
    // The lookup's source holds only the current condominium's accounts of the chosen kind, and it
    // stays open until FormClose.
    Openings::openAccounts(*m_accounts, AktThazId, bank);
    Bankok = lookup(m_accounts, QStringLiteral("ID"), QStringLiteral("NEV"));
    addField(bank ? QStringLiteral("Pénzintézet*:") : QStringLiteral("Pénztár*:"), Bankok);
    if (bank) {
        bankszam = MaskedText::makeEdit(MaskedText::kBankszam, GroupBox2);
        bankszam->setReadOnly(true);
        bankszam->setFocusPolicy(Qt::NoFocus);
        addField(QStringLiteral("Számlaszám:"), bankszam);
    }
    // A cash desk's opening stands on the start of bookkeeping, its days re-chain from there:
    // the field only shows that day.
    datum = dateEdit(!bank);
    addField(bank ? QStringLiteral("Nyitás Dátuma:") : QStringLiteral("Nyitás dátuma:"), datum);
    // Bank amounts take two decimals and cash amounts whole numbers, which amountEdit turns into
    // an integer edit.
    const int decimals = bank ? 2 : 0;
    tartozik = amountEdit(decimals);
    addField(QStringLiteral("Nyitó jóváírás*:"), tartozik);
    kovetel = amountEdit(decimals);
    addField(QStringLiteral("Nyitó terhelés*:"), kovetel);
    nyito = amountEdit(decimals, true);
    addField(QStringLiteral("Nyitó pénzkészlet*:"), nyito);
    // Typing into either amount recomputes the read-only balance at once.
    for (TNumEdit* e : {tartozik, kovetel})
        connect(e, &QLineEdit::textChanged, this, &TFrmSzamlanyito::tartozikChange);

    addFieldCheck(Bankok, [this] { return BankokExit(); });

    setRowTable(QStringLiteral("KARTON"));
    useList([bank](Dataset& ds) { Openings::accountRows(ds, AktThazId, bank); });
    QVector<QPair<QString, QString>> columns{
        {QStringLiteral("NEV"), bank ? QStringLiteral("Bank") : QStringLiteral("Pénztár")}};
    if (bank)
        columns.append({QStringLiteral("BANKSZAM"), QStringLiteral("Számlaszám")});
    columns.append({QStringLiteral("NYITO"), QStringLiteral("Nyitó")});
    setColumns(columns);
    FormCreate();
}

TFrmSzamlanyito::~TFrmSzamlanyito() = default;

TFrmBnknyito::TFrmBnknyito(QWidget* parent) : TFrmSzamlanyito(parent, true)
{
    setWindowTitle(QStringLiteral("Bankok nyitó adatai (áthozat)"));
}

TFrmPztnyito::TFrmPztnyito(QWidget* parent) : TFrmSzamlanyito(parent, false)
{
    setWindowTitle(QStringLiteral("Pénztár(ak) nyitó adatai (áthozat)"));
}

QString TFrmSzamlanyito::BankokExit()
{
    if (noKey(Bankok))
        return m_bank ? QStringLiteral("A bank megadása kötelező!")
                      : QStringLiteral("A pénztár megadása kötelező!");
    if (bankszam) {
        // findRow gives a negative row when the chosen ID is not in the accounts list, and the
        // number field is then blanked.
        const int row = m_accounts->findRow(QStringLiteral("ID"), Bankok->keyValue());
        MaskedText::setStored(
            bankszam,
            row < 0 ? QString() : m_accounts->value(row, QStringLiteral("BANKSZAM")).toString());
    }
    return {};
}

void TFrmSzamlanyito::tartozikChange()
{
    // Example: a credit of 1000 and a debit of 300 give an opening balance of 700; a larger debit
    // gives a negative balance.
    nyito->SetValue(tartozik->Value() - kovetel->Value());
}

void TFrmSzamlanyito::Fill(bool blank)
{
    Dataset* ds = list();
    // A blank request, a missing list and an empty list all give the same empty panel, dated at
    // the start of bookkeeping.
    if (blank || !ds || ds->isEmpty()) {
        Bankok->setKeyValue({});
        if (bankszam)
            MaskedText::setStored(bankszam, {});
        datum->setValue(Kezeles().start);
        tartozik->SetValue(0);
        kovetel->SetValue(0);
        nyito->SetValue(0);
        return;
    }
    Bankok->setKeyValue(ds->value(QStringLiteral("BNKID")));
    if (bankszam)
        MaskedText::setStored(bankszam, ds->value(QStringLiteral("BANKSZAM")).toString());
    datum->setValue(ds->value(QStringLiteral("DATUM")).toDate());
    // The list's KOVETEL column fills the credit field and its TARTOZIK column the debit field;
    // writeRow passes the debit value first and the credit second, matching this mapping.
    tartozik->SetValue(ds->value(QStringLiteral("KOVETEL")).toDouble());
    kovetel->SetValue(ds->value(QStringLiteral("TARTOZIK")).toDouble());
    nyito->SetValue(ds->value(QStringLiteral("NYITO")).toDouble());
}

QVariant TFrmSzamlanyito::writeRow(const QVariant&)
{
    // The account comes from the lookup, not from the key argument, which is not used.
    const int bnkId = Bankok->keyValue().toInt();
    // The statements or cash days follow in the same transaction (a closed cash day may refuse
    // the change), tried again whole when it meets another desk's save.
    return retrySave([&] {
        return m_bank ? Openings::saveBank(AktThazId, bnkId, kovetel->Value(), tartozik->Value())
                      : Openings::saveCash(AktThazId, bnkId, kovetel->Value(), tartozik->Value());
    });
}

void TFrmSzamlanyito::deleteRow()
{
    // The opening to delete is picked by the key of the list row the window stands on, not by the
    // lookup's value.
    const int id = currentKey().toInt();
    retrySave([&] {
        if (m_bank)
            Openings::deleteBank(AktThazId, id);
        else
            Openings::deleteCash(AktThazId, id);
    });
}

QString TFrmSzamlanyito::repositionField() const
{
    // After a save the list is positioned again by its ID column.
    return QStringLiteral("ID");
}

void TFrmSzamlanyito::FormClose()
{
    TFrmNyito::FormClose();
    // The base close runs first, then the lookup's own accounts list is closed.
    m_accounts->close();
}

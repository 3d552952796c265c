/*
 * Builds the cash voucher item dialog on top of CashBankItemDialog. The constructor adds the
 * voucher number, name, external number and VAT rows to the shared form and fixes the order handed
 * to setRoad. The base calls the overrides here to read the rate list, check, hold, save and
 * re-read. Fill loads either fresh numbers or the current row of Pztbe or Pztki, chosen by
 * IsPayment. The net, VAT and gross fields are kept consistent through PztItem, with m_vatShown
 * recording what was last written so untouched figures are not recomputed. Saving packs the fields
 * into a PztItem::Item, and afterwards the day list and both item lists are re-read.
 */
#include "cashbank/frmpzttet.h"

#include "cashbank/bnkstatement.h"
#include "cashbank/pztitem.h"
#include "core/aktctx.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/dialogparts.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/saveretry.h"
#include "masterdata/lookuppickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace
{

const CashBankItemDialog::Kind kCashItem{
    .title = "Pénztárbizonylat karbantartás",
    .popupTag = "Pzttet",
    .noteTrimmed = false,
    .invoiceWithoutUnit = true,
    .payerListErrorShown = false,
};

} // namespace

// SpeedButton3 is a const alias of the base's payerBtn, bound after the base is constructed.
TFrmPzttet::TFrmPzttet(QWidget* parent)
    : CashBankItemDialog(parent, kCashItem), SpeedButton3(payerBtn)
{
    addDayRows("Pénztár dátuma:", "Pénztári nap száma:");
    Pbiz = DialogParts::numEdit(p, 0, true);
    form()->addRow(QStringLiteral("Pénztári bizonylat száma:"), Pbiz);
    form()->addRow(QStringLiteral("Tételszám:"), tetel);
    form()->addRow(QStringLiteral("Hivatkozás típusa:"), LookupPickers::fieldRow(p, {Hival, Opn}));
    nevcap = new QLabel(QStringLiteral("Befizető"), p);
    nev = new QLineEdit(p);
    nev->setMaxLength(100);
    form()->addRow(nevcap, nev);
    form()->addRow(QString(), ChBTulajdonosEloirasai);
    addPayerRows("Tulajdonos és albetét vagy Számlaszám és partner:", 580);
    addBalanceRows();
    Kulsobiz = new QLineEdit(p);
    Kulsobiz->setMaxLength(20);
    form()->addRow(QStringLiteral("Külső bizonylatszám:"), Kulsobiz);
    addAmountRows("Bevétel", "Kiadás");
    // Tk cannot be changed by the user: Fill sets it from IsPayment, with index 0 for a receipt
    // and 1 for a payment.
    Tk->setEnabled(false);
    Afase = new QCheckBox(QStringLiteral("ÁFA-s tétel"), p);
    form()->addRow(QString(), Afase);
    AfaId = new DbLookupCombo(p);
    form()->addRow(QStringLiteral("ÁFA mértéke:"), AfaId);
    nettoft = DialogParts::numEdit(p, 2, false);
    afaft = DialogParts::numEdit(p, 2, false);
    bruttoft = DialogParts::numEdit(p, 2, false);
    form()->addRow(QStringLiteral("Nettó érték"), nettoft);
    form()->addRow(QStringLiteral("ÁFA értéke"), afaft);
    form()->addRow(QStringLiteral("Bruttó érték"), bruttoft);
    addCostRows("Szöveg:");
    finish(new QLabel(QStringLiteral("* A mező kitöltése kötelező!"), this));

    setRoad({Hival, Opn, nev, ChBTulajdonosEloirasai, Id, jogcim, Kulsobiz, Tk, Ft, Afase, AfaId,
             nettoft, afaft, bruttoft, Koltseghely, Munkaszam, Megj});

    Afa = new Dataset(this);
    Afa->setKeyField(QStringLiteral("ID"));
    AfaId->setListSource(Afa, QStringLiteral("ID"), QStringLiteral("NEV"));
    connect(Afase, &QCheckBox::clicked, this, &TFrmPzttet::AfaseClick);
    // AfaIdExit can refuse leaving the rate field; the three amount fields always let the focus go
    // after recomputing.
    m_exits->watch(AfaId, [this] { return AfaIdExit(); });
    m_exits->watch(nettoft, [this] {
        nettoftExit();
        return true;
    });
    m_exits->watch(afaft, [this] {
        nettoftExit();
        return true;
    });
    m_exits->watch(bruttoft, [this] {
        bruttoftExit();
        return true;
    });
    FormCreate();
}

TFrmPzttet::~TFrmPzttet() = default;

// Called by the base; fills Afa, the list behind AfaId and the source of rate().
void TFrmPzttet::readLists()
{
    PztItem::openVatRates(*Afa);
}

// The item's date is the BANKNAP of PztSum's current day.
QDate TFrmPzttet::day() const
{
    return PztSum->value(QStringLiteral("BANKNAP")).toDate();
}

// Can be null when the caller has not set the list; Fill and reReadLists test for that.
Dataset* TFrmPzttet::ownList() const
{
    return IsPayment ? Pztki : Pztbe;
}

// Passes the side, the current condominium and the year to PztItem::nextNumber. Fill passes pbiz 0
// to get a voucher number, or a voucher to get its next item number.
int TFrmPzttet::NextNumber(int pztId, int pbiz, int tet)
{
    return PztItem::nextNumber(pztId, pbiz, tet, IsPayment, AktThazId, AktEv);
}

void TFrmPzttet::Fill(bool isNew)
{
    const int dayId = PztSum->value(QStringLiteral("ID")).toInt();
    Bankdatum->setText(day().toString(QStringLiteral("yyyy.MM.dd")));
    banknaplo->setText(PztSum->value(QStringLiteral("BANKNAPLO")).toString());
    Dataset* own = ownList();
    // Changing goes through beginChange on the own list with table PZT, giving the base
    // Fill(false) to call when the fields must be refilled.
    if (!isNew)
        beginChange(own, "PZT", [this] { Fill(false); });
    // Without a current row every field reads as an empty QVariant, so a new item on an empty list
    // gets voucher 0 and parent id 0.
    const bool hasRow = own && own->isOpen() && own->rowCount() > 0 && own->currentRow() >= 0;
    auto ownValue = [&](const char* f) {
        return hasRow ? own->value(QString::fromLatin1(f)) : QVariant();
    };
    if (isNew) {
        clearShared();
        // A new voucher asks for the next number of the day. A new item keeps the row's voucher,
        // e.g. PBIZ 7, and tetel gets the next item number of voucher 7 under the row's PZTID.
        const int pbiz = NewVoucher ? NextNumber(dayId, 0, 0) : ownValue("PBIZ").toInt();
        Pbiz->SetValue(pbiz);
        tetel->SetValue(NextNumber(ownValue("PZTID").toInt(), pbiz, 0));
        Kulsobiz->clear();
        Afase->setChecked(false);
        AfaId->setKeyValue(QVariant());
        showVat({});
    } else {
        fillShared(ownValue);
        Pbiz->SetValue(ownValue("PBIZ").toDouble());
        Kulsobiz->setText(ownValue("KULSOBIZ").toString());
        // Only AFAS 1 counts as a VAT item; otherwise the key and amounts are left empty rather
        // than taken from the row.
        const bool afas = ownValue("AFAS").toInt() == 1;
        Afase->setChecked(afas);
        AfaId->setKeyValue(afas ? ownValue("AFAID") : QVariant());
        showVat(afas ? PztItem::Vat{ownValue("NETTOFT").toDouble(), ownValue("AFAFT").toDouble(),
                                    ownValue("BRUTTOFT").toDouble()}
                     : PztItem::Vat{});
    }
    // The VAT fields are usable only for a VAT item, the same rule AfaseClick applies on a click.
    Tk->setCurrentIndex(IsPayment ? 1 : 0);
    for (QWidget* w : std::initializer_list<QWidget*>{AfaId, nettoft, afaft, bruttoft})
        w->setEnabled(Afase->isChecked());
    RefreshBalances();
    // The name is not read from the row but looked up by day, the voucher number now in Pbiz and
    // the side, so it must follow the number being set.
    nev->setText(PztItem::voucherName(AktThazId, dayId, int(Pbiz->wholeValue()), sideCode()));
    nevcap->setText(IsPayment ? QStringLiteral("Felvevő") : QStringLiteral("Befizető"));
    Hival->setFocus();
}

bool TFrmPzttet::PbizExit()
{
    const QString r = PztItem::checkVoucher(int(Pbiz->wholeValue()));
    // An empty message from checkVoucher means the number is accepted; otherwise the message goes
    // to refuse with Pbiz.
    return r.isEmpty() ? true : refuse(Pbiz, r);
}

void TFrmPzttet::noteDefaulted(bool invoice)
{
    // For an invoice reference, an empty external number defaults to the payer's invoice number,
    // cut to the field's 20 characters.
    if (invoice && Kulsobiz->text().isEmpty())
        Kulsobiz->setText(payer("SZAMLASZAM").toString().left(20));
}

double TFrmPzttet::rate() const
{
    // The rate is the KULCS of the Afa row whose ID is the chosen key; no key or no matching row
    // gives 0.
    const int row = AfaId->hasValue() ? Afa->findRow(QStringLiteral("ID"), AfaId->keyValue()) : -1;
    return row >= 0 ? Afa->value(row, QStringLiteral("KULCS")).toDouble() : 0;
}

void TFrmPzttet::AfaseClick()
{
    const bool on = Afase->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{AfaId, nettoft, afaft, bruttoft})
        w->setEnabled(on);
    // Switching VAT on with a zero gross fills the gross from the item amount Ft, so leaving AfaId
    // then splits that amount by the rate.
    if (on && bruttoft->Value() == 0)
        bruttoft->SetValue(Ft->Value());
    // Focus goes to the rate when VAT is switched on, else to Koltseghely, skipping the disabled
    // VAT fields.
    if (isVisible())
        (on ? static_cast<QWidget*>(AfaId) : static_cast<QWidget*>(Koltseghely))->setFocus();
}

bool TFrmPzttet::AfaIdExit()
{
    // Without VAT the rate key is neither checked nor used.
    if (!Afase->isChecked())
        return true;
    const QString r = PztItem::checkVatKey(AfaId->hasValue() ? AfaId->keyValue().toInt() : 0);
    if (!r.isEmpty())
        return refuse(AfaId, r);
    // A non-zero gross wins: gross 12700 is split into net and VAT by fromGross. Only when the
    // gross is 0 is the net, e.g. 10000, built up by fromNet.
    showVat(bruttoft->Value() != 0 ? PztItem::fromGross(bruttoft->Value(), rate())
                                   : PztItem::fromNet(nettoft->Value(), rate()));
    return true;
}

void TFrmPzttet::showVat(const PztItem::Vat& v)
{
    nettoft->SetValue(v.netto);
    afaft->SetValue(v.afa);
    bruttoft->SetValue(v.brutto);
    // The values are read back from the fields rather than taken from v, so the exit checks
    // compare against the rounded figures the fields actually hold.
    m_vatShown = {nettoft->Value(), afaft->Value(), bruttoft->Value()};
}

// Amounts passed over as they were shown are not worked out again from their rounded
// figures: the gross taken from the amount stays the amount.
void TFrmPzttet::nettoftExit()
{
    // Either a changed net or a changed VAT amount reworks all three from the net, so a VAT figure
    // typed by hand is replaced by the one the rate gives.
    if (nettoft->Value() != m_vatShown.netto || afaft->Value() != m_vatShown.afa)
        showVat(PztItem::fromNet(nettoft->Value(), rate()));
}

void TFrmPzttet::bruttoftExit()
{
    if (bruttoft->Value() != m_vatShown.brutto)
        showVat(PztItem::fromGross(bruttoft->Value(), rate()));
}

bool TFrmPzttet::CheckFields()
{
    // The field just left, or typed into, computes its amounts first.
    if (!m_exits->flush())
        return false;
    // The checks run in this order and stop at the first refusal; the rate key is not among them
    // and is checked only through its exit watch.
    return PbizExit() && tetelExit() && invoiceExit() && jogcimExit(true) && TkExit();
}

void TFrmPzttet::holdFirst()
{
    // A changed item's row is checked only after its desk is held, as the deletions hold it.
    BnkStatement::holdAccountsOf(PztSum->value(QStringLiteral("ID")).toInt());
}

int TFrmPzttet::save()
{
    PztItem::Item it;
    takeShared(it);
    it.pztId = PztSum->value(QStringLiteral("ID")).toInt();
    // A new item on a new voucher is sent with pbiz 0, the value NextNumber also takes as "no
    // voucher yet", so the number shown is not stored as it stands.
    it.pbiz = EditMode == 1 && NewVoucher ? 0 : int(Pbiz->wholeValue());
    it.kulsobiz = Kulsobiz->text();
    it.nev = nev->text();
    it.afas = Afase->isChecked();
    it.afaId = AfaId->hasValue() ? AfaId->keyValue().toInt() : 0;
    it.vat = {nettoft->Value(), afaft->Value(), bruttoft->Value()};
    // The save runs inside retrySave, with PztItem::kItemNumberKey named for it.
    return retrySave([&] { return PztItem::save(it, AktThazId, AktFkvTipus); },
                     {QString::fromLatin1(PztItem::kItemNumberKey)});
}

// The lists follow the stored state, also after a refused save.
void TFrmPzttet::reReadLists(int id, bool)
{
    // The own list is positioned on id, the saved row; the other list returns to the row it stood
    // on, or to none if it was empty.
    Dataset* own = ownList();
    Dataset* other = IsPayment ? Pztbe : Pztki;
    // Re-reading the days re-reads both item lists: their rows are taken first.
    const QVariant otherId = other && other->isOpen() && other->rowCount() > 0
                                 ? other->value(QStringLiteral("ID"))
                                 : QVariant();
    // PztSum is re-read on its current day id so the day row reflects what is stored now.
    DialogParts::reRead(this, PztSum, QStringLiteral("ID"), PztSum->value(QStringLiteral("ID")));
    if (own)
        DialogParts::reRead(this, own, QStringLiteral("ID"), id);
    if (other)
        DialogParts::reRead(this, other, QStringLiteral("ID"), otherId);
}

/*
 * Builds the bank statement item dialog on the shared item dialog. The constructor lays out the
 * rows, adding value date, counter account and check payment date for banks, and registers the
 * field checks. Fill loads either a blank item for the statement BnkSum stands on or Bnk's current
 * row. CheckFields and save, overrides of the base dialog, validate the item and write it through
 * BnkItem; reReadLists then puts Bnk on the saved row. The statement's day and ID always come from
 * BnkSum's current row.
 */
#include "cashbank/frmbnktet.h"

#include "cashbank/bnkitem.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dialogparts.h"
#include "core/controls/exitchecks.h"
#include "core/controls/maskedtext.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/saveretry.h"
#include "masterdata/lookuppickers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace
{

const CashBankItemDialog::Kind kBankItem{
    .title = "Napi bank összesítő",
    .popupTag = "Bnktet",
    .noteTrimmed = true,
    .invoiceWithoutUnit = false,
    .payerListErrorShown = true,
};

} // namespace

TFrmBnktet::TFrmBnktet(QWidget* parent)
    : CashBankItemDialog(parent, kBankItem), SpeedButton1(payerBtn)
{
    addDayRows("Banki nap dátuma*:", "Kivonat száma*:");
    form()->addRow(QStringLiteral("Tételszám:"), tetel);
    erteknap = new DateEdit(p);
    form()->addRow(QStringLiteral("Értéknap*:"), erteknap);
    ChBTulajdonosEloirasai->setToolTip(QStringLiteral("Tulajdonos előírásainak megjelenítése"));
    form()->addRow(QStringLiteral("Hivatkozás típusa:"),
                   LookupPickers::fieldRow(p, {Hival, Opn, ChBTulajdonosEloirasai}));
    addPayerRows("Tulajdonos / számla hivatkozás:", 300);
    eloiras = DialogParts::numEdit(p, 2, true);
    form()->addRow(QStringLiteral("Havi előirás"), eloiras);
    addBalanceRows();
    ellenszla = MaskedText::makeEdit(MaskedText::kBankszam, p);
    ellenszla->setFocusPolicy(Qt::ClickFocus);
    form()->addRow(QStringLiteral("Ellenszámla:"), ellenszla);
    Befizdat = new DateEdit(p);
    form()->addRow(QStringLiteral("Csekkbefizetés dátuma:"), Befizdat);
    addAmountRows("Jóváírás", "Terhelés");
    addCostRows("Közlemény");
    finish();

    // setRoad receives the editable fields in this order, from value date to note.
    setRoad({erteknap, Hival, Opn, ChBTulajdonosEloirasai, Id, jogcim, ellenszla, Befizdat, Tk, Ft,
             Koltseghely, Munkaszam, Megj});
    // Both date fields run the value-date check when left; the check copies the value date into an
    // empty check payment date.
    m_exits->watch(erteknap, [this] { return erteknapExit(); });
    m_exits->watch(Befizdat, [this] { return erteknapExit(); });
    m_exits->watch(Tk, [this] { return TkExit(); });
    m_exits->watch(Ft, [this] { return FtExit(); });
    FormCreate();
}

TFrmBnktet::~TFrmBnktet() = default;

QDate TFrmBnktet::day() const
{
    return BnkSum->value(QStringLiteral("BANKNAP")).toDate();
}

int TFrmBnktet::NextItemNumber()
{
    // The next number is counted within the statement BnkSum stands on.
    return BnkItem::nextItemNumber(BnkSum->value(QStringLiteral("ID")).toInt());
}

void TFrmBnktet::payerListChanged()
{
    // Changing the reference type presets the side, T or K, from BnkItem's rule for that
    // reference.
    setSide(BnkItem::presetSide(BnkItem::refOf(Hival->currentIndex())));
}

void TFrmBnktet::Fill(bool isNew)
{
    Bankdatum->setText(day().toString(QStringLiteral("yyyy.MM.dd")));
    banknaplo->setText(BnkSum->value(QStringLiteral("BANKNAPLO")).toString());
    if (isNew) {
        // A new item starts with the statement's day as value date, the next free item number, no
        // counter account and no check date.
        clearShared();
        erteknap->setValue(day());
        tetel->SetValue(NextItemNumber());
        ellenszla->clear();
        Befizdat->setValue(QDate());
        setSide(QString());
    } else {
        // beginChange gets Fill(false) as its refill callback, so the dialog can load the row
        // again by itself.
        beginChange(Bnk, "BNK", [this] { Fill(false); });
        fillShared([this](const char* f) { return Bnk->value(QString::fromLatin1(f)); });
        erteknap->setValue(Bnk->value(QStringLiteral("ERTEKNAP")).toDate());
        Befizdat->setValue(Bnk->value(QStringLiteral("BEFIZDAT")).toDate());
        MaskedText::setStored(ellenszla, Bnk->value(QStringLiteral("ELLENSZLA")).toString());
        // Only a stored "T" gives side T; any other value, an empty one included, shows K.
        setSide(Bnk->value(QStringLiteral("TKJEL")).toString() == QLatin1String("T")
                    ? QStringLiteral("T")
                    : QStringLiteral("K"));
        RefreshBalances();
    }
    erteknap->setFocus();
}

void TFrmBnktet::unitPayerChosen()
{
    setSide(BnkItem::presetSide(BnkItem::refOf(Hival->currentIndex())));
}

bool TFrmBnktet::erteknapExit()
{
    // A non-empty text from BnkItem is a refusal, and refuse sends the focus back to the value
    // date.
    const QString r = BnkItem::checkValueDate(erteknap->value());
    if (!r.isEmpty())
        return refuse(erteknap, r);
    // Example: with a value date set and no check date, both dates are equal after this check.
    if (Befizdat->isEmpty())
        Befizdat->setValue(erteknap->value());
    return true;
}

bool TFrmBnktet::FtExit()
{
    const QString r = BnkItem::checkAmount(Ft->Value());
    return r.isEmpty() ? true : refuse(Ft, r);
}

bool TFrmBnktet::CheckFields()
{
    // The field just left, or typed into, is worked out first.
    if (!m_exits->flush())
        return false;
    // The checks run left to right and stop at the first refusal, so once one field fails the
    // later fields are not checked.
    return tetelExit() && erteknapExit() && invoiceExit() && jogcimExit(true) && TkExit() &&
           FtExit();
}

int TFrmBnktet::save()
{
    BnkItem::Item it;
    takeShared(it);
    // The item is tied to the statement BnkSum stands on; the counter account is stored in its
    // unmasked form, trimmed.
    it.bnkId = BnkSum->value(QStringLiteral("ID")).toInt();
    it.erteknap = erteknap->value();
    it.befizdat = Befizdat->value();
    it.ellenszla = MaskedText::stored(ellenszla).trimmed();
    return retrySave([&] { return BnkItem::save(it, AktThazId, AktFkvTipus); },
                     {QString::fromLatin1(BnkItem::kItemNumberKey)});
}

void TFrmBnktet::reReadLists(int id, bool saved)
{
    // Only a successful save re-reads Bnk and stands on the saved row; otherwise the list is left
    // alone.
    if (saved)
        DialogParts::reRead(this, Bnk, QStringLiteral("ID"), id);
}

/*
 * Runs the outgoing invoice head dialog in modes held in EditMode: 1 is a new head, 2 a change of
 * the list's current head, 9 a storno of a chosen earlier invoice, and 15 asks only for the
 * posting date. The constructor builds the form and wires exit checks, and FormCreate opens the
 * bank account, base invoice, buyer and payment-method lists behind the lookups. Fill sets the
 * mode and loads or clears the fields. OKbtnClick validates and saves through Kiszla with retry
 * and row-change checks, re-reads Kiszlaf on the saved number and refreshes dm's document ranges.
 * Cancel and reject both reset EditMode to 0.
 */
#include "documents/frmkiszlafej.h"

#include "cashbank/bnkdialogs.h"
#include "core/aktctx.h"
#include "core/controls/dialogparts.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/saveretry.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "documents/invoicelists.h"
#include "documents/invoicewindow.h"
#include "documents/kiszla.h"
#include "documents/kiszlaedit.h"
#include "documents/szlaedit.h"
#include "masterdata/frmpartner.h"
#include "masterdata/lookuppickers.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using KiszlaEdit::keyOrNull;

// BtnKtgNem starts hidden, and FormCreate shows it only when LookupPickers::mayOpen(26) allows.
// The three totals are disabled: the dialog fills them from the loaded head or, for a storno, from
// the negated base invoice.
TFrmKiszlaFEj::TFrmKiszlaFEj(QWidget* parent) : InvoiceHeadDialog(parent, "Kimenő számla")
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    BizSzam = shownRow("bizonylatszám");
    Szamlaszam = shownRow("Számla száma");
    Bizdatum = dateRow("Könyvelés dátuma:", false);
    Szlakelt = dateRow("Számla kelte");
    Szlatelj = dateRow("Teljesítés:");
    Fizhat = dateRow("Fizetési határidő:");
    partnerRow();
    BtnKtgNem->setVisible(false);
    NettoFt = DialogParts::numEdit(p, 2);
    AfaFt = DialogParts::numEdit(p, 2);
    BruttoFt = DialogParts::numEdit(p, 2);
    for (TNumEdit* e : {NettoFt, AfaFt, BruttoFt})
        e->setEnabled(false);
    row("Nettó:", NettoFt);
    row("ÁFA:", AfaFt);
    row("Bruttó:", BruttoFt);
    remarkRow();
    HbBizszam = row("Helyesbítendő számla:", new DbLookupCombo(p));
    Fm = row("Fizetési mód:", new DbLookupCombo(p));
    nap = row("nap:", DialogParts::numEdit(p, 0));
    Bnk = row("Bankszámla:", new DbLookupCombo(p));
    finish();

    Sbv = new Dataset(this);
    Kiszlahb = new Dataset(this);
    Partnerek = new Dataset(this);
    fm = new Dataset(this);

    connect(OKbtn, &QPushButton::clicked, this, &TFrmKiszlaFEj::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmKiszlaFEj::CancelbtnClick);
    connect(BtnKtgNem, &QToolButton::clicked, this, &TFrmKiszlaFEj::BtnKtgNemClick);
    connect(HbBizszam, &QComboBox::activated, this, &TFrmKiszlaFEj::HbBizszamChosen);
    PartnerId->installEventFilter(this);
    // In mode 9, leaving the storno combo first requires a value and then copies the chosen
    // invoice, as activation does. This way leaving by keyboard and choosing with the mouse give
    // the same fields.
    m_exits->watch(HbBizszam, [this] {
        if (!HbBizszamExit())
            return false;
        HbBizszamChosen();
        return true;
    });
    m_exits->watch(PartnerId, [this] { return PartnerIdExit(); });
    m_exits->watch(Szlatelj, [this] {
        SzlateljExit();
        return true;
    });
    m_exits->watch(nap, [this] {
        napExit();
        return true;
    });
    {
        // Kiszlaf first gets the standalone lists' value and is then passed to listsFor with the
        // parent. The item list pointer that each call fills is not kept by this head dialog.
        Dataset* items = nullptr;
        InvoiceLists::standalone(true, Kiszlaf, items);
    }
    Dataset* items = nullptr;
    InvoiceWindow::listsFor(parent, Kiszlaf, items);
    FormCreate();
}

TFrmKiszlaFEj::~TFrmKiszlaFEj() = default;

// The four lists open inside one tryDb block. The combos are bound to them afterwards whether or
// not that block succeeded. EditMode is reset so the caller sets the mode before Fill.
void TFrmKiszlaFEj::FormCreate()
{
    tryDb(this, [&] {
        Kiszla::openBankAccounts(Sbv, AktThazId);
        Kiszla::openBaseInvoices(Kiszlahb, AktThazId, false);
        Kiszla::openBuyers(Partnerek);
        Kiszla::openPaymentMethods(fm);
    });
    Bnk->setListSource(Sbv, QStringLiteral("ID"), QStringLiteral("PFORG"));
    // Keyed by the invoice's own ID, which a head's HBID names: a storno's HBID is that of the
    // invoice it reverses, so HBID would not tell the two apart.
    HbBizszam->setListSource(Kiszlahb, QStringLiteral("ID"), QStringLiteral("LISTNEV"));
    PartnerId->setListSource(Partnerek, QStringLiteral("ID"), QStringLiteral("NEV"), true);
    Fm->setListSource(fm, QStringLiteral("KOD"), QStringLiteral("NEV"));
    BtnKtgNem->setVisible(LookupPickers::mayOpen(26));
    EditMode = 0;
}

// Bizdatum is not in this list, so mode 15 can disable everything here and then enable only the
// posting date.
void TFrmKiszlaFEj::setFieldsEnabled(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Szlakelt, Szlatelj, Fizhat, PartnerId,
                                                      BtnKtgNem, Mgj, HbBizszam, Fm, nap, Bnk})
        w->setEnabled(on);
}

// A null next number leaves both number fields blank instead of showing 0. m_bizszam stays 0,
// which OK sends as the number of a new head. The posting date starts empty and the three invoice
// dates start at WorkDate::today().
void TFrmKiszlaFEj::proposeNumber()
{
    QVariant next;
    tryDb(this, [&] { next = Kiszla::nextNumber(AktThazId, AktEv); });
    m_bizszam = 0;
    BizSzam->setText(next.isNull() ? QString() : Kiszla::invoiceNumber(next.toLongLong(), AktEv));
    Szamlaszam->setText(next.isNull() ? QString()
                                      : Kiszla::numberPreview(next.toLongLong(), AktEv));
    Bizdatum->setValue(QDate());
    HbBizszam->setKeyValue(QVariant());
    const QDate today = WorkDate::today();
    Szlakelt->setValue(today);
    Szlatelj->setValue(today);
    Fizhat->setValue(today);
}

// Clears the storno flags and the point ID along with the fields. Fm defaults to key 1 and nap to
// 0, so with equal dates the due date computed by SzlateljExit is the performance date itself.
void TFrmKiszlaFEj::clearHead()
{
    m_pontId = 0;
    m_storno = 0;
    m_stornozva = 0;
    proposeNumber();
    PartnerId->setKeyValue(QVariant());
    for (TNumEdit* e : {NettoFt, AfaFt, BruttoFt})
        e->SetValue(0);
    Mgj->clear();
    Bnk->setKeyValue(QVariant());
    Fm->setKeyValue(1);
    nap->SetValue(0);
}

// The storno flags and point ID are kept in members because mode 2 sends them back unchanged on OK
// and Fill uses them to lock fields. BizSzam shows the plain number here, and Fill in mode 2 then
// replaces it with Kiszla::invoiceNumber's form.
void TFrmKiszlaFEj::loadHead()
{
    const Dataset* h = Kiszlaf;
    m_bizszam = h->value(QStringLiteral("BIZSZAM")).toInt();
    m_pontId = h->value(QStringLiteral("PONTID")).toInt();
    m_storno = h->value(QStringLiteral("STORNO")).toInt();
    m_stornozva = h->value(QStringLiteral("STORNOZVA")).toInt();
    BizSzam->setText(QString::number(m_bizszam));
    Szamlaszam->setText(h->value(QStringLiteral("SZAMLASZAM")).toString());
    Bizdatum->setValue(h->value(QStringLiteral("BIZDATUM")).toDate());
    HbBizszam->setKeyValue(keyOrNull(h->value(QStringLiteral("HBID"))));
    Bnk->setKeyValue(keyOrNull(h->value(QStringLiteral("BNK"))));
    Fm->setKeyValue(keyOrNull(h->value(QStringLiteral("FM"))));
    nap->SetValue(h->value(QStringLiteral("NAP")).toInt());
    Szlakelt->setValue(h->value(QStringLiteral("SZLAKELT")).toDate());
    Szlatelj->setValue(h->value(QStringLiteral("SZLATELJ")).toDate());
    Fizhat->setValue(h->value(QStringLiteral("FIZHAT")).toDate());
    PartnerId->setKeyValue(keyOrNull(h->value(QStringLiteral("PARTNERID"))));
    NettoFt->SetValue(h->value(QStringLiteral("NETTOFT")).toDouble());
    AfaFt->SetValue(h->value(QStringLiteral("AFAFT")).toDouble());
    BruttoFt->SetValue(h->value(QStringLiteral("BRUTTOFT")).toDouble());
    Mgj->setText(h->value(QStringLiteral("MGJ")).toString());
}

// m_stamp and NewId are reset first, so a reused dialog carries nothing over from its last run.
// EditMode is still the caller's value at this point: a fresh dialog has 0, so Fill(false) treats
// it as its own head.
void TFrmKiszlaFEj::Fill(bool isNew)
{
    m_stamp = RowStamp();
    NewId = 0;
    setFieldsEnabled(true);
    OKbtn->setEnabled(true);
    // A head read from the list never offers itself as the invoice it corrects.
    const bool ownHead = EditMode == 15 || (EditMode != 9 && !isNew);
    if (ownHead && Kiszlaf && !Kiszlaf->isEmpty()) {
        const int own = Kiszlaf->value(QStringLiteral("ID")).toInt();
        tryDb(this, [&] { Kiszla::openBaseInvoices(Kiszlahb, AktThazId, false, own); });
    }
    // Every field but the posting date is locked. An empty posting date defaults to the
    // performance date: a head without BIZDATUM whose SZLATELJ is a given day proposes that same
    // day.
    if (EditMode == 15) {
        if (Kiszlaf && !Kiszlaf->isEmpty())
            loadHead();
        setFieldsEnabled(false);
        Bizdatum->setEnabled(true);
        if (!Bizdatum->value().isValid())
            Bizdatum->setValue(Szlatelj->value());
        return;
    }
    if (EditMode == 9) {
        // The base list is reopened with the flag true, where the other calls pass false. After
        // clearHead proposes a number, the partner, bank, payment method and days are locked,
        // because HbBizszamChosen copies them from the chosen invoice. The dates and the remark
        // stay editable.
        tryDb(this, [&] { Kiszla::openBaseInvoices(Kiszlahb, AktThazId, true); });
        clearHead();
        for (QWidget* w : std::initializer_list<QWidget*>{PartnerId, BtnKtgNem, Bnk, Fm, nap})
            w->setEnabled(false);
        HbBizszam->setEnabled(true);
    } else if (isNew) {
        EditMode = 1;
        clearHead();
        HbBizszam->setEnabled(false);
    } else {
        EditMode = 2;
        // Stamps the current head, found by BIZSZAM within the current THAZID and EV. saveChecked
        // uses this stamp on OK. A storno or reversed head also locks the posting date and the
        // partner.
        m_stamp = beginRowEdit(this, Kiszlaf, QStringLiteral("KISZLAF"), QStringLiteral("BIZSZAM"),
                               {},
                               {{QStringLiteral("THAZID"), AktThazId},
                                {QStringLiteral("EV"), AktEv}});
        if (Kiszlaf && !Kiszlaf->isEmpty())
            loadHead();
        HbBizszam->setEnabled(false);
        if (m_storno == 1 || m_stornozva == 1)
            for (QWidget* w : std::initializer_list<QWidget*>{Bizdatum, PartnerId, BtnKtgNem})
                w->setEnabled(false);
        BizSzam->setText(Kiszla::invoiceNumber(m_bizszam, AktEv));
    }
}

QDate TFrmKiszlaFEj::postingDate() const
{
    return Bizdatum->value();
}

// Only a storno requires a base invoice; the other modes accept an empty one.
bool TFrmKiszlaFEj::HbBizszamExit()
{
    if (EditMode == 9 && !HbBizszam->hasValue())
        return refuse(HbBizszam, QStringLiteral("Kötelező megadni a Stornózandó számlát!"));
    return true;
}

// A storno takes its partner from the base invoice and mode 15 edits only the date, so only the
// other modes require a partner.
bool TFrmKiszlaFEj::PartnerIdExit()
{
    if (EditMode != 9 && EditMode != 15 && !PartnerId->hasValue())
        return refuse(PartnerId, QStringLiteral("Partner megadása kötelező!"));
    return true;
}

// Copies the base invoice into the storno form with the amounts negated. For example, net 10000,
// VAT 2700 and gross 12700 show as -10000, -2700 and -12700. A key missing from Kiszlahb leaves
// the fields as they were. The partner and amounts are for display only: saveStorno receives the
// base ID, dates, payment method, days and remark.
void TFrmKiszlaFEj::HbBizszamChosen()
{
    if (EditMode != 9 || !HbBizszam->hasValue())
        return;
    const int row = Kiszlahb->findRow(QStringLiteral("ID"), HbBizszam->keyValue());
    if (row < 0)
        return;
    PartnerId->setKeyValue(keyOrNull(Kiszlahb->value(row, QStringLiteral("PARTNERID"))));
    NettoFt->SetValue(-Kiszlahb->value(row, QStringLiteral("NETTOFT")).toDouble());
    AfaFt->SetValue(-Kiszlahb->value(row, QStringLiteral("AFAFT")).toDouble());
    BruttoFt->SetValue(-Kiszlahb->value(row, QStringLiteral("BRUTTOFT")).toDouble());
    // The base invoice list lacks the bank account: it is read from the head itself.
    QVariant bnk;
    tryDb(this, [&] { bnk = Kiszla::headBank(HbBizszam->keyValue().toInt(), AktThazId); });
    Bnk->setKeyValue(keyOrNull(bnk));
    Fm->setKeyValue(keyOrNull(Kiszlahb->value(row, QStringLiteral("FM"))));
    nap->SetValue(Kiszlahb->value(row, QStringLiteral("NAP")).toInt());
    Mgj->setText(Kiszla::stornoRemark(Kiszlahb->value(row, QStringLiteral("SZAMLASZAM")).toString()));
}

// The due date is the performance date plus nap days. For example, Szlatelj on the 10th with nap 8
// gives the 18th. An invalid Szlatelj leaves Fizhat alone. napExit calls this so that changing the
// days recomputes the due date.
void TFrmKiszlaFEj::SzlateljExit()
{
    if (Szlatelj->value().isValid())
        Fizhat->setValue(Szlatelj->value().addDays(int(nap->wholeValue())));
}

void TFrmKiszlaFEj::napExit()
{
    SzlateljExit();
}

void TFrmKiszlaFEj::OKbtnClick()
{
    // A refused check on a watched field stops here and keeps the dialog open.
    if (!m_exits->flush())
        return;
    m_exits->cancel();
    // Mode 15 saves nothing: the caller reads postingDate() after the dialog is accepted.
    if (EditMode == 15) {
        accept();
        return;
    }
    // Both required-field rules run again here, whichever field had the focus.
    if (!HbBizszamExit() || !PartnerIdExit())
        return;
    int newId = 0;
    try {
        if (EditMode == 9) {
            newId = retrySave([&] {
                return Kiszla::saveStorno(HbBizszam->keyValue().toInt(), AktThazId, AktEv,
                                          Bizdatum->value(), Szlakelt->value(), Szlatelj->value(),
                                          Fizhat->value(), Fm->keyValue(), int(nap->wholeValue()),
                                          Mgj->text());
            });
        } else {
            // For mode 1 the number, base invoice, point and storno flags go as 0 or null. For
            // mode 2 the values loadHead read are sent back.
            Kiszla::Head h;
            h.bizszam = EditMode == 1 ? 0 : m_bizszam;
            h.hbid = EditMode == 1 ? QVariant() : HbBizszam->keyValue();
            h.szlakelt = Szlakelt->value();
            h.szlatelj = Szlatelj->value();
            h.fizhat = Fizhat->value();
            h.fm = Fm->keyValue();
            h.nap = int(nap->wholeValue());
            h.partnerId = PartnerId->keyValue();
            h.bnk = Bnk->keyValue();
            h.netto = NettoFt->Value();
            h.afa = AfaFt->Value();
            h.brutto = BruttoFt->Value();
            h.mgj = Mgj->text();
            h.pontId = EditMode == 1 ? 0 : m_pontId;
            h.storno = EditMode == 1 ? 0 : m_storno;
            h.stornozva = EditMode == 1 ? 0 : m_stornozva;
            // The retried save is wrapped by saveChecked with m_stamp, which is empty for a new
            // head. A RowChangedError is passed to answerRowChanged, which may reload the fields
            // through loadHead, and the dialog stays open.
            newId = saveChecked(m_stamp, [&] {
                return retrySave(
                    [&] { return Kiszla::saveHead(h, AktThazId, AktEv, AktFkvTipus); });
            });
        }
    } catch (const RowChangedError& e) {
        answerRowChanged(this, e, m_stamp, Kiszlaf, QStringLiteral("BIZSZAM"),
                         [this] { loadHead(); });
        return;
    } catch (const DbError& e) {
        // The input stays for another try.
        showDbError(this, e);
        return;
    }
    // NewId is set only after a successful save. The list is re-read on the saved number. A failed
    // refresh of the document ranges is only logged, because the head is already saved.
    NewId = newId;
    if (Kiszlaf)
        BnkDialogs::reRead(this, Kiszlaf, QStringLiteral("BIZSZAM"), newId);
    if (dm && dm->Bizs && dm->Bizs->isOpen()) {
        try {
            dm->Bizs->refresh();
        } catch (const DbError& e) {
            logDbError(e, this, "document number ranges");
        }
    }
    EditMode = 0;
    accept();
}

void TFrmKiszlaFEj::CancelbtnClick()
{
    m_exits->cancel();
    EditMode = 0;
    QDialog::reject();
}

// Escape and the window's close button end here too, so they reset EditMode just as Cancel does.
void TFrmKiszlaFEj::reject()
{
    CancelbtnClick();
}

// m_picking stops the focus-in filter from opening the register again when focus returns to
// PartnerId. The buyer list is refreshed afterwards so a partner added in the register appears. A
// SelectedId of 0 or less clears the buyer.
void TFrmKiszlaFEj::BtnKtgNemClick()
{
    m_picking = true;
    TFrmPartner w(this);
    w.setPickerMode();
    w.locatePartner(PartnerId->hasValue() ? PartnerId->keyValue().toInt() : 0);
    w.exec();
    const int chosen = w.SelectedId;
    tryDb(this, [&] {
        Partnerek->refresh();
        if (!Kiszlahb->isOpen())
            Kiszlahb->open();
    });
    PartnerId->reload();
    PartnerId->setKeyValue(chosen > 0 ? QVariant(chosen) : QVariant());
    PartnerId->setFocus();
    m_picking = false;
}

bool TFrmKiszlaFEj::eventFilter(QObject* o, QEvent* e)
{
    // Entering the buyer while there is none to choose opens the partner register at once.
    if (e->type() == QEvent::FocusIn && o == PartnerId && !m_picking && Partnerek->isEmpty()
        && BtnKtgNem->isVisible() && PartnerId->isEnabled())
        QMetaObject::invokeMethod(this, &TFrmKiszlaFEj::BtnKtgNemClick, Qt::QueuedConnection);
    // The register is queued instead of being opened inside the focus event. It therefore runs
    // after the focus change has finished.
    return QDialog::eventFilter(o, e);
}

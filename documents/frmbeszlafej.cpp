/*
 * Head dialog for incoming invoices. The constructor builds its rows through the InvoiceHeadDialog
 * helpers and binds Beszlaf to the caller's lists. FormCreate opens Hb and the shared partner
 * list. Fill chooses the mode from isNew and EditMode (1 new, 2 change, 9 storno, 15 posting
 * date), loads or blanks the fields, and enables only what that mode allows. The exit checks run
 * as the focus leaves and again on OK, which builds a Beszla::Head and saves it under the row
 * stamp; done closes the lists however the dialog ends.
 */
#include "documents/frmbeszlafej.h"

#include "cashbank/bnkdialogs.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/saveretry.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "documents/beszla.h"
#include "documents/invoicelists.h"
#include "documents/invoicewindow.h"
#include "documents/szlaedit.h"
#include "masterdata/frmpartner.h"
#include "masterdata/lookuppickers.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// The amount edits have 2 decimals and are disabled: here amounts are shown, not typed, and only
// HbBizszamChoose fills them, for a storno.
TNumEdit* amountEdit(QWidget* parent)
{
    auto* e = new TNumEdit(parent);
    e->setEditType(etFloat);
    e->Decimals = 2;
    e->SetValue(0);
    e->setEnabled(false);
    return e;
}

// The list is opened only when closed, so an already open shared list keeps its rows and position.
void reOpen(Dataset* ds)
{
    if (!ds->isOpen())
        ds->open();
}

} // namespace

TFrmBeszlaFEj::TFrmBeszlaFEj(QWidget* parent) : InvoiceHeadDialog(parent, "Beérkezett számla")
{
    BizSzam = shownRow("bizonylatszám");
    Szamlaszam = row("Számla száma", new QLineEdit(p));
    Szamlaszam->setMaxLength(15);
    HbBizszam = row("Helyesbítendő számla: (alapszámla esetén üres, vagy saját maga)",
                    new DbLookupCombo(p));
    HbBizszam->setMinimumWidth(320);
    Szlatelj = dateRow("Teljesítés:");
    Szlakelt = dateRow("Számla kelte");
    Fizhat = dateRow("Fizetési határidő:");
    partnerRow();
    PartnerId->setMinimumWidth(260);
    NettoFt = row("Nettó:", amountEdit(p));
    AfaFt = row("ÁFA:", amountEdit(p));
    BruttoFt = row("Bruttó:", amountEdit(p));
    remarkRow();
    Bizdatum = dateRow("Könyvelés dátuma:", false);
    finish();

    connect(OKbtn, &QPushButton::clicked, this, &TFrmBeszlaFEj::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmBeszlaFEj::CancelbtnClick);
    connect(BtnKtgNem, &QToolButton::clicked, this, &TFrmBeszlaFEj::BtnKtgNemClick);
    // activated fires on the user's choice and copies the reversed invoice's data into the form.
    connect(HbBizszam, &QComboBox::activated, this, &TFrmBeszlaFEj::HbBizszamChoose);
    PartnerId->installEventFilter(this);
    m_exits->watch(Szamlaszam, [this] { return SzamlaszamExit(); });
    // On leaving the combo the choice is applied first, and then, in storno mode, it is required.
    m_exits->watch(HbBizszam, [this] {
        HbBizszamChoose();
        return HbBizszamExit();
    });
    m_exits->watch(PartnerId, [this] { return PartnerIdExit(); });
    m_exits->watch(Bizdatum, [this] { return BizdatumExit(); });
    Hb = new Dataset(this);
    Hb->setKeyField(QStringLiteral("ID"));
    SzlaEdit::addListText(*Hb);
    Dataset* items = nullptr;
    // Beszlaf first comes from InvoiceLists::standalone and is then passed to
    // InvoiceWindow::listsFor with the parent, so the dialog works on the list the parent window
    // shows when it has one.
    InvoiceLists::standalone(false, Beszlaf, items);
    InvoiceWindow::listsFor(parent, Beszlaf, items);
    FormCreate();
}

QVariant TFrmBeszlaFEj::cur(const char* field) const
{
    return Beszlaf->value(QString::fromLatin1(field));
}

TFrmBeszlaFEj::~TFrmBeszlaFEj()
{
    FormClose();
}

void TFrmBeszlaFEj::FormCreate()
{
    EditMode = 0;
    CloseCode = 0;
    try {
        Hb->close();
        // Hb holds the condominium's BESZLAFHB rows by Bizszam and is then sorted by NEV for the
        // combo.
        Hb->setSql(QStringLiteral("select * from BESZLAFHB WHERE Thazid = ? ORDER BY Bizszam"),
                   {AktThazId});
        Hb->open();
        Hb->setSort(QStringLiteral("NEV"));
        reOpen(dm->Partnerek);
        dm->Partnerek->setSort(QStringLiteral("NEV"));
    } catch (const DbError& e) {
        showDbError(this, e);
        // The reject is queued, so it takes effect after the caller has started showing the dialog
        // rather than inside the constructor.
        QTimer::singleShot(0, this, &QDialog::reject);
    }
    HbBizszam->setListSource(Hb, QStringLiteral("ID"), QStringLiteral("LISTNEV"));
    PartnerId->setListSource(dm->Partnerek, QStringLiteral("ID"), QStringLiteral("NEV"));
    // The partner picker button shows only when LookupPickers::mayOpen allows it.
    BtnKtgNem->setVisible(LookupPickers::mayOpen(26));
}

void TFrmBeszlaFEj::FormClose()
{
    // Both done and the destructor call this method, so the flag makes it run once; without dm
    // there is nothing to close.
    if (m_closed || !dm)
        return;
    m_closed = true;
    m_exits->cancel();
    // Sorts are cleared and the lists closed, so the shared partner list does not keep this
    // dialog's order.
    for (Dataset* ds : {Hb, dm->Partnerek}) {
        ds->setSort(QString());
        ds->close();
    }
}

void TFrmBeszlaFEj::beginChange()
{
    // The head is keyed by BIZSZAM together with THAZID and EV. OK later saves against the stamp
    // taken here.
    m_stamp = beginRowEdit(this, Beszlaf, QStringLiteral("BESZLAF"), QStringLiteral("BIZSZAM"), {},
                           {{QStringLiteral("THAZID"), AktThazId}, {QStringLiteral("EV"), AktEv}});
}

void TFrmBeszlaFEj::loadCurrent()
{
    // These are cached because OK needs them when changing a head, and no widget holds them.
    m_bizszam = cur("BIZSZAM").toLongLong();
    m_storno = cur("STORNO").toInt();
    m_pontId = cur("PONTID").toInt();
    BizSzam->setText(QString::number(m_bizszam));
    Szamlaszam->setText(cur("SZAMLASZAM").toString());
    const QVariant hb = cur("HBID");
    // A null key is passed as an empty QVariant, so the combo shows no choice.
    HbBizszam->setKeyValue(hb.isNull() ? QVariant() : hb);
    Szlatelj->setValue(cur("SZLATELJ").toDate());
    Szlakelt->setValue(cur("SZLAKELT").toDate());
    Fizhat->setValue(cur("FIZHAT").toDate());
    const QVariant partner = cur("PARTNERID");
    PartnerId->setKeyValue(partner.isNull() ? QVariant() : partner);
    NettoFt->SetValue(cur("NETTOFT").toDouble());
    AfaFt->SetValue(cur("AFAFT").toDouble());
    BruttoFt->SetValue(cur("BRUTTOFT").toDouble());
    Mgj->setText(cur("MGJ").toString());
    Bizdatum->setValue(cur("BIZDATUM").toDate());
}

void TFrmBeszlaFEj::blank()
{
    const Dataset* bizs = dm->Bizs;
    m_bizszam = 0;
    // The number shown for a new head is the range's CURRENTID plus one, so 41 shows 42. It is 1
    // when the range is closed or empty. It is only shown: OK saves a new head with bizszam 0.
    BizSzam->setText(QString::number(bizs->isOpen() && !bizs->isEmpty()
                                         ? bizs->value(QStringLiteral("CURRENTID")).toLongLong() + 1
                                         : 1));
    Szamlaszam->clear();
    Mgj->clear();
    Bizdatum->setValue(QDate());
    HbBizszam->setKeyValue(QVariant());
    PartnerId->setKeyValue(QVariant());
    const QDate today = WorkDate::today();
    for (DateEdit* d : {Szlakelt, Szlatelj, Fizhat})
        d->setValue(today);
    for (TNumEdit* e : {NettoFt, AfaFt, BruttoFt})
        e->SetValue(0);
    HbBizszam->setEnabled(false);
    m_storno = 0;
    m_pontId = 0;
}

void TFrmBeszlaFEj::Fill(bool isNew)
{
    // The stamp is cleared so that a new head carries none from an earlier edit.
    m_stamp = RowStamp();
    // Mode 15 only asks the posting date. Every other field is disabled and the rest of Fill is
    // skipped, including the number formatting at the end.
    if (EditMode == 15) {
        beginChange();
        loadCurrent();
        for (QWidget* w : std::initializer_list<QWidget*>{Szamlaszam, HbBizszam, Szlatelj, Szlakelt,
                                                          Fizhat, PartnerId, BtnKtgNem, Mgj})
            w->setEnabled(false);
        Bizdatum->setEnabled(true);
        Bizdatum->setFocusPolicy(Qt::StrongFocus);
        return;
    }
    if (isNew) {
        // An EditMode 9 set by the caller survives; otherwise isNew chooses between 1 and 2.
        if (EditMode != 9)
            EditMode = 1;
        blank();
    } else {
        if (EditMode != 9)
            EditMode = 2;
        beginChange();
        loadCurrent();
        HbBizszam->setEnabled(false);
        // Storno and reversed heads are locked. Bizdatum stays disabled either way, because the
        // posting date is entered only in mode 15.
        const bool locked = cur("STORNO").toInt() == 1 || cur("STORNOZVA").toInt() == 1;
        for (QWidget* w :
             std::initializer_list<QWidget*>{Szamlaszam, PartnerId, BtnKtgNem, Bizdatum})
            w->setEnabled(!locked && w != Bizdatum);
    }
    // In storno mode Hb is reloaded with only the invoices that may be reversed. The form is
    // blanked, and partner and amounts are disabled because they come from the chosen invoice.
    if (EditMode == 9) {
        tryDb(this, [&] {
            Hb->close();
            Hb->setSql(Beszla::reversibleSql(AktThazId));
            Hb->open();
        });
        HbBizszam->reload();
        blank();
        for (QWidget* w :
             std::initializer_list<QWidget*>{PartnerId, BtnKtgNem, NettoFt, AfaFt, BruttoFt})
            w->setEnabled(false);
        HbBizszam->setEnabled(true);
    }
    // The number is shown through SzlaEdit::numberText with type 'S' and the current year.
    BizSzam->setText(SzlaEdit::numberText(QLatin1Char('S'), BizSzam->text().toLongLong(), AktEv));
}

void TFrmBeszlaFEj::HbBizszamChoose()
{
    // This acts only in storno mode with a choice made. It is ignored while Cancel has the focus,
    // so cancelling does not fill the fields.
    if (EditMode != 9 || !HbBizszam->hasValue() || QApplication::focusWidget() == Cancelbtn)
        return;
    const Dataset* hb = Hb;
    const int row = hb->findRow(QStringLiteral("ID"), HbBizszam->keyValue());
    if (row < 0)
        return;
    PartnerId->setKeyValue(hb->value(row, QStringLiteral("PARTNERID")));
    // The amounts are negated, so an invoice of net 1000, VAT 270 and gross 1270 gives -1000, -270
    // and -1270.
    NettoFt->SetValue(-hb->value(row, QStringLiteral("NETTOFT")).toDouble());
    AfaFt->SetValue(-hb->value(row, QStringLiteral("AFAFT")).toDouble());
    BruttoFt->SetValue(-hb->value(row, QStringLiteral("BRUTTOFT")).toDouble());
    Mgj->setText(Beszla::stornoRemark(hb->value(row, QStringLiteral("SZAMLASZAM")).toString()));
}

bool TFrmBeszlaFEj::SzamlaszamExit()
{
    // Each check returns true when it passes. refuse shows the message, puts the focus back and
    // returns false.
    return !Szamlaszam->text().isEmpty() ||
           refuse(Szamlaszam, QStringLiteral("Kötelező megadni a számla számát!"));
}

bool TFrmBeszlaFEj::HbBizszamExit()
{
    // The invoice to reverse is required only in mode 9.
    return EditMode != 9 || HbBizszam->hasValue() ||
           refuse(HbBizszam, QStringLiteral("Kötelező megadni a Stórnózandó számlát!"));
}

bool TFrmBeszlaFEj::PartnerIdExit()
{
    // The partner key has to be positive; a chosen key of 0 is refused like no choice.
    return (PartnerId->hasValue() && PartnerId->keyValue().toInt() > 0) ||
           refuse(PartnerId, QStringLiteral("A Partner megadása kötelező"));
}

bool TFrmBeszlaFEj::BizdatumExit()
{
    // The posting date is required only in mode 15.
    return EditMode != 15 || !Bizdatum->isEmpty() ||
           refuse(Bizdatum, QStringLiteral("Kötelező megadni a könyvelés dátumát!"));
}

void TFrmBeszlaFEj::OKbtnClick()
{
    // Pending checks are dropped, and then all four run here in order; the first failure stops OK.
    m_exits->cancel();
    if (!SzamlaszamExit() || !HbBizszamExit() || !PartnerIdExit() || !BizdatumExit())
        return;
    const int partner = PartnerId->keyValue().toInt();
    // The duplicate check applies only to new heads: the same partner, year and invoice number
    // already present in Beszlaf.
    if (EditMode == 1 && Beszla::duplicate(*Beszlaf, partner, AktEv, Szamlaszam->text())) {
        Dialogs::warning(
            this,
            QStringLiteral(
                "Figyelem ennek a partnernek ebben az évben ezt a számláját már rögzitette!"));
        m_exits->refocus(Szamlaszam);
        return;
    }
    CloseCode = 0;
    Beszla::Head h;
    // A new head saves zeros and no HBID; a changed head carries the values cached by loadCurrent.
    h.bizszam = EditMode == 1 ? 0 : m_bizszam;
    h.pontId = EditMode == 1 ? 0 : m_pontId;
    h.storno = EditMode == 1 ? 0 : m_storno;
    h.hbId = EditMode == 1 ? QVariant() : HbBizszam->keyValue();
    h.szamlaszam = Szamlaszam->text();
    h.szlatelj = Szlatelj->value();
    h.szlakelt = Szlakelt->value();
    h.fizhat = Fizhat->value();
    h.partnerId = partner;
    h.netto = NettoFt->Value();
    h.afa = AfaFt->Value();
    h.brutto = BruttoFt->Value();
    h.mgj = Mgj->text();
    qint64 newId = 0;
    try {
        // Mode 9 saves through saveStorno, and every other mode through saveHead with the book
        // type. The save runs inside retrySave and saveChecked with m_stamp, and a RowChangedError
        // is handed to answerRowChanged, which may reload the fields.
        newId = saveChecked(m_stamp, [&] {
            return retrySave([&] {
                return EditMode == 9 ? Beszla::saveStorno(h, AktThazId, AktEv)
                                     : Beszla::saveHead(h, AktThazId, AktEv, AktFkvTipus);
            });
        });
    } catch (const RowChangedError& e) {
        answerRowChanged(this, e, m_stamp, Beszlaf, QStringLiteral("BIZSZAM"),
                         [this] { loadCurrent(); });
        return;
    } catch (const DbError& e) {
        // What was typed stays for another try.
        BnkDialogs::reRead(this, Beszlaf, QStringLiteral("BIZSZAM"), m_bizszam);
        showDbError(this, e);
        return;
    }
    // On success the range list Bizs is re-read, then the heads are re-read positioned on the
    // saved head's number.
    BnkDialogs::reRead(this, dm->Bizs, QString(), QVariant());
    BnkDialogs::reRead(this, Beszlaf, QStringLiteral("BIZSZAM"), newId);
    p->setEnabled(false);
    EditMode = 0;
    accept();
}

void TFrmBeszlaFEj::CancelbtnClick()
{
    m_exits->cancel();
    EditMode = 0;
    // CloseCode 2 tells the caller, for example askPostingDate, that the dialog was cancelled.
    CloseCode = 2;
    QDialog::reject();
}

void TFrmBeszlaFEj::reject()
{
    // Escape and the close box come through here too, so CloseCode and the dropped checks are the
    // same as for Cancel.
    CancelbtnClick();
}

void TFrmBeszlaFEj::done(int r)
{
    // done covers both accept and reject, so the lists are closed whichever way the dialog ends.
    FormClose();
    QDialog::done(r);
}

void TFrmBeszlaFEj::BtnKtgNemClick()
{
    TFrmPartner w(this);
    w.setPickerMode();
    // The picker starts on the current partner, or 0 when there is none.
    const int current = PartnerId->hasValue() ? PartnerId->keyValue().toInt() : 0;
    w.SelectedId = current;
    w.locatePartner(current);
    w.exec();
    // After the picker, Hb is reopened if closed and the partner list is refreshed or opened, so
    // the combo sees what the picker changed.
    tryDb(this, [&] {
        reOpen(Hb);
        if (dm->Partnerek->isOpen())
            dm->Partnerek->refresh();
        else
            dm->Partnerek->open();
        dm->Partnerek->setSort(QStringLiteral("NEV"));
    });
    PartnerId->reload();
    // The picker's SelectedId is taken; 0 or less clears the partner.
    PartnerId->setKeyValue(w.SelectedId > 0 ? QVariant(w.SelectedId) : QVariant());
    m_exits->refocus(PartnerId);
}

bool TFrmBeszlaFEj::eventFilter(QObject* o, QEvent* e)
{
    // When the focus enters the partner combo while there are no partners and the button is
    // visible, the picker opens. It is queued so the focus change finishes first.
    if (o == PartnerId && e->type() == QEvent::FocusIn && dm->Partnerek->isEmpty() &&
        BtnKtgNem->isVisible())
        QTimer::singleShot(0, this, &TFrmBeszlaFEj::BtnKtgNemClick);
    return QDialog::eventFilter(o, e);
}

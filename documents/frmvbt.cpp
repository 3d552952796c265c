/*
 * Edits one item of a mixed voucher. The constructor builds the form, opens the lookup lists once,
 * and wires the buttons and the checks that run when a field is left. Fill either clears the
 * fields for a new item or loads them from the current Vet row, opening a row edit whose stamp is
 * checked at save time. Vef, and Vet for a change, must be set before Fill. The kind in Hival
 * decides what Tulaj holds through HivalChange, and the chosen title narrows the ledger rows
 * through JogcimIdExit. OKbtnClick reruns every check, builds a Vegyes::Item, saves it and
 * re-reads the voucher and the item.
 */
#include "documents/frmvbt.h"

#include "cashbank/bnkdialogs.h"
#include "cashbank/bnkitem.h"
#include "core/controls/dialogkeys.h"
#include "core/aktctx.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/saveretry.h"
#include "core/trydb.h"
#include "documents/vegyes.h"
#include "masterdata/costcentres.h"
#include "masterdata/frmjogcim.h"
#include "masterdata/frmktgh.h"
#include "masterdata/frmmsz.h"
#include "masterdata/lookuppickers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// A "..." picker button kept out of the focus chain, so Tab and Enter from its lookup go on to the
// next field.
QToolButton* dots(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A read-only text that the focus skips; it holds the voucher date and number, which come from Vef
// or Vet and are never typed.
QLineEdit* shownText(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

using BnkItem::refOf;

} // namespace

TFrmVBT::TFrmVBT(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vegyes bizonylat tétel karbantartás"));
    setMinimumWidth(450);
    setSizeGripEnabled(true);
    auto* top = new QVBoxLayout(this);
    p = new QWidget(this);
    auto* form = new QFormLayout(p);
    Vbdat = shownText(p);
    form->addRow(QStringLiteral("Bizonylat dátuma:"), Vbdat);
    ParentId = shownText(p);
    form->addRow(QStringLiteral("Bizonylat száma:"), ParentId);
    // The item number is shown, not typed: Fill sets it from the next free number or from the
    // stored item.
    tetel = new TNumEdit(p);
    tetel->setEditType(etInteger);
    tetel->SetValue(0);
    tetel->setReadOnly(true);
    tetel->setFocusPolicy(Qt::NoFocus);
    form->addRow(QStringLiteral("Tételszám:"), tetel);
    Hival = new QComboBox(p);
    Hival->addItems({QStringLiteral("Tulajdonosok, bérlők"), QStringLiteral("Beérkezett számlák"),
                     QStringLiteral("Kimenő számlák")});
    // The text depends on the reference kind and is replaced in HivalChange; the owner text is set
    // here for the starting kind.
    Opn = new QCheckBox(QStringLiteral("Csak megszűntek"), p);
    form->addRow(QStringLiteral("Hivatkozás típusa:"), LookupPickers::fieldRow(p, {Hival, Opn}));
    JogcimId = new DbLookupCombo(p);
    jcbtn = dots(p);
    form->addRow(QStringLiteral("Jogcím:"), LookupPickers::fieldRow(p, {JogcimId, jcbtn}));
    FkvId = new DbLookupCombo(p);
    FkvId->setMinimumWidth(300);
    form->addRow(QStringLiteral("Főkönyvi szám / Nfk.Rovat*:"), FkvId);
    Hiv = new DbLookupCombo(p);
    Hiv->setMinimumWidth(300);
    SpeedButton1 = dots(p);
    form->addRow(QStringLiteral("Hívatkozás:"), LookupPickers::fieldRow(p, {Hiv, SpeedButton1}));
    TkJel = new DbLookupCombo(p);
    form->addRow(QStringLiteral("Tartozik(+)/Követel(-)*:"), TkJel);
    Ft = new TNumEdit(p);
    Ft->setEditType(etFloat);
    Ft->Decimals = 2;
    Ft->SetValue(0);
    form->addRow(QStringLiteral("Összeg*:"), Ft);
    Koltseghely = new DbLookupCombo(p);
    ktgbtn = dots(p);
    form->addRow(QStringLiteral("Költséghely:"), LookupPickers::fieldRow(p, {Koltseghely, ktgbtn}));
    Munkaszam = new DbLookupCombo(p);
    mszbtn = dots(p);
    form->addRow(QStringLiteral("Munkaszám:"), LookupPickers::fieldRow(p, {Munkaszam, mszbtn}));
    Megj = new QLineEdit(p);
    Megj->setMaxLength(100);
    form->addRow(QStringLiteral("Közlemény"), Megj);
    form->addRow(new QLabel(QStringLiteral("* A mező kitöltése kötelező!"), p));
    top->addWidget(p);
    BnkDialogs::okCancelRow(this, top, OKbtn, Cancelbtn);

    // Tulaj gets its key field per reference kind in HivalChange, so unlike the other lists none
    // is set here.
    Tulaj = new Dataset(this);
    qryJC = new Dataset(this);
    qryJC->setKeyField(QStringLiteral("ID"));
    Fk = new Dataset(this);
    Fk->setKeyField(QStringLiteral("ID"));
    Rvt = new Dataset(this);
    Rvt->setKeyField(QStringLiteral("ID"));
    Tk = new Dataset(this);
    Tk->setKeyField(QStringLiteral("TKJEL"));
    ktgh = new Dataset(this);
    ktgh->setKeyField(QStringLiteral("ID"));
    Msz = new Dataset(this);
    Msz->setKeyField(QStringLiteral("ID"));

    // FormCreate: the lists of the form.
    tryDb(this, [&] {
        Vegyes::openSides(*Tk);
        Vegyes::openTitleNames(*qryJC);
        // Only the list that matches the bookkeeping type is opened, so in double entry Rvt stays
        // unopened and in single entry Fk does.
        Vegyes::openRows(*rows(), doubleEntry());
        CostCentres::setList(ktgh, AktThazId);
        ktgh->open();
        Vegyes::openMeters(*Msz, AktThazId);
    });
    TkJel->setListSource(Tk, QStringLiteral("TKJEL"), QStringLiteral("NEV"));
    JogcimId->setListSource(qryJC, QStringLiteral("ID"), QStringLiteral("JOGNEV"));
    // In double entry the row field shows accounts by FRNEV, otherwise journal rows by ROVATNEV.
    // rows() picks the same dataset, so JogcimIdExit refills the one bound here.
    if (doubleEntry())
        FkvId->setListSource(Fk, QStringLiteral("ID"), QStringLiteral("FRNEV"));
    else
        FkvId->setListSource(Rvt, QStringLiteral("ID"), QStringLiteral("ROVATNEV"));
    Koltseghely->setListSource(ktgh, QStringLiteral("ID"), QStringLiteral("NEV"));
    Munkaszam->setListSource(Msz, QStringLiteral("ID"), QStringLiteral("NEV"));
    // Each picker button shows only when LookupPickers::mayOpen allows its window; the lookups
    // work without them.
    jcbtn->setVisible(LookupPickers::mayOpen(255));
    ktgbtn->setVisible(LookupPickers::mayOpen(251));
    mszbtn->setVisible(LookupPickers::mayOpen(252));

    connect(OKbtn, &QPushButton::clicked, this, &TFrmVBT::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmVBT::CancelbtnClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmVBT::SpeedButton1Click);
    connect(jcbtn, &QToolButton::clicked, this, &TFrmVBT::jcbtnClick);
    connect(ktgbtn, &QToolButton::clicked, this, &TFrmVBT::ktgbtnClick);
    connect(mszbtn, &QToolButton::clicked, this, &TFrmVBT::mszbtnClick);
    // activated and clicked fire only on the user's own choice, so the setCurrentIndex and
    // setChecked calls in Fill don't re-read the list; Fill calls HivalChange itself.
    connect(Hival, &QComboBox::activated, this, &TFrmVBT::HivalChange);
    connect(Opn, &QCheckBox::clicked, this, &TFrmVBT::HivalChange);
    new DialogKeys(this, Cancelbtn);
    m_exits = new ExitChecks(this, Cancelbtn);
    // Leaving the reference only proposes a comment, so this check never keeps the cursor.
    m_exits->watch(Hiv, [this] {
        HivExit();
        return true;
    });
    m_exits->watch(JogcimId, [this] { return JogcimIdExit(); });
    m_exits->watch(TkJel, [this] { return TkJelExit(); });
    m_exits->watch(FkvId, [this] { return FkvIdExit(); });
    m_exits->watch(Megj, [this] { return MegjExit(); });
}

TFrmVBT::~TFrmVBT() = default;

bool TFrmVBT::doubleEntry() const
{
    return AktFkvTipus != 0;
}

Dataset* TFrmVBT::rows() const
{
    return doubleEntry() ? Fk : Rvt;
}

// Rebuilds the reference list for the kind in Hival and the Opn box, and always clears the chosen
// reference. A caller that wants a reference kept must locate it afterwards, as Fill does. With no
// current index, opn is false and the box text stays as it was.
void TFrmVBT::HivalChange()
{
    const BnkItem::Ref r = refOf(Hival->currentIndex());
    if (Hival->currentIndex() >= 0)
        Opn->setText(r == BnkItem::Ref::Owners ? QStringLiteral("Csak megszűntek")
                                               : QStringLiteral("Minden számla"));
    const bool opn = Hival->currentIndex() >= 0 && Opn->isChecked();
    Tulaj->close();
    Tulaj->setSql(BnkItem::payerSql(r, opn), {AktThazId});
    Tulaj->setKeyField(BnkItem::payerKey(r));
    // A failed open leaves Tulaj closed, which refRow reads as no reference.
    try {
        Tulaj->open();
    } catch (const DbError& e) {
        // The list stays empty; the reference cannot be chosen.
        logDbError(e, this, "payer list");
    }
    Hiv->setListSource(Tulaj, BnkItem::payerKey(r), QStringLiteral("SZAMLASNEV"));
    Hiv->setKeyValue(QVariant());
}

// Looks up the chosen key in Tulaj by the key field HivalChange set; -1 when nothing is chosen or
// the list could not be opened.
int TFrmVBT::refRow() const
{
    if (!Hiv->hasValue() || !Tulaj->isOpen())
        return -1;
    return Tulaj->findRow(Tulaj->keyField(), Hiv->keyValue());
}

// A field of the chosen reference's row, or a null QVariant with no reference, which the callers
// read as 0 or an empty string.
QVariant TFrmVBT::ref(const char* field) const
{
    const int row = refRow();
    return row < 0 ? QVariant() : Tulaj->value(row, QString::fromLatin1(field));
}

bool TFrmVBT::locateRef(const char* f1, const QVariant& v1, const char* f2, const QVariant& v2)
{
    return BnkDialogs::locatePayer(Tulaj, Hiv, f1, v1, f2, v2);
}

// A head with JC equal to 1 is not ordinary and has no side, row or item number. For example, JC 1
// in double entry hides TkJel, FkvId and tetel; JC 0 in single entry hides only TkJel.
void TFrmVBT::Fill(bool isNew)
{
    const bool ordinary = Vef->value(QStringLiteral("JC")).toInt() != 1;
    TkJel->setVisible(doubleEntry() && ordinary);
    TkJel->setEnabled(doubleEntry() && ordinary);
    FkvId->setVisible(ordinary);
    tetel->setVisible(ordinary);
    // The labels follow their fields. isVisibleTo(p) is used because the dialog is not yet shown
    // when Fill runs, so isVisible would be false for every field.
    if (auto* form = qobject_cast<QFormLayout*>(p->layout())) {
        for (QWidget* w : std::initializer_list<QWidget*>{TkJel, FkvId, tetel})
            if (QWidget* l = form->labelForField(w))
                l->setVisible(w->isVisibleTo(p));
    }
    Vbdat->setText(Vef->value(QStringLiteral("VBDAT")).toDate().toString(QStringLiteral("yyyy.MM.dd")));
    // A new item has no stored row to compare at save time, so the stamp of any earlier edit is
    // dropped.
    m_stamp = RowStamp();
    if (isNew) {
        Hival->setCurrentIndex(0);
        Opn->setChecked(false);
        HivalChange();
        EditMode = 1;
        m_itemId = m_pontId = m_kartonId = 0;
        ParentId->setText(Vef->value(QStringLiteral("ID")).toString());
        // The next number is worked out from the head's THAZID, EV and ID; a non-ordinary voucher
        // keeps whatever the hidden field already holds.
        if (ordinary)
            tetel->SetValue(Vegyes::nextItemNumber(Vef->value(QStringLiteral("THAZID")).toInt(),
                                                   Vef->value(QStringLiteral("EV")).toInt(),
                                                   Vef->value(QStringLiteral("ID")).toInt()));
        JogcimId->setKeyValue(QVariant());
        FkvId->setKeyValue(QVariant());
        Hiv->setKeyValue(QVariant());
        TkJel->setKeyValue(QVariant());
        Ft->SetValue(0);
        Megj->clear();
        Koltseghely->setKeyValue(QVariant());
        Munkaszam->setKeyValue(QVariant());
        return;
    }
    EditMode = 2;
    // Opens the edit of the item's VEGYEST row for the working condominium; saveChecked compares
    // the returned stamp when Elfogad is pressed.
    m_stamp = beginRowEdit(this, Vet, QStringLiteral("VEGYEST"), QStringLiteral("ID"), {},
                           {{QStringLiteral("THAZID"), AktThazId}});
    m_itemId = Vet->value(QStringLiteral("ID")).toInt();
    m_pontId = Vet->value(QStringLiteral("PONTID")).toInt();
    m_kartonId = Vet->value(QStringLiteral("KARTONID")).toInt();
    const int szlaId = Vet->value(QStringLiteral("SZLAID")).toInt();
    // An item with an invoice refers to an incoming invoice when MPS is "B" and to an outgoing one
    // otherwise. Opn is ticked, which for invoices is the "Minden számla" choice, so the stored
    // invoice can be located.
    if (szlaId != 0) {
        Hival->setCurrentIndex(Vet->value(QStringLiteral("MPS")).toString() == QLatin1String("B")
                                   ? 1
                                   : 2);
        Opn->setChecked(true);
    } else {
        Hival->setCurrentIndex(0);
        Opn->setChecked(false);
    }
    HivalChange();
    ParentId->setText(Vet->value(QStringLiteral("PARENTID")).toString());
    if (ordinary)
        tetel->SetValue(Vet->value(QStringLiteral("TETEL")).toDouble());
    const QVariant jc = Vet->value(QStringLiteral("JOGCIMID"));
    qryJC->locate(QStringLiteral("ID"), jc);
    // Zero or negative ids mean no title, while the row field treats only 0 as none.
    JogcimId->setKeyValue(jc.toInt() > 0 ? jc : QVariant());
    const QVariant fkv = Vet->value(QStringLiteral("FKVID"));
    FkvId->setKeyValue(fkv.toInt() != 0 ? fkv : QVariant());
    // An invoice is found by its number and year. An owner is first sought in the list without
    // Opn; if missing, the list is re-read with Opn ticked and sought again. The reference stays
    // empty only when both searches fail.
    if (szlaId != 0) {
        locateRef("SZLAID", szlaId, "SZLAEV", Vet->value(QStringLiteral("SZLAEV")));
    } else if (Vet->value(QStringLiteral("ALBID")).toInt() != 0) {
        const QVariant alb = Vet->value(QStringLiteral("ALBID"));
        const QVariant lako = Vet->value(QStringLiteral("LAKOID"));
        if (!locateRef("ALBID", alb, "LAKOID", lako)) {
            Opn->setChecked(true);
            HivalChange();
            if (!locateRef("ALBID", alb, "LAKOID", lako))
                Hiv->setKeyValue(QVariant());
        }
    }
    TkJel->setKeyValue(Vet->value(QStringLiteral("TKJEL")));
    Ft->SetValue(Vet->value(QStringLiteral("FT")).toDouble());
    // Cut to the field's 100 characters, so a longer stored text is saved shortened next time.
    Megj->setText(Vet->value(QStringLiteral("MEGJ")).toString().left(100).trimmed());
    const int kh = Vet->value(QStringLiteral("KTGH")).toInt();
    // Only positive ids select a cost centre or a job number; 0 or less leaves the lookup empty.
    Koltseghely->setKeyValue(kh > 0 ? QVariant(kh) : QVariant());
    const int ms = Vet->value(QStringLiteral("MSZ")).toInt();
    Munkaszam->setKeyValue(ms > 0 ? QVariant(ms) : QVariant());
}

void TFrmVBT::ViewOnly()
{
    BnkDialogs::viewOnly(p, OKbtn, Cancelbtn);
}

// Proposes the comment from the reference and the title only while the comment is empty, so typed
// text is never replaced.
void TFrmVBT::HivExit()
{
    if (!Megj->text().isEmpty())
        return;
    // The title name is read from qryJC's NEV column of the chosen title; with no title it is
    // empty.
    const int row = JogcimId->hasValue() ? qryJC->findRow(QStringLiteral("ID"), JogcimId->keyValue())
                                         : -1;
    const QString title = row >= 0 ? qryJC->value(row, QStringLiteral("NEV")).toString() : QString();
    Megj->setText(Vegyes::defaultItemText(refRow() >= 0, ref("ALBID").toInt(),
                                          ref("SZAMLASZAM").toString(), ref("NEV").toString(),
                                          ref("SZAMLASNEV").toString(), title));
}

// Narrows the row list to the rows of the chosen title and reloads the lookup. The earlier row is
// kept only if it is still in the list; otherwise it is cleared.
bool TFrmVBT::JogcimIdExit()
{
    Dataset* list = rows();
    const QVariant chosen = FkvId->keyValue();
    try {
        // The key is compared as text with "0": "5" passes, while an empty key or "-1" fails and
        // the full list is opened.
        if (JogcimId->hasValue() && JogcimId->keyValue().toString() > QLatin1String("0"))
            Vegyes::openRowsOfTitle(*list, doubleEntry(), JogcimId->keyValue());
        else
            Vegyes::openRows(*list, doubleEntry());
    } catch (const DbError& e) {
        // A failed read keeps the cursor in the title, since the false result does not let the
        // field be left.
        logDbError(e, this, "TFrmVBT::JogcimIdExit");
        m_exits->refocus(JogcimId);
        return false;
    }
    FkvId->reload();
    FkvId->setKeyValue(chosen.isValid() && list->findRow(QStringLiteral("ID"), chosen) >= 0
                           ? chosen
                           : QVariant());
    return true;
}

bool TFrmVBT::refuse(QWidget* field, const QString& text)
{
    Dialogs::error(this, text);
    m_exits->refocus(field);
    return false;
}

// isHidden reports the explicit hiding done in Fill even before the dialog is shown, which
// isVisible would not.
bool TFrmVBT::visibleCheck(QWidget* w) const
{
    return !w->isHidden();
}

// Skipped for vouchers that hide the item number; the number itself is judged by
// Vegyes::checkItemNumber.
bool TFrmVBT::tetelExit()
{
    if (!visibleCheck(tetel))
        return true;
    const QString r = Vegyes::checkItemNumber(int(tetel->Value()));
    return r.isEmpty() ? true : refuse(tetel, r);
}

// Skipped in single entry and for non-ordinary vouchers, where the side comes from the row's
// column.
bool TFrmVBT::TkJelExit()
{
    if (!visibleCheck(TkJel))
        return true;
    const QString r = Vegyes::checkSide(TkJel->keyValue().toString());
    return r.isEmpty() ? true : refuse(TkJel, r);
}

bool TFrmVBT::FkvIdExit()
{
    const QString r = Vegyes::checkRow(FkvId->keyValue());
    return r.isEmpty() ? true : refuse(FkvId, r);
}

bool TFrmVBT::MegjExit()
{
    // The voucher date is passed as the shown yyyy.MM.dd text.
    const QString r = Vegyes::checkItemText(Megj->text(), Vbdat->text());
    return r.isEmpty() ? true : refuse(Megj, r);
}

void TFrmVBT::OKbtnClick()
{
    // A refused check keeps the dialog and what was typed for a correction; the field just
    // left, or typed into, is worked out first.
    if (!m_exits->flush() || !tetelExit() || !TkJelExit() || !FkvIdExit() || !MegjExit())
        return;
    Vegyes::Item it;
    // Only a change carries the stored ids; a new item goes out with 0 for each.
    it.id = EditMode == 2 ? m_itemId : 0;
    it.pontId = EditMode == 2 ? m_pontId : 0;
    it.kartonId = EditMode == 2 ? m_kartonId : 0;
    it.ev = Vef->value(QStringLiteral("EV")).toInt();
    it.thazId = Vef->value(QStringLiteral("THAZID")).toInt();
    it.parentId = Vef->value(QStringLiteral("ID")).toInt();
    it.fkvTip = AktFkvTipus;
    it.fkvId = FkvId->keyValue();
    if (doubleEntry()) {
        it.tkjel = TkJel->keyValue().toString();
    } else {
        // In single entry the side follows from the OSZLOP column of the chosen journal row; when
        // no row is found, 0 is passed to sideOfColumn.
        const int row = Rvt->findRow(QStringLiteral("ID"), FkvId->keyValue());
        it.tkjel = Vegyes::sideOfColumn(row >= 0 ? Rvt->value(row, QStringLiteral("OSZLOP")).toInt()
                                                 : 0);
    }
    it.ft = Ft->Value();
    it.tetel = int(tetel->Value());
    // The reference fields are set only when a reference is chosen; otherwise the item keeps its
    // own defaults.
    if (refRow() >= 0) {
        it.albId = ref("ALBID").toInt();
        it.lakoId = ref("LAKOID").toInt();
        it.partnerId = ref("PARTNERID").toInt();
        it.szlaEv = ref("SZLAEV").toInt();
        it.szlaId = ref("SZLAID").toInt();
        it.mps = ref("MPS").toString();
    }
    it.megj = Megj->text();
    it.jogcimId = JogcimId->keyValue();
    it.ktgh = Koltseghely->keyValue();
    it.msz = Munkaszam->keyValue();
    try {
        // saveChecked compares m_stamp with the row before storing; retrySave wraps
        // Vegyes::saveItem and is given the name of the item number key.
        SavedId = saveChecked(m_stamp, [&] {
            return retrySave([&] { return Vegyes::saveItem(it); },
                             {QString::fromLatin1(Vegyes::kItemNumberKey)});
        });
    } catch (const RowChangedError& e) {
        // The row changed since Fill. answerRowChanged settles it with the user, and Fill(false)
        // is the reload it can call.
        answerRowChanged(this, e, m_stamp, Vet, QStringLiteral("ID"), [this] { Fill(false); });
        return;
    } catch (const DbError& e) {
        // The server's refusal: the input stays for another try.
        showDbError(this, e);
        return;
    }
    // Vef is re-read on the voucher and Vet on the stored item, so the caller's lists stand on
    // what was saved; an unset Vet is skipped.
    BnkDialogs::reRead(this, Vef, QStringLiteral("ID"), it.parentId);
    if (Vet)
        BnkDialogs::reRead(this, Vet, QStringLiteral("ID"), SavedId);
    EditMode = 0;
    accept();
}

// Closes without saving; EditMode goes back to 0, as after a save.
void TFrmVBT::CancelbtnClick()
{
    m_exits->cancel();
    EditMode = 0;
    QDialog::reject();
}

// Esc and the window's close button come here, so they take the same path as Mégsem.
void TFrmVBT::reject()
{
    CancelbtnClick();
}

// Owners are picked with Opn and a callback that rebuilds the list; invoices are picked among
// incoming or outgoing ones by the kind.
void TFrmVBT::SpeedButton1Click()
{
    const BnkItem::Ref r = refOf(Hival->currentIndex());
    if (r == BnkItem::Ref::Owners)
        BnkDialogs::pickResident(this, Tulaj, Opn, Hiv, [this] { HivalChange(); });
    else
        BnkDialogs::pickInvoice(this, r == BnkItem::Ref::Incoming, Tulaj, Hiv);
}

// Each picker fills its lookup from the window it opens, through the dataset that lookup shows.
void TFrmVBT::jcbtnClick()
{
    TFrmJogCim w(this);
    BnkDialogs::pickInto(this, w, qryJC, JogcimId);
}

void TFrmVBT::ktgbtnClick()
{
    TFrmKTGH w(this);
    // Cost centres are offered for the working condominium only.
    w.ThazId = AktThazId;
    BnkDialogs::pickInto(this, w, ktgh, Koltseghely);
}

void TFrmVBT::mszbtnClick()
{
    TFrmMSZ w(this);
    BnkDialogs::pickInto(this, w, Msz, Munkaszam);
}

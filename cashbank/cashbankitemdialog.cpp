/*
 * Builds the fields, keys and checks shared by the bank and cash item dialogs. The subclass
 * constructor places its rows with the add…Rows helpers, then calls finish, which creates the
 * buttons and wires the signals, exit checks and charges pop-up, and then setRoad for the Tab
 * order. FormCreate reads the lookup lists. clearShared or fillShared then sets the fields, and
 * HivalChange re-reads the payer list Tulaj whenever the reference type or Opn changes. OKbtnClick
 * runs the subclass's CheckFields and save under the RowStamp taken by beginChange, then has the
 * subclass re-read its lists whether or not the save succeeded.
 */
#include "cashbank/cashbankitemdialog.h"

#include "cashbank/bnkitem.h"
#include "core/aktctx.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/dialogkeys.h"
#include "core/controls/dialogparts.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "masterdata/frmjogcim.h"
#include "masterdata/frmktgh.h"
#include "masterdata/frmmsz.h"
#include "masterdata/lookuppickers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// The button takes no focus, so Tab and Enter move only between the fields and never stop on a
// "..." button.
QToolButton* dots(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Keyed on ID, so the lookup combos and findRow locate rows by that column.
Dataset* keyedList(QObject* parent)
{
    auto* ds = new Dataset(parent);
    ds->setKeyField(QStringLiteral("ID"));
    return ds;
}

using BnkItem::refOf;

// The dialog's keys, and those of its plain lists (the reference type, the direction):
// Backspace and Delete clear the choice, Enter opens the list while nothing is chosen.
class ItemKeys : public DialogKeys
{
public:
    // Only the combos in lists get the clear and open keys; every other widget goes straight to
    // DialogKeys.
    ItemKeys(QWidget* window, QAbstractButton* cancel, QList<QComboBox*> lists)
        : DialogKeys(window, cancel), m_lists(std::move(lists))
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // Only a key press on the focused widget is handled, and only while no pop-up is open, so
        // keys inside an open drop-down keep their own meaning.
        if (e->type() == QEvent::KeyPress && o == QApplication::focusWidget() &&
            !QApplication::activePopupWidget()) {
            auto* k = static_cast<QKeyEvent*>(e);
            for (QComboBox* c : m_lists) {
                // Any modifier skips the special keys, and the press falls through to DialogKeys.
                if (c != o || k->modifiers() != Qt::NoModifier)
                    continue;
                if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) {
                    // Index -1 leaves no choice; for Tk, sideCode then returns empty, which TkExit
                    // passes to BnkItem::checkSide.
                    c->setCurrentIndex(-1);
                    return true;
                }
                // Enter on a combo with no choice opens its list instead of moving on; once
                // something is chosen, Enter falls through to DialogKeys.
                if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                    c->currentIndex() < 0) {
                    c->showPopup();
                    return true;
                }
            }
        }
        return DialogKeys::eventFilter(o, e);
    }

private:
    QList<QComboBox*> m_lists;
};

} // namespace

// Only creates the widgets and list datasets; nothing is placed yet. kind is kept by reference, so
// it must outlive the dialog.
CashBankItemDialog::CashBankItemDialog(QWidget* parent, const Kind& kind)
    : QDialog(parent), m_kind(kind)
{
    setWindowTitle(QString::fromUtf8(kind.title));
    m_top = new QVBoxLayout(this);
    p = new QWidget(this);
    m_form = new QFormLayout(p);
    // The head's day and number are shown only: read-only and out of the focus chain.
    Bankdatum = new QLineEdit(p);
    banknaplo = new QLineEdit(p);
    for (QLineEdit* e : {Bankdatum, banknaplo}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    tetel = DialogParts::numEdit(p, 0, true);
    Hival = new QComboBox(p);
    Hival->addItems({QStringLiteral("Tulajdonosok, bérlők"), QStringLiteral("Beérkezett számlák"),
                     QStringLiteral("Kimenő számlák")});
    Opn = new QCheckBox(QStringLiteral("Csak megszűntek"), p);
    ChBTulajdonosEloirasai = new QCheckBox(QStringLiteral("Tulajdonos előírásai"), p);
    Id = new DbLookupCombo(p);
    Id->setMaxVisibleItems(9);
    payerBtn = dots(p);
    jogcim = new DbLookupCombo(p);
    jcbtn = dots(p);
    tartozik = DialogParts::numEdit(p, 2, true);
    kovetel = DialogParts::numEdit(p, 2, true);
    egyenleg = DialogParts::numEdit(p, 2, true);
    Tk = new QComboBox(p);
    Ft = DialogParts::numEdit(p, 2, false);
    Koltseghely = new DbLookupCombo(p);
    ktgbtn = dots(p);
    Munkaszam = new DbLookupCombo(p);
    mszbtn = dots(p);
    Megj = new QLineEdit(p);
    Megj->setMaxLength(100);

    // Tulaj gets its SQL and key field later in HivalChange, because both depend on the reference
    // type; the other three lists are keyed on ID.
    Tulaj = new Dataset(this);
    qryJC = keyedList(this);
    ktgh = keyedList(this);
    Msz = keyedList(this);
    // Each combo shows the name column and stores the row's ID as its key.
    jogcim->setListSource(qryJC, QStringLiteral("ID"), QStringLiteral("JOGNEV"));
    Koltseghely->setListSource(ktgh, QStringLiteral("ID"), QStringLiteral("NEV"));
    Munkaszam->setListSource(Msz, QStringLiteral("ID"), QStringLiteral("NEV"));
}

CashBankItemDialog::~CashBankItemDialog()
{
    // The charges pop-up is closed before the members are destroyed.
    closePopup();
}

void CashBankItemDialog::addDayRows(const char* dayCaption, const char* numberCaption)
{
    m_form->addRow(QString::fromUtf8(dayCaption), Bankdatum);
    m_form->addRow(QString::fromUtf8(numberCaption), banknaplo);
}

void CashBankItemDialog::addPayerRows(const char* caption, int width)
{
    // width sets a minimum only; the form may widen the payer combo further.
    Id->setMinimumWidth(width);
    m_form->addRow(QString::fromUtf8(caption), LookupPickers::fieldRow(p, {Id, payerBtn}));
    m_form->addRow(QStringLiteral("Jogcím*:"), LookupPickers::fieldRow(p, {jogcim, jcbtn}));
}

void CashBankItemDialog::addBalanceRows()
{
    m_form->addRow(QStringLiteral("Tartozik"), tartozik);
    m_form->addRow(QStringLiteral("Követel"), kovetel);
    m_form->addRow(QStringLiteral("Egyenleg"), egyenleg);
}

void CashBankItemDialog::addAmountRows(const char* credit, const char* debit)
{
    Tk->addItems({QString::fromUtf8(credit), QString::fromUtf8(debit)});
    m_form->addRow(QStringLiteral("Pénzmozgás iránya*:"), Tk);
    m_form->addRow(QStringLiteral("Összeg*:"), Ft);
}

void CashBankItemDialog::addCostRows(const char* noteCaption)
{
    m_form->addRow(QStringLiteral("Költséghely:"),
                   LookupPickers::fieldRow(p, {Koltseghely, ktgbtn}));
    m_form->addRow(QStringLiteral("Munkaszám:"), LookupPickers::fieldRow(p, {Munkaszam, mszbtn}));
    m_form->addRow(QString::fromUtf8(noteCaption), Megj);
}

// Must run after the rows are added. OKbtn and Cancelbtn are only created here by okCancelRow, so
// connecting them and calling setRoad must both come after this point.
void CashBankItemDialog::finish(QWidget* belowFields)
{
    m_top->addWidget(p);
    if (belowFields)
        m_top->addWidget(belowFields);
    DialogParts::okCancelRow(this, m_top, OKbtn, Cancelbtn);
    connect(OKbtn, &QPushButton::clicked, this, &CashBankItemDialog::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &CashBankItemDialog::CancelbtnClick);
    connect(payerBtn, &QToolButton::clicked, this, &CashBankItemDialog::payerBtnClick);
    connect(jcbtn, &QToolButton::clicked, this, &CashBankItemDialog::jcbtnClick);
    connect(ktgbtn, &QToolButton::clicked, this, &CashBankItemDialog::ktgbtnClick);
    connect(mszbtn, &QToolButton::clicked, this, &CashBankItemDialog::mszbtnClick);
    // activated fires only on the user's pick, not on setCurrentIndex, so clearShared and
    // fillShared call HivalChange themselves.
    connect(Hival, &QComboBox::activated, this, &CashBankItemDialog::HivalChange);
    connect(Opn, &QCheckBox::clicked, this, &CashBankItemDialog::HivalChange);
    connect(ChBTulajdonosEloirasai, &QCheckBox::clicked, this,
            &CashBankItemDialog::ChBTulajdonosEloirasaiClick);
    // This also fires when HivalChange clears the key; payerRow is then -1, so the tooltip is
    // emptied and the balances are reset.
    connect(Id, &QComboBox::currentIndexChanged, this, [this] {
        Id->setToolTip(payerRow() >= 0 && isOwners()
                           ? QStringLiteral("Alb.szám: ") + payer("ALBSZAM").toString().trimmed()
                           : QString());
        // The balances of the payer just picked, not only once the field is left.
        RefreshBalances();
        if (ChBTulajdonosEloirasai->isChecked())
            refillPopup();
    });
    // The refill callback reads the payer and the day at the moment it runs, not when the pop-up
    // is created.
    m_popup = std::make_unique<BnkDialogs::ChargesPopup>(this, ChBTulajdonosEloirasai,
                                                         QString::fromLatin1(m_kind.popupTag),
                                                         [this] { refillPopup(); });
    // Only the two plain combos get the extra keys; the lookup combos keep DialogKeys' handling.
    new ItemKeys(this, Cancelbtn, {Hival, Tk});
    m_exits = new ExitChecks(this, Cancelbtn);
    // Leaving the payer field is never refused: IdExit only fills in dependent fields.
    m_exits->watch(Id, [this] {
        IdExit();
        return true;
    });
    // When focus moves to OK, jogcimExit skips the balance refresh and the amount prefill, so the
    // amount is not changed under the click that saves it.
    m_exits->watch(jogcim, [this] { return jogcimExit(QApplication::focusWidget() == OKbtn); });
}

void CashBankItemDialog::setRoad(const QList<QWidget*>& fields)
{
    // The order is chained pair by pair. For fields a and b: a then b, b then OK, OK then Cancel.
    QList<QWidget*> road = fields;
    road << OKbtn << Cancelbtn;
    for (qsizetype i = 1; i < road.size(); ++i)
        setTabOrder(road[i - 1], road[i]);
}

void CashBankItemDialog::FormCreate()
{
    // Idle until clearShared or fillShared sets the mode.
    EditMode = 0;
    // All four reads, including the subclass's readLists, run inside a single tryDb call.
    tryDb(this, [&] {
        BnkItem::openTitles(*qryJC);
        readLists();
        BnkItem::openCostCentres(*ktgh, AktThazId);
        BnkItem::openWorkNumbers(*Msz, AktThazId);
    });
    // Each "..." button is shown only when LookupPickers::mayOpen allows its right.
    jcbtn->setVisible(LookupPickers::mayOpen(255));
    ktgbtn->setVisible(LookupPickers::mayOpen(251));
    mszbtn->setVisible(LookupPickers::mayOpen(252));
}

bool CashBankItemDialog::isOwners() const
{
    return refOf(Hival->currentIndex()) == BnkItem::Ref::Owners;
}

QString CashBankItemDialog::invoiceKind() const
{
    return BnkItem::invoiceKind(refOf(Hival->currentIndex()));
}

void CashBankItemDialog::HivalChange()
{
    // refOf is evaluated even for index -1. The Opn caption and the Opn filter are applied only
    // when a type is chosen.
    const BnkItem::Ref ref = refOf(Hival->currentIndex());
    if (Hival->currentIndex() >= 0)
        Opn->setText(ref == BnkItem::Ref::Owners ? QStringLiteral("Csak megszűntek")
                                                 : QStringLiteral("Minden számla"));
    const bool opn = Hival->currentIndex() >= 0 && Opn->isChecked();
    // The list is closed before setSql, so the new SQL and key field take effect on the next open.
    Tulaj->close();
    Tulaj->setSql(BnkItem::payerSql(ref, opn), {AktThazId});
    Tulaj->setKeyField(BnkItem::payerKey(ref));
    // The old key is cleared before the list changes, because a key from one reference type does
    // not carry over to another.
    Id->setKeyValue(QVariant());
    ChBTulajdonosEloirasai->setVisible(ref == BnkItem::Ref::Owners);
    // The charges pop-up belongs to owners only. For any other type it is unchecked and closed.
    if (ref != BnkItem::Ref::Owners) {
        ChBTulajdonosEloirasai->setChecked(false);
        closePopup();
    }
    // Kind decides whether a read error is shown to the user or only logged; in both cases the
    // dialog stays open.
    if (m_kind.payerListErrorShown) {
        tryDb(this, [&] { Tulaj->open(); });
    } else {
        try {
            Tulaj->open();
        } catch (const DbError& e) {
            // An unreadable list stays empty.
            logDbError(e, this, "payer list");
        }
    }
    // The source is set again after the open, so the combo lists the new rows under the type's key
    // field.
    Id->setListSource(Tulaj, BnkItem::payerKey(ref), QStringLiteral("SZAMLASNEV"));
    Id->setKeyValue(QVariant());
    payerListChanged();
}

QString CashBankItemDialog::sideCode() const
{
    // Index 0 (the credit caption added by addAmountRows) maps to "T", and index 1 maps to "K".
    // setSide maps back, and any other code leaves no choice.
    switch (Tk->currentIndex()) {
    case 0:
        return QStringLiteral("T");
    case 1:
        return QStringLiteral("K");
    default:
        return {};
    }
}

void CashBankItemDialog::setSide(const QString& tk)
{
    Tk->setCurrentIndex(tk == QLatin1String("T") ? 0 : tk == QLatin1String("K") ? 1 : -1);
}

int CashBankItemDialog::payerRow() const
{
    // -1 when no payer is chosen or the list is not open.
    if (!Id->hasValue() || !Tulaj->isOpen())
        return -1;
    // Searches by whichever key field HivalChange last set for the reference type.
    return Tulaj->findRow(Tulaj->keyField(), Id->keyValue());
}

QVariant CashBankItemDialog::payer(const char* field) const
{
    const int row = payerRow();
    return row < 0 ? QVariant() : Tulaj->value(row, QString::fromLatin1(field));
}

bool CashBankItemDialog::locatePayer(const char* f1, const QVariant& v1, const char* f2,
                                     const QVariant& v2)
{
    return BnkDialogs::locatePayer(Tulaj, Id, f1, v1, f2, v2);
}

double CashBankItemDialog::tetelValue() const
{
    return tetel->wholeValue();
}

double CashBankItemDialog::ftValue() const
{
    return Ft->Value();
}

QString CashBankItemDialog::megjText() const
{
    return Megj->text();
}

int CashBankItemDialog::lookupKey(const DbLookupCombo* c)
{
    // 0 stands for "nothing chosen"; takeShared stores it that way.
    return c->hasValue() ? c->keyValue().toInt() : 0;
}

void CashBankItemDialog::clearShared()
{
    // Index 0 is the owners type, matching fillShared's mapping. HivalChange is called explicitly
    // because setCurrentIndex does not emit activated.
    Hival->setCurrentIndex(0);
    Opn->setChecked(false);
    HivalChange();
    EditMode = 1;
    // An empty stamp: a new item has no stored version for saveChecked to compare against.
    m_stamp = RowStamp();
    m_itemId = m_pontId = m_kartonId = 0;
    // Id is already cleared by HivalChange; it is cleared again along with the other lookups.
    // tetel is not reset here.
    for (DbLookupCombo* c : {Id, jogcim, Koltseghely, Munkaszam})
        c->setKeyValue(QVariant());
    Megj->clear();
    Ft->SetValue(0);
}

void CashBankItemDialog::beginChange(Dataset* items, const char* table,
                                     std::function<void()> refill)
{
    // The row's version is read now and checked at OKbtnClick through saveChecked.
    m_stamp = beginRowEdit(this, items, QString::fromLatin1(table));
    m_stampItems = items;
    m_refill = std::move(refill);
}

void CashBankItemDialog::fillShared(const std::function<QVariant(const char*)>& value)
{
    EditMode = 2;
    m_itemId = value("ID").toInt();
    m_pontId = value("PONTID").toInt();
    m_kartonId = value("KARTONID").toInt();
    const int szlaId = value("SZLAID").toInt();
    // No invoice id selects owners (0); otherwise MPS "B" selects 1 and any other value selects 2.
    // For example, SZLAID 12 with MPS "K" selects index 2.
    Hival->setCurrentIndex(szlaId != 0 ? (value("MPS").toString() == QLatin1String("B") ? 1 : 2)
                                       : 0);
    // For an invoice, Opn is set before the list is read, so payerSql gets opn true.
    Opn->setChecked(szlaId != 0);
    HivalChange();
    tetel->SetValue(value("TETEL").toDouble());
    if (szlaId != 0) {
        // An invoice is located by id and year; an owner by unit and resident.
        locatePayer("SZLAID", szlaId, "SZLAEV", value("SZLAEV"));
    } else if (value("ALBID").toInt() != 0) {
        const QVariant alb = value("ALBID");
        const QVariant lako = value("LAKOID");
        // Not among the open relationships: among the ended ones, else none.
        if (!locatePayer("ALBID", alb, "LAKOID", lako)) {
            Opn->setChecked(true);
            HivalChange();
            if (!locatePayer("ALBID", alb, "LAKOID", lako)) {
                Opn->setChecked(false);
                HivalChange();
            }
        }
    }
    jogcim->setKeyValue(value("JOGCIMID"));
    Ft->SetValue(value("FT").toDouble());
    const int kh = value("KTGH").toInt();
    // A stored 0 or a negative value is shown as no cost centre; the same holds for the work
    // number.
    Koltseghely->setKeyValue(kh > 0 ? QVariant(kh) : QVariant());
    const int ms = value("MSZ").toInt();
    Munkaszam->setKeyValue(ms > 0 ? QVariant(ms) : QVariant());
    Megj->setText(value("MEGJ").toString());
}

void CashBankItemDialog::RefreshBalances()
{
    BnkItem::Balances b;
    // With no payer, the default-constructed Balances is shown. The day comes from the subclass's
    // day().
    if (payerRow() >= 0)
        b = BnkItem::balances(AktThazId, payer("ALBID").toInt(), payer("LAKOID").toInt(),
                              payer("SZLAEV").toInt(), payer("HBSZLAID").toInt(),
                              payer("MPS").toString(), day());
    // eloiras exists only in subclasses that create it.
    if (eloiras)
        eloiras->SetValue(b.eloiras);
    tartozik->SetValue(b.tartozik);
    kovetel->SetValue(b.kovetel);
    egyenleg->SetValue(b.egyenleg);
}

void CashBankItemDialog::IdExit()
{
    // Nothing is filled while no payer is chosen.
    if (payerRow() < 0)
        return;
    if (payer("ALBID").toInt() > 0) {
        try {
            // A unit payer gets the unit's cost centre; a read error is only logged, and the cost
            // centre keeps its value.
            const int kh = BnkItem::unitCostCentre(AktThazId, payer("ALBID").toInt());
            Koltseghely->setKeyValue(kh > 0 ? QVariant(kh) : QVariant());
        } catch (const DbError& e) {
            logDbError(e, this, "cost centre of the unit");
        }
        unitPayerChosen();
    }
    // An invoice as well as an owner: the legal title may have been chosen first, while no
    // payer was there to read the balances of.
    RefreshBalances();
    // prefillAmount works from the typed amount and the payer's new balance.
    Ft->SetValue(BnkItem::prefillAmount(Ft->Value(), egyenleg->Value()));
}

bool CashBankItemDialog::refuse(QWidget* field, const QString& text)
{
    Dialogs::error(this, text);
    // Focus returns to the refused field, and false tells the exit check to keep it there.
    m_exits->refocus(field);
    return false;
}

bool CashBankItemDialog::tetelExit()
{
    // The number is checked as a whole int.
    const QString r = BnkItem::checkNumber(int(tetel->wholeValue()));
    return r.isEmpty() ? true : refuse(tetel, r);
}

bool CashBankItemDialog::jogcimExit(bool toOk)
{
    const int jc = lookupKey(jogcim);
    const QString r = BnkItem::checkJogcim(jc);
    if (!r.isEmpty())
        return refuse(jogcim, r);
    // The default note is written only into an empty note, so a typed note is never overwritten.
    // With noteTrimmed, a note of spaces counts as empty.
    const QString note = m_kind.noteTrimmed ? Megj->text().trimmed() : Megj->text();
    if (note.isEmpty()) {
        // An id missing from qryJC gives an empty title name.
        const int row = qryJC->findRow(QStringLiteral("ID"), jc);
        const QString nev =
            row >= 0 ? qryJC->value(row, QStringLiteral("NEV")).toString() : QString();
        // With no payer, invoice is false, and payer() returns an invalid QVariant, so ALBID reads
        // as 0 and the names as empty.
        const bool invoice = payerRow() >= 0 &&
                             (m_kind.invoiceWithoutUnit ? payer("ALBID").toInt() < 1 : !isOwners());
        Megj->setText(
            BnkItem::defaultNote(nev, payer("ALBID").toInt(), payer("SZAMLASNEV").toString(),
                                 invoice, payer("SZAMLASZAM").toString(), payer("NEV").toString()));
        noteDefaulted(invoice);
    }
    // Skipped when leaving toward OK (see finish).
    if (!toOk) {
        RefreshBalances();
        Ft->SetValue(BnkItem::prefillAmount(Ft->Value(), egyenleg->Value()));
    }
    return true;
}

bool CashBankItemDialog::TkExit()
{
    const QString r = BnkItem::checkSide(sideCode());
    return r.isEmpty() ? true : refuse(Tk, r);
}

bool CashBankItemDialog::invoiceExit()
{
    // The refusal lands on the payer field, because the invoice is chosen there.
    const QString r = BnkItem::checkInvoice(invoiceKind(), payer("SZLAID").toInt());
    return r.isEmpty() ? true : refuse(Id, r);
}

void CashBankItemDialog::OKbtnClick()
{
    // The pop-up is closed before the checks, so a refused check shows its message without the
    // pop-up open.
    closePopup();
    if (!CheckFields())
        return;
    // id starts as the edited item's id, or 0 for a new item, so reReadLists gets it after a
    // failed save too.
    int id = EditMode == 2 ? m_itemId : 0;
    bool saved = false;
    try {
        // saveChecked gets the stamp, the save and what to lock first, and returns the item's id.
        id = saveChecked(m_stamp, [this] { return save(); }, [this] { holdFirst(); });
        saved = true;
    } catch (const RowChangedError& e) {
        // Another desk changed the row. answerRowChanged may refill the dialog through m_refill;
        // the lists are not re-read here.
        answerRowChanged(this, e, m_stamp, m_stampItems, QStringLiteral("ID"), m_refill);
        return; // the input stays unless the current values were taken
    } catch (const DbError& e) {
        // Any other database error is shown, and control falls through to reReadLists with saved
        // false.
        showDbError(this, e);
    }
    reReadLists(id, saved);
    if (!saved)
        return; // the input stays for another try
    EditMode = 0;
    accept();
}

void CashBankItemDialog::CancelbtnClick()
{
    // The exit checks are cancelled before the dialog closes.
    m_exits->cancel();
    EditMode = 0;
    closePopup();
    QDialog::reject();
}

void CashBankItemDialog::reject()
{
    // Escape and the window's close button go through reject, so they get the same cleanup as
    // Cancelbtn.
    CancelbtnClick();
}

void CashBankItemDialog::payerBtnClick()
{
    // The owners picker may change Opn and then re-reads the list through HivalChange. The invoice
    // picker is told whether the type is incoming.
    if (isOwners())
        BnkDialogs::pickResident(this, Tulaj, Opn, Id, [this] { HivalChange(); });
    else
        BnkDialogs::pickInvoice(this, refOf(Hival->currentIndex()) == BnkItem::Ref::Incoming, Tulaj,
                                Id);
}

void CashBankItemDialog::jcbtnClick()
{
    TFrmJogCim w(this);
    BnkDialogs::pickInto(this, w, qryJC, jogcim);
}

void CashBankItemDialog::ktgbtnClick()
{
    TFrmKTGH w(this);
    // The cost centre window gets the current condominium's id.
    w.ThazId = AktThazId;
    BnkDialogs::pickInto(this, w, ktgh, Koltseghely);
}

void CashBankItemDialog::mszbtnClick()
{
    TFrmMSZ w(this);
    BnkDialogs::pickInto(this, w, Msz, Munkaszam);
}

void CashBankItemDialog::refillPopup()
{
    // With no payer, the unit and resident both read as 0.
    m_popup->fill(payer("ALBID").toInt(), payer("LAKOID").toInt(), day());
}

void CashBankItemDialog::closePopup()
{
    // m_popup is null until finish creates it, and the destructor and HivalChange can call this
    // before then.
    if (m_popup)
        m_popup->close();
}

void CashBankItemDialog::ChBTulajdonosEloirasaiClick()
{
    // The checkbox's click hands the pop-up's visibility to ChargesPopup::toggle.
    m_popup->toggle();
}

/*
 * Dialog for one day head: desk, day, number, opening balance, two movement amounts and the
 * closing balance that follows from them, shaped by a Kind. Fill(true) prepares a new head with
 * proposed values (EditMode 1). Fill(false) stamps the current row of Heads and shows it (EditMode
 * 2). Desk, day and number are checked by ExitChecks as focus leaves them. OK runs all three
 * checks again in the Kind's order, then saves in a transaction under retrySave. Each failure is
 * turned into its own message while the input stays.
 */
#include "cashbank/cashbankheaddialog.h"

#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/dialogkeys.h"
#include "core/controls/dialogparts.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "masterdata/lookuppickers.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

QString text(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

// m_kind is a reference, so the Kind must outlive the dialog.
CashBankHeadDialog::CashBankHeadDialog(QWidget* parent, const Kind& kind)
    : QDialog(parent), m_kind(kind)
{
    setWindowTitle(text(kind.title));
    if (kind.minimumWidth > 0)
        setMinimumWidth(kind.minimumWidth);
    auto* top = new QVBoxLayout(this);
    p = new QWidget(this);
    auto* form = new QFormLayout(p);
    bankid = new DbLookupCombo(p);
    deskBtn = new QToolButton(p);
    deskBtn->setText(QStringLiteral("..."));
    // The day comes right after the account: the picker is for the mouse.
    deskBtn->setFocusPolicy(Qt::NoFocus);
    form->addRow(text(kind.deskCaption), LookupPickers::fieldRow(p, {bankid, deskBtn}));
    Bankdatum = new DateEdit(p);
    form->addRow(text(kind.dayCaption), Bankdatum);
    banknaplo = DialogParts::numEdit(p, 0, false);
    form->addRow(text(kind.numberCaption), banknaplo);
    nyito = DialogParts::numEdit(p, 2, !kind.amountsTyped);
    // With typed amounts, tabbing passes over the opening balance, which takes focus only on a
    // click.
    if (kind.amountsTyped)
        nyito->setFocusPolicy(Qt::ClickFocus);
    form->addRow(QStringLiteral("Nyitó pénzkészlet*:"), nyito);
    tartozik = DialogParts::numEdit(p, 2, !kind.amountsTyped);
    form->addRow(text(kind.creditCaption), tartozik);
    kovetel = DialogParts::numEdit(p, 2, !kind.amountsTyped);
    form->addRow(text(kind.debitCaption), kovetel);
    Zaro = DialogParts::numEdit(p, 2, true);
    form->addRow(QStringLiteral("Záró pénzkészlet*:"), Zaro);
    Konyvelt = new QCheckBox(QStringLiteral("Könyvelve"), p);
    // The check box is filled by showHead either way; the Kind only decides whether it is shown
    // (disabled) or hidden.
    if (kind.postedShown) {
        Konyvelt->setEnabled(false);
        form->addRow(QString(), Konyvelt);
    } else {
        Konyvelt->setVisible(false);
    }
    top->addWidget(p);
    if (kind.requiredNote)
        top->addWidget(new QLabel(text(kind.requiredNote), this));
    DialogParts::okCancelRow(this, top, OKbtn, Cancelbtn);

    Desks = new Dataset(this);
    Desks->setKeyField(QStringLiteral("ID"));

    connect(OKbtn, &QPushButton::clicked, this, &CashBankHeadDialog::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &CashBankHeadDialog::CancelbtnClick);
    connect(deskBtn, &QToolButton::clicked, this, &CashBankHeadDialog::deskBtnClick);
    // Any change of the three amounts recomputes Zaro.
    for (TNumEdit* e : {nyito, tartozik, kovetel})
        connect(e, &QLineEdit::textChanged, this, &CashBankHeadDialog::nyitoChange);
    // The filter catches focus-in on these two fields to remember their previous values.
    bankid->installEventFilter(this);
    Bankdatum->installEventFilter(this);
    new DialogKeys(this, Cancelbtn);
    m_exits = new ExitChecks(this, Cancelbtn);
    m_exits->watch(bankid, [this] { return bankidExit(); });
    m_exits->watch(Bankdatum, [this] { return BankdatumExit(); });
    m_exits->watch(banknaplo, [this] { return banknaploExit(); });
    // Runs last, once Desks and bankid exist.
    FormCreate();
}

CashBankHeadDialog::~CashBankHeadDialog() = default;

// The desks are queried for AktThazId. A failed open is reported by tryDb and leaves the combo on
// whatever Desks holds. The picker button shows only with the Kind's pickerRight.
void CashBankHeadDialog::FormCreate()
{
    Desks->setSql(text(m_kind.desksSql), {AktThazId});
    tryDb(this, [&] { Desks->open(); });
    bankid->setListSource(Desks, QStringLiteral("ID"), text(m_kind.deskNameField));
    EditMode = 0;
    deskBtn->setVisible(LookupPickers::mayOpen(m_kind.pickerRight));
}

void CashBankHeadDialog::Fill(bool isNew)
{
    // A single desk is preselected. The day is today when today falls in AktEv, otherwise 31
    // December of AktEv. The number and all amounts start at zero, and m_proposedFor is cleared so
    // the first proposal fills everything.
    if (isNew) {
        EditMode = 1;
        m_currentId = 0;
        m_proposedFor = {};
        bankid->setKeyValue(Desks->rowCount() == 1 ? Desks->value(0, QStringLiteral("ID"))
                                                   : QVariant());
        const QDate today = WorkDate::today();
        Bankdatum->setValue(today.year() == AktEv ? today : QDate(AktEv, 12, 31));
        for (TNumEdit* e : {banknaplo, nyito, tartozik, kovetel, Zaro})
            e->SetValue(0);
        Konyvelt->setChecked(false);
        return;
    }
    EditMode = 2;
    // Read before the fields: a list older than the head is read again first.
    m_stamp = beginRowEdit(this, Heads, QStringLiteral("BNKSUM"));
    showHead();
}

void CashBankHeadDialog::showHead()
{
    m_currentId = Heads->value(QStringLiteral("ID")).toInt();
    bankid->setKeyValue(Heads->value(QStringLiteral("BANKID")));
    Bankdatum->setValue(Heads->value(QStringLiteral("BANKNAP")).toDate());
    banknaplo->SetValue(Heads->value(QStringLiteral("BANKNAPLO")).toDouble());
    nyito->SetValue(Heads->value(QStringLiteral("NYITO")).toDouble());
    tartozik->SetValue(Heads->value(QStringLiteral("TARTOZIK")).toDouble());
    kovetel->SetValue(Heads->value(QStringLiteral("KOVETEL")).toDouble());
    Zaro->SetValue(Heads->value(QStringLiteral("ZARO")).toDouble());
    Konyvelt->setChecked(Heads->value(QStringLiteral("KONYVELT")).toInt() == 1);
}

// Heads may be null; then the error is only shown.
void CashBankHeadDialog::refusedAsItStands(const QString& how)
{
    Dialogs::error(this, how);
    if (Heads)
        DialogParts::reRead(this, Heads, QStringLiteral("ID"), m_currentId);
}

// Returns 0 when no desk is chosen.
int CashBankHeadDialog::deskId() const
{
    return bankid->hasValue() ? bankid->keyValue().toInt() : 0;
}

bool CashBankHeadDialog::refuse(QWidget* field, const QString& message)
{
    Dialogs::error(this, message);
    m_exits->refocus(field);
    return false;
}

// Only a positive ID is remembered, so PrevBankId keeps the last real desk through an empty
// choice.
void CashBankHeadDialog::bankidEnter()
{
    if (deskId() > 0)
        PrevBankId = deskId();
}

void CashBankHeadDialog::BankdatumEnter()
{
    PrevDate = Bankdatum->value();
}

// Trace: for one desk and day, the proposal gives number 12 and opening 500, and the clerk types
// 600 as opening. When the field is left again for the same desk and day, opening stays 600, while
// a number still at 12 takes the fresh proposal. With another desk or day, both are overwritten,
// the number only when numberAlways is set or it is 0. A DbError from the proposal reaches the
// caller.
void CashBankHeadDialog::propose(bool numberAlways)
{
    const BnkStatement::Proposal pr =
        BnkStatement::propose(AktThazId, AktEv, deskId(), Bankdatum->value());
    // Proposed again for the same account and day (leaving a field again, "Elfogad"), a value
    // the clerk typed over the last proposal stays; one left as proposed is brought up to date.
    const bool same = m_proposedFor == std::pair(deskId(), Bankdatum->value());
    const bool numberTyped = same && banknaplo->wholeValue() != m_proposedNaplo;
    const bool openingTyped = same && nyito->Value() != m_proposedNyito;
    if ((numberAlways || banknaplo->wholeValue() == 0) && !numberTyped)
        banknaplo->SetValue(pr.naplo);
    if (!openingTyped)
        nyito->SetValue(pr.nyito);
    m_proposedFor = {deskId(), Bankdatum->value()};
    m_proposedNaplo = banknaplo->wholeValue();
    m_proposedNyito = nyito->Value();
    nyitoChange();
}

// The typed opening balance is kept only with typed amounts, a nonzero opening and the desk
// unchanged since it gained focus. Proposals are made only for a new head.
bool CashBankHeadDialog::bankidExit()
{
    const QString refusal = m_kind.checkDesk(deskId());
    if (!refusal.isEmpty())
        return refuse(bankid, refusal);
    // A typed opening balance stays while the account stays.
    const bool keep = m_kind.amountsTyped && nyito->Value() != 0 && deskId() == PrevBankId;
    if (EditMode == 1 && !keep) {
        try {
            propose(true);
        } catch (const DbError& e) {
            logDbError(e, this, "proposal for the account");
            return refuse(bankid, e.userText());
        }
    }
    return true;
}

// dayTaken is passed m_currentId so that an edited head does not collide with itself. Any DbError
// in these checks or in the proposal refuses the field with its text.
bool CashBankHeadDialog::BankdatumExit()
{
    const QDate day = Bankdatum->value();
    Bankdatum->setValue(day);
    try {
        const QString refusal = m_kind.checkDay(day, ThazManagement::of(AktThazId).start, AktEv);
        if (!refusal.isEmpty())
            return refuse(Bankdatum, refusal);
        if (m_kind.dayNeedsDesk && deskId() <= 0)
            return refuse(Bankdatum, m_kind.checkDesk(0));
        if (m_kind.dayTaken(AktThazId, AktEv, deskId(), day, m_currentId))
            return refuse(Bankdatum, text(m_kind.dayTakenText) + bankid->currentText());
        const bool keep = m_kind.amountsTyped && nyito->Value() != 0 && day == PrevDate;
        if (EditMode == 1 && !keep)
            propose(!m_kind.amountsTyped);
    } catch (const DbError& e) {
        logDbError(e, this, "check of the day");
        return refuse(Bankdatum, e.userText());
    }
    return true;
}

bool CashBankHeadDialog::banknaploExit()
{
    const QString refusal = m_kind.checkNumber(int(banknaplo->wholeValue()));
    return refusal.isEmpty() ? true : refuse(banknaplo, refusal);
}

void CashBankHeadDialog::nyitoChange()
{
    // No recompute while Cancel has focus.
    if (QApplication::focusWidget() == Cancelbtn)
        return;
    Zaro->SetValue(nyito->Value() + tartozik->Value() - kovetel->Value());
}

// Pending exit checks are cancelled first, then all three run. Short-circuiting stops at the first
// refusal, which has already moved focus. With numberBeforeDay, the number is checked before the
// day.
bool CashBankHeadDialog::CheckFields()
{
    m_exits->cancel();
    if (m_kind.numberBeforeDay)
        return bankidExit() && banknaploExit() && BankdatumExit();
    return bankidExit() && BankdatumExit() && banknaploExit();
}

void CashBankHeadDialog::OKbtnClick()
{
    if (!CheckFields())
        return;
    // Zaro is recomputed so the saved closing balance always matches the three amounts.
    Zaro->SetValue(nyito->Value() + tartozik->Value() - kovetel->Value());
    BnkStatement::Head h;
    // A new head is saved with ID 0.
    h.id = EditMode == 1 ? 0 : m_currentId;
    h.bankId = deskId();
    h.day = Bankdatum->value();
    h.naplo = int(banknaplo->wholeValue());
    h.nyito = nyito->Value();
    h.tartozik = tartozik->Value();
    h.kovetel = kovetel->Value();
    h.zaro = Zaro->Value();
    int newId = h.id;
    // The input stays for another try.
    try {
        // The accounts are held before the head's row, as every road of theirs takes them:
        // two saves of one account never wait on each other in reverse order.
        newId = retrySave([&] {
            Transaction t;
            BnkStatement::holdAccountsOf(h.id, h.bankId);
            m_stamp.verify();
            const int id = m_kind.insert(h, AktThazId);
            t.commit();
            return id;
        });
    } catch (const RowChangedError& e) {
        // A head closed, posted or deleted meanwhile is told as such, not as changed.
        QString how;
        tryDb(this, [&] { how = BnkStatement::changedSince(m_currentId, m_kind.cash, {}); });
        // A non-empty answer means the head is now closed, posted or deleted; an empty one leaves
        // the stamp's row-changed answer.
        if (!how.isEmpty())
            refusedAsItStands(how);
        else
            answerRowChanged(this, e, m_stamp, Heads, QStringLiteral("ID"), [this] { showHead(); });
        return;
    } catch (const BnkStatement::HeadChanged& e) {
        refusedAsItStands(e.userText());
        return;
    } catch (const BnkStatement::DayTaken&) {
        // Another desk stored a head on the day since the check: told as the check tells it.
        refuse(Bankdatum, text(m_kind.dayTakenText) + bankid->currentText());
        return;
    } catch (const DbError& e) {
        showDbError(this, e);
        return;
    }
    // On success the list is re-read and placed on the saved head.
    if (Heads)
        DialogParts::reRead(this, Heads, QStringLiteral("ID"), newId);
    EditMode = 0;
    accept();
}

// Cancelling stops pending exit checks so none fires on a closing dialog.
void CashBankHeadDialog::CancelbtnClick()
{
    m_exits->cancel();
    EditMode = 0;
    QDialog::reject();
}

// Esc and the window's close button also go through CancelbtnClick.
void CashBankHeadDialog::reject()
{
    CancelbtnClick();
}

void CashBankHeadDialog::deskBtnClick()
{
    m_kind.pick(this, Desks, bankid);
}

// Only focus-in on bankid and Bankdatum is used; every event is still passed on to QDialog.
bool CashBankHeadDialog::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == bankid)
            bankidEnter();
        else if (o == Bankdatum)
            BankdatumEnter();
    }
    return QDialog::eventFilter(o, e);
}

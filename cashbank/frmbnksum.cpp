#include "cashbank/frmbnksum.h"

#include "cashbank/bnkdialogs.h"
#include "cashbank/bnkstatement.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "masterdata/frmsajatbankok.h"
#include "masterdata/lookuppickers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

TNumEdit* amountEdit(QWidget* parent, int decimals = 2)
{
    auto* e = new TNumEdit(parent);
    e->setEditType(decimals > 0 ? etFloat : etInteger);
    e->Decimals = decimals;
    e->SetValue(0);
    return e;
}

} // namespace

TFrmBnkSum::TFrmBnkSum(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Napi bank összesítő"));
    auto* top = new QVBoxLayout(this);
    p = new QWidget(this);
    auto* form = new QFormLayout(p);
    bankid = new DbLookupCombo(p);
    bnkbtn = new QToolButton(p);
    bnkbtn->setText(QStringLiteral("..."));
    form->addRow(QStringLiteral("Bank*:"), LookupPickers::fieldRow(p, {bankid, bnkbtn}));
    Bankdatum = new DateEdit(p);
    form->addRow(QStringLiteral("Banki nap dátuma*:"), Bankdatum);
    banknaplo = amountEdit(p, 0);
    form->addRow(QStringLiteral("Kivonat száma*:"), banknaplo);
    nyito = amountEdit(p);
    nyito->setFocusPolicy(Qt::ClickFocus);
    form->addRow(QStringLiteral("Nyitó pénzkészlet*:"), nyito);
    tartozik = amountEdit(p);
    form->addRow(QStringLiteral("összes jóváírás*:"), tartozik);
    kovetel = amountEdit(p);
    form->addRow(QStringLiteral("összes terhelés*:"), kovetel);
    Zaro = amountEdit(p);
    Zaro->setReadOnly(true);
    Zaro->setFocusPolicy(Qt::NoFocus);
    form->addRow(QStringLiteral("Záró pénzkészlet*:"), Zaro);
    Konyvelt = new QCheckBox(QStringLiteral("Könyvelve"), p);
    Konyvelt->setVisible(false);
    top->addWidget(p);
    BnkDialogs::okCancelRow(this, top, OKbtn, Cancelbtn);

    Sbv = new Dataset(this);
    Sbv->setKeyField(QStringLiteral("ID"));

    connect(OKbtn, &QPushButton::clicked, this, &TFrmBnkSum::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmBnkSum::CancelbtnClick);
    connect(bnkbtn, &QToolButton::clicked, this, &TFrmBnkSum::bnkbtnClick);
    for (TNumEdit* e : {nyito, tartozik, kovetel})
        connect(e, &QLineEdit::textChanged, this, &TFrmBnkSum::nyitoChange);
    bankid->installEventFilter(this);
    Bankdatum->installEventFilter(this);
    m_exits = new ExitChecks(this, Cancelbtn);
    m_exits->watch(bankid, [this] { return bankidExit(); });
    m_exits->watch(Bankdatum, [this] { return BankdatumExit(); });
    m_exits->watch(banknaplo, [this] { return banknaploExit(); });
    FormCreate();
}

TFrmBnkSum::~TFrmBnkSum() = default;

void TFrmBnkSum::FormCreate()
{
    Sbv->setSql(QStringLiteral("Select * from Sbv Where Bankid > 0 and Thazid = ? "
                               "ORDER BY PFORG"),
                {AktThazId});
    Sbv->open();
    bankid->setListSource(Sbv, QStringLiteral("ID"), QStringLiteral("PFORG"));
    EditMode = 0;
    bnkbtn->setVisible(LookupPickers::mayOpen(313));
}

void TFrmBnkSum::Fill(bool isNew)
{
    if (isNew) {
        EditMode = 1;
        m_currentId = 0;
        bankid->setKeyValue(Sbv->rowCount() == 1 ? Sbv->value(0, QStringLiteral("ID"))
                                                 : QVariant());
        const QDate today = WorkDate::today();
        Bankdatum->setValue(today.year() == AktEv ? today : QDate(AktEv, 12, 31));
        for (TNumEdit* e : {banknaplo, nyito, tartozik, kovetel, Zaro})
            e->SetValue(0);
        Konyvelt->setChecked(false);
    } else {
        EditMode = 2;
        m_currentId = BnkSum->value(QStringLiteral("ID")).toInt();
        bankid->setKeyValue(BnkSum->value(QStringLiteral("BANKID")));
        Bankdatum->setValue(BnkSum->value(QStringLiteral("BANKNAP")).toDate());
        banknaplo->SetValue(BnkSum->value(QStringLiteral("BANKNAPLO")).toDouble());
        nyito->SetValue(BnkSum->value(QStringLiteral("NYITO")).toDouble());
        tartozik->SetValue(BnkSum->value(QStringLiteral("TARTOZIK")).toDouble());
        kovetel->SetValue(BnkSum->value(QStringLiteral("KOVETEL")).toDouble());
        Zaro->SetValue(BnkSum->value(QStringLiteral("ZARO")).toDouble());
        Konyvelt->setChecked(BnkSum->value(QStringLiteral("KONYVELT")).toInt() == 1);
    }
}

int TFrmBnkSum::accountId() const
{
    return bankid->hasValue() ? bankid->keyValue().toInt() : 0;
}

bool TFrmBnkSum::refuse(QWidget* field, const QString& text)
{
    Dialogs::error(this, text);
    m_exits->refocus(field);
    return false;
}

void TFrmBnkSum::bankidEnter()
{
    if (accountId() > 0)
        PrevBankId = accountId();
}

void TFrmBnkSum::BankdatumEnter()
{
    PrevDate = Bankdatum->value();
}

void TFrmBnkSum::propose(bool numberAlways)
{
    const BnkStatement::Proposal pr =
        BnkStatement::propose(AktThazId, AktEv, accountId(), Bankdatum->value());
    if (numberAlways || banknaplo->wholeValue() == 0)
        banknaplo->SetValue(pr.naplo);
    nyito->SetValue(pr.nyito);
}

bool TFrmBnkSum::bankidExit()
{
    const QString refusal = BnkStatement::checkBank(accountId());
    if (!refusal.isEmpty())
        return refuse(bankid, refusal);
    if (EditMode == 1 && !(nyito->Value() != 0 && accountId() == PrevBankId)) {
        try {
            propose(true);
        } catch (const DbError& e) {
            logDbError(e, this, "TFrmBnkSum::bankidExit");
            return refuse(bankid, e.userText());
        }
    }
    return true;
}

bool TFrmBnkSum::BankdatumExit()
{
    const QDate day = Bankdatum->value();
    QString refusal = BnkStatement::checkDay(day, ThazManagement::of(AktThazId).start, AktEv);
    if (!refusal.isEmpty())
        return refuse(Bankdatum, refusal);
    try {
        if (accountId() <= 0)
            return refuse(Bankdatum, BnkStatement::checkBank(0));
        if (BnkStatement::dayTaken(AktThazId, AktEv, accountId(), day, m_currentId))
            return refuse(Bankdatum, QStringLiteral("Van már erre a napra Bank rögzítve") +
                                         QLatin1Char('\r') + bankid->currentText());
        if (EditMode == 1 && !(nyito->Value() != 0 && day == PrevDate)) {
            propose(false);
            nyitoChange();
        }
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmBnkSum::BankdatumExit");
        return refuse(Bankdatum, e.userText());
    }
    return true;
}

bool TFrmBnkSum::banknaploExit()
{
    const QString refusal = BnkStatement::checkNumber(int(banknaplo->wholeValue()));
    return refusal.isEmpty() ? true : refuse(banknaplo, refusal);
}

void TFrmBnkSum::nyitoChange()
{
    if (QApplication::focusWidget() == Cancelbtn)
        return;
    Zaro->SetValue(nyito->Value() + tartozik->Value() - kovetel->Value());
}

bool TFrmBnkSum::CheckFields()
{
    m_exits->cancel();
    return bankidExit() && BankdatumExit() && banknaploExit();
}

void TFrmBnkSum::OKbtnClick()
{
    if (!CheckFields())
        return;
    nyitoChange();
    BnkStatement::Head h;
    h.id = EditMode == 1 ? 0 : m_currentId;
    h.bankId = accountId();
    h.day = Bankdatum->value();
    h.naplo = int(banknaplo->wholeValue());
    h.nyito = nyito->Value();
    h.tartozik = tartozik->Value();
    h.kovetel = kovetel->Value();
    h.zaro = Zaro->Value();
    const BnkStatement::Where before = EditMode == 1 ? BnkStatement::Where{}
                                                     : BnkStatement::Where{
                                                           BnkSum->value(QStringLiteral("BANKID"))
                                                               .toInt(),
                                                           BnkSum->value(QStringLiteral("BANKNAP"))
                                                               .toDate()};
    int newId = 0;
    // The input stays for another try.
    if (!tryDb(this, [&] { newId = BnkStatement::insert(h, AktThazId); }))
        return;
    h.id = newId;
    tryDb(this, [&] { BnkStatement::rechain(h, before, AktThazId); });
    if (BnkSum)
        BnkDialogs::reRead(this, BnkSum, QStringLiteral("ID"), newId);
    EditMode = 0;
    accept();
}

void TFrmBnkSum::CancelbtnClick()
{
    m_exits->cancel();
    EditMode = 0;
    QDialog::reject();
}

void TFrmBnkSum::reject()
{
    CancelbtnClick();
}

void TFrmBnkSum::bnkbtnClick()
{
    TFrmSajatBankok w(this);
    w.setWindowTitle(w.windowTitle() + QStringLiteral(" - ")
                     + (dm && dm->Tbl ? dm->Tbl->value(QStringLiteral("LISTAS")).toString()
                                      : QString()));
    BnkDialogs::pickInto(this, w, Sbv, bankid);
}

bool TFrmBnkSum::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == bankid)
            bankidEnter();
        else if (o == Bankdatum)
            BankdatumEnter();
    }
    return QDialog::eventFilter(o, e);
}

#include "cashbank/frmpztsum.h"

#include "cashbank/bnkdialogs.h"
#include "cashbank/pztday.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "masterdata/frmpenztarak.h"
#include "masterdata/lookuppickers.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

TNumEdit* amountEdit(QWidget* parent, int decimals, bool readOnly)
{
    auto* e = new TNumEdit(parent);
    e->setEditType(decimals > 0 ? etFloat : etInteger);
    e->Decimals = decimals;
    e->SetValue(0);
    if (readOnly) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    return e;
}

} // namespace

TFrmPztSum::TFrmPztSum(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Napi Pénztár összesítő"));
    setMinimumWidth(450);
    auto* top = new QVBoxLayout(this);
    p = new QWidget(this);
    auto* form = new QFormLayout(p);
    bankid = new DbLookupCombo(p);
    pztbtn = new QToolButton(p);
    pztbtn->setText(QStringLiteral("..."));
    form->addRow(QStringLiteral("Pénztár*:"), LookupPickers::fieldRow(p, {bankid, pztbtn}));
    Bankdatum = new DateEdit(p);
    form->addRow(QStringLiteral("Pénztárnap dátuma*:"), Bankdatum);
    banknaplo = amountEdit(p, 0, false);
    form->addRow(QStringLiteral("Sorszám*:"), banknaplo);
    nyito = amountEdit(p, 2, true);
    form->addRow(QStringLiteral("Nyitó pénzkészlet*:"), nyito);
    tartozik = amountEdit(p, 2, true);
    form->addRow(QStringLiteral("összes bevétel*:"), tartozik);
    kovetel = amountEdit(p, 2, true);
    form->addRow(QStringLiteral("összes kiadás*:"), kovetel);
    Zaro = amountEdit(p, 2, true);
    form->addRow(QStringLiteral("Záró pénzkészlet*:"), Zaro);
    Konyvelt = new QCheckBox(QStringLiteral("Könyvelve"), p);
    Konyvelt->setEnabled(false);
    form->addRow(QString(), Konyvelt);
    top->addWidget(p);
    top->addWidget(new QLabel(QStringLiteral("* A mező kitöltése kötelező!"), this));
    BnkDialogs::okCancelRow(this, top, OKbtn, Cancelbtn);

    Spv = new Dataset(this);
    Spv->setKeyField(QStringLiteral("ID"));

    connect(OKbtn, &QPushButton::clicked, this, &TFrmPztSum::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmPztSum::CancelbtnClick);
    connect(pztbtn, &QToolButton::clicked, this, &TFrmPztSum::pztbtnClick);
    for (TNumEdit* e : {nyito, tartozik, kovetel})
        connect(e, &QLineEdit::textChanged, this, &TFrmPztSum::nyitoChange);
    m_exits = new ExitChecks(this, Cancelbtn);
    m_exits->watch(bankid, [this] { return bankidExit(); });
    m_exits->watch(Bankdatum, [this] { return BankdatumExit(); });
    m_exits->watch(banknaplo, [this] { return banknaploExit(); });
    FormCreate();
}

TFrmPztSum::~TFrmPztSum() = default;

void TFrmPztSum::FormCreate()
{
    Spv->setSql(QStringLiteral("Select * from Sbv Where Bankid Is null and Thazid = ? "
                               "ORDER BY nev"),
                {AktThazId});
    tryDb(this, [&] { Spv->open(); });
    bankid->setListSource(Spv, QStringLiteral("ID"), QStringLiteral("NEV"));
    EditMode = 0;
    pztbtn->setVisible(LookupPickers::mayOpen(233));
}

void TFrmPztSum::Fill(bool isNew)
{
    if (isNew) {
        EditMode = 1;
        m_currentId = 0;
        bankid->setKeyValue(Spv->rowCount() == 1 ? Spv->value(0, QStringLiteral("ID"))
                                                 : QVariant());
        const QDate today = WorkDate::today();
        Bankdatum->setValue(today.year() == AktEv ? today : QDate(AktEv, 12, 31));
        for (TNumEdit* e : {banknaplo, nyito, tartozik, kovetel, Zaro})
            e->SetValue(0);
        Konyvelt->setChecked(false);
        return;
    }
    EditMode = 2;
    m_currentId = PztSum->value(QStringLiteral("ID")).toInt();
    bankid->setKeyValue(PztSum->value(QStringLiteral("BANKID")));
    Bankdatum->setValue(PztSum->value(QStringLiteral("BANKNAP")).toDate());
    banknaplo->SetValue(PztSum->value(QStringLiteral("BANKNAPLO")).toDouble());
    nyito->SetValue(PztSum->value(QStringLiteral("NYITO")).toDouble());
    tartozik->SetValue(PztSum->value(QStringLiteral("TARTOZIK")).toDouble());
    kovetel->SetValue(PztSum->value(QStringLiteral("KOVETEL")).toDouble());
    Zaro->SetValue(PztSum->value(QStringLiteral("ZARO")).toDouble());
    Konyvelt->setChecked(PztSum->value(QStringLiteral("KONYVELT")).toInt() == 1);
}

int TFrmPztSum::deskId() const
{
    return bankid->hasValue() ? bankid->keyValue().toInt() : 0;
}

bool TFrmPztSum::refuse(QWidget* field, const QString& text)
{
    Dialogs::error(this, text);
    m_exits->refocus(field);
    return false;
}

void TFrmPztSum::propose()
{
    const BnkStatement::Proposal pr =
        BnkStatement::propose(AktThazId, AktEv, deskId(), Bankdatum->value());
    banknaplo->SetValue(pr.naplo);
    nyito->SetValue(pr.nyito);
    nyitoChange();
}

bool TFrmPztSum::bankidExit()
{
    const QString refusal = PztDay::checkDesk(deskId());
    if (!refusal.isEmpty())
        return refuse(bankid, refusal);
    if (EditMode == 1) {
        try {
            propose();
        } catch (const DbError& e) {
            logDbError(e, this, "TFrmPztSum::bankidExit");
            return refuse(bankid, e.userText());
        }
    }
    return true;
}

bool TFrmPztSum::BankdatumExit()
{
    const QDate day = Bankdatum->value();
    Bankdatum->setValue(day);
    try {
        const QString refusal = PztDay::checkDay(day, ThazManagement::of(AktThazId).start, AktEv);
        if (!refusal.isEmpty())
            return refuse(Bankdatum, refusal);
        if (PztDay::dayTaken(AktThazId, AktEv, deskId(), day, EditMode == 1 ? 0 : m_currentId))
            return refuse(Bankdatum, QStringLiteral("Van már erre a napra pénztár rögzítve") +
                                         QLatin1Char('\n') + bankid->currentText());
        if (EditMode == 1)
            propose();
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmPztSum::BankdatumExit");
        return refuse(Bankdatum, e.userText());
    }
    return true;
}

bool TFrmPztSum::banknaploExit()
{
    const QString refusal = PztDay::checkNumber(int(banknaplo->wholeValue()));
    return refusal.isEmpty() ? true : refuse(banknaplo, refusal);
}

void TFrmPztSum::nyitoChange()
{
    if (QApplication::focusWidget() == Cancelbtn)
        return;
    Zaro->SetValue(nyito->Value() + tartozik->Value() - kovetel->Value());
}

bool TFrmPztSum::CheckFields()
{
    m_exits->cancel();
    return bankidExit() && banknaploExit() && BankdatumExit();
}

void TFrmPztSum::OKbtnClick()
{
    if (!CheckFields())
        return;
    Zaro->SetValue(nyito->Value() + tartozik->Value() - kovetel->Value());
    BnkStatement::Head h;
    h.id = EditMode == 1 ? 0 : m_currentId;
    h.bankId = deskId();
    h.day = Bankdatum->value();
    h.naplo = int(banknaplo->wholeValue());
    h.nyito = nyito->Value();
    h.tartozik = tartozik->Value();
    h.kovetel = kovetel->Value();
    h.zaro = Zaro->Value();
    // A day moved to another desk leaves a gap there: that desk is re-chained too.
    const int oldDesk = EditMode == 2 && PztSum ? PztSum->value(QStringLiteral("BANKID")).toInt()
                                                : 0;
    int newId = h.id;
    // The input stays for another try.
    if (!tryDb(this, [&] { newId = PztDay::insert(h, AktThazId); }))
        return;
    tryDb(this, [&] { PztDay::rechain(h.bankId, oldDesk, AktThazId); });
    if (PztSum)
        BnkDialogs::reRead(this, PztSum, QStringLiteral("ID"), newId);
    EditMode = 0;
    accept();
}

void TFrmPztSum::CancelbtnClick()
{
    m_exits->cancel();
    EditMode = 0;
    QDialog::reject();
}

void TFrmPztSum::reject()
{
    CancelbtnClick();
}

void TFrmPztSum::pztbtnClick()
{
    TFrmPenztarak w(this);
    BnkDialogs::pickInto(this, w, Spv, bankid);
}

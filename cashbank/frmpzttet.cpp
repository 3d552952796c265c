#include "cashbank/frmpzttet.h"

#include "cashbank/bnkdialogs.h"
#include "cashbank/bnkitem.h"
#include "cashbank/pztitem.h"
#include "core/aktctx.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/saveretry.h"
#include "core/trydb.h"
#include "masterdata/costcentres.h"
#include "masterdata/frmjogcim.h"
#include "masterdata/frmktgh.h"
#include "masterdata/frmmsz.h"
#include "masterdata/lookuppickers.h"
#include "register/frmfelugro.h"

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

TNumEdit* numEdit(QWidget* parent, int decimals, bool readOnly)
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

QToolButton* dots(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

using BnkItem::refOf;

} // namespace

TFrmPzttet::TFrmPzttet(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pénztárbizonylat karbantartás"));
    auto* top = new QVBoxLayout(this);
    p = new QWidget(this);
    auto* form = new QFormLayout(p);
    Bankdatum = new QLineEdit(p);
    banknaplo = new QLineEdit(p);
    for (QLineEdit* e : {Bankdatum, banknaplo}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    form->addRow(QStringLiteral("Pénztár dátuma:"), Bankdatum);
    form->addRow(QStringLiteral("Pénztári nap száma:"), banknaplo);
    Pbiz = numEdit(p, 0, true);
    form->addRow(QStringLiteral("Pénztári bizonylat száma:"), Pbiz);
    tetel = numEdit(p, 0, true);
    form->addRow(QStringLiteral("Tételszám:"), tetel);
    Hival = new QComboBox(p);
    Hival->addItems({QStringLiteral("Tulajdonosok, bérlők"), QStringLiteral("Beérkezett számlák"),
                     QStringLiteral("Kimenő számlák")});
    Opn = new QCheckBox(QStringLiteral("Csak megszűntek"), p);
    form->addRow(QStringLiteral("Hivatkozás típusa:"), LookupPickers::fieldRow(p, {Hival, Opn}));
    nevcap = new QLabel(QStringLiteral("Befizető"), p);
    nev = new QLineEdit(p);
    nev->setMaxLength(100);
    form->addRow(nevcap, nev);
    ChBTulajdonosEloirasai = new QCheckBox(QStringLiteral("Tulajdonos előírásai"), p);
    form->addRow(QString(), ChBTulajdonosEloirasai);
    Id = new DbLookupCombo(p);
    Id->setMinimumWidth(580);
    Id->setMaxVisibleItems(9);
    SpeedButton3 = dots(p);
    form->addRow(QStringLiteral("Tulajdonos és albetét vagy Számlaszám és partner:"),
                 LookupPickers::fieldRow(p, {Id, SpeedButton3}));
    jogcim = new DbLookupCombo(p);
    jcbtn = dots(p);
    form->addRow(QStringLiteral("Jogcím*:"), LookupPickers::fieldRow(p, {jogcim, jcbtn}));
    tartozik = numEdit(p, 2, true);
    kovetel = numEdit(p, 2, true);
    egyenleg = numEdit(p, 2, true);
    form->addRow(QStringLiteral("Tartozik"), tartozik);
    form->addRow(QStringLiteral("Követel"), kovetel);
    form->addRow(QStringLiteral("Egyenleg"), egyenleg);
    Kulsobiz = new QLineEdit(p);
    Kulsobiz->setMaxLength(20);
    form->addRow(QStringLiteral("Külső bizonylatszám:"), Kulsobiz);
    Tk = new QComboBox(p);
    Tk->addItems({QStringLiteral("Bevétel"), QStringLiteral("Kiadás")});
    Tk->setEnabled(false);
    form->addRow(QStringLiteral("Pénzmozgás iránya*:"), Tk);
    Ft = numEdit(p, 2, false);
    form->addRow(QStringLiteral("Összeg*:"), Ft);
    Afase = new QCheckBox(QStringLiteral("ÁFA-s tétel"), p);
    form->addRow(QString(), Afase);
    AfaId = new DbLookupCombo(p);
    form->addRow(QStringLiteral("ÁFA mértéke:"), AfaId);
    nettoft = numEdit(p, 2, false);
    afaft = numEdit(p, 2, false);
    bruttoft = numEdit(p, 2, false);
    form->addRow(QStringLiteral("Nettó érték"), nettoft);
    form->addRow(QStringLiteral("ÁFA értéke"), afaft);
    form->addRow(QStringLiteral("Bruttó érték"), bruttoft);
    Koltseghely = new DbLookupCombo(p);
    ktgbtn = dots(p);
    form->addRow(QStringLiteral("Költséghely:"), LookupPickers::fieldRow(p, {Koltseghely, ktgbtn}));
    Munkaszam = new DbLookupCombo(p);
    mszbtn = dots(p);
    form->addRow(QStringLiteral("Munkaszám:"), LookupPickers::fieldRow(p, {Munkaszam, mszbtn}));
    Megj = new QLineEdit(p);
    Megj->setMaxLength(100);
    form->addRow(QStringLiteral("Szöveg:"), Megj);
    top->addWidget(p);
    top->addWidget(new QLabel(QStringLiteral("* A mező kitöltése kötelező!"), this));
    BnkDialogs::okCancelRow(this, top, OKbtn, Cancelbtn);

    Tulaj = new Dataset(this);
    qryJC = new Dataset(this);
    qryJC->setKeyField(QStringLiteral("ID"));
    Afa = new Dataset(this);
    Afa->setKeyField(QStringLiteral("ID"));
    ktgh = new Dataset(this);
    ktgh->setKeyField(QStringLiteral("ID"));
    Msz = new Dataset(this);
    Msz->setKeyField(QStringLiteral("ID"));

    connect(OKbtn, &QPushButton::clicked, this, &TFrmPzttet::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmPzttet::CancelbtnClick);
    connect(SpeedButton3, &QToolButton::clicked, this, &TFrmPzttet::SpeedButton3Click);
    connect(jcbtn, &QToolButton::clicked, this, &TFrmPzttet::jcbtnClick);
    connect(ktgbtn, &QToolButton::clicked, this, &TFrmPzttet::ktgbtnClick);
    connect(mszbtn, &QToolButton::clicked, this, &TFrmPzttet::mszbtnClick);
    connect(Hival, &QComboBox::activated, this, &TFrmPzttet::HivalChange);
    connect(Opn, &QCheckBox::clicked, this, &TFrmPzttet::HivalChange);
    connect(Afase, &QCheckBox::clicked, this, &TFrmPzttet::AfaseClick);
    connect(ChBTulajdonosEloirasai, &QCheckBox::clicked, this,
            &TFrmPzttet::ChBTulajdonosEloirasaiClick);
    connect(Id, &QComboBox::currentIndexChanged, this, [this] {
        Id->setToolTip(payerRow() >= 0 && isOwners()
                           ? QStringLiteral("Alb.szám: ") + payer("ALBSZAM").toString().trimmed()
                           : QString());
        if (ChBTulajdonosEloirasai->isChecked())
            refillPopup();
    });
    m_popup = std::make_unique<BnkDialogs::ChargesPopup>(
        this, ChBTulajdonosEloirasai, QStringLiteral("Pzttet"), [this] { refillPopup(); });
    m_exits = new ExitChecks(this, Cancelbtn);
    m_exits->watch(Id, [this] {
        IdExit();
        return true;
    });
    m_exits->watch(jogcim,
                   [this] { return jogcimExit(QApplication::focusWidget() == OKbtn); });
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

TFrmPzttet::~TFrmPzttet()
{
    closePopup();
}

void TFrmPzttet::FormCreate()
{
    EditMode = 0;
    tryDb(this, [&] {
        qryJC->setSql(QStringLiteral("select * from jogcim_view where tipus>3 order by JOGNEV"));
        qryJC->open();
        Afa->setSql(QStringLiteral("select * from AFA order by NEV"));
        Afa->open();
        CostCentres::setList(ktgh, AktThazId);
        ktgh->open();
        Msz->setSql(QStringLiteral("Select * from Msz Where Thazid = ? Order By Nev"),
                    {AktThazId});
        Msz->open();
    });
    jogcim->setListSource(qryJC, QStringLiteral("ID"), QStringLiteral("JOGNEV"));
    AfaId->setListSource(Afa, QStringLiteral("ID"), QStringLiteral("NEV"));
    Koltseghely->setListSource(ktgh, QStringLiteral("ID"), QStringLiteral("NEV"));
    Munkaszam->setListSource(Msz, QStringLiteral("ID"), QStringLiteral("NEV"));
    jcbtn->setVisible(LookupPickers::mayOpen(255));
    ktgbtn->setVisible(LookupPickers::mayOpen(251));
    mszbtn->setVisible(LookupPickers::mayOpen(252));
}

Dataset* TFrmPzttet::ownList() const
{
    return IsPayment ? Pztki : Pztbe;
}

bool TFrmPzttet::isOwners() const
{
    return refOf(Hival->currentIndex()) == BnkItem::Ref::Owners;
}

void TFrmPzttet::HivalChange()
{
    const BnkItem::Ref ref = refOf(Hival->currentIndex());
    Opn->setText(ref == BnkItem::Ref::Owners ? QStringLiteral("Csak megszűntek")
                                             : QStringLiteral("Minden számla"));
    Tulaj->close();
    Tulaj->setSql(BnkItem::payerSql(ref, Opn->isChecked()), {AktThazId});
    Tulaj->setKeyField(BnkItem::payerKey(ref));
    if (ref == BnkItem::Ref::Owners) {
        ChBTulajdonosEloirasai->setVisible(true);
    } else {
        ChBTulajdonosEloirasai->setVisible(false);
        ChBTulajdonosEloirasai->setChecked(false);
        closePopup();
    }
    try {
        Tulaj->open();
    } catch (const DbError& e) {
        // An unreadable list stays empty.
        logDbError(e, this, "payer list");
    }
    Id->setListSource(Tulaj, BnkItem::payerKey(ref), QStringLiteral("SZAMLASNEV"));
    Id->setKeyValue(QVariant());
}

QString TFrmPzttet::sideCode() const
{
    switch (Tk->currentIndex()) {
    case 0:
        return QStringLiteral("T");
    case 1:
        return QStringLiteral("K");
    default:
        return {};
    }
}

int TFrmPzttet::payerRow() const
{
    if (!Id->hasValue() || !Tulaj->isOpen())
        return -1;
    return Tulaj->findRow(Tulaj->keyField(), Id->keyValue());
}

QVariant TFrmPzttet::payer(const char* field) const
{
    const int row = payerRow();
    return row < 0 ? QVariant() : Tulaj->value(row, QString::fromLatin1(field));
}

bool TFrmPzttet::locatePayer(const char* f1, const QVariant& v1, const char* f2,
                         const QVariant& v2)
{
    return BnkDialogs::locatePayer(Tulaj, Id, f1, v1, f2, v2);
}

int TFrmPzttet::NextNumber(int pztId, int pbiz, int tet)
{
    return PztItem::nextNumber(pztId, pbiz, tet, IsPayment, AktThazId, AktEv);
}

void TFrmPzttet::Fill(bool isNew)
{
    const int dayId = PztSum->value(QStringLiteral("ID")).toInt();
    Bankdatum->setText(
        PztSum->value(QStringLiteral("BANKNAP")).toDate().toString(QStringLiteral("yyyy.MM.dd")));
    banknaplo->setText(PztSum->value(QStringLiteral("BANKNAPLO")).toString());
    Dataset* own = ownList();
    const bool hasRow = own && own->isOpen() && own->rowCount() > 0 && own->currentRow() >= 0;
    auto ownValue = [&](const char* f) {
        return hasRow ? own->value(QString::fromLatin1(f)) : QVariant();
    };
    if (isNew) {
        Hival->setCurrentIndex(0);
        Opn->setChecked(false);
        HivalChange();
        EditMode = 1;
        m_itemId = m_pontId = m_kartonId = 0;
        const int pbiz = NewVoucher ? NextNumber(dayId, 0, 0) : ownValue("PBIZ").toInt();
        Pbiz->SetValue(pbiz);
        tetel->SetValue(NextNumber(ownValue("PZTID").toInt(), pbiz, 0));
        Id->setKeyValue(QVariant());
        jogcim->setKeyValue(QVariant());
        Kulsobiz->clear();
        Tk->setCurrentIndex(IsPayment ? 1 : 0);
        Ft->SetValue(0);
        Afase->setChecked(false);
        AfaId->setKeyValue(QVariant());
        for (TNumEdit* e : {nettoft, afaft, bruttoft})
            e->SetValue(0);
        Koltseghely->setKeyValue(QVariant());
        Munkaszam->setKeyValue(QVariant());
        Megj->clear();
    } else {
        EditMode = 2;
        m_itemId = ownValue("ID").toInt();
        m_pontId = ownValue("PONTID").toInt();
        m_kartonId = ownValue("KARTONID").toInt();
        const int szlaId = ownValue("SZLAID").toInt();
        Hival->setCurrentIndex(szlaId != 0
                                   ? (ownValue("MPS").toString() == QLatin1String("B") ? 1 : 2)
                                   : 0);
        Opn->setChecked(szlaId != 0);
        HivalChange();
        Pbiz->SetValue(ownValue("PBIZ").toDouble());
        tetel->SetValue(ownValue("TETEL").toDouble());
        if (szlaId != 0) {
            locatePayer("SZLAID", szlaId, "SZLAEV", ownValue("SZLAEV"));
        } else if (ownValue("ALBID").toInt() != 0) {
            const QVariant alb = ownValue("ALBID");
            const QVariant lako = ownValue("LAKOID");
            if (!locatePayer("ALBID", alb, "LAKOID", lako)) {
                Opn->setChecked(true);
                HivalChange();
                if (!locatePayer("ALBID", alb, "LAKOID", lako)) {
                    Opn->setChecked(false);
                    HivalChange();
                }
            }
        }
        jogcim->setKeyValue(ownValue("JOGCIMID"));
        Kulsobiz->setText(ownValue("KULSOBIZ").toString());
        Tk->setCurrentIndex(IsPayment ? 1 : 0);
        Ft->SetValue(ownValue("FT").toDouble());
        const int kh = ownValue("KTGH").toInt();
        Koltseghely->setKeyValue(kh > 0 ? QVariant(kh) : QVariant());
        const int ms = ownValue("MSZ").toInt();
        Munkaszam->setKeyValue(ms > 0 ? QVariant(ms) : QVariant());
        Megj->setText(ownValue("MEGJ").toString());
        const bool afas = ownValue("AFAS").toInt() == 1;
        Afase->setChecked(afas);
        AfaId->setKeyValue(afas ? ownValue("AFAID") : QVariant());
        nettoft->SetValue(afas ? ownValue("NETTOFT").toDouble() : 0);
        afaft->SetValue(afas ? ownValue("AFAFT").toDouble() : 0);
        bruttoft->SetValue(afas ? ownValue("BRUTTOFT").toDouble() : 0);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{AfaId, nettoft, afaft, bruttoft})
        w->setEnabled(Afase->isChecked());
    RefreshBalances();
    nev->setText(PztItem::voucherName(AktThazId, dayId, int(Pbiz->wholeValue()), sideCode()));
    nevcap->setText(IsPayment ? QStringLiteral("Felvevő") : QStringLiteral("Befizető"));
}

void TFrmPzttet::RefreshBalances()
{
    BnkItem::Balances b;
    if (payerRow() >= 0)
        b = BnkItem::balances(AktThazId, payer("ALBID").toInt(), payer("LAKOID").toInt(),
                              payer("SZLAEV").toInt(), payer("HBSZLAID").toInt(),
                              payer("MPS").toString(),
                              PztSum->value(QStringLiteral("BANKNAP")).toDate());
    tartozik->SetValue(b.tartozik);
    kovetel->SetValue(b.kovetel);
    egyenleg->SetValue(b.egyenleg);
}

void TFrmPzttet::IdExit()
{
    if (payer("ALBID").toInt() <= 0)
        return;
    try {
        const int kh = BnkItem::unitCostCentre(AktThazId, payer("ALBID").toInt());
        Koltseghely->setKeyValue(kh > 0 ? QVariant(kh) : QVariant());
    } catch (const DbError& e) {
        logDbError(e, this, "cost centre of the unit");
    }
}

bool TFrmPzttet::refuse(QWidget* field, const QString& text)
{
    Dialogs::error(this, text);
    m_exits->refocus(field);
    return false;
}

bool TFrmPzttet::PbizExit()
{
    const QString r = PztItem::checkVoucher(int(Pbiz->wholeValue()));
    return r.isEmpty() ? true : refuse(Pbiz, r);
}

bool TFrmPzttet::tetelExit()
{
    const QString r = BnkItem::checkNumber(int(tetel->wholeValue()));
    return r.isEmpty() ? true : refuse(tetel, r);
}

bool TFrmPzttet::jogcimExit(bool toOk)
{
    const int jc = jogcim->hasValue() ? jogcim->keyValue().toInt() : 0;
    const QString r = BnkItem::checkJogcim(jc);
    if (!r.isEmpty())
        return refuse(jogcim, r);
    if (Megj->text().isEmpty()) {
        const int row = qryJC->findRow(QStringLiteral("ID"), jc);
        const QString jcNev = row >= 0 ? qryJC->value(row, QStringLiteral("NEV")).toString()
                                       : QString();
        const bool invoice = payerRow() >= 0 && payer("ALBID").toInt() < 1;
        Megj->setText(BnkItem::defaultNote(jcNev, payer("ALBID").toInt(),
                                           payer("SZAMLASNEV").toString(), invoice,
                                           payer("SZAMLASZAM").toString(),
                                           payer("NEV").toString()));
        if (invoice && Kulsobiz->text().isEmpty())
            Kulsobiz->setText(payer("SZAMLASZAM").toString().left(20));
    }
    if (!toOk) {
        RefreshBalances();
        Ft->SetValue(BnkItem::prefillAmount(Ft->Value(), egyenleg->Value()));
    }
    return true;
}

bool TFrmPzttet::TkExit()
{
    const QString r = BnkItem::checkSide(sideCode());
    return r.isEmpty() ? true : refuse(Tk, r);
}

double TFrmPzttet::rate() const
{
    const int row = AfaId->hasValue() ? Afa->findRow(QStringLiteral("ID"), AfaId->keyValue()) : -1;
    return row >= 0 ? Afa->value(row, QStringLiteral("KULCS")).toDouble() : 0;
}

void TFrmPzttet::AfaseClick()
{
    const bool on = Afase->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{AfaId, nettoft, afaft, bruttoft})
        w->setEnabled(on);
    if (on && bruttoft->Value() == 0)
        bruttoft->SetValue(Ft->Value());
    if (isVisible())
        (on ? static_cast<QWidget*>(AfaId) : static_cast<QWidget*>(Koltseghely))->setFocus();
}

bool TFrmPzttet::AfaIdExit()
{
    if (!Afase->isChecked())
        return true;
    const QString r = PztItem::checkVatKey(AfaId->hasValue() ? AfaId->keyValue().toInt() : 0);
    if (!r.isEmpty())
        return refuse(AfaId, r);
    const PztItem::Vat v = bruttoft->Value() != 0 ? PztItem::fromGross(bruttoft->Value(), rate())
                                                   : PztItem::fromNet(nettoft->Value(), rate());
    nettoft->SetValue(v.netto);
    afaft->SetValue(v.afa);
    bruttoft->SetValue(v.brutto);
    return true;
}

void TFrmPzttet::nettoftExit()
{
    const PztItem::Vat v = PztItem::fromNet(nettoft->Value(), rate());
    afaft->SetValue(v.afa);
    bruttoft->SetValue(v.brutto);
}

void TFrmPzttet::bruttoftExit()
{
    const PztItem::Vat v = PztItem::fromGross(bruttoft->Value(), rate());
    nettoft->SetValue(v.netto);
    afaft->SetValue(v.afa);
}

bool TFrmPzttet::CheckFields()
{
    m_exits->cancel();
    return PbizExit() && tetelExit() && jogcimExit(true) && TkExit();
}

void TFrmPzttet::OKbtnClick()
{
    closePopup();
    if (!CheckFields())
        return;
    PztItem::Item it;
    it.id = EditMode == 2 ? m_itemId : 0;
    it.pontId = EditMode == 2 ? m_pontId : 0;
    it.kartonId = EditMode == 2 ? m_kartonId : 0;
    it.pztId = PztSum->value(QStringLiteral("ID")).toInt();
    it.pbiz = EditMode == 1 && NewVoucher ? 0 : int(Pbiz->wholeValue());
    it.tetel = int(tetel->wholeValue());
    if (payerRow() >= 0) {
        it.albId = payer("ALBID").toInt();
        it.lakoId = payer("LAKOID").toInt();
        it.partnerId = payer("PARTNERID").toInt();
        it.szlaEv = payer("SZLAEV").toInt();
        it.szlaId = payer("SZLAID").toInt();
        it.mps = payer("MPS").toString();
    }
    it.ft = Ft->Value();
    it.tkjel = sideCode();
    it.kulsobiz = Kulsobiz->text();
    it.megj = Megj->text();
    it.nev = nev->text();
    it.jogcimId = jogcim->keyValue().toInt();
    it.ktgh = Koltseghely->hasValue() ? Koltseghely->keyValue().toInt() : 0;
    it.msz = Munkaszam->hasValue() ? Munkaszam->keyValue().toInt() : 0;
    it.afas = Afase->isChecked();
    it.afaId = AfaId->hasValue() ? AfaId->keyValue().toInt() : 0;
    it.vat = {nettoft->Value(), afaft->Value(), bruttoft->Value()};

    Dataset* own = ownList();
    Dataset* other = IsPayment ? Pztbe : Pztki;
    const QVariant dayId = PztSum->value(QStringLiteral("ID"));
    const QVariant otherId =
        other && other->isOpen() && other->rowCount() > 0 ? other->value(QStringLiteral("ID"))
                                                          : QVariant();
    int newId = it.id;
    bool saved = false;
    try {
        newId = retrySave([&] { return PztItem::save(it, AktThazId, AktFkvTipus); });
        saved = true;
    } catch (const DbError& e) {
        showDbError(this, e);
    }
    // The lists follow the stored state, also after a refused save.
    BnkDialogs::reRead(this, PztSum, QStringLiteral("ID"), dayId);
    if (own)
        BnkDialogs::reRead(this, own, QStringLiteral("ID"), newId);
    if (other)
        BnkDialogs::reRead(this, other, QStringLiteral("ID"), otherId);
    if (!saved)
        return; // the input stays for another try
    EditMode = 0;
    accept();
}

void TFrmPzttet::CancelbtnClick()
{
    m_exits->cancel();
    EditMode = 0;
    closePopup();
    QDialog::reject();
}

void TFrmPzttet::reject()
{
    CancelbtnClick();
}

void TFrmPzttet::SpeedButton3Click()
{
    if (isOwners())
        BnkDialogs::pickResident(this, Tulaj, Opn, Id, [this] { HivalChange(); });
    else
        BnkDialogs::pickInvoice(this, refOf(Hival->currentIndex()) == BnkItem::Ref::Incoming,
                                Tulaj, Id);
}

void TFrmPzttet::jcbtnClick()
{
    TFrmJogCim w(this);
    BnkDialogs::pickInto(this, w, qryJC, jogcim);
}

void TFrmPzttet::ktgbtnClick()
{
    TFrmKTGH w(this);
    w.ThazId = AktThazId;
    BnkDialogs::pickInto(this, w, ktgh, Koltseghely);
}

void TFrmPzttet::mszbtnClick()
{
    TFrmMSZ w(this);
    BnkDialogs::pickInto(this, w, Msz, Munkaszam);
}

void TFrmPzttet::refillPopup()
{
    m_popup->fill(payer("ALBID").toInt(), payer("LAKOID").toInt(),
                  PztSum->value(QStringLiteral("BANKNAP")).toDate());
}

void TFrmPzttet::closePopup()
{
    m_popup->close();
}

void TFrmPzttet::ChBTulajdonosEloirasaiClick()
{
    m_popup->toggle();
}

#include "cashbank/frmbnktet.h"

#include "cashbank/bnkdialogs.h"
#include "cashbank/bnkitem.h"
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
#include <QHBoxLayout>
#include <QKeyEvent>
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

TFrmBnktet::TFrmBnktet(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Napi bank összesítő"));
    auto* top = new QVBoxLayout(this);
    p = new QWidget(this);
    auto* form = new QFormLayout(p);
    Bankdatum = new QLineEdit(p);
    banknaplo = new QLineEdit(p);
    for (QLineEdit* e : {Bankdatum, banknaplo}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    form->addRow(QStringLiteral("Banki nap dátuma*:"), Bankdatum);
    form->addRow(QStringLiteral("Kivonat száma*:"), banknaplo);
    tetel = numEdit(p, 0, true);
    form->addRow(QStringLiteral("Tételszám:"), tetel);
    erteknap = new DateEdit(p);
    form->addRow(QStringLiteral("Értéknap*:"), erteknap);
    Hival = new QComboBox(p);
    Hival->addItems({QStringLiteral("Tulajdonosok, bérlők"), QStringLiteral("Beérkezett számlák"),
                     QStringLiteral("Kimenő számlák")});
    Opn = new QCheckBox(QStringLiteral("Csak megszűntek"), p);
    ChBTulajdonosEloirasai = new QCheckBox(QStringLiteral("Tulajdonos előírásai"), p);
    ChBTulajdonosEloirasai->setToolTip(QStringLiteral("Tulajdonos előírásainak megjelenítése"));
    form->addRow(QStringLiteral("Hivatkozás típusa:"),
                 LookupPickers::fieldRow(p, {Hival, Opn, ChBTulajdonosEloirasai}));
    Id = new DbLookupCombo(p);
    Id->setMinimumWidth(300);
    Id->setMaxVisibleItems(9);
    SpeedButton1 = dots(p);
    form->addRow(QStringLiteral("Tulajdonos / számla hivatkozás:"),
                 LookupPickers::fieldRow(p, {Id, SpeedButton1}));
    jogcim = new DbLookupCombo(p);
    jcbtn = dots(p);
    form->addRow(QStringLiteral("Jogcím*:"), LookupPickers::fieldRow(p, {jogcim, jcbtn}));
    eloiras = numEdit(p, 2, true);
    tartozik = numEdit(p, 2, true);
    kovetel = numEdit(p, 2, true);
    egyenleg = numEdit(p, 2, true);
    form->addRow(QStringLiteral("Havi előirás"), eloiras);
    form->addRow(QStringLiteral("Tartozik"), tartozik);
    form->addRow(QStringLiteral("Követel"), kovetel);
    form->addRow(QStringLiteral("Egyenleg"), egyenleg);
    ellenszla = new QLineEdit(p);
    ellenszla->setInputMask(QStringLiteral("99999999-99999999-99999999;_"));
    ellenszla->setFocusPolicy(Qt::ClickFocus);
    form->addRow(QStringLiteral("Ellenszámla:"), ellenszla);
    Befizdat = new DateEdit(p);
    form->addRow(QStringLiteral("Csekkbefizetés dátuma:"), Befizdat);
    Tk = new QComboBox(p);
    Tk->addItems({QStringLiteral("Jóváírás"), QStringLiteral("Terhelés")});
    form->addRow(QStringLiteral("Pénzmozgás iránya*:"), Tk);
    Ft = numEdit(p, 2, false);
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
    top->addWidget(p);
    BnkDialogs::okCancelRow(this, top, OKbtn, Cancelbtn);

    Tulaj = new Dataset(this);
    qryJC = new Dataset(this);
    qryJC->setKeyField(QStringLiteral("ID"));
    ktgh = new Dataset(this);
    ktgh->setKeyField(QStringLiteral("ID"));
    Msz = new Dataset(this);
    Msz->setKeyField(QStringLiteral("ID"));

    connect(OKbtn, &QPushButton::clicked, this, &TFrmBnktet::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmBnktet::CancelbtnClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmBnktet::SpeedButton1Click);
    connect(jcbtn, &QToolButton::clicked, this, &TFrmBnktet::jcbtnClick);
    connect(ktgbtn, &QToolButton::clicked, this, &TFrmBnktet::ktgbtnClick);
    connect(mszbtn, &QToolButton::clicked, this, &TFrmBnktet::mszbtnClick);
    connect(Hival, &QComboBox::activated, this, &TFrmBnktet::HivalChange);
    connect(Opn, &QCheckBox::clicked, this, &TFrmBnktet::HivalChange);
    connect(ChBTulajdonosEloirasai, &QCheckBox::clicked, this,
            &TFrmBnktet::ChBTulajdonosEloirasaiClick);
    connect(Id, &QComboBox::currentIndexChanged, this, [this] {
        const int row = payerRow();
        Id->setToolTip(row >= 0 && isOwners()
                           ? QStringLiteral("Alb.szám: ") + payer("ALBSZAM").toString().trimmed()
                           : QString());
        if (ChBTulajdonosEloirasai->isChecked())
            refillPopup();
    });
    m_popup = std::make_unique<BnkDialogs::ChargesPopup>(
        this, ChBTulajdonosEloirasai, QStringLiteral("Bnktet"), [this] { refillPopup(); });
    for (QWidget* w : std::initializer_list<QWidget*>{Tk, Hival, Megj, ellenszla})
        w->installEventFilter(this);
    m_exits = new ExitChecks(this, Cancelbtn);
    m_exits->watch(erteknap, [this] { return erteknapExit(); });
    m_exits->watch(Befizdat, [this] { return erteknapExit(); });
    m_exits->watch(Id, [this] {
        IdExit();
        return true;
    });
    m_exits->watch(jogcim,
                   [this] { return jogcimExit(QApplication::focusWidget() == OKbtn); });
    m_exits->watch(Tk, [this] { return TkExit(); });
    m_exits->watch(Ft, [this] { return FtExit(); });
    FormCreate();
}

TFrmBnktet::~TFrmBnktet()
{
    closePopup();
}

void TFrmBnktet::FormCreate()
{
    EditMode = 0;
    tryDb(this, [&] {
        qryJC->setSql(QStringLiteral("select * from jogcim_view where tipus>3 order by JOGNEV"));
        qryJC->open();
        CostCentres::setList(ktgh, AktThazId);
        ktgh->open();
        Msz->setSql(QStringLiteral("Select * from Msz Where Thazid = ? Order By Nev"),
                    {AktThazId});
        Msz->open();
    });
    jogcim->setListSource(qryJC, QStringLiteral("ID"), QStringLiteral("JOGNEV"));
    Koltseghely->setListSource(ktgh, QStringLiteral("ID"), QStringLiteral("NEV"));
    Munkaszam->setListSource(Msz, QStringLiteral("ID"), QStringLiteral("NEV"));
    jcbtn->setVisible(LookupPickers::mayOpen(255));
    ktgbtn->setVisible(LookupPickers::mayOpen(251));
    mszbtn->setVisible(LookupPickers::mayOpen(252));
}

bool TFrmBnktet::isOwners() const
{
    return refOf(Hival->currentIndex()) == BnkItem::Ref::Owners;
}

void TFrmBnktet::HivalChange()
{
    const BnkItem::Ref ref = refOf(Hival->currentIndex());
    if (Hival->currentIndex() >= 0)
        Opn->setText(ref == BnkItem::Ref::Owners ? QStringLiteral("Csak megszűntek")
                                                 : QStringLiteral("Minden számla"));
    const bool opn = Hival->currentIndex() >= 0 && Opn->isChecked();
    Tulaj->close();
    Tulaj->setSql(BnkItem::payerSql(ref, opn), {AktThazId});
    Tulaj->setKeyField(BnkItem::payerKey(ref));
    Id->setKeyValue(QVariant());
    if (ref == BnkItem::Ref::Owners) {
        ChBTulajdonosEloirasai->setVisible(true);
    } else {
        ChBTulajdonosEloirasai->setVisible(false);
        ChBTulajdonosEloirasai->setChecked(false);
        closePopup();
    }
    tryDb(this, [&] { Tulaj->open(); });
    Id->setListSource(Tulaj, BnkItem::payerKey(ref), QStringLiteral("SZAMLASNEV"));
    Id->setKeyValue(QVariant());
    setSide(BnkItem::presetSide(ref));
}

QString TFrmBnktet::sideCode() const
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

void TFrmBnktet::setSide(const QString& tk)
{
    Tk->setCurrentIndex(tk == QLatin1String("T") ? 0 : tk == QLatin1String("K") ? 1 : -1);
}

int TFrmBnktet::payerRow() const
{
    if (!Id->hasValue() || !Tulaj->isOpen())
        return -1;
    return Tulaj->findRow(Tulaj->keyField(), Id->keyValue());
}

QVariant TFrmBnktet::payer(const char* field) const
{
    const int row = payerRow();
    return row < 0 ? QVariant() : Tulaj->value(row, QString::fromLatin1(field));
}

int TFrmBnktet::NextItemNumber()
{
    return BnkItem::nextItemNumber(BnkSum->value(QStringLiteral("ID")).toInt());
}

bool TFrmBnktet::locatePayer(const char* f1, const QVariant& v1, const char* f2,
                         const QVariant& v2)
{
    return BnkDialogs::locatePayer(Tulaj, Id, f1, v1, f2, v2);
}

void TFrmBnktet::Fill(bool isNew)
{
    const QDate day = BnkSum->value(QStringLiteral("BANKNAP")).toDate();
    Bankdatum->setText(day.toString(QStringLiteral("yyyy.MM.dd")));
    banknaplo->setText(BnkSum->value(QStringLiteral("BANKNAPLO")).toString());
    if (isNew) {
        Hival->setCurrentIndex(0);
        Opn->setChecked(false);
        HivalChange();
        EditMode = 1;
        m_itemId = m_pontId = m_kartonId = 0;
        erteknap->setValue(day);
        tetel->SetValue(NextItemNumber());
        Id->setKeyValue(QVariant());
        jogcim->setKeyValue(QVariant());
        Koltseghely->setKeyValue(QVariant());
        Munkaszam->setKeyValue(QVariant());
        ellenszla->clear();
        Megj->clear();
        Befizdat->setValue(QDate());
        setSide(QString());
        Ft->SetValue(0);
        erteknap->setFocus();
        return;
    }
    EditMode = 2;
    m_itemId = Bnk->value(QStringLiteral("ID")).toInt();
    m_pontId = Bnk->value(QStringLiteral("PONTID")).toInt();
    m_kartonId = Bnk->value(QStringLiteral("KARTONID")).toInt();
    const int szlaId = Bnk->value(QStringLiteral("SZLAID")).toInt();
    if (szlaId != 0) {
        Hival->setCurrentIndex(Bnk->value(QStringLiteral("MPS")).toString() == QLatin1String("B")
                                   ? 1
                                   : 2);
        Opn->setChecked(true);
    } else {
        Hival->setCurrentIndex(0);
        Opn->setChecked(false);
    }
    HivalChange();
    tetel->SetValue(Bnk->value(QStringLiteral("TETEL")).toDouble());
    erteknap->setValue(Bnk->value(QStringLiteral("ERTEKNAP")).toDate());
    Befizdat->setValue(Bnk->value(QStringLiteral("BEFIZDAT")).toDate());
    if (szlaId != 0) {
        locatePayer("SZLAID", szlaId, "SZLAEV", Bnk->value(QStringLiteral("SZLAEV")));
    } else if (Bnk->value(QStringLiteral("ALBID")).toInt() != 0) {
        const QVariant alb = Bnk->value(QStringLiteral("ALBID"));
        const QVariant lako = Bnk->value(QStringLiteral("LAKOID"));
        if (!locatePayer("ALBID", alb, "LAKOID", lako)) {
            Opn->setChecked(!Opn->isChecked());
            HivalChange();
            if (!locatePayer("ALBID", alb, "LAKOID", lako)) {
                Opn->setChecked(!Opn->isChecked());
                HivalChange();
            }
        }
    }
    jogcim->setKeyValue(Bnk->value(QStringLiteral("JOGCIMID")));
    ellenszla->setText(Bnk->value(QStringLiteral("ELLENSZLA")).toString());
    setSide(Bnk->value(QStringLiteral("TKJEL")).toString() == QLatin1String("T")
                ? QStringLiteral("T")
                : QStringLiteral("K"));
    Ft->SetValue(Bnk->value(QStringLiteral("FT")).toDouble());
    const int kh = Bnk->value(QStringLiteral("KTGH")).toInt();
    Koltseghely->setKeyValue(kh > 0 ? QVariant(kh) : QVariant());
    const int ms = Bnk->value(QStringLiteral("MSZ")).toInt();
    Munkaszam->setKeyValue(ms > 0 ? QVariant(ms) : QVariant());
    Megj->setText(Bnk->value(QStringLiteral("MEGJ")).toString());
    if (payerRow() >= 0) {
        RefreshBalances();
    } else {
        for (TNumEdit* e : {eloiras, tartozik, kovetel, egyenleg})
            e->SetValue(0);
    }
    erteknap->setFocus();
}

void TFrmBnktet::RefreshBalances()
{
    BnkItem::Balances b;
    if (payerRow() >= 0)
        b = BnkItem::balances(AktThazId, payer("ALBID").toInt(), payer("LAKOID").toInt(),
                              payer("SZLAEV").toInt(), payer("HBSZLAID").toInt(),
                              payer("MPS").toString(),
                              BnkSum->value(QStringLiteral("BANKNAP")).toDate());
    eloiras->SetValue(b.eloiras);
    tartozik->SetValue(b.tartozik);
    kovetel->SetValue(b.kovetel);
    egyenleg->SetValue(b.egyenleg);
}

void TFrmBnktet::IdExit()
{
    if (payer("ALBID").toInt() <= 0)
        return;
    try {
        const int kh = BnkItem::unitCostCentre(AktThazId, payer("ALBID").toInt());
        Koltseghely->setKeyValue(kh > 0 ? QVariant(kh) : QVariant());
    } catch (const DbError& e) {
        logDbError(e, this, "cost centre of the unit");
    }
    setSide(BnkItem::presetSide(refOf(Hival->currentIndex())));
    RefreshBalances();
    Ft->SetValue(BnkItem::prefillAmount(Ft->Value(), egyenleg->Value()));
}

bool TFrmBnktet::refuse(QWidget* field, const QString& text)
{
    Dialogs::error(this, text);
    m_exits->refocus(field);
    return false;
}

bool TFrmBnktet::tetelExit()
{
    const QString r = BnkItem::checkNumber(int(tetel->wholeValue()));
    return r.isEmpty() ? true : refuse(tetel, r);
}

bool TFrmBnktet::erteknapExit()
{
    const QString r = BnkItem::checkValueDate(erteknap->value());
    if (!r.isEmpty())
        return refuse(erteknap, r);
    if (Befizdat->isEmpty())
        Befizdat->setValue(erteknap->value());
    return true;
}

bool TFrmBnktet::jogcimExit(bool toOk)
{
    const int jc = jogcim->hasValue() ? jogcim->keyValue().toInt() : 0;
    const QString r = BnkItem::checkJogcim(jc);
    if (!r.isEmpty())
        return refuse(jogcim, r);
    if (Megj->text().trimmed().isEmpty()) {
        const int row = qryJC->findRow(QStringLiteral("ID"), jc);
        const QString nev = row >= 0 ? qryJC->value(row, QStringLiteral("NEV")).toString() : QString();
        const bool invoice = payerRow() >= 0 && !isOwners();
        Megj->setText(BnkItem::defaultNote(nev, payer("ALBID").toInt(),
                                           payer("SZAMLASNEV").toString(), invoice,
                                           payer("SZAMLASZAM").toString(),
                                           payer("NEV").toString()));
    }
    if (!toOk) {
        RefreshBalances();
        Ft->SetValue(BnkItem::prefillAmount(Ft->Value(), egyenleg->Value()));
    }
    return true;
}

bool TFrmBnktet::TkExit()
{
    const QString r = BnkItem::checkSide(sideCode());
    return r.isEmpty() ? true : refuse(Tk, r);
}

bool TFrmBnktet::FtExit()
{
    const QString r = BnkItem::checkAmount(Ft->Value());
    return r.isEmpty() ? true : refuse(Ft, r);
}

bool TFrmBnktet::CheckFields()
{
    m_exits->cancel();
    return tetelExit() && erteknapExit() && jogcimExit(true) && TkExit() && FtExit();
}

void TFrmBnktet::OKbtnClick()
{
    closePopup();
    if (!CheckFields())
        return;
    BnkItem::Item it;
    it.id = EditMode == 2 ? m_itemId : 0;
    it.pontId = EditMode == 2 ? m_pontId : 0;
    it.kartonId = EditMode == 2 ? m_kartonId : 0;
    it.bnkId = BnkSum->value(QStringLiteral("ID")).toInt();
    it.erteknap = erteknap->value();
    it.befizdat = Befizdat->value();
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
    QString acc = ellenszla->text();
    acc.remove(QLatin1Char('-'));
    acc.remove(QLatin1Char('_'));
    it.ellenszla = acc.trimmed();
    it.megj = Megj->text();
    it.jogcimId = jogcim->keyValue().toInt();
    it.ktgh = Koltseghely->hasValue() ? Koltseghely->keyValue().toInt() : 0;
    it.msz = Munkaszam->hasValue() ? Munkaszam->keyValue().toInt() : 0;
    int newId = 0;
    try {
        newId = retrySave([&] { return BnkItem::save(it, AktThazId, AktFkvTipus); },
                          {QString::fromLatin1(BnkItem::kItemNumberKey)});
    } catch (const DbError& e) {
        // The input stays for another try.
        showDbError(this, e);
        return;
    }
    BnkDialogs::reRead(this, Bnk, QStringLiteral("ID"), newId);
    EditMode = 0;
    accept();
}

void TFrmBnktet::CancelbtnClick()
{
    m_exits->cancel();
    EditMode = 0;
    closePopup();
    QDialog::reject();
}

void TFrmBnktet::reject()
{
    CancelbtnClick();
}

void TFrmBnktet::SpeedButton1Click()
{
    if (isOwners())
        BnkDialogs::pickResident(this, Tulaj, Opn, Id, [this] { HivalChange(); });
    else
        BnkDialogs::pickInvoice(this, refOf(Hival->currentIndex()) == BnkItem::Ref::Incoming,
                                Tulaj, Id);
}

void TFrmBnktet::jcbtnClick()
{
    TFrmJogCim w(this);
    BnkDialogs::pickInto(this, w, qryJC, jogcim);
}

void TFrmBnktet::ktgbtnClick()
{
    TFrmKTGH w(this);
    w.ThazId = AktThazId;
    BnkDialogs::pickInto(this, w, ktgh, Koltseghely);
}

void TFrmBnktet::mszbtnClick()
{
    TFrmMSZ w(this);
    BnkDialogs::pickInto(this, w, Msz, Munkaszam);
}

void TFrmBnktet::refillPopup()
{
    m_popup->fill(payer("ALBID").toInt(), payer("LAKOID").toInt(),
                  BnkSum->value(QStringLiteral("BANKNAP")).toDate());
}

void TFrmBnktet::closePopup()
{
    m_popup->close();
}

void TFrmBnktet::ChBTulajdonosEloirasaiClick()
{
    m_popup->toggle();
}

bool TFrmBnktet::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        auto* combo = qobject_cast<QComboBox*>(o);
        const bool plainCombo = (o == Hival || o == Tk);
        if (plainCombo) {
            if (k->key() == Qt::Key_Backspace || k->key() == Qt::Key_Delete) {
                combo->setCurrentIndex(-1);
                return true;
            }
            if (k->key() == Qt::Key_F2) {
                combo->showPopup();
                return true;
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                if (combo->currentIndex() >= 0)
                    focusNextPrevChild(!(k->modifiers() & Qt::ShiftModifier));
                else
                    combo->showPopup();
                return true;
            }
        } else if (o == Megj || o == ellenszla) {
            const bool back = k->modifiers() & Qt::ShiftModifier;
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter
                || k->key() == Qt::Key_Down) {
                focusNextPrevChild(!back);
                return true;
            }
            if (k->key() == Qt::Key_Up) {
                focusNextPrevChild(back);
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

/*
 * Item dialog for an incoming invoice: one line with quantity, unit, unit price, net, VAT and
 * gross, plus a title, cost centre and work number. It works on the current head Beszlaf and the
 * item list Beszlat, bound to the caller's lists like the head dialog. FormCreate opens the shared
 * title, VAT-key and unit lists and its own cost-centre and work-number lists, and FormClose
 * closes them. Fill loads or blanks the item and resets m_amounts, and each amount exit runs
 * followAmounts, where SzlaEdit::ItemAmounts decides what to recompute. OK builds a Beszla::Item
 * and saves it under the row stamp.
 */
#include "documents/frmbeszlatet.h"

#include "cashbank/bnkdialogs.h"
#include "core/controls/dialogkeys.h"
#include "core/aktctx.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/saveretry.h"
#include "core/trydb.h"
#include "core/utils.h"
#include "documents/beszla.h"
#include "documents/invoicelists.h"
#include "documents/invoicewindow.h"
#include "documents/szlaedit.h"
#include "masterdata/costcentres.h"
#include "masterdata/frmafakulcs.h"
#include "masterdata/frmjogcim.h"
#include "masterdata/frmktgh.h"
#include "masterdata/frmme.h"
#include "masterdata/frmmsz.h"
#include "masterdata/lookuppickers.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// A number edit with 2 decimals. Its lower bound of -2147483647 lets negative quantities and
// amounts be typed.
TNumEdit* numEdit(QWidget* parent)
{
    auto* e = new TNumEdit(parent);
    e->setEditType(etFloat);
    e->Decimals = 2;
    e->Min = -2147483647.0;
    e->SetValue(0);
    return e;
}

// A "..." picker button without focus, so Tab moves only between fields.
QToolButton* dots(QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Null, zero and negative keys all become null, so a KTGH of 0 shows no choice and is saved as
// null.
QVariant keyOrNull(const QVariant& v)
{
    return v.isNull() || v.toInt() <= 0 ? QVariant() : v;
}

// Opens a shared list again after a picker had it, with the editor's order.
void relist(QWidget* owner, Dataset* ds, const char* sort)
{
    // An open list is refreshed and a closed one opened. The sort is set outside tryDb, so it
    // applies even when the read failed.
    tryDb(owner, [&] {
        if (ds->isOpen())
            ds->refresh();
        else
            ds->open();
    });
    ds->setSort(QString::fromLatin1(sort));
}

} // namespace

TFrmBeszlatet::TFrmBeszlatet(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Szállító számla tétele"));
    auto* top = new QVBoxLayout(this);
    p = new QWidget(this);
    auto* form = new QFormLayout(p);
    tetel = new QLineEdit(p);
    BizSzam = new QLineEdit(p);
    Szamlaszam = new QLineEdit(p);
    for (QLineEdit* e : {tetel, BizSzam, Szamlaszam})
        e->setEnabled(false);
    form->addRow(QStringLiteral("Tétel:"), tetel);
    form->addRow(QStringLiteral("bizonylatszám"), BizSzam);
    form->addRow(QStringLiteral("Számla száma"), Szamlaszam);
    Mgj = new QLineEdit(p);
    Mgj->setMaxLength(50);
    form->addRow(QStringLiteral("Tétel megnevezése:"), Mgj);
    mennyi = numEdit(p);
    form->addRow(QStringLiteral("Mennyiség:"), mennyi);
    Egyseg = new DbLookupCombo(p);
    Egyseg->setToolTip(QStringLiteral("A mértékegység kiválasztása"));
    btnmegys = dots(p);
    form->addRow(QStringLiteral("Mértékegys:"), LookupPickers::fieldRow(p, {Egyseg, btnmegys}));
    ear = numEdit(p);
    form->addRow(QStringLiteral("Egységár:"), ear);
    NettoFt = numEdit(p);
    form->addRow(QStringLiteral("Nettó:"), NettoFt);
    AfaId = new DbLookupCombo(p);
    BtnAfa = dots(p);
    form->addRow(QStringLiteral("ÁFA mértéke:"), LookupPickers::fieldRow(p, {AfaId, BtnAfa}));
    AfaFt = numEdit(p);
    form->addRow(QStringLiteral("ÁFA:"), AfaFt);
    BruttoFt = numEdit(p);
    form->addRow(QStringLiteral("Bruttó:"), BruttoFt);
    JogcimId = new DbLookupCombo(p);
    JogcimId->setMinimumWidth(280);
    BtnKtgNem = dots(p);
    form->addRow(QStringLiteral("jogcím:"), LookupPickers::fieldRow(p, {JogcimId, BtnKtgNem}));
    Koltseghely = new DbLookupCombo(p);
    ktgbtn = dots(p);
    form->addRow(QStringLiteral("Költséghely:"), LookupPickers::fieldRow(p, {Koltseghely, ktgbtn}));
    Munkaszam = new DbLookupCombo(p);
    mszbtn = dots(p);
    form->addRow(QStringLiteral("Munkaszám:"), LookupPickers::fieldRow(p, {Munkaszam, mszbtn}));
    top->addWidget(p);
    BnkDialogs::okCancelRow(this, top, OKbtn, Cancelbtn);

    ktgh = new Dataset(this);
    ktgh->setKeyField(QStringLiteral("ID"));
    Msz = new Dataset(this);
    Msz->setKeyField(QStringLiteral("ID"));

    connect(OKbtn, &QPushButton::clicked, this, &TFrmBeszlatet::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmBeszlatet::CancelbtnClick);
    connect(btnmegys, &QToolButton::clicked, this, &TFrmBeszlatet::btnmegysClick);
    connect(BtnAfa, &QToolButton::clicked, this, &TFrmBeszlatet::BtnAfaClick);
    connect(BtnKtgNem, &QToolButton::clicked, this, &TFrmBeszlatet::BtnKtgNemClick);
    connect(ktgbtn, &QToolButton::clicked, this, &TFrmBeszlatet::ktgbtnClick);
    connect(mszbtn, &QToolButton::clicked, this, &TFrmBeszlatet::mszbtnClick);
    // Choosing a VAT key recomputes the amounts at once, unless Cancel has the focus.
    connect(AfaId, &QComboBox::activated, this, [this] {
        if (QApplication::focusWidget() != Cancelbtn)
            followAmounts();
    });
    new DialogKeys(this, Cancelbtn);
    m_exits = new ExitChecks(this, Cancelbtn);
    // The amount fields' exit checks always pass; they only recompute.
    m_exits->watch(mennyi, [this] {
        followAmounts();
        return true;
    });
    m_exits->watch(ear, [this] {
        earExit();
        return true;
    });
    m_exits->watch(NettoFt, [this] {
        NettoFtExit();
        return true;
    });
    m_exits->watch(AfaFt, [this] {
        AfaFtExit();
        return true;
    });
    m_exits->watch(AfaId, [this] { return AfaIdExit(); });
    m_exits->watch(JogcimId, [this] { return JogcimIdExit(); });
    InvoiceLists::standalone(false, Beszlaf, Beszlat);
    InvoiceWindow::listsFor(parent, Beszlaf, Beszlat);
    FormCreate();
}

TFrmBeszlatet::~TFrmBeszlatet()
{
    FormClose();
}

void TFrmBeszlatet::FormCreate()
{
    tryDb(this, [&] {
        relist(this, dm->Jogcim_view, "JOGNEV");
        // A supplier's invoice may carry a key of every kind (reduced, zero, exempt,
        // reverse charge): the list, and the picker beside it, show them all.
        dm->Afa_view->clearFilter();
        relist(this, dm->Afa_view, "NEV");
        // Cost centres are those of the current condominium, and work numbers below are likewise
        // the condominium's, ordered by name.
        CostCentres::setList(ktgh, AktThazId);
        ktgh->open();
        Msz->setSql(QStringLiteral("Select * from Msz Where Thazid = ? Order By Nev"), {AktThazId});
        Msz->open();
        relist(this, dm->Me_View, "ME");
    });
    Egyseg->setListSource(dm->Me_View, QStringLiteral("ME"), QStringLiteral("ME"));
    AfaId->setListSource(dm->Afa_view, QStringLiteral("ID"), QStringLiteral("NEV"));
    JogcimId->setListSource(dm->Jogcim_view, QStringLiteral("ID"), QStringLiteral("JOGNEV"));
    Koltseghely->setListSource(ktgh, QStringLiteral("ID"), QStringLiteral("NEV"));
    Munkaszam->setListSource(Msz, QStringLiteral("ID"), QStringLiteral("NEV"));
    EditMode = 0;
    // Each picker button shows only when LookupPickers::mayOpen allows it.
    btnmegys->setVisible(LookupPickers::mayOpen(215));
    BtnAfa->setVisible(LookupPickers::mayOpen(241));
    BtnKtgNem->setVisible(LookupPickers::mayOpen(255));
    ktgbtn->setVisible(LookupPickers::mayOpen(251));
    mszbtn->setVisible(LookupPickers::mayOpen(252));
}

void TFrmBeszlatet::FormClose()
{
    // Both done and the destructor call FormClose, so the flag makes it run once.
    if (m_closed || !dm)
        return;
    m_closed = true;
    m_exits->cancel();
    dm->Jogcim_view->setSort(QString());
    dm->Jogcim_view->close();
    dm->Afa_view->setSort(QString());
    // The VAT list's filter is cleared along with its sort, so later users of the shared list see
    // every key.
    dm->Afa_view->clearFilter();
    dm->Afa_view->close();
    ktgh->close();
    Msz->close();
    dm->Me_View->close();
}

void TFrmBeszlatet::loadCurrent()
{
    const Dataset* t = Beszlat;
    auto v = [t](const char* f) { return t->value(QString::fromLatin1(f)); };
    m_itemId = v("ID").toInt();
    m_kartonId = v("KARTONID").toInt();
    tetel->setText(v("TETEL").toString());
    JogcimId->setKeyValue(keyOrNull(v("JOGCIMID")));
    AfaId->setKeyValue(keyOrNull(v("AFAID")));
    // Rate and mark are taken from the saved item, not the VAT list, and change only when
    // takeVatKey finds the chosen key.
    Kulcs = v("AFAKULCS").toDouble();
    AfaJel = v("AFAJEL").toString();
    NettoFt->SetValue(v("NETTOFT").toDouble());
    AfaFt->SetValue(v("AFAFT").toDouble());
    BruttoFt->SetValue(v("BRUTTOFT").toDouble());
    Koltseghely->setKeyValue(keyOrNull(v("KTGH")));
    Munkaszam->setKeyValue(keyOrNull(v("MSZ")));
    Mgj->setText(v("MGJ").toString());
    mennyi->SetValue(v("MENNYISEG").toDouble());
    const QString me = v("ME").toString();
    // An empty unit becomes no choice in the combo.
    Egyseg->setKeyValue(me.isEmpty() ? QVariant() : QVariant(me));
    ear->SetValue(v("EGYSEGAR").toDouble());
}

void TFrmBeszlatet::Fill(bool isNew)
{
    const Dataset* f = Beszlaf;
    BizSzam->setText(f->value(QStringLiteral("BIZSZAM")).toString());
    Szamlaszam->setText(f->value(QStringLiteral("SZAMLASZAM")).toString());
    // The stamp is cleared so that a new item carries none from an earlier edit.
    m_stamp = RowStamp();
    if (isNew) {
        EditMode = 1;
        m_itemId = m_kartonId = 0;
        int pos = 1;
        // The position is asked from the server only when the list holds items, so the first item
        // gets 1. A read failure is only logged, and 1 is used.
        if (Beszlat->isOpen() && !Beszlat->isEmpty()) {
            try {
                pos = Beszla::nextPosition(f->value(QStringLiteral("THAZID")).toInt(),
                                           f->value(QStringLiteral("EV")).toInt(),
                                           f->value(QStringLiteral("BIZSZAM")).toLongLong());
            } catch (const DbError& e) {
                logDbError(e, this, "TFrmBeszlatet::Fill");
                pos = 1;
            }
        }
        tetel->setText(QString::number(pos));
        for (DbLookupCombo* c : {JogcimId, AfaId, Egyseg, Koltseghely, Munkaszam})
            c->setKeyValue(QVariant());
        for (TNumEdit* e : {NettoFt, AfaFt, BruttoFt, mennyi, ear})
            e->SetValue(0);
        Kulcs = 0;
        AfaJel.clear();
        Mgj->clear();
    } else {
        EditMode = 2;
        m_stamp = beginRowEdit(this, Beszlat, QStringLiteral("BESZLAT"));
        loadCurrent();
        const bool locked = f->value(QStringLiteral("STORNO")).toInt() == 1 ||
                            f->value(QStringLiteral("STORNOZVA")).toInt() == 1;
        // For a storno or reversed head every amount, unit, key, title and picker field is
        // disabled; only the description stays editable.
        if (locked) {
            for (QWidget* w : std::initializer_list<QWidget*>{
                     mennyi, Egyseg, btnmegys, ear, NettoFt, AfaId, BtnAfa, AfaFt, BruttoFt,
                     JogcimId, BtnKtgNem, Koltseghely, ktgbtn, Munkaszam, mszbtn})
                w->setEnabled(false);
        }
    }
    // The item number is padded to two digits, so 3 shows as "03".
    tetel->setText(PadLeft(QLatin1Char('0'), tetel->text(), 2));
    // m_amounts remembers the inputs as loaded, so the first exit compares against them.
    m_amounts.reset(amountInputs());
}

void TFrmBeszlatet::earExit()
{
    followAmounts();
}

SzlaEdit::ItemAmounts::Inputs TFrmBeszlatet::amountInputs() const
{
    // The VAT key is passed as an int, or as null when there is none or it is not positive.
    const QVariant key = keyOrNull(AfaId->keyValue());
    return {mennyi->Value(),
            ear->Value(),
            NettoFt->Value(),
            AfaFt->Value(),
            key.isNull() ? QVariant() : QVariant(key.toInt()),
            Kulcs};
}

void TFrmBeszlatet::followAmounts()
{
    // The key is read first so that Kulcs matches the chosen key before the amounts are computed.
    takeVatKey();
    SzlaEdit::Amounts a;
    // update returns false when nothing has to change; otherwise a holds the three amounts to
    // show.
    if (!m_amounts.update(amountInputs(), &a))
        return;
    NettoFt->SetValue(a.netto);
    AfaFt->SetValue(a.afa);
    BruttoFt->SetValue(a.brutto);
    // The fields may round what they were given.
    m_amounts.reset(amountInputs());
}

bool TFrmBeszlatet::takeVatKey()
{
    // With no key, or a key missing from Afa_view, Kulcs and AfaJel keep their earlier values.
    if (!AfaId->hasValue())
        return false;
    const int row = dm->Afa_view->findRow(QStringLiteral("ID"), AfaId->keyValue());
    if (row < 0)
        return false;
    Kulcs = dm->Afa_view->value(row, QStringLiteral("KULCS")).toDouble();
    AfaJel = dm->Afa_view->value(row, QStringLiteral("AFAJEL")).toString();
    return true;
}

void TFrmBeszlatet::NettoFtExit()
{
    followAmounts();
}

void TFrmBeszlatet::AfaFtExit()
{
    followAmounts();
}

bool TFrmBeszlatet::refuse(QWidget* field, const QString& text)
{
    // With empty text only the focus moves back; OK uses this form after the exit check has
    // already spoken.
    if (!text.isEmpty())
        Dialogs::error(this, text);
    m_exits->refocus(field);
    return false;
}

bool TFrmBeszlatet::AfaIdExit()
{
    // The key has to be positive; once it is, the amounts follow its rate.
    if (!AfaId->hasValue() || AfaId->keyValue().toInt() <= 0)
        return refuse(AfaId, QStringLiteral("Töltse ki az ÁFA kulcsot!"));
    followAmounts();
    return true;
}

bool TFrmBeszlatet::JogcimIdExit()
{
    // The title is checked only when changing an item in single-entry books with a title chosen.
    // New items already get the restricted list from TFrmBeszla::openItem.
    if (EditMode != 2 || AktFkvTipus != 0 || !JogcimId->hasValue())
        return true;
    bool allowed = true;
    try {
        allowed = Beszla::titleAllowedSingleEntry(JogcimId->keyValue().toInt());
    } catch (const DbError& e) {
        // When the check cannot be read, the title is refused with the error's user text.
        logDbError(e, this, "TFrmBeszlatet::JogcimIdExit");
        return refuse(JogcimId, e.userText());
    }
    return allowed ||
           refuse(JogcimId, QStringLiteral(
                                "Egyszeres könyvelésnél nem lehet Bevétel / Kiadás típusú jogcímet "
                                "választani számlához!"));
}

void TFrmBeszlatet::OKbtnClick()
{
    // OK takes the focus first, and then flush runs the pending exit checks; any refusal stops the
    // save.
    OKbtn->setFocus();
    if (!m_exits->flush())
        return;
    m_exits->cancel();
    // The VAT key is checked once more, because a save needs a positive key.
    if (!AfaId->hasValue() || AfaId->keyValue().toInt() <= 0) {
        refuse(AfaId, QString());
        return;
    }
    const Dataset* f = Beszlaf;
    Beszla::Item it;
    // A new item saves with id and karton 0; a changed one uses the values cached by loadCurrent.
    it.id = EditMode == 1 ? 0 : m_itemId;
    it.kartonId = EditMode == 1 ? 0 : m_kartonId;
    it.thazId = f->value(QStringLiteral("THAZID")).toInt();
    it.ev = f->value(QStringLiteral("EV")).toInt();
    it.bizszam = f->value(QStringLiteral("BIZSZAM")).toLongLong();
    it.tetel = tetel->text().toInt();
    it.jogcimId = JogcimId->keyValue();
    it.afaId = AfaId->keyValue();
    it.afaKulcs = Kulcs;
    it.afaJel = AfaJel;
    it.netto = NettoFt->Value();
    it.afa = AfaFt->Value();
    it.brutto = BruttoFt->Value();
    it.ktgh = keyOrNull(Koltseghely->keyValue());
    it.msz = keyOrNull(Munkaszam->keyValue());
    it.mgj = Mgj->text();
    it.mennyiseg = mennyi->Value();
    it.me = Egyseg->hasValue() ? Egyseg->keyValue().toString() : QString();
    it.egysegar = ear->Value();
    int newId = 0;
    try {
        newId = saveChecked(m_stamp, [&] {
            return retrySave([&] { return Beszla::saveItem(it); },
                             {QString::fromLatin1(Beszla::kItemNumberKey)});
        });
    } catch (const RowChangedError& e) {
        // On a changed row the reload also resets m_amounts, so later edits compare against the
        // reloaded amounts.
        answerRowChanged(this, e, m_stamp, Beszlat, QStringLiteral("ID"), [this] {
            loadCurrent();
            m_amounts.reset(amountInputs());
        });
        return;
    } catch (const DbError& e) {
        // What was typed stays for another try.
        if (!Beszlat->isOpen())
            BnkDialogs::reRead(this, Beszlat, QString(), QVariant());
        showDbError(this, e);
        return;
    }
    // The heads are re-read positioned on this head's number, and the items on the saved id.
    BnkDialogs::reRead(this, Beszlaf, QStringLiteral("BIZSZAM"), it.bizszam);
    BnkDialogs::reRead(this, Beszlat, QStringLiteral("ID"), newId);
    p->setEnabled(false);
    EditMode = 0;
    accept();
}

void TFrmBeszlatet::CancelbtnClick()
{
    m_exits->cancel();
    EditMode = 0;
    // The form is disabled before rejecting, as after a save.
    p->setEnabled(false);
    QDialog::reject();
}

void TFrmBeszlatet::reject()
{
    CancelbtnClick();
}

void TFrmBeszlatet::done(int r)
{
    // done covers accept and reject, so the lists are closed once either way.
    FormClose();
    QDialog::done(r);
}

void TFrmBeszlatet::btnmegysClick()
{
    TFrmMe w(this);
    w.setPickerMode();
    w.exec();
    // After the picker the shared list gets the editor's order back and the combo reloads. The
    // picked unit is set only when the picker returned one.
    relist(this, dm->Me_View, "ME");
    Egyseg->reload();
    if (!w.SelectedMe.isEmpty())
        Egyseg->setKeyValue(w.SelectedMe);
}

void TFrmBeszlatet::BtnAfaClick()
{
    TFrmAFAKulcs w(this);
    w.setPickerMode();
    w.exec();
    relist(this, dm->Afa_view, "NEV");
    AfaId->reload();
    if (w.SelectedId > 0)
        AfaId->setKeyValue(w.SelectedId);
}

void TFrmBeszlatet::BtnKtgNemClick()
{
    TFrmJogCim w(this);
    w.setPickerMode();
    w.exec();
    relist(this, dm->Jogcim_view, "JOGNEV");
    JogcimId->reload();
    if (w.SelectedId > 0)
        JogcimId->setKeyValue(w.SelectedId);
}

void TFrmBeszlatet::ktgbtnClick()
{
    TFrmKTGH w(this);
    // The cost-centre picker is given the current condominium; pickInto then brings its choice
    // into ktgh and Koltseghely.
    w.ThazId = AktThazId;
    BnkDialogs::pickInto(this, w, ktgh, Koltseghely);
}

void TFrmBeszlatet::mszbtnClick()
{
    TFrmMSZ w(this);
    BnkDialogs::pickInto(this, w, Msz, Munkaszam);
}

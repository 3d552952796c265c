/*
 * Runs the dialog for one item of an outgoing invoice, with EditMode 1 for a new item and 2 for a
 * change. Fill reads the head's number from Kiszlaf and then either proposes the next position or
 * loads the current Kiszlat row. showEvent then locks most fields if the head is already closed.
 * Choosing a product fills text, unit, price, SZJ, title and VAT. A change of quantity, price or
 * VAT key recomputes net, VAT and gross through Kiszla::itemAmounts. OKbtnClick validates, saves
 * with retry and row-change checks, and re-reads both the head list and the item list.
 */
#include "documents/frmkiszlatet.h"

#include "cashbank/bnkdialogs.h"
#include "core/controls/dialogkeys.h"
#include "core/aktctx.h"
#include "core/controls/dialogparts.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/exitchecks.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/saveretry.h"
#include "core/trydb.h"
#include "documents/invoicelists.h"
#include "documents/invoicewindow.h"
#include "documents/kiszla.h"
#include "documents/kiszlaedit.h"
#include "documents/szlaedit.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

// Treats null, invalid and blank values, and the text "0", as no key. So a combo holding key 0
// counts as unset: QVariant(0) becomes "0", which is empty here.
bool emptyKey(const QVariant& v)
{
    return v.isNull() || !v.isValid() || v.toString().trimmed().isEmpty()
           || v.toString() == QLatin1String("0");
}

} // namespace

using KiszlaEdit::keyOrNull;

// The three totals are read-only and take no focus, because dbChange derives them. Sor1, Sor2 and
// Mgj hold at most 50 characters and Szj at most 15. Both quantity and price recompute on every
// text change. Choosing a VAT key takes its rate only when the combo has a value.
TFrmKiszlatet::TFrmKiszlatet(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Kimenő számla tétele"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* top = new QVBoxLayout(this);
    p = new QWidget(this);
    auto* form = new QFormLayout(p);
    BizSzam = new QLineEdit(p);
    BizSzam->setEnabled(false);
    form->addRow(QStringLiteral("bizonylatszám"), BizSzam);
    Szamlaszam = new QLineEdit(p);
    Szamlaszam->setEnabled(false);
    form->addRow(QStringLiteral("Számla száma"), Szamlaszam);
    tetel = new QLineEdit(p);
    tetel->setEnabled(false);
    form->addRow(QStringLiteral("Tétel:"), tetel);
    szt = new DbLookupCombo(p);
    form->addRow(QStringLiteral("Tétel szöveg kiválasztás:"), szt);
    Sor1 = new QLineEdit(p);
    Sor1->setMaxLength(50);
    Sor2 = new QLineEdit(p);
    Sor2->setMaxLength(50);
    form->addRow(QStringLiteral("Szöveg:"), Sor1);
    form->addRow(QString(), Sor2);
    db = DialogParts::numEdit(p, 2);
    form->addRow(QStringLiteral("Mennyiség:"), db);
    Me = new DbLookupCombo(p);
    form->addRow(QStringLiteral("Egység:"), Me);
    Ar = DialogParts::numEdit(p, 4);
    form->addRow(QStringLiteral("Egységár:"), Ar);
    Szj = new QLineEdit(p);
    Szj->setMaxLength(15);
    form->addRow(QStringLiteral("SZJ/Vámtrifa szám:"), Szj);
    JogcimId = new DbLookupCombo(p);
    form->addRow(QStringLiteral("jogcím:"), JogcimId);
    AfaId = new DbLookupCombo(p);
    form->addRow(QStringLiteral("ÁFA mértéke:"), AfaId);
    NettoFt = DialogParts::numEdit(p, 0);
    AfaFt = DialogParts::numEdit(p, 0);
    BruttoFt = DialogParts::numEdit(p, 0);
    for (TNumEdit* e : {NettoFt, AfaFt, BruttoFt}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    form->addRow(QStringLiteral("Nettó:"), NettoFt);
    form->addRow(QStringLiteral("ÁFA:"), AfaFt);
    form->addRow(QStringLiteral("Bruttó:"), BruttoFt);
    Koltseghely = new DbLookupCombo(p);
    form->addRow(QStringLiteral("Költséghely:"), Koltseghely);
    Mgj = new QLineEdit(p);
    Mgj->setMaxLength(50);
    form->addRow(QStringLiteral("Megjegyzés:"), Mgj);
    top->addWidget(p);
    BnkDialogs::okCancelRow(this, top, OKbtn, Cancelbtn);

    Termek = new Dataset(this);
    MeList = new Dataset(this);
    Jogcim = new Dataset(this);
    Afa = new Dataset(this);
    ktgh = new Dataset(this);

    connect(OKbtn, &QPushButton::clicked, this, &TFrmKiszlatet::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmKiszlatet::CancelbtnClick);
    connect(db, &QLineEdit::textChanged, this, &TFrmKiszlatet::dbChange);
    connect(Ar, &QLineEdit::textChanged, this, &TFrmKiszlatet::dbChange);
    connect(AfaId, &QComboBox::activated, this, [this] {
        if (AfaId->hasValue())
            takeVatKey();
    });
    connect(szt, &QComboBox::activated, this, &TFrmKiszlatet::sztExit);
    new DialogKeys(this, Cancelbtn);
    m_exits = new ExitChecks(this, Cancelbtn);
    m_exits->watch(Sor1, [this] { return Sor1Exit(); });
    m_exits->watch(Szj, [this] { return SzjExit(); });
    m_exits->watch(AfaId, [this] { return AfaIdExit(); });
    m_exits->watch(JogcimId, [this] { return JogcimIdExit(); });
    m_exits->watch(szt, [this] {
        sztExit();
        return true;
    });
    InvoiceLists::standalone(true, Kiszlaf, Kiszlat);
    InvoiceWindow::listsFor(parent, Kiszlaf, Kiszlat);
    FormCreate();
}

TFrmKiszlatet::~TFrmKiszlatet() = default;

// The five lists open inside one tryDb block, and the combos are bound afterwards either way. The
// unit combo uses ME both as its key and as its shown text.
void TFrmKiszlatet::FormCreate()
{
    tryDb(this, [&] {
        Kiszla::openProducts(Termek);
        Kiszla::openUnits(MeList);
        Kiszla::openTitles(Jogcim);
        Kiszla::openVatKeys(Afa);
        Kiszla::openCostCentres(ktgh, AktThazId);
    });
    szt->setListSource(Termek, QStringLiteral("ID"), QStringLiteral("NEV"));
    Me->setListSource(MeList, QStringLiteral("ME"), QStringLiteral("ME"));
    JogcimId->setListSource(Jogcim, QStringLiteral("ID"), QStringLiteral("JOGNEV"));
    AfaId->setListSource(Afa, QStringLiteral("ID"), QStringLiteral("NEV"));
    Koltseghely->setListSource(ktgh, QStringLiteral("ID"), QStringLiteral("NEV"));
    EditMode = 0;
}

// m_closedChecked is reset so showEvent checks the head again for this fill. The document number
// is 0 when there is no head list.
void TFrmKiszlatet::Fill(bool isNew)
{
    NewId = 0;
    m_closedChecked = false;
    m_bizszam = Kiszlaf ? Kiszlaf->value(QStringLiteral("BIZSZAM")).toInt() : 0;
    BizSzam->setText(QString::number(m_bizszam));
    Szamlaszam->setText(Kiszlaf ? Kiszlaf->value(QStringLiteral("SZAMLASZAM")).toString()
                                : QString());
    int pos = 1;
    m_stamp = RowStamp();
    if (isNew) {
        EditMode = 1;
        m_id = 0;
        m_kartonId = 0;
        try {
            // If the position query fails, the error is only logged and numbering starts at 1.
            pos = Kiszla::nextPosition(AktThazId, AktEv, m_bizszam);
        } catch (const DbError& e) {
            logDbError(e, this, "TFrmKiszlatet::Fill");
            pos = 1;
        }
        for (DbLookupCombo* c : {JogcimId, AfaId, szt, Me, Koltseghely})
            c->setKeyValue(QVariant());
        // The rate is cleared with the VAT key, so amounts computed before a VAT key is chosen use
        // a rate of 0.
        m_kulcs = 0;
        m_afajel.clear();
        db->SetValue(0);
        Ar->SetValue(0);
        for (QLineEdit* e : {Sor1, Sor2, Szj, Mgj})
            e->clear();
        for (TNumEdit* e : {NettoFt, AfaFt, BruttoFt})
            e->SetValue(0);
    } else {
        EditMode = 2;
        // The stored AFAKULCS and AFAJEL are loaded instead of being read from the VAT key. An
        // item therefore keeps its saved rate until a VAT key is chosen again.
        m_stamp = beginRowEdit(this, Kiszlat, QStringLiteral("KISZLAT"));
        const Dataset* t = Kiszlat;
        m_id = t->value(QStringLiteral("ID")).toInt();
        m_kartonId = t->value(QStringLiteral("KARTONID")).toInt();
        pos = t->value(QStringLiteral("TETEL")).toInt();
        JogcimId->setKeyValue(keyOrNull(t->value(QStringLiteral("JOGCIMID"))));
        AfaId->setKeyValue(keyOrNull(t->value(QStringLiteral("AFAID"))));
        m_kulcs = t->value(QStringLiteral("AFAKULCS")).toDouble();
        m_afajel = t->value(QStringLiteral("AFAJEL")).toString();
        Mgj->setText(t->value(QStringLiteral("MGJ")).toString());
        db->SetValue(t->value(QStringLiteral("DB")).toDouble());
        Ar->SetValue(t->value(QStringLiteral("AR")).toDouble());
        Me->setKeyValue(keyOrNull(t->value(QStringLiteral("ME"))));
        Szj->setText(t->value(QStringLiteral("SZJ")).toString());
        szt->setKeyValue(keyOrNull(t->value(QStringLiteral("SZT"))));
        Sor1->setText(t->value(QStringLiteral("SOR1")).toString());
        Sor2->setText(t->value(QStringLiteral("SOR2")).toString());
        Koltseghely->setKeyValue(keyOrNull(t->value(QStringLiteral("KTGH"))));
        NettoFt->SetValue(t->value(QStringLiteral("NETTOFT")).toDouble());
        AfaFt->SetValue(t->value(QStringLiteral("AFAFT")).toDouble());
        BruttoFt->SetValue(t->value(QStringLiteral("BRUTTOFT")).toDouble());
    }
    // Pads the position to two digits: 3 becomes "03", 12 stays "12" and 123 stays "123".
    tetel->setText(QString::number(pos).rightJustified(2, QLatin1Char('0')));
}

void TFrmKiszlatet::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only an item opened for change is checked: a view (the panel disabled) shows it as is.
    if (EditMode != 2 || !p->isEnabled() || m_closedChecked)
        return;
    // showEvent fires on every show, so the flag limits the database check to once per Fill.
    // JogcimId, Mgj and tetel are not part of the lock.
    m_closedChecked = true;
    bool closed = false;
    tryDb(this, [&] { closed = Kiszla::headClosed(AktThazId, AktEv, m_bizszam); });
    for (QWidget* w : std::initializer_list<QWidget*>{szt, Sor1, Sor2, db, Me, Ar, Szj, NettoFt,
                                                      AfaId, AfaFt, Koltseghely, BruttoFt})
        w->setEnabled(!closed);
    // Said once the dialog is on the screen: a message box run while the dialog is still
    // being shown leaves it an empty frame.
    if (closed)
        QTimer::singleShot(0, this, [this] {
            Dialogs::warning(this, QStringLiteral("A kimenő számla már le van zárva, ezért "
                                                  "bizonyos adatok módosítása le van tiltva."));
        });
}

// Net comes from itemAmounts. NettoFtChange then sets VAT and gross only when a VAT key is chosen.
// Without one they keep their old values.
void TFrmKiszlatet::dbChange()
{
    const Kiszla::Amounts a = Kiszla::itemAmounts(db->Value(), Ar->Value(), m_kulcs);
    NettoFt->SetValue(a.netto);
    NettoFtChange();
}

void TFrmKiszlatet::NettoFtChange()
{
    if (!AfaId->hasValue())
        return;
    const Kiszla::Amounts a = Kiszla::itemAmounts(db->Value(), Ar->Value(), m_kulcs);
    AfaFt->SetValue(a.afa);
    BruttoFt->SetValue(a.brutto);
}

// A key missing from Afa keeps the previous rate and mark, but the amounts are still recomputed.
void TFrmKiszlatet::takeVatKey()
{
    const int row = Afa->findRow(QStringLiteral("ID"), AfaId->keyValue());
    if (row >= 0) {
        m_kulcs = Afa->value(row, QStringLiteral("KULCS")).toDouble();
        m_afajel = Afa->value(row, QStringLiteral("AFAJEL")).toString();
    }
    NettoFtChange();
}

// Returns false every time, so the exit callbacks can return its result directly to refuse leaving
// the field.
bool TFrmKiszlatet::refuse(QWidget* field, const QString& text)
{
    Dialogs::error(this, text);
    m_exits->refocus(field);
    return false;
}

// A valid key also refreshes the rate, so OK saves a rate that matches the chosen key.
bool TFrmKiszlatet::AfaIdExit()
{
    if (emptyKey(AfaId->keyValue()))
        return refuse(AfaId, QStringLiteral("Az ÁFA megadása kötelező"));
    takeVatKey();
    return true;
}

// A new item takes every product value. A changed item fills only an empty text, SZJ or unit, a
// zero price, or a title or VAT key that emptyKey treats as unset. For example, editing an item
// priced 1500 keeps that price, while an item priced 0 takes the product's AR. The amounts are
// recomputed at the end either way.
void TFrmKiszlatet::sztExit()
{
    if (!szt->hasValue())
        return;
    const int row = Termek->findRow(QStringLiteral("ID"), szt->keyValue());
    if (row < 0)
        return;
    const bool all = EditMode == 1;
    auto v = [&](const char* f) { return Termek->value(row, QString::fromLatin1(f)); };
    if (all || Sor1->text().trimmed().isEmpty()) {
        Sor1->setText(v("NEV1").toString());
        Sor2->setText(v("NEV2").toString());
    }
    if (all || !Me->hasValue())
        Me->setKeyValue(keyOrNull(v("ME")));
    if (all || Ar->Value() == 0)
        Ar->SetValue(v("AR").toDouble());
    if (all || Szj->text().trimmed().isEmpty())
        Szj->setText(v("SZJ").toString());
    if (all || emptyKey(JogcimId->keyValue()))
        JogcimId->setKeyValue(keyOrNull(v("JOGCIMID")));
    if (all || emptyKey(AfaId->keyValue())) {
        AfaId->setKeyValue(keyOrNull(v("AFAID")));
        if (AfaId->hasValue())
            takeVatKey();
    }
    dbChange();
}

bool TFrmKiszlatet::Sor1Exit()
{
    if (Sor1->text().trimmed().isEmpty())
        return refuse(Sor1, QStringLiteral("A tétel szöveg első sor megadása kötelező"));
    return true;
}

bool TFrmKiszlatet::SzjExit()
{
    if (Szj->text().trimmed().isEmpty())
        return refuse(Szj, QStringLiteral("SZJ/Vámtarifa szám megadása kötelező"));
    return true;
}

// Only a changed item in single-entry books is checked; new items already get the narrowed title
// list from the window's openItem. A database error refuses the title with the error's user text.
bool TFrmKiszlatet::JogcimIdExit()
{
    if (EditMode != 2 || AktFkvTipus != 0 || !JogcimId->hasValue())
        return true;
    bool allowed = true;
    try {
        allowed = Kiszla::titleAllowedSingleEntry(JogcimId->keyValue().toInt());
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmKiszlatet::JogcimIdExit");
        return refuse(JogcimId, e.userText());
    }
    if (!allowed)
        return refuse(JogcimId,
                      QStringLiteral("Egyszeres könyvelésnél nem lehet Bevétel / Kiadás / "
                                     "Kötelezettség típusú jogcímet választani számlához!"));
    return true;
}

// At OK only the text, SZJ and VAT are required again; JogcimIdExit is not rerun.
void TFrmKiszlatet::OKbtnClick()
{
    if (!m_exits->flush())
        return;
    m_exits->cancel();
    if (!Sor1Exit() || !SzjExit() || !AfaIdExit())
        return;
    Kiszla::Item it;
    it.id = EditMode == 1 ? 0 : m_id;
    it.tetel = tetel->text().toInt();
    it.jogcimId = JogcimId->keyValue();
    it.afaId = AfaId->keyValue();
    it.afakulcs = m_kulcs;
    it.afajel = m_afajel;
    it.db = db->Value();
    it.ar = Ar->Value();
    it.me = Me->keyValue();
    it.szj = Szj->text();
    it.szt = szt->keyValue();
    it.sor1 = Sor1->text();
    it.sor2 = Sor2->text();
    it.mgj = Mgj->text();
    it.ktgh = Koltseghely->keyValue();
    it.kartonId = EditMode == 1 ? 0 : m_kartonId;
    int newId = 0;
    try {
        // retrySave receives Kiszla::kItemNumberKey as its key list, which the head dialog's save
        // does not pass. On a row change, Fill(false) reloads the row and takes a fresh stamp.
        newId = saveChecked(m_stamp, [&] {
            return retrySave(
                [&] { return Kiszla::saveItem(it, AktThazId, AktEv, m_bizszam, AktFkvTipus); },
                {QString::fromLatin1(Kiszla::kItemNumberKey)});
        });
    } catch (const RowChangedError& e) {
        answerRowChanged(this, e, m_stamp, Kiszlat, QStringLiteral("ID"), [this] { Fill(false); });
        return;
    } catch (const DbError& e) {
        // The input stays for another try.
        showDbError(this, e);
        return;
    }
    NewId = newId;
    // After saving, the head list is re-read on the same document number and the item list on the
    // saved item's ID.
    if (Kiszlaf)
        BnkDialogs::reRead(this, Kiszlaf, QStringLiteral("BIZSZAM"), m_bizszam);
    if (Kiszlat && Kiszlat->isOpen())
        BnkDialogs::reRead(this, Kiszlat, QStringLiteral("ID"), newId);
    EditMode = 0;
    accept();
}

void TFrmKiszlatet::CancelbtnClick()
{
    m_exits->cancel();
    EditMode = 0;
    QDialog::reject();
}

// Escape and the window's close button end here too, so they reset EditMode just as Cancel does.
void TFrmKiszlatet::reject()
{
    CancelbtnClick();
}

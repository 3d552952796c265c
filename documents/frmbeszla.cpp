/*
 * The incoming-invoice window. InvoiceWindow drives the lists of heads and items from the kKind
 * description, and this class adds the posting and transfer-order buttons and the head and item
 * dialogs. updateButtons enables buttons from Beszla's rules on the current head and item.
 * openHead and openItem run TFrmBeszlaFEj and TFrmBeszlatet. askPostingDate reuses the head dialog
 * to ask only a date.
 */
#include "documents/frmbeszla.h"

#include "cashbank/bnkdialogs.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/trydb.h"
#include "documents/beszla.h"
#include "documents/frmatutmegb.h"
#include "documents/frmbeszlafej.h"
#include "documents/frmbeszlatet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace
{

// Describes incoming invoices to InvoiceWindow: the titles and search texts, the column captions
// of heads and items, the document-number range type S, and the Beszla functions that open,
// delete, post and unpost.
const InvoiceKind kKind{
    .title = "Beérkezett számlák",
    .search = {"Betű/szám leütésével kereshetünk", "Ezt keressük az adatbázisban",
               "Betű/szam leütésével keresünk"},
    .outgoing = false,
    .bizsType = "S",
    .postRight = 421,
    .postedCaption = "Könyvelve",
    .numberCaption = " Bizonylatszám",
    .headColumns = {{"KDSTR", "Könyv.dátuma"}, {"STRN", "Stornó"}, {"STRNVA", "Stornózva"}},
    .itemColumns = {{"TETEL", "Poz."},
                    {"JOGCIM", "jogcím"},
                    {"NETTOFT", "Nettó Ft."},
                    {"AFAKULCS", "Adó %"},
                    {"AFAFT", "ÁFA Ft."},
                    {"BRUTTOFT", "Bruttó Ft."},
                    {"MGJ", "Megjegyzés"}},
    .strictRefusal = nullptr,
    .reversedStornoRefusal = "Nem Stornózható!\nStornózott számla!",
    .itemBarMovesHeads = false,
    .searchBeforeStretch = false,
    .openHeads = &Beszla::openHeads,
    .openItems = &Beszla::openItems,
    .newRefusal = &Beszla::newHeadRefusal,
    .partnerCount = &Beszla::supplierCount,
    .deleteHead = &Beszla::deleteHead,
    .deleteItem = &Beszla::deleteItem,
    .post = &Beszla::post,
    .unpost = &Beszla::unpost,
};

// Single-entry books offer only the titles an invoice may have while a new item is open;
// the data module's title list gets its command back after.
class SingleEntryTitles
{
public:
    // The swap happens only when on is true. The data module's title list has its SQL and
    // parameters saved, is closed, and is given the single-entry SQL. The destructor closes it and
    // restores both, so the swap lasts exactly as long as the object.
    explicit SingleEntryTitles(bool on) : m_on(on)
    {
        if (!on)
            return;
        Dataset* jc = dm->Jogcim_view;
        m_sql = jc->sql();
        m_params = jc->params();
        jc->close();
        jc->setSql(Beszla::singleEntryTitlesSql());
    }
    ~SingleEntryTitles()
    {
        if (!m_on)
            return;
        dm->Jogcim_view->close();
        dm->Jogcim_view->setSql(m_sql, m_params);
    }

private:
    bool m_on;
    QString m_sql;
    QVariantList m_params;
};

} // namespace

TFrmBeszla::TFrmBeszla(QWidget* parent) : InvoiceWindow(parent, kKind)
{
    // View is another name for the base class's view button.
    View = view;
    // The storno button is moved to sit just before the view button.
    m_headRow->removeWidget(Storno);
    m_headRow->insertWidget(m_headRow->indexOf(view), Storno);
    knyv = button(m_headRow, m_headPanel, "Könyvelés");
    SpeedButton1 = button(m_headRow, m_headPanel, "Átut.megb");
    back = button(m_headRow, m_headPanel, "Vissza");
    m_headRow->addStretch();
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmBeszla::SpeedButton1Click);
    start();
}

void TFrmBeszla::updateButtons()
{
    const Dataset* f = heads();
    const Dataset* t = items();
    // Which buttons are enabled depends on whether the condominium's year is still open. A closed
    // list counts as having no current row and zero rows.
    const bool open = Beszla::isOpen(AktThazId, AktEvLezart);
    const InvoiceHead h = head();
    const Beszla::HeadButtons b =
        Beszla::headButtons(open, f->isOpen() ? f->currentRow() : -1,
                            f->isOpen() ? f->rowCount() : 0, h.posted, h.storno, h.reversed);
    enable(m_heads, b);
    Storno->setEnabled(b.storno);
    knyv->setEnabled(b.knyv);
    enable(m_items, Beszla::itemButtons(open, h.present, h.posted, h.storno, h.reversed,
                                        t->isOpen() ? t->currentRow() : -1,
                                        t->isOpen() ? t->rowCount() : 0));
}

void TFrmBeszla::openHead(bool isNew, bool viewOnly, int editMode)
{
    openHeadWith<TFrmBeszlaFEj>(isNew, viewOnly, editMode);
}

// The head dialog is shown in date-asking mode. datum receives the posting-date edit's value even
// after Cancel, and the function returns true only for CloseCode 0, which OK sets.
bool TFrmBeszla::askPostingDate(QDate& datum)
{
    TFrmBeszlaFEj w(this);
    askDate(w);
    datum = w.Bizdatum->value();
    return w.CloseCode == 0;
}

void TFrmBeszla::SpeedButton1Click()
{
    const Dataset* f = heads();
    // A transfer order needs a head, so an empty list gets a message instead.
    if (f->isEmpty()) {
        Dialogs::info(this, QStringLiteral("Először rögzítsen egy számlát"));
        return;
    }
    QString account;
    // The account is read for the current head's partner; the dialog is then filled with the
    // partner name, gross amount and invoice number, and it fills the payer itself when shown.
    tryDb(this,
          [&] { account = Beszla::partnerAccount(f->value(QStringLiteral("PARTNERID")).toInt()); });
    TfrmAtutMegb w(this);
    w.FillInvoice(f->value(QStringLiteral("PARTNER")).toString(), account,
                  f->value(QStringLiteral("BRUTTOFT")).toDouble(),
                  f->value(QStringLiteral("SZAMLASZAM")).toString());
    w.exec();
}

void TFrmBeszla::openItem(bool isNew, bool viewOnly)
{
    // In single-entry books (AktFkvTipus 0) a new item is offered only the titles single entry
    // allows. The guard restores the list when openItem returns, after the dialog has closed.
    const SingleEntryTitles titles(isNew && AktFkvTipus == 0);
    TFrmBeszlatet w(this);
    run(w, isNew, viewOnly, [&] {
        // A new item takes its description from the head's remark.
        if (isNew)
            w.Mgj->setText(heads()->value(QStringLiteral("MGJ")).toString());
    });
}

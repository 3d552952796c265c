/*
 * Base for the bank and cash day windows: a vertical splitter whose upper pane holds the heads
 * grid and its tool bar, while subclasses add their item lists below and then call openHeadList.
 * Each scroll or open of the heads calls the subclass's headMoved. The subclass re-reads its items
 * there and uses applyHeadRules, applyItemRules and showTotals. Button rules come from
 * BnkStatement, fed by the context and the ZART and KONYVELT flags of the current head. Posting
 * runs the subclass's post inside retrySave and tryDb and always re-reads the heads afterwards.
 */
#include "cashbank/cashbankdaywindow.h"

#include "core/aktctx.h"
#include "core/controls/dialogparts.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/saveretry.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "masterdata/lookuppickers.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

// m_kind is a reference, so the Kind passed in must outlive the window. The heads dataset comes
// from kind.headList with this window as parent.
CashBankDayWindow::CashBankDayWindow(QWidget* parent, const Kind& kind)
    : DayListWindow(parent, kind.searchIdle, kind.searchActive, kind.searchEnded), m_kind(kind)
{
    setWindowTitle(QString::fromUtf8(kind.title));
    m_heads = kind.headList(this);
    auto* top = new QVBoxLayout(this);
    m_split = new QSplitter(Qt::Vertical, this);
    auto* upper = new QWidget(m_split);
    auto* ul = new QVBoxLayout(upper);
    Gridf = list(upper, kind.headGridOptions);
    ul->addWidget(Gridf);
    auto* hb = new QHBoxLayout;
    m_headBar = listBar(hb, upper, m_heads);
    // The bar's buttons are copied into the public members so callers and subclasses can reach
    // them by name.
    first = m_headBar.first;
    prior = m_headBar.prior;
    next = m_headBar.next;
    last = m_headBar.last;
    newBtn = m_headBar.newBtn;
    edit = m_headBar.edit;
    View = m_headBar.view;
    del = m_headBar.del;
    cls = button(hb, upper, "Lezár / felnyit");
    // Jelentes stays nullptr when the Kind has no reportButton, so any use of it must check.
    if (kind.reportButton)
        Jelentes = button(hb, upper, kind.reportButton);
    knyv = button(hb, upper, "Könyvelés");
    Back = button(hb, upper, "Vissza");
    hb->addStretch();
    if (kind.searchInHeads)
        addSearch(hb, upper);
    ul->addLayout(hb);
    top->addWidget(m_split);

    connect(cls, &QToolButton::clicked, this, &CashBankDayWindow::clsClick);
    connect(knyv, &QToolButton::clicked, this, &CashBankDayWindow::knyvClick);
    connect(Back, &QToolButton::clicked, this, &CashBankDayWindow::backClick);
    keys(Gridf, edit, newBtn, del, Back);
    addList(Gridf, View);
}

QLineEdit* CashBankDayWindow::addTotal(QHBoxLayout* line, QWidget* parent, const char* caption)
{
    if (caption)
        line->addWidget(new QLabel(QString::fromUtf8(caption), parent));
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    line->addWidget(e);
    return e;
}

// The signals are connected before the open so that the open itself refreshes the items. headMoved
// runs once more after the columns are set, whatever the open did.
void CashBankDayWindow::openHeadList()
{
    resetSearch();
    connect(m_heads, &Dataset::afterScroll, this, [this] { headMoved(); });
    connect(m_heads, &Dataset::afterOpen, this, [this] { headMoved(); });
    Gridf->setDataset(m_heads);
    tryDb(this, [&] { m_kind.openHeads(*m_heads, AktThazId, AktEv); });
    setColumns(m_heads, m_kind.headColumns);
    headMoved();
}

void CashBankDayWindow::FormActivate()
{
    // Once hidden, the button stays hidden.
    if (!LookupPickers::mayOpen(m_kind.postRight))
        knyv->setVisible(false);
}

void CashBankDayWindow::FormClose()
{
    releaseLists();
}

// Only the exact value 1 counts as set.
bool CashBankDayWindow::headFlag(const char* field) const
{
    return m_heads->value(QString::fromLatin1(field)).toInt() == 1;
}

bool CashBankDayWindow::headClosedOrPosted() const
{
    return headFlag("ZART") || headFlag("KONYVELT");
}

// changedSince answers with an empty text when the head is still open. A failed query counts as
// not open. A non-empty answer is shown as an error, and the list is re-read, staying on the same
// ID.
bool CashBankDayWindow::headStillOpen()
{
    const int id = headId();
    QString how;
    if (!tryDb(this, [&] { how = BnkStatement::changedSince(id, m_kind.cash, {}); }))
        return false;
    if (how.isEmpty())
        return true;
    Dialogs::error(this, how);
    reReadHeads(id);
    return false;
}

// Returns 0 when there are no heads.
int CashBankDayWindow::headId() const
{
    return m_heads->isEmpty() ? 0 : m_heads->value(QStringLiteral("ID")).toInt();
}

// The first part is true while the ThazManagement of AktThazId has not ended, the second while
// AktEvLezart is false.
BnkStatement::Context CashBankDayWindow::context() const
{
    return {!ThazManagement::of(AktThazId).ended, !AktEvLezart};
}

// The current row and the row count are passed so the navigation buttons follow the position. When
// the Kind asks for it, the texts of cls and knyv switch with the ZART and KONYVELT flags.
BnkStatement::HeadButtons CashBankDayWindow::applyHeadRules()
{
    const bool zart = headFlag("ZART");
    const bool konyvelt = headFlag("KONYVELT");
    const BnkStatement::HeadButtons b = BnkStatement::headButtons(
        context(), m_heads->currentRow(), m_heads->rowCount(), zart, konyvelt);
    enable(m_headBar, b);
    cls->setEnabled(b.cls);
    knyv->setEnabled(b.knyv);
    if (m_kind.buttonTextsFollowState) {
        cls->setText(zart ? QStringLiteral("Felnyit") : QStringLiteral("Lezár"));
        knyv->setText(konyvelt ? QStringLiteral("Könyv.törlés") : QStringLiteral("Könyvel"));
    }
    return b;
}

BnkStatement::ItemButtons CashBankDayWindow::applyItemRules(const Bar& b, Dataset* items)
{
    // An item list that is not open counts as having no rows.
    const BnkStatement::ItemButtons i = BnkStatement::itemButtons(
        context(), !m_heads->isEmpty(), headFlag("ZART"), headFlag("KONYVELT"), items->currentRow(),
        items->isOpen() ? items->rowCount() : 0);
    enable(b, i);
    return i;
}

// An ID of 0 or below shows zeros without a query. A DbError is logged and zeros are shown, so a
// failing total never escapes from headMoved. The subclass must create sumjovairas and sumterheles
// before the first head move: first goes to sumjovairas, second to sumterheles.
void CashBankDayWindow::showTotals(int id)
{
    std::pair<double, double> t{0, 0};
    try {
        if (id > 0)
            t = totals(id);
    } catch (const DbError& e) {
        logDbError(e, this, "item totals of the day");
        t = {0, 0};
    }
    sumjovairas->setText(amount(t.first));
    sumterheles->setText(amount(t.second));
}

void CashBankDayWindow::reReadHeads(const QVariant& positionOn)
{
    DialogParts::reRead(this, m_heads, QStringLiteral("ID"), positionOn);
}

// The desk's name is trimmed, then joined to the head's BANKNAP in yyyy.MM.dd form.
QString CashBankDayWindow::itemCaption() const
{
    return m_heads->value(QString::fromLatin1(m_kind.deskField)).toString().trimmed() +
           QStringLiteral(" - ") +
           m_heads->value(QStringLiteral("BANKNAP"))
               .toDate()
               .toString(QStringLiteral("yyyy.MM.dd"));
}

void CashBankDayWindow::showOnly(QWidget* fields, QPushButton* ok, QPushButton* cancel)
{
    DialogParts::viewOnly(fields, ok, cancel);
}

// A posted head (any nonzero KONYVELT) can be neither closed nor reopened. The warning appears
// only when the Kind gives postedNoClose. Otherwise the caption is reopenCaption for a head with
// ZART set and closeCaption for the rest.
void CashBankDayWindow::clsClick()
{
    if (m_heads->isEmpty())
        return;
    if (m_heads->value(QStringLiteral("KONYVELT")).toInt() != 0) {
        if (m_kind.postedNoClose)
            Dialogs::warning(this, QString::fromUtf8(m_kind.postedNoClose));
        return;
    }
    openClosing(QString::fromUtf8(headFlag("ZART") ? m_kind.reopenCaption : m_kind.closeCaption));
}

// The question comes before the closed check, so a refusal follows a yes.
void CashBankDayWindow::knyvClick()
{
    if (m_heads->isEmpty())
        return;
    const bool posted = headFlag("KONYVELT");
    const bool closed = headFlag("ZART");
    if (!Dialogs::yesNo(this,
                        QString::fromUtf8(posted ? m_kind.unpostQuestion : m_kind.postQuestion)))
        return;
    // On a head without ZART, posting is always refused. Taking a posting off is refused only when
    // notClosedIsError. For example, with notClosedIsError false, a posted head that is not closed
    // can still be taken off.
    if (!closed && (m_kind.notClosedIsError || !posted)) {
        const QString text = QString::fromUtf8(m_kind.notClosed);
        if (m_kind.notClosedIsError)
            Dialogs::error(this, text);
        else
            Dialogs::warning(this, text);
        return;
    }
    const int id = headId();
    // FKVBIZ is read from the head before the save and handed to post.
    const int fkvBiz = m_heads->value(QStringLiteral("FKVBIZ")).toInt();
    // Refused when another desk changed the head since the list was read.
    tryDb(this, [&] { retrySave([&] { post(posted, fkvBiz, id); }); });
    // Re-read whether or not the save went through, so the list shows how the head now stands.
    reReadHeads(id > 0 ? QVariant(id) : QVariant());
}

void CashBankDayWindow::backClick()
{
    close();
}

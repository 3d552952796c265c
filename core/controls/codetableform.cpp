/*
 * Runs a modal code-table window: a read-only grid with navigation and New, Change and Delete
 * buttons, a search line, and an edit panel whose accept and cancel buttons end an edit. EditMode
 * switches between browsing, where Panel1 is enabled and the grid takes the keys, and editing,
 * where only GroupBox2 is enabled; FormCreate, enterEditMode and leaveEditMode set these together.
 * While the window is shown, an application-wide event filter sends its keys to handleKey and
 * queues field checks when a checked field loses focus. writeRow, deleteRow, requery and the
 * reposition methods supply the default database steps through CodeTable.
 */
#include "core/controls/codetableform.h"
#include "core/controls/okcancelrow.h"

#include "core/controls/closeask.h"
#include "core/controls/codetable.h"
#include "core/controls/dialogkeys.h"
#include "core/controls/exitchecks.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/controls/radiogroup.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "core/utils.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// The idle text invites typing a search in the grid; the second text shows while a typed key is
// being searched.
const char* const kSearchIdle = "Betű/szam leütésével kereshetünk";
const char* const kSearching = "Ezt keressük az adatbázisban";

QToolButton* toolButton(QToolBar* bar, const QString& text, const QString& hint)
{
    // Tool buttons never take focus, so clicking them leaves Enter and the arrow keys with the
    // grid or the edit fields.
    auto* b = new QToolButton(bar);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    bar->addWidget(b);
    return b;
}

bool isEnterKey(int k)
{
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

} // namespace

TCodeTableForm::TCodeTableForm(QWidget* parent) : QDialog(parent)
{
    // CustomizeWindowHint with only the title hint leaves the title bar without its close button,
    // so the window is left through Vissza or Esc.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    Panel1 = new QWidget(this);
    Grid = new TMTDBGrid(Panel1);
    Grid->setMTOptions(mtCheck | mtMemo | mtSort | mtFind | mtFilter);
    Grid->setReadOnly(true);
    Grid->setRowSelect(true);
    Grid->horizontalHeader()->setStretchLastSection(true);

    ToolBar1 = new QToolBar(Panel1);
    // Unbound: the moves go through firstClick()... as a member's own calls do.
    m_nav = new NavBar(ToolBar1, nullptr, NavBar::Hints::Item, NavBar::Look::Icons);
    ToolBar1->addWidget(m_nav);
    m_nav->handOut(first, prior, next, last);
    for (QToolButton* b : m_nav->buttons())
        b->setFocusPolicy(Qt::NoFocus);
    ToolBar1->addSeparator();
    newBtn = toolButton(ToolBar1, QStringLiteral("Új"), {});
    edit = toolButton(ToolBar1, QStringLiteral("Javít"), {});
    del = toolButton(ToolBar1, QStringLiteral("Töröl"), {});
    ToolBar1->addSeparator();
    back = toolButton(ToolBar1, QStringLiteral("Vissza"), QStringLiteral("Az ablak bezárása"));
    // isPicker compares the back button's text with this design caption, so the relabel in
    // setPickerMode is what marks a picker.
    DesignBackCaption = back->text();

    auto* panelLay = new QVBoxLayout(Panel1);
    panelLay->setContentsMargins(0, 0, 0, 0);
    panelLay->addWidget(Grid, 1);
    panelLay->addWidget(ToolBar1);

    KeresLabel = new QLabel(QString::fromUtf8(kSearchIdle), this);
    Kereses = new QLineEdit(this);
    // The search line only displays what GridKeyPress feeds it; it is enabled just during that
    // call and never takes focus.
    Kereses->setEnabled(false);
    Kereses->setFocusPolicy(Qt::NoFocus);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(KeresLabel);
    searchRow->addWidget(Kereses, 1);

    GroupBox2 = new QGroupBox(this);
    m_panelLayout = new QVBoxLayout(GroupBox2);
    m_fields = new QFormLayout;
    m_panelLayout->addLayout(m_fields);
    footnote = new QLabel(QStringLiteral("* A mező kitöltése kötelező!"), GroupBox2);
    QFont bold = footnote->font();
    bold.setBold(true);
    footnote->setFont(bold);
    m_panelLayout->addWidget(footnote);
    Nav = new QWidget(GroupBox2);
    // okCancelRow creates OKbtn and Cancelbtn through its reference arguments, so both exist from
    // here on.
    QHBoxLayout* navLay = okCancelRow(Nav, OKbtn, Cancelbtn);
    navLay->setContentsMargins(0, 0, 0, 0);
    Nav->setLayout(navLay);
    OKbtn->setToolTip(QStringLiteral("Elfogad"));
    m_panelLayout->addWidget(Nav);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(Panel1, 1);
    lay->addLayout(searchRow);
    lay->addWidget(GroupBox2);

    connect(m_nav, &NavBar::moved, this, [this](NavBar::Move m) {
        // The Move value indexes this table, so the handlers must stay in the order first, prior,
        // next, last.
        void (TCodeTableForm::*clicks[])() = {
            &TCodeTableForm::firstClick, &TCodeTableForm::priorClick, &TCodeTableForm::nextClick,
            &TCodeTableForm::lastClick};
        (this->*clicks[m])();
    });
    connect(newBtn, &QToolButton::clicked, this, &TCodeTableForm::newClick);
    connect(edit, &QToolButton::clicked, this, &TCodeTableForm::editClick);
    connect(del, &QToolButton::clicked, this, &TCodeTableForm::delClick);
    connect(back, &QToolButton::clicked, this, &TCodeTableForm::backClick);
    connect(OKbtn, &QPushButton::clicked, this, &TCodeTableForm::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TCodeTableForm::CancelbtnClick);
    connect(Grid, &QTableView::clicked, this, &TCodeTableForm::GridCellClick);
    connect(Grid, &QTableView::doubleClicked, this, &TCodeTableForm::GridDblClick);
    connect(Grid, &TMTDBGrid::titleClicked, this, &TCodeTableForm::GridTitleClick);

    // The close question counts the window as editing whenever EditMode is not Browse. Its Igen
    // clicks OKbtn, its Nem clicks Cancelbtn, and only the controls under GroupBox2 are compared.
    m_closeAsk = CloseAsk::forEditBar(
        this, GroupBox2, [this] { return EditMode != Browse; }, OKbtn, Cancelbtn);
    // keepsNavKeys decides which controls keep the arrow keys; by default that is combo boxes
    // only.
    RadioKeys::movesByUpDown(
        this, [this](const QWidget* w) { return keepsNavKeys(const_cast<QWidget*>(w)); });
}

TCodeTableForm::~TCodeTableForm()
{
    // A window destroyed while still shown still has its application filter, which must go before
    // the object does.
    if (m_filterInstalled)
        qApp->removeEventFilter(this);
    // done() restores the columns on close; a window destroyed without closing still gives the
    // dataset its own columns back here.
    if (!m_closed)
        restoreColumns();
}

// --- declaration helpers ---

void TCodeTableForm::setList(Dataset* ds, const QString& keyField)
{
    m_list = ds;
    // The key field is upper-cased, like the column names in setColumns, so lookups by name agree.
    m_keyField = keyField.toUpper();
    Grid->setDataset(ds);
}

void TCodeTableForm::setProcedures(const QString& insertProc, const QString& insertKeyParam,
                                   const QString& newKeyOutput, const QString& deleteProc,
                                   const QString& deleteKeyParam)
{
    m_insertProc = insertProc;
    m_insertKeyParam = insertKeyParam;
    m_newKeyOutput = newKeyOutput;
    m_deleteProc = deleteProc;
    m_deleteKeyParam = deleteKeyParam;
    // An insert procedure named T_INSERT implies the row table T keyed by the insert's key
    // parameter, so CITY_INSERT gives CITY. A row table set earlier is kept.
    const QString suffix = QStringLiteral("_INSERT");
    if (m_rowTable.isEmpty() && insertProc.endsWith(suffix, Qt::CaseInsensitive))
        setRowTable(insertProc.chopped(suffix.size()), insertKeyParam);
}

void TCodeTableForm::setRowTable(const QString& table, const QString& tableKey,
                                 const QVariantMap& moreKey)
{
    m_rowTable = table;
    m_tableKey = tableKey;
    m_moreKey = moreKey;
}

void TCodeTableForm::setRowKind(const QString& kind)
{
    m_rowKind = kind;
    GroupBox2->setTitle(QLatin1Char(' ') + kind + QLatin1Char(' '));
    newBtn->setToolTip(QStringLiteral("Új ") + kind + QStringLiteral(" felvétele"));
    edit->setToolTip(QStringLiteral("A kijelölt ") + kind + QStringLiteral(" módosítása"));
    del->setToolTip(QStringLiteral("A kijelölt ") + kind + QStringLiteral(" törlése"));
}

void TCodeTableForm::setColumns(const QVector<QPair<QString, QString>>& columns)
{
    m_columns = columns;
    for (auto& c : m_columns)
        c.first = c.first.toUpper();
    applyColumns();
}

QLabel* TCodeTableForm::addField(const QString& label, QWidget* control, const QString& hint)
{
    auto* l = new QLabel(label, GroupBox2);
    l->setBuddy(control);
    if (!hint.isEmpty())
        control->setToolTip(hint);
    m_fields->addRow(l, control);
    // Only controls added here take part in choosing the first focus of an edit, in the order they
    // were added.
    m_controls.append(control);
    return l;
}

QLineEdit* TCodeTableForm::addTextField(const QString& label, int maxLength, const QString& hint)
{
    auto* e = new QLineEdit(GroupBox2);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    addField(label, e, hint);
    return e;
}

void TCodeTableForm::addFieldCheck(QWidget* field, std::function<QString()> check,
                                   QWidget* focusOnRefusal)
{
    // With no refusal target given, a refused check returns focus to the checked field itself.
    m_checks.append({field, std::move(check), focusOnRefusal ? focusOnRefusal : field});
}

void TCodeTableForm::FormCreate()
{
    if (m_list && !m_list->isOpen())
        m_list->open();
    // Scrolling is connected before the first sort and move, so the edit panel and buttons follow
    // every later change of the current row.
    if (m_list)
        connect(m_list, &Dataset::afterScroll, this, &TCodeTableForm::listScrolled);
    applyColumns();
    SearchField.clear();
    // The first grid column becomes the search field, which by default is also the initial sort
    // field and the field used to reposition after a delete.
    GridTitleClick(Grid->fieldAt(0));
    if (m_list) {
        m_list->setSort(initialSort());
        m_list->first();
    }
    Panel1->setEnabled(true);
    GroupBox2->setEnabled(false);
    EditMode = Browse;
    resetSearch(true);
    setTabChain();
    updateButtons();
}

// --- list and buttons ---

QVariant TCodeTableForm::currentKey() const
{
    // There is no key when there is no list or the list has no rows.
    if (!m_list || m_list->isEmpty())
        return {};
    return m_list->value(m_keyField);
}

void TCodeTableForm::listScrolled()
{
    // During an edit the panel keeps what was typed; a scroll then refreshes only the buttons.
    if (EditMode == Browse)
        Fill(!m_list || m_list->isEmpty());
    updateButtons();
}

void TCodeTableForm::updateButtons()
{
    const bool empty = !m_list || m_list->isEmpty();
    // While the list is disabled during an edit, Change and Delete are switched off, and New and
    // the navigation keep their earlier state.
    if (!Panel1->isEnabled()) {
        edit->setEnabled(false);
        del->setEnabled(false);
        return;
    }
    // When locked() holds, nothing can be added, changed or deleted, but the list can still be
    // moved through.
    const bool off = locked();
    newBtn->setEnabled(!off);
    edit->setEnabled(!empty && !off);
    del->setEnabled(!empty && !off);
    m_nav->setState(NavBar::atStart(m_list), NavBar::atEnd(m_list));
}

void TCodeTableForm::applyColumns()
{
    if (m_columns.isEmpty() || !m_list || !m_list->isOpen())
        return;
    // The dataset's own visibility, labels and order are saved only once, before the first change,
    // so a repeated call never saves an already altered state.
    if (m_savedColumns.isEmpty()) {
        for (const QString& f : m_list->fieldNames())
            m_savedColumns.append({f, {m_list->isVisible(f), m_list->displayLabel(f)}});
        m_savedColumnOrder = m_list->columnOrder();
    }
    // Every field not named in setColumns is hidden; a field named twice ends up with the last
    // label given.
    for (const QString& f : m_list->fieldNames()) {
        bool shown = false;
        for (const auto& c : m_columns)
            if (c.first == f) {
                shown = true;
                m_list->setDisplayLabel(f, c.second);
            }
        m_list->setVisible(f, shown);
    }
    // The grid shows the columns in the order they are declared, whatever the query's order.
    QStringList order;
    for (const auto& c : m_columns)
        order << c.first;
    m_list->setColumnOrder(order);
}

void TCodeTableForm::restoreColumns()
{
    if (!m_list)
        return;
    if (m_savedColumns.isEmpty())
        return;
    for (const auto& s : m_savedColumns) {
        m_list->setVisible(s.first, s.second.first);
        m_list->setDisplayLabel(s.first, s.second.second);
    }
    m_list->setColumnOrder(m_savedColumnOrder);
    // Clearing lets a later applyColumns save afresh and turns a second restore into a no-op.
    m_savedColumns.clear();
}

void TCodeTableForm::setTabChain()
{
    QList<QWidget*> chain;
    // The tab order runs through the panel's focusable controls in findChildren order, then OK and
    // Cancel. Controls with a focus proxy and controls inside another focusable control are left
    // out.
    for (QWidget* w : GroupBox2->findChildren<QWidget*>()) {
        if (w == OKbtn || w == Cancelbtn || w->window() != this || w->focusProxy() ||
            !(w->focusPolicy() & Qt::TabFocus))
            continue;
        // Inner parts of a control (the edit of a spin box...) follow their control.
        bool inner = false;
        for (QWidget* p = w->parentWidget(); p && p != GroupBox2; p = p->parentWidget())
            if (p->focusPolicy() & Qt::TabFocus)
                inner = true;
        if (!inner)
            chain << w;
    }
    chain << OKbtn << Cancelbtn;
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void TCodeTableForm::resetSearch(bool enableLabel)
{
    Kereses->clear();
    KeresLabel->setText(QString::fromUtf8(kSearchIdle));
    KeresLabel->setEnabled(enableLabel);
}

// --- modes ---

void TCodeTableForm::enterEditMode(int mode)
{
    // Read before the panel is filled: a list older than the row is read again first.
    m_stamp = mode == Changing && !m_rowTable.isEmpty()
                  ? beginRowEdit(this, m_list, m_rowTable, m_keyField, m_tableKey, m_moreKey)
                  : RowStamp();
    EditMode = mode;
    GroupBox2->setEnabled(true);
    Panel1->setEnabled(false);
    // A new row starts from a blank panel; a changed row is filled from the current row.
    Fill(mode == New);
    // The close question's start is reset after the fill, so loaded values never count as typed.
    m_closeAsk->begin();
    // Focus goes to the first added control that is enabled and visible; when none is, focus stays
    // where it was.
    for (const auto& c : m_controls)
        if (c && c->isEnabled() && c->isVisibleTo(this)) {
            c->setFocus(Qt::OtherFocusReason);
            break;
        }
    resetSearch(false);
    updateButtons();
    editModeChanged();
}

void TCodeTableForm::leaveEditMode()
{
    // Clearing the pending check and bumping the generation turn any exit check still queued from
    // this edit into a no-op.
    m_pendingCheck = -1;
    ++m_checkGeneration;
    Panel1->setEnabled(true);
    GroupBox2->setEnabled(false);
    Grid->setFocus(Qt::OtherFocusReason);
    EditMode = Browse;
    m_stamp = RowStamp();
    Fill(!m_list || m_list->isEmpty());
    resetSearch(true);
    updateButtons();
    editModeChanged();
}

void TCodeTableForm::reopenList()
{
    // A failure may have closed the list; the window goes on with it open.
    try {
        if (m_list && !m_list->isOpen())
            m_list->open();
    } catch (const DbError& e) {
        logDbError(e, this, "list reopened");
    }
}

// --- tool bar ---

void TCodeTableForm::firstClick()
{
    if (m_list)
        m_list->first();
    // The buttons are refreshed after each move, because the navigation bar's at-start and at-end
    // state depends on the new row.
    updateButtons();
}

void TCodeTableForm::priorClick()
{
    if (m_list)
        m_list->prior();
    updateButtons();
}

void TCodeTableForm::nextClick()
{
    if (m_list)
        m_list->next();
    updateButtons();
}

void TCodeTableForm::lastClick()
{
    if (m_list)
        m_list->last();
    updateButtons();
}

void TCodeTableForm::setLocked(std::function<bool()> locked)
{
    m_locked = std::move(locked);
    updateButtons();
}

void TCodeTableForm::newClick()
{
    // Ignored during an edit or while locked; this also covers the Insert key, which calls here.
    if (EditMode != Browse || locked())
        return;
    enterEditMode(New);
}

void TCodeTableForm::editClick()
{
    if (EditMode != Browse || !m_list || m_list->isEmpty() || locked())
        return;
    enterEditMode(Changing);
}

void TCodeTableForm::delClick()
{
    if (EditMode != Browse || locked())
        return;
    // The search label is disabled while the delete question is up and is enabled again on every
    // way out.
    resetSearch(false);
    if (!m_list || m_list->isEmpty() || !Dialogs::askDelete(this)) {
        resetSearch(true);
        return;
    }
    // Field and value are read from the row about to be deleted, so after the requery the list
    // lands on the first row not less than it. Deleting B from A, B, C lands on C.
    const QString field = repositionField();
    const QString value = repositionValue();
    try {
        deleteRow();
        requery();
    } catch (const DbError& e) {
        // A failed delete or requery still repositions and refills below, on the reopened list.
        reopenList();
        showDbError(this, e);
    }
    const int row = repositionRow(field, value);
    if (row >= 0) {
        m_list->setCurrentRow(row);
        if (Grid->model() && row < Grid->model()->rowCount())
            Grid->scrollTo(Grid->model()->index(row, 0), QAbstractItemView::PositionAtCenter);
    }
    Fill(m_list->isEmpty());
    updateButtons();
    resetSearch(true);
}

void TCodeTableForm::backClick()
{
    resetSearch(true);
    close();
}

// --- Accept and Cancel ---

void TCodeTableForm::OKbtnClick()
{
    if (EditMode == Browse)
        return;
    // A field left towards this button is checked first, as if its exit came before the
    // click.
    if (!flushExitCheck())
        return;
    // The generation bump voids an exit check still queued, since CheckFields below runs every
    // field anyway.
    ++m_checkGeneration;
    if (!CheckFields())
        return;
    OKbtn->setFocus(Qt::OtherFocusReason);
    QVariant key = currentKey();
    // A new row is sent with key 0; a changed row is sent with its own key.
    const QVariant sendKey = EditMode == New ? QVariant(0) : key;
    bool written = false;
    try {
        // The write runs through saveChecked with the stamp read when the edit began; a
        // RowChangedError from it is handled on its own below.
        const QVariant newKey = saveChecked(m_stamp, [&] { return writeRow(sendKey); });
        written = true;
        // When an insert reports a new key, the list moves to that row afterwards; otherwise the
        // edited row's key is kept.
        if (newKey.isValid() && !newKey.isNull())
            key = newKey;
        requery();
    } catch (const RowChangedError& e) {
        // The typed values stay unless the user takes the row as it is now.
        answerRowChanged(this, e, m_stamp, m_list, m_keyField, [this] { Fill(false); });
        return;
    } catch (const DbError& e) {
        logDbError(e, this, "TCodeTableForm::OKbtnClick");
        reopenList();
        Dialogs::error(this, writeErrorText(e));
        // A refused write keeps the edit mode and the typed values for another try.
        if (!written) {
            // Points the list back at the edited row, which reopening the list may have moved.
            if (m_list && key.isValid())
                m_list->locate(m_keyField, key);
            return;
        }
    }
    // A write that succeeded but whose requery failed still locates the row and leaves the edit.
    locateAfterWrite(key, written);
    leaveEditMode();
}

void TCodeTableForm::CancelbtnClick()
{
    if (EditMode == Browse)
        return;
    m_pendingCheck = -1;
    ++m_checkGeneration;
    // Focus moves to Cancel first, so the field being left gets its focus-out while m_refocusing
    // stops that field's exit check.
    if (QApplication::focusWidget() != Cancelbtn) {
        m_refocusing = true;
        Cancelbtn->setFocus(Qt::OtherFocusReason);
        m_refocusing = false;
    }
    leaveEditMode();
}

// --- checks ---

int TCodeTableForm::checkIndexOf(QObject* o) const
{
    for (int i = 0; i < m_checks.size(); ++i) {
        QWidget* f = m_checks[i].field;
        // A focus event from a part of a checked field, such as the edit inside a spin box,
        // belongs to that field; the first matching check wins.
        if (f && (o == f || f->isAncestorOf(qobject_cast<QWidget*>(o))))
            return i;
    }
    return -1;
}

bool TCodeTableForm::runCheck(QWidget* field)
{
    const int idx = checkIndexOf(field);
    // A field with no registered check always passes.
    return idx < 0 || runCheckAt(idx);
}

bool TCodeTableForm::runCheckAt(int index)
{
    if (index < 0 || index >= m_checks.size() || !m_checks[index].check)
        return true;
    const QString refusal = m_checks[index].check();
    if (refusal.isEmpty())
        return true;
    Dialogs::error(this, refusal);
    refocus(m_checks[index].focus);
    return false;
}

void TCodeTableForm::refocus(QWidget* field)
{
    // Focus is never forced into a disabled field or a panel the edit has left. m_refocusing stops
    // this focus change from queuing another exit check.
    if (!field || !field->isEnabled() || !GroupBox2->isEnabled())
        return;
    m_refocusing = true;
    field->setFocus(Qt::OtherFocusReason);
    m_refocusing = false;
}

bool TCodeTableForm::CheckFields()
{
    for (int i = 0; i < m_checks.size(); ++i)
        if (!runCheckAt(i))
            return false;
    return true;
}

void TCodeTableForm::fieldLeft(int index, QFocusEvent* e)
{
    if (m_refocusing || EditMode == Browse || !GroupBox2->isEnabled())
        return;
    QWidget* field = m_checks[index].field;
    // FieldExit::leaves, given Cancel, decides whether this focus change counts as leaving the
    // field.
    if (!field || !FieldExit::leaves(field, e, this, Cancelbtn))
        return;
    // The check is queued so the focus change finishes first. The generation number lets OK,
    // Cancel or a later exit void it, and an OK click that comes before it runs the check itself
    // through flushExitCheck.
    m_pendingCheck = index;
    const int generation = ++m_checkGeneration;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            // Nothing is checked once the window has closed.
            if (generation == m_checkGeneration && isVisible())
                flushExitCheck();
        },
        Qt::QueuedConnection);
}

bool TCodeTableForm::flushExitCheck()
{
    const int idx = m_pendingCheck;
    // The pending index is cleared before the check runs, so the same exit is checked once even if
    // the check shows a message and moves focus.
    m_pendingCheck = -1;
    if (idx < 0 || EditMode == Browse)
        return true;
    return runCheckAt(idx);
}

// --- member points with defaults ---

QVariant TCodeTableForm::writeRow(const QVariant& key)
{
    QVariantMap params = writeParams();
    // The key is inserted after writeParams, so it replaces any parameter of the same name.
    params.insert(m_insertKeyParam, key);
    return CodeTable::write(m_insertProc, params, m_newKeyOutput);
}

void TCodeTableForm::locateAfterWrite(const QVariant& key, bool)
{
    if (m_list && key.isValid() && !key.isNull())
        m_list->locate(m_keyField, key);
}

QString TCodeTableForm::writeErrorText(const DbError& e) const
{
    return e.userText();
}

void TCodeTableForm::deleteRow()
{
    CodeTable::remove(m_deleteProc, {{m_deleteKeyParam, currentKey()}});
}

QString TCodeTableForm::repositionField() const
{
    return SearchField;
}

int TCodeTableForm::repositionRow(const QString& field, const QString& value) const
{
    return m_list ? CodeTable::repositionRow(*m_list, field, value) : -1;
}

QString TCodeTableForm::repositionValue() const
{
    if (!m_list)
        return {};
    // Dates are formatted as yyyy.MM.dd, the form CodeTable::repositionRow tries first.
    const QVariant v = m_list->value(repositionField());
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    return v.toString();
}

void TCodeTableForm::requery()
{
    if (m_list)
        m_list->open();
}

QString TCodeTableForm::initialSort() const
{
    return SearchField;
}

void TCodeTableForm::FormActivate()
{
    Fill(!m_list || m_list->isEmpty());
}

void TCodeTableForm::FormClose()
{
    // A picker hands back the current row's key as SelectedId, or 0 when the list is empty, before
    // the columns are restored.
    if (isPicker())
        storePickerResult();
    if (m_list)
        disconnect(m_list, &Dataset::afterScroll, this, &TCodeTableForm::listScrolled);
    restoreColumns();
}

void TCodeTableForm::storePickerResult()
{
    SelectedId = (m_list && !m_list->isEmpty()) ? currentKey().toInt() : 0;
}

bool TCodeTableForm::keepsNavKeys(QWidget* w) const
{
    return qobject_cast<QComboBox*>(w) != nullptr;
}

bool TCodeTableForm::keepsEscKey(QWidget*) const
{
    return false;
}

// --- picker ---

void TCodeTableForm::setPickerMode()
{
    back->setText(QStringLiteral("Választ"));
}

bool TCodeTableForm::isPicker() const
{
    return back->text() != DesignBackCaption;
}

// --- grid ---

void TCodeTableForm::GridTitleClick(const QString& field)
{
    // The grid sorts by the column itself; the typed search follows the column.
    SearchField = field;
    // The search label stays enabled only while browsing.
    resetSearch(Panel1->isEnabled());
}

void TCodeTableForm::GridCellClick()
{
    resetSearch(true);
}

void TCodeTableForm::GridKeyPress(QChar key)
{
    if (!m_list)
        return;
    Kereses->setEnabled(true);
    // A carriage return clears the search and greys the label; any other character extends the
    // search through searchTyped.
    if (key == QLatin1Char('\r')) {
        Kereses->clear();
        KeresLabel->setText(QString::fromUtf8(kSearchIdle));
        KeresLabel->setEnabled(false);
    } else {
        KeresLabel->setText(QString::fromUtf8(kSearching));
        searchTyped(key);
    }
    // The search line is enabled only while a key is being handled.
    Kereses->setEnabled(false);
}

void TCodeTableForm::searchTyped(QChar key)
{
    GridIncrementalSearch(*m_list, SearchField, key, Kereses, Grid);
}

void TCodeTableForm::GridDblClick()
{
    editClick();
}

// --- window events ---

void TCodeTableForm::showEvent(QShowEvent* e)
{
    // The application-wide filter sees the keys and focus changes of every child widget; hideEvent
    // removes it, so a hidden window takes no keys.
    if (!m_filterInstalled) {
        qApp->installEventFilter(this);
        m_filterInstalled = true;
    }
    QDialog::showEvent(e);
    // FormActivate runs only at the first show, not at later ones.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TCodeTableForm::hideEvent(QHideEvent* e)
{
    if (m_filterInstalled) {
        qApp->removeEventFilter(this);
        m_filterInstalled = false;
    }
    QDialog::hideEvent(e);
}

void TCodeTableForm::done(int r)
{
    // m_closed makes FormClose run once even if done is called again, and tells the destructor the
    // columns are already restored.
    if (!m_closed) {
        m_closed = true;
        FormClose();
    }
    QDialog::done(r);
}

bool TCodeTableForm::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Keys of other windows, and keys pressed while a popup such as a combo box's list is
        // open, pass through untouched.
        if (!w || w->window() != this || QApplication::activePopupWidget())
            return false;
        return handleKey(w, static_cast<QKeyEvent*>(e));
    }
    if (e->type() == QEvent::FocusOut) {
        // A focus-out of any checked field, or of a part of one, may queue that field's exit
        // check.
        const int idx = checkIndexOf(watched);
        if (idx >= 0)
            fieldLeft(idx, static_cast<QFocusEvent*>(e));
    }
    return false;
}

bool TCodeTableForm::handleKey(QWidget* target, QKeyEvent* e)
{
    // Enter on a focused button presses it, as in every window, rather than editing or moving on.
    if (ButtonKeys::enterPresses(target, e))
        return true;
    const int k = e->key();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    // While browsing, Enter changes the row, Esc goes back, Insert adds a row and Delete deletes
    // one, before the grid's own search gets the key.
    if (Panel1->isEnabled()) {
        if (isEnterKey(k)) {
            editClick();
            return true;
        }
        switch (k) {
        case Qt::Key_Escape:
            backClick();
            return true;
        case Qt::Key_Insert:
            newClick();
            return true;
        case Qt::Key_Delete:
            delClick();
            return true;
        default:
            break;
        }
        // Printable characters and Backspace typed in the grid become an incremental search
        // instead of reaching the grid.
        if (target == Grid || Grid->isAncestorOf(target)) {
            const QChar ch = GridSearchChar(e);
            if (!ch.isNull() && (ch.isPrint() || ch == QLatin1Char('\b'))) {
                GridKeyPress(ch);
                return true;
            }
        }
        return false;
    }
    if (k == Qt::Key_Escape) {
        // Esc cancels the edit unless keepsEscKey lets the focused control keep it; by default no
        // control does.
        if (keepsEscKey(target))
            return false;
        CancelbtnClick();
        return true;
    }
    if (isEnterKey(k) || k == Qt::Key_Down || k == Qt::Key_Up) {
        if (keepsNavKeys(target) || RadioKeys::choosing(target, e))
            return false;
        // Enter and Down move focus forward and Up moves it back; Shift reverses each, so Shift+Up
        // moves forward.
        const bool forward = k == Qt::Key_Up ? shift : !shift;
        focusNextPrevChild(forward);
        return true;
    }
    return false;
}

/*
 * Runs a register window's browse and edit modes. enterMode and leaveEditMode switch the panel,
 * the browse-only widgets, the swapped bars and the OK / Cancel pair, then call updateButtons,
 * which sets each tool bar's buttons from the mode, an empty list, the lock and the forced-off
 * flags. Changing mode with a row table set reads a RowStamp through beginRowEdit; leaveEditMode
 * clears it, and rowChanged hands it to answerRowChanged. An event filter on the window turns Esc,
 * Insert and Enter into button presses through handleKey. Widgets given one by one are held by
 * QPointer and skipped once null.
 */
#include "core/controls/registereditor.h"

#include "core/controls/closeask.h"
#include "core/controls/dialogkeys.h"
#include "core/controls/navbar.h"
#include "core/dataset.h"
#include "core/jog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <utility>

namespace
{

bool isEnterKey(int k)
{
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}

// Only a definite Less counts: values that cannot be ordered against each other count as not less,
// so repositionRow stops at them.
bool lessThan(const QVariant& a, const QVariant& b)
{
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

} // namespace

// The key field is kept upper-cased, so "id" and "ID" read the same field here.
RegisterEditor::RegisterEditor(QWidget* window, Dataset* list, const QString& keyField)
    : QObject(window), m_window(window), m_list(list), m_keyField(keyField.toUpper())
{
    if (window)
        window->installEventFilter(this);
}

RegisterEditor::~RegisterEditor() = default;

Dataset* RegisterEditor::list() const
{
    return m_list;
}

void RegisterEditor::setList(Dataset* list)
{
    m_list = list;
}

QVariant RegisterEditor::currentKey() const
{
    if (listEmpty())
        return {};
    return m_list->value(m_keyField);
}

bool RegisterEditor::listEmpty() const
{
    // A null list, a closed one and an empty one all count as empty, which gives currentKey an
    // invalid value and turns off edit, delete and view.
    return !m_list || !m_list->isOpen() || m_list->isEmpty();
}

void RegisterEditor::addToolBar(const ToolBar& bar)
{
    m_bars.append(bar);
}

void RegisterEditor::setEditBar(QAbstractButton* ok, QAbstractButton* cancel)
{
    m_ok = ok;
    m_cancel = cancel;
    // Only the first call creates the CloseAsk, with the panel known then; setEditPanel passes a
    // later panel to it.
    if (!m_closeAsk)
        m_closeAsk = CloseAsk::forEditBar(
            m_window, m_panel, [this] { return editing(); }, ok, cancel);
}

void RegisterEditor::setEditPanel(QWidget* panel)
{
    m_panel = panel;
    if (m_closeAsk)
        m_closeAsk->setPanel(panel);
    // Keeps the panel's state in step with the mode even when it is set after enterMode.
    if (panel)
        panel->setEnabled(editing());
}

void RegisterEditor::addBrowseOnly(QWidget* w)
{
    m_browseOnly.append(w);
}

void RegisterEditor::setSwappedBars(QWidget* browseBar, QWidget* editBar)
{
    m_browseBar = browseBar;
    m_editBar = editBar;
    if (browseBar)
        browseBar->setVisible(!editing());
    if (editBar)
        editBar->setVisible(editing());
}

void RegisterEditor::setForcedOff(Action a, bool off)
{
    m_forcedOff[a] = off;
    updateButtons();
}

void RegisterEditor::setRight(Action a, int right)
{
    // Stored only; mayRun reads it when the action is attempted.
    m_rights[a] = right;
}

bool RegisterEditor::mayRun(Action a) const
{
    const int right = m_rights[a];
    // A right of 0 or less needs no check; setRight(Edit, 3212) makes mayRun(Edit) ask jogOk for
    // 3212.
    return right <= 0 || jogOk(right, QString::fromUtf8(Jog::kOperationRefused), m_window);
}

void RegisterEditor::setRowTable(const QString& table, const QString& tableKey)
{
    m_rowTable = table;
    m_tableKey = tableKey;
}

void RegisterEditor::rowChanged(const RowChangedError& e, const std::function<void()>& fill)
{
    answerRowChanged(m_window, e, m_stamp, m_list, m_keyField, fill);
}

void RegisterEditor::enterMode(int mode, QWidget* focusFirst)
{
    // Read before the mode changes: a stale list re-read now refills the form as browsing does.
    m_stamp = mode == Changing && !m_rowTable.isEmpty()
                  ? beginRowEdit(m_window, m_list, m_rowTable, m_keyField, m_tableKey)
                  : RowStamp();
    m_mode = mode;
    if (m_closeAsk)
        m_closeAsk->begin();
    if (m_panel)
        m_panel->setEnabled(true);
    for (const auto& w : m_browseOnly)
        if (w)
            w->setEnabled(false);
    if (m_browseBar)
        m_browseBar->setVisible(false);
    if (m_editBar)
        m_editBar->setVisible(true);
    // Re-enabled, as leaveEditMode disables them when there is no separate edit bar.
    for (QAbstractButton* b : {m_ok.data(), m_cancel.data()})
        if (b)
            b->setEnabled(true);
    updateButtons();
    QWidget* target = focusFirst;
    if (!target && m_panel) {
        // Picks the panel's first descendant that takes Tab focus, is enabled and visible within
        // the window; one with a focus proxy is skipped.
        for (QWidget* w : m_panel->findChildren<QWidget*>()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(m_window) &&
                !w->focusProxy()) {
                target = w;
                break;
            }
        }
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

void RegisterEditor::leaveEditMode()
{
    m_mode = Browse;
    // Cleared so a later save carries no stamp from the edit just left.
    m_stamp = RowStamp();
    if (m_panel)
        m_panel->setEnabled(false);
    for (const auto& w : m_browseOnly)
        if (w)
            w->setEnabled(true);
    if (m_editBar)
        m_editBar->setVisible(false);
    if (m_browseBar)
        m_browseBar->setVisible(true);
    // Separate edit bars that stay visible are only usable while editing.
    if (!m_editBar)
        for (QAbstractButton* b : {m_ok.data(), m_cancel.data()})
            if (b)
                b->setEnabled(false);
    updateButtons();
}

bool RegisterEditor::actionOff(Action a) const
{
    return m_forcedOff[a];
}

void RegisterEditor::updateButtons()
{
    const bool empty = listEmpty();
    const bool browsing = !editing();
    // An unset lock callback means unlocked; it is asked once per call.
    const bool locked = m_locked && m_locked();
    auto set = [](QAbstractButton* b, bool on) {
        if (b)
            b->setEnabled(on);
    };
    for (const ToolBar& b : std::as_const(m_bars)) {
        if (b.nav) {
            // The navigation bar is held while editing, then told to follow its list.
            b.nav->setHeld(!browsing);
            b.nav->follow();
        }
        set(b.newBtn, browsing && !locked && !actionOff(New));
        set(b.edit, browsing && !empty && !locked && !actionOff(Edit));
        set(b.del, browsing && !empty && !locked && !actionOff(Delete));
        set(b.view, browsing && !empty && !actionOff(View));
        set(b.back, browsing);
    }
}

int RegisterEditor::repositionRow(const Dataset& list, const QString& keyField, const QVariant& key)
{
    // Keys 3, 9 after deleting 5 give row 1 (key 9); deleting 10 finds no row not less, so the
    // last row, 1.
    if (list.isEmpty())
        return -1;
    for (int r = 0; r < list.rowCount(); ++r)
        if (!lessThan(list.value(r, keyField), key))
            return r;
    return list.rowCount() - 1;
}

void RegisterEditor::requeryAndReposition(const QVariant& deletedKey)
{
    if (!m_list)
        return;
    // An open list is refreshed, a closed one opened.
    if (m_list->isOpen())
        m_list->refresh();
    else
        m_list->open();
    const int row = repositionRow(*m_list, m_keyField, deletedKey);
    // -1 only for an empty list: the current row is left as it is.
    if (row >= 0)
        m_list->setCurrentRow(row);
    updateButtons();
}

bool RegisterEditor::press(QAbstractButton* b)
{
    if (!b || !b->isEnabled() || !b->isVisible())
        return false;
    b->click();
    return true;
}

QAbstractButton* RegisterEditor::firstVisible(QAbstractButton* ToolBar::*member) const
{
    // The first bar, in adding order, whose button is visible; whether it is enabled is left to
    // press.
    for (const ToolBar& b : m_bars) {
        QAbstractButton* btn = b.*member;
        if (btn && btn->isVisible())
            return btn;
    }
    return nullptr;
}

bool RegisterEditor::eventFilter(QObject* watched, QEvent* e)
{
    // A key the focused control leaves unused reaches its window: handled there, before
    // the dialog's own Esc and Enter handling.
    if (e->type() != QEvent::KeyPress || watched != m_window.data())
        return QObject::eventFilter(watched, e);
    auto* ke = static_cast<QKeyEvent*>(e);
    const int k = ke->key();
    const bool ours = k == Qt::Key_Escape || k == Qt::Key_Insert || isEnterKey(k);
    // Other keys, and any key while the keys callback returns false, go on unhandled; no callback
    // means active.
    if (!ours || (m_keysActive && !m_keysActive()))
        return QObject::eventFilter(watched, e);
    // When handleKey declines, QObject::eventFilter lets the window handle the key itself.
    return handleKey(ke) || QObject::eventFilter(watched, e);
}

bool RegisterEditor::handleKey(QKeyEvent* e)
{
    const int k = e->key();
    // Enter on a button that has the focus presses that button, not another one.
    QWidget* focused = QApplication::focusWidget();
    // Only a focused control inside this window is asked.
    if (focused && m_window && m_window->isAncestorOf(focused) &&
        ButtonKeys::enterPresses(focused, e))
        return true;
    if (editing()) {
        if (k == Qt::Key_Escape)
            return press(m_cancel) || true;
        if (isEnterKey(k)) {
            if (m_enterSaves) {
                // OK gets the focus only when enabled, then is pressed; Enter is consumed either
                // way.
                if (m_ok && m_ok->isEnabled())
                    m_ok->setFocus(Qt::OtherFocusReason);
                press(m_ok);
                return true;
            }
            if (m_window) {
                QWidget* f = QApplication::focusWidget();
                const bool back = e->modifiers() & Qt::ShiftModifier;
                if (f && m_window->isAncestorOf(f)) {
                    QWidget* n = back ? f->previousInFocusChain() : f->nextInFocusChain();
                    // Walks the focus chain past controls without Tab focus, disabled or hidden;
                    // coming back to f ends the walk and f keeps the focus.
                    while (
                        n && n != f &&
                        (!(n->focusPolicy() & Qt::TabFocus) || !n->isEnabled() || !n->isVisible()))
                        n = back ? n->previousInFocusChain() : n->nextInFocusChain();
                    if (n)
                        n->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
                }
            }
            // Enter is always consumed while editing.
            return true;
        }
        // Insert while editing is left to the window.
        return false;
    }
    if (k == Qt::Key_Escape)
        return press(firstVisible(&ToolBar::back)) || true;
    if (k == Qt::Key_Insert)
        return press(firstVisible(&ToolBar::newBtn)) || true;
    // Enter while browsing, on anything but a button, is left to the window.
    return false;
}

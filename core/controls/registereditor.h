#pragma once

#include "core/rowstamp.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <functional>

class CloseAsk;
class Dataset;
class NavBar;
class QAbstractButton;
class QKeyEvent;
class QWidget;

// The browse / new / edit machinery the register windows share: one list (a Dataset, shared
// or the window's own), one or more tool bars over it, an edit panel, and an edit bar with
// "Elfogad" and "Mégsem". It owns no widgets and runs no SQL: the window builds its controls,
// keeps its handlers (newClick, OKbtnClick...) as slots and calls this from them.
//
// Use:
//   m_reg = new RegisterEditor(this, list);           // list may be dm->Tbl
//   RegisterEditor::ToolBar bar;                        // any button may stay null
//   bar.nav = navBar; bar.newBtn = newBtn; ... bar.del = del; bar.back = back;
//   m_reg->addToolBar(bar);                             // a second page may add another
//   m_reg->setEditBar(OKbtn, Cancelbtn);
//   m_reg->setEditPanel(GroupBox2);                     // enabled only while editing
//   m_reg->addBrowseOnly(Grid); m_reg->addBrowseOnly(outBar);  // disabled while editing
//   m_reg->setSwappedBars(Nav, nav2);                   // shown while browsing / editing
//   m_reg->setLocked([] { return managementEnded(); }); // no new, edit or delete then
//   m_reg->setRight(RegisterEditor::Edit, 3212);        // checked by mayRun()
//   m_reg->setEnterSaves(true);                         // Enter in edit mode presses OK
//   connect(list, &Dataset::afterScroll, this, [this] { m_reg->updateButtons(); ... });
// In the handlers:
//   void newClick()  { if (!m_reg->mayRun(RegisterEditor::New)) return;
//                      m_reg->enterMode(RegisterEditor::NewRow); fill(true); }
//   void OKbtnClick() { checks; write; on success m_reg->leaveEditMode(); on failure stay }
// A changed row is written through saveChecked(m_reg->stamp(), ...) once the window named its
// table (setRowTable): a save that meets another desk's change since "Javít" is refused, and
// m_reg->rowChanged(e, fill) answers it.
//   void delClick()  { key = m_reg->currentKey(); remove it; m_reg->requeryAndReposition(key); }
// Keys (installed on the window): Esc presses "Mégsem" while editing, else "Vissza";
// Insert presses "Új" while browsing; Enter on a focused button presses it; Enter while
// editing presses "Elfogad" (setEnterSaves) or moves to the next field, Shift+Enter to the
// previous one. A key presses a button only
// while it is enabled and visible.
// Closing the window by its title bar (or Alt+F4) while the edit panel holds typed changes
// asks whether to save them: "Igen" presses "Elfogad" (a refused save keeps the window open
// in edit mode), "Nem" presses "Mégsem" and closes, "Mégsem" keeps editing (CloseAsk).
class RegisterEditor : public QObject
{
    Q_OBJECT
public:
    enum Mode { Browse = 0, NewRow = 1, Changing = 2 };
    enum Action { New, Edit, Delete, View };

    // The buttons of one tool bar; the editor sets their enabled state.
    struct ToolBar {
        NavBar* nav = nullptr; // held while editing
        QAbstractButton* newBtn = nullptr;
        QAbstractButton* edit = nullptr;
        QAbstractButton* view = nullptr;
        QAbstractButton* del = nullptr;
        QAbstractButton* back = nullptr;
    };

    RegisterEditor(QWidget* window, Dataset* list, const QString& keyField = QStringLiteral("ID"));
    ~RegisterEditor() override;

    Dataset* list() const;
    void setList(Dataset* list);
    const QString& keyField() const { return m_keyField; }
    // The key of the list's current row; invalid when the list is empty or closed.
    QVariant currentKey() const;
    bool listEmpty() const;

    void addToolBar(const ToolBar& bar);
    void setEditBar(QAbstractButton* ok, QAbstractButton* cancel);
    void setEditPanel(QWidget* panel);
    void addBrowseOnly(QWidget* w);
    void setSwappedBars(QWidget* browseBar, QWidget* editBar);
    void setLocked(std::function<bool()> locked) { m_locked = std::move(locked); }
    // Buttons that stay disabled whatever the rules say (first-house mode, a picker...).
    void setForcedOff(Action a, bool off);
    void setRight(Action a, int right);
    void setEnterSaves(bool on) { m_enterSaves = on; }
    // The keys act only while this returns true (the page they belong to is shown).
    void setKeysActive(std::function<bool()> active) { m_keysActive = std::move(active); }

    // The table the list's rows are kept in, and its key field when the list names it
    // otherwise: entering Changing mode reads the current row's stamp (beginRowEdit).
    void setRowTable(const QString& table, const QString& tableKey = {});
    // The row as read when Changing mode began; empty for a new row or without a table.
    RowStamp& stamp() { return m_stamp; }
    // A save refused because another desk changed or deleted the row: told to the user; on
    // "load the current values" the list is re-read and fill puts the row in the form. The
    // edit mode stays.
    void rowChanged(const RowChangedError& e, const std::function<void()>& fill);

    int mode() const { return m_mode; }
    bool editing() const { return m_mode != Browse; }

    // The right of an action (or right 1); shows "Nincs joga a művelethez" when missing.
    bool mayRun(Action a) const;

    // New or edit mode: the edit panel and bar on, the browse-only widgets off, the first
    // focusable control of the panel (or focusFirst) focused.
    void enterMode(int mode, QWidget* focusFirst = nullptr);
    // Back to browsing, the widgets as before.
    void leaveEditMode();
    // The enable rules of the tool bars: the navigation follows its list; edit and delete with a
    // row and not locked; view with a row; new unless locked; all but back off while editing.
    void updateButtons();

    // After a delete: the list re-read and put on the first row whose key is not less than
    // the deleted one (the last row when none is). Throws DbError of the re-read.
    void requeryAndReposition(const QVariant& deletedKey);
    // The row that repositioning picks, -1 on an empty list.
    static int repositionRow(const Dataset& list, const QString& keyField, const QVariant& key);

    // Presses a button as a key does: only while it is enabled and visible.
    static bool press(QAbstractButton* b);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool handleKey(QKeyEvent* e);
    bool actionOff(Action a) const;
    QAbstractButton* firstVisible(QAbstractButton* ToolBar::*member) const;

    QPointer<QWidget> m_window;
    QPointer<Dataset> m_list;
    QString m_keyField;
    QList<ToolBar> m_bars;
    QPointer<QAbstractButton> m_ok;
    QPointer<QAbstractButton> m_cancel;
    QPointer<QWidget> m_panel;
    QList<QPointer<QWidget>> m_browseOnly;
    QPointer<QWidget> m_browseBar;
    QPointer<QWidget> m_editBar;
    std::function<bool()> m_locked;
    std::function<bool()> m_keysActive;
    bool m_forcedOff[4] = {false, false, false, false};
    int m_rights[4] = {0, 0, 0, 0};
    bool m_enterSaves = false;
    int m_mode = Browse;
    QString m_rowTable;
    QString m_tableKey;
    RowStamp m_stamp;
    CloseAsk* m_closeAsk = nullptr;
};

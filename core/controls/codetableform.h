#pragma once

#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/rowstamp.h"

#include <QDialog>
#include <QPointer>
#include <QVariant>
#include <QVector>
#include <functional>

class CloseAsk;
class Dataset;
class NavBar;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class QVBoxLayout;

// The window every code table of the "Kódtárak" menu is kept in: the list with its tool bar
// on top, the edit panel below, browse / new / edit modes, Accept and Cancel, the checks run
// when a field is left, delete with re-positioning, the keyboard, the typed search and the
// picker protocol.
//
// A member derives from it, builds its edit controls in its constructor (addTextField /
// addField), names its list, key and procedures (setList, setProcedures), registers the
// checks of its fields (addFieldCheck), names the grid's columns (setColumns) and ends its
// constructor with FormCreate(). It implements Fill() and writeParams() (or writeRow()); the
// other virtual functions are the points where members differ.
//
// Picker use: create the window, setPickerMode() (the caption of `back` becomes "Választ"),
// exec(), then read SelectedId (or the member's own output, or list()'s current row) before
// freeing the window.
class TCodeTableForm : public QDialog
{
    Q_OBJECT
public:
    enum Mode { Browse = 0, New = 1, Changing = 2 };

    ~TCodeTableForm() override;

    // --- components (the names callers and the keyboard handling reach) ---
    QWidget* Panel1 = nullptr; // the list and its tool bar; enabled while browsing
    TMTDBGrid* Grid = nullptr; // over the list, sorting by a title click
    QToolBar* ToolBar1 = nullptr;
    QToolButton* first = nullptr;
    QToolButton* prior = nullptr;
    QToolButton* next = nullptr;
    QToolButton* last = nullptr;
    QToolButton* newBtn = nullptr; // "new"
    QToolButton* edit = nullptr;
    QToolButton* del = nullptr;
    QToolButton* back = nullptr;
    QGroupBox* GroupBox2 = nullptr; // the edit panel; enabled while a row is added or changed
    QLabel* footnote = nullptr;     // "* A mező kitöltése kötelező!"
    QLabel* KeresLabel = nullptr;
    QLineEdit* Kereses = nullptr;
    QWidget* Nav = nullptr;
    QPushButton* OKbtn = nullptr;     // "Elfogad"
    QPushButton* Cancelbtn = nullptr; // "Mégsem"

    // --- window state ---
    int EditMode = Browse;
    QString SearchField;       // field of the grid column last clicked
    QString DesignBackCaption; // caption of `back` when the window was created
    int SelectedId = 0;        // picker result: key of the row current at closing, 0 for none

    // No new row, change or delete while this returns true (their keys included): data that
    // may only be read.
    void setLocked(std::function<bool()> locked);
    bool locked() const { return m_locked && m_locked(); }

    // The caller's side of the picker protocol.
    void setPickerMode();
    bool isPicker() const;

    Dataset* list() const { return m_list; }
    const QString& keyField() const { return m_keyField; }
    // Key of the list's current row (invalid on an empty list).
    QVariant currentKey() const;

    // Runs the check registered for a field as leaving it does; false when it refused (the
    // message has been shown and the focus is back in the field).
    bool runCheck(QWidget* field);

public Q_SLOTS:
    void firstClick();
    void priorClick();
    void nextClick();
    void lastClick();
    // A member that edits its rows elsewhere (a dialog of its own) replaces these two.
    virtual void newClick();
    virtual void editClick();
    void delClick();
    virtual void backClick();
    void OKbtnClick();
    void CancelbtnClick();
    void GridTitleClick(const QString& field);
    void GridCellClick();
    void GridKeyPress(QChar key);
    void GridDblClick();

protected:
    explicit TCodeTableForm(QWidget* parent = nullptr);

    // --- what a member declares in its constructor ---
    // The list shown in the grid and the field that identifies its rows. A list owned by
    // the data module stays open when the window closes unless the member closes it.
    void setList(Dataset* ds, const QString& keyField);
    // The table's procedures: insertKeyParam takes the key (0 for a new row), newKeyOutput
    // names the output holding the written row's key (empty: none is read back).
    void setProcedures(const QString& insertProc, const QString& insertKeyParam,
                       const QString& newKeyOutput, const QString& deleteProc,
                       const QString& deleteKeyParam);
    // The table the rows are kept in, for the check that no other desk changed a row since
    // its edit began: by default the insert procedure's name without "_INSERT", keyed by its
    // key parameter. moreKey: key fields of the table that the list does not vary.
    void setRowTable(const QString& table, const QString& tableKey = {},
                     const QVariantMap& moreKey = {});
    // The kind of row: the edit panel's caption (" Díjtípus ") and the hints of the buttons.
    void setRowKind(const QString& kind);
    // The grid's columns: field and title, in this order of fields of the list.
    void setColumns(const QVector<QPair<QString, QString>>& columns);
    // An edit control with its label in the edit panel, in tab order. The first control
    // added gets the focus when new or edit mode starts.
    QLabel* addField(const QString& label, QWidget* control, const QString& hint = {});
    QLineEdit* addTextField(const QString& label, int maxLength, const QString& hint = {});
    QFormLayout* fieldsLayout() const { return m_fields; }
    // The check of a field: empty when it passes, else the message shown. It runs when the
    // field is left (not towards `Cancelbtn`) and, through CheckFields, at Accept. A refusal
    // puts the focus back in the field, or in focusOnRefusal when one is given.
    void addFieldCheck(QWidget* field, std::function<QString()> check,
                       QWidget* focusOnRefusal = nullptr);
    // Ends the member's constructor: opens the list and starts browsing.
    void FormCreate();

    // --- the points where members differ ---
    // Fills the edit controls: empty (blank) or from the list's current row.
    virtual void Fill(bool blank) = 0;
    // Parameters of the insert procedure from the edit controls, without the key (what the
    // default writeRow sends).
    virtual QVariantMap writeParams() const { return {}; }
    // The checks of the panel's fields in panel order; false at the first refusal.
    virtual bool CheckFields();
    // Writes the row (in new mode key is 0); returns the written row's key or an invalid
    // value when none is read back. Throws DbError.
    virtual QVariant writeRow(const QVariant& key);
    // Where the list goes after Accept: the written row (written) or the row current before
    // (the write failed, key is that row's).
    virtual void locateAfterWrite(const QVariant& key, bool written);
    // The text shown when a write fails.
    virtual QString writeErrorText(const DbError& e) const;
    // Deletes the current row. Throws DbError.
    virtual void deleteRow();
    // The field and the kept value that the list is re-positioned by after a delete.
    virtual QString repositionField() const;
    virtual QString repositionValue() const;
    // The row the list moves to after a delete (-1: it stays where the re-query left it).
    virtual int repositionRow(const QString& field, const QString& value) const;
    // The search step of a character typed over the grid.
    virtual void searchTyped(QChar key);
    // Re-reads the list (after a write or a delete).
    virtual void requery();
    // The client order set at opening ("" keeps the server's order).
    virtual QString initialSort() const;
    virtual void FormActivate();
    // Closing: the picker result, the after-scroll hook; members close their datasets.
    virtual void FormClose();
    virtual void storePickerResult();
    // Controls that keep Enter, Down and Up (and Esc) for themselves in edit mode.
    virtual bool keepsNavKeys(QWidget* w) const;
    virtual bool keepsEscKey(QWidget* w) const;
    // Called when edit mode starts and ends (after the panel is switched).
    virtual void editModeChanged() {}

    // The list's after-scroll handler: fills the panel while browsing, sets the buttons.
    void listScrolled();
    void updateButtons();
    void enterEditMode(int mode);
    void leaveEditMode();
    void resetSearch(bool enableLabel);
    // A field's check as the exit handler runs it; false when refused.
    bool runCheckAt(int index);
    // Puts the focus back in a field when it and the panel can take it.
    void refocus(QWidget* field);
    // Runs the check of a field just left before the click that left it acts (a button of
    // the panel); false when it refused.
    bool flushExitCheck();

    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct FieldCheck {
        QPointer<QWidget> field;
        std::function<QString()> check;
        QPointer<QWidget> focus;
    };
    bool handleKey(QWidget* target, QKeyEvent* e);
    void fieldLeft(int index, QFocusEvent* e);
    void reopenList();
    void applyColumns();
    void restoreColumns();
    void setTabChain();
    int checkIndexOf(QObject* o) const;

    QPointer<Dataset> m_list;
    NavBar* m_nav = nullptr;
    CloseAsk* m_closeAsk = nullptr; // the question when the window is closed while editing
    QString m_keyField = QStringLiteral("ID");
    QString m_insertProc, m_insertKeyParam, m_newKeyOutput, m_deleteProc, m_deleteKeyParam;
    QString m_rowTable, m_tableKey;
    QVariantMap m_moreKey;
    RowStamp m_stamp; // the row being changed, as read when its edit began
    QString m_rowKind;
    QVector<QPair<QString, QString>> m_columns;
    QVector<QPair<QString, QPair<bool, QString>>> m_savedColumns; // field, visible, label
    QStringList m_savedColumnOrder;
    QFormLayout* m_fields = nullptr;
    QVBoxLayout* m_panelLayout = nullptr;
    QVector<QPointer<QWidget>> m_controls;
    QVector<FieldCheck> m_checks;
    int m_pendingCheck = -1;
    int m_checkGeneration = 0;
    bool m_refocusing = false;
    bool m_activated = false;
    bool m_closed = false;
    bool m_filterInstalled = false;
    std::function<bool()> m_locked;
};

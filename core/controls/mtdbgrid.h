#pragma once

#include "core/controls/frmfilter.h"
#include "core/controls/frmmemo.h"
#include "core/controls/frmpicture.h"

#include <QPointer>
#include <QSet>
#include <QTableView>

class Dataset;
class QMenu;

enum TMTDBGridOption {
    mtCheck = 0x001,       // yes/no fields as check boxes
    mtMemo = 0x002,        // memo viewer
    mtSort = 0x004,        // sorting by a click on a title
    mtFind = 0x008,        // "Keresés" on the title pop-up
    mtFilter = 0x010,      // "Szűrés" on the title pop-up
    mtTitleExBtn = 0x020,  // the top-left button
    mtFixBtn = 0x040,      // the row-indicator button
    mtSaveRestore = 0x080, // stored layout, colours and fonts
    mtCursor = 0x100,      // drag cursor over the row indicator
    mtDelete = 0x200,      // the Delete key deletes a marked row
};
Q_DECLARE_FLAGS(TMTDBGridOptions, TMTDBGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMTDBGridOptions)

enum TMTPicOption { pNone, pIcon, pPicture };

// Replaceable texts of a grid; an empty one means the built-in text.
struct TMyStrings {
    QString Find, Filter, Restore, MatchCase, AnyPartofField, WholeField, StartofField;

    QString find() const;
    QString filter() const;
    QString restore() const;
    QString matchCase() const;
    QStringList matchModes() const; // AnyPartofField, WholeField, StartofField
    static QStringList builtinMatchModes();
};

// The program's data grid over a Dataset: client sorting by a title click, check boxes for
// yes/no fields, the find and filter window from the title pop-up, memo and picture
// viewers, a row mark, and the list keys as signals the owning window connects.
class TMTDBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TMTDBGrid(QWidget* parent = nullptr);
    ~TMTDBGrid() override;

    void setDataset(Dataset* ds);
    Dataset* dataset() const { return m_ds; }

    TMTDBGridOptions MTOptions() const { return m_options; }
    void setMTOptions(TMTDBGridOptions o);
    bool MTRichEditForMemo = false;
    TMTPicOption MTPicOption() const { return m_picOption; }
    void setMTPicOption(TMTPicOption o);
    const TMyStrings& MTStrings() const { return m_strings; }
    void setMTStrings(const TMyStrings& s);
    // Text fields of at least this many characters are shown and edited as memos; 0: none.
    int MTSizeTextAsMemo() const { return m_sizeTextAsMemo; }
    void setMTSizeTextAsMemo(int size);
    // The settings file of mtSaveRestore; empty: the program's zembolite.ini.
    QString MTIniFileName;
    // Where mtSaveRestore keeps the colours and fonts (a section of it) and the column
    // layout.
    QString settingsFile() const;
    QString settingsSection() const;
    QString layoutFile() const;

    void setReadOnly(bool ro) { m_readOnly = ro; }
    bool isReadOnly() const { return m_readOnly; }
    void setColumnReadOnly(const QString& field, bool ro);
    bool isColumnReadOnly(const QString& field) const;
    // Whole rows are selected (no cell of its own is current).
    void setRowSelect(bool on);
    bool rowSelect() const { return m_rowSelect; }
    // The grid asks "Törli a rekordot?" before deleting a marked row.
    void setConfirmDelete(bool on) { m_confirmDelete = on; }

    // The field of the selected column.
    QString selectedField() const;
    void setSelectedField(const QString& field);
    QString fieldAt(int column) const;
    int columnOf(const QString& field) const;

    QString sortedField() const { return m_sortField; }
    bool sortedAscending() const { return m_sortAsc; }
    int markedRow() const { return m_markedRow; }

    bool isSortable(const QString& field) const;
    bool isYesNo(const QString& field) const;
    bool isMemo(const QString& field) const;
    bool isPicture(const QString& field) const;
    // A text field as long as MTSizeTextAsMemo or longer.
    bool isLongText(const QString& field) const;
    // A memo with mtMemo, or a long text: drawn as a glyph, opened in the memo viewer.
    bool opensAsMemo(const QString& field) const;
    bool isSpecial(const QString& field) const;
    bool markedRowDeletable() const;

    TfrmFilter* filterWindow() const { return m_filter; }
    TfrmMemo* memoViewer() const { return m_memo; }
    TfrmPicture* pictureViewer() const { return m_picture; }

    // The title pop-up for a column: "Keresés", "Szűrés", "Visszaállítás" as they apply.
    QMenu* titleMenu(int column);
    // Opens the find and filter window over a column.
    void openFindFilter(int column, TfrmFilter::Mode mode);
    // What a double click on the selected cell does: the memo or picture viewer.
    void openViewer();
    // Marks a row as a press on its indicator cell does.
    void markRow(int row);

public Q_SLOTS:
    void TitleClick(int column);
    void RestoreDefault();
    void toggleYesNo(int row, const QString& field);

Q_SIGNALS:
    void titleClicked(const QString& field); // before the grid sorts
    void titleExBtnClick();
    void fixBtnDown(bool pressed);
    void fixBtnClick();
    void restoreDefault();
    // The keys of a list: Enter edits, Insert adds, Delete deletes, Esc closes.
    void editRequested();
    void insertRequested();
    void deleteRequested();
    void closeRequested();
    // Delete on a marked row (mtDelete), after the grid's own question.
    void deleteMarkedRow();
    // A typed character (Backspace as '\b') for the incremental search of the window.
    void searchKeyPressed(QChar ch);
    void checkToggled(int row, const QString& field);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class MTDBGridDelegate;
    void followDataset();
    bool canToggle(const QString& field) const;
    void clearRowMark();
    void showSortIndicator();
    void closeOwnWindows();
    bool filterWindowActive() const;
    // mtSaveRestore: read when the grid is first shown, written when it is destroyed.
    void loadSettings();
    void saveSettings();
    void applyLayout();
    void takeLayout();
    int hiddenWidth(int column) const;

    struct ColumnLayout {
        QString field;
        int width = 0;
        bool visible = true;
    };

    Dataset* m_ds = nullptr;
    TMTDBGridOptions m_options;
    TMTPicOption m_picOption = pNone;
    TMyStrings m_strings;
    int m_sizeTextAsMemo = 0;
    bool m_created = false;
    bool m_layoutPending = false;
    QVector<ColumnLayout> m_layout; // the columns as last seen while the dataset lived
    bool m_readOnly = false;
    bool m_rowSelect = false;
    bool m_confirmDelete = true;
    QSet<QString> m_readOnlyFields;

    QString m_sortField;
    bool m_sortAsc = true;
    bool m_lastPressInTitle = true;
    int m_markedRow = -1;
    bool m_fixArmed = false;
    bool m_syncing = false;

    QPointer<TfrmFilter> m_filter;
    QPointer<TfrmMemo> m_memo;
    QPointer<TfrmPicture> m_picture;
};

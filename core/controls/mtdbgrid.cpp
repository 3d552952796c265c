/*
 * Implements a table view over a Dataset's model that keeps the view's current cell and the
 * dataset's current row in step both ways; m_syncing stops each side from echoing the other. A
 * delegate paints check boxes, memo and picture glyphs, the marked row and the find row. Title
 * clicks sort, the title menu opens the shared find or filter window, and Space or a double click
 * opens the memo or picture viewer. Rows are marked through the row header for deletion or the fix
 * button. Colours, fonts and the column layout are read on first show from an ini file and a .SET
 * file, and written back on destruction.
 */
#include "core/controls/mtdbgrid.h"

#include "core/appdirs.h"
#include "core/controls/frmmemo.h"
#include "core/controls/frmpicture.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "platform/settings/inifile.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QSettings>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>

QString TMyStrings::find() const
{
    // An empty string in the grid's strings means the built-in title; each of the four getters
    // works this way.
    return Find.isEmpty() ? QStringLiteral("Keresés") : Find;
}

QString TMyStrings::filter() const
{
    return Filter.isEmpty() ? QStringLiteral("Szűrés") : Filter;
}

QString TMyStrings::restore() const
{
    return Restore.isEmpty() ? QStringLiteral("Visszaállítás") : Restore;
}

QString TMyStrings::matchCase() const
{
    return MatchCase.isEmpty() ? QStringLiteral("Kis/nagybetű") : MatchCase;
}

QStringList TMyStrings::builtinMatchModes()
{
    return {QStringLiteral("Any Part of Field"), QStringLiteral("Whole Field"),
            QStringLiteral("Start of Field")};
}

QStringList TMyStrings::matchModes() const
{
    const QStringList b = builtinMatchModes();
    // Each mode falls back on its own, so setting only WholeField keeps the other two built-in.
    return {AnyPartofField.isEmpty() ? b[0] : AnyPartofField,
            WholeField.isEmpty() ? b[1] : WholeField, StartofField.isEmpty() ? b[2] : StartofField};
}

// Draws the grid's titles elided by the header's elide mode: the header's own drawing loses
// the mode on the way to the label, so a long title stays centred and clipped at both ends.
class GridHeaderStyle : public QProxyStyle
{
public:
    // One style serves every grid header. It is owned by the application object, and the QPointer
    // makes a new one if it was deleted.
    static GridHeaderStyle* shared()
    {
        static QPointer<GridHeaderStyle> style;
        if (!style) {
            style = new GridHeaderStyle;
            style->setParent(QCoreApplication::instance());
        }
        return style;
    }

    void drawControl(ControlElement e, const QStyleOption* o, QPainter* p,
                     const QWidget* w) const override
    {
        const auto* title = qstyleoption_cast<const QStyleOptionHeader*>(o);
        const auto* header = qobject_cast<const QHeaderView*>(w);
        // Only header labels drawn for a QHeaderView are changed; every other element goes to the
        // base style untouched.
        if (e != CE_HeaderLabel || !title || !header) {
            QProxyStyle::drawControl(e, o, p, w);
            return;
        }
        QStyleOptionHeader fit(*title);
        // The text's room is the label's width, less the icon and its margin when the title has an
        // icon.
        int room = title->rect.width();
        if (!title->icon.isNull())
            room -= pixelMetric(PM_SmallIconSize, title, w) + pixelMetric(PM_HeaderMargin, title, w);
        fit.text = title->fontMetrics.elidedText(title->text, header->textElideMode(), room);
        QProxyStyle::drawControl(e, &fit, p, w);
    }
};

// Draws the grid's own cells: check boxes, memo and picture glyphs, the marked row and the
// current row while the find window is active.
class MTDBGridDelegate : public QStyledItemDelegate
{
public:
    explicit MTDBGridDelegate(TMTDBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        Dataset* ds = m_grid->dataset();
        const QString field = m_grid->fieldAt(index.column());
        // A marked row is painted black only while it could be deleted. The find row is the
        // dataset's current row, painted blue while the find window is active; a marked row takes
        // precedence.
        const bool marked = index.row() == m_grid->markedRow() && m_grid->markedRowDeletable();
        const bool findRow =
            !marked && m_grid->filterWindowActive() && ds && index.row() == ds->currentRow();
        if (marked || findRow) {
            // The fill goes under the cell. White text and highlight colours keep both selected
            // and unselected cells readable on it.
            p->fillRect(opt.rect, marked ? QColor(Qt::black) : QColor(Qt::blue));
            opt.palette.setColor(QPalette::Text, Qt::white);
            opt.palette.setColor(QPalette::HighlightedText, Qt::white);
            opt.palette.setColor(QPalette::Highlight,
                                 marked ? QColor(Qt::black) : QColor(Qt::blue));
        }
        const TMTDBGridOptions o = m_grid->MTOptions();
        const QVariant v = ds ? ds->value(index.row(), field) : QVariant();
        // Special cells are tried in order: check box, memo, picture. Each draws its background
        // and returns; any other cell is drawn by the base delegate.
        if (ds && m_grid->isYesNo(field) && (o & mtCheck)) {
            drawBackground(p, opt, index);
            QStyleOptionButton box;
            box.rect = QRect(qRound(opt.rect.center().x() - 5.5),
                             qRound(opt.rect.center().y() - 5.5), 13, 13);
            box.state = QStyle::State_Enabled | (v.toBool() ? QStyle::State_On : QStyle::State_Off);
            m_grid->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, p, m_grid);
            return;
        }
        if (ds && m_grid->opensAsMemo(field)) {
            drawBackground(p, opt, index);
            // The glyph is drawn normal when the text is not empty and disabled otherwise, so
            // empty memos look greyed.
            drawGlyph(p, opt.rect, QStyle::SP_FileDialogDetailedView, !v.toString().isEmpty());
            return;
        }
        if (ds && m_grid->isPicture(field) && m_grid->MTPicOption() != pNone) {
            drawBackground(p, opt, index);
            // pIcon shows only whether there is a value. Any other option but pNone draws the
            // picture itself, and a null value leaves the cell blank.
            if (m_grid->MTPicOption() == pIcon) {
                drawGlyph(p, opt.rect, QStyle::SP_FileIcon, !v.isNull());
            } else if (!v.isNull()) {
                const QImage img = QImage::fromData(v.toByteArray());
                if (img.isNull()) {
                    p->drawText(opt.rect, Qt::AlignCenter, QStringLiteral("[ERROR]"));
                } else {
                    // The picture is fitted into the cell less 2 pixels, keeping its proportions.
                    // Example: a 400x200 image in a 100x20 cell fits 98x18 as 36x18, centred in
                    // the cell.
                    const QSize s =
                        img.size().scaled(opt.rect.size() - QSize(2, 2), Qt::KeepAspectRatio);
                    QRect r(QPoint(0, 0), s);
                    r.moveCenter(opt.rect.center());
                    p->drawImage(r, img);
                }
            }
            return;
        }
        QStyledItemDelegate::paint(p, opt, index);
    }

private:
    void drawBackground(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& i) const
    {
        QStyleOptionViewItem o = opt;
        initStyleOption(&o, i);
        // The text is cleared so the style draws only background, selection and focus, under the
        // box or glyph drawn next.
        o.text.clear();
        m_grid->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, m_grid);
    }

    void drawGlyph(QPainter* p, const QRect& cell, QStyle::StandardPixmap sp, bool full) const
    {
        const QIcon icon = m_grid->style()->standardIcon(sp);
        const QRect r(qRound(cell.center().x() - 8.0), qRound(cell.center().y() - 5.5), 16, 11);
        icon.paint(p, r, Qt::AlignCenter, full ? QIcon::Normal : QIcon::Disabled);
    }

    TMTDBGrid* m_grid;
};

TMTDBGrid::TMTDBGrid(QWidget* parent) : QTableView(parent)
{
    // The defaults are check boxes, memo viewer, sorting, find and filter. Saving settings,
    // deleting and the fix button stay off until setMTOptions sets them.
    m_options = mtCheck | mtMemo | mtSort | mtFind | mtFilter;
    setItemDelegate(new MTDBGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Nothing is edited in its cells: Tab and Shift+Tab leave the grid for the window's next
    // control (an item list, a button) instead of stepping from cell to cell.
    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // A title wider than its column keeps its beginning.
    horizontalHeader()->setTextElideMode(Qt::ElideRight);
    horizontalHeader()->setStyle(GridHeaderStyle::shared());
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Presses on the titles feed the sort arrow, and presses on the row header feed row marking
    // and the fix button, both in eventFilter.
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TMTDBGrid::TitleClick);
    connect(horizontalHeader(), &QHeaderView::customContextMenuRequested, this,
            [this](const QPoint& pos) {
                const int col = horizontalHeader()->logicalIndexAt(pos);
                // There is no menu outside a column or without an open dataset. A visible find or
                // filter window closes first.
                if (col < 0 || !m_ds || !m_ds->isOpen())
                    return;
                if (m_filter && m_filter->isVisible())
                    m_filter->close();
                QMenu* menu = titleMenu(col);
                // A menu with no actions is freed at once; a shown menu deletes itself when it
                // hides.
                if (menu->actions().isEmpty()) {
                    menu->deleteLater();
                    return;
                }
                connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
                menu->popup(horizontalHeader()->mapToGlobal(pos));
            });
    // The first button child is taken as the table's corner button; its click is passed on only
    // with mtTitleExBtn.
    if (auto* corner = findChild<QAbstractButton*>())
        connect(corner, &QAbstractButton::clicked, this, [this] {
            if (m_options & mtTitleExBtn)
                Q_EMIT titleExBtnClick();
        });

    // The find or filter window and the memo and picture viewers are made once and reused for
    // every column.
    m_filter = new TfrmFilter(this);
    m_filter->CheckBox1->setText(m_strings.matchCase());
    m_memo = new TfrmMemo(this);
    m_picture = new TfrmPicture(this);
}

TMTDBGrid::~TMTDBGrid()
{
    // Settings are saved only if the grid was shown, which is when loadSettings read them; a grid
    // never shown leaves the files as they are.
    if (m_created && (m_options & mtSaveRestore))
        saveSettings();
}

void TMTDBGrid::setDataset(Dataset* ds)
{
    // The previous dataset's signals must no longer move this grid.
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    setModel(ds ? ds->model() : nullptr);
    if (!ds)
        return;
    connect(ds, &Dataset::afterScroll, this, &TMTDBGrid::followDataset);
    // A reopened dataset drops the row mark, receives a layout still waiting from loadSettings,
    // and moves the grid to its current row.
    connect(ds, &Dataset::afterOpen, this, [this] {
        m_markedRow = -1;
        if (m_layoutPending)
            applyLayout();
        followDataset();
    });
    // A dataset that goes before its grid leaves the layout it showed for the grid to store.
    connect(ds, &QObject::destroyed, this, [this] {
        // takeLayout reads the header while the model still has its columns; saveSettings later
        // writes this stored layout.
        takeLayout();
        m_ds = nullptr;
    });
    // A layout read before any dataset had columns is applied as soon as one with columns is set.
    if (m_layoutPending)
        applyLayout();
    followDataset();
}

void TMTDBGrid::setMTOptions(TMTDBGridOptions o)
{
    m_options = o;
    // With mtCursor, the row header shows an open hand.
    verticalHeader()->setCursor((o & mtCursor) ? Qt::OpenHandCursor : Qt::ArrowCursor);
    showSortIndicator();
    viewport()->update();
}

void TMTDBGrid::setMTPicOption(TMTPicOption o)
{
    m_picOption = o;
    viewport()->update();
}

void TMTDBGrid::setMTStrings(const TMyStrings& s)
{
    m_strings = s;
    m_filter->CheckBox1->setText(m_strings.matchCase());
}

void TMTDBGrid::setMTSizeTextAsMemo(int size)
{
    m_sizeTextAsMemo = size;
    viewport()->update();
}

void TMTDBGrid::setColumnReadOnly(const QString& field, bool ro)
{
    // Keys are upper-cased, so field names match in any case.
    if (ro)
        m_readOnlyFields.insert(field.toUpper());
    else
        m_readOnlyFields.remove(field.toUpper());
}

bool TMTDBGrid::isColumnReadOnly(const QString& field) const
{
    return m_readOnlyFields.contains(field.toUpper());
}

void TMTDBGrid::setRowSelect(bool on)
{
    m_rowSelect = on;
    // Whole-row selection also stops check boxes from toggling, through canToggle.
    setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

QString TMTDBGrid::fieldAt(int column) const
{
    return m_ds ? m_ds->model()->fieldAt(column) : QString();
}

int TMTDBGrid::columnOf(const QString& field) const
{
    return m_ds ? m_ds->model()->columnOf(field) : -1;
}

QString TMTDBGrid::selectedField() const
{
    // Without a current cell, the column at visual position 0 counts, not model column 0.
    const int col =
        currentIndex().isValid() ? currentIndex().column() : horizontalHeader()->logicalIndex(0);
    return fieldAt(col);
}

void TMTDBGrid::setSelectedField(const QString& field)
{
    const int col = columnOf(field);
    if (col < 0 || !m_ds)
        return;
    // The guard keeps currentChanged from writing the row back to the dataset. An empty position
    // is raised to row 0.
    m_syncing = true;
    setCurrentIndex(model()->index(std::max(m_ds->currentRow(), 0), col));
    m_syncing = false;
}

bool TMTDBGrid::isSortable(const QString& field) const
{
    // Only fields of an open dataset that are not calculated and not memo, blob or picture can be
    // sorted.
    if (!m_ds || !m_ds->isOpen() || !m_ds->hasField(field) || m_ds->isCalcField(field))
        return false;
    const auto t = m_ds->fieldType(field);
    return t != Dataset::FieldType::Memo && t != Dataset::FieldType::Blob &&
           t != Dataset::FieldType::Picture;
}

bool TMTDBGrid::isYesNo(const QString& field) const
{
    return m_ds && m_ds->fieldType(field) == Dataset::FieldType::Boolean;
}

bool TMTDBGrid::isMemo(const QString& field) const
{
    return m_ds && m_ds->fieldType(field) == Dataset::FieldType::Memo;
}

bool TMTDBGrid::isPicture(const QString& field) const
{
    if (!m_ds)
        return false;
    const auto t = m_ds->fieldType(field);
    // Blob fields count as pictures, both for drawing and for opening the viewer.
    return t == Dataset::FieldType::Picture || t == Dataset::FieldType::Blob;
}

bool TMTDBGrid::isLongText(const QString& field) const
{
    // A string field becomes a memo once its declared size reaches the threshold, and 0 turns this
    // off. Example: with 200, a 255-character field opens as a memo and a 100-character one does
    // not.
    return m_sizeTextAsMemo > 0 && m_ds && m_ds->fieldType(field) == Dataset::FieldType::String &&
           m_ds->fieldSize(field) >= m_sizeTextAsMemo;
}

bool TMTDBGrid::opensAsMemo(const QString& field) const
{
    // Memo fields need mtMemo; long strings do not.
    return (isMemo(field) && (m_options & mtMemo)) || isLongText(field);
}

bool TMTDBGrid::isSpecial(const QString& field) const
{
    return (isYesNo(field) && (m_options & mtCheck)) || opensAsMemo(field) ||
           (isPicture(field) && m_picOption != pNone);
}

bool TMTDBGrid::markedRowDeletable() const
{
    // The mark counts only with mtDelete, on the dataset's current row, and while the grid is not
    // read-only.
    return (m_options & mtDelete) && m_markedRow >= 0 && m_ds &&
           m_markedRow == m_ds->currentRow() && !m_readOnly;
}

bool TMTDBGrid::filterWindowActive() const
{
    return m_filter && m_filter->isVisible() && m_filter->isActiveWindow();
}

void TMTDBGrid::followDataset()
{
    // This runs on the dataset's afterScroll. The guard drops the call made while the grid itself
    // is moving the dataset.
    if (!m_ds || m_syncing || !selectionModel())
        return;
    const int row = m_ds->currentRow();
    const int col =
        currentIndex().isValid() ? currentIndex().column() : horizontalHeader()->logicalIndex(0);
    m_syncing = true;
    // A row of -1, as in an empty dataset, leaves the current cell alone.
    if (row >= 0 && col >= 0)
        setCurrentIndex(model()->index(row, col));
    m_syncing = false;
    // The find row's blue follows the current row, so the whole viewport is repainted.
    viewport()->update();
}

void TMTDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    // A change made by followDataset or setSelectedField is not sent back to the dataset.
    if (!m_ds || m_syncing || !current.isValid())
        return;
    m_syncing = true;
    m_ds->setCurrentRow(current.row());
    m_syncing = false;
}

void TMTDBGrid::showSortIndicator()
{
    QHeaderView* h = horizontalHeader();
    const int col = columnOf(m_sortField);
    // The arrow shows only with mtSort, with the sort field present in the model, and after a last
    // press on the titles.
    const bool show = (m_options & mtSort) && col >= 0 && m_lastPressInTitle;
    h->setSortIndicatorShown(show);
    h->setSortIndicator(col, m_sortAsc ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TMTDBGrid::TitleClick(int column)
{
    const QString field = fieldAt(column);
    // titleClicked goes out for every click, including columns that cannot be sorted.
    Q_EMIT titleClicked(field);
    if (!field.isEmpty() && (m_options & mtSort) && isSortable(field)) {
        // A new field sorts ascending, and the same field again flips the direction. Example: NAME
        // gives "NAME", again "NAME DESC", and a third click "NAME".
        const bool asc = field != m_sortField || !m_sortAsc;
        m_sortField = field;
        m_sortAsc = asc;
        // The dataset keeps its current row across the new order.
        m_ds->setSort(asc ? field : field + QStringLiteral(" DESC"));
    }
    showSortIndicator();
}

void TMTDBGrid::RestoreDefault()
{
    Q_EMIT restoreDefault();
}

QMenu* TMTDBGrid::titleMenu(int column)
{
    // The caller owns the menu and frees it, including when it comes back empty.
    auto* menu = new QMenu(this);
    const QString field = fieldAt(column);
    if (!m_ds || field.isEmpty())
        return menu;
    // Find and filter appear only when the options allow them and FindFilter accepts the field;
    // calculated fields are never offered for filtering.
    if ((m_options & mtFind) && FindFilter::canSearch(*m_ds, field)) {
        QAction* a = menu->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                     m_strings.find());
        a->setObjectName(QStringLiteral("find"));
        connect(a, &QAction::triggered, this,
                [this, column] { openFindFilter(column, TfrmFilter::Find); });
    }
    if ((m_options & mtFilter) && FindFilter::canFilter(*m_ds, field) &&
        !m_ds->isCalcField(field)) {
        QAction* a = menu->addAction(style()->standardIcon(QStyle::SP_FileDialogListView),
                                     m_strings.filter());
        a->setObjectName(QStringLiteral("filter"));
        connect(a, &QAction::triggered, this,
                [this, column] { openFindFilter(column, TfrmFilter::Filter); });
    }
    // Restore is offered only while the shared window is set up on this grid's dataset and has a
    // filter to undo.
    if (m_filter && m_filter->dataset() == m_ds && m_filter->restoreAvailable()) {
        QAction* a =
            menu->addAction(style()->standardIcon(QStyle::SP_BrowserReload), m_strings.restore());
        a->setObjectName(QStringLiteral("restore"));
        connect(a, &QAction::triggered, this, [this] { m_filter->restoreFilter(); });
    }
    return menu;
}

void TMTDBGrid::openFindFilter(int column, TfrmFilter::Mode mode)
{
    if (!m_ds)
        return;
    if (m_filter->isVisible())
        m_filter->close();
    const QString field = fieldAt(column);
    m_filter->setup(m_ds, field, this, mode);
    m_filter->setWindowTitle(m_ds->displayLabel(field) + QStringLiteral(" - ") +
                             (mode == TfrmFilter::Find ? m_strings.find() : m_strings.filter()));
    // In find mode the current row turns blue while the window is active, so the cells are
    // repainted.
    if (mode == TfrmFilter::Find)
        viewport()->update();
    // Over the title cell: left edges together, the window's bottom at the title's top.
    QHeaderView* h = horizontalHeader();
    const QPoint cellTop = h->mapToGlobal(QPoint(h->sectionViewportPosition(column), 0));
    const int x = std::max(0, cellTop.x());
    // y is the title's top less the window's height, never above 0. Example: top 50 and height 120
    // give max(50, 120) - 120 = 0, and top 300 gives 180. x is likewise kept at 0 or more.
    const int y = std::max(cellTop.y(), m_filter->frameGeometry().height()) -
                  m_filter->frameGeometry().height();
    m_filter->move(x, y);
    m_filter->show();
    m_filter->raise();
    m_filter->activateWindow();
}

bool TMTDBGrid::canToggle(const QString& field) const
{
    // A check box toggles only with mtCheck, in a yes/no field, when neither the grid nor the
    // column is read-only, and while cells rather than rows are selected.
    return (m_options & mtCheck) && isYesNo(field) && !m_readOnly && !isColumnReadOnly(field) &&
           !m_rowSelect;
}

void TMTDBGrid::toggleYesNo(int row, const QString& field)
{
    if (!m_ds || !canToggle(field))
        return;
    // The value flips through its boolean reading, so a null value becomes true; checkToggled
    // follows the change.
    m_ds->setValue(row, field, !m_ds->value(row, field).toBool());
    Q_EMIT checkToggled(row, field);
}

void TMTDBGrid::markRow(int row)
{
    if (!m_ds || row < 0 || row >= m_ds->rowCount())
        return;
    // A second press on the row that is both marked and current counts as pressing the fix button.
    const bool again = row == m_markedRow && row == m_ds->currentRow();
    // This arms the release in eventFilter to emit fixBtnClick; it is armed only with mtFixBtn.
    m_fixArmed = m_options & mtFixBtn;
    if ((m_options & mtFixBtn) && again)
        Q_EMIT fixBtnDown(true);
    m_markedRow = row;
    m_ds->setCurrentRow(row);
    viewport()->update();
}

void TMTDBGrid::clearRowMark()
{
    if (m_markedRow < 0)
        return;
    m_markedRow = -1;
    viewport()->update();
}

void TMTDBGrid::openViewer()
{
    if (!m_ds || m_ds->rowCount() == 0)
        return;
    const QString field = selectedField();
    const bool ro = m_readOnly || isColumnReadOnly(field);
    if (opensAsMemo(field)) {
        m_memo->setFont(font());
        m_memo->bind(m_ds, field, MTRichEditForMemo && isMemo(field), ro);
        m_memo->setWindowTitle(m_ds->displayLabel(field));
        m_memo->show();
        m_memo->raise();
    } else if (isPicture(field) && m_picOption != pNone) {
        m_picture->setFont(font());
        m_picture->bind(m_ds, field, ro);
        m_picture->setWindowTitle(m_ds->displayLabel(field));
        m_picture->show();
        m_picture->raise();
    }
}

void TMTDBGrid::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    // Without mtDelete, Delete is handed to the owner. With it, only a marked current row is
    // deleted, after a yes/no question when m_confirmDelete is set, and the mark goes away either
    // way.
    if (key == Qt::Key_Delete) {
        if (!(m_options & mtDelete)) {
            Q_EMIT deleteRequested();
        } else if (markedRowDeletable()) {
            if (!m_confirmDelete || Dialogs::yesNo(this, QStringLiteral("Törli a rekordot?")))
                Q_EMIT deleteMarkedRow();
            clearRowMark();
        }
        e->accept();
        return;
    }
    // Any other key ends a row mark.
    clearRowMark();
    switch (key) {
    case Qt::Key_Escape:
        // Escape closes the memo viewer only when it shows the selected column; otherwise the
        // owner is asked to close.
        if (m_memo->isVisible() && m_memo->boundField() == selectedField())
            m_memo->close();
        else
            Q_EMIT closeRequested();
        e->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Q_EMIT editRequested();
        e->accept();
        return;
    case Qt::Key_Insert:
        Q_EMIT insertRequested();
        e->accept();
        return;
    case Qt::Key_Backspace:
        Q_EMIT searchKeyPressed(QChar(8));
        e->accept();
        return;
    case Qt::Key_Space:
        e->accept(); // acts on release
        return;
    default:
        break;
    }
    const QString t = e->text();
    // A single printable character without Ctrl or Alt goes to the incremental search; every other
    // key is left to the table's navigation.
    if (t.size() == 1 && t[0].isPrint() &&
        !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        Q_EMIT searchKeyPressed(t[0]);
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void TMTDBGrid::keyReleaseEvent(QKeyEvent* e)
{
    // Auto-repeat releases are ignored, so holding Space acts once.
    if (e->key() == Qt::Key_Space && !e->isAutoRepeat() && m_ds && m_ds->rowCount() > 0) {
        const QString field = selectedField();
        // A yes/no field toggles. A memo field opens its viewer, or brings forward the one already
        // showing it. Space does nothing for other fields.
        if (isYesNo(field))
            toggleYesNo(m_ds->currentRow(), field);
        else if (opensAsMemo(field)) {
            if (m_memo->isVisible() && m_memo->boundField() == field)
                m_memo->activateWindow();
            else
                openViewer();
        }
        e->accept();
        return;
    }
    QTableView::keyReleaseEvent(e);
}

void TMTDBGrid::mousePressEvent(QMouseEvent* e)
{
    const QModelIndex idx = indexAt(e->position().toPoint());
    clearRowMark();
    if (m_lastPressInTitle) {
        // The sort arrow shows only while the last press was on the titles.
        m_lastPressInTitle = false;
        showSortIndicator();
    }
    // The table never sees a right press, so the selection stays put. The dataset's current row
    // still moves to the clicked row.
    if (e->button() != Qt::RightButton)
        QTableView::mousePressEvent(e);
    if (idx.isValid() && m_ds) {
        if (e->button() == Qt::RightButton)
            m_ds->setCurrentRow(idx.row());
        const QString field = fieldAt(idx.column());
        // A yes/no cell toggles on the first press, with no double click needed.
        if (canToggle(field))
            toggleYesNo(idx.row(), field);
    }
}

void TMTDBGrid::mouseDoubleClickEvent(QMouseEvent* e)
{
    QTableView::mouseDoubleClickEvent(e);
    // The press before it made the clicked cell current, so openViewer acts on its column.
    if (indexAt(e->position().toPoint()).isValid())
        openViewer();
}

bool TMTDBGrid::eventFilter(QObject* o, QEvent* e)
{
    // Title presses only update the sort arrow and go on to the header, which still emits
    // sectionClicked.
    if (o == horizontalHeader()->viewport() && e->type() == QEvent::MouseButtonPress) {
        if (!m_lastPressInTitle) {
            m_lastPressInTitle = true;
            showSortIndicator();
        }
    } else if (o == verticalHeader()->viewport()) {
        auto* me = static_cast<QMouseEvent*>(e);
        // A plain left press on the row header marks the row and is consumed, so the header does
        // not select the whole row.
        if (e->type() == QEvent::MouseButtonPress && me->button() == Qt::LeftButton &&
            me->modifiers() == Qt::NoModifier) {
            markRow(verticalHeader()->logicalIndexAt(me->position().toPoint()));
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton) {
            const int row = verticalHeader()->logicalIndexAt(me->position().toPoint());
            // The release finishes a press armed by markRow. It emits fixBtnClick only over a row
            // and without modifiers, and disarms in any case.
            if (m_fixArmed && row >= 0 && me->modifiers() == Qt::NoModifier)
                Q_EMIT fixBtnClick();
            m_fixArmed = false;
            return true;
        }
    }
    return QTableView::eventFilter(o, e);
}

void TMTDBGrid::closeOwnWindows()
{
    for (QWidget* w : {static_cast<QWidget*>(m_filter.data()), static_cast<QWidget*>(m_memo.data()),
                       static_cast<QWidget*>(m_picture.data())})
        if (w && w->isVisible())
            w->close();
}

void TMTDBGrid::hideEvent(QHideEvent* e)
{
    // Hiding the grid closes its find, memo and picture windows.
    closeOwnWindows();
    QTableView::hideEvent(e);
}

void TMTDBGrid::showEvent(QShowEvent* e)
{
    QTableView::showEvent(e);
    // Settings are read on the first show only, once the grid and its window have their final
    // names.
    if (m_created)
        return;
    m_created = true;
    if (m_options & mtSaveRestore)
        loadSettings();
}

QString TMTDBGrid::settingsFile() const
{
    // An empty MTIniFileName means the application's own ini file.
    return MTIniFileName.isEmpty() ? AppDirs::iniPath() : MTIniFileName;
}

QString TMTDBGrid::settingsSection() const
{
    const QWidget* w = window();
    const QString windowName = w->objectName().isEmpty()
                                   ? QString::fromLatin1(w->metaObject()->className())
                                   : w->objectName();
    const QString gridName =
        objectName().isEmpty() ? QString::fromLatin1(metaObject()->className()) : objectName();
    // Example: a grid named Grid1 in a window named frmMain gives frmMain_Grid1; an unnamed grid
    // or window uses its class name.
    return windowName + QLatin1Char('_') + gridName;
}

QString TMTDBGrid::layoutFile() const
{
    const QFileInfo ini(settingsFile());
    const QString name = ini.fileName();
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // A name with no dot, or only a leading dot, is used whole as the stem.
    const QString stem = dot > 0 ? name.left(dot) : name;
    // Example: app.ini and section frmMain_Grid1 give app_frmMain_Grid1.SET in the same directory.
    return ini.dir().filePath(stem + QLatin1Char('_') + settingsSection() + QStringLiteral(".SET"));
}

namespace
{

// The "clXxx" names of older settings files: the fixed colours, and the system colours as the
// application's palette gives them. clNone, clDefault and unknown names keep what there is.
QColor namedColor(const QString& name)
{
    struct Fixed {
        const char* name;
        QRgb rgb;
    };
    static const Fixed kFixed[] = {
        {"clBlack", 0x000000},     {"clMaroon", 0x800000},  {"clGreen", 0x008000},
        {"clOlive", 0x808000},     {"clNavy", 0x000080},    {"clPurple", 0x800080},
        {"clTeal", 0x008080},      {"clGray", 0x808080},    {"clSilver", 0xc0c0c0},
        {"clRed", 0xff0000},       {"clLime", 0x00ff00},    {"clYellow", 0xffff00},
        {"clBlue", 0x0000ff},      {"clFuchsia", 0xff00ff}, {"clAqua", 0x00ffff},
        {"clLtGray", 0xc0c0c0},    {"clDkGray", 0x808080},  {"clWhite", 0xffffff},
        {"clMoneyGreen", 0xc0dcc0}, {"clSkyBlue", 0xa6caf0}, {"clCream", 0xfffbf0},
        {"clMedGray", 0xa0a0a4},
    };
    // Names compare without regard to case, here and for the system colours.
    for (const Fixed& f : kFixed)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return QColor::fromRgb(f.rgb);
    struct System {
        const char* name;
        QPalette::ColorRole role;
    };
    static const System kSystem[] = {
        {"clWindow", QPalette::Base},
        {"clWindowText", QPalette::Text},
        {"clBtnFace", QPalette::Button},
        {"clBtnText", QPalette::ButtonText},
        {"clBtnHighlight", QPalette::Light},
        {"clBtnShadow", QPalette::Dark},
        {"cl3DLight", QPalette::Midlight},
        {"cl3DDkShadow", QPalette::Shadow},
        {"clHighlight", QPalette::Highlight},
        {"clHighlightText", QPalette::HighlightedText},
        {"clInfoBk", QPalette::ToolTipBase},
        {"clInfoText", QPalette::ToolTipText},
        {"clMenu", QPalette::Window},
        {"clMenuText", QPalette::WindowText},
        {"clBackground", QPalette::Window},
        {"clHotLight", QPalette::Link},
    };
    // System colours come from the application palette's active group at the time of reading.
    const QPalette pal = QApplication::palette();
    for (const System& c : kSystem)
        if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
            return pal.color(QPalette::Active, c.role);
    if (name.compare(QLatin1String("clGrayText"), Qt::CaseInsensitive) == 0)
        return pal.color(QPalette::Disabled, QPalette::Text);
    // An invalid colour tells the caller to keep its own.
    return QColor();
}

// Colour names as we write them ("#rrggbb"), the "$00BBGGRR" and "clXxx" names of older
// settings files.
QColor colorFromName(const QString& name)
{
    if (name.startsWith(QLatin1String("cl"), Qt::CaseInsensitive))
        return namedColor(name);
    if (name.startsWith(QLatin1Char('$'))) {
        bool ok = false;
        const uint v = name.mid(1).toUInt(&ok, 16);
        // The value is read as BBGGRR, with red in the lowest byte. Example: "$000000FF" gives red
        // 255, green 0, blue 0. A value that does not parse gives an invalid colour.
        return ok ? QColor(int(v & 0xff), int((v >> 8) & 0xff), int((v >> 16) & 0xff)) : QColor();
    }
    // Any other name goes to QColor's own parsing; one it cannot read gives an invalid colour.
    return QColor::fromString(name);
}

void readFont(QSettings& ini, const QString& prefix, QFont& font, QColor& color)
{
    const auto key = [&](const char* k) { return prefix + QLatin1String(k); };
    // Each setting changes the font or colour only when it is present and readable; otherwise the
    // values passed in stay.
    if (const QColor c = colorFromName(ini.value(key("_Color")).toString()); c.isValid())
        color = c;
    if (const QString name = ini.value(key("_Name")).toString(); !name.isEmpty())
        font.setFamily(name);
    bool ok = false;
    // A positive point size wins. Otherwise a non-zero Height sets the pixel size from its
    // absolute value, so -12 gives 12 pixels.
    if (const int size = ini.value(key("_Size")).toInt(&ok); ok && size > 0)
        font.setPointSize(size);
    else if (const int h = ini.value(key("_Height")).toInt(&ok); ok && h != 0)
        font.setPixelSize(std::abs(h));
    // Pitch 1 means fixed and any other non-zero value means variable; 0 leaves the font's own
    // setting.
    if (const int pitch = ini.value(key("_Pitch")).toInt(&ok); ok && pitch != 0)
        font.setFixedPitch(pitch == 1);
    const auto flag = [&](const char* k, auto setter) {
        const QVariant v = ini.value(key(k));
        // A style flag changes only when its key exists, and only the value 1 turns it on.
        if (v.isValid())
            (font.*setter)(v.toInt() == 1);
    };
    flag("_fsBold", &QFont::setBold);
    flag("_fsItalic", &QFont::setItalic);
    flag("_fsUnderline", &QFont::setUnderline);
    flag("_fsStrikeOut", &QFont::setStrikeOut);
}

void writeFont(QSettings& ini, const QString& prefix, const QFont& font, const QColor& color)
{
    const auto key = [&](const char* k) { return prefix + QLatin1String(k); };
    // A font sized in pixels is converted to points at 96 pixels per inch.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : font.pixelSize() * 72.0 / 96;
    ini.setValue(key("_Charset"), 238); // Central European
    ini.setValue(key("_Color"), color.name());
    // Height is the negative pixel height at 96 pixels per inch: 9 points give -12.
    ini.setValue(key("_Height"), -qRound(points * 96 / 72));
    ini.setValue(key("_Name"), font.family());
    ini.setValue(key("_Size"), qRound(points));
    ini.setValue(key("_Pitch"), font.fixedPitch() ? 1 : 0);
    ini.setValue(key("_fsBold"), font.bold() ? 1 : 0);
    ini.setValue(key("_fsItalic"), font.italic() ? 1 : 0);
    ini.setValue(key("_fsUnderline"), font.underline() ? 1 : 0);
    ini.setValue(key("_fsStrikeOut"), font.strikeOut() ? 1 : 0);
}

} // namespace

void TMTDBGrid::loadSettings()
{
    // The layout needs columns. If the model has none yet, it stays pending, and setDataset or the
    // next afterOpen applies it.
    m_layoutPending = true;
    if (model() && model()->columnCount() > 0)
        applyLayout();

    QSettings ini(settingsFile(), QSettings::IniFormat);
    ini.beginGroup(settingsSection());
    QPalette pal = palette();
    // Color is the cell background, and the Font colour is the cell text.
    if (const QColor c = colorFromName(ini.value(QStringLiteral("Color")).toString()); c.isValid())
        pal.setColor(QPalette::Base, c);
    QFont f = font();
    QColor text = pal.color(QPalette::Text);
    readFont(ini, QStringLiteral("Font"), f, text);
    pal.setColor(QPalette::Text, text);
    setPalette(pal);
    setFont(f);

    QHeaderView* h = horizontalHeader();
    QPalette hpal = h->palette();
    const QColor fixed = colorFromName(ini.value(QStringLiteral("FixedColor")).toString());
    // FixedColor paints the title buttons and their background.
    if (fixed.isValid()) {
        hpal.setColor(QPalette::Button, fixed);
        hpal.setColor(QPalette::Window, fixed);
    }
    QFont tf = h->font();
    QColor titleText = hpal.color(QPalette::ButtonText);
    readFont(ini, QStringLiteral("TitleFont"), tf, titleText);
    hpal.setColor(QPalette::ButtonText, titleText);
    h->setPalette(hpal);
    h->setFont(tf);
}

void TMTDBGrid::applyLayout()
{
    if (!m_ds || !model() || model()->columnCount() == 0)
        return;
    // Pending is cleared once there are columns, even with no layout file, so a later open does
    // not apply the file again.
    m_layoutPending = false;
    QFile f(layoutFile());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QHeaderView* h = horizontalHeader();
    int place = 0;
    while (!f.atEnd()) {
        // Each line is FIELD;WIDTH;VISIBLE. Lines with fewer than three parts, or with an unknown
        // field, are skipped.
        const QStringList parts = QString::fromUtf8(f.readLine()).trimmed().split(QLatin1Char(';'));
        if (parts.size() < 3)
            continue;
        const int column = columnOf(parts[0]);
        if (column < 0)
            continue;
        // Known fields take visual places 0, 1, 2 and so on in file order; fields not in the file
        // end up after them.
        h->moveSection(h->visualIndex(column), place++);
        const int width = parts[1].toInt();
        // A width of 0, or one that does not parse, keeps the column's width, and only "1" shows
        // the column. Example: NAME;120;1 puts NAME at the next place, 120 pixels wide and shown.
        if (width > 0)
            h->resizeSection(column, width);
        h->setSectionHidden(column, parts[2] != QLatin1String("1"));
    }
}

void TMTDBGrid::takeLayout()
{
    const auto* m = qobject_cast<const DatasetModel*>(model());
    if (!m || m->columnCount() == 0)
        return;
    const QHeaderView* h = horizontalHeader();
    m_layout.clear();
    // The titles are walked in visual order, so the file keeps the user's column order.
    for (int v = 0; v < h->count(); ++v) {
        const int column = h->logicalIndex(v);
        const bool hidden = h->isSectionHidden(column);
        // A hidden column stores the width it will have when shown again.
        m_layout.append({m->fieldAt(column), hidden ? hiddenWidth(column) : h->sectionSize(column),
                         !hidden});
    }
}

int TMTDBGrid::hiddenWidth(int column) const
{
    // A hidden section tells no size; shown for a moment it gives the width it keeps.
    QHeaderView* h = horizontalHeader();
    // Updates are off while the section is briefly shown, so nothing is painted; the previous
    // state comes back after.
    const bool updates = h->updatesEnabled();
    h->setUpdatesEnabled(false);
    h->showSection(column);
    const int width = h->sectionSize(column);
    h->hideSection(column);
    h->setUpdatesEnabled(updates);
    return width;
}

void TMTDBGrid::saveSettings()
{
    // Without a dataset, the layout taken when the dataset was destroyed is written.
    if (m_ds)
        takeLayout();
    const QString iniPath = settingsFile();
    // The ini file's directory is created if needed; the .SET file lives beside it.
    QDir().mkpath(QFileInfo(iniPath).absolutePath());
    if (!m_layout.isEmpty()) {
        const QString path = layoutFile();
        // The old file is removed first, so only the layout written now remains.
        QFile::remove(path);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Text)) {
            for (const ColumnLayout& c : std::as_const(m_layout))
                f.write(QStringLiteral("%1;%2;%3\n")
                            .arg(c.field)
                            .arg(c.width)
                            .arg(c.visible ? 1 : 0)
                            .toUtf8());
        }
        // A file that did not open, or had a write error, only produces a warning.
        if (!f.isOpen() || f.error() != QFileDevice::NoError)
            qWarning("grid layout not written: %s", qPrintable(path));
    }

    const bool written = IniFile::update(iniPath, [this](QSettings& ini) {
        ini.beginGroup(settingsSection());
        // Colours are written as #rrggbb, which colorFromName reads back.
        ini.setValue(QStringLiteral("Color"), palette().color(QPalette::Base).name());
        ini.setValue(QStringLiteral("FixedColor"),
                     horizontalHeader()->palette().color(QPalette::Button).name());
        writeFont(ini, QStringLiteral("Font"), font(), palette().color(QPalette::Text));
        writeFont(ini, QStringLiteral("TitleFont"), horizontalHeader()->font(),
                  horizontalHeader()->palette().color(QPalette::ButtonText));
        ini.endGroup();
    });
    if (!written)
        qWarning("grid settings not written: %s", qPrintable(iniPath));
}

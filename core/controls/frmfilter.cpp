/*
 * Drives the find and filter tool window for one dataset column. setup links a dataset, field and
 * view; each show picks an entry layout from the field's type; Enter, Down and Up in an entry, or
 * the three buttons, go through handleKey into the find calls or applyFilter. Finds use
 * FindFilter::scan and move the dataset's current row. Filters join the typed condition to the
 * filter remembered from earlier openings. m_lastFilter and m_lastVersion follow the dataset's
 * filter by its version number, so a condition typed again within one opening replaces the
 * previous one instead of stacking, and closing records the result.
 */
#include "core/controls/frmfilter.h"

#include "core/controls/maskedtext.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

namespace
{
// Height and width of the button bar and its square buttons; the entries start one pixel below it
// at kEntryTop.
constexpr int kBarHeight = 17;
constexpr int kEntryTop = 18;
// Input mask handed to MaskedText::makeEdit for the three date entries; typedDate strips its '_'
// placeholders.
constexpr char kDateMask[] = "0000.00.00;_";

// Returns the typed start of a masked date, for a StartOfField search. For example "1999.1_.__"
// loses its underscores to give "1999.1.", then the trailing '.' is chopped, leaving "1999.1".
QString typedDate(const QLineEdit* e)
{
    // The masked text keeps its separators: the typed part ends at the last digit.
    QString t = e->text();
    t.remove(QLatin1Char('_'));
    while (!t.isEmpty() && !t.back().isDigit())
        t.chop(1);
    return t;
}
} // namespace

// Each entry starts hidden; FormShow and layoutEntries show only the set that fits the field's
// type.
TfrmFilter::TfrmFilter(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmFilter"));
    setMinimumWidth(160);
    resize(188, 92);

    m_bar = new QWidget(this);
    auto* bl = new QHBoxLayout(m_bar);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(1);
    CheckBox1 = new QCheckBox(QStringLiteral("Match Case"), m_bar);
    ToolButton1 = new QToolButton(m_bar);
    ToolButton1->setText(QStringLiteral("•"));
    ToolButton2 = new QToolButton(m_bar);
    ToolButton2->setArrowType(Qt::DownArrow);
    ToolButton3 = new QToolButton(m_bar);
    ToolButton3->setArrowType(Qt::UpArrow);
    bl->addWidget(CheckBox1, 1);
    for (QToolButton* b : {ToolButton1, ToolButton2, ToolButton3}) {
        b->setAutoRaise(true);
        b->setFixedSize(kBarHeight, kBarHeight);
        // With no focus the buttons leave the keyboard focus in the entry, so the search text and
        // red marking stay on the entry being used.
        b->setFocusPolicy(Qt::NoFocus);
        bl->addWidget(b);
    }
    connect(ToolButton1, &QToolButton::clicked, this, &TfrmFilter::ToolButton1Click);
    connect(ToolButton2, &QToolButton::clicked, this, &TfrmFilter::ToolButton2Click);
    connect(ToolButton3, &QToolButton::clicked, this, &TfrmFilter::ToolButton3Click);
    // Filtered so that Escape closes the window even while the check box has focus.
    CheckBox1->installEventFilter(this);

    const auto entry = [this](const char* name, bool date) {
        QLineEdit* e = date ? MaskedText::makeEdit(kDateMask, this) : new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->installEventFilter(this);
        e->hide();
        return e;
    };
    Edit1 = entry("Edit1", false);
    MaskEdit1 = entry("MaskEdit1", true);
    Edit2 = entry("Edit2", false);
    Edit3 = entry("Edit3", false);
    MaskEdit2 = entry("MaskEdit2", true);
    MaskEdit3 = entry("MaskEdit3", true);
    ComboBox1 = new QComboBox(this);
    ComboBox1->installEventFilter(this);
    ComboBox1->hide();
}

bool TfrmFilter::isRed(const QLineEdit* e)
{
    return e->palette().color(QPalette::Base) == QColor(Qt::red);
}

void TfrmFilter::setRed(QLineEdit* e, bool red)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, red ? QColor(Qt::red) : QColor(Qt::white));
    e->setPalette(p);
}

void TfrmFilter::setup(Dataset* ds, const QString& field, QAbstractItemView* grid, Mode mode)
{
    // Filter memory belongs to one dataset; a new dataset must not inherit the filter or version
    // of the previous one.
    if (m_ds != ds) {
        m_lastFilter = nullptr;
        m_lastVersion = -1;
        m_baseFilter = nullptr;
        m_changed = false;
    }
    m_ds = ds;
    m_field = field.toUpper();
    // The hide watch moves from the old view to the new one; QPointer leaves m_grid null if the
    // view is deleted.
    if (m_grid)
        m_grid->removeEventFilter(this);
    m_grid = grid;
    if (m_grid)
        m_grid->installEventFilter(this); // closes with its grid
    m_mode = mode;
}

void TfrmFilter::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    FormShow();
}

void TfrmFilter::FormShow()
{
    if (!m_ds)
        return;
    if (m_grid)
        setFont(m_grid->font());
    const auto* mt = qobject_cast<const TMTDBGrid*>(m_grid.data());
    ComboBox1->clear();
    // The entries must be in MatchMode order, because matchMode casts the current index straight
    // to MatchMode.
    ComboBox1->addItems(mt ? mt->MTStrings().matchModes() : TMyStrings::builtinMatchModes());
    ComboBox1->setCurrentIndex(0);
    for (QLineEdit* e : {Edit1, MaskEdit1, Edit2, Edit3, MaskEdit2, MaskEdit3})
        setRed(e, false);

    // The filter changed since this window last saw it, or this is the first show: adopt it both
    // as the filter to build on and as the one restoreFilter goes back to.
    if (m_ds->filterVersion() != m_lastVersion) {
        m_lastFilter = m_baseFilter = m_ds->filter();
        m_lastVersion = m_ds->filterVersion();
    }

    const bool date = FindFilter::isDateField(*m_ds, m_field);
    const bool numeric = FindFilter::isNumericField(*m_ds, m_field);
    if (m_mode == Find) {
        ToolButton1->setToolTip(QStringLiteral("Find (Enter)"));
        ToolButton2->setToolTip(QStringLiteral("Find Next (Down Arrow)"));
        ToolButton3->setToolTip(QStringLiteral("Find Previous (Up Arrow)"));
        // Finds have no ranges: numbers are searched as their text in TextLayout.
        m_layout = date ? DateLayout : TextLayout;
    } else {
        ToolButton1->setToolTip(QStringLiteral("Filter (Enter)"));
        ToolButton2->setToolTip(QStringLiteral("Next (Down Arrow)"));
        ToolButton3->setToolTip(QStringLiteral("Previous (Up Arrow)"));
        // Filters pick a range for dates and numbers, a text condition for everything else.
        m_layout = date ? DateRange : (numeric ? NumberRange : TextLayout);
    }
    for (QLineEdit* e : {Edit1, MaskEdit1, Edit2, Edit3, MaskEdit2, MaskEdit3})
        e->clear();

    CheckBox1->setEnabled(false);
    if (m_layout == TextLayout) {
        CheckBox1->setEnabled(true);
        // Only reached in Find mode, since Filter mode gives numeric fields NumberRange; their
        // text is matched from its start and has no letter case.
        if (numeric) {
            ComboBox1->setCurrentIndex(FindFilter::StartOfField);
            CheckBox1->setEnabled(false);
        }
        // Filters do not tell letter cases apart.
        if (m_mode == Filter)
            CheckBox1->setEnabled(false);
    } else if (m_layout == DateLayout) {
        // The combo box is hidden in DateLayout, but matchMode still reads it, so a date find
        // matches the typed part from the start of the field text.
        ComboBox1->setCurrentIndex(FindFilter::StartOfField);
    }
    layoutEntries();
    if (QLineEdit* e = visibleEntry())
        e->setFocus();
}

void TfrmFilter::layoutEntries()
{
    const int w = width();
    m_bar->setGeometry(0, 0, w, kBarHeight);
    const int h = Edit1->sizeHint().height();
    // For w = 188 the half is 93: the left entry spans 0 to 92, the right one starts at 95,
    // leaving a two pixel gap.
    const int half = qRound(w / 2.0 - 1);
    Edit1->setVisible(m_layout == TextLayout);
    ComboBox1->setVisible(m_layout == TextLayout);
    MaskEdit1->setVisible(m_layout == DateLayout);
    Edit2->setVisible(m_layout == NumberRange);
    Edit3->setVisible(m_layout == NumberRange);
    MaskEdit2->setVisible(m_layout == DateRange);
    MaskEdit3->setVisible(m_layout == DateRange);
    int bottom = kEntryTop + h;
    switch (m_layout) {
    case TextLayout:
        Edit1->setGeometry(0, kEntryTop, w, h);
        ComboBox1->setGeometry(0, kEntryTop + h + 3, w, ComboBox1->sizeHint().height());
        // QRect::bottom is the last pixel row, hence the +1 to get the height that just holds the
        // combo box.
        bottom = ComboBox1->geometry().bottom() + 1;
        break;
    case DateLayout:
        MaskEdit1->setGeometry(0, kEntryTop, w, h);
        break;
    case NumberRange:
        Edit2->setGeometry(0, kEntryTop, half, h);
        Edit3->setGeometry(w - half, kEntryTop, half, h);
        break;
    case DateRange:
        MaskEdit2->setGeometry(0, kEntryTop, half, h);
        MaskEdit3->setGeometry(w - half, kEntryTop, half, h);
        break;
    }
    // The window's height follows its entries; the resize calls resizeEvent and so this method
    // again, where the equal height stops any further resize.
    if (height() != bottom)
        resize(w, bottom);
}

void TfrmFilter::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    layoutEntries();
}

QLineEdit* TfrmFilter::visibleEntry() const
{
    switch (m_layout) {
    case TextLayout:
        return Edit1;
    case NumberRange:
        return Edit2;
    case DateLayout:
        return MaskEdit1;
    case DateRange:
        return MaskEdit2;
    }
    return Edit1;
}

QString TfrmFilter::searchText() const
{
    return m_layout == DateLayout ? typedDate(MaskEdit1) : Edit1->text();
}

FindFilter::MatchMode TfrmFilter::matchMode() const
{
    const int i = ComboBox1->currentIndex();
    // An empty combo box gives -1, which falls back to AnyPart.
    return i < 0 ? FindFilter::AnyPart : FindFilter::MatchMode(i);
}

void TfrmFilter::focusGrid()
{
    if (!m_grid)
        return;
    // A plain view over a dataset model does not follow the dataset by itself.
    if (!qobject_cast<TMTDBGrid*>(m_grid.data())) {
        // The view's current index is set to the dataset's current row and the field's column so
        // the found row shows as selected.
        if (auto* model = qobject_cast<DatasetModel*>(m_grid->model()))
            m_grid->setCurrentIndex(model->index(m_ds->currentRow(), model->columnOf(m_field)));
    } else {
        static_cast<TMTDBGrid*>(m_grid.data())->setSelectedField(m_field);
    }
    // Focus moves to the grid only when it is shown; activateWindow then makes this tool window
    // active again, so typing goes on in it.
    if (m_grid->isVisible())
        m_grid->setFocus();
    activateWindow();
}

bool TfrmFilter::find(int from, int step)
{
    if (!m_ds)
        return false;
    // The starting row is kept so a failed search leaves the cursor where it was, not wherever the
    // scan stopped.
    const int start = m_ds->currentRow();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int r = FindFilter::scan(*m_ds, m_field, from, step, searchText(), matchMode(),
                                   CheckBox1->isChecked());
    QApplication::restoreOverrideCursor();
    m_ds->setCurrentRow(r >= 0 ? r : start);
    focusGrid();
    return r >= 0;
}

bool TfrmFilter::findFirst()
{
    return find(0, 1);
}

bool TfrmFilter::findNext()
{
    // At the last row there is nothing below to search: false without scanning.
    if (!m_ds || m_ds->currentRow() >= m_ds->rowCount() - 1)
        return false;
    return find(m_ds->currentRow() + 1, 1);
}

bool TfrmFilter::findPrior()
{
    if (!m_ds || m_ds->currentRow() <= 0)
        return false;
    return find(m_ds->currentRow() - 1, -1);
}

// If the dataset's filter was changed since it was recorded, whether by an earlier applyFilter of
// this opening or from elsewhere, the recorded filter is set again and its new version noted.
void TfrmFilter::putBackLastFilter()
{
    if (m_ds->filterVersion() == m_lastVersion)
        return;
    m_ds->setFilter(m_lastFilter);
    m_lastVersion = m_ds->filterVersion();
}

bool TfrmFilter::applyFilter()
{
    if (!m_ds || !FindFilter::canFilter(*m_ds, m_field))
        return false;
    // A new condition of the same opening replaces the previous one.
    putBackLastFilter();
    // The entries that are marked red if the condition cannot be read or leaves no rows.
    FindFilter::Condition c;
    QList<QLineEdit*> entries;
    switch (m_layout) {
    case NumberRange:
        c = FindFilter::numberRange(m_field, Edit2->text(), Edit3->text());
        entries = {Edit2, Edit3};
        break;
    case DateRange:
        c = FindFilter::dateRange(m_field, MaskEdit2->text(), MaskEdit3->text());
        entries = {MaskEdit2, MaskEdit3};
        break;
    default:
        c = FindFilter::textCondition(m_field, Edit1->text(), matchMode());
        entries = {Edit1};
        break;
    }
    // An empty entry adds no condition, but the earlier condition of this opening was already
    // undone above, so clearing the entry and pressing Enter removes it.
    if (c.status == FindFilter::Condition::Empty)
        return true;
    if (c.status == FindFilter::Condition::Invalid) {
        for (QLineEdit* e : entries)
            setRed(e, true);
        Dialogs::error(this, c.error);
        return false;
    }
    // m_lastFilter is kept unchanged here, so the next applyFilter of this opening starts again
    // from it.
    m_ds->setFilter(FindFilter::both(m_lastFilter, c.pred));
    if (m_ds->rowCount() > 0)
        return true;
    // A condition that leaves no rows is undone at once and reported only by the red entries,
    // without a dialog.
    putBackLastFilter();
    for (QLineEdit* e : entries)
        setRed(e, true);
    return false;
}

bool TfrmFilter::restoreAvailable() const
{
    // Offered only after a Filter-mode close recorded a change and while nobody has changed the
    // dataset's filter since.
    return m_ds && m_changed && m_ds->filterVersion() == m_lastVersion;
}

void TfrmFilter::restoreFilter()
{
    if (!m_ds)
        return;
    // m_lastVersion is left as it was, so the next FormShow sees a new version and adopts the
    // restored filter as its base.
    m_ds->setFilter(m_baseFilter);
    m_changed = false;
}

void TfrmFilter::handleKey(QLineEdit* entry, int key)
{
    if (!m_ds)
        return;
    // Read before the mode branch; only Find mode uses it.
    const bool hasText = !searchText().isEmpty();
    // In Filter mode Up and Down only step the dataset's row; every other key that reaches here
    // applies the filter.
    if (m_mode == Filter) {
        if (key == Qt::Key_Up)
            m_ds->prior();
        else if (key == Qt::Key_Down)
            m_ds->next();
        else
            applyFilter();
        return;
    }
    // An empty search finds nothing and is left unmarked.
    if (!hasText)
        return;
    bool found = true;
    if (key == Qt::Key_Up)
        found = findPrior();
    else if (key == Qt::Key_Down)
        found = findNext();
    else
        found = findFirst();
    if (!found)
        setRed(entry, true);
}

void TfrmFilter::ToolButton1Click()
{
    handleKey(visibleEntry(), Qt::Key_Return);
}

void TfrmFilter::ToolButton2Click()
{
    handleKey(visibleEntry(), Qt::Key_Down);
}

void TfrmFilter::ToolButton3Click()
{
    handleKey(visibleEntry(), Qt::Key_Up);
}

bool TfrmFilter::eventFilter(QObject* o, QEvent* e)
{
    // Hiding the grid closes this window; false lets the grid still handle its own hide.
    if (o == m_grid && e->type() == QEvent::Hide) {
        close();
        return false;
    }
    if (e->type() != QEvent::KeyPress)
        return QWidget::eventFilter(o, e);
    auto* ke = static_cast<QKeyEvent*>(e);
    // Escape closes the window from any watched widget, the grid included, and is consumed.
    if (ke->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    auto* entry = qobject_cast<QLineEdit*>(o);
    if (!entry)
        return QWidget::eventFilter(o, e);
    // Any key typed in an entry clears the red mark of a failed find or filter.
    setRed(entry, false);
    switch (ke->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        handleKey(entry, ke->key());
        return true;
    default:
        return QWidget::eventFilter(o, e);
    }
}

void TfrmFilter::closeEvent(QCloseEvent* e)
{
    if (m_ds) {
        if (m_mode == Find) {
            const int row = m_ds->currentRow();
            // The current record is remembered by its key value, if the dataset has a key field,
            // because putting back the filter can change row numbers.
            const QVariant key =
                m_ds->keyField().isEmpty() ? QVariant() : m_ds->value(m_ds->keyField());
            putBackLastFilter();
            // Without a key, or when the record is no longer there, the old row number is used
            // instead.
            if (!key.isValid() || !m_ds->locate(m_ds->keyField(), key))
                m_ds->setCurrentRow(row);
        } else if (m_ds->filterVersion() != m_lastVersion) {
            // Leaving Filter mode with a changed filter records it as the base for the next
            // opening's conditions and enables restoreFilter.
            m_changed = true;
            m_lastFilter = m_ds->filter();
            m_lastVersion = m_ds->filterVersion();
        }
    }
    QWidget::closeEvent(e);
}

void TfrmFilter::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // The grid marks its current row only while this window is active.
    if (e->type() == QEvent::ActivationChange && m_grid)
        m_grid->viewport()->update();
}

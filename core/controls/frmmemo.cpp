/*
 * Edits one field of the dataset's current row in a stay-on-top window, either as plain text in
 * DBMemo1 or as rich text in RichEdit under a formatting toolbar. bind chooses which editor shows
 * and connects the dataset's afterScroll to load, so the window follows row changes; every text
 * change of either editor calls store, which writes the text back to the same field. m_loading
 * blocks that write while load itself fills the editor. The toolbar actions apply their format
 * through mergeFormat, and followSelection sets their checked states back from the text at the
 * cursor. The window's place is restored on show and saved on close through ViewerPlacement, keyed
 * by the object name.
 */
#include "core/controls/frmmemo.h"

#include "core/controls/viewerplacement.h"
#include "core/dataset.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

TfrmMemo::TfrmMemo(QWidget* grid)
    : QWidget(grid, Qt::Window | Qt::WindowStaysOnTopHint), m_grid(grid)
{
    setObjectName(QStringLiteral("frmMemo"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xDD, 0xDD, 0xDD));
    setPalette(pal);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);

    DBMemo1 = new QPlainTextEdit(this);
    DBMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lay->addWidget(DBMemo1);

    Panel1 = new QWidget(this);
    auto* pl = new QVBoxLayout(Panel1);
    pl->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(Panel1);
    RichEdit = new QTextEdit(Panel1);
    RichEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit->setLineWrapMode(QTextEdit::NoWrap);
    pl->addWidget(ToolBar1);
    pl->addWidget(RichEdit);
    lay->addWidget(Panel1);

    const auto add = [this](const QString& text, const QKeySequence& key, bool checkable) {
        QAction* a = ToolBar1->addAction(text);
        a->setShortcut(key);
        // The shortcuts act only while the focus is inside this window, so they do not collide
        // with the grid's keys.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The tooltip is the label without its '&' accelerator mark.
        a->setToolTip(QString(text).remove(QLatin1Char('&')));
        a->setCheckable(checkable);
        return a;
    };
    connect(add(QStringLiteral("&Kivágás"), QKeySequence::Cut, false), &QAction::triggered,
            RichEdit, &QTextEdit::cut);
    connect(add(QStringLiteral("&Másolás"), QKeySequence::Copy, false), &QAction::triggered,
            RichEdit, &QTextEdit::copy);
    connect(add(QStringLiteral("&Beillesztés"), QKeySequence::Paste, false), &QAction::triggered,
            RichEdit, &QTextEdit::paste);
    connect(add(QStringLiteral("&Visszavonás"), QKeySequence(Qt::ALT | Qt::Key_Backspace), false),
            &QAction::triggered, RichEdit, &QTextEdit::undo);
    connect(add(QStringLiteral("&Törlés"), QKeySequence(), false), &QAction::triggered, RichEdit,
            [this] { RichEdit->textCursor().removeSelectedText(); });
    ToolBar1->addSeparator();
    acBold = add(QStringLiteral("&Félkövér"), QKeySequence(Qt::CTRL | Qt::Key_B), true);
    acItalic = add(QStringLiteral("&Dőlt"), QKeySequence(Qt::CTRL | Qt::Key_I), true);
    acUnderline = add(QStringLiteral("&Aláhúzott"), QKeySequence(Qt::CTRL | Qt::Key_U), true);
    acColor = add(QStringLiteral("&Szín..."), QKeySequence(), false);
    acFont = add(QStringLiteral("Betű&típus..."), QKeySequence(), false);
    ToolBar1->addSeparator();
    acLeftAligned = add(QStringLiteral("&Balra"), QKeySequence(Qt::CTRL | Qt::Key_L), true);
    acCentered = add(QStringLiteral("&Középre"), QKeySequence(Qt::CTRL | Qt::Key_E), true);
    acRightAligned = add(QStringLiteral("&Jobbra"), QKeySequence(Qt::CTRL | Qt::Key_R), true);
    // The group makes the three alignments exclusive: checking one unchecks the others.
    auto* align = new QActionGroup(this);
    for (QAction* a : {acLeftAligned, acCentered, acRightAligned})
        align->addAction(a);
    acNumbering = add(QStringLiteral("S&zámozás"), QKeySequence(), true);
    ComboFont = new QFontComboBox(ToolBar1);
    ToolBar1->addWidget(ComboFont);
    ComboFontSize = new QComboBox(ToolBar1);
    ComboFontSize->setEditable(true);
    // Ready sizes; the box is editable, so any other size may be typed.
    for (int s : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        ComboFontSize->addItem(QString::number(s));
    ToolBar1->addWidget(ComboFontSize);
    QAction* clear = ToolBar1->addAction(QStringLiteral("Összes törlése"));
    connect(clear, &QAction::triggered, this, &TfrmMemo::ClearAllClick);

    connect(acBold, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat f;
        // The checked state of the action decides the weight, so the same action turns bold on and
        // off.
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        mergeFormat(f);
    });
    connect(acItalic, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat f;
        f.setFontItalic(on);
        mergeFormat(f);
    });
    connect(acUnderline, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat f;
        f.setFontUnderline(on);
        mergeFormat(f);
    });
    connect(acColor, &QAction::triggered, this, [this] {
        // A cancelled dialog returns an invalid color, and then nothing changes.
        const QColor c = QColorDialog::getColor(RichEdit->textColor(), this);
        if (c.isValid()) {
            QTextCharFormat f;
            f.setForeground(c);
            mergeFormat(f);
        }
    });
    connect(acFont, &QAction::triggered, this, [this] {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, RichEdit->currentFont(), this);
        if (ok) {
            QTextCharFormat f;
            f.setFont(font);
            mergeFormat(f);
        }
    });
    connect(acLeftAligned, &QAction::triggered, this,
            [this] { RichEdit->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); });
    connect(acCentered, &QAction::triggered, this,
            [this] { RichEdit->setAlignment(Qt::AlignHCenter); });
    connect(acRightAligned, &QAction::triggered, this,
            [this] { RichEdit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute); });
    connect(acNumbering, &QAction::triggered, this, [this](bool on) {
        QTextCursor c = RichEdit->textCursor();
        if (on) {
            // Turns the cursor's block into a list with disc bullets.
            c.createList(QTextListFormat::ListDisc);
        } else if (QTextList* list = c.currentList()) {
            QTextBlockFormat bf = c.blockFormat();
            // Taking the block out of the list keeps its list indent, so the indent is reset to 0
            // to bring the text back to the margin.
            list->remove(c.block());
            bf.setIndent(0);
            c.setBlockFormat(bf);
        }
    });
    connect(ComboFont, &QFontComboBox::textActivated, this, [this](const QString& family) {
        QTextCharFormat f;
        f.setFontFamilies({family});
        mergeFormat(f);
        RichEdit->setFocus();
    });
    connect(ComboFontSize, &QComboBox::textActivated, this, [this](const QString& size) {
        // Text that is not a number reads as 0 and, like any size not above 0, is ignored; the
        // focus still returns to the editor.
        const double pt = size.toDouble();
        if (pt > 0) {
            QTextCharFormat f;
            f.setFontPointSize(pt);
            mergeFormat(f);
        }
        RichEdit->setFocus();
    });
    // Both signals are needed: moving the cursor within equal formatting can still change the
    // alignment or list shown.
    connect(RichEdit, &QTextEdit::currentCharFormatChanged, this, [this] { followSelection(); });
    connect(RichEdit, &QTextEdit::cursorPositionChanged, this, [this] { followSelection(); });
    connect(RichEdit, &QTextEdit::textChanged, this, &TfrmMemo::store);
    connect(DBMemo1, &QPlainTextEdit::textChanged, this, &TfrmMemo::store);
    DBMemo1->installEventFilter(this);
    RichEdit->installEventFilter(this);
    Panel1->hide();
    resize(400, 300);
}

void TfrmMemo::bind(Dataset* ds, const QString& field, bool rich, bool readOnly)
{
    // Only one dataset's afterScroll may drive load, so the old connections are dropped first.
    if (m_ds)
        disconnect(m_ds, nullptr, this, nullptr);
    m_ds = ds;
    m_field = field.toUpper();
    m_rich = rich;
    DBMemo1->setVisible(!rich);
    Panel1->setVisible(rich);
    DBMemo1->setReadOnly(readOnly);
    RichEdit->setReadOnly(readOnly);
    // A read-only window also disables every toolbar action and both font boxes.
    ToolBar1->setEnabled(!readOnly);
    if (ds)
        connect(ds, &Dataset::afterScroll, this, &TfrmMemo::load);
    load();
}

void TfrmMemo::load()
{
    if (!m_ds)
        return;
    m_loading = true;
    // An empty dataset shows empty text rather than reading a value from no row.
    const QString text = m_ds->rowCount() > 0 ? m_ds->value(m_field).toString() : QString();
    if (m_rich) {
        // Stored text that looks like HTML is shown formatted; anything else is taken as plain
        // text, so plain values can be opened in the rich editor too.
        if (Qt::mightBeRichText(text))
            RichEdit->setHtml(text);
        else
            RichEdit->setPlainText(text);
    } else {
        DBMemo1->setPlainText(text);
    }
    m_loading = false;
}

void TfrmMemo::store()
{
    // Nothing is written while load fills the editor, or when there is no row to write to.
    if (m_loading || !m_ds || m_ds->rowCount() == 0)
        return;
    // An emptied rich text is the empty text, not an empty document.
    const QString text = !m_rich
                             ? DBMemo1->toPlainText()
                             : (RichEdit->document()->isEmpty() ? QString() : RichEdit->toHtml());
    // Writes on every keystroke, to the row that is current at that moment.
    m_ds->setValue(m_ds->currentRow(), m_field, text);
}

void TfrmMemo::ClearAllClick()
{
    if (m_rich)
        RichEdit->clear();
    else
        DBMemo1->clear();
    // The empty text is also written directly, for a dataset that has a row.
    if (m_ds && m_ds->rowCount() > 0)
        m_ds->setValue(m_ds->currentRow(), m_field, QString());
}

void TfrmMemo::mergeFormat(const QTextCharFormat& f)
{
    QTextCursor c = RichEdit->textCursor();
    // Without a selection the format goes to the word under the cursor.
    if (!c.hasSelection())
        c.select(QTextCursor::WordUnderCursor);
    c.mergeCharFormat(f);
    // Also set as the editor's current format, so the text typed next carries it too.
    RichEdit->mergeCurrentCharFormat(f);
}

void TfrmMemo::followSelection()
{
    const QTextCharFormat f = RichEdit->currentCharFormat();
    // Any weight from bold up counts as bold.
    acBold->setChecked(f.fontWeight() >= QFont::Bold);
    acItalic->setChecked(f.fontItalic());
    acUnderline->setChecked(f.fontUnderline());
    const Qt::Alignment a = RichEdit->alignment();
    acCentered->setChecked(a & Qt::AlignHCenter);
    acRightAligned->setChecked(a & Qt::AlignRight);
    // Left is checked whenever neither center nor right is set.
    acLeftAligned->setChecked(!(a & (Qt::AlignHCenter | Qt::AlignRight)));
    acNumbering->setChecked(RichEdit->textCursor().currentList() != nullptr);
    const QFont font = f.font();
    ComboFont->setCurrentFont(font);
    ComboFontSize->setEditText(QString::number(font.pointSize()));
}

bool TfrmMemo::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        // Ctrl+Enter closes the window; a plain Enter still starts a new line.
        if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) &&
            (ke->modifiers() & Qt::ControlModifier)) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TfrmMemo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only a show called by code restores the place; a show sent by the window system, such as
    // after a minimize, keeps where the window is.
    if (!e->spontaneous())
        ViewerPlacement::restore(this, m_grid, objectName());
}

void TfrmMemo::closeEvent(QCloseEvent* e)
{
    ViewerPlacement::save(this, m_grid, objectName());
    QWidget::closeEvent(e);
}

/*
 * Runs a row of four tool buttons that move a Dataset to its first, prior, next or last row, and
 * enables each by whether the dataset is at its start or end. The constructor builds the buttons
 * and calls setDataset, which ties the dataset's afterOpen, afterScroll and afterClose to follow.
 * follow reads the ends and passes them to setState, which calls apply to enable or disable the
 * buttons. setHeld disables all four, whatever the position.
 */
#include "core/controls/navbar.h"

#include "core/dataset.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

NavBar::NavBar(QWidget* parent, Dataset* ds, Hints hints, Look look) : QWidget(parent)
{
    const char* const marks[] = {"|<", "<", ">", ">|"};
    const char* const shortHints[] = {"Első", "Előző", "Következő", "Utolsó"};
    const QStyle::StandardPixmap icons[] = {
        QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward, QStyle::SP_MediaSeekForward,
        QStyle::SP_MediaSkipForward};
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // The index i picks from marks, shortHints and icons and becomes the Move value, so these
    // arrays follow the First to Last order.
    for (int i = First; i <= Last; ++i) {
        auto* b = new QToolButton(this);
        if (look == Look::Icons)
            b->setIcon(style()->standardIcon(icons[i]));
        else
            b->setText(QString::fromLatin1(marks[i]));
        const QString hint = QString::fromUtf8(shortHints[i]);
        // Long hints add " tétel", so "Előző" becomes "Előző tétel".
        b->setToolTip(hints == Hints::Short ? hint : hint + QStringLiteral(" tétel"));
        row->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, i] {
            const auto m = Move(i);
            if (m_ds) {
                move(m_ds, m);
                follow();
            }
            // moved is emitted whether or not a dataset is set.
            Q_EMIT moved(m);
        });
        m_buttons << b;
    }
    setDataset(ds);
}

void NavBar::setDataset(Dataset* ds)
{
    // Drops the connections to the previous dataset so its signals no longer drive this bar.
    for (const auto& c : std::as_const(m_follow))
        disconnect(c);
    m_follow.clear();
    m_ds = ds;
    if (ds)
        for (auto signal : {&Dataset::afterOpen, &Dataset::afterScroll, &Dataset::afterClose})
            m_follow << connect(ds, signal, this, &NavBar::follow);
    follow();
}

void NavBar::setEnds(Ends ends)
{
    m_ends = ends;
    follow();
}

void NavBar::setHeld(bool held)
{
    m_held = held;
    apply();
}

void NavBar::follow()
{
    // Without a dataset, the last start and end values stay in force.
    if (m_ds)
        setState(atStart(m_ds, m_ends), atEnd(m_ds, m_ends));
    else
        apply();
}

void NavBar::setState(bool start, bool end)
{
    m_atStart = start;
    m_atEnd = end;
    apply();
}

void NavBar::apply()
{
    // A held bar has all four buttons disabled.
    m_buttons[First]->setEnabled(!m_held && !m_atStart);
    m_buttons[Prior]->setEnabled(!m_held && !m_atStart);
    m_buttons[Next]->setEnabled(!m_held && !m_atEnd);
    m_buttons[Last]->setEnabled(!m_held && !m_atEnd);
}

void NavBar::handOut(QToolButton*& first, QToolButton*& prior, QToolButton*& next,
                     QToolButton*& last) const
{
    first = m_buttons[First];
    prior = m_buttons[Prior];
    next = m_buttons[Next];
    last = m_buttons[Last];
}

QToolButton* NavBar::textButton(QWidget* parent, const QString& name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

void NavBar::move(Dataset* ds, Move m)
{
    if (!ds || !ds->isOpen())
        return;
    // This table is indexed by Move in the same order as the buttons.
    void (Dataset::*moves[])() = {&Dataset::first, &Dataset::prior, &Dataset::next, &Dataset::last};
    (ds->*moves[m])();
}

bool NavBar::atStart(const Dataset* ds, Ends ends)
{
    // A missing, closed or empty dataset counts as being at both ends, so all four buttons go
    // disabled.
    if (!ds || !ds->isOpen() || ds->isEmpty())
        return true;
    return ends == Ends::Marks ? ds->bof() : ds->currentRow() <= 0;
}

bool NavBar::atEnd(const Dataset* ds, Ends ends)
{
    if (!ds || !ds->isOpen() || ds->isEmpty())
        return true;
    // Without Marks, the last row is rowCount minus 1: with 5 rows, row 4 is the end.
    return ends == Ends::Marks ? ds->eof() : ds->currentRow() >= ds->rowCount() - 1;
}

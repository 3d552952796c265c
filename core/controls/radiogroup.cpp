#include "core/controls/radiogroup.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

RadioGroup::RadioGroup(const QStringList& items, int columns, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    auto* lay = new QGridLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    const int cols = std::max(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        m_group->addButton(b, i);
        m_buttons << b;
        lay->addWidget(b, i / cols, i % cols);
    }
    if (!m_buttons.isEmpty())
        setFocusProxy(m_buttons.first());
}

int RadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    setCheckedId(m_group, index);
}

void RadioGroup::setCheckedId(QButtonGroup* g, int id)
{
    if (QAbstractButton* b = g->button(id)) {
        b->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: let go of it for a moment.
    const bool exclusive = g->exclusive();
    g->setExclusive(false);
    for (QAbstractButton* b : g->buttons())
        b->setChecked(false);
    g->setExclusive(exclusive);
}

QRadioButton* RadioGroup::button(int index) const
{
    return m_buttons.value(index);
}

QGroupBox* RadioGroup::boxed(const QString& title)
{
    auto* box = new QGroupBox(title, parentWidget());
    auto* l = new QVBoxLayout(box);
    l->addWidget(this);
    return box;
}

namespace
{

bool isArrow(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

// The group's one stop: its chosen button, else the first that takes the focus.
QAbstractButton* stopOf(const QList<QAbstractButton*>& group)
{
    QAbstractButton* first = nullptr;
    for (QAbstractButton* b : group) {
        if (b->isChecked())
            return b;
        if (!first && b->focusPolicy() != Qt::NoFocus)
            first = b;
    }
    return first;
}

// The radio buttons of the group `w` belongs to. `whileFree`: also while the window has let
// the group go for a moment to choose none, as the stop follows the choice made then too.
QList<QAbstractButton*> membersOf(const QWidget* w, bool whileFree)
{
    auto* r = qobject_cast<QRadioButton*>(const_cast<QWidget*>(w));
    QList<QAbstractButton*> group;
    if (!r)
        return group;
    if (QButtonGroup* g = r->group()) {
        if (g->exclusive() || whileFree)
            group = g->buttons();
    } else if ((r->autoExclusive() || whileFree) && r->parentWidget()) {
        for (QAbstractButton* b : r->parentWidget()->findChildren<QAbstractButton*>(
                 QString(), Qt::FindDirectChildrenOnly))
            if ((b->autoExclusive() || whileFree) && !b->group())
                group << b;
    }
    group.removeIf([](const QAbstractButton* b) { return !qobject_cast<const QRadioButton*>(b); });
    return group;
}

// Only the stop of the group is reached by Tab: the others lose the tab focus that every
// radio button starts with (a button the window keeps out of the focus altogether stays so).
void fixStops(const QWidget* anyOf)
{
    const QList<QAbstractButton*> group = membersOf(anyOf, true);
    const QAbstractButton* stop = stopOf(group);
    for (QAbstractButton* b : group) {
        const Qt::FocusPolicy p = b->focusPolicy();
        if (p == Qt::NoFocus)
            continue;
        b->setFocusPolicy(b == stop ? Qt::FocusPolicy(p | Qt::TabFocus)
                                    : Qt::FocusPolicy(p & ~Qt::TabFocus));
    }
}

// Moves the choice of the focused button's group by an arrow.
void moveChoice(QAbstractButton* focused, int key)
{
    QList<QAbstractButton*> group = RadioKeys::groupOf(focused);
    group.removeIf([focused](const QAbstractButton* b) {
        return b != focused &&
               (!b->isEnabled() || !b->isVisible() || b->focusPolicy() == Qt::NoFocus);
    });
    const bool back = key == Qt::Key_Up || key == Qt::Key_Left;
    QAbstractButton* to = group.value(group.indexOf(focused) + (back ? -1 : 1), focused);
    if (!to->isChecked())
        to->click(); // as the clerk's click: the window hears of the choice
    to->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

// Marks a window whose keys move between its controls by Down and Up.
class UpDownRoad : public QObject
{
public:
    static constexpr const char* kName = "RadioKeys::UpDownRoad";

    UpDownRoad(QWidget* window, std::function<bool(const QWidget*)> keeps)
        : QObject(window), keeps(std::move(keeps))
    {
        setObjectName(QLatin1String(kName));
    }

    static UpDownRoad* of(const QWidget* window)
    {
        return dynamic_cast<UpDownRoad*>(
            window->findChild<QObject*>(QLatin1String(kName), Qt::FindDirectChildrenOnly));
    }

    std::function<bool(const QWidget*)> keeps;
};

class RadioRule : public QObject
{
public:
    using QObject::QObject;

    void toggled()
    {
        if (auto* b = qobject_cast<QWidget*>(sender()))
            fixStops(b);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Polish) {
            if (auto* r = qobject_cast<QRadioButton*>(watched)) {
                // A choice made by the program (a row loaded) moves the stop too.
                connect(r, &QAbstractButton::toggled, this, &RadioRule::toggled,
                        Qt::UniqueConnection);
                fixStops(r);
            }
            return false;
        }
        if (e->type() != QEvent::KeyPress || watched != QApplication::focusWidget())
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!RadioKeys::choosing(watched, k) || QApplication::activePopupWidget())
            return false;
        moveChoice(static_cast<QAbstractButton*>(watched), k->key());
        return true;
    }
};

void installRadioRule()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new RadioRule(app));
}

} // namespace

namespace RadioKeys
{

void install()
{
    // Runs now when the application exists, else as it is created.
    qAddPreRoutine(installRadioRule);
}

void movesByUpDown(QWidget* window, std::function<bool(const QWidget*)> keeps)
{
    if (UpDownRoad* road = UpDownRoad::of(window))
        road->keeps = std::move(keeps);
    else
        new UpDownRoad(window, std::move(keeps));
}

QList<QAbstractButton*> groupOf(const QWidget* w)
{
    return membersOf(w, false);
}

bool passedChoice(const QWidget* w)
{
    const auto* r = qobject_cast<const QRadioButton*>(w);
    if (!r || r->isChecked())
        return false;
    const QList<QAbstractButton*> group = groupOf(w);
    return std::any_of(group.begin(), group.end(),
                       [](const QAbstractButton* b) { return b->isChecked(); });
}

bool choosing(const QObject* target, const QKeyEvent* e)
{
    const int key = e->key();
    if (!isArrow(key) || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        !target->isWidgetType())
        return false;
    const auto* w = static_cast<const QWidget*>(target);
    if (groupOf(w).size() < 2)
        return false;
    if (key == Qt::Key_Left || key == Qt::Key_Right)
        return true;
    const UpDownRoad* road = UpDownRoad::of(w->window());
    return !road || (road->keeps && road->keeps(w));
}

} // namespace RadioKeys

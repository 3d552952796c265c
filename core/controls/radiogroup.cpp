#include "core/controls/radiogroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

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
    if (index >= 0 && index < m_buttons.size()) {
        m_buttons[index]->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: let go of it for a moment.
    m_group->setExclusive(false);
    for (QRadioButton* b : m_buttons)
        b->setChecked(false);
    m_group->setExclusive(true);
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

/*
 * Turns Enter, keypad Enter or Space on the side bar into the open callback with the current row,
 * through an event filter installed on the list itself.
 */
#include "register/sidebarkeys.h"

#include <QKeyEvent>
#include <QListWidget>

SideBarKeys::SideBarKeys(QListWidget* bar, std::function<void(int)> open)
    : QObject(bar), m_bar(bar), m_open(std::move(open))
{
    bar->installEventFilter(this);
}

bool SideBarKeys::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != m_bar || e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    // Any modifier other than the keypad one lets the key through, so Shift+Space or Ctrl+Enter
    // keep the list's own handling.
    if ((k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space))
        return false;
    const QListWidgetItem* it = m_bar->currentItem();
    if (it && (it->flags() & Qt::ItemIsEnabled) && m_bar->isEnabled())
        m_open(m_bar->row(it));
    // Every plain Enter or Space is consumed, even when nothing opens.
    return true;
}

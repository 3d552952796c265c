#include "core/controls/searchkeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

SearchDialogKeys::SearchDialogKeys(QDialog* dialog, QAbstractButton* back, QList<QWidget*> grids,
                                   bool enterInGrids)
    : QObject(dialog), m_dialog(dialog), m_back(back), m_enterInGrids(enterInGrids)
{
    for (QWidget* g : grids)
        m_grids << g;
    dialog->installEventFilter(this);
}

SearchDialogKeys::~SearchDialogKeys()
{
    if (m_installed)
        qApp->removeEventFilter(this);
}

bool SearchDialogKeys::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == m_dialog && e->type() == QEvent::Show && !m_installed) {
        qApp->installEventFilter(this);
        m_installed = true;
    } else if (watched == m_dialog && e->type() == QEvent::Hide && m_installed) {
        qApp->removeEventFilter(this);
        m_installed = false;
    } else if (e->type() == QEvent::KeyPress) {
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && m_dialog && w->window() == m_dialog && !QApplication::activePopupWidget()) {
            auto* k = static_cast<QKeyEvent*>(e);
            return keyDown(w, k->key(), k->modifiers());
        }
    }
    return false;
}

bool SearchDialogKeys::keyDown(QWidget* target, int key, Qt::KeyboardModifiers mods)
{
    if (key == Qt::Key_Escape) {
        if (m_back) {
            m_back->setFocus();
            m_back->click();
        }
        return true;
    }
    if ((mods & Qt::ControlModifier) && (mods & Qt::AltModifier))
        return false;
    bool inGrid = false;
    for (const QPointer<QWidget>& g : m_grids)
        if (g && (target == g || g->isAncestorOf(target)))
            inGrid = true;
    const bool shift = mods & Qt::ShiftModifier;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if ((enter && (m_enterInGrids || !inGrid)) || (!inGrid && key == Qt::Key_Down)) {
        move(!shift);
        return true;
    }
    if (!inGrid && key == Qt::Key_Up) {
        move(shift);
        return true;
    }
    return false;
}

void SearchDialogKeys::move(bool forward)
{
    QWidget* start = QApplication::focusWidget();
    if (!start || start->window() != m_dialog)
        return;
    QWidget* w = start;
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w->window() == m_dialog && w->isVisible() && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (w != start);
}

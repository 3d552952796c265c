#pragma once

// Choosing a row of a drop-down's open list as the clerk does: the field clicked (its list
// opens) and the row clicked, or the list opened with F2 and walked with the arrows to the
// row, Enter taking it. The window must be the active one.
#include "core/controls/dblookupcombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace ListPick {

enum How { Mouse, Keys };

inline const char* name(How how)
{
    return how == Mouse ? "mouse" : "keys";
}

// The rows of a test run both ways, in the int column "how".
inline void bothWays()
{
    QTest::addColumn<int>("how");
    QTest::newRow("mouse") << int(Mouse);
    QTest::newRow("keys") << int(Keys);
}

// The row of the open list that shows text; an invalid index when none does.
inline QModelIndex rowOf(const QComboBox* c, const QString& text)
{
    const int row = c->findText(text);
    return row < 0 ? QModelIndex() : c->view()->model()->index(row, c->modelColumn(),
                                                                c->rootModelIndex());
}

// The text of the row with the key; empty when none has it.
inline QString textOf(const QComboBox* c, int key)
{
    for (int i = 0; i < c->count(); ++i)
        if (!c->itemData(i).isNull() && c->itemData(i).toInt() == key)
            return c->itemText(i);
    return {};
}

// False (with the reason in *why) when the list did not open, lacks the row or stayed open.
inline bool pick(QComboBox* c, const QString& text, How how, QString* why = nullptr)
{
    auto fail = [&](const QString& reason) {
        if (why)
            *why = reason;
        if (c->view()->isVisible())
            c->hidePopup();
        return false;
    };
    if (how == Mouse) {
        QTest::mouseClick(c, Qt::LeftButton);
    } else {
        c->setFocus(Qt::TabFocusReason);
        // F2 opens a lookup's list; a plain drop-down opens with F4.
        QTest::keyClick(c, qobject_cast<DbLookupCombo*>(c) ? Qt::Key_F2 : Qt::Key_F4);
    }
    if (!QTest::qWaitFor([c] { return c->view()->isVisible(); }))
        return fail(QStringLiteral("the list of %1 did not open").arg(c->objectName()));
    QAbstractItemView* v = c->view();
    // A release within the double-click time of the opening click is taken as its end; the
    // clerk reads the list meanwhile (work queued by leaving the field before runs).
    if (how == Mouse)
        QTest::qWait(QApplication::doubleClickInterval() + 20);
    QApplication::processEvents();
    const QModelIndex target = rowOf(c, text);
    if (!target.isValid())
        return fail(QStringLiteral("the list offers no \"%1\"").arg(text));
    if (how == Mouse) {
        v->scrollTo(target);
        const QPoint at = v->visualRect(target).center();
        QTest::mouseMove(v->viewport(), at);
        QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
    } else {
        for (int step = 0; step < c->count() + 1 && v->currentIndex().row() != target.row();
             ++step)
            QTest::keyClick(v, v->currentIndex().row() < target.row() ? Qt::Key_Down
                                                                        : Qt::Key_Up);
        QTest::keyClick(v, Qt::Key_Return);
    }
    if (!QTest::qWaitFor([v] { return !v->isVisible(); }))
        return fail(QStringLiteral("the list stayed open"));
    QApplication::processEvents();
    // The offscreen platform leaves no window active once a list closed; a desktop gives the
    // activation back to the field's window.
    if (QApplication::activeWindow() != c->window())
        QApplication::setActiveWindow(c->window());
    return true;
}

} // namespace ListPick

// Picks in a test function, failing it when the list cannot be used.
#define ZB_PICK(combo, text, how)                                                            \
    do {                                                                                     \
        QString why_;                                                                        \
        QVERIFY2(ListPick::pick((combo), (text), (how), &why_), qPrintable(why_));           \
    } while (false)

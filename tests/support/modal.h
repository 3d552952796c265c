#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs f on the next modal dialog of type D once it is shown (a window test answering the
// dialog a command opens).
template <class D> void onDialog(std::function<void(D&)> f)
{
    QTimer::singleShot(0, [f] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<D*>(w); d && d->isVisible()) {
                f(*d);
                return;
            }
        onDialog<D>(f);
    });
}

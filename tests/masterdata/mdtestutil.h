#pragma once
// More helpers of the master-data window tests: SQL in one line, and modal windows answered
// from a timer as soon as they come up.

#include "core/dialogs.h"
#include "core/session.h"
#include "tests/masterdata/windowtest.h"

#include <QApplication>
#include <QTimer>
#include <functional>

namespace mdtest {

inline int count(const QString& sql, const QVariantList& binds = {})
{
    return Session::conn().scalar(sql, binds).toInt();
}

inline void exec(const QString& sql, const QVariantList& binds = {})
{
    Session::conn().exec(sql, binds);
}

// Runs act on the next modal window that comes up (from within exec() of the code under
// test); act should close it.
inline void onNextModal(std::function<void(QWidget*)> act)
{
    QWidget* before = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, before, act] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == before || !w->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

} // namespace mdtest

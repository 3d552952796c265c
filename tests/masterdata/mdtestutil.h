#pragma once
// Helpers of the master-data window tests: a private database with the data module, keys
// typed as the keyboard would, and modal windows answered from a timer.

#include "core/dialogs.h"
#include "core/dm.h"
#include "core/session.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

namespace mdtest {

inline int count(const QString& sql, const QVariantList& binds = {})
{
    return Session::conn().scalar(sql, binds).toInt();
}

inline void exec(const QString& sql, const QVariantList& binds = {})
{
    Session::conn().exec(sql, binds);
}

// Shows the window as the active one, so that focus moves as the user would move it.
inline bool showActive(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

// Types text key by key (accented letters too).
inline void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Lets queued work (the check run when a field is left) happen.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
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

// A private database and the data module whose shared lists the windows show.
struct Fixture
{
    TestDb db;
    std::optional<Tdm> tdm;
    // Starts the data module once the rows a test needs are in place.
    Tdm& start()
    {
        tdm.emplace();
        dm = &*tdm;
        return *tdm;
    }
    ~Fixture() { dm = nullptr; }
};

} // namespace mdtest

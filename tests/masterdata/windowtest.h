#pragma once

// Helpers of the tests that drive the master-data windows offscreen.
#include "core/dm.h"
#include "tests/support/clerkkeys.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>

// A private database and the data module whose shared lists the windows show.
struct Fixture
{
    explicit Fixture(TestDb::Template t = TestDb::New) : db(t) {}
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

// Shows the window as the active one, so that focus moves as the user would move it.
inline void showActive(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// Typing key by key and letting queued work happen, as the keys tests do.
using clerk::settle;
using clerk::typeKeys;

// Acts on the next modal window a click opens (a picker), once it is shown.
template <class W>
void whenShown(std::function<void(W&)> act)
{
    QTimer::singleShot(0, [act] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget()))
            act(*w);
    });
}

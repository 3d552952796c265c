// The program's message box answered by keys: the focus starts on the first button, Tab,
// Shift+Tab and the arrows go round the buttons only, Enter and Space press the focused one, Esc
// answers the last; the text is chosen by the mouse and copied by Ctrl+C.
#include "core/dialogs.h"
#include "tests/support/modal.h"

#include <QClipboard>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace
{

QString captionOf(const QWidget* w)
{
    const auto* b = qobject_cast<const QPushButton*>(w);
    return b ? b->text() : QStringLiteral("-");
}

// Runs f on the next message window once it is active; a window f left open is closed, and
// `leftOpen` tells so.
void onNextBox(bool& leftOpen, std::function<void(QDialog&)> f)
{
    onDialog<QDialog>([&leftOpen, f](QDialog& box) {
        QVERIFY(QTest::qWaitForWindowActive(&box));
        f(box);
        leftOpen = box.isVisible();
        if (leftOpen)
            box.reject();
    });
}

void press(QDialog& box, QKeyCombination key)
{
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &box, key.key(), key.keyboardModifiers());
}

} // namespace

class TstMessageWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The real window, not the scripted answers.
    void initTestCase() { Dialogs::setTestMode(false); }

    void roads_data()
    {
        QTest::addColumn<int>("buttons"); // 1: a message, 2: "Igen"/"Nem", 3: with "Mégsem"
        QTest::addColumn<QKeySequence>("road");
        QTest::addColumn<QString>("answer");
        const struct {
            const char* name;
            QKeySequence road;
            const char* answers[3]; // with one, two and three buttons
        } roads[] = {
            {"Enter", QKeySequence(Qt::Key_Return), {"OK", "Igen", "Igen"}},
            {"Tab, Enter", QKeySequence(Qt::Key_Tab, Qt::Key_Return), {"OK", "Nem", "Nem"}},
            {"Right, Enter", QKeySequence(Qt::Key_Right, Qt::Key_Return), {"OK", "Nem", "Nem"}},
            {"Shift+Tab, Enter",
             QKeySequence(Qt::SHIFT | Qt::Key_Tab, QKeyCombination(Qt::Key_Return)),
             {"OK", "Nem", "Mégsem"}},
            {"Space", QKeySequence(Qt::Key_Space), {"OK", "Igen", "Igen"}},
            {"Esc", QKeySequence(Qt::Key_Escape), {"OK", "Nem", "Mégsem"}},
        };
        for (int buttons = 1; buttons <= 3; ++buttons)
            for (const auto& r : roads)
                QTest::addRow("%d buttons: %s", buttons, r.name)
                    << buttons << r.road << QString::fromUtf8(r.answers[buttons - 1]);
    }
    void roads()
    {
        QFETCH(int, buttons);
        QFETCH(QKeySequence, road);
        QFETCH(QString, answer);
        QString first, focused;
        bool leftOpen = false;
        onNextBox(leftOpen, [&](QDialog& box) {
            first = captionOf(QApplication::focusWidget());
            for (int i = 0; i < road.count(); ++i) {
                // The button the last key presses shows the focus.
                if (i == road.count() - 1)
                    focused = captionOf(QApplication::focusWidget());
                press(box, road[i]);
            }
        });
        const QString text = QStringLiteral("Biztosan törölni akarja a kijelölt rekordot?");
        QString got;
        if (buttons == 1) {
            Dialogs::info(nullptr, text);
            got = QStringLiteral("OK");
        } else if (buttons == 2) {
            got = Dialogs::yesNo(nullptr, text) ? QStringLiteral("Igen") : QStringLiteral("Nem");
        } else {
            got = QStringList{"Igen", "Nem", "Mégsem"}.value(
                int(Dialogs::yesNoCancel(nullptr, text)));
        }
        QVERIFY(!leftOpen);
        QCOMPARE(got, answer);
        QCOMPARE(first, buttons == 1 ? QStringLiteral("OK") : QStringLiteral("Igen"));
        // Esc answers from wherever the focus is; every other key presses the focused button.
        if (road[0].key() != Qt::Key_Escape)
            QCOMPARE(focused, answer);
    }

    // Ctrl+C copies the whole message, or the words chosen by the mouse; choosing them leaves
    // the keys with the buttons.
    void textIsCopied()
    {
        const QString text = QStringLiteral("Excelben kéri a listát?\nA lista 120 sor.");
        QClipboard* clipboard = QGuiApplication::clipboard();
        const auto clean = qScopeGuard([clipboard] { clipboard->clear(); });
        QString whole, word, focused;
        bool leftOpen = false;
        onNextBox(leftOpen, [&](QDialog& box) {
            press(box, Qt::Key_Tab);
            press(box, Qt::CTRL | Qt::Key_C);
            whole = clipboard->text();
            QLabel* label = nullptr;
            for (QLabel* l : box.findChildren<QLabel*>())
                if (l->text() == text)
                    label = l;
            QVERIFY(label);
            QTest::mouseDClick(label, Qt::LeftButton, {},
                               QPoint(3, label->fontMetrics().height() / 2));
            press(box, Qt::CTRL | Qt::Key_C);
            word = clipboard->text();
            focused = captionOf(QApplication::focusWidget());
            press(box, Qt::Key_Return);
        });
        const bool yes = Dialogs::yesNo(nullptr, text);
        QVERIFY(!leftOpen);
        QCOMPARE(whole, text);
        QCOMPARE(word, QStringLiteral("Excelben"));
        QCOMPARE(focused, QStringLiteral("Nem"));
        QVERIFY(!yes);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstMessageWindow)
#include "tst_messagewindow.moc"

// A dialog gone through by keys alone: Enter and Down move on through text, check box, radio
// group (one stop), date, list and number, past what takes no keys, Up and Shift go back, Enter
// presses the button it reaches, Esc presses "Mégsem" without a field check, and a grid keeps
// its own keys.
#include "core/controls/dateedit.h"
#include "core/controls/dialogkeys.h"
#include "core/controls/numedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace
{

struct Form {
    QDialog d;
    QLineEdit* name = new QLineEdit(&d);
    QLineEdit* shown = new QLineEdit(&d); // read-only: off the road
    QCheckBox* flag = new QCheckBox(QStringLiteral("Jelölő"), &d);
    QWidget* group = new QWidget(&d);
    QRadioButton* first = new QRadioButton(QStringLiteral("Első"), group);
    QRadioButton* second = new QRadioButton(QStringLiteral("Második"), group);
    QLineEdit* off = new QLineEdit(&d); // disabled: off the road
    DateEdit* date = new DateEdit(&d);
    QComboBox* list = new QComboBox(&d);
    TNumEdit* amount = new TNumEdit(&d);
    QPushButton* ok = new QPushButton(QStringLiteral("Elfogad"), &d);
    QPushButton* cancel = new QPushButton(QStringLiteral("Mégsem"), &d);
    QTableWidget* grid = new QTableWidget(3, 2, &d);
    bool cancelPressed = false;

    Form()
    {
        auto* l = new QVBoxLayout(&d);
        auto* g = new QHBoxLayout(group);
        g->addWidget(first);
        g->addWidget(second);
        first->setChecked(true);
        for (QWidget* w : std::initializer_list<QWidget*>{name, shown, flag, group, off, date, list,
                                                          amount, ok, cancel, grid})
            l->addWidget(w);
        shown->setReadOnly(true);
        off->setEnabled(false);
        list->addItems({QStringLiteral("egy"), QStringLiteral("kettő"), QStringLiteral("három")});
        amount->setKind(NumberFormat::Kind::Amount);
        QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, &d, [this] {
            cancelPressed = true;
            d.reject();
        });
        new DialogKeys(&d, cancel);
        d.show();
        QApplication::setActiveWindow(&d);
        name->setFocus();
    }
    QWidget* focus() const { return QApplication::focusWidget(); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) const
    {
        QTest::keyClick(focus(), Qt::Key(k), m);
    }
};

} // namespace

class TstDialogKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keysAloneFillAndAccept()
    {
        Form f;
        QVERIFY(QTest::qWaitForWindowActive(&f.d));
        QTRY_COMPARE(f.focus(), f.name);
        QTest::keyClicks(f.name, QStringLiteral("Arany"));
        f.key(Qt::Key_Return);
        QCOMPARE(f.focus(), f.flag); // the read-only field is passed over
        f.key(Qt::Key_Space);
        f.key(Qt::Key_Down);
        QCOMPARE(f.focus(), f.first); // the group's checked choice
        f.key(Qt::Key_Right);
        QVERIFY(f.second->isChecked());
        f.key(Qt::Key_Return);
        QCOMPARE(f.focus(), f.date); // one stop for the group; past the disabled field
        QTest::keyClicks(f.focus(), QStringLiteral("20260301"));
        f.key(Qt::Key_Return);
        QCOMPARE(f.focus(), f.list);
        f.key(Qt::Key_Down); // the list's own: it chooses
        QCOMPARE(f.focus(), f.list);
        QCOMPARE(f.list->currentIndex(), 1);
        f.key(Qt::Key_Return);
        QCOMPARE(f.focus(), f.amount);
        QTest::keyClicks(f.focus(), QStringLiteral("2000"));
        f.key(Qt::Key_Return);
        QCOMPARE(f.focus(), f.ok);
        f.key(Qt::Key_Return);
        QCOMPARE(f.d.result(), int(QDialog::Accepted));
        QCOMPARE(f.name->text(), QStringLiteral("Arany"));
        QVERIFY(f.flag->isChecked());
        QCOMPARE(f.date->value(), QDate(2026, 3, 1));
        QCOMPARE(f.list->currentText(), QStringLiteral("kettő"));
        QCOMPARE(f.amount->Value(), 2000.0);
    }

    // A group of radio buttons is one stop, at its choice: Enter or Down from the field before
    // lands on the chosen button, one more leaves the group for the field after, Up comes
    // back to the choice; Left and Right choose within it.
    void radioGroupIsOneStop_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("key");
        QTest::newRow("first chosen, Enter") << 0 << int(Qt::Key_Return);
        QTest::newRow("first chosen, Down") << 0 << int(Qt::Key_Down);
        QTest::newRow("second chosen, Enter") << 1 << int(Qt::Key_Return);
    }
    void radioGroupIsOneStop()
    {
        QFETCH(int, chosen);
        QFETCH(int, key);
        Form f;
        QVERIFY(QTest::qWaitForWindowActive(&f.d));
        QRadioButton* choice = chosen == 0 ? f.first : f.second;
        choice->setChecked(true);
        f.flag->setFocus();
        QTRY_COMPARE(f.focus(), f.flag);
        f.key(key);
        QCOMPARE(f.focus(), choice);
        f.key(key);
        QCOMPARE(f.focus(), f.date);
        f.key(Qt::Key_Up);
        QCOMPARE(f.focus(), choice);
        f.key(chosen == 0 ? Qt::Key_Right : Qt::Key_Left);
        QRadioButton* other = chosen == 0 ? f.second : f.first;
        QCOMPARE(f.focus(), other);
        QVERIFY(other->isChecked());
        f.key(chosen == 0 ? Qt::Key_Left : Qt::Key_Right);
        QCOMPARE(f.focus(), choice);
        QVERIFY(choice->isChecked());
        f.key(Qt::Key_Return);
        QCOMPARE(f.focus(), f.date);
    }

    void upAndShiftGoBack_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::newRow("Up") << int(Qt::Key_Up) << false;
        QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Shift+Down") << int(Qt::Key_Down) << true;
    }
    void upAndShiftGoBack()
    {
        QFETCH(int, key);
        QFETCH(bool, shift);
        Form f;
        QVERIFY(QTest::qWaitForWindowActive(&f.d));
        f.flag->setFocus();
        QTRY_COMPARE(f.focus(), f.flag);
        f.key(key, shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(f.focus(), f.name); // past the read-only field
        f.ok->setFocus();
        QTRY_COMPARE(f.focus(), f.ok);
        f.key(key, shift ? Qt::ShiftModifier : Qt::NoModifier);
        QCOMPARE(f.focus(), f.amount);
        QVERIFY(f.d.isVisible()); // no button pressed on the way back
    }

    void escPressesCancelWithoutCheck()
    {
        Form f;
        QVERIFY(QTest::qWaitForWindowActive(&f.d));
        f.date->setFocus();
        QTRY_COMPARE(f.focus(), f.date);
        QTest::keyClicks(f.date, QStringLiteral("2026"));
        f.key(Qt::Key_Escape);
        QVERIFY(f.cancelPressed); // the button itself, not only the dialog's own Esc
        QVERIFY(!f.d.isVisible());
    }

    void gridKeepsItsKeysAndF2OpensTheList()
    {
        Form f;
        QVERIFY(QTest::qWaitForWindowActive(&f.d));
        f.grid->setCurrentCell(0, 0);
        f.grid->setFocus();
        QTRY_COMPARE(f.focus(), f.grid);
        f.key(Qt::Key_Down);
        QCOMPARE(f.focus(), f.grid);
        QCOMPARE(f.grid->currentRow(), 1);
        f.list->setFocus();
        QTRY_COMPARE(f.focus(), f.list);
        f.key(Qt::Key_F2);
        QTRY_VERIFY(f.list->view()->isVisible());
        QTest::keyClick(f.list->view(), Qt::Key_Escape);
        QTRY_VERIFY(!f.list->view()->isVisible());
        QVERIFY(f.d.isVisible()); // the Esc closed the list, not the dialog
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstDialogKeys)
#include "tst_dialogkeys.moc"

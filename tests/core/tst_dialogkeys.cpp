// A dialog gone through by keys alone: Enter and Down move on through text, check box, radio
// group (one stop, Left and Right choosing in any shape), date, list and number, past what takes
// no keys, Up and Shift go back, Enter presses the button it reaches, Esc presses "Mégsem"
// without a field check, and a grid keeps its own keys.
#include "core/controls/dateedit.h"
#include "core/controls/dialogkeys.h"
#include "core/controls/numedit.h"
#include "core/controls/radiogroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace
{

struct Form {
    QDialog d;
    QLineEdit* name = new QLineEdit(&d);
    QLineEdit* shown = new QLineEdit(&d); // read-only: off the road
    QCheckBox* flag = new QCheckBox(QStringLiteral("Jelölő"), &d);
    QWidget* group = nullptr;
    QList<QRadioButton*> choices;
    QRadioButton* first = nullptr;
    QRadioButton* second = nullptr;
    QLineEdit* off = new QLineEdit(&d); // disabled: off the road
    DateEdit* date = new DateEdit(&d);
    QComboBox* list = new QComboBox(&d);
    TNumEdit* amount = new TNumEdit(&d);
    QPushButton* ok = new QPushButton(QStringLiteral("Elfogad"), &d);
    QPushButton* cancel = new QPushButton(QStringLiteral("Mégsem"), &d);
    QTableWidget* grid = new QTableWidget(3, 2, &d);
    bool cancelPressed = false;

    // The shapes a group of radio buttons comes in: its own buttons in a row or a column, or
    // a RadioGroup of one column or two.
    enum Shape { Row, Column, OneColumn, TwoColumns };

    // keptArrows: the window leaves all four arrows to its group.
    explicit Form(Shape shape = Row, bool keptArrows = false)
    {
        const QStringList items{QStringLiteral("Első"), QStringLiteral("Második"),
                                QStringLiteral("Harmadik")};
        if (shape == Row || shape == Column) {
            group = new QWidget(&d);
            QBoxLayout* g = shape == Row ? static_cast<QBoxLayout*>(new QHBoxLayout(group))
                                         : new QVBoxLayout(group);
            for (const QString& item : items) {
                choices << new QRadioButton(item, group);
                g->addWidget(choices.last());
            }
        } else {
            auto* rg = new RadioGroup(items, shape == OneColumn ? 1 : 2, &d);
            for (int i = 0; i < rg->count(); ++i)
                choices << rg->button(i);
            group = rg;
        }
        first = choices[0];
        second = choices[1];
        // Made after the fields that follow it: put in its place on the road.
        QWidget* before = flag;
        for (QRadioButton* r : choices)
            QWidget::setTabOrder(std::exchange(before, r), r);
        QWidget::setTabOrder(before, off);
        auto* l = new QVBoxLayout(&d);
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
        if (keptArrows)
            RadioKeys::movesByUpDown(&d,
                                     [this](const QWidget* w) { return group->isAncestorOf(w); });
        d.show();
        QApplication::setActiveWindow(&d);
        name->setFocus();
    }
    // -1 chooses none. The window's own buttons are chosen as a loaded row chooses them: the
    // group let go for a moment, each button set.
    void choose(int i)
    {
        if (auto* rg = qobject_cast<RadioGroup*>(group)) {
            rg->setItemIndex(i);
            return;
        }
        for (QRadioButton* r : choices)
            r->setAutoExclusive(false);
        for (QRadioButton* r : choices)
            r->setChecked(r == choices.value(i));
        for (QRadioButton* r : choices)
            r->setAutoExclusive(true);
    }
    int chosen() const
    {
        for (int i = 0; i < choices.size(); ++i)
            if (choices[i]->isChecked())
                return i;
        return -1;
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

    // A group of radio buttons is one stop of the road, whatever its shape: Enter or Down
    // from the field before and Shift+Tab or Up from the field after land on its choice (on
    // its first button while none is made), also when the program changed the choice made
    // before; Enter, Tab, Down and Up leave it unchanged. Within it Left and Right move the
    // choice, back and on, and stop at its ends; where the window leaves all the arrows to the
    // group, Up and Down move it too.
    void radioGroupIsOneStop_data()
    {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("before"); // the choice the program made first
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("enter");
        QTest::addColumn<bool>("kept");
        QTest::newRow("row, Enter") << int(Form::Row) << 0 << 1 << int(Qt::Key_Return) << false;
        QTest::newRow("column, Down") << int(Form::Column) << 0 << 1 << int(Qt::Key_Down) << false;
        QTest::newRow("column, last chosen")
            << int(Form::Column) << 0 << 2 << int(Qt::Key_Return) << false;
        QTest::newRow("column, second after the last")
            << int(Form::Column) << 2 << 1 << int(Qt::Key_Down) << false;
        QTest::newRow("column, none after the last")
            << int(Form::Column) << 2 << -1 << int(Qt::Key_Return) << false;
        QTest::newRow("group of one column")
            << int(Form::OneColumn) << 0 << 1 << int(Qt::Key_Down) << false;
        QTest::newRow("group of two columns")
            << int(Form::TwoColumns) << 0 << 0 << int(Qt::Key_Return) << false;
        QTest::newRow("group, none after the last")
            << int(Form::OneColumn) << 2 << -1 << int(Qt::Key_Down) << false;
        QTest::newRow("column kept by the window")
            << int(Form::Column) << 0 << 1 << int(Qt::Key_Return) << true;
        QTest::newRow("group kept by the window")
            << int(Form::TwoColumns) << 2 << 0 << int(Qt::Key_Down) << true;
    }
    void radioGroupIsOneStop()
    {
        QFETCH(int, shape);
        QFETCH(int, before);
        QFETCH(int, chosen);
        QFETCH(int, enter);
        QFETCH(bool, kept);
        Form f{Form::Shape(shape), kept};
        QVERIFY(QTest::qWaitForWindowActive(&f.d));
        // As rows loaded one after the other choose, after the window is up.
        f.choose(before);
        f.choose(chosen);
        QCOMPARE(f.chosen(), chosen);
        QRadioButton* stop = f.choices[std::max(chosen, 0)];
        f.flag->setFocus();
        QTRY_COMPARE(f.focus(), f.flag);
        f.key(enter);
        QCOMPARE(f.focus(), stop);
        f.key(Qt::Key_Return);
        QCOMPARE(f.focus(), f.date); // one stop: past the other buttons
        f.key(Qt::Key_Up);
        QCOMPARE(f.focus(), stop);
        f.key(Qt::Key_Tab);
        QCOMPARE(f.focus(), f.date);
        f.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(f.focus(), stop);
        f.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(f.focus(), f.flag);
        f.key(Qt::Key_Tab);
        QCOMPARE(f.focus(), stop);
        if (!kept) {
            // Down and Up go on along the road as from any field, choosing nothing.
            f.key(Qt::Key_Down);
            QCOMPARE(f.focus(), f.date);
            f.key(Qt::Key_Up);
            QCOMPARE(f.focus(), stop);
            f.key(Qt::Key_Up);
            QCOMPARE(f.focus(), f.flag);
            QCOMPARE(f.chosen(), chosen);
            f.key(Qt::Key_Down);
            QCOMPARE(f.focus(), stop);
        }

        // Every choice by the arrows, the focus with it; at the ends the choice stays.
        const int last = int(f.choices.size()) - 1;
        int at = std::max(chosen, 0);
        const int on = kept ? Qt::Key_Down : Qt::Key_Right;
        const int back = kept ? Qt::Key_Up : Qt::Key_Left;
        const QList<std::pair<int, int>> moves{{on, 1},           {Qt::Key_Right, 1}, {on, 1},
                                               {back, -1},        {Qt::Key_Left, -1}, {back, -1},
                                               {Qt::Key_Right, 1}};
        for (const auto& [k, step] : moves) {
            at = std::clamp(at + step, 0, last);
            f.key(k);
            QCOMPARE(f.focus(), f.choices[at]);
            QCOMPARE(f.chosen(), at);
        }
        QCOMPARE(at, 1);
        f.key(Qt::Key_Tab);
        QCOMPARE(f.focus(), f.date);
        f.key(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(f.focus(), f.choices[1]); // back on the choice the arrows made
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

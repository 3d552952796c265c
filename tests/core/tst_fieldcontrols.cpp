// The shared field controls driven offscreen by keys, clicks and the wheel: the date field
// typed whole, by parts, a part replaced, a whole date typed wherever the cursor stands,
// impossible parts reported, Tab leaving it, emptied, its calendar on an empty field; masked
// fields clicked behind their mask and typed; the number field refusing what the columns
// cannot keep, and the rule it shares with the imports; the number field's focus by the mouse,
// its first click, read-only numbers, disabled amounts drawn legibly; an open list read again;
// the wheel over fields with and without the focus.
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/exitchecks.h"
#include "core/controls/maskedtext.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/frmmain.h"
#include "core/valuecheck.h"
#include "core/workdate.h"
#include "tests/support/clerkinput.h"
#include "tests/support/clerkkeys.h"
#include "tests/support/testdb.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <functional>

#include <limits>

namespace
{

// The date field and a second control to leave it for.
struct Host {
    QWidget w;
    DateEdit* date = new DateEdit(&w);
    QLineEdit* other = new QLineEdit(&w);
    Host()
    {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(date);
        l->addWidget(other);
        w.show();
        QApplication::setActiveWindow(&w);
    }
    QLineEdit* text() const { return date->findChild<QLineEdit*>(); }
};

// A number field and a second control to leave it for.
struct NumHost {
    QWidget w;
    TNumEdit* num = new TNumEdit(&w);
    QLineEdit* other = new QLineEdit(&w);
    NumHost()
    {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(num);
        l->addWidget(other);
        w.show();
        QApplication::setActiveWindow(&w);
    }
};

// Two value fields of one kind, `a` and `b`, in a window that scrolls, and their values as
// text.
struct WheelHost {
    QScrollArea area;
    QWidget* page = new QWidget;
    QWidget* a = nullptr;
    QWidget* b = nullptr;
    std::function<QString(QWidget*)> value;
    explicit WheelHost(const QString& kind)
    {
        auto* l = new QVBoxLayout(page);
        for (QWidget** f : {&a, &b}) {
            if (kind == QLatin1String("date")) {
                auto* d = new DateEdit(QDate(2025, 3, 15), page);
                *f = d;
                value = [](QWidget* w) { return static_cast<DateEdit*>(w)->value().toString(); };
            } else if (kind == QLatin1String("plain date")) {
                auto* d = new QDateEdit(QDate(2025, 3, 15), page);
                *f = d;
                value = [](QWidget* w) { return static_cast<QDateEdit*>(w)->date().toString(); };
            } else if (kind == QLatin1String("combo") || kind == QLatin1String("lookup")) {
                auto* c =
                    kind == QLatin1String("combo") ? new QComboBox(page) : new DbLookupCombo(page);
                for (int i = 0; i < 4; ++i)
                    c->addItem(QStringLiteral("tétel %1").arg(i), i + 10);
                c->setCurrentIndex(1);
                *f = c;
                value = [](QWidget* w) { return static_cast<QComboBox*>(w)->currentText(); };
            } else if (kind == QLatin1String("spin")) {
                auto* n = new QSpinBox(page);
                n->setValue(5);
                *f = n;
                value = [](QWidget* w) { return static_cast<QSpinBox*>(w)->text(); };
            } else {
                auto* n = new TNumEdit(page);
                n->SetValue(5);
                *f = n;
                value = [](QWidget* w) { return static_cast<TNumEdit*>(w)->text(); };
            }
            l->addWidget(*f);
        }
        l->addStretch();
        page->setMinimumSize(300, 2000);
        area.setWidget(page);
        area.resize(350, 300);
        area.show();
        QApplication::setActiveWindow(&area);
    }
};

// A value field with the focus, the field after it, and what else a pointer rests on: a label,
// a text box, empty space and a grid of five rows standing on its third.
struct PointerHost {
    QStandardItemModel model{5, 1};
    QWidget w;
    QWidget* field = nullptr;
    QLineEdit* next = nullptr;
    QLabel* label = nullptr;
    QLineEdit* text = nullptr;
    QTableView* grid = nullptr;
    std::function<QString()> value;
    explicit PointerHost(const QString& kind)
    {
        auto* l = new QVBoxLayout(&w);
        if (kind == QLatin1String("date")) {
            auto* d = new DateEdit(QDate(2024, 1, 1), &w);
            value = [d] { return d->value().toString(Qt::ISODate); };
            field = d;
        } else if (kind == QLatin1String("number")) {
            auto* n = new TNumEdit(&w);
            n->SetValue(5);
            value = [n] { return n->text(); };
            field = n;
        } else {
            auto* c = kind == QLatin1String("list") ? new QComboBox(&w) : new DbLookupCombo(&w);
            for (int i = 0; i < 4; ++i)
                c->addItem(QStringLiteral("tétel %1").arg(i), i + 10);
            c->setCurrentIndex(1);
            value = [c] { return c->currentText(); };
            field = c;
        }
        next = new QLineEdit(&w);
        label = new QLabel(QStringLiteral("Város:"), &w);
        text = new QLineEdit(QStringLiteral("Fő utca"), &w);
        grid = new QTableView(&w);
        grid->setModel(&model);
        grid->setCurrentIndex(model.index(2, 0));
        for (QWidget* f : std::initializer_list<QWidget*>{field, next, label})
            l->addWidget(f);
        l->addSpacing(80);
        l->addWidget(text);
        l->addWidget(grid);
        w.resize(300, 500);
        w.show();
        QApplication::setActiveWindow(&w);
    }
    // The widget turned over, and where.
    QWidget* over(const QString& what, QPoint* at) const
    {
        *at = {};
        if (what == QLatin1String("label"))
            return label;
        if (what == QLatin1String("text box"))
            return text;
        if (what == QLatin1String("grid"))
            return grid;
        if (what == QLatin1String("the field"))
            return field;
        *at = QPoint(w.width() / 2, label->geometry().bottom() + 40);
        return const_cast<QWidget*>(&w);
    }
};

// A number field with room to click left of, in and right of its text, a second control to
// come from, a read-only date (as the openings show their day), a label, and fields that
// take no keys: a read-only amount, a read-only text and a disabled text.
struct ClickHost {
    QWidget w;
    QLineEdit* other = new QLineEdit(&w);
    TNumEdit* num = new TNumEdit(&w);
    DateEdit* date = new DateEdit(QDate(2024, 1, 1), &w);
    QLabel* label = new QLabel(QStringLiteral("Nyitás dátuma:"), &w);
    TNumEdit* shown = new TNumEdit(&w);
    QLineEdit* shownText = new QLineEdit(QStringLiteral("12"), &w);
    QLineEdit* disabled = new QLineEdit(QStringLiteral("34"), &w);
    ClickHost()
    {
        auto* l = new QVBoxLayout(&w);
        for (QWidget* f : std::initializer_list<QWidget*>{other, num, label, date, shown,
                                                          shownText, disabled})
            l->addWidget(f);
        num->setKind(NumberFormat::Kind::Amount);
        num->SetValue(0);
        num->setMinimumWidth(240);
        date->setReadOnly(true);
        date->setFocusPolicy(Qt::NoFocus);
        shown->setKind(NumberFormat::Kind::Amount);
        shown->SetValue(500);
        shown->setReadOnly(true);
        shownText->setReadOnly(true);
        shownText->setFocusPolicy(Qt::NoFocus);
        disabled->setEnabled(false);
        const std::pair<QWidget*, const char*> names[] = {
            {other, "other"},         {num, "num"},        {date, "date"},
            {label, "label"},         {shown, "shown"},    {shownText, "shownText"},
            {disabled, "disabled"}};
        for (const auto& [f, name] : names)
            f->setObjectName(QLatin1String(name));
        w.show();
        QApplication::setActiveWindow(&w);
    }
    QWidget* named(const QString& name) const
    {
        for (QWidget* f : std::initializer_list<QWidget*>{other, num, date, label, shown,
                                                          shownText, disabled})
            if (f->objectName() == name)
                return f;
        return nullptr;
    }
    QPoint at(const QString& where) const
    {
        const int y = num->height() / 2;
        return where == QLatin1String("left")     ? QPoint(4, y)
               : where == QLatin1String("middle") ? QPoint(num->width() / 2, y)
                                                  : QPoint(num->width() - 4, y);
    }
};

// What a field draws: the colour behind its text (its left end, as numbers stand right) and
// the darkest point of its right half, where the text is.
struct Drawn {
    QColor background;
    QColor darkest;

    explicit Drawn(QWidget* field)
    {
        const QImage img = field->grab().toImage();
        const QRect in = field->contentsRect().adjusted(3, 3, -3, -3);
        background = img.pixelColor(in.left(), in.center().y());
        darkest = background;
        for (int y = in.top(); y <= in.bottom(); ++y)
            for (int x = in.center().x(); x <= in.right(); ++x)
                if (luminance(img.pixelColor(x, y)) < luminance(darkest))
                    darkest = img.pixelColor(x, y);
    }
    // The contrast of text and background as accessibility guides measure it (1 to 21).
    double contrast() const { return (luminance(background) + 0.05) / (luminance(darkest) + 0.05); }
    static double luminance(const QColor& c)
    {
        const auto lin = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
    }
};

} // namespace

class TstFieldControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        WorkDate::setToday(QDate(2026, 12, 14));
    }
    void cleanupTestCase() { WorkDate::setToday(QDate()); }
    void init() { Dialogs::clearShown(); }

    // start: the field's date before typing; at: "all" selects the whole text, "month" the
    // month part, "" leaves the cursor where focus put it; then `keys`, then `dayKeys` typed
    // after a click into the day part. The date is read after the field is left.
    void typing_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("dayKeys");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("message");
        const QDate dec14(2026, 12, 14);
        const QDate feb1(2026, 2, 1);
        QTest::newRow("typed whole over a date") << dec14 << "all"
                                                 << "2026.02.01"
                                                 << "" << feb1 << "";
        QTest::newRow("digits only into an empty field") << QDate() << ""
                                                         << "20260201"
                                                         << "" << feb1 << "";
        QTest::newRow("short parts ended by separators") << QDate() << ""
                                                         << "2026.2.1"
                                                         << "" << feb1 << "";
        QTest::newRow("month part replaced") << dec14 << "month"
                                             << "02"
                                             << "" << QDate(2026, 2, 14) << "";
        QTest::newRow("month, then day by a click") << dec14 << "month"
                                                    << "02"
                                                    << "01" << feb1 << "";
        QTest::newRow("day that does not exist")
            << QDate() << ""
            << "20260230"
            << "" << QDate() << "error: Hibás dátum: 2026.02.30";
        QTest::newRow("invalid day keeps the date held")
            << dec14 << "all"
            << "2025.02.29"
            << "" << dec14 << "error: Hibás dátum: 2025.02.29";
    }
    void typing()
    {
        QFETCH(QDate, start);
        QFETCH(QString, at);
        QFETCH(QString, keys);
        QFETCH(QString, dayKeys);
        QFETCH(QDate, expected);
        QFETCH(QString, message);
        Host h;
        QVERIFY(QTest::qWaitForWindowActive(&h.w));
        h.date->setValue(start);
        h.date->setFocus();
        if (at == QLatin1String("all"))
            h.text()->selectAll();
        else if (at == QLatin1String("month"))
            h.text()->setSelection(5, 2);
        QTest::keyClicks(h.date, keys);
        if (!dayKeys.isEmpty()) {
            h.text()->setCursorPosition(8);
            QTest::keyClicks(h.date, dayKeys);
        }
        h.other->setFocus();
        QCOMPARE(h.date->value(), expected);
        QCOMPARE(Dialogs::shown().join(QLatin1Char('\n')), message);
        QCOMPARE(h.text()->text(), expected.isValid()
                                       ? expected.toString(QStringLiteral("yyyy.MM.dd"))
                                       : QStringLiteral(" "));
    }

    // A whole date typed with the cursor in any part (or after a click into it) gives that
    // date; one that does not exist is reported and the field keeps its date.
    void wholeDateWhereverTheCursorStands_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<bool>("click");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("message");
        const QDate dec14(2026, 12, 14);
        const QList<std::pair<QString, QDate>> typed = {
            {"2026.01.01", QDate(2026, 1, 1)},   {"20260101", QDate(2026, 1, 1)},
            {"2026.03.05", QDate(2026, 3, 5)},   {"2026.11.20", QDate(2026, 11, 20)},
            {"1999.12.31", QDate(1999, 12, 31)}, {"26.1.2", QDate(2026, 1, 2)},
            {"2026.02.03.", QDate(2026, 2, 3)}};
        for (const int pos : {0, 4, 5, 6, 8, 9, 10})
            for (const bool click : {false, true})
                for (const auto& [keys, date] : typed)
                    QTest::addRow("%s at %d%s", qPrintable(keys), pos, click ? " by a click" : "")
                        << pos << click << keys << date << QString();
        for (const int pos : {0, 5, 8}) {
            QTest::addRow("month 13 at %d", pos)
                << pos << true << "2026.13.01" << dec14 << "error: Hibás dátum: 2026.13.01";
            QTest::addRow("30 February at %d", pos)
                << pos << true << "20260230" << dec14 << "error: Hibás dátum: 2026.02.30";
            QTest::addRow("month 00 at %d", pos)
                << pos << false << "2026.00.10" << dec14 << "error: Hibás dátum: 2026.00.10";
        }
        // The parts alone still change alone.
        QTest::newRow("the month alone") << 5 << true << "3" << QDate(2026, 3, 14) << "";
        QTest::newRow("month and day") << 6 << true << "0205" << QDate(2026, 2, 5) << "";
        QTest::newRow("the day alone") << 9 << true << "1" << QDate(2026, 12, 1) << "";
        QTest::newRow("the day with a closing dot")
            << 8 << false << "5." << QDate(2026, 12, 5) << "";
    }
    void wholeDateWhereverTheCursorStands()
    {
        QFETCH(int, pos);
        QFETCH(bool, click);
        QFETCH(QString, keys);
        QFETCH(QDate, expected);
        QFETCH(QString, message);
        Host h;
        QVERIFY(QTest::qWaitForWindowActive(&h.w));
        h.date->setValue(QDate(2026, 12, 14));
        h.date->setFocus();
        QLineEdit* le = h.text();
        if (click) {
            // A click at the place of that character.
            le->setCursorPosition(pos);
            const QPoint at = le->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            le->setCursorPosition(0);
            QTest::mouseClick(le, Qt::LeftButton, {}, at);
            QCOMPARE(le->cursorPosition(), pos);
        } else {
            le->setCursorPosition(pos);
        }
        QTest::keyClicks(h.date, keys);
        // Tab leaves the field at once.
        QTest::keyClick(h.date, Qt::Key_Tab);
        QVERIFY(h.other->hasFocus());
        QCOMPARE(h.date->value(), expected);
        QCOMPARE(Dialogs::shown().join(QLatin1Char('\n')), message);
        QCOMPARE(le->text(), expected.toString(QStringLiteral("yyyy.MM.dd")));
    }

    // The one rule for money, quantities and meter readings: a value the number columns
    // cannot keep exactly is refused.
    void valueCheck_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("problem");
        const QString tooBig = QStringLiteral("túl nagy szám, legfeljebb 12 egészjegy adható meg");
        const QString twoDecimals = QStringLiteral("legfeljebb 2 tizedesjegy adható meg");
        QTest::newRow("ordinary amount") << 12500.5 << 2 << "";
        QTest::newRow("negative amount") << -5.0 << 2 << "";
        QTest::newRow("zero") << 0.0 << 0 << "";
        QTest::newRow("largest with cents") << 999999999999.99 << 2 << "";
        QTest::newRow("largest negative") << -999999999999.99 << 2 << "";
        QTest::newRow("reading with four decimals") << 123456.1234 << 4 << "";
        QTest::newRow("largest reading") << 99999999999.1234 << 4 << "";
        QTest::newRow("a sixteenth digit")
            << 999999999999.1234 << 4 << "legfeljebb 15 értékes jegy adható meg";
        QTest::newRow("trailing zeros are no decimals") << 1.5 << 1 << "";
        QTest::newRow("ten to the twelfth") << 1e12 << 2 << tooBig;
        QTest::newRow("minus ten to the twelfth") << -1e12 << 2 << tooBig;
        QTest::newRow("1e15") << 1e15 << 2 << tooBig;
        QTest::newRow("fourteen nines") << 99999999999999.0 << 2 << tooBig;
        QTest::newRow("twenty digits") << 12345678901234567890.0 << 2 << tooBig;
        QTest::newRow("three decimals") << 1.234 << 2 << twoDecimals;
        QTest::newRow("a cent fraction") << 0.005 << 2 << twoDecimals;
        QTest::newRow("fifth decimal of a reading")
            << 1.12345 << 4 << "legfeljebb 4 tizedesjegy adható meg";
        QTest::newRow("half a room") << 2.5 << 0 << "csak egész szám adható meg";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << 2 << "nem szám";
        QTest::newRow("not a number")
            << std::numeric_limits<double>::quiet_NaN() << 2 << "nem szám";
    }
    void valueCheck()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, problem);
        QCOMPARE(ValueCheck::problem(value, decimals), problem);
    }

    // Typed into a number field and the field left: a value it cannot keep is refused with a
    // message and the field keeps the value it held; what it accepts reads back unchanged.
    void numberTyping_data()
    {
        QTest::addColumn<int>("kind"); // -1: a whole-number field
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("message");
        const int amount = int(NumberFormat::Kind::Amount);
        const int quantity = int(NumberFormat::Kind::Quantity);
        const QString tooBig = QStringLiteral("túl nagy szám, legfeljebb 12 egészjegy adható meg.");
        QTest::newRow("an amount") << amount << "12500,5" << 12500.5 << "12 500,50"
                                   << "";
        QTest::newRow("a negative amount") << amount << "-5" << -5.0 << "-5,00"
                                           << "";
        QTest::newRow("largest amount")
            << amount << "999999999999,99" << 999999999999.99 << "999 999 999 999,99"
            << "";
        QTest::newRow("largest reading")
            << quantity << "99999999999,1234" << 99999999999.1234 << "99 999 999 999,1234"
            << "";
        QTest::newRow("a reading of sixteen digits refused")
            << quantity << "999999999999,1234" << 250.0 << "250,00"
            << "error: A(z) 999999999999,1234 érték nem adható meg: legfeljebb 15 értékes jegy "
               "adható meg.";
        QTest::newRow("1e15 refused")
            << amount << "1000000000000000" << 250.0 << "250,00"
            << "error: A(z) 1000000000000000 érték nem adható meg: " + tooBig;
        QTest::newRow("a twenty-digit unit price refused")
            << amount << "12345678901234567890" << 250.0 << "250,00"
            << "error: A(z) 12345678901234567890 érték nem adható meg: " + tooBig;
        QTest::newRow("a third decimal refused")
            << amount << "1,234" << 250.0 << "250,00"
            << "error: A(z) 1,234 érték nem adható meg: legfeljebb 2 tizedesjegy adható meg.";
        QTest::newRow("a fifth decimal of a reading refused")
            << quantity << "1,12345" << 250.0 << "250,00"
            << "error: A(z) 1,12345 érték nem adható meg: legfeljebb 4 tizedesjegy adható meg.";
        QTest::newRow("whole number too big")
            << -1 << "1000000000000" << 250.0 << "250"
            << "error: A(z) 1000000000000 érték nem adható meg: " + tooBig;
    }
    void numberTyping()
    {
        QFETCH(int, kind);
        QFETCH(QString, keys);
        QFETCH(double, expected);
        QFETCH(QString, shown);
        QFETCH(QString, message);
        NumHost h;
        QVERIFY(QTest::qWaitForWindowActive(&h.w));
        if (kind < 0)
            h.num->setEditType(etInteger);
        else
            h.num->setKind(NumberFormat::Kind(kind));
        h.num->SetValue(250);
        h.num->setFocus();
        h.num->selectAll();
        QTest::keyClicks(h.num, keys);
        h.other->setFocus();
        QCOMPARE(Dialogs::shown().join(QLatin1Char('\n')), message);
        QCOMPARE(h.num->text(), shown);
        QCOMPARE(h.num->Value(), expected);
        QVERIFY(!h.num->hasError());
        // Left again unchanged: nothing more is said.
        h.num->setFocus();
        h.other->setFocus();
        QCOMPARE(Dialogs::shown().size(), message.isEmpty() ? 0 : 1);
        QCOMPARE(h.num->Value(), expected);
    }

    // After the focus comes to a number field showing 0, by the mouse entering, by keys or
    // by the click itself, the first click anywhere keeps the whole text selected: 10000
    // typed is 10 000, not 100 000 or a refused 0,0010000. So also for a value the program
    // proposes once the focus is there, nothing typed yet (38 100 from an invoice picked).
    void firstClickKeepsTheNumberSelected_data()
    {
        QTest::addColumn<QString>("focusBy");
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("proposed");
        for (const bool proposed : {false, true})
            for (const char* by : {"mouse entering", "keys", "click"})
                for (const char* where : {"left", "middle", "right"})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2%3").arg(
                        by, where, proposed ? QStringLiteral(", proposed") : QString())))
                        << QString::fromLatin1(by) << QString::fromLatin1(where) << proposed;
    }
    void firstClickKeepsTheNumberSelected()
    {
        QFETCH(QString, focusBy);
        QFETCH(QString, where);
        QFETCH(bool, proposed);
        ClickHost h;
        QVERIFY(QTest::qWaitForWindowActive(&h.w));
        QCOMPARE(h.num->text(), QStringLiteral("0,00"));
        h.other->setFocus();
        if (focusBy == QLatin1String("mouse entering")) {
            clerk::passOver(h.num, h.at(where));
            QVERIFY(h.num->hasFocus());
        } else if (focusBy == QLatin1String("keys")) {
            QTest::keyClick(h.other, Qt::Key_Tab);
            QVERIFY(h.num->hasFocus());
        } else {
            h.num->AutoFocus = false;
            if (proposed)
                clerk::click(h.num, h.at(where));
        }
        if (proposed) {
            QVERIFY(h.num->hasFocus());
            h.num->SetValue(38100);
        }
        clerk::click(h.num, h.at(where));
        QVERIFY(h.num->hasFocus());
        QCOMPARE(h.num->selectedText(), h.num->text());
        clerk::typeKeys(QStringLiteral("10000"));
        h.other->setFocus();
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(h.num->Value(), 10000.0);
        QCOMPARE(h.num->text(), QStringLiteral("10 000,00"));
    }

    // A further click places the cursor, so a digit can be put in front of the others.
    void furtherClickPlacesTheCursor()
    {
        ClickHost h;
        QVERIFY(QTest::qWaitForWindowActive(&h.w));
        h.num->SetValue(250);
        h.other->setFocus();
        clerk::click(h.num, h.at(QStringLiteral("middle")));
        QCOMPARE(h.num->selectedText(), h.num->text());
        clerk::click(
            h.num, QPoint(h.num->width() -
                              h.num->fontMetrics().horizontalAdvance(QStringLiteral("250,00")) - 3,
                          h.num->height() / 2));
        QVERIFY(!h.num->hasSelectedText());
        QCOMPARE(h.num->cursorPosition(), 0);
        clerk::typeKeys(QStringLiteral("1"));
        h.other->setFocus();
        QCOMPARE(h.num->Value(), 1250.0);
    }

    // An amount the program shows in a disabled field (an invoice head's totals) is drawn as
    // legibly as one in a field that takes input, so that its decimal comma reads as a comma,
    // on a background that tells it takes none.
    void disabledAmountIsLegible()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        TNumEdit* fields[2];
        for (TNumEdit*& f : fields) {
            f = new TNumEdit(&w);
            f->setKind(NumberFormat::Kind::Amount);
            f->SetValue(333.33);
            l->addWidget(f);
        }
        fields[1]->setEnabled(false);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(fields[1]->text(), QStringLiteral("333,33"));
        const Drawn typed(fields[0]), shown(fields[1]);
        QVERIFY2(shown.contrast() >= 4.5, qPrintable(QString::number(shown.contrast())));
        QVERIFY(shown.background != typed.background);
    }

    // A read-only number field takes the focus neither from the mouse entering nor from Tab;
    // a click gives it the focus, so the field that had it takes no more keys, and the
    // read-only field takes no digits and no Page Up or Down. Made writable again it behaves
    // as any other.
    void readOnlyNumberTakesNoFocusNorKeys()
    {
        ClickHost h;
        QVERIFY(QTest::qWaitForWindowActive(&h.w));
        h.num->SetValue(250);
        h.num->setReadOnly(true);
        h.other->setFocus();
        clerk::passOver(h.num);
        QVERIFY(h.other->hasFocus());
        QTest::keyClick(h.other, Qt::Key_Tab);
        QVERIFY(!h.num->hasFocus());
        h.other->setFocus();
        clerk::click(h.num, h.at(QStringLiteral("middle")));
        QVERIFY(!h.other->hasFocus());
        clerk::typeKeys(QStringLiteral("75"));
        QCOMPARE(h.other->text(), QString());
        h.num->setFocus();
        QTest::keyClicks(h.num, QStringLiteral("500000"));
        QTest::keyClick(h.num, Qt::Key_PageUp);
        QTest::keyClick(h.num, Qt::Key_PageUp);
        h.other->setFocus();
        h.num->setFocus();
        QTest::keyClick(h.num, Qt::Key_PageDown);
        h.other->setFocus();
        QCOMPARE(h.num->text(), QStringLiteral("250,00"));
        QCOMPARE(h.num->Value(), 250.0);

        h.num->setReadOnly(false);
        clerk::passOver(h.num);
        QVERIFY(h.num->hasFocus());
        clerk::typeKeys(QStringLiteral("7"));
        QTest::keyClick(h.num, Qt::Key_PageUp);
        h.other->setFocus();
        QCOMPARE(h.num->Value(), 8.0);
    }

    // The mouse passes over the number field on its way to a click: keys typed then land in
    // the field clicked, or nowhere when it takes no focus, never in the number.
    void keysAfterAClickLandInTheFieldClicked_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::newRow("read-only date") << "date";
        QTest::newRow("label") << "label";
        QTest::newRow("text field") << "other";
    }
    void keysAfterAClickLandInTheFieldClicked()
    {
        QFETCH(QString, clicked);
        ClickHost h;
        QVERIFY(QTest::qWaitForWindowActive(&h.w));
        h.num->SetValue(8200);
        h.other->setFocus();
        clerk::passOver(h.num);
        QVERIFY(h.num->hasFocus());
        QWidget* target = clicked == QLatin1String("date")    ? static_cast<QWidget*>(h.date)
                          : clicked == QLatin1String("label") ? static_cast<QWidget*>(h.label)
                                                              : h.other;
        clerk::click(target);
        clerk::typeKeys(QStringLiteral("2026.03.01"));
        QVERIFY(!h.num->hasFocus());
        h.num->setFocus();
        h.num->clearFocus();
        QCOMPARE(h.num->Value(), 8200.0);
        QCOMPARE(h.date->value(), QDate(2024, 1, 1));
        QCOMPARE(h.other->text(),
                 clicked == QLatin1String("other") ? QStringLiteral("2026.03.01") : QString());
    }

    // An amount clicked and typed into (or entered by Tab, or only passed over by the mouse),
    // then a click on a field that takes no keys: what is typed next goes nowhere, neither
    // into the amount nor into the field clicked.
    void keysAfterAClickOnAFieldThatTakesNoKeys_data()
    {
        QTest::addColumn<QString>("came");
        QTest::addColumn<QString>("clicked");
        for (const char* came : {"clicked and typed", "Tab and typed", "passed over"})
            for (const char* clicked : {"shown", "date", "shownText", "disabled"})
                QTest::addRow("%s, %s", came, clicked)
                    << QString::fromLatin1(came) << QString::fromLatin1(clicked);
    }
    void keysAfterAClickOnAFieldThatTakesNoKeys()
    {
        QFETCH(QString, came);
        QFETCH(QString, clicked);
        ClickHost h;
        QVERIFY(QTest::qWaitForWindowActive(&h.w));
        h.other->setFocus();
        if (came == QLatin1String("passed over")) {
            h.num->SetValue(8200);
            clerk::passOver(h.num);
        } else {
            if (came == QLatin1String("Tab and typed"))
                QTest::keyClick(h.other, Qt::Key_Tab);
            else
                clerk::click(h.num, h.at(QStringLiteral("middle")));
            clerk::typeKeys(QStringLiteral("8200"));
        }
        QVERIFY(h.num->hasFocus());
        clerk::click(h.named(clicked));
        QVERIFY(!h.num->hasFocus());
        clerk::typeKeys(QStringLiteral("20260301"));
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &h.w, Qt::Key_PageUp);
        h.other->setFocus();
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(h.num->Value(), 8200.0);
        QCOMPARE(h.shown->Value(), 500.0);
        QCOMPARE(h.date->value(), QDate(2024, 1, 1));
        QCOMPARE(h.shownText->text(), QStringLiteral("12"));
        QCOMPARE(h.disabled->text(), QStringLiteral("34"));
        QCOMPARE(h.other->text(), QString());
    }

    // A field left for a control of the dialog runs its check, and so does a field typed
    // into when a click on a disabled field leaves the focus nowhere; a field the mouse only
    // passed over, nothing typed, runs none, and the field it took the focus from is left only
    // when the focus moves on to another control: never for "Mégsem", nor for a click on a
    // label or a disabled field.
    void passingOverIsNoLeaving_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("keys"); // typed into the amount passed over
        QTest::addColumn<QString>("clicked"); // empty: nothing clicked
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString bank = QStringLiteral("error: Kötelező a Bank megadása");
        const QString amount = QStringLiteral("error: Kötelező értéket megadni");
        QTest::newRow("from a text to a list") << "text"
                                               << ""
                                               << "list"
                                               << ""
                                               << "list";
        QTest::newRow("typed into, to a list") << "text"
                                               << "0"
                                               << "list" << amount << "amount";
        QTest::newRow("typed into, to a disabled field") << "text"
                                                         << "0"
                                                         << "disabled" << amount << "amount";
        QTest::newRow("from the bank to Mégsem") << "bank"
                                                 << ""
                                                 << "cancel"
                                                 << ""
                                                 << "cancel";
        QTest::newRow("from the bank to a label") << "bank"
                                                  << ""
                                                  << "label"
                                                  << ""
                                                  << "";
        QTest::newRow("from the bank to a disabled field") << "bank"
                                                           << ""
                                                           << "disabled"
                                                           << ""
                                                           << "";
        QTest::newRow("from the bank to a text") << "bank"
                                                 << ""
                                                 << "text" << bank << "bank";
        QTest::newRow("from the bank, the amount clicked") << "bank"
                                                           << ""
                                                           << "amount" << bank << "bank";
        QTest::newRow("from the bank, typed into the amount") << "bank"
                                                              << "5"
                                                              << "" << bank << "bank";
    }
    void passingOverIsNoLeaving()
    {
        QFETCH(QString, from);
        QFETCH(QString, keys);
        QFETCH(QString, clicked);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        QDialog d;
        auto* l = new QVBoxLayout(&d);
        auto* bank = new QComboBox(&d);
        auto* amount = new TNumEdit(&d);
        auto* list = new QComboBox(&d);
        auto* text = new QLineEdit(&d);
        auto* label = new QLabel(QStringLiteral("Összeg:"), &d);
        auto* disabled = new QLineEdit(QStringLiteral("S-1"), &d);
        disabled->setEnabled(false);
        auto* cancel = new QPushButton(QStringLiteral("Mégsem"), &d);
        list->addItems({QStringLiteral("Tulajdonosok, bérlők"), QStringLiteral("Kimenő számlák")});
        // The bank is empty only where the clerk starts from it.
        if (from != QLatin1String("bank"))
            bank->addItem(QStringLiteral("OTP"));
        amount->setKind(NumberFormat::Kind::Amount);
        amount->SetValue(0);
        const std::pair<QWidget*, const char*> names[] = {
            {bank, "bank"},   {amount, "amount"},     {list, "list"},    {text, "text"},
            {label, "label"}, {disabled, "disabled"}, {cancel, "cancel"}};
        for (const auto& [w, name] : names) {
            w->setObjectName(QLatin1String(name));
            l->addWidget(w);
        }
        auto* exits = new ExitChecks(&d, cancel);
        const auto required = [&](QWidget* field, bool given, const char* what) {
            if (given)
                return true;
            Dialogs::error(&d, QString::fromUtf8(what));
            exits->refocus(field);
            return false;
        };
        exits->watch(bank, [&] {
            return required(bank, bank->currentIndex() >= 0, "Kötelező a Bank megadása");
        });
        exits->watch(amount,
                     [&] { return required(amount, amount->Value() > 0, "Kötelező értéket megadni"); });
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.findChild<QWidget*>(from)->setFocus();

        clerk::passOver(amount);
        QVERIFY(amount->hasFocus());
        if (!keys.isEmpty())
            clerk::typeKeys(keys);
        if (!clicked.isEmpty())
            clerk::click(d.findChild<QWidget*>(clicked));
        QTest::qWait(1);
        list->hidePopup();
        QCOMPARE(Dialogs::shown().join(QLatin1Char('\n')), message);
        QWidget* now = QApplication::focusWidget();
        QCOMPARE(now ? now->objectName() : QString(), focus);
    }

    // A required list opened by a click and shut without a choice is not typed into: its
    // check runs neither as it opens nor when a click on a disabled field leaves the focus
    // nowhere (the dialog's "Elfogad" checks it); a row picked by the mouse is a choice.
    void listOpenedByAClickIsNoChoice_data()
    {
        QTest::addColumn<bool>("picked");
        QTest::newRow("shut with Esc") << false;
        QTest::newRow("a row picked") << true;
    }
    void listOpenedByAClickIsNoChoice()
    {
        QFETCH(bool, picked);
        QDialog d;
        auto* l = new QVBoxLayout(&d);
        auto* list = new QComboBox(&d);
        list->addItems({QStringLiteral("ÁFA 27 %"), QStringLiteral("ÁFA 5 %")});
        list->setCurrentIndex(-1);
        auto* disabled = new QLineEdit(QStringLiteral("K-1"), &d);
        disabled->setEnabled(false);
        auto* cancel = new QPushButton(QStringLiteral("Mégsem"), &d);
        for (QWidget* w : std::initializer_list<QWidget*>{list, disabled, cancel})
            l->addWidget(w);
        auto* exits = new ExitChecks(&d, cancel);
        exits->watch(list, [&] {
            if (list->currentIndex() >= 0)
                return true;
            Dialogs::error(&d, QStringLiteral("Az ÁFA megadása kötelező"));
            exits->refocus(list);
            return false;
        });
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        clerk::clickThroughWindow(list);
        QVERIFY(list->view()->isVisible());
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        if (picked) {
            QAbstractItemView* v = list->view();
            const QPoint at = v->visualRect(v->model()->index(1, 0)).center();
            QTest::mouseMove(v->viewport(), at);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
        } else {
            QTest::keyClick(list->view(), Qt::Key_Escape);
        }
        QTRY_VERIFY(!list->view()->isVisible());
        // A desktop gives the window the activation back as the list shuts.
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(QApplication::focusWidget(), list);
        clerk::clickThroughWindow(disabled);
        QTest::qWait(1);
        QCOMPARE(Dialogs::shown(), QStringList());
        QVERIFY(exits->flush());
        QCOMPARE(Dialogs::shown(), QStringList());
    }

    // An open list whose rows are read again takes the size of its new rows, with no field
    // left before it: fewer rows, a shorter list.
    void openListReadAgainTakesTheSizeOfItsRows()
    {
        QDialog d;
        auto* l = new QVBoxLayout(&d);
        auto* list = new DbLookupCombo(&d);
        l->addWidget(list);
        Dataset accounts;
        const auto read = [&accounts](int n) {
            RowSet rs;
            rs.fields = {QStringLiteral("ID"), QStringLiteral("NEV")};
            for (int i = 1; i <= n; ++i)
                rs.rows.append({i, QStringLiteral("Számla %1").arg(i)});
            accounts.setRows(rs);
        };
        read(30);
        list->setListSource(&accounts, QStringLiteral("ID"), QStringLiteral("NEV"));
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        clerk::clickThroughWindow(list);
        QAbstractItemView* v = list->view();
        QVERIFY(v->isVisible());
        const int tall = v->window()->height();
        read(3);
        QCOMPARE(list->count(), 3);
        QVERIFY(v->isVisible());
        QVERIFY2(v->window()->height() < 5 * v->sizeHintForRow(0),
                 qPrintable(QStringLiteral("3 rows in a list %1 high, %2 before")
                                .arg(v->window()->height())
                                .arg(tall)));
        QTest::keyClick(v, Qt::Key_Escape);
        QTRY_VERIFY(!v->isVisible());
    }

    // A button that leaves the focus where it is (a tool button) flushes the check of the
    // field typed into, as a click on "Elfogad" would; a field only clicked into is not
    // checked.
    void flushChecksTheFieldTypedInto_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("message");
        QTest::newRow("typed into") << "0" << "error: Kötelező értéket megadni";
        QTest::newRow("only clicked into") << "" << "";
    }
    void flushChecksTheFieldTypedInto()
    {
        QFETCH(QString, keys);
        QFETCH(QString, message);
        QDialog d;
        auto* l = new QVBoxLayout(&d);
        auto* amount = new TNumEdit(&d);
        auto* button = new QToolButton(&d);
        auto* cancel = new QPushButton(QStringLiteral("Mégsem"), &d);
        for (QWidget* w : std::initializer_list<QWidget*>{amount, button, cancel})
            l->addWidget(w);
        amount->setKind(NumberFormat::Kind::Amount);
        amount->SetValue(0);
        auto* exits = new ExitChecks(&d, cancel);
        exits->watch(amount, [&] {
            if (amount->Value() > 0)
                return true;
            Dialogs::error(&d, QStringLiteral("Kötelező értéket megadni"));
            return false;
        });
        bool flushed = false;
        QObject::connect(button, &QToolButton::clicked, [&] { flushed = exits->flush(); });
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        clerk::click(amount);
        if (!keys.isEmpty())
            clerk::typeKeys(keys);
        clerk::click(button);
        QVERIFY(amount->hasFocus());
        QCOMPARE(Dialogs::shown().join(QLatin1Char('\n')), message);
        QCOMPARE(flushed, message.isEmpty());
    }

    // A date being typed and then set by the program is judged as it now stands: leaving it
    // keeps the date set, without a word about the parts typed before.
    void dateSetWhileTypedIsJudgedAsItStands_data()
    {
        QTest::addColumn<QDate>("set");
        QTest::newRow("the date it held") << QDate(2026, 12, 16);
        QTest::newRow("another date") << QDate(2026, 12, 20);
    }
    void dateSetWhileTypedIsJudgedAsItStands()
    {
        QFETCH(QDate, set);
        Host h;
        QVERIFY(QTest::qWaitForWindowActive(&h.w));
        h.date->setValue(QDate(2026, 12, 16));
        h.date->setFocus();
        h.text()->setCursorPosition(0);
        QTest::keyClicks(h.date, QStringLiteral("1"));
        QVERIFY(h.date->typingPending());
        h.date->setValue(set);
        QTest::keyClick(h.date, Qt::Key_Tab);
        QVERIFY(h.other->hasFocus());
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(h.date->value(), set);
        QCOMPARE(h.text()->text(), set.toString(QStringLiteral("yyyy.MM.dd")));
    }

    // The wheel over a value field without the focus changes nothing (the window scrolls
    // instead); over the field with the focus it changes that field. So also with the
    // program's wheel, which turns a turn over a list into Up and Down keys.
    void wheelChangesOnlyTheFocusedField_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("arrows");
        QTest::addColumn<bool>("focusedChanges");
        for (bool arrows : {false, true}) {
            const char* how = arrows ? "arrows" : "wheel";
            for (const char* kind : {"date", "plain date", "combo", "lookup", "spin"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(kind, how)))
                    << QString::fromLatin1(kind) << arrows << true;
            QTest::newRow(qPrintable(QStringLiteral("number, %1").arg(how)))
                << QStringLiteral("number") << arrows << false;
        }
    }
    void wheelChangesOnlyTheFocusedField()
    {
        QFETCH(QString, kind);
        QFETCH(bool, arrows);
        QFETCH(bool, focusedChanges);
        WheelToArrows toArrows;
        if (arrows)
            qApp->installEventFilter(&toArrows);
        WheelHost h(kind);
        QVERIFY(QTest::qWaitForWindowActive(&h.area));
        h.a->setFocus();
        const QString a = h.value(h.a);
        const QString b = h.value(h.b);
        clerk::turnWheel(h.b, -2);
        QCOMPARE(h.value(h.b), b);
        QCOMPARE(h.value(h.a), a);
        QVERIFY(h.a->hasFocus());
        QVERIFY(h.area.verticalScrollBar()->value() > 0);
        h.area.verticalScrollBar()->setValue(0);
        clerk::turnWheel(h.a, -1);
        QCOMPARE(h.value(h.a) != a, focusedChanges);
        QCOMPARE(h.value(h.b), b);
    }

    // The program's wheel acts where the pointer is: a turn over a label, a text box, empty
    // space or a grid leaves the field with the focus as it was, and only the grid under the
    // pointer moves, one row a notch. Over the focused field itself a list or a date turns;
    // a number moves on to the next field, and the next notches over it change nothing.
    void wheelActsWhereThePointerIs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("over");
        for (const char* kind : {"date", "list", "lookup", "number"})
            for (const char* over : {"label", "text box", "empty space", "grid", "the field"})
                QTest::newRow(qPrintable(QStringLiteral("%1, over %2").arg(kind, over)))
                    << QString::fromLatin1(kind) << QString::fromLatin1(over);
    }
    void wheelActsWhereThePointerIs()
    {
        QFETCH(QString, kind);
        QFETCH(QString, over);
        WheelToArrows toArrows;
        qApp->installEventFilter(&toArrows);
        PointerHost h(kind);
        QVERIFY(QTest::qWaitForWindowActive(&h.w));
        h.field->setFocus();
        const QString before = h.value();
        QPoint at;
        QWidget* target = h.over(over, &at);
        clerk::turnWheel(target, -1, at);
        if (over == QLatin1String("grid"))
            QCOMPARE(h.grid->currentIndex().row(), 3);
        clerk::turnWheel(target, 2, at);
        const bool turnsField = over == QLatin1String("the field");
        QCOMPARE(h.grid->currentIndex().row(), over == QLatin1String("grid") ? 1 : 2);
        QCOMPARE(h.text->text(), QStringLiteral("Fő utca"));
        QCOMPARE(h.next->text(), QString());
        if (turnsField && kind == QLatin1String("number")) {
            QCOMPARE(h.value(), before);
            QVERIFY(h.next->hasFocus());
        } else {
            QCOMPARE(h.value() != before, turnsField);
            QVERIFY(h.field->hasFocus());
        }
    }

    void emptiedAndItsCalendarOpensAtToday()
    {
        Host h;
        QVERIFY(QTest::qWaitForWindowActive(&h.w));
        h.date->setValue(QDate(2026, 3, 5));
        h.date->setFocus();
        h.text()->selectAll();
        QTest::keyClick(h.date, Qt::Key_Delete);
        QVERIFY(h.date->isEmpty());
        QVERIFY(h.date->param().isNull());
        QTest::keyClick(h.date, Qt::Key_F2);
        QCalendarWidget* cal = h.date->calendarWidget();
        QTRY_VERIFY(cal->isVisible());
        QCOMPARE(cal->yearShown(), 2026);
        QCOMPARE(cal->monthShown(), 12);
        // Opening the calendar chooses nothing.
        QVERIFY(h.date->isEmpty());
    }

    // A masked field clicked at its end or in its middle, or entered by Tab, takes what is
    // typed from its first free place on.
    void maskedFieldsTypeFromTheFirstFreePlace_data()
    {
        QTest::addColumn<QByteArray>("mask");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("stored");
        const QByteArray bank(MaskedText::kBankszam);
        const QByteArray tax(MaskedText::kAdoszam);
        const QByteArray post(MaskedText::kIrszam);
        for (const char* how : {"end", "middle", "tab"}) {
            QTest::addRow("bank account, empty, %s", how) << bank << "" << how << "1234"
                                                          << "1234";
            QTest::addRow("bank account, a group typed, %s", how)
                << bank << "11773016" << how << "11111111"
                << "1177301611111111";
            QTest::addRow("tax number, %s", how) << tax << "" << how << "123456781"
                                                 << "123456781";
            QTest::addRow("postcode, %s", how) << post << "" << how << "1088"
                                               << "1088";
            QTest::addRow("date of a filter, %s", how)
                << QByteArray("0000.00.00;_") << "" << how << "20260101"
                << "20260101";
        }
    }
    void maskedFieldsTypeFromTheFirstFreePlace()
    {
        QFETCH(QByteArray, mask);
        QFETCH(QString, before);
        QFETCH(QString, how);
        QFETCH(QString, keys);
        QFETCH(QString, stored);
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        QLineEdit* other = new QLineEdit(&w);
        QLineEdit* e = MaskedText::makeEdit(mask.constData(), &w);
        l->addWidget(other);
        l->addWidget(e);
        MaskedText::setStored(e, before);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        other->setFocus();
        if (how == QLatin1String("tab"))
            QTest::keyClick(other, Qt::Key_Tab);
        else
            QTest::mouseClick(e, Qt::LeftButton, {},
                              QPoint(how == QLatin1String("end") ? e->width() - 3 : e->width() / 2,
                                     e->height() / 2));
        QVERIFY(e->hasFocus());
        QCOMPARE(e->cursorPosition(), MaskedText::firstFree(e));
        QTest::keyClicks(e, keys);
        QCOMPARE(MaskedText::stored(e), stored);
    }

    // A stored number printed as its edit shows it: the groups typed, none after them.
    void maskedValueAsPrinted_data()
    {
        QTest::addColumn<QByteArray>("mask");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("printed");
        const QByteArray bank(MaskedText::kBankszam);
        QTest::newRow("24 digits") << bank << "117730162468135300000000"
                                   << "11773016-24681353-00000000";
        QTest::newRow("16 digits") << bank << "1177301624681353"
                                   << "11773016-24681353";
        QTest::newRow("8 digits") << bank << "11773016"
                                  << "11773016";
        QTest::newRow("none") << bank << ""
                              << "";
        QTest::newRow("tax number") << QByteArray(MaskedText::kAdoszam) << "12345678901"
                                    << "12345678-9-01";
    }
    void maskedValueAsPrinted()
    {
        QFETCH(QByteArray, mask);
        QFETCH(QString, stored);
        QFETCH(QString, printed);
        QCOMPARE(MaskedText::shown(mask.constData(), stored), printed);
        // The edit of the window shows the same, blanks for what was not typed.
        QLineEdit* e = MaskedText::makeEdit(mask.constData(), nullptr);
        MaskedText::setStored(e, stored);
        QVERIFY2(e->displayText().startsWith(printed), qPrintable(e->displayText()));
        QCOMPARE(e->displayText().mid(printed.size()).remove(QLatin1Char('-')).trimmed(),
                 QString());
        delete e;
    }

    void emptyPostcodeTakesWhatIsTypedAfterAClick()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        QLineEdit* other = new QLineEdit(&w);
        QLineEdit* irsz = MaskedText::makeEdit(MaskedText::kIrszam, &w);
        l->addWidget(other);
        l->addWidget(irsz);
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        other->setFocus();
        // A click behind the mask, where nothing can be typed.
        QTest::mouseClick(irsz, Qt::LeftButton, {}, QPoint(irsz->width() - 4, irsz->height() / 2));
        QVERIFY(irsz->hasFocus());
        QCOMPARE(irsz->cursorPosition(), 0);
        QTest::keyClicks(irsz, QStringLiteral("108"));
        QVERIFY(MaskedText::incomplete(irsz));
        QTest::keyClicks(irsz, QStringLiteral("8"));
        QCOMPARE(MaskedText::stored(irsz), QStringLiteral("1088"));
        QVERIFY(!MaskedText::incomplete(irsz));
        // Clicking into a filled field puts the cursor where the click was.
        QTest::mouseClick(irsz, Qt::LeftButton, {}, QPoint(2, irsz->height() / 2));
        QVERIFY(irsz->cursorPosition() <= 1);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstFieldControls)
#include "tst_fieldcontrols.moc"

// Enter on a focused tool button presses it in every window with a tool bar, as Space does: the
// invoice, voucher, cash and late-interest windows, and the cash day's closing dialog.
#include "cashbank/frmpzt.h"
#include "cashbank/frmpztzar.h"
#include "cashbank/pztday.h"
#include "core/dialogs.h"
#include "documents/frmbeszla.h"
#include "documents/frmkeskam.h"
#include "documents/frmkiszla.h"
#include "documents/frmvb.h"
#include "documents/kiszla.h"
#include "tests/documents/beszlarows.h"
#include "tests/documents/kiszlarows.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/fixture.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace
{

using mdtest::exec;

// Beside the incoming invoices' books: the outgoing range, an own bank account and a payment
// method for an outgoing invoice, the voucher range, and cash desk 6 (opening 50 000) with
// its receipt and payment ranges.
const char* const kBooks[] = {
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'K', 'K', 0, 999, 40)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'V', 'V', 0, 999, 60)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'P', 'PB', 1, 9999, 0)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'P', 'PK', 1, 9999, 0)",
    "insert into BANKOK (ID, NEV, ROVIDNEV) values (1, 'Országos Takarék', 'OTP')",
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
    "values (1, 1, 'OTP', '1111111122222222', 1, 1)",
    "insert into SAJAT_BANKOK (ID, BANKID, NEV, THAZID) values (6, null, 'Házipénztár', 1)",
    "insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, TFT, KFT) "
    "values (901, 1, 'N', '2020.01.01', 6, 0, 50000)",
    "update or insert into FIZMOD (KOD, NEV) values (1, 'Átutalás') matching (KOD)",
};

struct Books {
    Fixture f;
    Books()
    {
        beszlarows::fixture(1);
        runFixture(kBooks);
        beszlarows::context(1);
        f.start();
    }
    ~Books()
    {
        WorkDate::setToday(QDate());
        Dialogs::clearShown();
    }
};

// An outgoing invoice of 10 000 + 5 %, not closed.
void outgoingInvoice()
{
    kiszlarows::rentItem(kiszlarows::head());
}

// An open cash day of desk 6, empty.
void cashDay()
{
    BnkStatement::Head h;
    h.bankId = 6;
    h.day = QDate(2024, 3, 1);
    h.naplo = 1;
    h.nyito = h.zaro = 50000;
    PztDay::insert(h, 1);
}

// Focuses the button as the keys would and presses Enter on it.
void enterOn(QAbstractButton* b)
{
    QVERIFY(b->isEnabled() && b->isVisible());
    b->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), b);
    QTest::keyClick(b, Qt::Key_Return);
}

// A window with its tool button and what pressing it shows: a question asked, the window
// closed, a row of the database. answer: set up just before the press (the answers to what
// it asks).
struct Case {
    std::function<void()> rows;
    std::function<void()> answer;
    std::function<std::unique_ptr<QDialog>()> window;
    std::function<QAbstractButton*(QDialog&)> button;
    std::function<QString(QDialog&)> after;
};

template <class W> std::function<std::unique_ptr<QDialog>()> make()
{
    return [] { return std::make_unique<W>(); };
}

template <class W> std::function<QAbstractButton*(QDialog&)> pick(QToolButton* W::*b)
{
    return [b](QDialog& w) { return static_cast<W&>(w).*b; };
}

QString lastQuestion(QDialog&)
{
    return Dialogs::lastShown();
}

QString closed(QDialog& w)
{
    return w.isVisible() ? QStringLiteral("open") : QStringLiteral("closed");
}

QString one(const char* sql)
{
    return rows(QString::fromLatin1(sql)).join(QLatin1Char('/'));
}

} // namespace

class TstButtonEnter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void enterPressesTheFocusedToolButton_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("expected");
        QTest::newRow("incoming invoice: Könyvel")
            << "incoming knyv" << QString::fromUtf8("question: Biztosan könyvelni akarja a számlát?");
        QTest::newRow("outgoing invoice: Lezárás") << "outgoing Cls"
                                                   << "1";
        QTest::newRow("outgoing invoice: Vissza") << "outgoing back"
                                                  << "closed";
        QTest::newRow("mixed vouchers: Vissza") << "vouchers Back"
                                                << "closed";
        QTest::newRow("late interest: Vissza") << "late interest back"
                                               << "closed";
        // The closing dialog opens by Enter, and its "Pénztári nap Lezárása" closes the day
        // by Enter too.
        QTest::newRow("cash desk: Lezárás, then Enter in the dialog") << "cash cls"
                                                                      << "1";
    }
    void enterPressesTheFocusedToolButton()
    {
        QFETCH(QString, window);
        QFETCH(QString, expected);
        const std::map<QString, Case> cases{
            {QStringLiteral("incoming knyv"),
             {[] { beszlarows::item(beszlarows::head(4, QStringLiteral("SZ-1")), 1, 10000); },
              [] { Dialogs::pushAnswer(false); }, make<TFrmBeszla>(), pick(&TFrmBeszla::knyv), lastQuestion}},
            {QStringLiteral("outgoing Cls"),
             {outgoingInvoice, [] {}, make<TFrmKiszla>(), pick(&TFrmKiszla::Cls),
              [](QDialog&) { return one("select LEZART from KISZLAF"); }}},
            {QStringLiteral("outgoing back"),
             {[] {}, [] {}, make<TFrmKiszla>(), pick(&TFrmKiszla::back), closed}},
            {QStringLiteral("vouchers Back"), {[] {}, [] {}, make<TFrmVB>(), pick(&TFrmVB::Back), closed}},
            {QStringLiteral("late interest back"),
             {[] {}, [] {}, make<TFrmKeskam>(), pick(&TFrmKeskam::back), closed}},
            {QStringLiteral("cash cls"),
             {cashDay,
              [] {
                  whenShown<TFrmPztZar>([](TFrmPztZar& z) {
                      [&] {
                          QTRY_COMPARE(QApplication::focusWidget(), z.OKbtn);
                          QTest::keyClick(z.OKbtn, Qt::Key_Return);
                      }();
                      if (z.isVisible())
                          z.reject();
                  });
              },
              make<TFrmPzt>(), pick(&TFrmPzt::cls),
              [](QDialog&) { return one("select ZART from BNKSUM"); }}},
        };
        const Case& c = cases.at(window);
        Books b;
        c.rows();
        const std::unique_ptr<QDialog> w = c.window();
        showActive(*w);
        c.answer();
        enterOn(c.button(*w));
        QCOMPARE(c.after(*w), expected);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstButtonEnter)
#include "tst_buttonenter.moc"

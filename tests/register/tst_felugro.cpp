// The charges pop-up: the rules valid on a day with their sum, its caption, and its caller.
#include "core/aktctx.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "register/frmfelugro.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QDialog>
#include <QLineEdit>
#include <QStyle>

using namespace regrows;

namespace {

// Writes a distributed row directly, in condominium 1, not hand-changed and with no parent rule,
// bypassing the distribution.
void rule(int id, int alb, int lako, int jogcim, double osszeg, int priority, QDate tol,
          QDate ig)
{
    exec(QStringLiteral("insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, "
                        "PRIORITY, TOL, IG, MODOSITVA, PARENT_ID) "
                        "values (?, 1, ?, ?, ?, ?, ?, ?, ?, 0, 0)"),
         {id, alb, lako, jogcim, osszeg, priority, tol, ig});
}

// Unit 11 of person 1 with rules valid and not valid on 2026.05.10; unit 12 without rules.
struct ChargesFixture : Fixture
{
    // The day tested is 2026-05-10. Rule 3 ends on it and is still listed, rule 4 starts the next
    // day, rule 5 ended the day before, and rule 6 belongs to person 2. The listed sum is 12000 +
    // 3500.5 + 1500 = 17000.5.
    ChargesFixture()
    {
        thaz(1, QStringLiteral("Első ház"));
        unit(11, 1, QStringLiteral("A1"));
        unit(12, 1, QStringLiteral("A2"));
        person(1, QStringLiteral("KISS ANNA"));
        link(101, 1, 11, 1, QStringLiteral("KISS ANNA"), 1, 1, QStringLiteral("Pécs"),
             QStringLiteral("Fő utca 1"));
        link(102, 1, 12, 1, QStringLiteral("KISS ANNA"), 1, 1, QStringLiteral("Pécs"),
             QStringLiteral("Fő utca 1"));
        jogcim(901, QStringLiteral("KK"), QStringLiteral("Közös költség"));
        jogcim(902, QStringLiteral("FA"), QStringLiteral("Felújítási alap"));
        rule(1, 11, 1, 901, 12000, 2, QDate(2026, 1, 1), QDate(2026, 12, 31));
        rule(2, 11, 1, 902, 3500.5, 1, QDate(2026, 1, 1), QDate(2026, 12, 31));
        rule(3, 11, 1, 902, 1500, 3, QDate(2025, 6, 1), QDate(2026, 5, 10));
        rule(4, 11, 1, 901, 99999, 1, QDate(2026, 5, 11), QDate(2026, 12, 31)); // not yet
        rule(5, 11, 1, 901, 88888, 1, QDate(2025, 1, 1), QDate(2026, 5, 9));    // ended
        rule(6, 11, 2, 901, 77777, 1, QDate(2026, 1, 1), QDate(2026, 12, 31)); // other person
        AktThazId = 1;
    }
    ~ChargesFixture() { AktThazId = 0; }
};

// A stand-in of an item dialog with its "Tulajdonos előírásai" box.
struct Caller : QDialog
{
    QCheckBox* box = new QCheckBox(QStringLiteral("Tulajdonos előírásai"), this);
    Caller()
    {
        box->setChecked(true);
        // Connects to the global frmFelugro, so the pop-up must exist before a Caller is built.
        // Only a close reported for this very caller unticks the box.
        connect(frmFelugro, &TfrmFelugro::closed, this, [this](const QString&, QWidget* c) {
            if (c == this)
                box->setChecked(false);
        });
    }
};

} // namespace

class TstFelugro : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Dialogs records every message shown; clearing it lets each test assert that none appeared.
    void init() { Dialogs::clearShown(); }

    void listsTheRulesValidOnTheDayWithTheirSum()
    {
        ChargesFixture f;
        f.start();
        TfrmFelugro w;
        w.ShowUnitCharges(11, 1, QDate(2026, 5, 10));
        QStringList listed;
        for (int r = 0; r < w.qryEloir->rowCount(); ++r)
            listed << w.qryEloir->value(r, QStringLiteral("ID")).toString();
        // By TOL, then IG, then PRIORITY.
        QCOMPARE(listed, QStringList({"3", "2", "1"}));
        QCOMPARE(w.qryEloir->value(0, QStringLiteral("ELOIR_NEV")).toString(),
                 QStringLiteral("FA - Felújítási alap"));
        // The sum is shown with space thousands separators and a decimal comma.
        QCOMPARE(w.DBEditEloirasOsszesen->text(), QStringLiteral("17 000,50"));
        QCOMPARE(w.windowTitle(), QStringLiteral("KISS ANNA 1111 Pécs Fő utca 1 (A1) előírásai"));
        QVERIFY(Dialogs::shown().isEmpty());
    }

    void noRuleGivesAnEmptyListAndSum()
    {
        ChargesFixture f;
        f.start();
        TfrmFelugro w;
        w.ShowUnitCharges(11, 1, QDate(2026, 5, 10));
        // Showing another unit replaces the list; with no rows the sum field is empty rather than
        // zero.
        w.ShowUnitCharges(12, 1, QDate(2026, 5, 10));
        QCOMPARE(w.qryEloir->rowCount(), 0);
        QVERIFY(w.DBEditEloirasOsszesen->text().isEmpty());
        // A payer the payer list does not know leaves the name empty.
        w.ShowUnitCharges(12, 77, QDate(2026, 5, 10));
        // With no payer name the caption starts with a space before "előírásai".
        QCOMPARE(w.windowTitle(), QStringLiteral(" előírásai"));
    }

    void closingUnticksTheCallersBox()
    {
        ChargesFixture f;
        f.start();
        // frmFelugro is created without a parent. After the caller is destroyed it must still
        // exist, which the isNull check shows, so it is deleted here.
        frmFelugro = new TfrmFelugro;
        {
            Caller caller;
            showActive(caller);
            frmFelugro->ShowUnitCharges(11, 1, QDate(2026, 5, 10));
            // The "Bnktet" tag shows the rules panel, fixes the height at 187 and x at 370, and
            // records the caller.
            frmFelugro->showFor(QStringLiteral("Bnktet"), &caller);
            QVERIFY(frmFelugro->isVisible());
            QVERIFY(frmFelugro->PanelEloirasok->isVisible());
            QCOMPARE(frmFelugro->height(), 187);
            QVERIFY(frmFelugro->width() >= 555);
            QCOMPARE(frmFelugro->x(), 370);
            QCOMPARE(frmFelugro->BnktetCaller.data(), &caller);
            frmFelugro->close();
            QVERIFY(!frmFelugro->isVisible());
            QVERIFY(!caller.box->isChecked());
            // Ticked again: shown again for the caller.
            caller.box->setChecked(true);
            frmFelugro->showFor(QStringLiteral("Bnktet"), &caller);
            QVERIFY(frmFelugro->isVisible());
            // The caller closing hides the pop-up, which outlives it.
            caller.close();
            QVERIFY(!frmFelugro->isVisible());
            QVERIFY(!caller.box->isChecked());
        }
        QVERIFY(!frmFelugro.isNull());
        QCOMPARE(frmFelugro->parentWidget(), nullptr);
        delete frmFelugro;
    }

    // Amounts of millions in the program's format and whole dates: every title and cell
    // fits its column, and the pop-up is wide enough to show every column.
    void everyCellFitsItsColumn()
    {
        ChargesFixture f;
        // A million-sized rule raises the sum to 1202000.5 and the row count to 4, testing the
        // widest values.
        rule(7, 11, 1, 901, 1185000, 4, QDate(2026, 1, 31), QDate(2026, 12, 31));
        f.start();
        frmFelugro = new TfrmFelugro;
        {
            Caller caller;
            showActive(caller);
            frmFelugro->ShowUnitCharges(11, 1, QDate(2026, 5, 10));
            frmFelugro->showFor(QStringLiteral("Pzttet"), &caller);
            QCoreApplication::processEvents();
            TMTDBGrid* g = frmFelugro->DBGridEgyenleg;
            Dataset* ds = frmFelugro->qryEloir;
            QCOMPARE(frmFelugro->DBEditEloirasOsszesen->text(), QStringLiteral("1 202 000,50"));
            QCOMPARE(ds->rowCount(), 4);
            const QFontMetrics fm(g->font());
            // Allows one focus-frame margin plus one pixel on each side of a cell's text.
            const int margin =
                2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
            QStringList cells;
            for (int c = 0; c < g->horizontalHeader()->count(); ++c) {
                const QString field = g->fieldAt(c);
                for (int r = 0; r < ds->rowCount(); ++r) {
                    const QString text = ds->displayText(r, field);
                    cells << text;
                    QVERIFY2(fm.horizontalAdvance(text) + margin <= g->columnWidth(c),
                             qPrintable(field + QStringLiteral(": ") + text));
                }
                // Header titles must fit as well as the cells.
                QVERIFY(g->horizontalHeader()->sectionSizeHint(c) <= g->columnWidth(c));
            }
            QVERIFY(cells.contains(QStringLiteral("1 185 000,00")));
            QVERIFY(cells.contains(QStringLiteral("2026.01.31")));
            // No column hides behind the edge of the window.
            QVERIFY2(g->horizontalHeader()->length() <= g->viewport()->width(),
                     qPrintable(QStringLiteral("%1 > %2")
                                    .arg(g->horizontalHeader()->length())
                                    .arg(g->viewport()->width())));
            frmFelugro->close();
        }
        delete frmFelugro;
    }

    void otherTagsChangeNothingAtShowing()
    {
        ChargesFixture f;
        f.start();
        TfrmFelugro w;
        w.resize(300, 100);
        // A tag other than the known ones neither shows the rules panel nor resizes the window on
        // show().
        w.CallerTag = QStringLiteral("Mas");
        w.show();
        QVERIFY(!w.PanelEloirasok->isVisible());
        QCOMPARE(w.size(), QSize(300, 100));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstFelugro)
#include "tst_felugro.moc"

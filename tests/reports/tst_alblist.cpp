// The unit list: the conditions as a table over real units (rows, description, every value
// bound), and the window from its hidden menu command straight to the preview.
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "platform/report/previewcontrol.h"
#include "reports/alblist.h"
#include "reports/frmalblistprm.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportcommands.h"
#include "reports/reportframe.h"
#include "tests/register/regrows.h"
#include "tests/support/golden.h"
#include "tests/support/pdftext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using mdtest::exec;
using Cond = AlblistConditions;

// Condominium 7: four units; condominium 8: one unit with everything.
void unitsFixture()
{
    regrows::thaz(7, QStringLiteral("Rózsa Társasház"));
    regrows::thaz(8, QStringLiteral("Másik ház"));
    exec(QStringLiteral("insert into ALB_JELLEG (ID, NEV) values (1, 'Lakás')"));
    exec(QStringLiteral("insert into ALB_JELLEG (ID, NEV) values (2, 'Üzlet')"));
    exec(QStringLiteral("insert into KTGH (ID, KOD, NEV, THAZ_ID) values (5, 'F1', 'Fűtés', 7)"));
    // One row per unit. ALBSZAM is text, so ordering by it gives 1,10,2,3, while ordering by name
    // (Ábel, Bodnár, Cserepes, Zsigmond) gives 1,2,3,10.
    struct U {
        int id, thaz;
        const char* albszam;
        const char* nev;
        int garazsdb, teraszdb;
        double teraszm2, hanyad;
        int lakok, vizoras, beftip, jelleg, ktgh;
    };
    // Only unit 71 has character 1, cost centre 5, a water meter and payment type 1. Unit 81 has
    // every feature but belongs to condominium 8, so no case for condominium 7 may list it.
    const U units[] = {
        {71, 7, "3", "Cserepes", 1, 0, 5.5, 150, 2, 1, 1, 1, 5},
        {72, 7, "1", "Ábel", 1, 0, 0, 300, 4, 0, 0, 2, 0},
        {73, 7, "2", "Bodnár", 0, 1, 0, 100, 1, 0, 0, 2, 0},
        {74, 7, "10", "Zsigmond", 0, 0, 0, 50, 3, 0, 2, 2, 0},
        {81, 8, "1", "Aladár", 1, 1, 4, 900, 3, 1, 1, 1, 0},
    };
    for (const U& u : units) {
        regrows::unit(u.id, u.thaz, QString::fromUtf8(u.albszam));
        exec(QStringLiteral("update ALBETETEK set NEV = ?, GARAZSDB = ?, TERASZDB = ?, "
                            "TERASZM2 = ?, TUL_HANYAD = ?, LAKOK_SZAMA = ?, VIZORAS = ?, "
                            "BEFTIP = ?, JELLEG_ID = ?, KTGH_ID = ?, LEPCSOHAZ = 'A', EM = '2', "
                            "AJTO = '7', TERULET = 62.5, LEGM3 = 180 where ID = ?"),
             {QString::fromUtf8(u.nev), u.garazsdb, u.teraszdb, u.teraszm2, u.hanyad, u.lakok,
              u.vizoras, u.beftip, u.jelleg, u.ktgh ? QVariant(u.ktgh) : QVariant(), u.id});
    }
}

// Each bound carries its value and the text used in the description. A bound of 0 adds no
// condition, so range(0, 0) adds nothing and range(200, 0) sets only a lower bound.
Cond::Range range(double from, double to)
{
    return {{from, QString::number(from)}, {to, QString::number(to)}};
}

// One row of the conditions table: set fills the conditions, units is the expected ALBSZAM list
// joined by commas, and words is what the description gains.
struct Case
{
    const char* name;
    std::function<void(Cond&)> set;
    const char* units; // ALBSZAM in the list's order
    const char* words; // the description after "Házazonosító=7"
};

// Without conditions the list goes by name, giving 1,2,3,10. Rend 1 orders by ALBSZAM as text;
// rend 2 orders by share, where 50, 100, 150 and 300 give 10,2,3,1. Residents 2 to 3 keep unit 71
// (2 residents) and unit 74 (3 residents).
const Case kCases[] = {
    {"no condition", [](Cond&) {}, "1,2,3,10", ""},
    {"garage and terrace",
     [](Cond& c) {
         c.garazs = true;
         c.terasz = true;
     },
     "3", " és van garázs és van terasz"},
    {"zero range adds nothing",
     [](Cond& c) {
         c.lakok = range(0, 0);
         c.tulHanyad = range(0, 0);
     },
     "1,2,3,10", ""},
    {"residents 2 to 3", [](Cond& c) { c.lakok = range(2, 3); }, "3,10",
     " és a lakók száma>=2 és a lakók száma<=3"},
    {"share from 200 only", [](Cond& c) { c.tulHanyad = range(200, 0); }, "1",
     " és a tulajdoni hányad>=200"},
    {"same sort key twice",
     [](Cond& c) {
         c.rend = 1;
         c.rend2 = 1;
     },
     "1,10,2,3", ""},
    {"by share, then name",
     [](Cond& c) {
         c.rend = 2;
         c.rend2 = 0;
     },
     "10,2,3,1", ""},
    {"character",
     [](Cond& c) { c.jelleg = {1, QStringLiteral("Lakás")}; }, "3",
     " és az albetét jellege=Lakás"},
    {"water meter and transfer",
     [](Cond& c) {
         // Vizoras index 0 selects the units with a water meter and index 1 those without. Beftip
         // 1 reads UTALÁS and beftip 2 reads PÉNZTÁR.
         c.vizoras = 0;
         c.beftip = 1;
     },
     "3", " és vízórás és a befizetés típusa=UTALÁS"},
    {"no water meter, cash desk",
     [](Cond& c) {
         c.vizoras = 1;
         c.beftip = 2;
     },
     "10", " és nem vízórás és a befizetés típusa=PÉNZTÁR"},
    {"cost centre", [](Cond& c) { c.ktgh = {5, QStringLiteral("Fűtés (F1)")}; }, "3",
     " és a költdéghely=Fűtés (F1)"},
    {"balcony: none has one", [](Cond& c) { c.erkely = true; }, "", " és van erkély"},
};

// Joins the ALBSZAM of every row in the dataset's order.
QString unitList(Dataset& ds)
{
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r)
        out << ds.value(r, QStringLiteral("ALBSZAM")).toString();
    return out.join(QLatin1Char(','));
}

} // namespace

class TstAlblist : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Report formats and commands are installed once for all tests. fromTheMenuToThePreview runs
    // its command by name from this table.
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
        registerReportCommands();
    }

    void conditions_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kCases)); ++i)
            QTest::newRow(kCases[i].name) << i;
    }
    void conditions()
    {
        // Each case gets a fresh database holding the units and builds the query for condominium
        // 7.
        QFETCH(int, index);
        const Case& k = kCases[index];
        TestDb db;
        unitsFixture();
        Cond c;
        k.set(c);
        const AlblistQuery q = AlblistFilter::build(7, c);
        QCOMPARE(q.description, QStringLiteral("Házazonosító=7") + QString::fromUtf8(k.words));
        // Ids and values reach the server as bound values only.
        QCOMPARE(q.sql.count(QLatin1Char('?')), q.params.size());
        // The check is on the character, so no 7 may appear anywhere in the generated SQL text.
        QVERIFY(!q.sql.contains(QLatin1Char('7')));
        Dataset ds;
        ds.setSql(q.sql, q.params);
        ds.open();
        QCOMPARE(unitList(ds), QString::fromLatin1(k.units));
    }

    // A rend2 of -1 means no second key. A second key equal to the first is repeated, not dropped.
    void sameKeyTwiceOrdersByTheColumnTwice()
    {
        Cond c;
        c.rend = 1;
        c.rend2 = 1;
        QVERIFY(AlblistFilter::build(1, c).sql.endsWith(
            QStringLiteral(" order by albetetek.albszam,albetetek.albszam")));
        c.rend2 = -1;
        QVERIFY(AlblistFilter::build(1, c).sql.endsWith(
            QStringLiteral(" order by albetetek.albszam")));
    }

    // The hidden command opens the window without a right check; "OK" goes to the preview
    // without the print dialog or the spreadsheet question, and the window closes. The
    // preview prints the list into a PDF.
    void fromTheMenuToThePreview()
    {
        TestDb db;
        unitsFixture();
        AktThazId = 7;
        WorkDate::setToday(QDate(2024, 3, 15));
        Dialogs::clearShown();
        ReportFrame::clearEvents();
        QString dump;
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("albetetek.pdf"));
        // Runs once the preview opens. It keeps the report's dump and queues a yes with the PDF
        // path before pressing the two buttons; the events then read preview, print dialog and one
        // page printed.
        ReportFrame::setPreviewHook([&](TQRStandardPreview& w) {
            dump = w.QRPreview->report()->dump();
            ReportFrame::pushPrintAnswer(true, pdf);
            w.ToolButton2Click();
            w.ToolButton5Click();
        });
        bool seen = false;
        // The parameter window opens as a modal, and this runs inside it. It checks the defaults:
        // order by name, no second key, and only condominium 7's single cost centre.
        mdtest::onNextModal([&](QWidget* w) {
            auto* f = qobject_cast<TfrmAlblistprm*>(w);
            QVERIFY(f);
            seen = true;
            QCOMPARE(f->windowTitle(), QStringLiteral("Albetét lista"));
            QCOMPARE(f->rend->currentText(), QStringLiteral("Név"));
            QCOMPARE(f->rend2->currentIndex(), -1);
            QCOMPARE(f->albktgh->count(), 1);
            QCOMPARE(f->albktgh->itemText(0), QStringLiteral("Fűtés (F1)"));
            f->albjel->setCurrentIndex(f->albjel->findText(QStringLiteral("Lakás")));
            f->g->setChecked(true);
            // Residents from 1 with an upper bound of 0 add no upper limit. With Lakás and g
            // checked only Cserepes remains, and Ábel, who is Üzlet, stays out of the PDF.
            f->laktol->setText(QStringLiteral("1"));
            f->lakig->setText(QStringLiteral("0"));
            f->BitBtn1->click();
            QVERIFY(!f->isVisible());
        });
        QWidget owner;
        QVERIFY(CommandTable::run(QStringLiteral("Albettek3"), &owner));
        QVERIFY(seen);
        QCOMPARE(ReportFrame::events(), (QStringList{"preview", "print dialog", "print 1 pages"}));
        QCOMPARE(Dialogs::shown(), QStringList());
        compareGolden(dump, QStringLiteral("reports"), QStringLiteral("alblist"));
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Albetétek listája"))
                     && text.contains(QStringLiteral("Cserepes"))
                     && !text.contains(QStringLiteral("Ábel")),
                 qPrintable(text));
        // The hook and today are shared, and resetting them keeps the following tests unaffected.
        ReportFrame::setPreviewHook(nullptr);
        WorkDate::setToday(QDate());
    }

    // A wrong share is answered; the range edits show whole numbers.
    void shareEditsAnswerAWrongEntry()
    {
        TestDb db;
        Dialogs::clearShown();
        TfrmAlblistprm f;
        // The error appears as soon as the text is set, before any OK.
        f.tulht->setText(QStringLiteral("x"));
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("error: Rossz értékadás!")});
        // A point typed under the Hungarian locale is the decimal separator.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        f.tert->selectAll();
        QTest::keyClicks(f.tert, QStringLiteral("62.0"));
        f.tert->CheckAndFormat();
        QCOMPARE(f.conditions().terulet.from.text, QStringLiteral("62"));
        QCOMPARE(f.conditions().terulet.from.value, 62.0);
        // A fraction is refused, not rounded: the bound keeps its value.
        Dialogs::clearShown();
        f.tert->selectAll();
        QTest::keyClicks(f.tert, QStringLiteral("62.6"));
        // The message shows 62,6 with a comma because the Hungarian default is still set when the
        // entry is checked.
        f.tert->CheckAndFormat();
        QLocale::setDefault(before);
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral(
                                       "error: A(z) 62,6 érték nem adható meg: csak egész szám "
                                       "adható meg.")});
        QCOMPARE(f.conditions().terulet.from.value, 62.0);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstAlblist)
#include "tst_alblist.moc"

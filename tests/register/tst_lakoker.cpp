// The resident search: its criteria, the letters it folds, and what "Vissza" returns.
#include "core/aktctx.h"
#include "core/dataset.h"
#include "register/frmlakoker.h"
#include "register/lakokeres.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"

#include <QLineEdit>
#include <QPushButton>

using namespace regrows;

namespace {

// Two condominiums; in the first a person tied to two units, a company, a name with an
// apostrophe and an ended relationship.
struct SearchFixture : Fixture
{
    // The unit helper's extra arguments are the unit number, house number, floor, door and
    // land-registry number, as the criteria tests below bear out (for example unit 13 has floor
    // "fsz").
    SearchFixture()
    {
        thaz(1, QStringLiteral("Első ház"));
        thaz(2, QStringLiteral("Második ház"));
        unit(11, 1, QStringLiteral("A1"), QStringLiteral("12"), QStringLiteral("1"),
             QStringLiteral("3"), QStringLiteral("100/1"));
        unit(12, 1, QStringLiteral("A2"), QStringLiteral("14"), QStringLiteral("2"),
             QStringLiteral("4"), QStringLiteral("100/2"));
        unit(13, 1, QStringLiteral("b3"), QStringLiteral("14"), QStringLiteral("fsz"),
             QStringLiteral("1"), QStringLiteral("100/3"));
        // Unit 21 also has house number 14, but it lies in condominium 2. The house-number search
        // of condominium 1 must not list it.
        unit(21, 2, QStringLiteral("A1"), QStringLiteral("14"));
        person(1, QStringLiteral("ÁRVÍZTŰRŐ ÜTVEFÚRÓGÉP"));
        person(2, QStringLiteral("O'BRIEN PÉTER"));
        person(3, QStringLiteral("KOVÁCS ÉS TÁRSA KFT"), QStringLiteral("Szőke Ödön"),
               QStringLiteral("Győr"), QStringLiteral("Ősz utca 5"));
        person(4, QStringLiteral("100% TULAJ"));
        // Relationship 101 carries the home town and street. The window test reads back
        // relationship 102, with flags 0 and 1, as MJ false and DF true.
        link(101, 1, 11, 1, QStringLiteral("ÁRVÍZTŰRŐ ÜTVEFÚRÓGÉP"), 1, 1,
             QStringLiteral("Pécs"), QStringLiteral("Tűzoltó utca 2"));
        link(102, 1, 12, 1, QStringLiteral("ÁRVÍZTŰRŐ ÜTVEFÚRÓGÉP"), 0, 1);
        link(103, 1, 12, 2, QStringLiteral("O'BRIEN PÉTER"), 1, 0);
        link(104, 1, 13, 3, QStringLiteral("KOVÁCS ÉS TÁRSA KFT"));
        link(201, 2, 21, 4, QStringLiteral("100% TULAJ"));
        // An ended relationship is listed like an active one.
        exec(QStringLiteral("update ALB_LAKO_KAPCS set AKTIV = 0 where ID = 103"));
        AktThazId = 1;
    }
    ~SearchFixture() { AktThazId = 0; }
};

// The ids are sorted, so the comparisons do not depend on the order of the query's rows.
QList<int> alkIds(const Dataset& ds)
{
    QList<int> ids;
    for (int r = 0; r < ds.rowCount(); ++r)
        ids << ds.value(r, QStringLiteral("ALKID")).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

class TstLakoker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { Dialogs::clearShown(); }

    void criteriaAreAlternatives_data()
    {
        QTest::addColumn<int>("edit"); // criterion of the first text
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("edit2");
        QTest::addColumn<QString>("text2");
        QTest::addColumn<QList<int>>("found");
        // -1 matches no criterion index, so every text stays empty unless a row names a criterion.
        const int none = -1;
        QTest::newRow("nothing typed lists the condominium")
            << none << "" << none << "" << QList<int>{101, 102, 103, 104};
        QTest::newRow("lower-case accented name part")
            << int(LakoKeres::Nev) << "árvíztűrő" << none << "" << QList<int>{101, 102};
        // The criteria are alternatives, not joint conditions. "brien" gives 103 and house number
        // 14 gives 102, 103 and 104, so the union is 102, 103 and 104.
        QTest::newRow("name part or house number")
            << int(LakoKeres::Nev) << "brien" << int(LakoKeres::Hsz) << "14"
            << QList<int>{102, 103, 104};
        QTest::newRow("apostrophe is plain data")
            << int(LakoKeres::Nev) << "o'brien" << none << "" << QList<int>{103};
        QTest::newRow("percent sign is no wildcard")
            << int(LakoKeres::Nev) << "%" << none << "" << QList<int>{};
        QTest::newRow("underscore is no wildcard")
            << int(LakoKeres::Nev) << "o_brien" << none << "" << QList<int>{};
        // A single blank is searched as text, and every name in condominium 1 contains a blank, so
        // all four relationships match.
        QTest::newRow("a blank counts") << int(LakoKeres::Nev) << " " << none << ""
                                        << QList<int>{101, 102, 103, 104};
        QTest::newRow("contact person")
            << int(LakoKeres::Cegvezeto) << "szőke" << none << "" << QList<int>{104};
        QTest::newRow("home address town or street")
            << int(LakoKeres::Lakcim) << "tűzoltó" << none << "" << QList<int>{101};
        QTest::newRow("notification address")
            << int(LakoKeres::Ertcim) << "győr" << none << "" << QList<int>{104};
        // Floor compares whole values without regard to case: "FSZ" finds the stored "fsz", while
        // "fs" below finds nothing.
        QTest::newRow("floor equals, not contains")
            << int(LakoKeres::Em) << "FSZ" << none << "" << QList<int>{104};
        QTest::newRow("floor part finds nothing")
            << int(LakoKeres::Em) << "fs" << none << "" << QList<int>{};
        QTest::newRow("door") << int(LakoKeres::Ajto) << "4" << none << "" << QList<int>{102, 103};
        QTest::newRow("unit number in another case")
            << int(LakoKeres::Albszam) << "B3" << none << "" << QList<int>{104};
        QTest::newRow("land-registry number")
            << int(LakoKeres::Hrsz) << "100/1" << none << "" << QList<int>{101};
    }
    void criteriaAreAlternatives()
    {
        QFETCH(int, edit);
        QFETCH(QString, text);
        QFETCH(int, edit2);
        QFETCH(QString, text2);
        QFETCH(QList<int>, found);
        SearchFixture f;
        QStringList texts;
        // One text per criterion, in LakoKeres order; only the named criteria get a value.
        for (int c = 0; c < LakoKeres::Count; ++c)
            texts << (c == edit ? text : c == edit2 ? text2 : QString());
        QVariantList binds;
        Dataset ds;
        ds.setSql(LakoKeres::sql(1, texts, &binds), binds);
        ds.open();
        QCOMPARE(alkIds(ds), found);
    }

    void windowSearchesAndReturnsTheRow()
    {
        SearchFixture f;
        f.start();
        TfrmLakoker w;
        showActive(w);
        QCOMPARE(w.windowTitle(), QStringLiteral("Lakó keresés"));
        typeKeys(QStringLiteral("árvíz"), w.Edit1);
        w.BitBtn1->click();
        // "árvíz" finds relationships 101 and 102. The same person is tied to units 11 and 12.
        QCOMPARE(w.qryKereso->rowCount(), 2);
        // The person is listed once per unit; the row chosen decides the unit.
        const int row = w.qryKereso->findRow(QStringLiteral("ALKID"), 102);
        QVERIFY(row >= 0);
        w.qryKereso->setCurrentRow(row);
        QCOMPARE(w.qryKereso->value(QStringLiteral("MJ")).toBool(), false);
        QCOMPARE(w.qryKereso->value(QStringLiteral("DF")).toBool(), true);
        // Escape accepts the dialog and hands back the current row's unit, person and relationship
        // ids.
        QTest::keyClick(w.Edit1, Qt::Key_Escape);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.AlbId, 12);
        QCOMPARE(w.LakoId, 1);
        QCOMPARE(w.AlkId, 102);
    }

    void returnsZerosWithoutARow_data()
    {
        QTest::addColumn<bool>("search");
        QTest::addColumn<bool>("clear");
        QTest::newRow("no search run") << false << false;
        QTest::newRow("empty result") << true << false;
        QTest::newRow("settings cleared after a search") << true << true;
    }
    // BitBtn3 closes the dialog. Without a current row all three returned ids stay 0, whether no
    // search ran, the search found nothing, or BitBtn2 cleared the texts and closed the query.
    void returnsZerosWithoutARow()
    {
        QFETCH(bool, search);
        QFETCH(bool, clear);
        SearchFixture f;
        f.start();
        TfrmLakoker w;
        showActive(w);
        if (search) {
            w.Edit1->setText(clear ? QStringLiteral("kovács") : QStringLiteral("nincs ilyen"));
            w.BitBtn1->click();
            QCOMPARE(w.qryKereso->rowCount(), clear ? 1 : 0);
        }
        if (clear) {
            w.BitBtn2->click();
            QVERIFY(w.Edit1->text().isEmpty());
            QVERIFY(!w.qryKereso->isOpen());
        }
        w.BitBtn3->click();
        QCOMPARE(w.AlbId, 0);
        QCOMPARE(w.LakoId, 0);
        QCOMPARE(w.AlkId, 0);
    }

    void enterAndArrowsMoveBetweenEdits()
    {
        SearchFixture f;
        f.start();
        TfrmLakoker w;
        showActive(w);
        w.Edit1->setFocus();
        // Focus order is Edit1, Edit9, Edit2: Return and Down move forward, while Up and
        // Shift+Return move back.
        QTest::keyClick(w.Edit1, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), w.Edit9);
        QTest::keyClick(w.Edit9, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), w.Edit2);
        QTest::keyClick(w.Edit2, Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), w.Edit9);
        QTest::keyClick(w.Edit9, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), w.Edit1);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstLakoker)
#include "tst_lakoker.moc"

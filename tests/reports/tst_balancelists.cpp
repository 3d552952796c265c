// The owners with balance and the debtors: membership, amount and mark of each kind of
// owner by date and cost centre, sums above 21,5 million, a summary of exactly zero, and
// one date typed by keyboard seen alike in the grid, the printed list and the spreadsheet.
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "platform/sheet/sheetreader.h"
#include "reports/ktghcombo.h"
#include "reports/reportcommands.h"
#include "reports/reportframe.h"
#include "reports/vanegy.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"
#include "tests/support/golden.h"
#include "tests/support/listcapture.h"

#include <QDateEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace
{

using mdtest::exec;

// One owner per unit: the unit id, the person id, and the name, which is also used as the link's
// name.
struct Owner {
    int unit;
    int lako;
    const char* name;
};

// Each owner is a unit of its own. Equal Ede paid what he owes, Túl Tibor overpaid, Adós
// Aladár owes until he pays in 2025, Költség Kata owes on cost centre 7 and paid on 8, Nagy
// Nándor owes 24 million, Fél Ferenc and Gáli Gábor owe and overpaid as much on cost centre 9.
const Owner kOwners[] = {{10, 100, "Egyenlő Ede"}, {11, 101, "Túl Tibor"},
                         {12, 102, "Adós Aladár"}, {13, 103, "Költség Kata"},
                         {14, 104, "Nagy Nándor"}, {15, 105, "Fél Ferenc"},
                         {16, 106, "Gáli Gábor"}};

// Condominium 1 gets one unit per owner, numbered unit − 9 (unit 14 is "5"), and cost centres 7, 8
// and 9. Cost centre 20 belongs to condominium 2.
void fixture()
{
    regrows::thaz(1, QStringLiteral("Próba ház"));
    regrows::thaz(2, QStringLiteral("Másik ház"));
    int link = 1;
    for (const Owner& o : kOwners) {
        regrows::unit(o.unit, 1, QString::number(o.unit - 9));
        regrows::person(o.lako, QString::fromUtf8(o.name));
        regrows::link(link++, 1, o.unit, o.lako, QString::fromUtf8(o.name));
    }
    for (const auto& [id, nev] : {std::pair{7, "Lift"}, std::pair{8, "Kert"}, std::pair{9, "Tető"}})
        exec(QStringLiteral("insert into KTGH (ID, KOD, NEV, THAZ_ID) values (?, ?, ?, 1)"),
             {id, QStringLiteral("K%1").arg(id), QString::fromUtf8(nev)});
    exec(QStringLiteral("insert into KTGH (ID, KOD, NEV, THAZ_ID) values (20, 'M', 'Másé', 2)"));
    struct Line {
        int unit, lako;
        const char* date;
        double tft, kft;
        int ktgh;
        int thaz;
    };
    // TFT is a charge and KFT a payment, and a ktgh of 0 books without a cost centre. By
    // 2024.12.31, Adós Aladár owes 7000 − 2000 = 5000 and Nagy Nándor owes 25 000 000 − 1 000 000
    // = 24 000 000, while Egyenlő Ede's 5000 − 5000 = 0 keeps him off both lists.
    const Line lines[] = {
        {10, 100, "2024.01.05", 5000, 0, 0, 1},
        {10, 100, "2024.02.01", 0, 5000, 0, 1},
        {11, 101, "2024.01.05", 3000, 0, 0, 1},
        {11, 101, "2024.02.01", 0, 4000, 0, 1},
        {12, 102, "2024.01.05", 7000, 0, 0, 1},
        {12, 102, "2024.02.01", 0, 2000, 0, 1},
        {12, 102, "2025.02.01", 0, 5000, 0, 1},
        {13, 103, "2024.03.05", 2000, 0, 7, 1},
        {13, 103, "2024.03.06", 0, 2000, 8, 1},
        {14, 104, "2024.01.05", 25000000, 0, 0, 1},
        {14, 104, "2024.04.01", 0, 1000000, 0, 1},
        {15, 105, "2024.05.05", 1500, 0, 9, 1},
        {16, 106, "2024.05.06", 0, 1500, 9, 1},
        // Lines of another condominium and of a partner never count.
        {11, 101, "2024.01.05", 900, 0, 0, 2},
        {0, 0, "2024.01.07", 900, 0, 0, 1},
    };
    // Ids run from 1 in table order, and dates are read as yyyy.MM.dd.
    int id = 1;
    for (const Line& l : lines)
        exec(QStringLiteral("insert into KARTON (ID, NJ, BIZDATUM, TFT, KFT, ALBID, LAKOID, BIZSZ, "
                            "THAZID, KTGH) values (?, 'L', ?, ?, ?, ?, ?, 'E', ?, ?)"),
             {id++, QDate::fromString(QString::fromLatin1(l.date), QStringLiteral("yyyy.MM.dd")),
              l.tft, l.kft, l.unit, l.lako, l.thaz, l.ktgh});
}

// Two decimals with a point and no grouping, so 24 million reads 24000000.00.
QString amount(double v)
{
    return QString::number(v, 'f', 2);
}

// Each row becomes name|absolute balance|mark. A row whose EGYENLEG differs from KOTELEZETTSEG −
// BEFIZETES, or whose size differs from ABSEGYENLEG, gets "|sums differ", which no expected list
// holds; the comparisons are exact.
QStringList withBalance(const RowSet& rs)
{
    QStringList out;
    for (int r = 0; r < rs.size(); ++r) {
        const double balance = rs.value(r, QStringLiteral("EGYENLEG")).toDouble();
        const bool sumsAgree =
            balance == rs.value(r, QStringLiteral("KOTELEZETTSEG")).toDouble() -
                           rs.value(r, QStringLiteral("BEFIZETES")).toDouble() &&
            std::abs(balance) == rs.value(r, QStringLiteral("ABSEGYENLEG")).toDouble();
        out << rs.value(r, QStringLiteral("LAKO")).toString() + QLatin1Char('|') +
                   amount(std::abs(balance)) + QLatin1Char('|') +
                   rs.value(r, QStringLiteral("EGYTIP")).toString() +
                   (sumsAgree ? QString() : QStringLiteral("|sums differ"));
    }
    return out;
}

QStringList debtors(const RowSet& rs)
{
    QStringList out;
    for (int r = 0; r < rs.size(); ++r)
        out << rs.value(r, QStringLiteral("LAKO")).toString() + QLatin1Char('|') +
                   amount(rs.value(r, QStringLiteral("TARTOZAS")).toDouble());
    return out;
}

// Shared setup of the window tests: the rows first, then the started fixture, year 2024 and today
// 2024.12.31. The windows open on that date, listing five balances and three debtors.
struct Env : ListCapture {
    Fixture f;
    QTemporaryDir dir;
    Env()
    {
        fixture();
        AktThazId = 1;
        AktEv = 2024;
        JogKellBe = false;
        WorkDate::setToday(QDate(2024, 12, 31));
        f.start();
    }
    ~Env() { WorkDate::setToday(QDate()); }
    // The spreadsheet written by the export.
    bool exportTo(QPushButton* button, sheet::SheetReader& r)
    {
        // The export is written into the test's temporary directory and its first sheet is read
        // back. The result is false if any step fails.
        const QString path = dir.filePath(QStringLiteral("lista.xlsx"));
        return ListCapture::exportTo(button, path) && r.open(path) && r.readSheet(0);
    }
};

QString cell(const sheet::SheetReader& r, int row, int col)
{
    return r.cell(row, col).valueText();
}

} // namespace

class TstBalanceLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
    }

    void owners_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("ktgh");
        QTest::addColumn<QStringList>("balances");
        QTest::addColumn<QStringList>("debts");
        QTest::newRow("every cost centre")
            << QDate(2024, 12, 31) << 0
            << QStringList{"Adós Aladár|5000.00|H", "Fél Ferenc|1500.00|H", "Gáli Gábor|1500.00|T",
                           "Nagy Nándor|24000000.00|H", "Túl Tibor|1000.00|T"}
            << QStringList{"Adós Aladár|5000.00", "Fél Ferenc|1500.00", "Nagy Nándor|24000000.00"};
        // At 2025.03.01, Adós Aladár's 2025 payment of 5000 clears him, and at 2024.01.31 only the
        // charges count. The 900 of condominium 2 and the 900 of the partner line never appear.
        QTest::newRow("a payment after the date counts later")
            << QDate(2025, 3, 1) << 0
            << QStringList{"Fél Ferenc|1500.00|H", "Gáli Gábor|1500.00|T",
                           "Nagy Nándor|24000000.00|H", "Túl Tibor|1000.00|T"}
            << QStringList{"Fél Ferenc|1500.00", "Nagy Nándor|24000000.00"};
        QTest::newRow("before the payments")
            << QDate(2024, 1, 31) << 0
            << QStringList{"Adós Aladár|7000.00|H", "Egyenlő Ede|5000.00|H",
                           "Nagy Nándor|25000000.00|H", "Túl Tibor|3000.00|H"}
            << QStringList{"Adós Aladár|7000.00", "Egyenlő Ede|5000.00", "Nagy Nándor|25000000.00",
                           "Túl Tibor|3000.00"};
        // Per cost centre, Költség Kata owes 2000 on cost centre 7 and is 2000 over on cost centre
        // 8, so the debtors list for cost centre 8 is empty.
        QTest::newRow("charges of cost centre 7")
            << QDate(2024, 12, 31) << 7 << QStringList{"Költség Kata|2000.00|H"}
            << QStringList{"Költség Kata|2000.00"};
        QTest::newRow("payments of cost centre 8")
            << QDate(2024, 12, 31) << 8 << QStringList{"Költség Kata|2000.00|T"} << QStringList{};
    }
    void owners()
    {
        QFETCH(QDate, date);
        QFETCH(int, ktgh);
        QFETCH(QStringList, balances);
        QFETCH(QStringList, debts);
        // Only the query functions are called here, with the rows inserted and the fixture not
        // started.
        Fixture f;
        fixture();
        QCOMPARE(withBalance(OwnerBalances::withBalance(1, date, ktgh)), balances);
        QCOMPARE(debtors(OwnerBalances::debtors(1, date, ktgh)), debts);
    }

    // One cent counts as debt (H), while a residue of 1e-9, zero and an overpayment all give T.
    void marks_data()
    {
        QTest::addColumn<double>("balance");
        QTest::addColumn<QString>("mark");
        QTest::newRow("debt") << 0.01 << "H";
        QTest::newRow("zero") << 0.0 << "T";
        QTest::newRow("float residue") << 1e-9 << "T";
        QTest::newRow("overpaid") << -0.01 << "T";
    }
    void marks()
    {
        QFETCH(double, balance);
        QFETCH(QString, mark);
        QCOMPARE(OwnerBalances::balanceMark(balance), mark);
    }

    // Cost centre 9 holds one debt and one overpayment of 1 500: the summary shows 0 and
    // "T"; clearing the combo with Delete lists every owner again.
    void summaryOfZero()
    {
        Env e;
        TfrmVanegy w;
        // Five owners hold a balance on 2024.12.31, and cost centre 9 leaves only Fél Ferenc and
        // Gáli Gábor.
        QCOMPARE(w.Tbl->rowCount(), 5);
        w.Koltseghely->setKtghId(9);
        QCOMPARE(w.Tbl->rowCount(), 2);
        const QString dump = e.print(w.BitBtn1);
        QCOMPARE(ReportFrame::events(), (QStringList{"print dialog", "preview"}));
        QCOMPARE(pageLineOf(dump, QStringLiteral("Mindösszesen:")),
                 (QStringList{"Mindösszesen:", "1 500,00", "1 500,00", "0,00", "T"}));
        for (const QString& s :
             {QStringLiteral("Költséghely: Tető"), QStringLiteral("Időszak vége: 2024.12.31"),
              QStringLiteral("H - Hátralék    T - Túlfizetés"), QStringLiteral("1111 Budapest"),
              QStringLiteral("Fő utca 1")})
            QVERIFY2(dump.contains(QLatin1Char('"') + s + QLatin1Char('"')), qPrintable(dump));
        const QStringList fel = pageLineOf(dump, QStringLiteral("Fél Ferenc"));
        // Fél Ferenc's line ends with unit number 6 (15 − 9), then his charge, payment, balance
        // and H.
        QCOMPARE(fel.mid(fel.size() - 5), (QStringList{"6", "1 500,00", "0,00", "1 500,00", "H"}));

        w.Koltseghely->setFocus();
        // Delete empties the combo to id 0, which lists every cost centre again. The totals add
        // the five owners: charges 7000 + 1500 + 25 000 000 + 3000 = 25 011 500, payments 2000 +
        // 1500 + 1 000 000 + 4000 = 1 007 500, and a balance of 24 004 000, marked H.
        QTest::keyClick(w.Koltseghely, Qt::Key_Delete);
        QCOMPARE(w.Koltseghely->ktghId(), 0);
        QCOMPARE(w.Tbl->rowCount(), 5);
        const QString all = e.print(w.BitBtn1);
        QCOMPARE(
            pageLineOf(all, QStringLiteral("Mindösszesen:")),
            (QStringList{"Mindösszesen:", "25 011 500,00", "1 007 500,00", "24 004 000,00", "H"}));
        QVERIFY(!all.contains(QStringLiteral("Költséghely:")));
    }

    // A date changed by keyboard, the calendar never opened: the grid lists again, and the
    // printed list and the spreadsheet show the same rows and amounts.
    void typedDateAgreesEverywhere()
    {
        Env e;
        TfrmVanegy w;
        showActive(w);
        w.dt1->setFocus();
        // The digits fill the date sections in order. Tab then leaves the field, and the grid is
        // checked after it without the calendar ever opening.
        QTest::keyClicks(w.dt1, QStringLiteral("20251231"));
        QCOMPARE(w.dt1->date(), QDate(2025, 12, 31));
        QTest::keyClick(w.dt1, Qt::Key_Tab);

        const QStringList expected{"Fél Ferenc|1500.00|H", "Gáli Gábor|1500.00|T",
                                   "Nagy Nándor|24000000.00|H", "Túl Tibor|1000.00|T"};
        QStringList grid;
        QAbstractItemModel* m = w.MTDBGrid1->model();
        const int name = w.MTDBGrid1->columnOf(QStringLiteral("LAKO"));
        const int bal = w.MTDBGrid1->columnOf(QStringLiteral("ABSEGYENLEG"));
        const int mark = w.MTDBGrid1->columnOf(QStringLiteral("EGYTIP"));
        // ALBID is in the model but hidden in the grid, while the spreadsheet keeps it as its
        // second column.
        QVERIFY(w.MTDBGrid1->isColumnHidden(w.MTDBGrid1->columnOf(QStringLiteral("ALBID"))));
        for (int r = 0; r < m->rowCount(); ++r)
            grid << m->index(r, name).data().toString() + QLatin1Char('|') +
                        m->index(r, bal).data().toString() + QLatin1Char('|') +
                        m->index(r, mark).data().toString();
        // The grid shows amounts with space grouping and a decimal comma. Adós Aladár is gone,
        // since his 2025 payment falls before 2025.12.31.
        QCOMPARE(grid, (QStringList{"Fél Ferenc|1 500,00|H", "Gáli Gábor|1 500,00|T",
                                    "Nagy Nándor|24 000 000,00|H", "Túl Tibor|1 000,00|T"}));

        const QString dump = e.print(w.BitBtn1);
        QVERIFY(dump.contains(QStringLiteral("\"Időszak vége: 2025.12.31\"")));
        QVERIFY(!dump.contains(QStringLiteral("Adós Aladár")));
        // The last two printed cells of each grid row must equal that row's amount and mark.
        for (const QString& g : grid) {
            const QStringList p = g.split(QLatin1Char('|'));
            const QStringList line = pageLineOf(dump, p[0]);
            QCOMPARE(line.mid(line.size() - 2), (QStringList{p[1], p[2]}));
        }

        sheet::SheetReader r;
        QVERIFY(e.exportTo(w.BitBtn1, r));
        QCOMPARE(cell(r, 2, 3), QStringLiteral("Egyenleggel rendelkező tulajdonosok"));
        QCOMPARE(cell(r, 3, 0), QStringLiteral("Lekérdezés szűkítése"));
        QCOMPARE(cell(r, 3, 3), QStringLiteral("Időszak vége: 2025.12.31"));
        QStringList titles;
        for (int c = 0; c < 9; ++c)
            titles << cell(r, 7, c);
        QCOMPARE(titles, (QStringList{"THAZID", "ALBID", "LAKOID", "Név", "Cím", "Kötelezettség",
                                      "Befizetés", "Egyenleg", "H/T"}));
        // Data rows start at row 8, under the titles on row 7. Column 7 holds the balance as a
        // number and column 8 holds the mark.
        QStringList sheetRows;
        for (int row = 8; row <= r.lastRow(); ++row)
            sheetRows << cell(r, row, 3) + QLatin1Char('|') + amount(r.cell(row, 7).number) +
                             QLatin1Char('|') + cell(r, row, 8);
        QCOMPARE(sheetRows, expected);
        // The grid keeps its own titles.
        QCOMPARE(w.Tbl->displayLabel(QStringLiteral("KOTELEZETTSEG")),
                 QStringLiteral("Kötelezettségek"));
    }

    // The debtors' window: the same road with its own report, and the menu's rights.
    void debtorsWindow()
    {
        Env e;
        TfrmAdoslista w;
        // There are three debtors on 2024.12.31, and moving the end to 2025.03.01 drops Adós
        // Aladár.
        QCOMPARE(w.qryAdosok->rowCount(), 3);
        w.ig->setDate(QDate(2025, 3, 1));
        QCOMPARE(w.qryAdosok->rowCount(), 2);
        const QString dump = e.print(w.BitBtn1);
        QVERIFY(dump.contains(QStringLiteral("\"ADÓSOK\"")));
        QVERIFY(dump.contains(QStringLiteral("\"Zembolite v")));
        const QStringList nagy = pageLineOf(dump, QStringLiteral("Nagy Nándor"));
        // Nagy Nándor's line ends with unit number 5 (14 − 9) and his debt. The total is 24 000
        // 000 + 1 500.
        QCOMPARE(nagy.mid(nagy.size() - 2), (QStringList{"5", "24 000 000,00"}));
        QCOMPARE(pageLineOf(dump, QStringLiteral("Mindösszesen:")),
                 (QStringList{"Mindösszesen:", "24 001 500,00"}));
        QVERIFY(!dump.contains(QStringLiteral("Adós Aladár")));

        sheet::SheetReader r;
        QVERIFY(e.exportTo(w.BitBtn1, r));
        QCOMPARE(cell(r, 2, 3), QStringLiteral("Adóslista"));
        QCOMPARE(cell(r, 3, 3), QStringLiteral("Időszak vége: 2025.03.01"));
        QCOMPARE((QStringList{cell(r, 7, 0), cell(r, 7, 1), cell(r, 7, 2), cell(r, 7, 3)}),
                 (QStringList{"Lakó", "Cím", "Tartozás", ""}));
        QCOMPARE(cell(r, 8, 0), QStringLiteral("Fél Ferenc"));
        QCOMPARE(r.cell(9, 2).number, 24000000.0);
        // The two debtors sit on rows 8 and 9, and nothing follows them.
        QCOMPARE(r.lastRow(), 9);
    }

    void menuRights_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("right");
        QTest::newRow("owners with balance") << "Egyenleggelrendelkeztulajdonosok1" << 514;
        QTest::newRow("debtors") << "Adslista1" << 513;
    }
    void menuRights()
    {
        QFETCH(QString, item);
        QFETCH(int, right);
        // The commands are registered here. Each item must carry its right number with the
        // standard kind and must have a window to open.
        registerReportCommands();
        const Command* c = CommandTable::find(item);
        QVERIFY(c);
        QCOMPARE(c->right, right);
        QCOMPARE(c->rightKind, RightKind::Standard);
        QVERIFY(CommandTable::hasOpener(item));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstBalanceLists)
#include "tst_balancelists.moc"

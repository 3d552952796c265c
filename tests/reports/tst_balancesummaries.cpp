// The balance summaries by unit and by month as a table of ledger lines (kind, title type,
// inside or before the period) and the columns they land in; the printed forms; the charges
// by title month by month (month keys, one month format for rules and booked lines, a rule
// counted once for a person with two units); the list commands from the menu; late interest
// among the obligations.
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/workdate.h"
#include "documents/keskam.h"
#include "reports/albetetlistak.h"
#include "reports/frmido2.h"
#include "reports/frmido3.h"
#include "reports/reportcommands.h"
#include "reports/reportframe.h"
#include "reports/rptalbegy.h"
#include "reports/rpteloirjogcim.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"
#include "tests/support/basedata.h"
#include "tests/support/listcapture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

using mdtest::exec;

const QDate kFrom(2024, 1, 1);
const QDate kTo(2024, 12, 31);

// One line per case, each of its own unit and person (unit 10 + n, person 100 + n):
// kind, title type, date, debit, credit.
struct Line {
    const char* nj;
    int tip;
    const char* date;
    double tft, kft;
};
const Line kLines[] = {
    {"L", 1, "2024.03.05", 100, 0},  // 1 a monthly charge
    {"N", 0, "2024.01.01", 200, 0},  // 2 an opening line in the period
    {"L", 1, "2023.06.05", 300, 0},  // 3 any line before the period
    {"B", 4, "2024.02.10", 0, 400},  // 4 a payment
    {"V", 2, "2024.04.10", 500, 0},  // 5 another obligation
    {"V", 0, "2024.05.10", 600, 0},  // 6 a debit without title type
    {"N", 2, "2024.01.01", 700, 0},  // 7 an opening line of an obligation's type
};

// Condominium 1 with its common-cost title.
void ledgerHouse()
{
    regrows::thaz(1, QStringLiteral("Próba ház"));
    regrows::jogcim(1, QStringLiteral("K1"), QString::fromUtf8("Közös költség"), 1);
    AktThazId = 1;
    AktEv = 2024;
}

// Unit 10 + n of condominium 1 with its owner, person 100 + n.
void ledgerOwner(int n)
{
    regrows::unit(10 + n, 1, QString::number(n));
    regrows::person(100 + n, QStringLiteral("Tulaj %1").arg(n));
    regrows::link(n, 1, 10 + n, 100 + n, QStringLiteral("Tulaj %1").arg(n), 1, 1,
                  QStringLiteral("Budapest"), QStringLiteral("Fő utca %1.").arg(n));
}

// A current-account line of owner n (see ledgerOwner).
void ledgerLine(int id, int n, const QString& nj, int tip, const QDate& d, double tft, double kft)
{
    exec(QStringLiteral("insert into KARTON (ID, THAZID, NJ, JOGCIMTIP, BIZDATUM, BIZEV, TFT, "
                        "KFT, ALBID, LAKOID, JOGCIMID, BIZSZ) values (?, 1, ?, ?, ?, ?, ?, ?, ?, "
                        "?, 1, 'X')"),
         {id, nj, tip, d, d.year(), tft, kft, 10 + n, 100 + n});
}

void ledgerFixture()
{
    ledgerHouse();
    int n = 0;
    for (const Line& l : kLines) {
        ++n;
        ledgerOwner(n);
        ledgerLine(n, n, QString::fromLatin1(l.nj), l.tip,
                   QDate::fromString(QString::fromLatin1(l.date), QStringLiteral("yyyy.MM.dd")),
                   l.tft, l.kft);
    }
}

// "NYT/ELO/EKOV/BEF" per unit, summed over the unit's rows.
QMap<int, QString> columns(Dataset& ds)
{
    QMap<int, QVector<double>> sums;
    for (int r = 0; r < ds.rowCount(); ++r) {
        QVector<double>& s = sums[ds.value(r, QStringLiteral("ALBID")).toInt()];
        s.resize(4);
        int i = 0;
        for (const char* f : {"NYT", "ELO", "EKOV", "BEF"})
            s[i++] += ds.value(r, QString::fromLatin1(f)).toDouble();
    }
    QMap<int, QString> out;
    for (auto it = sums.begin(); it != sums.end(); ++it)
        out[it.key() - 10] = QStringLiteral("%1/%2/%3/%4")
                                 .arg(it.value()[0])
                                 .arg(it.value()[1])
                                 .arg(it.value()[2])
                                 .arg(it.value()[3]);
    return out;
}

// The rows of the charges list: "name|month|title|amount".
QStringList chargeRows(Dataset& ds)
{
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r)
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(ds.value(r, QStringLiteral("LAKONEV")).toString(),
                        ds.value(r, QStringLiteral("ELOIRDAT")).toString(),
                        ds.value(r, QStringLiteral("JOGCIMNEV")).toString())
                   .arg(ds.value(r, QStringLiteral("OSSZEG")).toDouble());
    return out;
}

// The balance summary by month as it read before it was bounded by its period: the
// reference the bounded text must give the same rows as.
QString byMonthBefore(int rendezes)
{
    return QStringLiteral(
               "Select k.Thazid, k.Albid, k.Lakoid, k.Lako, k.cim,k.albszam, k.Bizev, k.Ho,"
               "Cast(0 as double precision) Nyt,"
               "Sum(Case when k.NJ = 'L' and (k.Bizdatum BETWEEN ? and ?) then k.Tft-k.Kft "
               "else 0 end) elo,"
               "Sum(Case When k.NJ <> 'L' and (k.Bizdatum BETWEEN ? and ?) and "
               "((k.jogcimtip in (1,2,3)) or (k.NJ <> 'N' and k.jogcimtip=0 and k.TK='T' and "
               "k.Tft<>0 and k.Kft=0)) then k.Tft-k.Kft else 0 end) ekov,"
               "Sum(Case When ((k.Jogcimtip > 3) or (k.NJ <> 'N' and k.jogcimtip=0 and "
               "k.TK='T' and k.Tft=0 and k.Kft<>0)) and (k.Bizdatum BETWEEN ? and ?) "
               "then k.Tft-k.Kft else 0 end) Bef,"
               "(Lk.Levirsz||' '||Lk.Levvaros||' '||Lk.Levcim) AS Levelezesicim "
               "From Krt k LEFT JOIN Lakok Lk ON K.Lakoid= Lk.Id "
               "Where k.albid > 0 and k.lakoid > 0 and k.Thazid = ? and "
               "(k.Bizdatum BETWEEN ? and ?) "
               "Group by k.Thazid, k.Albid, k.Lakoid, k.Lako, k.cim,k.albszam, k.Bizev, k.Ho,"
               "Lk.Levirsz,Lk.Levvaros,Lk.Levcim "
               " UNION "
               "Select k.Thazid, k.Albid, k.Lakoid, k.Lako, k.cim,k.albszam, "
               "cast(0 as integer), Cast(0 as smallint),"
               "Cast(Sum(Case when k.NJ = 'N' and (k.Bizdatum BETWEEN ? and ?) "
               "then k.Tft-k.Kft else 0 end) + "
               "Sum(Case when k.Bizdatum < ? then k.Tft-k.Kft else 0 end) as double precision),"
               "Cast(0 as double precision),Cast(0 as double precision),"
               "Cast(0 as double precision),"
               "(Lk.Levirsz||' '||Lk.Levvaros||' '||Lk.Levcim) AS Levelezesicim "
               "From Krt k LEFT JOIN Lakok Lk ON K.Lakoid= Lk.Id "
               "Where k.albid > 0 and k.lakoid > 0 and k.Thazid = ? and "
               "(Select Count(*) From KRT a Where a.albid=k.albid and a.lakoid=k.lakoid "
               "and a.thazid=k.thazid and (a.Bizdatum BETWEEN ? and ?)) > 0 "
               "Group by k.Thazid, k.Albid, k.Lakoid, k.Lako, k.cim,k.albszam,"
               "Lk.Levirsz,Lk.Levvaros,Lk.Levcim ")
           + (rendezes == 1 ? QStringLiteral("order by 6, 4, 5, 7, 8")
                            : QStringLiteral("Order by 4, 5, 6, 7, 8"));
}

QVariantList byMonthBeforeParams(int thazId, const QDate& from, const QDate& to)
{
    return {from, to, from, to, from, to, thazId, from, to, from, to, from, thazId, from, to};
}

// Every row and column of a query, as text.
QStringList allRows(const QString& sql, const QVariantList& params)
{
    const RowSet rs = Session::conn().select(sql, params);
    QStringList out{rs.fields.join(QLatin1Char('|'))};
    for (const QVariantList& r : rs.rows) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// A day-one office whose two owners were each charged 18 500 due on 2025.01.10 and paid it 45
// days late, on 2025.02.24: the late interest of the first half year at 12 %, Int(18 500 ×
// 45 / 365 × 12 % + 0.5) = 274 Ft, computed and charged on 2025.07.05 as the late-interest
// windows do, under the day-one title "Késedelmi kamat". The second owner pays it on
// 2025.07.20 by bank under the same title.
void lateInterestOffice()
{
    regrows::thaz(1, QStringLiteral("Kamat ház"));
    exec(QStringLiteral("update THAZ set KEZELES_KEZD = '2025.01.01' where ID = 1"));
    exec(QStringLiteral("insert into KAMATLAB (ID, DATUM, IG, ERTEK) values "
                        "(1, '2025.01.01', null, 12)"));
    AktThazId = 1;
    AktEv = 2025;
    const auto title = [](const char* kod) {
        return Session::conn()
            .scalar(QStringLiteral("select ID from JOGCIM where KOD = ?"),
                    {QString::fromLatin1(kod)})
            .toInt();
    };
    const int kk = title("KK");
    const int kkb = title("KKB");
    const int kam = title("KAM");
    const auto line = [](int n, const char* nj, int jogcim, const QDate& d, double tft,
                         double kft) {
        exec(QStringLiteral("insert into KARTON (ID, THAZID, NJ, JOGCIMID, JOGCIMTIP, BIZDATUM, "
                            "BIZEV, TFT, KFT, ALBID, LAKOID, BIZSZ) values (gen_id(KARTON_ID_GEN, "
                            "1), 1, ?, ?, (select TIPUS from JOGCIM where ID = ?), ?, ?, ?, ?, ?, "
                            "?, 'X')"),
             {QString::fromLatin1(nj), jogcim, jogcim, d, d.year(), tft, kft, 10 + n, 100 + n});
    };
    for (int n : {1, 2}) {
        ledgerOwner(n);
        line(n, "L", kk, QDate(2025, 1, 10), 18500, 0);
        line(n, "B", kkb, QDate(2025, 2, 24), 0, 18500);
    }
    const QDate today(2025, 7, 5);
    Keskam::compute(1, today);
    Keskamt::Charge c;
    c.from = QDate(2025, 1, 1);
    c.to = QDate(2025, 6, 30);
    c.datum = today;
    c.fizhat = QDate(2025, 7, 20);
    c.jid = kam;
    QVERIFY(Keskamt::charge(1, c, today) == Keskamt::Result::Charged);
    // The charge under the day-one title carries its type, a revenue's.
    QCOMPARE(rows(QStringLiteral("select ALBID, TFT, JOGCIMTIP from KARTON "
                                 "where SZLASZAM = 'KESKAM' order by ALBID")),
             (QStringList{QStringLiteral("11|274|5"), QStringLiteral("12|274|5")}));
    line(2, "B", kam, QDate(2025, 7, 20), 0, 274);
}

// The printed lines of a list started from the menu for 2025, the period typed into its
// dialog and accepted with a click.
QStringList printed2025(const char* command)
{
    const auto rep = previewedReport([command](QWidget* owner) {
        mdtest::onNextModal([](QWidget* m) {
            auto* p = qobject_cast<PeriodDialog*>(m);
            QVERIFY(p);
            p->Datefrom->setDate(QDate(2025, 1, 1));
            p->Dateto->setDate(QDate(2025, 12, 31));
            QTest::mouseClick(p->OKbtn, Qt::LeftButton);
        });
        QVERIFY(CommandTable::run(QString::fromLatin1(command), owner));
    });
    return rep ? printedLines(*rep) : QStringList();
}

} // namespace

class TstBalanceSummaries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
    }

    void ledgerColumns_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("byUnit");
        QTest::addColumn<QString>("byMonth");
        QTest::newRow("monthly charge") << 1 << "0/100/0/0" << "0/100/0/0";
        QTest::newRow("opening in the period") << 2 << "200/0/0/0" << "200/0/0/0";
        QTest::newRow("before the period") << 3 << "300/0/0/0" << "";
        QTest::newRow("payment") << 4 << "0/0/0/-400" << "0/0/0/-400";
        QTest::newRow("other obligation") << 5 << "0/0/500/0" << "0/0/500/0";
        QTest::newRow("debit without type") << 6 << "0/0/0/0" << "0/0/600/0";
        QTest::newRow("opening of type 2") << 7 << "700/0/700/0" << "700/0/700/0";
    }
    void ledgerColumns()
    {
        QFETCH(int, n);
        QFETCH(QString, byUnit);
        QFETCH(QString, byMonth);
        TestDb db;
        ledgerFixture();
        Dataset u;
        u.setSql(AlbEgySql::byUnit(true) + AlbEgySql::byUnitOrder(0),
                 AlbEgySql::byUnitParams(1, kFrom, kTo));
        u.open();
        QCOMPARE(u.rowCount(), 7); // every relationship, lines or not
        QCOMPARE(columns(u).value(n), byUnit);
        Dataset m;
        m.setSql(AlbEgySql::byMonth(0), AlbEgySql::byMonthParams(1, kFrom, kTo));
        m.open();
        QCOMPARE(columns(m).value(n), byMonth);
    }

    // The summary by month reads only its period's lines now and gives the rows it gave
    // when it read every year: several months and years, an owner with lines only before the
    // period, a second condominium, both orders.
    void byMonthRowsAsBefore_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::newRow("a year, by name") << 0 << kFrom << kTo;
        QTest::newRow("a year, by number") << 1 << kFrom << kTo;
        QTest::newRow("a quarter") << 0 << QDate(2024, 2, 1) << QDate(2024, 4, 30);
        QTest::newRow("all years") << 1 << QDate(2000, 1, 1) << QDate(2100, 12, 31);
        QTest::newRow("before every line") << 0 << QDate(2010, 1, 1) << QDate(2010, 12, 31);
    }
    void byMonthRowsAsBefore()
    {
        QFETCH(int, order);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        TestDb db;
        ledgerFixture();
        regrows::thaz(2, QStringLiteral("Másik ház"));
        regrows::unit(31, 2, QStringLiteral("9"));
        regrows::person(131, QStringLiteral("Más Mária"));
        regrows::link(31, 2, 31, 131, QStringLiteral("Más Mária"), 1, 1,
                      QStringLiteral("Pécs"), QStringLiteral("Kő utca 9."));
        int id = 100;
        const auto line = [&](int thaz, int alb, int lako, const char* nj, int tip,
                              const QDate& d, double tft, double kft) {
            exec(QStringLiteral("insert into KARTON (ID, THAZID, NJ, JOGCIMTIP, BIZDATUM, BIZEV, "
                                "TFT, KFT, ALBID, LAKOID, JOGCIMID, BIZSZ) values (?, ?, ?, ?, "
                                "?, ?, ?, ?, ?, ?, 1, 'Y')"),
                 {++id, thaz, QString::fromLatin1(nj), tip, d, d.year(), tft, kft, alb, lako});
        };
        for (int m = 1; m <= 12; ++m) {
            line(1, 11, 101, "L", 1, QDate(2023, m, 5), 1000, 0);
            line(1, 11, 101, "L", 1, QDate(2024, m, 5), 1100, 0);
            line(1, 11, 101, "B", 4, QDate(2024, m, 12), 0, 900);
            line(1, 14, 104, "V", 0, QDate(2024, m, 20), 0, 50);
            line(2, 31, 131, "L", 1, QDate(2024, m, 5), 700, 0);
            line(1, 12, 102, "V", 0, QDate(2024, m, 25), 60, 0);
        }
        line(1, 11, 101, "N", 0, QDate(2022, 12, 31), 5000, 0);
        line(1, 13, 103, "L", 1, QDate(2022, 3, 5), 333, 0);
        const QStringList before =
            allRows(byMonthBefore(order), byMonthBeforeParams(1, from, to));
        QCOMPARE(allRows(AlbEgySql::byMonth(order), AlbEgySql::byMonthParams(1, from, to)),
                 before);
        if (from.year() != 2010)
            QVERIFY(before.size() > 10);
    }

    // A line on the period's first or last day belongs to the period, one of the day before
    // to the opening, one of the day after to neither: one owner with a charge in mid-period
    // and a line at an edge of a quarter. By month: "year.month NYT/ELO/EKOV/BEF" per row.
    void periodEdges_data()
    {
        QTest::addColumn<QString>("nj");
        QTest::addColumn<int>("tip");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("tft");
        QTest::addColumn<double>("kft");
        QTest::addColumn<QString>("byMonth");
        QTest::addColumn<QString>("byUnit");
        QTest::newRow("charge on the first day") << "L" << 1 << QDate(2024, 2, 1) << 100.0 << 0.0
                                                 << "0.0 0/0/0/0; 2024.2 0/100/0/0; 2024.3 0/1/0/0"
                                                 << "0/101/0/0";
        QTest::newRow("opening on the first day") << "N" << 0 << QDate(2024, 2, 1) << 200.0 << 0.0
                                                  << "0.0 200/0/0/0; 2024.2 0/0/0/0; 2024.3 0/1/0/0"
                                                  << "200/1/0/0";
        QTest::newRow("charge on the last day") << "L" << 1 << QDate(2024, 4, 30) << 300.0 << 0.0
                                                << "0.0 0/0/0/0; 2024.3 0/1/0/0; 2024.4 0/300/0/0"
                                                << "0/301/0/0";
        QTest::newRow("payment on the last day") << "B" << 4 << QDate(2024, 4, 30) << 0.0 << 400.0
                                                 << "0.0 0/0/0/0; 2024.3 0/1/0/0; 2024.4 0/0/0/-400"
                                                 << "0/1/0/-400";
        QTest::newRow("other obligation on the last day")
            << "V" << 2 << QDate(2024, 4, 30) << 500.0 << 0.0
            << "0.0 0/0/0/0; 2024.3 0/1/0/0; 2024.4 0/0/500/0"
            << "0/1/500/0";
        QTest::newRow("charge the day before")
            << "L" << 1 << QDate(2024, 1, 31) << 600.0 << 0.0 << "0.0 600/0/0/0; 2024.3 0/1/0/0"
            << "600/1/0/0";
        QTest::newRow("payment the day after")
            << "B" << 4 << QDate(2024, 5, 1) << 0.0 << 700.0 << "0.0 0/0/0/0; 2024.3 0/1/0/0"
            << "0/1/0/0";
    }
    void periodEdges()
    {
        QFETCH(QString, nj);
        QFETCH(int, tip);
        QFETCH(QDate, date);
        QFETCH(double, tft);
        QFETCH(double, kft);
        QFETCH(QString, byMonth);
        QFETCH(QString, byUnit);
        TestDb db;
        ledgerHouse();
        ledgerOwner(1);
        ledgerLine(1, 1, QStringLiteral("L"), 1, QDate(2024, 3, 15), 1, 0);
        ledgerLine(2, 1, nj, tip, date, tft, kft);
        const QDate from(2024, 2, 1);
        const QDate to(2024, 4, 30);
        Dataset m;
        m.setSql(AlbEgySql::byMonth(0), AlbEgySql::byMonthParams(1, from, to));
        m.open();
        QStringList months;
        for (int r = 0; r < m.rowCount(); ++r) {
            QStringList cells;
            for (const char* f : {"NYT", "ELO", "EKOV", "BEF"})
                cells << QString::number(m.value(r, QString::fromLatin1(f)).toDouble());
            months << QStringLiteral("%1.%2 %3")
                          .arg(m.value(r, QStringLiteral("BIZEV")).toInt())
                          .arg(m.value(r, QStringLiteral("HO")).toInt())
                          .arg(cells.join(QLatin1Char('/')));
        }
        QCOMPARE(months.join(QStringLiteral("; ")), byMonth);
        Dataset u;
        u.setSql(AlbEgySql::byUnit(true) + AlbEgySql::byUnitOrder(0),
                 AlbEgySql::byUnitParams(1, from, to));
        u.open();
        QCOMPARE(columns(u).value(1), byUnit);
    }

    // The printed unit summary: zero rows filtered, the overpayment and arrears totals; the
    // spreadsheet keeps every row.
    void unitSummaryForm()
    {
        TestDb db;
        ledgerFixture();
        TRptAlbEgy rep;
        rep.Ds->setSql(AlbEgySql::byUnit(true) + AlbEgySql::byUnitOrder(0),
                       AlbEgySql::byUnitParams(1, kFrom, kTo));
        rep.Ds->open();
        rep.prepareData(false);
        QCOMPARE(rep.Ds->rowCount(), 6);
        const QString dump = rep.prepare()->dump();
        QCOMPARE(rep.overpaid, -400.0);
        QCOMPARE(rep.arrears, 100.0 + 200 + 300 + 500 + 1400);
        QVERIFY2(dump.contains(QStringLiteral("Összes hátralék:")), qPrintable(dump));
        QVERIFY(dump.contains(QStringLiteral("\"Tulaj 7 (7)\"")));
        QVERIFY(dump.contains(QStringLiteral("\"1 400 Ft\"")));
        rep.prepareData(true);
        QCOMPARE(rep.Ds->rowCount(), 7);
    }

    // The explanation at the foot of the unit summary: each paragraph's wrapped lines fit its
    // box, and the second paragraph starts below the last line of the first.
    void explanationFitsTheFooter()
    {
        TestDb db;
        ledgerFixture();
        TRptAlbEgy rep;
        rep.Ds->setSql(AlbEgySql::byUnit(true) + AlbEgySql::byUnitOrder(0),
                       AlbEgySql::byUnitParams(1, kFrom, kTo));
        rep.Ds->open();
        rep.prepareData(false);
        const auto pages = rep.prepare();
        const PageItem* first = nullptr;
        const PageItem* second = nullptr;
        for (const PageItem& it : pages->pages.at(0).items) {
            if (it.text.contains(QStringLiteral("tartozásnak felel")))
                first = &it;
            if (it.text.startsWith(QStringLiteral("Ennek oka")))
                second = &it;
        }
        QVERIFY(first && second);
        const auto bottom = [](const PageItem& it) {
            return it.rect.top() + (it.text.count(QLatin1Char('\n')) + 1) * it.lineHeight;
        };
        QVERIFY(first->text.endsWith(QStringLiteral("tartozásnak felel meg.")));
        QVERIFY(bottom(*first) <= first->rect.bottom() + 0.01);
        QVERIFY2(bottom(*first) <= second->rect.top() + 0.01,
                 qPrintable(QStringLiteral("%1 > %2").arg(bottom(*first)).arg(second->rect.top())));
        QVERIFY(bottom(*second) <= second->rect.bottom() + 0.01);
    }

    // The monthly form: Hungarian month names, the opening row's label, a page per owner
    // with the account when asked.
    void monthlyForm()
    {
        TestDb db;
        ledgerFixture();
        TRptAlbEgyho rep;
        rep.Ds->setSql(AlbEgySql::byMonth(0), AlbEgySql::byMonthParams(1, kFrom, kTo));
        rep.Ds->open();
        rep.setPageBreak(true, QStringLiteral("Üzemeltetési - 11111111-22222222-33333333"));
        const auto pages = rep.prepare();
        const QString dump = pages->dump();
        QVERIFY(dump.contains(QStringLiteral("\"2024.03 március\"")));
        QVERIFY(dump.contains(QStringLiteral("\"Előző időszak egyenlege:\"")));
        QVERIFY(dump.contains(
            QStringLiteral("\"Számlaszám: Üzemeltetési - 11111111-22222222-33333333\"")));
        QCOMPARE(pages->pageCount(), 6); // six owners with lines in the period
        QCOMPARE(AlbEgySql::monthLabel(2024, 12), QStringLiteral("2024.12 december"));
    }

    // Late interest charged is another obligation, not a payment, in both summaries; paid
    // under its own title it is a payment: the hand figures of the printed lists.
    void lateInterestIsAnObligation()
    {
        Fixture f(TestDb::DayOne);
        lateInterestOffice();
        f.start();
        JogKellBe = false;
        registerReportCommands();
        const QStringList byUnit = printed2025("Egyenlegsszestalbettenknt1");
        QVERIFY2(byUnit.contains(QStringLiteral("Tulajdonos/Albetétszám|Előző időszak\n"
                                                "egyenlege|Előírás|Egyéb\nkötelezettség|"
                                                "Befizetések|Egyenleg")),
                 qPrintable(byUnit.join('\n')));
        QVERIFY2(byUnit.contains(QStringLiteral("Tulaj 1 (1)|0 Ft|18 500 Ft|274 Ft|-18 500 Ft|"
                                                "274 Ft")),
                 qPrintable(byUnit.join('\n')));
        QVERIFY(byUnit.contains(QStringLiteral("Tulaj 2 (2)|0 Ft|18 500 Ft|274 Ft|-18 774 Ft|"
                                               "0 Ft")));
        QVERIFY(byUnit.contains(QStringLiteral("Összesen:|0 Ft|37 000 Ft|548 Ft|-37 274 Ft|"
                                               "274 Ft")));

        const QStringList byMonth = printed2025("Egyenlegsszesthavibontsban1");
        const QStringList want{
            QStringLiteral("2025.01 január|0 Ft|18 500 Ft|0 Ft|0 Ft"),
            QStringLiteral("2025.02 február|0 Ft|0 Ft|0 Ft|-18 500 Ft"),
            QStringLiteral("2025.07 július|0 Ft|0 Ft|274 Ft|0 Ft"),
            QStringLiteral("Tulaj 1 forgalma összesen:|0 Ft|18 500 Ft|274 Ft|-18 500 Ft|274 Ft"),
            QStringLiteral("2025.07 július|0 Ft|0 Ft|274 Ft|-274 Ft"),
            QStringLiteral("Tulaj 2 forgalma összesen:|0 Ft|18 500 Ft|274 Ft|-18 774 Ft|0 Ft")};
        for (const QString& w : want)
            QVERIFY2(byMonth.contains(w),
                     qPrintable(w + QStringLiteral(" in\n") + byMonth.join('\n')));
    }

    // The itemised form: balance letters, "0 Ft T" for exactly zero.
    void itemisedForm()
    {
        QCOMPARE(TRptEgyOsszAlb::balanceCell(0), QStringLiteral("0 Ft T"));
        QCOMPARE(TRptEgyOsszAlb::balanceCell(1500), QStringLiteral("1 500 Ft K"));
        QCOMPARE(TRptEgyOsszAlb::balanceCell(-20), QStringLiteral("20 Ft T"));
        TestDb db;
        ledgerFixture();
        TRptEgyOsszAlb rep;
        rep.Adatok->setSql(AlbEgySql::itemised(), AlbEgySql::itemisedParams(1, kFrom, kTo));
        rep.Adatok->open();
        QVERIFY(rep.Adatok->rowCount() > 0);
        const QString dump = rep.prepare()->dump();
        QVERIFY(dump.contains(QStringLiteral("0000 - Időszak elötti egyenleg")));
        QVERIFY(dump.contains(QStringLiteral("Összesen: ")));
    }

    void monthKeys()
    {
        QCOMPARE(EloirJogcimSql::monthKeys(QDate(2023, 11, 15), QDate(2024, 2, 10)),
                 (QVector<int>{202311, 202312, 202401, 202402}));
        QCOMPARE(EloirJogcimSql::monthKeys(QDate(2024, 3, 1), QDate(2024, 2, 1)), QVector<int>());
    }

    // Rule rows and booked meter and interest lines share the month text; a person with
    // two units counts each unit's rule once; an ended relationship gives nothing.
    void chargesByTitle()
    {
        TestDb db;
        regrows::thaz(1, QStringLiteral("Próba ház"));
        regrows::unit(11, 1, QStringLiteral("A1"));
        regrows::unit(12, 1, QStringLiteral("A2"));
        regrows::person(1, QStringLiteral("KISS ANNA"));
        regrows::link(111, 1, 11, 1, QStringLiteral("KISS ANNA"), 1, 1, QStringLiteral("Budapest"),
                      QStringLiteral("Fő utca 1. A1"));
        regrows::link(112, 1, 12, 1, QStringLiteral("KISS ANNA"), 1, 1, QStringLiteral("Budapest"),
                      QStringLiteral("Fő utca 1. A2"));
        regrows::jogcim(901, QStringLiteral("KK"), QStringLiteral("Közös költség"));
        regrows::jogcim(902, QStringLiteral("VIZ"), QStringLiteral("Vízdíj"));
        exec(QStringLiteral("insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, "
                            "OSSZEG, PRIORITY, TOL, IG) values (1, 1, 11, 1, 901, 1000, 1, ?, ?)"),
             {QDate(2023, 1, 1), QDate(2026, 12, 31)});
        exec(QStringLiteral("insert into ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, JOGCIMID) "
                            "values (1, 1, 11, 1, 902)"));
        exec(QStringLiteral("insert into KARTON (ID, THAZID, NJ, BIZDATUM, ALBID, LAKOID, "
                            "JOGCIMID, TFT, KFT) values (1, 1, 'V', ?, 11, 1, 902, 300, 0)"),
             {QDate(2024, 1, 15)});
        Dataset ds;
        const QDate from(2023, 12, 1), to(2024, 1, 31);
        ds.setSql(EloirJogcimSql::sql(from, to), EloirJogcimSql::params(1, from, to));
        ds.open();
        QCOMPARE(chargeRows(ds),
                 (QStringList{QStringLiteral("KISS ANNA|2023.12|Közös költség|1000"),
                              QStringLiteral("KISS ANNA|2024.01|Közös költség|1000"),
                              QStringLiteral("KISS ANNA|2024.01|Vízdíj|300")}));
        TRptEloirJogcim rep;
        rep.useData(&ds);
        const QString dump = rep.prepare()->dump();
        // One month group for January: its header once.
        QCOMPARE(dump.count(QStringLiteral("\"2024.01\"")), 1);
        QVERIFY(dump.contains(QStringLiteral("\"2024.01 Összesen :\"")));
    }

    // From the menu: the period dialog, then the spreadsheet or the print dialog.
    void fromTheMenu()
    {
        Fixture f;
        ledgerFixture();
        f.start();
        JogKellBe = false;
        registerReportCommands();
        QWidget owner;
        QStringList titles;
        ReportFrame::setExcelExport(
            [&](QWidget*, Dataset& ds, const QString& t, bool, const QString& sub) {
                titles << t + QLatin1Char('|') + sub + QLatin1Char('|')
                              + QString::number(ds.rowCount());
            });
        // The monthly form offers the accounts with their numbers as the bank-account window
        // shows them.
        mdtest::exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, "
                                    "THAZID) values (72, 1, 'Felújítási', '1177301624681354', 1, "
                                    "1)"));
        QStringList accounts;
        const auto accept = [&accounts](QWidget* m) {
            auto* p = qobject_cast<PeriodDialog*>(m);
            QVERIFY(p);
            if (auto* d = qobject_cast<TfrmIdo3*>(m))
                for (int i = 0; i < d->DBLCBSztip->count(); ++i)
                    accounts << d->DBLCBSztip->itemText(i);
            p->Datefrom->setDate(kFrom);
            p->Dateto->setDate(kTo);
            p->OKbtnClick();
        };
        for (const char* item : {"Egyenlegsszestalbettenknt1", "Egyenlegsszesthavibontsban1",
                                 "Egyenlegszzestalbettekreidszakonknt1",
                                 "Elrsokjogcmszerinthavibontsban1"}) {
            mdtest::onNextModal(accept);
            Dialogs::pushAnswer(true);
            QVERIFY(CommandTable::run(QString::fromLatin1(item), &owner));
        }
        QCOMPARE(titles.size(), 4);
        QCOMPARE(accounts.size(), 1);
        QVERIFY2(accounts[0].startsWith(QStringLiteral("Felújítási - ")) &&
                     accounts[0].endsWith(QStringLiteral(": 11773016-24681354")),
                 qPrintable(accounts[0]));
        QVERIFY2(titles[0].startsWith(QStringLiteral("Egyenleg összesítö albetétenként|"
                                                     "2024.01.01-2024.12.31|7")),
                 qPrintable(titles.join('\n')));
        QVERIFY(titles[2].endsWith(QStringLiteral("||") + titles[2].section('|', 2)));
        QTemporaryDir dir;
        ReportFrame::clearEvents();
        mdtest::onNextModal(accept);
        Dialogs::pushAnswer(false);
        ReportFrame::pushPrintAnswer(true, dir.filePath(QStringLiteral("a.pdf")));
        QVERIFY(CommandTable::run(QStringLiteral("Egyenlegsszestalbettenknt1"), &owner));
        QVERIFY2(ReportFrame::events().value(1).startsWith(QStringLiteral("print ")),
                 qPrintable(ReportFrame::events().join('|')));
        ReportFrame::setExcelExport({});
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstBalanceSummaries)
#include "tst_balancesummaries.moc"

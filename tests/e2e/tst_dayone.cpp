// A new office on a database made for use: only the day-one code lists and what a user types
// (the condominium, its units and owners, a charge rule, the bank account and cash desk with
// their ledger accounts). January in double-entry books: the charges built and posted, an
// invoice, a bank statement paying charges and the invoice, a cash day; the trial balance
// agrees and shows the bank and cash accounts. A one-sided title and an account without its
// ledger account are refused at posting with their messages. An owner pays through the bank
// and the cash desk with the day-one payment titles, and a first meter is made of a day-one
// meter type, all typed into the dialogs as a user does. Every journal-ledger row stands on
// the column of its meaning; a water and a cleaning invoice are booked by what they are with
// the day-one titles of suppliers' invoices and read so in the list by cost type.
#include "cashbank/bnkitem.h"
#include "cashbank/bnkstatement.h"
#include "cashbank/frmbnk.h"
#include "cashbank/frmbnktet.h"
#include "cashbank/frmpzt.h"
#include "cashbank/frmpzttet.h"
#include "cashbank/pztday.h"
#include "cashbank/pztdesk.h"
#include "cashbank/pztitem.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/maskedtext.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/session.h"
#include "core/workdate.h"
#include "documents/beszla.h"
#include "documents/frmnfkzaras.h"
#include "documents/kiszla.h"
#include "masterdata/frmpenztarak.h"
#include "masterdata/frmjogcimkrb.h"
#include "masterdata/frmsajatbankok.h"
#include "masterdata/jogcimrules.h"
#include "register/eloirkonyv.h"
#include "register/frmalboralist.h"
#include "register/thazeloir.h"
#include "reports/fokiv.h"
#include "reports/ktglist.h"
#include "reports/rptktgnforg.h"
#include "reports/rptfokiv.h"
#include "tests/e2e/office.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <optional>

namespace
{

constexpr int kYear = 2024;
constexpr int kFkvTip = 1; // double entry

QDate day(int m, int d)
{
    return QDate(kYear, m, d);
}

using Office::accountId;
using Office::titleId;
using Office::turnover;

int count(const QString& sql)
{
    return Session::conn().scalar(sql).toInt();
}

// A statement's head of the day on the bank account or cash desk.
BnkStatement::Head head(int thazId, int bankId, double tartozik, double kovetel,
                        const QDate& on = day(1, 8))
{
    return Office::dayHead(thazId, bankId, on, tartozik, kovetel);
}

// The condominium of these tests, managed from `from` (in double-entry books by default).
int holdUtca(const QDate& from, int fkvTip = kFkvTip)
{
    return Office::condominium(QStringLiteral("HOLD5"), QStringLiteral("Hold utcai Társasház"),
                               QStringLiteral("Hold utca"), QStringLiteral("5"), fkvTip, from);
}

// The common-cost rule of 250 Ft a square metre for the year under the title: the refusals.
QStringList commonCost(int thazId, int title)
{
    return Office::commonCost(thazId, title, day(1, 1));
}

// A click at the right end of a field, where nothing of a masked field is typed.
void clickAtEnd(QWidget* w)
{
    // A click into a window activates it.
    QApplication::setActiveWindow(w->window());
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 3, w->height() / 2));
}

// A value of a lookup chosen as a user does: the field clicked, the start of its text typed.
void choose(QComboBox* c, const QString& start)
{
    QTest::mouseClick(c, Qt::LeftButton);
    if (c->view()->isVisible()) {
        // The list that the click opened closes; its window gives the activation back.
        QTest::keyClick(c->view(), Qt::Key_Escape);
        QApplication::setActiveWindow(c->window());
    }
    QTest::keyClicks(c, start);
}

// The amount field emptied and typed.
void typeAmount(TNumEdit* e, const QString& amount)
{
    e->setFocus(Qt::TabFocusReason);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, amount);
}

// What the owner owes now (the charges less the payments).
double owes(int thazId, int albId, int lakoId)
{
    return BnkItem::balances(thazId, albId, lakoId, 0, 0, QStringLiteral("A"), day(2, 28)).egyenleg;
}

// Each journal-ledger row's column and side by its meaning: a row moved to another column of
// its side still balances, and only the printed books would show it in the wrong column.
struct RowColumn
{
    int id;
    int nfk;
    char tk;
    const char* meaning;
};
const RowColumn kRowColumns[] = {
    {101, 1, 'T', "current account: bank receipts"},
    {102, 1, 'T', "renewal-fund account: bank receipts"},
    {201, 2, 'K', "current account decrease: bank payments"},
    {202, 2, 'K', "renewal-fund account decrease: bank payments"},
    {103, 4, 'T', "cash desk: cash receipts"},
    {203, 5, 'K', "cash desk decrease: cash payments"},
    {145, 7, 'K', "other revenue, invoiced rent and services: sales revenue"},
    {161, 8, 'K', "common-cost revenue: revenue not from sales"},
    {162, 8, 'K', "renewal-fund revenue: revenue not from sales"},
    {163, 8, 'K', "water-fee revenue: revenue not from sales"},
    {164, 8, 'K', "heating-fee revenue: revenue not from sales"},
    {165, 8, 'K', "late interest: revenue not from sales"},
    {147, 8, 'K', "bank interest: revenue not from sales"},
    {109, 9, 'K', "VAT payable"},
    {121, 10, 'T', "water and sewage: material cost"},
    {122, 10, 'T', "heating: material cost"},
    {123, 10, 'T', "electricity: material cost"},
    {132, 10, 'T', "materials: material cost"},
    {151, 13, 'T', "other expenditure"},
    {124, 14, 'T', "waste collection: other cost"},
    {125, 14, 'T', "maintenance, repair: other cost"},
    {126, 14, 'T', "cleaning: other cost"},
    {127, 14, 'T', "common representative's fee: other cost"},
    {128, 14, 'T', "renovation: other cost"},
    {129, 14, 'T', "other services: other cost"},
    {130, 14, 'T', "bank charges: other cost"},
    {131, 14, 'T', "insurance: other cost"},
    {108, 16, 'T', "input VAT: deductible VAT"},
    {205, 17, 'K', "owners' receivables decrease"},
    {206, 17, 'K', "other receivables decrease"},
    {105, 18, 'T', "owners' receivables increase"},
    {106, 18, 'T', "other receivables increase"},
    {207, 19, 'T', "suppliers decrease: liabilities decrease"},
    {210, 19, 'T', "other liabilities decrease"},
    {107, 20, 'K', "suppliers: liabilities increase"},
    {110, 20, 'K', "other liabilities: liabilities increase"},
    {91, 21, 'T', "carried liabilities' counter row: financial settlements decrease"},
    {104, 21, 'T', "transfers sent: financial settlements decrease"},
    {92, 22, 'K', "reserve carried from earlier years: financial settlements increase"},
    {111, 22, 'K', "renewal-fund reserve: financial settlements increase"},
    {204, 22, 'K', "transfers received: financial settlements increase"},
};

// "column|side" of every journal-ledger row of a new database by key, read once.
const QHash<int, QString>& dayOneColumns()
{
    static QHash<int, QString> columns;
    if (columns.isEmpty()) {
        TestDb d(TestDb::DayOne);
        for (const QString& r : rows(QStringLiteral("select ID, NFK || '|' || TK from ROVAT")))
            columns.insert(r.section(QLatin1Char('|'), 0, 0).toInt(),
                           r.section(QLatin1Char('|'), 1));
    }
    return columns;
}

// The day-one titles of suppliers' invoices with their cost types.
const QStringList kSupplierTitles{"VIZSZL", "ARAMSZL", "GAZSZL",  "FUTSZL",
                                  "SZEMSZL", "TAKSZL", "BIZTSZL", "KEZSZL"};

// An incoming invoice of the partner with one item of the title, at 27 % or without a VAT
// key, saved as the invoice windows save it and posted; returns the invoice's number.
qint64 postedInvoice(int thazId, int fkvTip, int partnerId, const QString& szamlaszam,
                     const QString& title, double netto, const QDate& on, bool vat = true)
{
    Beszla::Head inv;
    inv.szamlaszam = szamlaszam;
    inv.szlatelj = inv.szlakelt = on;
    inv.fizhat = on.addDays(15);
    inv.partnerId = partnerId;
    const qint64 szla = Beszla::saveHead(inv, thazId, kYear, fkvTip);
    Beszla::Item item;
    item.thazId = thazId;
    item.ev = kYear;
    item.bizszam = szla;
    item.tetel = Beszla::nextPosition(thazId, kYear, szla);
    item.jogcimId = titleId(title);
    if (vat) {
        item.afaId = 1;
        item.afaKulcs = 27;
        item.afaJel = QStringLiteral("27");
        item.afa = double(qRound64(netto * 27 * 0.01));
    }
    item.netto = netto;
    item.brutto = netto + item.afa;
    Beszla::saveItem(item);
    Beszla::post(0, kYear, szla, thazId, fkvTip, on);
    return szla;
}

} // namespace

class TstDayOne : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void cleanupTestCase() { WorkDate::setToday(QDate()); }

    // The code lists are there, their keys continue past them, and every title balances in
    // both kinds of books: its accounts are rows of the chart and of the journal-ledger alike.
    void dayOneRows_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("unit kinds, comfort levels, ownership kinds")
            << "select (select count(*) from ALB_JELLEG), (select count(*) from KOMF_FOK), "
               "(select count(*) from TUL_VISZONY) from rdb$database"
            << QStringList{"7|5|5"};
        // Every key of the law may go on an outgoing invoice, which offers the kinds above 0.
        QTest::newRow("VAT keys of the law, every kind above 0")
            << "select KULCS, AFAJEL, TIPUS, AFATIPUS from AFA_VIEW where TIPUS > 0 order by ID"
            << QStringList{QString::fromUtf8("27|27|1|Normál"),
                           QString::fromUtf8("18|18|2|Kedvezményes"),
                           QString::fromUtf8("5|5|2|Kedvezményes"),
                           QString::fromUtf8("0|0|5|Nulla kulcsos"),
                           QString::fromUtf8("0|AM|3|Adómentes"),
                           QString::fromUtf8("0|FA|4|Fordított adózás")};
        QTest::newRow("every VAT key listed with its kind")
            << "select count(*) from AFA_VIEW" << QStringList{"6"};
        QTest::newRow("cost groups of both kinds, every cost kind in a group")
            << "select (select count(*) from KTGNTIP where TIPUS = 0), "
               "(select count(*) from KTGNTIP where TIPUS = 1), (select count(*) from KTGNEM n "
               "where not exists (select 1 from KTGNTIP t where t.ID = n.TIPUS)) from rdb$database"
            << QStringList{"1|4|0"};
        QTest::newRow("classes 1 to 9, one opening and one closing balance account")
            << "select (select list(FKV, ' ') from (select FKV from SZREND where FA = 1 order by "
               "FKV)), (select count(*) from SZREND where FKV starting with '491'), (select "
               "count(*) from SZREND where FKV starting with '492') from rdb$database"
            << QStringList{"1 2 3 4 5 6 7 8 9|1|1"};
        QTest::newRow("bank, cash, owners, suppliers, VAT, revenue and cost accounts")
            << "select count(*) from SZREND where FA = 0 and FKV in ('384', '381', '363', '454', "
               "'466', '467', '911', '912', '522', '532')"
            << QStringList{"10"};
        QTest::newRow("journal-ledger rows on the side of their column")
            << "select count(*), sum(iif(r.TK = n.TK, 1, 0)) from ROVAT r join NFK n on n.ID = "
               "r.NFK"
            << QStringList{"41|41"};
        QTest::newRow("titles of a condominium")
            << "select list(KOD, ' ') from (select KOD from JOGCIM where KOD in ('KK', 'FA', "
               "'VIZ', 'FUT', 'KAM', 'KARB', 'BANK') order by KOD)"
            << QStringList{"BANK FA FUT KAM KARB KK VIZ"};
        QTest::newRow("double entry: every title's rules balance")
            << "select count(*) from (select ID from JCFKV1 group by ID having "
               "sum(iif(TK = 'T', SZAZ, 0)) <> sum(iif(TK = 'K', SZAZ, 0)))"
            << QStringList{"0"};
        QTest::newRow("single entry: every title's rows balance by their sides")
            << "select count(*) from (select ID from JCFKV group by ID having "
               "sum(iif(TK = 'T', SZAZ, 0)) <> sum(iif(TK = 'K', SZAZ, 0)))"
            << QStringList{"0"};
        QTest::newRow("every account of a rule is a posting account, of a bank or cash rule a "
                      "journal-ledger row too")
            << "select count(*) from JOGCIM j join SZREND s on s.ID in (j.BNKFKV, j.PZTFKV, "
               "j.FKV1, j.FKV2) where s.FA <> 0 or (s.ID in (j.BNKFKV, j.PZTFKV) and not "
               "exists (select 1 from ROVAT r where r.ID = s.ID))"
            << QStringList{"0"};
        QTest::newRow("bank, cash, transfer, receivable and liability rows with their counter "
                      "rows, linked both ways")
            << "select r.ROVIDNEV, c.ROVIDNEV, c.NFK from ROVAT r join ROVAT c on c.ID = "
               "r.ELLENROVAT and c.ELLENROVAT = r.ID where r.TK = 'T' order by r.ID"
            << QStringList{QString::fromUtf8("Bankszámla|Bankszámla -|2"),
                           QString::fromUtf8("Felúj. bankszámla|Felúj. bankszámla -|2"),
                           QString::fromUtf8("Pénztár|Pénztár -|5"),
                           QString::fromUtf8("Átvezetés|Átvezetés be|22"),
                           QString::fromUtf8("Tulajd. követelés|Tulajd. követelés -|17"),
                           QString::fromUtf8("Egyéb követelés|Egyéb követelés -|17"),
                           QString::fromUtf8("Szállítók -|Szállítók|20"),
                           QString::fromUtf8("Egyéb kötelezett. -|Egyéb kötelezettség|20")};
        QTest::newRow("the year-end opening's counter rows, first of columns 21 and 22")
            << "select (select first 1 ROVIDNEV from ROVAT where NFK = 21 order by ID), (select "
               "first 1 ROVIDNEV from ROVAT where NFK = 22 order by ID) from rdb$database"
            << QStringList{QString::fromUtf8("Áthozott köt. ell.|Áthozott tartalék")};
        QTest::newRow("titles with bank and cash rules")
            << "select count(*), sum(iif(BNKFKV > 0 and BNKTK in ('T', 'K'), 1, 0)), "
               "sum(iif(PZTFKV > 0, 1, 0)) from JOGCIM"
            << QStringList{"36|36|34"};
        QTest::newRow("owners' payments: kind 4, on the owners' receivable of their kind, in "
                      "single entry on the revenue not from sales")
            << "select KOD, BNKTK || PZTTK, b.FKV, p.FKV, r.NFK from JOGCIM j join SZREND b on "
               "b.ID = j.BNKFKV join SZREND p on p.ID = j.PZTFKV join ROVAT r on r.ID = "
               "j.BNKFKV and r.ID = j.PZTFKV where j.TIPUS = 4 order by KOD"
            << QStringList{"FAB|KK|3632|3632|8", "FUTB|KK|3634|3634|8", "KKB|KK|3631|3631|8",
                           "VIZB|KK|3633|3633|8"};
        // Last year's open bills: paying a supplier lowers 454 (single entry: the suppliers'
        // decrease row, the counter row of "Szállítók"), a collection lowers 368.
        QTest::newRow("titles settling what an earlier year left open")
            << "select KOD, TIPUS, BNKTK || PZTTK, s.FKV, r.ROVIDNEV, c.NFK from JOGCIM j join "
               "SZREND s on s.ID = j.BNKFKV and s.ID = j.PZTFKV join ROVAT r on r.ID = s.ID "
               "join ROVAT c on c.ID = r.ELLENROVAT where KOD in ('SZALL', 'KOVB') order by KOD"
            << QStringList{QString::fromUtf8("KOVB|7|KK|368|Egyéb követelés|17"),
                           QString::fromUtf8("SZALL|7|TT|454|Szállítók|19")};
        // A supplier's invoice by what it is: its cost type in a group of the invoice items
        // (kind 2), its cost row and account for the bank, the cash and row 1, row 2 on the
        // suppliers.
        QTest::newRow("suppliers' invoice titles on their cost, against the suppliers")
            << "select j.KOD, j.TIPUS, t.NEV, t.TIPUS, n.NEV, j.BNKTK || j.PZTTK || j.TK1 || "
               "j.TK2, r.ROVIDNEV, r.NFK, s.FKV, c.FKV, rc.ROVIDNEV from JOGCIM j join KTGNEM n "
               "on n.ID = j.KTGNEMID join KTGNTIP t on t.ID = n.TIPUS join ROVAT r on r.ID = "
               "j.FKV1 join SZREND s on s.ID = j.FKV1 and s.FA = 0 join SZREND c on c.ID = "
               "j.FKV2 join ROVAT rc on rc.ID = j.FKV2 where j.BNKFKV = j.FKV1 and j.PZTFKV = "
               "j.FKV1 and j.FKV3 is null and j.ID > 28 order by j.ID"
            << QStringList{
                   QString::fromUtf8("VIZSZL|11|Közüzemi számlák|2|Víz- és csatornadíj "
                                     "(számla)|TTTK|Vízdíj|10|5121|454|Szállítók"),
                   QString::fromUtf8("ARAMSZL|11|Közüzemi számlák|2|Villamos energia "
                                     "(számla)|TTTK|Áramdíj|10|5123|454|Szállítók"),
                   QString::fromUtf8("GAZSZL|11|Közüzemi számlák|2|Gázdíj "
                                     "(számla)|TTTK|Fűtés|10|5122|454|Szállítók"),
                   QString::fromUtf8("FUTSZL|11|Közüzemi számlák|2|Fűtés, távhő "
                                     "(számla)|TTTK|Fűtés|10|5122|454|Szállítók"),
                   QString::fromUtf8("SZEMSZL|11|Közüzemi számlák|2|Szemétszállítás "
                                     "(számla)|TTTK|Szemétszállítás|14|5124|454|Szállítók"),
                   QString::fromUtf8("TAKSZL|11|Szolgáltatói számlák|2|Takarítás "
                                     "(számla)|TTTK|Takarítás|14|523|454|Szállítók"),
                   QString::fromUtf8("BIZTSZL|11|Szolgáltatói számlák|2|Biztosítás "
                                     "(számla)|TTTK|Biztosítás|14|533|454|Szállítók"),
                   QString::fromUtf8("KEZSZL|11|Szolgáltatói számlák|2|Közös képviselet díja "
                                     "(számla)|TTTK|Kezelési díj|14|524|454|Szállítók")};
        QTest::newRow("banks by their bank codes")
            << "select list(ID || ' ' || ROVIDNEV, ', ') from (select * from BANKOK where ID in "
               "(117, 104, 116, 109, 120, 107, 101) order by ID)"
            << QStringList{"101 Budapest Bank, 104 K&H Bank, 107 CIB Bank, 109 UniCredit Bank, "
                           "116 Erste Bank, 117 OTP Bank, 120 Raiffeisen Bank"};
        QTest::newRow("units of measure")
            << "select list(ME, ' ') from (select ME from MEEGYS order by ID)"
            << QStringList{QString::fromUtf8("m3 kWh GJ m2 db fő hó")};
        QTest::newRow("meter types with their units")
            << "select list(NEV || ' ' || UNIT, ', ') from (select * from ORATIP order by ID)"
            << QStringList{QString::fromUtf8("Hidegvíz m3, Melegvíz m3, Hőmennyiség GJ, Gáz m3, "
                                             "Villany kWh")};
    }
    void dayOneRows()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, expected);
        TestDb d(TestDb::DayOne);
        QCOMPARE(rows(sql), expected);
    }

    // An outgoing invoice's item offers every VAT key of a new office, the general 27 % too.
    void invoiceItemsOfferEveryVatKey()
    {
        TestDb d(TestDb::DayOne);
        Dataset keys;
        Kiszla::openVatKeys(&keys);
        QStringList marks;
        for (int r = 0; r < keys.rowCount(); ++r)
            marks << keys.value(r, QStringLiteral("AFAJEL")).toString();
        marks.sort();
        QCOMPARE(marks, (QStringList{"0", "18", "27", "5", "AM", "FA"}));
    }

    // Every journal-ledger row of a new office on the column of its meaning and its side.
    void rowsOnTheColumnOfTheirMeaning_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("expected");
        for (const RowColumn& r : kRowColumns)
            QTest::newRow(r.meaning) << r.id << QStringLiteral("%1|%2").arg(r.nfk).arg(r.tk);
    }
    void rowsOnTheColumnOfTheirMeaning()
    {
        QFETCH(int, id);
        QFETCH(QString, expected);
        QCOMPARE(dayOneColumns().value(id), expected);
    }
    // ... and the table above names every one of them.
    void everyDayOneRowHasItsColumn()
    {
        QList<int> named;
        for (const RowColumn& r : kRowColumns)
            named << r.id;
        QList<int> keys = dayOneColumns().keys();
        std::sort(named.begin(), named.end());
        std::sort(keys.begin(), keys.end());
        QCOMPARE(keys, named);
    }

    // Each title of a supplier's invoice opens in the title window with its type and cost
    // type, which stays offered once the type is left; its cost and the suppliers show in
    // the rows of either kind of books.
    void supplierTitlesOpenInTheTitleWindow_data()
    {
        QTest::addColumn<int>("fkvTip");
        QTest::addColumn<QString>("costRow");
        QTest::addColumn<QString>("suppliers");
        QTest::newRow("single entry") << 0 << QString::fromUtf8("12 - Víz- és csatornadíj")
                                      << QString::fromUtf8("7 - Szállítók");
        QTest::newRow("double entry") << 1 << QString::fromUtf8("5121 - Vízdíj")
                                      << QString::fromUtf8("454 - Szállítók");
    }
    void supplierTitlesOpenInTheTitleWindow()
    {
        QFETCH(int, fkvTip);
        QFETCH(QString, costRow);
        QFETCH(QString, suppliers);
        Fixture o(TestDb::DayOne);
        AktFkvTipus = fkvTip;
        Tdm& tdm = o.start();
        Dialogs::clearShown();
        tdm.Jogcim_view->open();
        const QStringList costTypes{
            QString::fromUtf8("Víz- és csatornadíj (számla)"),
            QString::fromUtf8("Villamos energia (számla)"), QString::fromUtf8("Gázdíj (számla)"),
            QString::fromUtf8("Fűtés, távhő (számla)"),
            QString::fromUtf8("Szemétszállítás (számla)"), QString::fromUtf8("Takarítás (számla)"),
            QString::fromUtf8("Biztosítás (számla)"),
            QString::fromUtf8("Közös képviselet díja (számla)")};
        for (int i = 0; i < kSupplierTitles.size(); ++i) {
            QVERIFY(tdm.Jogcim_view->locate(QStringLiteral("ID"), titleId(kSupplierTitles[i])));
            TFrmJogCimkrb e;
            e.Fill(false);
            QCOMPARE(e.tipus->currentText(), QString::fromUtf8("Szállítói számla"));
            QCOMPARE(e.Ktgnem->currentText(), costTypes[i]);
            QVERIFY(e.tipusExit());
            QCOMPARE(e.Ktgnem->currentText(), costTypes[i]);
            if (i == 0) {
                QCOMPARE(e.fkv1->currentText(), costRow);
                QCOMPARE(e.fkv2->currentText(), suppliers);
            }
        }
        QCOMPARE(Dialogs::shown(), QStringList());
        AktFkvTipus = kFkvTip;
    }

    // A water and a cleaning invoice booked with the day-one titles, as the invoice windows
    // save and post them: single-entry books offer the titles to the item; each invoice
    // lands on its cost and the suppliers, and the cost-type list shows each under its own
    // cost type and group.
    void suppliersInvoicesByWhatTheyAre_data()
    {
        QTest::addColumn<int>("fkvTip");
        QTest::addColumn<QStringList>("postings");
        QTest::newRow("single entry")
            << 0
            << QStringList{QString::fromUtf8("VIZ-1|Vízdíj 10|T|12700"),
                           QString::fromUtf8("VIZ-1|Szállítók 20|K|12700"),
                           QString::fromUtf8("TAK-1|Takarítás 14|T|50800"),
                           QString::fromUtf8("TAK-1|Szállítók 20|K|50800")};
        QTest::newRow("double entry")
            << 1
            << QStringList{"VIZ-1|5121|T|12700", "VIZ-1|454|K|12700", "TAK-1|523|T|50800",
                           "TAK-1|454|K|50800"};
    }
    void suppliersInvoicesByWhatTheyAre()
    {
        QFETCH(int, fkvTip);
        QFETCH(QStringList, postings);
        Fixture o(TestDb::DayOne);
        o.start();
        Dialogs::clearShown();
        WorkDate::setToday(day(2, 1));
        const int thaz = holdUtca(day(1, 1), fkvTip);
        if (fkvTip == 0) {
            QStringList offered;
            for (const QString& kod :
                 rows(QStringLiteral("select KOD from (") + Beszla::singleEntryTitlesSql() +
                      QStringLiteral(")")))
                if (kSupplierTitles.contains(kod))
                    offered << kod;
            QCOMPARE(offered.size(), kSupplierTitles.size());
            for (const QString& kod : kSupplierTitles)
                QVERIFY2(Beszla::titleAllowedSingleEntry(titleId(kod)), qPrintable(kod));
        }
        const int waterWorks = Office::partner(QStringLiteral("VIZMU"),
                                               QString::fromUtf8("Fővárosi Vízművek Zrt."));
        const int cleaner =
            Office::partner(QStringLiteral("TISZTA"), QString::fromUtf8("Tiszta Lépcsőház Kft."));
        postedInvoice(thaz, fkvTip, waterWorks, QStringLiteral("VIZ-1"), QStringLiteral("VIZSZL"),
                      10000, day(1, 10));
        postedInvoice(thaz, fkvTip, cleaner, QStringLiteral("TAK-1"), QStringLiteral("TAKSZL"),
                      40000, day(1, 20));
        QCOMPARE(Dialogs::shown(), QStringList());

        const QString account =
            fkvTip == 0
                ? QStringLiteral("(select ROVIDNEV from ROVAT where ID = k.FKVID) || ' ' || k.NFK")
                : QStringLiteral("(select FKV from SZREND where ID = k.FKVID)");
        QCOMPARE(rows(QStringLiteral("select k.SZAMLASZAM, %1, k.TKJEL, k.FT from FKVKARTON k "
                                     "where k.NJ = 'S' order by k.SZAMLASZAM desc, k.TKJEL desc")
                          .arg(account)),
                 postings);

        // The list by cost type, every kind of cost ticked.
        KtgListQuery q;
        q.mode = KtgMode::KTG;
        q.year = kYear;
        q.thazId = thaz;
        q.from = day(1, 1);
        q.to = day(12, 31);
        q.kinds = {0, 1, 2, 3};
        TRptKtgnforg r;
        r.openData(q);
        QStringList lines;
        for (int i = 0; i < r.Ds->rowCount(); ++i)
            lines << QStringList{r.Ds->value(i, QStringLiteral("FOCSOP")).toString(),
                                 r.Ds->value(i, QStringLiteral("CSOP")).toString(),
                                 r.Ds->value(i, QStringLiteral("KTGN")).toString(),
                                 r.Ds->value(i, QStringLiteral("EFT")).toString()}
                         .join(QLatin1Char('|'));
        QCOMPARE(lines, (QStringList{
                            QString::fromUtf8("Egyéb|Közüzemi számlák|Víz- és csatornadíj "
                                              "(számla)|12700"),
                            QString::fromUtf8("Egyéb|Szolgáltatói számlák|Takarítás "
                                              "(számla)|50800")}));
    }

    // Ordinary rows: the keys the user's next rows get come after them (a new account after
    // the journal-ledger rows' keys too), and a row can be deleted.
    void dayOneRowsAreOrdinary()
    {
        TestDb d(TestDb::DayOne);
        Transaction t(Session::conn());
        const auto newId = [](const QString& proc, const QVariantMap& in) {
            return Session::conn().callProc(proc, in).value(QStringLiteral("NEWID")).toInt();
        };
        QCOMPARE(newId(QStringLiteral("SZREND_INSERT"), {{"ID", 0},
                                                         {"PARENTID", 5},
                                                         {"FKV", "5125"},
                                                         {"RNEV", "Gázdíj"},
                                                         {"NEV", "Gázdíj"},
                                                         {"FA", 0},
                                                         {"BESOROLAS", 0}}),
                 211);
        QCOMPARE(newId(QStringLiteral("AFA_INSERT"), {{"ID", 0},
                                                      {"KULCS", 7},
                                                      {"NEV", "Próba"},
                                                      {"TOL", day(1, 1)},
                                                      {"IG", QVariant()},
                                                      {"TIPUS", 1},
                                                      {"KONYVELES", 1},
                                                      {"JEL", "7"}}),
                 7);
        Session::conn().callProc(QStringLiteral("JOGCIM_DELETE"),
                                 {{"ID", titleId(QStringLiteral("FUT"))}});
        t.commit();
        QCOMPARE(count(QStringLiteral("select count(*) from JOGCIM where KOD = 'FUT'")), 0);
    }

    // The own-accounts and cash-desk windows keep the account each posts its side to; the
    // list offers the chart's posting accounts in double-entry books.
    void windowsKeepTheLedgerAccount()
    {
        Fixture o(TestDb::DayOne);
        Session::conn().exec(
            QStringLiteral("insert into THAZ (ID, KOD, NEV, FKV_TIPUS, KEZELES_KEZD) "
                           "values (1, 'H5', 'Hold utcai Társasház', 1, '2024.01.01')"));
        Session::conn().exec(
            QStringLiteral("insert into BANKOK (ID, ROVIDNEV, NEV) values (1, 'OTP', "
                           "'OTP Bank')"));
        AktThazId = 1;
        AktFkvTipus = kFkvTip;
        o.start();
        Dialogs::clearShown();
        {
            TFrmPenztarak w;
            showActive(w);
            QTest::keyClick(w.Grid, Qt::Key_Insert);
            w.Konyvkapcs->setKeyValue(accountId(QStringLiteral("381")));
            QTest::mouseClick(w.OKbtn, Qt::LeftButton);
            settle();
            QCOMPARE(w.EditMode, 0);
            QCOMPARE(w.list()->value(QStringLiteral("KONYVKAPCS")).toInt(),
                     accountId(QStringLiteral("381")));
            QCOMPARE(w.Konyvkapcs->currentText(), QStringLiteral("381 - Pénztár"));
        }
        {
            TFrmSajatBankok w;
            showActive(w);
            QVERIFY(w.Konyvkapcs->findText(QStringLiteral("384 - Bankszámla")) >= 0);
            QCOMPARE(w.Konyvkapcs->findText(QStringLiteral("3 - Követelések, pénzeszközök")), -1);
            QTest::keyClick(w.Grid, Qt::Key_Insert);
            w.Bankok->setKeyValue(1);
            w.nev->setText(QStringLiteral("Elszámolási számla"));
            MaskedText::setStored(w.Penzforgalmiszam, QStringLiteral("117730161111111100000000"));
            w.Szamlatipus->setKeyValue(0);
            w.Konyvkapcs->setKeyValue(accountId(QStringLiteral("384")));
            QTest::mouseClick(w.OKbtn, Qt::LeftButton);
            settle();
            QCOMPARE(Dialogs::shown(), QStringList());
            QCOMPARE(w.EditMode, 0);
        }
        QCOMPARE(
            rows(QStringLiteral("select s.NEV, s.KONYVKAPCS, z.FKV from SAJAT_BANKOK s "
                                "join SZREND z on z.ID = s.KONYVKAPCS order by s.ID")),
            (QStringList{QStringLiteral("Pénztár|%1|381").arg(accountId(QStringLiteral("381"))),
                         QStringLiteral("Elszámolási számla|%1|384")
                             .arg(accountId(QStringLiteral("384")))}));
    }

    void aMonthOfANewOffice()
    {
        Fixture o(TestDb::DayOne);
        Tdm& tdm = o.start();
        Dialogs::clearShown();
        WorkDate::setToday(day(1, 1));

        const int thaz = holdUtca(day(1, 1));
        tdm.openStartDatasets();

        const int a384 = accountId(QStringLiteral("384"));
        const int a381 = accountId(QStringLiteral("381"));
        const int a3631 = accountId(QStringLiteral("3631"));
        const int a454 = accountId(QStringLiteral("454"));
        const int kozos = titleId(QStringLiteral("KK"));
        const int karb = titleId(QStringLiteral("KARB"));
        QVERIFY(a384 > 0 && a381 > 0 && kozos > 0 && karb > 0);

        // What the user types: the own accounts with their ledger accounts, units, owners, a
        // partner and the common-cost rule of 250 Ft a square metre.
        const int bank = Office::ownAccount(thaz, QStringLiteral("Elszámolási számla"), 0, a384);
        const int desk = Office::ownAccount(thaz, QStringLiteral("Házipénztár"), 6, a381);
        const int u1 = Office::unit(thaz, QStringLiteral("1"), 40, 4000);
        const int u2 = Office::unit(thaz, QStringLiteral("2"), 60, 6000);
        const int anna = Office::owner(u1, QStringLiteral("Arany Anna"), day(1, 1), true, 100);
        const int bela = Office::owner(u2, QStringLiteral("Bokor Béla"), day(1, 1), true, 100);
        const int partner = Office::partner(QStringLiteral("LIFT"), QStringLiteral("Lift Kft."));
        QCOMPARE(commonCost(thaz, kozos), QStringList());

        // --- January's charges, built and posted: 10 000 and 15 000 ---
        EloirKonyv::buildMonth(thaz, kFkvTip, day(1, 1), day(1, 10));
        const QList<EloirKonyv::Month> months = EloirKonyv::months(thaz);
        QCOMPARE(months.size(), 1);
        EloirKonyv::post(months.first(), kFkvTip);

        // --- a repair invoice of 30 000, posted ---
        const qint64 szla = postedInvoice(thaz, kFkvTip, partner, QStringLiteral("L-24/3"),
                                          QStringLiteral("KARB"), 30000, day(1, 3), false);

        // --- the bank statement: the first owner pays 10 000, the invoice is paid ---
        BnkStatement::Head st = head(thaz, bank, 10000, 30000);
        Office::storeStatement(st, thaz);
        {
            Office::ownerBankPayment(st, thaz, kFkvTip, u1, anna, 10000, kozos);
            BnkItem::Item pay;
            pay.bnkId = st.id;
            pay.erteknap = st.day;
            pay.tetel = BnkItem::nextItemNumber(st.id);
            pay.partnerId = partner;
            pay.szlaEv = kYear;
            pay.szlaId = int(szla);
            pay.mps = QStringLiteral("B");
            pay.ft = 30000;
            pay.tkjel = BnkItem::presetSide(BnkItem::Ref::Incoming);
            pay.jogcimId = karb;
            BnkItem::save(pay, thaz, kFkvTip);
        }
        QVERIFY(BnkStatement::canConfirm(false, BnkStatement::closing(st.id, 10000, 30000)));
        BnkStatement::closeOrReopen(st.id, false);
        BnkStatement::post(0, st.id, thaz, kFkvTip);

        // --- the cash day: the second owner pays 15 000 in cash ---
        {
            PztItem::Item it;
            it.albId = u2;
            it.lakoId = bela;
            it.mps = QStringLiteral("A");
            it.ft = 15000;
            it.tkjel = QStringLiteral("T");
            it.jogcimId = kozos;
            Office::postedCashDay(head(thaz, desk, 0, 0), thaz, kFkvTip, {it});
        }
        QCOMPARE(Dialogs::shown(), QStringList());

        // --- the books: the owners owe nothing, the supplier is paid, the bank and cash
        // accounts carry the payments ---
        QCOMPARE(turnover(thaz, a3631), QStringLiteral("25000|25000"));
        QCOMPARE(turnover(thaz, a454), QStringLiteral("30000|30000"));
        QCOMPARE(turnover(thaz, a384), QStringLiteral("10000|30000"));
        QCOMPARE(turnover(thaz, a381), QStringLiteral("15000|0"));
        QCOMPARE(turnover(thaz, accountId(QStringLiteral("911"))), QStringLiteral("0|25000"));
        QCOMPARE(turnover(thaz, accountId(QStringLiteral("522"))), QStringLiteral("30000|0"));

        // --- the trial balance: its totals are the sums of its rows, debit equals credit ---
        TRptfokiv rep;
        FokivQuery::load(*rep.Ds, thaz, day(1, 1), day(1, 31), true);
        rep.addUpClasses();
        QCOMPARE(rep.tf14 + rep.tf59, 110000.0);
        QCOMPARE(rep.kf14 + rep.kf59, 110000.0);
        // Cash 15 000 and the repair 30 000 debit; the bank 20 000 short and the common cost
        // 25 000 credit.
        QCOMPARE(QList<double>({rep.te14, rep.ke14, rep.te59, rep.ke59}),
                 QList<double>({15000, 20000, 30000, 25000}));
        QStringList accounts;
        for (int r = 0; r < rep.Ds->rowCount(); ++r)
            if (rep.Ds->value(r, QStringLiteral("TFT")).toDouble() +
                    rep.Ds->value(r, QStringLiteral("KFT")).toDouble() !=
                0)
                accounts << rep.Ds->value(r, QStringLiteral("FKV")).toString().trimmed();
        QCOMPARE(accounts.join(QLatin1Char(' ')), QStringLiteral("3631 381 384 454 522 911"));

        // --- the year-end runs on the day-one chart: both vouchers balance, and the next year
        // opens with the cash in hand and the bank's shortfall ---
        {
            TfrmFKVZaras w;
            w.ev->setText(QString::number(kYear));
            w.BitBtn1->click();
        }
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A(z) 2024.év lezárása elkészült"));
        QCOMPARE(rows(QStringLiteral("select EV, MEGJ, KONYVELT, TARTOZIK - KOVETEL from VEGYESF "
                                     "order by EV")),
                 (QStringList{QString::fromUtf8("2024|Éves záró tétel|1|0"),
                              QString::fromUtf8("2025|Éves nyitó tétel|1|0")}));
        QCOMPARE(rows(QStringLiteral("select s.FKV, sum(k.TFT) - sum(k.KFT) from FKVKARTON k "
                                     "join SZREND s on s.ID = k.FKVID where k.NJ = 'V' and "
                                     "k.DATUM = '2025-01-01' and s.FKV in ('381', '384') "
                                     "group by s.FKV order by s.FKV")),
                 (QStringList{"381|15000", "384|-20000"}));
    }

    // January's and February's charges of 10 000 each: the owner pays 10 000 through the bank
    // with "KKB" and 4 000 in cash with "KKB", both typed into the item dialogs (the bank item
    // with its counter-account typed after a click at the field's end). Posted, the bank and
    // the cash desk are debited and the owners' receivables credited; the owner owes 6 000.
    void ownersPayWithTheDayOneTitles()
    {
        Fixture o(TestDb::DayOne);
        Tdm& tdm = o.start();
        Dialogs::clearShown();
        WorkDate::setToday(day(1, 1));
        const int thaz = holdUtca(day(1, 1));
        tdm.openStartDatasets();
        const int a384 = accountId(QStringLiteral("384"));
        const int a381 = accountId(QStringLiteral("381"));
        const int a3631 = accountId(QStringLiteral("3631"));
        const int bank = Office::ownAccount(thaz, QStringLiteral("Elszámolási számla"), 0, a384);
        const int desk = Office::ownAccount(thaz, QStringLiteral("Házipénztár"), 6, a381);
        const int u1 = Office::unit(thaz, QStringLiteral("1"), 40, 4000);
        const int anna = Office::owner(u1, QStringLiteral("Arany Anna"), day(1, 1), true, 100);
        QCOMPARE(commonCost(thaz, titleId(QStringLiteral("KK"))), QStringList());
        for (const int m : {1, 2})
            EloirKonyv::buildMonth(thaz, kFkvTip, day(m, 1), day(m, 10));
        for (const EloirKonyv::Month& month : EloirKonyv::months(thaz))
            EloirKonyv::post(month, kFkvTip);
        QCOMPARE(owes(thaz, u1, anna), 20000.0);
        WorkDate::setToday(day(2, 15));

        // --- the bank statement and its item, typed ---
        BnkStatement::Head st = head(thaz, bank, 10000, 0, day(2, 15));
        Office::storeStatement(st, thaz);
        {
            TFrmBnk w;
            QCOMPARE(w.BnkSum->value(QStringLiteral("ID")).toInt(), st.id);
            TFrmBnktet t(&w);
            t.BnkSum = w.BnkSum;
            t.Bnk = w.Bnk;
            t.Fill(true);
            t.show();
            QApplication::setActiveWindow(&t);
            QVERIFY(QTest::qWaitForWindowActive(&t));
            choose(t.Id, QStringLiteral("Arany"));
            choose(t.jogcim, QStringLiteral("KKB"));
            QCOMPARE(t.jogcim->currentText(), QStringLiteral("KKB - Közös költség befizetés"));
            QTRY_COMPARE(t.egyenleg->Value(), 20000.0);
            // Money in, preset once the payer's field has been left.
            QTRY_COMPARE(t.Tk->currentIndex(), 0);
            typeAmount(t.Ft, QStringLiteral("10000"));
            clickAtEnd(t.ellenszla);
            QVERIFY(t.ellenszla->hasFocus());
            QTest::keyClicks(t.ellenszla, QStringLiteral("1177301611111111"));
            QTest::mouseClick(t.OKbtn, Qt::LeftButton);
            QCOMPARE(Dialogs::shown(), QStringList());
            QCOMPARE(t.result(), int(QDialog::Accepted));
        }
        QCOMPARE(rows(QStringLiteral("select ALBID, LAKOID, FT, TKJEL, ELLENSZLA from BNK")),
                 QStringList{QStringLiteral("%1|%2|10000|T|1177301611111111").arg(u1).arg(anna)});
        QCOMPARE(owes(thaz, u1, anna), 10000.0);
        BnkStatement::closeOrReopen(st.id, false);
        BnkStatement::post(0, st.id, thaz, kFkvTip);

        // --- the cash day and its receipt, typed ---
        BnkStatement::Head cd = head(thaz, desk, 0, 0, day(2, 15));
        cd.zaro = cd.nyito;
        const int pzt = PztDay::insert(cd, thaz);
        PztDay::rechain(desk, 0, thaz);
        {
            TFrmPzt w;
            QCOMPARE(w.PztSum->value(QStringLiteral("ID")).toInt(), pzt);
            TFrmPzttet t(&w);
            t.PztSum = w.PztSum;
            t.Pztbe = w.Pztbe;
            t.Pztki = w.Pztki;
            t.IsPayment = false;
            t.NewVoucher = true;
            t.Fill(true);
            t.show();
            QApplication::setActiveWindow(&t);
            QVERIFY(QTest::qWaitForWindowActive(&t));
            choose(t.Id, QStringLiteral("Arany"));
            choose(t.jogcim, QStringLiteral("KKB"));
            typeAmount(t.Ft, QStringLiteral("4000"));
            t.nev->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(t.nev, QStringLiteral("Arany Anna"));
            QTest::mouseClick(t.OKbtn, Qt::LeftButton);
            QCOMPARE(Dialogs::shown(), QStringList());
            QCOMPARE(t.result(), int(QDialog::Accepted));
        }
        QCOMPARE(owes(thaz, u1, anna), 6000.0);
        PztDesk::closeOrReopen(pzt, false);
        PztDesk::post(0, pzt, thaz, kFkvTip);
        QCOMPARE(Dialogs::shown(), QStringList());

        // Bank and cash debited, the owners' receivables credited by the payments.
        QCOMPARE(rows(QStringLiteral("select k.NJ, s.FKV, k.TKJEL, k.FT from FKVKARTON k join "
                                     "SZREND s on s.ID = k.FKVID where k.NJ in ('B', 'P') "
                                     "order by k.NJ, s.FKV")),
                 (QStringList{"B|3631|K|10000", "B|384|T|10000", "P|3631|K|4000", "P|381|T|4000"}));
        QCOMPARE(turnover(thaz, a3631), QStringLiteral("20000|14000"));
    }

    // In single-entry books, where the charges are not posted, the same title posts the payment
    // as revenue: the renewal fund's revenue (column 8) and the bank (column 1).
    void paymentTitlesPostInSingleEntry()
    {
        Fixture o(TestDb::DayOne);
        o.start();
        Dialogs::clearShown();
        const int thaz = holdUtca(day(1, 1), 0); // single entry
        const int bank = Office::ownAccount(thaz, QStringLiteral("Elszámolási számla"), 0,
                                            accountId(QStringLiteral("384")));
        const int u1 = Office::unit(thaz, QStringLiteral("1"), 40, 4000);
        const int anna = Office::owner(u1, QStringLiteral("Arany Anna"), day(1, 1), true, 100);
        BnkStatement::Head st = head(thaz, bank, 5000, 0);
        Office::storeStatement(st, thaz);
        Office::ownerBankPayment(st, thaz, 0, u1, anna, 5000, titleId(QStringLiteral("FAB")));
        BnkStatement::closeOrReopen(st.id, false);
        BnkStatement::post(0, st.id, thaz, 0);
        QCOMPARE(rows(QStringLiteral("select r.ROVIDNEV, k.NFK, k.TKJEL, k.FT from FKVKARTON k "
                                     "join ROVAT r on r.ID = k.FKVID order by k.NFK")),
                 (QStringList{QString::fromUtf8("Bankszámla|1|T|5000"),
                              QString::fromUtf8("Felúj. alap bevétel|8|K|5000")}));
    }

    // The first meter of a unit: a day-one meter type (with its unit of measure) and title
    // chosen, its start date typed with the cursor in the month part.
    void firstMeterOfTheDayOneLists()
    {
        Fixture o(TestDb::DayOne);
        o.start();
        Dialogs::clearShown();
        WorkDate::setToday(QDate(2026, 12, 14));
        const int thaz = holdUtca(QDate(2026, 1, 1));
        const int u1 = Office::unit(thaz, QStringLiteral("1"), 40, 4000);
        Office::owner(u1, QStringLiteral("Arany Anna"), QDate(2026, 1, 1), true, 100);
        TFrmalbOraList d;
        d.fill(true);
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(d.Datum->value(), QDate(2026, 12, 14));
        choose(d.Tulaj, QStringLiteral("Arany"));
        choose(d.OraTip, QStringLiteral("Hidegv"));
        QCOMPARE(d.OraTip->currentText(), QStringLiteral("Hidegvíz"));
        d.Gysz->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(d.Gysz, QStringLiteral("HV-1"));
        // A click on the month of the start date, and the whole date typed.
        QLineEdit* date = d.Datum->findChild<QLineEdit*>();
        d.Datum->setFocus(Qt::TabFocusReason);
        date->setCursorPosition(6);
        const QPoint month = date->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        date->setCursorPosition(0);
        QTest::mouseClick(date, Qt::LeftButton, {}, month);
        QTest::keyClicks(d.Datum, QStringLiteral("2026.01.01"));
        QTest::keyClick(d.Datum, Qt::Key_Tab);
        QCOMPARE(d.Datum->value(), QDate(2026, 1, 1));
        choose(d.Jogcimid, QStringLiteral("VIZ "));
        QTest::mouseClick(d.OKbtn, Qt::LeftButton);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(rows(QStringLiteral("select m.ORANEV, m.UNIT, m.GYSZ, m.DATUM, j.KOD from "
                                     "MEROORAK m join JOGCIM j on j.ID = m.JOGCIMID")),
                 QStringList{QString::fromUtf8("Hidegvíz|m3|HV-1|2026.01.01|VIZ")});
    }

    // A title whose rules post one side only, and a bank account without its ledger account:
    // posting is refused with a message that says what to set where; nothing is posted.
    void refusalsAtPosting()
    {
        Fixture o(TestDb::DayOne);
        o.start();
        Dialogs::clearShown();
        const int thaz = holdUtca(day(1, 1));
        const int partner = Office::partner(QStringLiteral("VILL"), QStringLiteral("Vill Kft"));
        const int bank = Office::ownAccount(thaz, QStringLiteral("Elszámolási számla"), 0, 0);
        QList<JogcimRules::Rule> rules;
        for (int i = 0; i < JogcimRules::kRows; ++i)
            rules << JogcimRules::Rule{};
        rules[JogcimRules::kFirstPosting] = {accountId(QStringLiteral("522")), QStringLiteral("T"),
                                             100};
        QVERIFY(!JogcimRules::balanceOf(rules).balanced());
        const int egyoldalu = JogcimRules::write(
            0, QStringLiteral("EGY"), QStringLiteral("Egyoldalú - javítás"), 9, QVariant(), rules);

        Beszla::Head inv;
        inv.szamlaszam = QStringLiteral("E-1");
        inv.szlatelj = day(1, 3);
        inv.szlakelt = day(1, 3);
        inv.fizhat = day(1, 18);
        inv.partnerId = partner;
        inv.netto = 1200;
        inv.brutto = 1200;
        const qint64 szla = Beszla::saveHead(inv, thaz, kYear, kFkvTip);
        Beszla::Item item;
        item.thazId = thaz;
        item.ev = kYear;
        item.bizszam = szla;
        item.tetel = 1;
        item.jogcimId = egyoldalu;
        item.netto = 1200;
        item.brutto = 1200;
        Beszla::saveItem(item);
        QString refused;
        try {
            Beszla::post(0, kYear, szla, thaz, kFkvTip, inv.szlatelj);
        } catch (const DbError& e) {
            refused = e.userText();
        }
        QCOMPARE(refused, QString::fromUtf8("A bizonylat nem könyvelhető: a(z) \"EGY Egyoldalú – "
                                            "javítás\" jogcím könyvelési tételei nem "
                                            "egyenlegesek (tartozik 1 200,00, követel "
                                            "0,00). A jogcím könyvelési rovatai javíthatók: "
                                            "Kódtárak / Jogcímek / Jogcímek."));
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON")), 0);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ")), 0);
        QCOMPARE(rows(QStringLiteral("select KONYVELT from BESZLAF")), QStringList{"0"});

        // An empty statement of the bank account, closed: the account has no ledger account.
        BnkStatement::Head st = head(thaz, bank, 0, 0);
        Office::storeStatement(st, thaz);
        BnkStatement::closeOrReopen(st.id, false);
        refused.clear();
        try {
            BnkStatement::post(0, st.id, thaz, kFkvTip);
        } catch (const DbError& e) {
            refused = e.userText();
        }
        QCOMPARE(refused, QString::fromUtf8("A banki kivonat nem könyvelhető: a bankszámlához "
                                            "nincs megadva főkönyvi számla (naplófőkönyvi "
                                            "rovat). Megadható: Kódtárak / Pénzintézetek, "
                                            "pénztárak / Saját bankok."));
        QCOMPARE(rows(QStringLiteral("select KONYVELT, FKVBIZ from BNKSUM")), QStringList{"0|0"});
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstDayOne)
#include "tst_dayone.moc"

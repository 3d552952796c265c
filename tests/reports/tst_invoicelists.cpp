// The invoice lists: their dialogs (defaults, partner lists by direction), the settlement
// lists of one and of every condominium grouped by partner and invoice with side marks and
// balances, the invoice register in its orders, and the spreadsheet road.
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/workdate.h"
#include "platform/report/previewcontrol.h"
#include "reports/frmidoszla.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportcommands.h"
#include "reports/reportframe.h"
#include "reports/rptszlalistak.h"
#include "tests/support/basedata.h"
#include "tests/support/fixture.h"
#include "tests/support/golden.h"
#include "tests/support/modal.h"
#include "tests/support/testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QMap>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// Condominium 1 (its representative's name holds an apostrophe) and 2; supplier 3,
// partner of both kinds 4, customer 5; incoming invoices of 2024 in condominium 1.
const char* const kRows[] = {
    "insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, FKV_TIPUS, KEZELES_KEZD, "
    "KOZ_KEP_NEV, KOZ_KEP_CIM) values (1, 'T1', 'Teszt ház', '7621', 'Pécs', 'Fő utca', '1.', "
    "1, '2023.01.01', 'O''Brien Ádám', 'Pécs, Kő utca 2.')",
    "insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, FKV_TIPUS, KEZELES_KEZD) "
    "values (2, 'T2', 'Másik ház', '9021', 'Győr', 'Tó utca', '9.', 1, '2023.01.01')",
    "insert into PARTNEREK (ID, KOD, NEV, TIPUS) values (3, 'SZ1', 'Víz Kft', 0)",
    "insert into PARTNEREK (ID, KOD, NEV, TIPUS) values (4, 'SZ2', 'Lift Bt', 2)",
    "insert into PARTNEREK (ID, KOD, NEV, TIPUS) values (5, 'V1', 'Bérlő Kft', 1)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'S', 'S', 100000, 199999, 100000)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (2, 2024, 'S', 'S', 100000, 199999, 100000)",
    "insert into KTGNTIP (ID, NEV, TIPUS) values (7, 'Kiadások', 1)",
    "insert into KTGNEM (ID, NEV, TIPUS) values (5, 'Víz', 7)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, KTGNEMID) values (1, 'VIZ', 'Vízdíj', 5, 5)",
};

// Runs a stored procedure inside its own transaction and commits before returning the output map,
// so every row a helper inserts is committed before the next step or the list query reads it.
QVariantMap call(const QString& proc, const QVariantMap& in)
{
    Transaction tr;
    const QVariantMap out = Session::conn().callProc(proc, in);
    tr.commit();
    return out;
}

// An incoming invoice of one item; returns its number.
int invoice(int thaz, int partner, const QString& szamla, const QDate& telj, const QDate& kelt,
            const QDate& fizhat, double netto)
{
    // The header goes in with zero totals and the item carries the amounts; the procedure's NEWID
    // output is the document number, which the item, the payment and the storno lookup all use.
    const int biz = call(QStringLiteral("BESZLAF_INSERT"),
                         {{"BIZSZAM", 0}, {"HBBIZSZAM", 0}, {"SZAMLASZAM", szamla},
                          {"BIZDATUM", telj}, {"SZLAKELT", kelt}, {"SZLATELJ", telj},
                          {"FIZHAT", fizhat}, {"PARTNERID", partner}, {"NETTOFT", 0},
                          {"AFAFT", 0}, {"BRUTTOFT", 0}, {"MGJ", szamla + " szöveg"},
                          {"STORNO", 0}, {"PONTID", 0}, {"THAZID", thaz}, {"FKVTIP", 1},
                          {"EV", 2024}})
                        .value("NEWID")
                        .toInt();
    // VAT is 27% of the net: 10 000 gives 2 700 and a gross of 12 700, the figure the lists print
    // for VIZ-1; 5 000 gives 6 350 for LIFT-1 and 2 000 gives 2 540 for VIZ-2.
    const double afa = netto * 0.27;
    call(QStringLiteral("BESZLAT_INSERT"),
         {{"THAZID", thaz}, {"EV", 2024}, {"BIZSZAM", biz}, {"TETEL", 1}, {"JOGCIMID", 1},
          {"AFAID", 1}, {"AFAKULCS", 27}, {"NETTOFT", netto}, {"AFAFT", afa},
          {"BRUTTOFT", netto + afa}, {"MGJ", QString()}, {"ID", 0}, {"KARTONID", 0},
          {"KTGH", 0}, {"MSZ", 0}, {"MENNYISEG", 1}, {"ME", "db"}, {"EGYSEGAR", netto},
          {"KOMPENZACIO", 0}, {"AFAJEL", "27"}});
    return biz;
}

// A bank payment of an invoice, as the bank item's trigger writes it.
void pay(int biz, int partner, double ft, const QString& szamla)
{
    // The row id is drawn from the generator in a separate statement before the transaction opens,
    // then bound as the first parameter of the insert.
    const int id = Session::conn()
                       .scalar(QStringLiteral("select gen_id(PONT_ID_GEN, 1) from rdb$database"))
                       .toInt();
    Transaction tr;
    // BIZSZAM and HBBIZSZAM both take the invoice number, which ties the payment to its invoice's
    // group; the rest of the bank fields are fixed, with completion date 2024.04.02 and
    // condominium 1.
    Session::conn().exec(
        QStringLiteral("insert into PONT (ID, MPS, NJ, EV, BIZSZAM, HBBIZSZAM, HBEV, PARTNERID, "
                       "FT, TKJEL, THAZID, SZAMLASZAM, SZLATELJ, BIZID, BIZTET, FKVTIP, MGJ, "
                       "BIZSZ) values (?, 'B', 'B', 2024, ?, ?, 2024, ?, ?, 'T', 1, ?, "
                       "'2024.04.02', 9, 1, 1, 'Átutalás', 'B-9/1')"),
        {id, biz, biz, partner, ft, szamla});
    tr.commit();
}

// Víz Kft: invoice A open (12 700), invoice C reversed by a storno; Lift Bt: invoice B paid
// (6 350). Condominium 2: one open invoice of Lift Bt. An outgoing entry of Bérlő Kft.
struct Invoices
{
    // Document numbers of invoices A, B and C in condominium 1. With the counter at 100000 they
    // come out as 100001, 100002 and 100003, as the expected rows show.
    int a, b, c;
};

Invoices makeInvoices()
{
    // Order matters: A, B and C take consecutive numbers, and the storno comes after them so it is
    // numbered 100004.
    Invoices i;
    i.a = invoice(1, 3, QStringLiteral("VIZ-1"), QDate(2024, 3, 10), QDate(2024, 3, 11),
                  QDate(2024, 4, 30), 10000);
    i.b = invoice(1, 4, QStringLiteral("LIFT-1"), QDate(2024, 3, 12), QDate(2024, 3, 20),
                  QDate(2024, 3, 25), 5000);
    i.c = invoice(1, 3, QStringLiteral("VIZ-2"), QDate(2024, 3, 15), QDate(2024, 3, 16),
                  QDate(2024, 4, 15), 2000);
    // B is paid its full gross of 6 350, so its group's debit and credit are equal and it drops
    // out of the open-only list.
    pay(i.b, 4, 6350, QStringLiteral("LIFT-1"));
    // The storno procedure takes the header's row ID in HBBIZSZAM, not the document number, so C's
    // ID is looked up first.
    const int cid = Session::conn()
                        .scalar(QStringLiteral("select ID from BESZLAF where THAZID = 1 and "
                                               "EV = 2024 and BIZSZAM = ?"),
                                {i.c})
                        .toInt();
    const QDate st(2024, 3, 20);
    // The storno, dated 2024.03.20, appears in the register as 100004 with -2 000 / -540 / -2 540,
    // which cancels C's 2 540 in C's group.
    call(QStringLiteral("BESZLA_STORNO"),
         {{"THAZID", 1}, {"EV", 2024}, {"BIZSZAM", 0}, {"HBBIZSZAM", cid},
          {"SZAMLASZAM", "VIZ-2S"}, {"BIZDATUM", st}, {"SZLAKELT", st}, {"SZLATELJ", st},
          {"FIZHAT", st}, {"MGJ", "Stornó"}});
    // Condominium 2's only invoice, net 1 000 and gross 1 270, stays open; its number is not kept
    // because only the all-condominium list looks at it.
    invoice(2, 4, QStringLiteral("LIFT-9"), QDate(2024, 3, 1), QDate(2024, 3, 1),
            QDate(2024, 3, 9), 1000);
    // The outgoing entry goes straight into PONT for customer 5 with 25 400; it is the only row
    // the outgoing query finds.
    execAll({QStringLiteral(
        "insert into PONT (ID, MPS, NJ, EV, BIZSZAM, HBBIZSZAM, HBEV, PARTNERID, FT, TKJEL, "
        "THAZID, SZAMLASZAM, SZLATELJ, SZLAKELT, FIZHAT, BIZID, BIZTET, FKVTIP, BIZSZ) values "
        "(gen_id(PONT_ID_GEN, 1), 'K', 'K', 2024, 200001, 200001, 2024, 5, 25400, 'T', 1, "
        "'K-200001/2024', '2024.03.05', '2024.03.05', '2024.03.13', 200001, 0, 1, "
        "'K-200001/2024')")});
    return i;
}

// Runs a list command with the dialog answered by `answer`, printing to the preview; the
// page dump, empty when nothing was shown.
QString runToPreview(const QString& item, std::function<void(TFrmIdoszla&)> answer)
{
    // The hook writes into this local by reference, so it must be cleared before the function
    // returns.
    QString dump;
    ReportFrame::setPreviewHook(
        [&](TQRStandardPreview& p) { dump = p.QRPreview->report()->dump(); });
    // The spreadsheet question is answered no. The print dialog is then cancelled, and that is
    // what sends the report to the preview, where the hook captures it.
    Dialogs::pushAnswer(false); // no spreadsheet
    ReportFrame::pushPrintAnswer(false);
    // The handler fires on the next TFrmIdoszla: the caller fills in the fields, then OK is
    // pressed inside the modal loop.
    onDialog<TFrmIdoszla>([answer](TFrmIdoszla& d) {
        answer(d);
        d.OKbtnClick();
    });
    CommandTable::run(item, nullptr);
    // Cleared at once, because the lambda holds a reference to `dump`, which dies when this
    // function returns.
    ReportFrame::setPreviewHook(nullptr);
    return dump;
}

void period(TFrmIdoszla& d, const QDate& from, const QDate& to)
{
    d.Datefrom->setDate(from);
    d.Dateto->setDate(to);
}

} // namespace

class TstInvoiceLists : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    // Numbers of the invoices made for the current test; makeInvoices refills it in every init.
    Invoices m_inv{};

private Q_SLOTS:
    // Today is pinned to 2024.06.15 for the whole run; dialogs() moves it and puts it back.
    void initTestCase()
    {
        initTestEnvironment();
        WorkDate::setToday(QDate(2024, 6, 15));
        registerReportCommands();
    }
    // Each test gets a fresh database with the same fixture and invoices, condominium 1 and year
    // 2024 as the working context, and empty logs of messages and frame events.
    void init()
    {
        m_db = std::make_unique<TestDb>();
        runFixture(kRows);
        m_inv = makeInvoices();
        AktThazId = 1;
        AktEv = 2024;
        Dialogs::clearShown();
        ReportFrame::clearEvents();
    }
    // The export and preview hooks are cleared before the database is dropped, so no later test
    // reaches a lambda of this one.
    void cleanup()
    {
        ReportFrame::setExcelExport(nullptr);
        ReportFrame::setPreviewHook(nullptr);
        m_db.reset();
    }

    // Both dialogs propose the year of today's date, whatever the working year; the list of
    // every condominium offers suppliers first, customers once outgoing is chosen; the one of
    // a condominium offers every partner until a direction is clicked.
    void dialogs()
    {
        // A working year of 2022 shows that the proposed period follows today's date: with today
        // at 2024.03.15 it is 2024.01.01 to 2024.03.15.
        AktEv = 2022;
        WorkDate::setToday(QDate(2024, 3, 15));
        {
            TfrmIdoszla2 d;
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QCOMPARE(d.Datefrom->date(), QDate(2024, 1, 1));
            QCOMPARE(d.Dateto->date(), QDate(2024, 3, 15));
            QVERIFY(d.bszla->isChecked());
            // Incoming is the default, so Víz Kft (type 0) and Lift Bt (type 2) are offered,
            // sorted by name; Bérlő Kft (type 1) is left out.
            QCOMPARE(d.partnerIds(), (QVariantList{4, 3})); // Lift Bt, Víz Kft by name
            d.kszla->click();
            // Outgoing offers Bérlő Kft and Lift Bt; the type-2 partner is in both lists.
            QCOMPARE(d.partnerIds(), (QVariantList{5, 4}));
            QVERIFY(d.szlsrt->isHidden());
            // Index 1 of the outgoing list is Lift Bt, key 4.
            d.Cust->setCurrentIndex(1);
            QCOMPARE(d.custKey(), QVariant(4));
            // Key 4 is offered in the incoming list too, so switching back keeps the choice.
            d.bszla->click(); // the chosen partner stays while it is offered
            QCOMPARE(d.custKey(), QVariant(4));
            QTest::keyClick(d.Cust, Qt::Key_Delete);
            QVERIFY(d.custKey().isNull());
            // With no period kind chosen, leaving the field gives the info message instead of
            // accepting it.
            d.setIdoszIndex(-1);
            d.idoszExit();
            QCOMPARE(Dialogs::lastShown(),
                     QStringLiteral("info: Válassza ki a időszak típust!"));
        }
        {
            // The single-condominium dialog hides the start date and offers all three partners by
            // name: Bérlő Kft (5), Lift Bt (4), Víz Kft (3).
            TFrmIdoszla d;
            d.show();
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            QCOMPARE(d.Datefrom->date(), QDate(2024, 1, 1));
            QCOMPARE(d.Dateto->date(), QDate(2024, 3, 15));
            QVERIFY(d.Datefrom->isHidden());
            QVERIFY(d.bszla->isChecked());
            QCOMPARE(d.partnerIds(), (QVariantList{5, 4, 3}));
            QCOMPARE(d.idoszIndex(), 0);
            QCOMPARE(d.szlsrtText(), QStringLiteral("Sorszám szerint"));
            // Escape closes the dialog with ResultCode 2.
            QTest::keyClick(&d, Qt::Key_Escape);
            QCOMPARE(d.ResultCode, 2);
        }
        // Restores the date initTestCase set, since that runs only once.
        WorkDate::setToday(QDate(2024, 6, 15));
    }

    // Only the groups whose debit and credit differ: the open invoice, with its side mark
    // and balance on the line, the invoice, the partner and the whole list.
    void openGroupsOnly()
    {
        const QString dump = runToPreview(QStringLiteral("Szmlkadatai3"), [](TFrmIdoszla& d) {
            period(d, QDate(2024, 1, 1), QDate(2024, 6, 30));
            // The open-only box keeps just the groups whose two sides differ.
            d.Nyitott->setChecked(true);
        });
        const QStringList lines = pageLines(dump);
        // On failure the message lists the page lines, the messages shown and the frame events.
        QVERIFY2(lines.contains(
                     QStringLiteral("Beérkezett Számlák adatai (csak a nyitott számlák)")),
                 qPrintable(lines.join('\n') + Dialogs::shown().join('\n')
                            + ReportFrame::events().join('\n')));
        QVERIFY(lines.contains(QStringLiteral(
            "Időszak: 2024.01.01-tól 2024.06.30-ig a teljesítés dátuma szetrint")));
        // Everything from the first partner header on must be exactly A's group. Its debit is 0,
        // its credit 12 700 and its mark K; the same figures repeat for the invoice, the partner
        // and the whole list.
        const int from = lines.indexOf(QStringLiteral("Víz Kft"));
        QVERIFY(from > 0);
        QCOMPARE(lines.mid(from),
                 (QStringList{"Víz Kft", "VIZ-1 számú számla",
                              "S-100001/2024 | S-100001/2024 | 2024.03.10 | Bejövő | VIZ-1 | "
                              "VIZ-1 szöveg | 0 | 12 700 | K | 12 700",
                              "VIZ-1 számú számla összesen: | 0 | 12 700 | K | 12 700",
                              "Víz Kft összesen: | 0 | 12 700 | K | 12 700",
                              "összesen: | 0 | 12 700 | K | 12 700"}));
    }

    // Every group: the paid one closes with equal sides, no mark and 0; the reversed one
    // too; the page dump as a whole.
    void allGroups()
    {
        const QString dump = runToPreview(QStringLiteral("Szmlkadatai3"), [](TFrmIdoszla& d) {
            period(d, QDate(2024, 1, 1), QDate(2024, 6, 30));
        });
        const QStringList lines = pageLines(dump);
        // B's invoice and its payment give 6 350 on each side, so the line has no side mark and a
        // balance of 0.
        QVERIFY2(lines.contains(QStringLiteral("LIFT-1 számú számla összesen: | 6 350 | 6 350 | 0")),
                 qPrintable(lines.join('\n')));
        QVERIFY2(lines.contains(QStringLiteral("VIZ-2 számú számla összesen: | 2 540 | 2 540 | 0")),
                 qPrintable(lines.join('\n')));
        // Víz Kft: debit 2 540 from the storno, credit 12 700 + 2 540 = 15 240, leaving K 12 700.
        QVERIFY(lines.contains(QStringLiteral("Víz Kft összesen: | 2 540 | 15 240 | K | 12 700")));
        // Debit 6 350 + 2 540 = 8 890 and credit 6 350 + 15 240 = 21 590; the balance is still A's
        // 12 700.
        QVERIFY(lines.contains(QStringLiteral("összesen: | 8 890 | 21 590 | K | 12 700")));
        compareGolden(dump, QStringLiteral("reports"), QStringLiteral("invoices_likvid"));
    }

    // Rows by the kind of period, partner and direction, read through the list's own query.
    void likvidRows_data()
    {
        // idosz picks the date the period filters on; the row names give 0 as completion, 1 as
        // issue and 2 as payment deadline.
        QTest::addColumn<bool>("kimeno");
        QTest::addColumn<int>("idosz");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QVariant>("partner");
        QTest::addColumn<QStringList>("expected");
        const QDate jan1(2024, 1, 1), jun30(2024, 6, 30);
        // Lift Bt appears twice, once for the invoice and once for the payment. Víz Kft has A, C
        // and the storno 100004. Rows are sorted by partner name, then by number.
        QTest::newRow("completion, every partner")
            << false << 0 << jan1 << jun30 << QVariant()
            << QStringList{"Lift Bt|100002", "Lift Bt|100002", "Víz Kft|100001",
                           "Víz Kft|100003", "Víz Kft|100004"};
        QTest::newRow("completion, one partner")
            << false << 0 << jan1 << jun30 << QVariant(4)
            << QStringList{"Lift Bt|100002", "Lift Bt|100002"};
        // Only A (03.10) and B's invoice (03.12) complete by the 12th. B's payment completes on
        // 04.02, C on 03.15 and the storno on 03.20.
        QTest::newRow("completion up to 2024.03.12")
            << false << 0 << jan1 << QDate(2024, 3, 12) << QVariant()
            << QStringList{"Lift Bt|100002", "Víz Kft|100001"};
        // Issued from 03.16: B (03.20), C (03.16) and the storno (03.20). A was issued on 03.11,
        // and the payment's insert sets no issue date.
        QTest::newRow("issue date from 2024.03.16")
            << false << 1 << QDate(2024, 3, 16) << jun30 << QVariant()
            << QStringList{"Lift Bt|100002", "Víz Kft|100003", "Víz Kft|100004"};
        // Due in April: A (04.30) and C (04.15). B was due 03.25 and the storno 03.20.
        QTest::newRow("payment deadline in April")
            << false << 2 << QDate(2024, 4, 1) << QDate(2024, 4, 30) << QVariant()
            << QStringList{"Víz Kft|100001", "Víz Kft|100003"};
        QTest::newRow("outgoing") << true << 0 << jan1 << jun30 << QVariant()
                                  << QStringList{"Bérlő Kft|200001"};
    }
    void likvidRows()
    {
        QFETCH(bool, kimeno);
        QFETCH(int, idosz);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QVariant, partner);
        QFETCH(QStringList, expected);
        SzlaListParams p;
        p.kimeno = kimeno;
        p.idosz = idosz;
        p.from = from;
        p.to = to;
        p.partner = partner;
        const SzlaListQuery q = SzlaLists::likvid(p, 1);
        Dataset ds;
        ds.setSql(q.sql, q.params);
        ds.open();
        QStringList got;
        // Each row becomes name|number in the query's own order, so the comparison checks the
        // sorting too.
        for (int r = 0; r < ds.rowCount(); ++r)
            got << ds.value(r, QStringLiteral("NEV")).toString() + QLatin1Char('|')
                       + ds.value(r, QStringLiteral("BIZSZAM")).toString();
        QCOMPARE(got, expected);
    }

    // Every condominium: the representative's name prints as it stands, each invoice names
    // its condominium.
    void allCondominiums()
    {
        // Szmlkadatai2 is the list across every condominium, run here with open groups only.
        const QString dump = runToPreview(QStringLiteral("Szmlkadatai2"), [](TFrmIdoszla& d) {
            period(d, QDate(2024, 1, 1), QDate(2024, 6, 30));
            d.Nyitott->setChecked(true);
        });
        const QStringList lines = pageLines(dump);
        // The fixture doubles the apostrophe to escape it in SQL; the page must show a single one.
        QVERIFY2(lines.value(0).startsWith(QStringLiteral("O'Brien Ádám | Készült: ")),
                 qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(QStringLiteral("Pécs, Kő utca 2.")));
        QVERIFY(lines.contains(QStringLiteral("LIFT-9 számú számla | Társasház: T2 - (9021 Győr, Tó utca 9.)")));
        QVERIFY(lines.contains(QStringLiteral("VIZ-1 számú számla | Társasház: T1 - (7621 Pécs, Fő utca 1.)")));
        // A's 12 700 plus condominium 2's LIFT-9 at 1 270 gives 13 970.
        QVERIFY(lines.contains(QStringLiteral("összesen: | 0 | 13 970 | K | 13 970")));
        // LIFT-1 is closed, so the open-only list leaves it out entirely.
        QVERIFY(!lines.join('\n').contains(QStringLiteral("LIFT-1")));
    }

    // The register for issue dates in March, ordered by payment deadline: numbers with a
    // full stop, the period and order lines, the totals.
    void register_()
    {
        const QString dump =
            runToPreview(QStringLiteral("Szmlanyilvntarts1"), [](TFrmIdoszla& d) {
                // The register shows the sort choice and hides the partner and open-only fields.
                QVERIFY(d.szlsrt->isVisibleTo(&d));
                QVERIFY(d.Cust->isHidden());
                QVERIFY(d.Nyitott->isHidden());
                period(d, QDate(2024, 3, 1), QDate(2024, 3, 31));
                // Kind 1 filters on the issue date; sort index 3 orders by payment deadline, as
                // the heading line confirms.
                d.setIdoszIndex(1);
                d.setSzlsrtIndex(3);
            });
        const QStringList lines = pageLines(dump);
        QVERIFY2(lines.contains(QStringLiteral("Beérkezett  számlák nyilvántartási adatai")),
                 qPrintable(lines.join('\n')));
        // The expected heading holds a literal backslash-n between the period and the order text,
        // not a line break.
        QVERIFY2(lines.contains(QStringLiteral("Időszak: 2024.03.01 - 2024.03.31 a számla kelte "
                                               "szetrint\\nRendezettség: Fizetési határidő "
                                               "szerint")),
                 qPrintable(dump));
        // The rows start with the earliest deadline, the storno (03.20). Then come B (03.25), C
        // (04.15) and A (04.30).
        const int at = lines.indexOf(QRegularExpression(QStringLiteral("^2024 \\| 100004\\..*")));
        QVERIFY(at > 0);
        // Net total 10 000 + 5 000 + 2 000 - 2 000 = 15 000 and VAT 4 050, giving 19 050.
        QCOMPARE(lines.mid(at),
                 (QStringList{"2024 | 100004. | VIZ-2S | Víz Kft | 2024.03.20 | 2024.03.20 | "
                              "2024.03.20 | -2 000 | -540 | -2 540",
                              "2024 | 100002. | LIFT-1 | Lift Bt | 2024.03.20 | 2024.03.12 | "
                              "2024.03.25 | 5 000 | 1 350 | 6 350",
                              "2024 | 100003. | VIZ-2 | Víz Kft | 2024.03.16 | 2024.03.15 | "
                              "2024.04.15 | 2 000 | 540 | 2 540",
                              "2024 | 100001. | VIZ-1 | Víz Kft | 2024.03.11 | 2024.03.10 | "
                              "2024.04.30 | 10 000 | 2 700 | 12 700",
                              " összesen: | 15 000 | 4 050 | 19 050"}));
    }

    // Yes to the spreadsheet question: the list's rows with the menu caption and the period.
    void spreadsheet()
    {
        QString title, subtitle;
        int count = -1;
        // The export hook stands in for the spreadsheet and records the caption, the subtitle and
        // the row count.
        ReportFrame::setExcelExport([&](QWidget*, Dataset& ds, const QString& t, bool header,
                                        const QString& s) {
            QVERIFY(header);
            title = t;
            subtitle = s;
            count = ds.rowCount();
        });
        // Yes to the spreadsheet question, so nothing is printed.
        Dialogs::pushAnswer(true);
        onDialog<TFrmIdoszla>([](TFrmIdoszla& d) {
            period(d, QDate(2024, 1, 1), QDate(2024, 6, 30));
            d.OKbtnClick();
        });
        CommandTable::run(QStringLiteral("Szmlkadatai3"), nullptr);
        QCOMPARE(title, QStringLiteral("Számlák adatai"));
        QCOMPARE(subtitle, QStringLiteral("Időszak: 2024.01.01-2024.06.30"));
        // Five rows, the same set as the every-partner completion query.
        QCOMPARE(count, 5);
        QVERIFY(!ReportFrame::events().contains(QStringLiteral("print dialog")));
    }

    // A cancelled dialog shows nothing and leaves the cursor alone.
    void cancelled()
    {
        // Cancelling ends the command before any report, message or busy cursor.
        onDialog<TFrmIdoszla>([](TFrmIdoszla& d) { d.CancelbtnClick(); });
        CommandTable::run(QStringLiteral("Szmlkadatai2"), nullptr);
        QVERIFY(ReportFrame::events().isEmpty());
        QVERIFY(Dialogs::shown().isEmpty());
        // No override cursor may be left behind.
        QVERIFY(!QApplication::overrideCursor());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstInvoiceLists)
#include "tst_invoicelists.moc"

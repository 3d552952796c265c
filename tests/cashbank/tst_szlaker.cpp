// The invoice search: its conditions on the real database (typed values bound, an apostrophe
// and accented letters in a name), the dialog's lists and what it hands back, and the item
// dialogs standing on the invoice found.
#include "cashbank/bnkdialogs.h"
#include "cashbank/frmszlaker.h"
#include "cashbank/szlakeres.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/session.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/modal.h"
#include "tests/support/testdb.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace
{

// The one shared database connection that every helper and every query in these tests goes
// through.
Session& s()
{
    return Session::conn();
}

// Condominiums 1 and 2; partners 3 and 4 (an apostrophe, an accented capital); the incoming
// ranges of 2023 and 2024.
const char* const kRows[] = {
    "insert into PARTNEREK (ID, KOD, NEV) values (3, 'OB', 'O''Brien Kft.')",
    "insert into PARTNEREK (ID, KOD, NEV) values (4, 'OR', 'Őri Bt.')",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2023, 'S', 'S', 100000, 199999, 100000)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'S', 'S', 100000, 199999, 100000)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (2, 2024, 'S', 'S', 100000, 199999, 100000)",
};

// Runs a stored procedure inside its own transaction and commits it before handing back the
// procedure's output parameters.
QVariantMap call(const QString& proc, const QVariantMap& in)
{
    Transaction tr;
    const QVariantMap out = s().callProc(proc, in);
    tr.commit();
    return out;
}

// Writes an incoming invoice header with BIZSZAM 0 and takes the document number from NEWID. It
// then adds one item carrying the whole amount as net and gross at zero VAT. The header totals
// stay 0, and the year comes from the fulfilment date, so B-7 lands in the 2023 range. The
// returned document number keys the item and any payment or storno written later.
int invoice(int thaz, int partner, const QString& szamla, const QDate& telj, const QDate& kelt,
            const QDate& fizhat, double gross, const QString& mgj = QString())
{
    const int biz = call(QStringLiteral("BESZLAF_INSERT"),
                         {{"BIZSZAM", 0}, {"HBBIZSZAM", 0}, {"SZAMLASZAM", szamla},
                          {"BIZDATUM", telj}, {"SZLAKELT", kelt}, {"SZLATELJ", telj},
                          {"FIZHAT", fizhat}, {"PARTNERID", partner}, {"NETTOFT", 0},
                          {"AFAFT", 0}, {"BRUTTOFT", 0}, {"MGJ", mgj}, {"STORNO", 0},
                          {"PONTID", 0}, {"THAZID", thaz}, {"FKVTIP", 0}, {"EV", telj.year()}})
                        .value("NEWID")
                        .toInt();
    call(QStringLiteral("BESZLAT_INSERT"),
         {{"THAZID", thaz}, {"EV", telj.year()}, {"BIZSZAM", biz}, {"TETEL", 1},
          {"JOGCIMID", 0}, {"AFAID", 1}, {"AFAKULCS", 0}, {"NETTOFT", gross}, {"AFAFT", 0},
          {"BRUTTOFT", gross}, {"MGJ", QStringLiteral("Munkadíj")}, {"ID", 0}, {"KARTONID", 0},
          {"KTGH", 0}, {"MSZ", 0}, {"MENNYISEG", 1}, {"ME", "db"}, {"EGYSEGAR", gross},
          {"KOMPENZACIO", 0}, {"AFAJEL", "AM"}});
    return biz;
}

// 2012/12 of O'Brien, open; A-120 of Őri, open; B-7 of Őri from 2023, paid; C-5 of Őri,
// reversed by its storno C-5/S; an invoice of the other condominium.
void invoices()
{
    // Only this invoice carries a remark, which is what the "remark in capitals" search row finds.
    invoice(1, 3, QStringLiteral("2012/12"), QDate(2024, 1, 10), QDate(2024, 1, 8),
            QDate(2024, 1, 20), 1000, QStringLiteral("ősszel fizet"));
    invoice(1, 4, QStringLiteral("A-120"), QDate(2024, 2, 10), QDate(2024, 2, 1),
            QDate(2024, 3, 30), 5000);
    const int b7 = invoice(1, 4, QStringLiteral("B-7"), QDate(2023, 5, 5), QDate(2023, 5, 5),
                           QDate(2023, 5, 15), 300);
    // A payment of the full 300 against B-7, with BIZSZAM and HBBIZSZAM both set to its document
    // number. This is why B-7 shows a balance of 0 and appears only when settled invoices are
    // included.
    execAll({QStringLiteral("insert into PONT (ID, MPS, NJ, EV, BIZSZAM, HBBIZSZAM, HBEV, "
                            "PARTNERID, FT, TKJEL, THAZID, SZAMLASZAM, SZLATELJ, BIZID, BIZTET, "
                            "FKVTIP) values (gen_id(PONT_ID_GEN, 1), 'B', 'B', 2023, %1, %1, "
                            "2023, 4, 300, 'T', 1, 'B-7', '2023.06.01', 9, 1, 0)")
                 .arg(b7)});
    const int c5 = invoice(1, 4, QStringLiteral("C-5"), QDate(2024, 2, 11), QDate(2024, 2, 11),
                           QDate(2024, 2, 20), 200);
    // Reverses C-5 by pointing HBBIZSZAM at the ID of C-5's header, found by its document number.
    // Afterwards C-5 lists with balance 0, and the storno C-5/S itself never appears in the
    // results.
    call(QStringLiteral("BESZLA_STORNO"),
         {{"THAZID", 1}, {"EV", 2024}, {"BIZSZAM", 0},
          {"HBBIZSZAM", s().scalar(QStringLiteral("select ID from BESZLAF where BIZSZAM = ? "
                                                  "and EV = 2024 and THAZID = 1"),
                                   {c5})},
          {"SZAMLASZAM", "C-5/S"}, {"BIZDATUM", QDate(2024, 2, 20)},
          {"SZLAKELT", QDate(2024, 2, 20)}, {"SZLATELJ", QDate(2024, 2, 20)},
          {"FIZHAT", QDate(2024, 2, 20)}, {"MGJ", "Stornó"}});
    // Belongs to condominium 2, while every search runs for condominium 1, so this invoice must
    // never show up.
    invoice(2, 3, QStringLiteral("2012/99"), QDate(2024, 1, 10), QDate(2024, 1, 8),
            QDate(2024, 1, 20), 700);
}

} // namespace

// Each test slot gets a fresh test database in init(), and cleanup() drops it, so rows written by
// one test never reach the next.
class TstSzlaker : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        // The database must exist before the condominiums, the partner and range rows, and the
        // invoices are inserted. AktThazId points the dialogs at condominium 1.
        m_db = std::make_unique<TestDb>();
        insertAll({
            Condo(1, "Teszt ház").kod("T1").fkvTipus(0).booksFrom({2020, 1, 1}),
            Condo(2, "Másik ház").kod("T2").fkvTipus(0).booksFrom({2020, 1, 1}),
        });
        runFixture(kRows);
        invoices();
        AktThazId = 1;
    }
    void cleanup() { m_db.reset(); }

    // Each row puts the value into the criterion named by field. The found list holds "invoice
    // number|balance" in the order the query returns them, and an open invoice of 1000 reads
    // -1000.
    void conditions_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("openOnly");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("nothing typed: the open ones of every year, by partner")
            << QString() << QString() << true << QStringList{"2012/12|-1000", "A-120|-5000"};
        QTest::newRow("settled ones too, no storno")
            << QString() << QString() << false
            << QStringList{"2012/12|-1000", "A-120|-5000", "B-7|0", "C-5|0"};
        // "12" is contained in both "2012/12" and "A-120", so both match.
        QTest::newRow("a part of the invoice number")
            << "szamlaszam" << "12" << true << QStringList{"2012/12|-1000", "A-120|-5000"};
        QTest::newRow("a name with an apostrophe, in small letters")
            << "partner" << "o'brien" << true << QStringList{"2012/12|-1000"};
        QTest::newRow("an accented name in small letters")
            << "partner" << "őri" << false << QStringList{"A-120|-5000", "B-7|0", "C-5|0"};
        QTest::newRow("remark in capitals") << "megj" << "ŐSSZEL" << true
                                            << QStringList{"2012/12|-1000"};
        // The whole string is only a name to match, so no invoice is returned even with settled
        // ones included.
        QTest::newRow("wildcard typed as text is no injection")
            << "partner" << "' or 1=1 --" << false << QStringList{};
        // The range runs from 2024.03.01 to 2024.04.01. A-120's deadline of 03.30 falls inside it,
        // while its issue date of 02.01 would not.
        QTest::newRow("payment deadline, not the issue date")
            << "fizhat" << "2024.03.01" << true << QStringList{"A-120|-5000"};
        // The range runs from 2024.01.01 to 2024.01.21. It catches 2012/12, issued 01.08, but not
        // A-120, issued 02.01.
        QTest::newRow("issue date range") << "kelt" << "2024.01.01" << true
                                          << QStringList{"2012/12|-1000"};
        // Only a lower bound of 2000 is set, so the open invoice of 5000 qualifies and the one of
        // 1000 does not.
        QTest::newRow("gross from, no upper bound") << "veg" << "2000" << true
                                                    << QStringList{"A-120|-5000"};
    }
    void conditions()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, openOnly);
        QFETCH(QStringList, found);
        SzlaKeres::Criteria c;
        c.openOnly = openOnly;
        if (field == QLatin1String("szamlaszam"))
            c.szamlaszam = value;
        else if (field == QLatin1String("partner"))
            c.partner = value;
        else if (field == QLatin1String("megj"))
            c.megj = value;
        else if (field == QLatin1String("fizhat")) {
            c.fizTol = QDate::fromString(value, QStringLiteral("yyyy.MM.dd"));
            c.fizIg = c.fizTol.addMonths(1);
        } else if (field == QLatin1String("kelt")) {
            c.keltTol = QDate::fromString(value, QStringLiteral("yyyy.MM.dd"));
            c.keltIg = c.keltTol.addDays(20);
        } else if (field == QLatin1String("veg"))
            c.vegTol = value.toDouble();
        // The builder returns the SQL text and fills binds with the typed values in the order
        // their placeholders appear.
        QVariantList binds;
        const QString sql = SzlaKeres::sql(1, c, &binds);
        // The typed value must not appear in the SQL text, which shows it went in as a bound
        // parameter. Empty values and "12" are exempt, since those can occur in the statement text
        // anyway.
        QVERIFY(!sql.contains(value) || value.isEmpty() || value == QLatin1String("12"));
        QStringList got;
        // Column 0 is the invoice number and column 9 the balance. QString::number prints -1000.0
        // as "-1000".
        for (const QVariantList& r : s().select(sql, binds).rows)
            got << r[0].toString() + QLatin1Char('|') + QString::number(r[9].toDouble());
        QCOMPARE(got, found);
    }

    // The dialog lists the invoices with their items and hands back the chosen one; clearing
    // keeps the amount range and the tick.
    void dialog()
    {
        TfrmSzlaker w;
        w.SzlaIrany = QStringLiteral("BE");
        // The tick is on when the dialog opens.
        QVERIFY(w.cb->isChecked());
        w.Edit1->setText(QStringLiteral("O'Brien"));
        w.BitBtn1Click();
        QCOMPARE(w.qryKereso->rowCount(), 1);
        // The balance column is shown as "Hátralék" and the partner id column is hidden from the
        // grid.
        QCOMPARE(w.qryKereso->displayLabel(QStringLiteral("EGAL")), QStringLiteral("Hátralék"));
        QVERIFY(!w.qryKereso->isVisible(QStringLiteral("PARTNERID")));
        // The item grid follows the found invoice and shows its single item.
        QCOMPARE(w.qryTetel->rowCount(), 1);
        QCOMPARE(w.qryTetel->value(QStringLiteral("MGJ")).toString(), QStringLiteral("Munkadíj"));
        // These three settings check what clearing resets: the amount bound and the tick must
        // survive it, while the partner name, the date and the open query must not.
        w.szvt->SetValue(10);
        w.cb->setChecked(false);
        w.sztt->setValue(QDate(2024, 1, 1));
        w.BitBtn2Click();
        QVERIFY(w.Edit1->text().isEmpty() && w.sztt->isEmpty() && !w.qryKereso->isOpen());
        QCOMPARE(w.szvt->Value(), 10.0);
        QVERIFY(!w.cb->isChecked());

        // A part of the invoice number is enough to find the invoice. This search runs with the
        // tick off and the amount lower bound of 10 left over from before, and only A-120 contains
        // "A-1".
        w.Edit2->setText(QStringLiteral("A-1"));
        w.BitBtn1Click();
        w.BitBtn3Click();
        QCOMPARE(w.Szamlaszam, QStringLiteral("A-120"));
        QCOMPARE(w.PartnerId, 4);

        // Choosing without any search hands back an empty invoice number and partner 0.
        TfrmSzlaker empty;
        empty.SzlaIrany = QStringLiteral("BE");
        empty.BitBtn3Click();
        QCOMPARE(empty.Szamlaszam, QString());
        QCOMPARE(empty.PartnerId, 0);
    }

    // Outgoing invoices and their items.
    void outgoing()
    {
        // The triggers on the outgoing invoice tables are off while the rows are inserted
        // directly. The names returned are the ones switched back on afterwards.
        const QStringList off = switchOffTriggers({QStringLiteral("KISZLAF"), QStringLiteral("KISZLAT")});
        execAll({QStringLiteral("insert into KISZLAF (THAZID, EV, ID, BIZSZAM, SZAMLASZAM, "
                                "PARTNERID, SZLATELJ, SZLAKELT, FIZHAT, BRUTTOFT) values (1, 2024, "
                                "1, 200001, 'K-200001/2024', 3, '2024.03.01', '2024.03.01', "
                                "'2024.03.09', 900)"),
                 QStringLiteral("insert into KISZLAT (THAZID, EV, BIZSZAM, TETEL, MGJ, BRUTTOFT) "
                                "values (1, 2024, 200001, 1, 'Bérleti díj', 900)"),
                 QStringLiteral("insert into PNTL (ID, EV, THAZID, MPS, BIZSZAM, SZAMLASZAM, "
                                "PARTNERID, TFT, KFT) values (gen_id(PNTL_GEN_ID, 1), 2024, 1, "
                                "'K', 200001, 'K-200001/2024', 3, 900, 0)")});
        switchOnTriggers(off);
        TfrmSzlaker w;
        w.SzlaIrany = QStringLiteral("KI");
        // With direction "KI" and no conditions, the search lists only the outgoing invoice.
        w.BitBtn1Click();
        QCOMPARE(w.qryKereso->rowCount(), 1);
        QCOMPARE(w.qryTetel->value(QStringLiteral("MGJ")).toString(), QStringLiteral("Bérleti díj"));
        w.BitBtn3Click();
        QCOMPARE(w.Szamlaszam, QStringLiteral("K-200001/2024"));
        QCOMPARE(w.PartnerId, 3);
    }

    // An item dialog's "..." stands its payer lookup on the invoice chosen in the search.
    void itemDialogPicksTheInvoice()
    {
        // The payer list of condominium 1, keyed by PONTID. The combo shows SZAMLASNEV and stores
        // PONTID.
        Dataset payers;
        payers.setSql(QStringLiteral("select * from BESZLA0 where THAZID = 1 order by SZAMLASNEV"));
        payers.setKeyField(QStringLiteral("PONTID"));
        payers.open();
        QCOMPARE(payers.rowCount(), 2);
        DbLookupCombo id;
        id.setListSource(&payers, QStringLiteral("PONTID"), QStringLiteral("SZAMLASNEV"));
        // Registers the handler for the modal search dialog that pickInvoice opens. The handler
        // checks that true opened it for incoming invoices, then searches for A-120 and chooses
        // it.
        onDialog<TfrmSzlaker>([](TfrmSzlaker& d) {
            QCOMPARE(d.SzlaIrany, QStringLiteral("BE"));
            d.Edit2->setText(QStringLiteral("A-120"));
            d.BitBtn1Click();
            d.BitBtn3Click();
        });
        // After the dialog closes, the combo's key must be the PONTID of the payer row whose
        // invoice number is A-120.
        BnkDialogs::pickInvoice(nullptr, true, &payers, &id);
        const int row = payers.findRow(QStringLiteral("SZAMLASZAM"), QStringLiteral("A-120"));
        QVERIFY(row >= 0);
        QCOMPARE(id.keyValue().toInt(), payers.value(row, QStringLiteral("PONTID")).toInt());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstSzlaker)
#include "tst_szlaker.moc"

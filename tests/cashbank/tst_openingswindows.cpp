// The opening-balance windows driven offscreen: the year in which the management began is
// the only one that changes openings; a bank or cash desk opening shows credit minus debit,
// one row per account, and statements and cash days follow it after a save and a delete;
// an owner's opening goes to the relationship chosen; journal-ledger openings share one
// document.
#include "cashbank/cashbankcommands.h"
#include "cashbank/frmalbnyito.h"
#include "cashbank/frmbnknyito.h"
#include "cashbank/frmnfknyito.h"
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"
#include "tests/support/basedata.h"
#include "tests/support/clerkinput.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace
{

using mdtest::count;
using mdtest::exec;

QVariant value(const QString& sql, const QVariantList& binds = {})
{
    return Session::conn().scalar(sql, binds);
}

// Condominium 1, books from 2024.01.01, single entry; a bank account (1), a cash desk (6);
// a statement of the account and a day of the desk after the start.
void fixture()
{
    regrows::thaz(1, QStringLiteral("Próba ház"));
    exec(QStringLiteral("update THAZ set KEZELES_KEZD = '2024.01.01' where ID = 1"));
    exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
                        "values (1, 1, 'OTP', '111111112222222233333333', 0, 1)"));
    exec(QString::fromUtf8("insert into SAJAT_BANKOK (ID, BANKID, NEV, THAZID) "
                           "values (6, null, 'Házipénztár', 1)"));
    for (auto [id, account, nj] : {std::tuple{21, 1, "B"}, std::tuple{31, 6, "P"}})
        exec(QStringLiteral("insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, "
                            "NYITO, TARTOZIK, KOVETEL, ZARO, EV) values (?, 1, ?, ?, "
                            "'2024.01.10', 1, 0, 500, 100, 400, 2024)"),
             {id, account, QLatin1String(nj)});
}

struct Ctx {
    Fixture f;
    explicit Ctx(int year = 2024)
    {
        fixture();
        AktThazId = 1;
        AktEv = year;
        AktFkvTipus = 0;
        Dialogs::clearShown();
        f.start();
    }
};

double closing(int headId)
{
    return value(QStringLiteral("select ZARO from BNKSUM where ID = ?"), {headId}).toDouble();
}

} // namespace

class TstOpeningsWindows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // Outside the year of the management start, and after the management ended, openings
    // are only shown: no new, change or delete, by button or key, also after a cancel.
    void onlyTheStartYearChanges_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<bool>("changes");
        QTest::newRow("start year") << 2024 << false << true;
        QTest::newRow("next year") << 2025 << false << false;
        QTest::newRow("management ended") << 2024 << true << false;
    }
    void onlyTheStartYearChanges()
    {
        QFETCH(int, year);
        QFETCH(bool, ended);
        QFETCH(bool, changes);
        Ctx c(year);
        exec(QStringLiteral("insert into KARTON (ID, THAZID, NJ, BIZDATUM, BNKID, TFT, KFT) "
                            "values (900, 1, 'N', '2024.01.01', 6, 0, 100)"));
        if (ended)
            exec(QStringLiteral("update THAZ set KEZELES_VEGE = '2024.06.30' where ID = 1"));
        TFrmPztnyito w;
        showActive(w);
        QCOMPARE(w.list()->rowCount(), 1);
        QCOMPARE(w.newBtn->isEnabled(), changes);
        QCOMPARE(w.edit->isEnabled(), changes);
        QCOMPARE(w.del->isEnabled(), changes);
        QTest::keyClick(w.Grid, Qt::Key_Insert);
        QCOMPARE(w.EditMode, changes ? 1 : 0);
        if (changes) {
            w.CancelbtnClick();
            QCOMPARE(w.EditMode, 0);
            QVERIFY(w.newBtn->isEnabled());
        }
        if (changes)
            Dialogs::pushAnswer(true);
        QTest::keyClick(w.Grid, Qt::Key_Delete);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON")), changes ? 0 : 1);
    }

    // A bank opening: credit 120 000 and debit 20 000 show 100 000; the row keeps them on
    // their sides, the list shows the balance and the statement opens with it. A second
    // "Új" for the account rewrites its row. Deleting it starts the statement from zero.
    void bankOpeningRechainsStatements()
    {
        Ctx c;
        TFrmBnknyito w;
        showActive(w);
        QVERIFY(w.list()->isEmpty());
        w.newClick();
        QCOMPARE(w.datum->value(), QDate(2024, 1, 1));
        w.Bankok->setKeyValue(1);
        QCOMPARE(w.BankokExit(), QString());
        QCOMPARE(w.bankszam->text(), QStringLiteral("11111111-22222222-33333333"));
        w.tartozik->SetValue(120000);
        w.kovetel->SetValue(20000);
        QCOMPARE(w.nyito->Value(), 100000.0);
        w.OKbtnClick();
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w.EditMode, 0);
        QCOMPARE(w.list()->rowCount(), 1);
        QCOMPARE(w.list()->value(QStringLiteral("NYITO")).toDouble(), 100000.0);
        QCOMPARE(value(QStringLiteral("select KFT from KARTON where NJ = 'N'")).toDouble(),
                 120000.0);
        QCOMPARE(value(QStringLiteral("select TFT from KARTON where NJ = 'N'")).toDouble(),
                 20000.0);
        QCOMPARE(closing(21), 100400.0);

        w.newClick();
        w.Bankok->setKeyValue(1);
        w.tartozik->SetValue(5000);
        w.OKbtnClick();
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where NJ = 'N'")), 1);
        QCOMPARE(closing(21), 5400.0);
        QCOMPARE(w.tartozik->Value(), 5000.0);

        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where NJ = 'N'")), 0);
        QCOMPARE(closing(21), 400.0);
    }

    // A cash desk opening in whole forints re-chains the desk's days, so does its deletion;
    // a missing desk is refused and the typed amounts stay for another try.
    void cashOpeningRechainsDays()
    {
        Ctx c;
        TFrmPztnyito w;
        showActive(w);
        w.newClick();
        w.tartozik->SetValue(3000);
        w.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: A pénztár megadása kötelező!"));
        QCOMPARE(w.EditMode, 1);
        QCOMPARE(w.tartozik->Value(), 3000.0);
        w.Bankok->setKeyValue(6);
        w.OKbtnClick();
        QCOMPARE(w.EditMode, 0);
        QCOMPARE(closing(31), 3400.0);
        QCOMPARE(w.list()->value(QStringLiteral("NEV")).toString(),
                 QString::fromUtf8("Házipénztár"));
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(closing(31), 400.0);
        QVERIFY(w.list()->isEmpty());
    }

    // As a clerk enters an opening with the mouse and keys: "Nyitó pénzkészlet" takes no
    // typing (500 000 typed after a click on it goes nowhere) and always shows jóváírás -
    // terhelés; keys typed after a click on it, or on the read-only date (the cash desk) or
    // account number (the bank), land nowhere, neither after typing into "Nyitó terhelés"
    // nor with the mouse passing over "Nyitó jóváírás" on its way. What "Elfogad" stores is
    // what the window shows.
    void openingAsTheClerkEntersIt_data()
    {
        QTest::addColumn<bool>("bank");
        QTest::newRow("bank") << true;
        QTest::newRow("cash desk") << false;
    }
    void openingAsTheClerkEntersIt()
    {
        QFETCH(bool, bank);
        Ctx c;
        std::unique_ptr<TFrmSzamlanyito> w;
        if (bank)
            w = std::make_unique<TFrmBnknyito>();
        else
            w = std::make_unique<TFrmPztnyito>();
        showActive(*w);
        clerk::click(w->newBtn);
        w->Bankok->setKeyValue(bank ? 1 : 6);
        QCOMPARE(w->BankokExit(), QString());

        clerk::click(w->nyito);
        clerk::typeKeys(QStringLiteral("500000"));
        QCOMPARE(w->nyito->Value(), 0.0);

        clerk::click(w->tartozik);
        clerk::typeKeys(QStringLiteral("120000"));
        QCOMPARE(w->nyito->Value(), 120000.0);
        clerk::click(w->kovetel);
        clerk::typeKeys(QStringLiteral("20000"));
        QCOMPARE(w->nyito->Value(), 100000.0);

        // Typed into "Nyitó terhelés", then a click on a field that takes no keys.
        QWidget* readOnly = bank ? static_cast<QWidget*>(w->bankszam) : w->datum;
        for (QWidget* shownOnly : {static_cast<QWidget*>(w->nyito), readOnly}) {
            clerk::click(w->tartozik);
            clerk::click(w->kovetel);
            clerk::typeKeys(QStringLiteral("20000"));
            clerk::click(shownOnly);
            clerk::typeKeys(QStringLiteral("55"));
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus ? focus : w.get(), Qt::Key_PageUp);
            QVERIFY(!w->kovetel->hasFocus());
            QCOMPARE(w->kovetel->Value(), 20000.0);
            QCOMPARE(w->nyito->Value(), 100000.0);
        }

        // On its way to the read-only field the mouse passes over "Nyitó jóváírás".
        clerk::passOver(w->tartozik);
        clerk::click(readOnly);
        clerk::typeKeys(QStringLiteral("20260301"));
        QCOMPARE(w->tartozik->Value(), 120000.0);
        QCOMPARE(w->kovetel->Value(), 20000.0);
        QCOMPARE(w->datum->value(), QDate(2024, 1, 1));
        QVERIFY(!w->tartozik->hasFocus());

        const QString shown = w->nyito->text();
        QCOMPARE(shown, bank ? QStringLiteral("100 000,00") : QStringLiteral("100000"));
        clerk::click(w->OKbtn);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w->EditMode, 0);
        QCOMPARE(rows(QStringLiteral("select KFT, TFT, BIZDATUM from KARTON where NJ = 'N'")),
                 QStringList{"120000|20000|2024.01.01"});
        QCOMPARE(w->list()->value(QStringLiteral("NYITO")).toDouble(), 100000.0);
        QCOMPARE(w->nyito->text(), shown);
    }

    // A closed day stays as it was closed: with an opening of 5 000 the desk's day of 01.10
    // (in 500, out 3 500) closes at 2 000. Changing the opening to 0, or deleting it, would
    // leave it at -3 000: refused, naming the day and its would-be closing cash; the window
    // keeps the input in edit mode, and the opening and the day stay as they were. Reopened,
    // the day follows the change.
    void cashOpeningKeepsAClosedDay()
    {
        Ctx c;
        exec(QStringLiteral("update BNKSUM set KOVETEL = 3500, ZARO = -3000 where ID = 31"));
        TFrmPztnyito w;
        showActive(w);
        w.newClick();
        w.Bankok->setKeyValue(6);
        w.tartozik->SetValue(5000);
        w.OKbtnClick();
        QCOMPARE(w.EditMode, 0);
        exec(QStringLiteral("update BNKSUM set ZART = 1 where ID = 31"));
        const auto state = [] {
            return rows(QStringLiteral("select NYITO, TARTOZIK, KOVETEL, ZARO, ZART from BNKSUM "
                                       "where ID = 31")) +
                   rows(QStringLiteral("select TFT, KFT from KARTON where NJ = 'N'"));
        };
        const QStringList before = state();
        QCOMPARE(before, (QStringList{"5000|500|3500|2000|1", "0|5000"}));
        const QString refusal = QString::fromUtf8(
            "error: A nyitó pénzkészlet nem %1: a(z) 2024.01.10-i lezárt pénztári nap záró "
            "pénzkészlete -3 000,00 Ft lenne. A pénztárban nem lehet 0 Ft-nál kevesebb pénz: "
            "ellenőrizze a nyitó pénzkészletet.");

        w.editClick();
        w.tartozik->SetValue(0);
        w.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(), refusal.arg(QString::fromUtf8("menthető")));
        QCOMPARE(w.EditMode, 2);
        QCOMPARE(w.tartozik->Value(), 0.0);
        QCOMPARE(state(), before);
        w.CancelbtnClick();

        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(Dialogs::lastShown(), refusal.arg(QString::fromUtf8("törölhető")));
        QCOMPARE(state(), before);
        QCOMPARE(w.list()->rowCount(), 1);

        exec(QStringLiteral("update BNKSUM set ZART = 0 where ID = 31"));
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(state(), (QStringList{"0|500|3500|-3000|0"}));
    }

    // A cash desk's opening stands on the start of bookkeeping and its days re-chain from
    // there, whatever date the field was given: with an opening of 7 500 the closed days
    // 01.10 (+400) and 02.05 (-7 000) close at 7 900 and 900. A date after 02.05 put into the
    // read-only field changes nothing: lowering the opening to 5 000 is refused naming 02.05
    // with the opening's text, the window keeping the input, nothing stored changed; raising
    // it to 9 000 re-chains both days and the row stays on 2024.01.01.
    void cashOpeningFromTheStart_data()
    {
        QTest::addColumn<double>("opening");
        QTest::addColumn<QString>("refusal"); // empty: taken
        QTest::addColumn<QStringList>("days");
        QTest::newRow("lowered below the closed 02.05")
            << 5000.0
            << QString::fromUtf8(
                   "error: A nyitó pénzkészlet nem menthető: a(z) 2024.02.05-i lezárt pénztári "
                   "nap záró pénzkészlete -1 600,00 Ft lenne. A pénztárban nem lehet 0 Ft-nál "
                   "kevesebb pénz: ellenőrizze a nyitó pénzkészletet.")
            << QStringList{"7500|7900|1", "7900|900|1", "2024.01.01|0|7500"};
        QTest::newRow("raised") << 9000.0 << QString()
                                << QStringList{"9000|9400|1", "9400|2400|1", "2024.01.01|0|9000"};
    }
    void cashOpeningFromTheStart()
    {
        QFETCH(double, opening);
        QFETCH(QString, refusal);
        QFETCH(QStringList, days);
        Ctx c;
        exec(QStringLiteral("insert into BNKSUM (ID, THAZID, BANKID, NJ, BANKNAP, BANKNAPLO, "
                            "NYITO, TARTOZIK, KOVETEL, ZARO, EV) values (32, 1, 6, 'P', "
                            "'2024.02.05', 2, 0, 0, 7000, 0, 2024)"));
        TFrmPztnyito w;
        showActive(w);
        w.newClick();
        QVERIFY(w.datum->isReadOnly());
        w.Bankok->setKeyValue(6);
        w.tartozik->SetValue(7500);
        w.OKbtnClick();
        exec(QStringLiteral("update BNKSUM set ZART = 1 where NJ = 'P'"));
        const auto state = [] {
            return rows(QStringLiteral("select NYITO, ZARO, ZART from BNKSUM where NJ = 'P' "
                                       "order by BANKNAP")) +
                   rows(QStringLiteral("select BIZDATUM, TFT, KFT from KARTON where NJ = 'N'"));
        };
        QCOMPARE(state(), (QStringList{"7500|7900|1", "7900|900|1", "2024.01.01|0|7500"}));

        w.editClick();
        QCOMPARE(w.datum->value(), QDate(2024, 1, 1));
        w.datum->setValue(QDate(2024, 2, 10));
        w.tartozik->SetValue(opening);
        Dialogs::clearShown();
        w.OKbtnClick();
        QCOMPARE(Dialogs::shown(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        QCOMPARE(state(), days);
        QCOMPARE(w.EditMode, refusal.isEmpty() ? 0 : 2);
        QCOMPARE(w.tartozik->Value(), opening);
        if (refusal.isEmpty())
            QCOMPARE(w.datum->value(), QDate(2024, 1, 1));
    }

    // The owner's opening goes to the relationship chosen, also when the unit lists a former
    // owner first; the date must be the start of bookkeeping; a deletion re-positions on the
    // next name.
    void ownerOpeningToTheChosenOwner()
    {
        Ctx c;
        regrows::unit(10, 1, QStringLiteral("1"));
        regrows::unitSet(10, QStringLiteral("NEV"), QStringLiteral("A lakás"));
        regrows::person(100, QStringLiteral("Régi Rita"));
        regrows::person(101, QStringLiteral("Új Ubul"));
        regrows::link(1, 1, 10, 100, QStringLiteral("Régi Rita"), 0);
        exec(QStringLiteral("update ALB_LAKO_KAPCS set AKTIV = 0 where ID = 1"));
        regrows::link(2, 1, 10, 101, QString::fromUtf8("Új Ubul"), 1);
        exec(QStringLiteral(
            "insert into KTGH (ID, KOD, NEV, THAZ_ID) values (7, 'K7', 'Lépcső', 1)"));
        regrows::unitSet(10, QStringLiteral("KTGH_ID"), 7);
        TFrmAlbnyito w;
        showActive(w);
        QCOMPARE(w.qryLakocim->rowCount(), 2);
        for (int lako : {101, 100}) {
            w.newClick();
            QVERIFY(!w.datum->isEnabled());
            const int row = w.qryLakocim->findRow(QStringLiteral("LAKO_ID"), lako);
            w.Albetet->setKeyValue(w.qryLakocim->value(row, QStringLiteral("ID")));
            QCOMPARE(w.AlbetetExit(), QString());
            QCOMPARE(w.Koltseghely->keyValue().toInt(), 7);
            w.tart->SetValue(lako == 101 ? 5000 : 0);
            w.Kov->SetValue(lako == 101 ? 0 : 3000);
            w.OKbtnClick();
            QCOMPARE(w.EditMode, 0);
        }
        QCOMPARE(value(QStringLiteral("select TFT from KARTON where LAKOID = 101")).toDouble(),
                 5000.0);
        QCOMPARE(value(QStringLiteral("select KFT from KARTON where LAKOID = 100")).toDouble(),
                 3000.0);
        QCOMPARE(value(QStringLiteral("select KTGH from KARTON where LAKOID = 100")).toInt(), 7);

        // The list by name: "Régi" before "Új"; the debt shows as such.
        w.list()->first();
        QCOMPARE(w.list()->value(QStringLiteral("LAKOID")).toInt(), 100);
        QCOMPARE(w.list()->value(QStringLiteral("ELOJELNYITO")).toString(),
                 QString::fromUtf8("Túlfizetés: "));
        QCOMPARE(w.list()->value(QStringLiteral("ABSNYITO")).toDouble(), 3000.0);
        w.editClick();
        QVERIFY(w.datum->isEnabled());
        w.datum->setValue(QDate(2024, 2, 1));
        QCOMPARE(w.datumExit(),
                 QString::fromUtf8("Nem adhat meg a Társasházi adatlapon rögzített Könyvelés "
                                   "kezdő dátumától (2024.01.01) eltérő időpontot!"));
        w.OKbtnClick();
        QCOMPARE(w.EditMode, 2);
        w.CancelbtnClick();

        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where NJ = 'N'")), 1);
        QCOMPARE(w.list()->value(QStringLiteral("LAKOID")).toInt(), 101);
    }

    // Journal-ledger openings: the first line makes the opening document, a new line joins
    // the document of the line the list stands on; an empty row is refused.
    void journalLedgerOpenings()
    {
        Ctx c;
        exec(QStringLiteral("insert into NFK (ID, OSZLOP, NEV) values (903, 3, 'Bank')"));
        exec(QStringLiteral("insert into ROVAT (ID, ROVAT, NEV, NFK) values (31, 1, 'Bank', 903)"));
        exec(
            QStringLiteral("insert into ROVAT (ID, ROVAT, NEV, NFK) values (32, 2, 'Bank2', 903)"));
        TFrmNfknyito w;
        showActive(w);
        w.newClick();
        QCOMPARE(w.datum->value(), QDate(2024, 1, 1));
        w.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(), QString::fromUtf8("error: A mező kitöltése kötelező!"));
        QCOMPARE(w.EditMode, 1);
        w.CancelbtnClick();
        for (int rovat : {31, 32}) {
            w.newClick();
            w.Rovat->setKeyValue(rovat);
            w.Nyito->SetValue(rovat * 100);
            w.OKbtnClick();
            QCOMPARE(w.EditMode, 0);
        }
        QCOMPARE(count(QStringLiteral("select count(*) from FKVKARTON where NJ = 'N'")), 2);
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ where NJ = 'N'")), 1);
        QCOMPARE(w.list()->rowCount(), 2);
        QCOMPARE(w.list()->value(QStringLiteral("FKVID")).toInt(), 32);

        // Sorted by "Rovat": deleting row 1 leaves the list on row 2.
        w.list()->first();
        QCOMPARE(w.list()->value(QStringLiteral("ROVAT")).toInt(), 1);
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(w.list()->rowCount(), 1);
        QCOMPARE(w.list()->value(QStringLiteral("ROVAT")).toInt(), 2);
        QCOMPARE(w.Rovat->keyValue().toInt(), 32);
    }

    // A double-entry condominium does not open the journal-ledger openings.
    void journalLedgerOpeningsOnlySingleEntry()
    {
        Ctx c;
        registerCashbankCommands();
        AktFkvTipus = 1;
        QVERIFY(!CommandTable::run(QStringLiteral("Naplfknyvnyitadatai1"), nullptr));
        QCOMPARE(Dialogs::lastShown(),
                 QString::fromUtf8("info: Csak egyszeres könyvelés esetén használható"));
    }

    // A save the database refuses keeps the edit mode and what was typed.
    void refusedSaveKeepsTheInput()
    {
        Ctx c;
        regrows::unit(10, 1, QStringLiteral("1"));
        regrows::person(100, QStringLiteral("Kiss Anna"));
        regrows::link(1, 1, 10, 100, QStringLiteral("Kiss Anna"));
        exec(QStringLiteral("create exception TEST_REFUSAL 'Nem lehet'"));
        exec(QStringLiteral("create trigger KARTON_REFUSES for KARTON active before insert "
                            "position 99 as begin exception TEST_REFUSAL; end"));
        TFrmAlbnyito w;
        showActive(w);
        w.newClick();
        w.Albetet->setKeyValue(1);
        w.tart->SetValue(1234);
        w.Mgj->setText(QStringLiteral("áthozat"));
        w.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Nem lehet"));
        QCOMPARE(w.EditMode, 1);
        QCOMPARE(w.tart->Value(), 1234.0);
        QCOMPARE(w.Mgj->text(), QStringLiteral("áthozat"));
        QCOMPARE(w.Albetet->keyValue().toInt(), 1);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON")), 0);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstOpeningsWindows)
#include "tst_openingswindows.moc"

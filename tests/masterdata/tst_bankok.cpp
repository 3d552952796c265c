// Banks, own bank accounts and cash desks.
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/controls/codetable.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/maskedtext.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "masterdata/frmbankok.h"
#include "masterdata/frmpenztarak.h"
#include "masterdata/frmsajatbankok.h"
#include "masterdata/masterdatacommands.h"
#include "tests/masterdata/testsql.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using TestSql::count;
using TestSql::exec;

namespace
{

// Inserts one BANKOK row from its key, short name and full name; accounts() adds both banks before
// any account refers to them.
void addBank(int id, const QString& rovid, const QString& nev)
{
    exec(QStringLiteral("insert into BANKOK (ID, ROVIDNEV, NEV) values (?, ?, ?)"),
         {id, rovid, nev});
}

// Condominium 1: a bank account "Elszámolási" and a cash desk "Pénztár"; condominium 2: none.
void accounts()
{
    // Only bank 1 is referenced by an account. Bank 2 stays free, so aBankInUseIsNotDeleted has
    // one bank it cannot delete and one it can.
    addBank(1, QStringLiteral("OTP"), QStringLiteral("OTP Bank"));
    addBank(2, QStringLiteral("K&H"), QStringLiteral("K&H Bank"));
    // Account 101 holds TIPUS 0 and a 24-digit number; the uniqueness tests reuse exactly this
    // number as the taken one.
    exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
                        "values (101, 1, 'Elszámolási', '117000001111111100000000', 0, 1)"));
    // Row 102 has a null BANKID, an empty BANKSZAM and TIPUS 6. The tests treat this shape as a
    // cash desk, and cashDesksAreKeptThroughTheProcedures stores new desks the same way.
    exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID, "
                        "KONYVKAPCS) values (102, null, 'Pénztár', '', 6, 1, 0)"));
}

// The current condominium 1 and employee 5, whose base role holds the given rights.
void condominiumAndUser(const QList<int>& rights)
{
    // Condominium 1 with code A1. menuOpensTheWindows later reads its LISTAS through THAZ_VIEW to
    // build the expected window captions.
    exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, FKV_TIPUS, "
                        "KEZELES_VEGE) values (1, 'A1', 'Alma', '1111', 'Budapest', 'Fő utca', "
                        "'1', 0, '1899.12.30')"));
    // buttonsFollowTheRights sets AktUserId to 5 to match this user, so the rights passed here are
    // the ones the windows check.
    addTestUser(rights);
}

// Leaves a field by Tab and lets its check run.
void leave(QWidget* field)
{
    // The Tab makes the field lose focus, which fires its exit check. settle() then lets the
    // resulting message and focus change happen before the caller asserts.
    QTest::keyClick(field, Qt::Key_Tab);
    settle();
}

} // namespace

class TstBankok : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        // Each test compares Dialogs::shown() against only its own messages, so the record is
        // emptied first. AktThazId 1 makes condominium 1 current, and pickersReturnTheCurrentRow
        // overrides it per row.
        Dialogs::clearShown();
        AktThazId = 1;
    }
    void cleanup()
    {
        // Login checking and the user are switched off after every test, so the rights set by
        // buttonsFollowTheRights do not reach later tests.
        JogKellBe = false;
        AktUserId = 0;
    }

    // id is the key of the row being edited, or 0 for a new row. The rows show that the check
    // ignores letter case, also counts bank accounts of the same condominium, skips the row
    // itself, and ignores other condominiums.
    void cashDeskNamesAreUniqueWithinTheCondominium_data()
    {
        QTest::addColumn<int>("thaz");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("nev");
        QTest::addColumn<bool>("refused");
        QTest::newRow("another cash desk's name") << 1 << 0 << "Pénztár" << true;
        QTest::newRow("in other letter case") << 1 << 0 << "PÉNZTÁR" << true;
        QTest::newRow("a bank account's name") << 1 << 0 << "elszámolási" << true;
        QTest::newRow("the desk keeps its own name") << 1 << 102 << "Pénztár" << false;
        QTest::newRow("another condominium") << 2 << 0 << "Pénztár" << false;
        QTest::newRow("a new name") << 1 << 0 << "Pénztár 2" << false;
    }
    void cashDeskNamesAreUniqueWithinTheCondominium()
    {
        QFETCH(int, thaz);
        QFETCH(int, id);
        QFETCH(QString, nev);
        QFETCH(bool, refused);
        TestDb db;
        accounts();
        // The named server-side check receives the row key, condominium and name. It returns the
        // refusal text, or an empty string when the name is free.
        const QString refusal = CodeTable::probe(QStringLiteral("IS_PENZTAR_DUPLICATED"),
                                                 {{QStringLiteral("ID"), id},
                                                  {QStringLiteral("THAZID"), thaz},
                                                  {QStringLiteral("NEV"), nev}});
        // A refusal must carry this exact text; a free name must give an empty string.
        QCOMPARE(refusal, refused ? QStringLiteral("Már van ilyen név!") : QString());
    }

    void accountNumbersAreUnique_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("bankszam");
        QTest::addColumn<bool>("refused");
        // With id 0 the number clashes with account 101. With id 101 the same number is the row's
        // own. An empty number passes even though desk 102 also holds '', so empty numbers are not
        // compared.
        QTest::newRow("taken") << 0 << "117000001111111100000000" << true;
        QTest::newRow("its own") << 101 << "117000001111111100000000" << false;
        QTest::newRow("a cash desk's empty number") << 0 << "" << false;
    }
    void accountNumbersAreUnique()
    {
        QFETCH(int, id);
        QFETCH(QString, bankszam);
        QFETCH(bool, refused);
        TestDb db;
        accounts();
        const QString refusal =
            CodeTable::probe(QStringLiteral("IS_SAJATBANKOK_DUPLICATED"),
                             {{QStringLiteral("ID"), id}, {QStringLiteral("BANKSZAM"), bankszam}});
        // Only whether a refusal came back is checked, not its wording.
        QCOMPARE(refusal.isEmpty(), !refused);
    }

    void accountsWithBankDaysStay()
    {
        TestDb db;
        accounts();
        // The BNKSUM row refers to account 101 by its BANKID, so deleting 101 must fail with
        // DbError. Desk 102 has no such row and is removed, leaving one row.
        exec(
            QStringLiteral("insert into BNKSUM (ID, THAZID, BANKID, EV) values (1, 1, 101, 2024)"));
        QVERIFY_THROWS_EXCEPTION(DbError, CodeTable::remove(QStringLiteral("SAJAT_BANKOK_DELETE"),
                                                            {{QStringLiteral("ID"), 101}}));
        CodeTable::remove(QStringLiteral("SAJAT_BANKOK_DELETE"), {{QStringLiteral("ID"), 102}});
        QCOMPARE(count(QStringLiteral("select count(*) from SAJAT_BANKOK")), 1);
    }

    void banksAreKeptByTheirNames()
    {
        Fixture f;
        accounts();
        f.start();
        TFrmBankok w;
        showActive(w);
        // Sorted by the short name.
        QCOMPARE(w.list()->value(QStringLiteral("ROVIDNEV")).toString(), QStringLiteral("K&H"));
        // The lowercase "otp" still clashes with the existing short name OTP, so the short-name
        // check ignores case. Return leaves the field, which triggers the check.
        QTest::keyClick(w.Grid, Qt::Key_Insert);
        typeKeys(QStringLiteral("otp"), w.Rovidnev);
        QTest::keyClick(w.Rovidnev, Qt::Key_Return);
        settle();
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("error: Ilyen rövidnevű pénzintézet már van!")});
        // After the refusal, focus goes back to the short-name field for another try.
        QCOMPARE(QApplication::focusWidget(), w.Rovidnev);
        w.Rovidnev->setText(QStringLiteral("MBH"));
        w.Nev->setText(QStringLiteral("MBH Bank"));
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();
        // A successful accept ends edit mode. The new bank becomes the current row and the table
        // grows from 2 to 3.
        QCOMPARE(w.EditMode, 0);
        QCOMPARE(w.list()->value(QStringLiteral("NEV")).toString(), QStringLiteral("MBH Bank"));
        QCOMPARE(count(QStringLiteral("select count(*) from BANKOK")), 3);
    }

    void aBankInUseIsNotDeleted()
    {
        Fixture f;
        accounts();
        f.start();
        TFrmBankok w;
        showActive(w);
        // OTP is used by account 101, so the delete shows an information message instead of
        // deleting. pushAnswer(true) answers the confirmation question yes.
        QVERIFY(w.list()->locate(QStringLiteral("ROVIDNEV"), QStringLiteral("OTP")));
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A pénzintézet nem törölhető!"));
        QCOMPARE(count(QStringLiteral("select count(*) from BANKOK")), 2);

        QVERIFY(w.list()->locate(QStringLiteral("ROVIDNEV"), QStringLiteral("K&H")));
        Dialogs::pushAnswer(true);
        w.delClick();
        // K&H is unused and goes. The cursor then lands on OTP, the only bank left.
        QCOMPARE(count(QStringLiteral("select count(*) from BANKOK")), 1);
        QCOMPARE(w.list()->value(QStringLiteral("ROVIDNEV")).toString(), QStringLiteral("OTP"));
    }

    void menuOpensTheWindows_data()
    {
        QTest::addColumn<QString>("item");
        // item is the command name passed to CommandTable::run. Captions containing %1 get the
        // condominium's LISTAS filled in before comparing.
        QTest::addColumn<QString>("caption"); // "%1": the condominium's list name
        QTest::newRow("own accounts") << "Sajtbankok1"
                                      << "Kódtárak/Pénzintézetek,Pénztárak/Saját Bankok - %1";
        QTest::newRow("condominium accounts") << "TrsashziFolyszmlk1"
                                              << "Folyószámlák - %1";
        QTest::newRow("cash desks") << "Pnztrak1"
                                    << "Kódtárak/Pénzintézetek,Pénztárak/Pénztárak";
    }
    void menuOpensTheWindows()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        Fixture f;
        condominiumAndUser({});
        accounts();
        f.start();
        dm->Tbl->open();
        registerMasterdataCommands();
        QString shown;
        int rows = -1;
        // The callback runs when a code-table window appears. It records the title and the row
        // count, then closes the window with backClick.
        whenShown<TCodeTableForm>([&](TCodeTableForm& w) {
            shown = w.windowTitle();
            rows = w.list()->rowCount();
            w.backClick();
        });
        QVERIFY(CommandTable::run(item, nullptr));
        const QString listas =
            TestSql::scalar(QStringLiteral("select LISTAS from THAZ_VIEW where ID = 1")).toString();
        QCOMPARE(shown, caption.contains(QLatin1String("%1")) ? caption.arg(listas) : caption);
        // Every window shows one row for condominium 1: the account list shows only 101, and the
        // cash-desk list shows only 102.
        QCOMPARE(rows, 1);
    }

    void buttonsFollowTheRights_data()
    {
        QTest::addColumn<bool>("login");
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<bool>("banks");
        QTest::addColumn<bool>("costCentres");
        // With login off, both buttons show whatever the rights are. With login on, right 231
        // shows the banks button, 251 the cost-centre button, and 1 both. Rights 232 and 233 show
        // neither.
        QTest::newRow("login off") << false << QList<int>{} << true << true;
        QTest::newRow("no right") << true << QList<int>{232, 233} << false << false;
        QTest::newRow("banks") << true << QList<int>{231} << true << false;
        QTest::newRow("cost centres") << true << QList<int>{251} << false << true;
        QTest::newRow("administrator") << true << QList<int>{1} << true << true;
    }
    void buttonsFollowTheRights()
    {
        QFETCH(bool, login);
        QFETCH(QList<int>, rights);
        QFETCH(bool, banks);
        QFETCH(bool, costCentres);
        Fixture f;
        condominiumAndUser(rights);
        f.start();
        // The login switch and the user are set before the windows are built. isVisibleTo is used
        // because the windows are never shown, and plain isVisible would be false regardless.
        JogKellBe = login;
        AktUserId = 5;
        TFrmSajatBankok own;
        QCOMPARE(own.btnbnk->isVisibleTo(&own), banks);
        QCOMPARE(own.ktgbtn->isVisibleTo(&own), costCentres);
        TFrmPenztarak desks;
        QCOMPARE(desks.ktgbtn->isVisibleTo(&desks), costCentres);
    }

    void ownAccountsAreKeptThroughTheProcedures()
    {
        Fixture f;
        accounts();
        // Cost centre 7 belongs to condominium 1 and cost centre 8 to condominium 2. The
        // cost-centre combo must offer only 7.
        exec(
            QStringLiteral("insert into KTGH (ID, KOD, NEV, THAZ_ID) values (7, 'K', 'Fűtés', 1)"));
        exec(QStringLiteral("insert into KTGH (ID, KOD, NEV, THAZ_ID) values (8, 'L', 'Lift', 2)"));
        f.start();
        TFrmSajatBankok w;
        showActive(w);
        // Only account 101 is listed; desk 102 belongs to the cash-desk window.
        QCOMPARE(w.list()->rowCount(), 1);
        QCOMPARE(w.Koltseghely->count(), 1);
        // Every account type but the credit account and the cash desk's: a row without a bank
        // is a cash desk, kept in its own window.
        QStringList offered;
        // The texts are sorted so the comparison does not depend on the combo's own order.
        for (int i = 0; i < w.Szamlatipus->count(); ++i)
            offered << w.Szamlatipus->itemText(i);
        offered.sort();
        QCOMPARE(offered, (QStringList{QStringLiteral("Egyéb bankszámla"),
                                       QStringLiteral("Elszámolási számla"),
                                       QStringLiteral("Felújítási alap számla"),
                                       QStringLiteral("Lekötött betét"),
                                       QStringLiteral("Megtakarítási számla")}));

        // Insert puts focus on the bank combo first. Leaving it empty gives the required-bank
        // error and keeps focus there.
        QTest::keyClick(w.Grid, Qt::Key_Insert);
        QCOMPARE(QApplication::focusWidget(), w.Bankok);
        leave(w.Bankok);
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("error: A bank megadása kötelező!")});
        QCOMPARE(QApplication::focusWidget(), w.Bankok);
        // Choosing the bank names the account after it.
        w.Bankok->setCurrentIndex(w.Bankok->findText(QStringLiteral("K&H Bank")));
        // Leaving the bank field copies the chosen bank's name into the account name.
        leave(w.Bankok);
        QCOMPARE(w.nev->text(), QStringLiteral("K&H Bank"));
        // Another account's number is refused; Accept does not pass a field never visited.
        MaskedText::setStored(w.Penzforgalmiszam, QStringLiteral("117000001111111100000000"));
        // The number was set with setStored, without the user visiting the field. Accept must
        // still run the uniqueness check and stay in edit mode 1.
        Dialogs::clearShown();
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("error: Ilyen számlaszámú bankszámla már van!")});
        QCOMPARE(w.EditMode, 1);
        // A fresh number passes, but the account type is still empty, so accept refuses and moves
        // focus to the type combo.
        MaskedText::setStored(w.Penzforgalmiszam, QStringLiteral("104000002222222200000000"));
        Dialogs::clearShown();
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("error: A bankszámla típus megadása kötelező!")});
        QCOMPARE(w.EditMode, 1);
        QCOMPARE(QApplication::focusWidget(), w.Szamlatipus);
        // Type key 1 is listed as "Felújítási alap számla". The database check that follows
        // confirms every stored column, including BANKID 2 from the combo and the name taken from
        // the bank.
        w.Szamlatipus->setKeyValue(1);
        w.Koltseghely->setKeyValue(7);
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();
        QCOMPARE(w.EditMode, 0);
        QCOMPARE(w.list()->rowCount(), 2);
        QCOMPARE(w.list()->value(QStringLiteral("SZAMLATIPUS")).toString(),
                 QStringLiteral("Felújítási alap számla"));
        const int id = w.list()->value(QStringLiteral("ID")).toInt();
        QCOMPARE(count(QStringLiteral("select count(*) from SAJAT_BANKOK where ID = ? and "
                                      "BANKID = 2 and BANKSZAM = '104000002222222200000000' and "
                                      "TIPUS = 1 and THAZID = 1 and KTGH = 7 and "
                                      "NEV = 'K&H Bank'"),
                       {id}),
                 1);

        // A change keeps the account's own number.
        QTest::keyClick(w.Grid, Qt::Key_Return);
        // Return on the grid opened the current row for change. Only the name changes, so the
        // number check sees the row's own ID and passes.
        w.nev->setText(QStringLiteral("Felújítási"));
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();
        QCOMPARE(w.EditMode, 0);
        QCOMPARE(TestSql::scalar(QStringLiteral("select NEV from SAJAT_BANKOK where ID = ?"), {id})
                     .toString(),
                 QStringLiteral("Felújítási"));

        // Deleting the new account leaves account 101 as the only row.
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(count(QStringLiteral("select count(*) from SAJAT_BANKOK where ID = ?"), {id}), 0);
        QCOMPARE(w.list()->rowCount(), 1);
    }

    void aBankAddedFromTheAccountsCanBeChosen()
    {
        Fixture f;
        accounts();
        f.start();
        TFrmSajatBankok w;
        showActive(w);
        // A new row is started first. The callback then adds MBH in the bank window opened by
        // btnbnkClick and closes it, after which the account's bank combo must list all three
        // banks.
        w.newClick();
        whenShown<TFrmBankok>([](TFrmBankok& b) {
            b.newClick();
            b.Rovidnev->setText(QStringLiteral("MBH"));
            b.Nev->setText(QStringLiteral("MBH Bank"));
            b.OKbtnClick();
            b.backClick();
        });
        w.btnbnkClick();
        QVERIFY(w.Bankok->findText(QStringLiteral("MBH Bank")) >= 0);
        QCOMPARE(w.Bankok->count(), 3);
    }

    void aCostCentreAddedFromTheWindowCanBeChosen()
    {
        Fixture f;
        accounts();
        f.start();
        registerMasterdataCommands();
        int opened = 0;
        // Registered after registerMasterdataCommands, this stub counts its calls and inserts cost
        // centre 9 for condominium 1. That lets the test see whether the combo reloads after the
        // button runs the command.
        CommandTable::registerOpener(QStringLiteral("Kltsghelyek1"), [&](const CommandContext&) {
            ++opened;
            exec(QStringLiteral("insert into KTGH (ID, KOD, NEV, THAZ_ID) values (9, 'V', "
                                "'Víz', 1)"));
        });
        TFrmPenztarak w;
        showActive(w);
        w.newClick();
        // No cost centres exist yet, so the combo starts empty.
        QCOMPARE(w.Koltseghely->count(), 0);
        w.ktgbtn->click();
        // The stub is removed right after the click, before any assertion can end the test.
        CommandTable::unregisterOpener(QStringLiteral("Kltsghelyek1"));
        QCOMPARE(opened, 1);
        QCOMPARE(w.Koltseghely->count(), 1);
    }

    void cashDesksAreKeptThroughTheProcedures()
    {
        Fixture f;
        accounts();
        // Desk 103 belongs to condominium 2, so its name must not block a desk of the same name in
        // condominium 1.
        exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID, "
                            "KONYVKAPCS) values (103, null, 'Házipénztár', '', 6, 2, 0)"));
        f.start();
        TFrmPenztarak w;
        showActive(w);
        // Only desk 102 is listed: 103 belongs to another condominium, and 101 is a bank account.
        QCOMPARE(w.list()->rowCount(), 1);
        QTest::keyClick(w.Grid, Qt::Key_Insert);
        // A new desk is prefilled with the name of desk 102. Accepting it unchanged is refused,
        // and the typed name stays in the field.
        QCOMPARE(w.Penztarnev->text(), QStringLiteral("Pénztár"));
        QCOMPARE(QApplication::focusWidget(), w.Penztarnev);
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();
        QCOMPARE(Dialogs::shown(), QStringList{QStringLiteral("error: Már van ilyen név!")});
        QCOMPARE(w.EditMode, 1);
        QCOMPARE(QApplication::focusWidget(), w.Penztarnev);
        QCOMPARE(w.Penztarnev->text(), QStringLiteral("Pénztár"));
        // The name of another condominium's desk is free here.
        w.Penztarnev->setText(QStringLiteral("Házipénztár"));
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();
        // The stored desk must have a null bank, an empty number, TIPUS 6, KONYVKAPCS 0, the
        // current condominium and no cost centre.
        QCOMPARE(w.EditMode, 0);
        QCOMPARE(w.list()->rowCount(), 2);
        const int id = w.list()->value(QStringLiteral("ID")).toInt();
        QCOMPARE(count(QStringLiteral("select count(*) from SAJAT_BANKOK where ID = ? and "
                                      "BANKID is null and BANKSZAM = '' and TIPUS = 6 and "
                                      "KONYVKAPCS = 0 and THAZID = 1 and KTGH is null"),
                       {id}),
                 1);
        Dialogs::pushAnswer(true);
        w.delClick();
        // After the new desk is deleted, condominium 1 is back to account 101 and desk 102.
        QCOMPARE(count(QStringLiteral("select count(*) from SAJAT_BANKOK where THAZID = 1")), 2);
    }

    void pickersReturnTheCurrentRow_data()
    {
        QTest::addColumn<bool>("desks");
        QTest::addColumn<int>("thaz");
        QTest::addColumn<int>("selected");
        // A picker returns the ID of its current row on leaving: 101 from the account list, 102
        // from the desk list, and 0 when condominium 2 has no desk.
        QTest::newRow("an account") << false << 1 << 101;
        QTest::newRow("a cash desk") << true << 1 << 102;
        QTest::newRow("no cash desk") << true << 2 << 0;
    }
    void pickersReturnTheCurrentRow()
    {
        QFETCH(bool, desks);
        QFETCH(int, thaz);
        QFETCH(int, selected);
        Fixture f;
        accounts();
        f.start();
        // The condominium is set before the window is built so that its list is filtered by it.
        AktThazId = thaz;
        std::unique_ptr<TCodeTableForm> w;
        if (desks)
            w = std::make_unique<TFrmPenztarak>();
        else
            w = std::make_unique<TFrmSajatBankok>();
        // Picker mode is switched on before showing. backClick then leaves with the current row's
        // ID in SelectedId.
        w->setPickerMode();
        showActive(*w);
        w->backClick();
        QCOMPARE(w->SelectedId, selected);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstBankok)
#include "tst_bankok.moc"

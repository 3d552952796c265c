// Banks, own bank accounts and cash desks.
#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "masterdata/codetable.h"
#include "masterdata/frmbankok.h"
#include "tests/masterdata/testsql.h"
#include "tests/masterdata/windowtest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using TestSql::count;
using TestSql::exec;

namespace {

void addBank(int id, const QString& rovid, const QString& nev)
{
    exec(QStringLiteral("insert into BANKOK (ID, ROVIDNEV, NEV) values (?, ?, ?)"),
         {id, rovid, nev});
}

// Condominium 1: a bank account "Elszámolási" and a cash desk "Pénztár"; condominium 2: none.
void accounts()
{
    addBank(1, QStringLiteral("OTP"), QStringLiteral("OTP Bank"));
    addBank(2, QStringLiteral("K&H"), QStringLiteral("K&H Bank"));
    exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
                        "values (101, 1, 'Elszámolási', '117000001111111100000000', 0, 1)"));
    exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID, "
                        "KONYVKAPCS) values (102, null, 'Pénztár', '', 6, 1, 0)"));
}

} // namespace

class TstBankok : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init()
    {
        Dialogs::clearShown();
        AktThazId = 1;
    }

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
        const QString refusal = CodeTable::probe(
            QStringLiteral("IS_PENZTAR_DUPLICATED"),
            {{QStringLiteral("ID"), id}, {QStringLiteral("THAZID"), thaz}, {QStringLiteral("NEV"), nev}});
        QCOMPARE(refusal, refused ? QStringLiteral("Már van ilyen név!") : QString());
    }

    void accountNumbersAreUnique_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("bankszam");
        QTest::addColumn<bool>("refused");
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
        const QString refusal = CodeTable::probe(
            QStringLiteral("IS_SAJATBANKOK_DUPLICATED"),
            {{QStringLiteral("ID"), id}, {QStringLiteral("BANKSZAM"), bankszam}});
        QCOMPARE(refusal.isEmpty(), !refused);
    }

    void accountsWithBankDaysStay()
    {
        TestDb db;
        accounts();
        exec(QStringLiteral("insert into BNKSUM (ID, THAZID, BANKID, EV) values (1, 1, 101, 2024)"));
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
        QTest::keyClick(w.Grid, Qt::Key_Insert);
        typeText(w.Rovidnev, QStringLiteral("otp"));
        QTest::keyClick(w.Rovidnev, Qt::Key_Return);
        settle();
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral("error: Ilyen rövidnevű pénzintézet már van!")});
        QCOMPARE(QApplication::focusWidget(), w.Rovidnev);
        w.Rovidnev->setText(QStringLiteral("MBH"));
        w.Nev->setText(QStringLiteral("MBH Bank"));
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();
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
        QVERIFY(w.list()->locate(QStringLiteral("ROVIDNEV"), QStringLiteral("OTP")));
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: A pénzintézet nem törölhető!"));
        QCOMPARE(count(QStringLiteral("select count(*) from BANKOK")), 2);

        QVERIFY(w.list()->locate(QStringLiteral("ROVIDNEV"), QStringLiteral("K&H")));
        Dialogs::pushAnswer(true);
        w.delClick();
        QCOMPARE(count(QStringLiteral("select count(*) from BANKOK")), 1);
        QCOMPARE(w.list()->value(QStringLiteral("ROVIDNEV")).toString(), QStringLiteral("OTP"));
    }
};

QTEST_MAIN(TstBankok)
#include "tst_bankok.moc"

// The partner register: proposed codes, masked numbers, the checks and the picker.
#include "core/controls/dblookupcombo.h"
#include "core/controls/maskedtext.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "masterdata/frmpartner.h"
#include "tests/masterdata/testsql.h"
#include "tests/masterdata/windowtest.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using TestSql::count;
using TestSql::exec;
using TestSql::scalar;


namespace {

// Inserts a partner with a fixed city, address and TIPUS 0, so the register's required fields are
// already set for rows that are only compared against.
void addPartner(int id, const QString& kod, const QString& nev)
{
    exec(QStringLiteral("insert into PARTNEREK (ID, KOD, NEV, VAROS, CIM, TIPUS) "
                        "values (?, ?, ?, 'Pécs', 'Fő tér 1.', 0)"),
         {id, kod, nev});
}

// A new partner with the required fields filled, the code as proposed.
void fillNew(TFrmPartner& w, const QString& nev)
{
    // newClick comes first and proposes the code; the name, city and address filled after it
    // satisfy the required checks, and the proposed code is left as it is.
    w.newClick();
    w.nev->setText(nev);
    w.varos->setText(QStringLiteral("Győr"));
    w.cim->setText(QStringLiteral("Baross út 2."));
}

} // namespace

class TstPartner : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Forgets the recorded dialogs before each test so every comparison sees only its own
    // messages.
    void init() { Dialogs::clearShown(); }

    // The proposal is the highest numeric code plus one, padded with zeros to three digits: "40"
    // and "7" give 41, shown as "041"; codes with letters are skipped, so "007" gives "008"; a
    // wider code is not cut, so "1234" gives "1235"; an empty register gives "001".
    void aNewPartnerGetsTheNextCode_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("empty register") << QStringList() << "001";
        QTest::newRow("after 40") << QStringList{"40", "7"} << "041";
        QTest::newRow("letters are not counted") << QStringList{"ABC", "007", "X99"} << "008";
        QTest::newRow("wider than three digits") << QStringList{"1234"} << "1235";
    }
    void aNewPartnerGetsTheNextCode()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, proposed);
        Fixture f;
        for (int i = 0; i < codes.size(); ++i)
            addPartner(i + 1, codes[i], QStringLiteral("Partner %1").arg(i));
        f.start();
        TFrmPartner w;
        showActive(w);
        // Insert on the grid starts a new record; it should be in mode 1 with the proposed code,
        // the first partner type and no bank chosen, or bank key 0.
        QTest::keyClick(w.Grid, Qt::Key_Insert);
        QCOMPARE(w.EditMode, 1);
        QCOMPARE(w.kod->text(), proposed);
        QCOMPARE(w.tipusIndex(), 0);
        QVERIFY(!w.bankid->hasValue() || w.bankid->keyValue().toInt() == 0);
    }

    // A row gives the typed digits, the expected refusal and the value stored in ADOSZAM; eleven
    // digits are accepted, an empty field is accepted and stored empty, and four digits are
    // refused.
    void theTaxNumberIsKeptAsItsDigits_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("stored");
        QTest::newRow("complete") << "12345678213" << "" << "12345678213";
        QTest::newRow("empty") << "" << "" << "";
        QTest::newRow("some digits")
            << "1234" << "error: Kérem ellenőrizze, hogy helyesen írta-e be az adószámot" << "";
    }
    void theTaxNumberIsKeptAsItsDigits()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refusal);
        QFETCH(QString, stored);
        Fixture f;
        f.start();
        TFrmPartner w;
        showActive(w);
        fillNew(w, QStringLiteral("Adós Bt."));
        w.adoszam->setFocus();
        typeKeys(typed, w.adoszam);
        // The mask shows a hyphen at display position 8, after the first eight digits, whether or
        // not all digits were typed.
        QCOMPARE(w.adoszam->displayText().mid(8, 1), QStringLiteral("-"));
        QTest::keyClick(w.adoszam, Qt::Key_Return);
        settle();
        // On a refusal focus goes back to adoszam, the digits typed so far are kept, and the test
        // ends without accepting the record.
        if (!refusal.isEmpty()) {
            QCOMPARE(Dialogs::shown(), QStringList{refusal});
            QCOMPARE(QApplication::focusWidget(), w.adoszam);
            QCOMPARE(MaskedText::stored(w.adoszam), typed);
            return;
        }
        QCOMPARE(Dialogs::shown(), QStringList());
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        settle();
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(w.EditMode, 0);
        // The stored value is compared with the typed digits, without the mask's separators.
        QCOMPARE(scalar(QStringLiteral("select ADOSZAM from PARTNEREK where NEV = 'Adós Bt.'"))
                     .toString(),
                 stored);
    }

    // An incomplete tax number, "123", is set directly, and the dialogs raised while moving focus
    // are cleared; leaving the bank account field with Return then has to report the tax number,
    // put focus back on adoszam and keep the typed account digits.
    void leavingTheAccountChecksTheTaxNumber()
    {
        Fixture f;
        f.start();
        TFrmPartner w;
        showActive(w);
        fillNew(w, QStringLiteral("Számla Kft."));
        MaskedText::setStored(w.adoszam, QStringLiteral("123"));
        w.bankszam->setFocus();
        settle();
        Dialogs::clearShown();
        typeKeys(QStringLiteral("1111222233334444"), w.bankszam);
        QTest::keyClick(w.bankszam, Qt::Key_Return);
        settle();
        QCOMPARE(Dialogs::shown(),
                 QStringList{QStringLiteral(
                     "error: Kérem ellenőrizze, hogy helyesen írta-e be az adószámot")});
        QCOMPARE(QApplication::focusWidget(), w.adoszam);
        QCOMPARE(MaskedText::stored(w.bankszam), QStringLiteral("1111222233334444"));
    }

    void aPartnerIsWrittenWithItsLookups()
    {
        Fixture f;
        exec(QStringLiteral("insert into BANKOK (ID, ROVIDNEV, NEV) values (3, 'OTP', 'OTP Bank')"));
        exec(QStringLiteral("insert into TEVEKENYSEG (ID, NEV) values (4, 'Kertész')"));
        exec(QStringLiteral("insert into TEVEKENYSEG (ID, NEV) values (5, 'Ács')"));
        f.start();
        // The shared Partnerek dataset is opened before the window, so the later findRow can show
        // that accepting a partner also refreshes it.
        f.tdm->Partnerek->open();
        TFrmPartner w;
        showActive(w);
        // Activities are offered by name in alphabetical order.
        QCOMPARE(w.tevekenyseg->itemText(0), QStringLiteral("Ács"));
        fillNew(w, QStringLiteral("Zöld Kert Kft."));
        w.bankid->setKeyValue(3);
        w.tevekenyseg->setKeyValue(4);
        // Partner type index 2 is expected to be stored as TIPUS 2.
        w.setTipusIndex(2);
        MaskedText::setStored(w.bankszam, QStringLiteral("117730161111111800000000"));
        MaskedText::setStored(w.irszam, QStringLiteral("9021"));
        w.kapcsnev->setText(QStringLiteral("Kiss Éva"));
        w.OKbtnClick();
        QCOMPARE(Dialogs::shown(), QStringList());
        const RowSet rs = Session::conn().select(
            QStringLiteral("select KOD, IRSZAM, TIPUS, BANKID, BANKSZAM, TEVEKENYSEG, KAPCSNEV "
                           "from PARTNEREK where NEV = 'Zöld Kert Kft.'"));
        QCOMPARE(rs.size(), 1);
        // The values follow the select's columns: KOD "001" as the first code of an empty
        // register, IRSZAM, TIPUS 2, BANKID 3, BANKSZAM as digits only, TEVEKENYSEG 4 and
        // KAPCSNEV.
        QCOMPARE(rs.rows[0], (QVariantList{QStringLiteral("001"), QStringLiteral("9021"), 2, 3,
                                           QStringLiteral("117730161111111800000000"), 4,
                                           QStringLiteral("Kiss Éva")}));
        QCOMPARE(w.list()->value(QStringLiteral("NEV")).toString(), QStringLiteral("Zöld Kert Kft."));
        // The shared partner list of open windows lists it at once.
        QVERIFY(f.tdm->Partnerek->findRow(QStringLiteral("NEV"), QStringLiteral("Zöld Kert Kft."))
                >= 0);

        // No bank chosen is stored without a value.
        fillNew(w, QStringLiteral("Bank Nélkül Bt."));
        // fillNew chooses no bank, so BANKID has to be NULL, not 0.
        w.OKbtnClick();
        QVERIFY(scalar(QStringLiteral("select BANKID from PARTNEREK where NEV = 'Bank Nélkül Bt.'"))
                    .isNull());
    }

    // A row gives the code and name typed over P1's data, whether P1 itself is edited, and the
    // expected refusal; code and name clash regardless of letter case, and a code of two spaces
    // counts as empty.
    void takenCodesAndNamesAreRefused_data()
    {
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("nev");
        QTest::addColumn<bool>("changeOwn");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("code in other letter case") << "p1" << "Új Kft." << false
                                                   << "error: Ilyen azonosítójú partner már van!";
        QTest::newRow("name in other letter case") << "P9" << "ALMA KFT." << false
                                                   << "error: Ilyen nevű partner már van!";
        QTest::newRow("empty code") << "  " << "Új Kft." << false
                                    << "error: Azonosító megadása kötelező";
        QTest::newRow("a row keeps its own code and name") << "P1" << "Alma Kft." << true << "";
    }
    void takenCodesAndNamesAreRefused()
    {
        QFETCH(QString, kod);
        QFETCH(QString, nev);
        QFETCH(bool, changeOwn);
        QFETCH(QString, refusal);
        Fixture f;
        addPartner(1, QStringLiteral("P1"), QStringLiteral("Alma Kft."));
        f.start();
        TFrmPartner w;
        showActive(w);
        // P1 is the only row, so editClick edits P1 and its own code and name must not count as
        // taken.
        if (changeOwn)
            w.editClick();
        else
            fillNew(w, nev);
        w.kod->setText(kod);
        w.nev->setText(nev);
        w.OKbtnClick();
        QCOMPARE(Dialogs::shown(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        // A refused record stays in its mode, 1 when new and 2 when edited, while an accepted one
        // returns to 0; the register keeps one row in every case, since a refused new row is not
        // written and the accepted edit adds none.
        QCOMPARE(w.EditMode, refusal.isEmpty() ? 0 : (changeOwn ? 2 : 1));
        QCOMPARE(count(QStringLiteral("select count(*) from PARTNEREK")), 1);
        if (!refusal.isEmpty())
            QCOMPARE(w.kod->text(), kod);
    }

    // Each row clears one required field after fillNew: the city gets spaces only, so blanks count
    // as missing, the address is emptied, and type index -1 leaves no type selected.
    void requiredFieldsAtAccept_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("city") << "varos" << "error: Város megadása kötelező";
        QTest::newRow("address") << "cim" << "error: Cím megadása kötelező";
        QTest::newRow("kind") << "tipus" << "error: Partnertípus megadása kötelező";
    }
    void requiredFieldsAtAccept()
    {
        QFETCH(QString, field);
        QFETCH(QString, refusal);
        Fixture f;
        f.start();
        TFrmPartner w;
        showActive(w);
        fillNew(w, QStringLiteral("Hiányos Kft."));
        if (field == QLatin1String("varos"))
            w.varos->setText(QStringLiteral("   "));
        else if (field == QLatin1String("cim"))
            w.cim->clear();
        else
            w.setTipusIndex(-1);
        w.OKbtnClick();
        QCOMPARE(Dialogs::shown(), QStringList{refusal});
        // The record stays open in mode 1 with the typed name kept, and nothing reaches the table.
        QCOMPARE(w.EditMode, 1);
        QCOMPARE(w.nev->text(), QStringLiteral("Hiányos Kft."));
        QCOMPARE(count(QStringLiteral("select count(*) from PARTNEREK")), 0);
    }

    // A row gives the partner id the caller passes, whether the register is empty, how the window
    // is closed and the expected SelectedId: back and Esc return the current row, 2, the close box
    // returns the caller's id, 1 or 0, and back on an empty list returns 0.
    void asAPickerItKeepsTheCallersPartnerUnlessOneIsChosen_data()
    {
        QTest::addColumn<int>("callers");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("closeBy");
        QTest::addColumn<int>("selected");
        QTest::newRow("Választ on another row") << 1 << false << "back" << 2;
        QTest::newRow("Esc on another row") << 1 << false << "esc" << 2;
        QTest::newRow("close box") << 1 << false << "close" << 1;
        QTest::newRow("close box, caller had none") << 0 << false << "close" << 0;
        QTest::newRow("Választ on an empty list") << 0 << true << "back" << 0;
    }
    void asAPickerItKeepsTheCallersPartnerUnlessOneIsChosen()
    {
        QFETCH(int, callers);
        QFETCH(bool, empty);
        QFETCH(QString, closeBy);
        QFETCH(int, selected);
        Fixture f;
        if (!empty) {
            addPartner(1, QStringLiteral("P1"), QStringLiteral("Alma Kft."));
            addPartner(2, QStringLiteral("P2"), QStringLiteral("Körte Bt."));
        }
        f.start();
        TFrmPartner w;
        w.setPickerMode();
        w.locatePartner(callers);
        showActive(w);
        if (!empty) {
            // locatePartner positions on the caller's partner, or on the first row, ID 1, when the
            // caller passed 0; the cursor then moves to partner 2 before closing.
            QCOMPARE(w.list()->value(QStringLiteral("ID")).toInt(), callers ? callers : 1);
            w.list()->locate(QStringLiteral("ID"), 2);
        }
        if (closeBy == QLatin1String("back"))
            QTest::mouseClick(w.back, Qt::LeftButton);
        else if (closeBy == QLatin1String("esc"))
            QTest::keyClick(w.Grid, Qt::Key_Escape);
        else
            w.close();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.SelectedId, selected);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstPartner)
#include "tst_partner.moc"

// The mixed-voucher editors: their checks and reserved texts, the side taken from the
// journal-ledger column, the items they store with their ledger lines, and the input kept
// after a refused check or a refusal of the server.
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/workdate.h"
#include "documents/frmvbf.h"
#include "documents/frmvbj.h"
#include "documents/frmvbt.h"
#include "documents/vegyes.h"
#include "tests/support/basedata.h"
#include "tests/support/fixture.h"
#include "tests/support/listpick.h"
#include "tests/support/testdb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace
{

// Condominium 1 in single entry; partner 3; the voucher and incoming ranges of 2024; rows
// 20 (column 10, a debit column) and 21 (column 2); title 1 with rules on row 21 only; a
// title of type 10 splitting on both rows.
const char* const kRows[] = {
    "insert into THAZ (ID, KOD, NEV, FKV_TIPUS, KEZELES_KEZD) "
    "values (1, 'T1', 'Teszt ház', 0, '2020.01.01')",
    "insert into PARTNEREK (ID, KOD, NEV) values (3, 'OB', 'O''Brien Kft.')",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'V', 'V', 30000, 39999, 30000)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2024, 'S', 'S', 100000, 199999, 100000)",
    "insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values (20, 20, 'Kiadás', 'Kiadás', "
    "10, 'T')",
    "insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values (21, 21, 'Bank', 'Bank', 2, 'K')",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1) "
    "values (1, 'VIZ', 'Vízdíj', 5, 'K', 21, 100)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
    "values (2, 'OSZT', 'Osztott', 10, 'T', 20, 100, 'K', 21, 100)",
};

} // namespace

// Each test runs on a fresh test database that init fills from kRows and cleanup drops, so no test
// sees rows stored by another.
class TstVegyesEditors : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;
    // Heads (VEGYESF) of house 1 and year 2024; the editors get it as a raw pointer through Vef
    // and work on its current row.
    std::unique_ptr<Dataset> m_vef;
    // Items (VEGYEST) of house 1 and year 2024, ordered by TETEL; the editors get it as a raw
    // pointer through Vet.
    std::unique_ptr<Dataset> m_vet;

    // Rebuilds both lists from scratch, so rows stored after the last open show up; the old
    // datasets are destroyed when the unique pointers are replaced.
    void openLists()
    {
        m_vef = std::make_unique<Dataset>();
        m_vef->setSql(QStringLiteral("select * from VEGYESF where THAZID = 1 and EV = 2024 "
                                     "order by ID"));
        m_vef->setKeyField(QStringLiteral("ID"));
        m_vef->open();
        m_vet = std::make_unique<Dataset>();
        m_vet->setSql(QStringLiteral("select * from VEGYEST where THAZID = 1 and EV = 2024 "
                                     "order by TETEL"));
        m_vet->setKeyField(QStringLiteral("ID"));
        m_vet->open();
    }

    // Stores a head directly, dated 2024.03.01 inside the working year, then reopens the lists and
    // moves the head list onto it, so that item and title editors opened afterwards store their
    // items with this ID as PARENTID.
    int newHead(bool jc = false)
    {
        Vegyes::Head h;
        h.thazId = 1;
        h.ev = 2024;
        h.vbdat = QDate(2024, 3, 1);
        h.jc = jc;
        const int id = Vegyes::saveHead(h);
        openLists();
        m_vef->locate(QStringLiteral("ID"), id);
        return id;
    }

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Fixes today at 2025.01.15, outside the working year 2024, so the head editor's proposed date
    // is refused in headEditor; clearing the shown dialogs makes lastShown and shown() reflect
    // only the current test.
    void init()
    {
        m_db = std::make_unique<TestDb>();
        runFixture(kRows);
        AktThazId = 1;
        AktEv = 2024;
        AktFkvTipus = 0;
        WorkDate::setToday(QDate(2025, 1, 15));
        Dialogs::clearShown();
    }
    // The datasets are released before the database they were opened on, and the fixed date is
    // cleared so it does not carry over beyond this test.
    void cleanup()
    {
        m_vet.reset();
        m_vef.reset();
        m_db.reset();
        WorkDate::setToday(QDate());
    }

    // Head texts are matched with their case: the lower-case closing text is accepted. Item texts
    // are checked against the date 2011.05.01: "2011 záró tétel" is refused, "2010 záró tétel"
    // passes, and "2011 nyitó tétel" is refused too.
    void reservedTexts_data()
    {
        QTest::addColumn<bool>("head");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("refused");
        QTest::newRow("closing head") << true << QStringLiteral("Éves záró tétel") << true;
        QTest::newRow("opening head") << true << QStringLiteral("Éves nyitó tétel") << true;
        QTest::newRow("head, other case") << true << QStringLiteral("éves záró tétel") << false;
        QTest::newRow("item of the year") << false << QStringLiteral("2011 záró tétel") << true;
        QTest::newRow("opening item") << false << QStringLiteral("2011 nyitó tétel") << true;
        QTest::newRow("item of another year") << false << QStringLiteral("2010 záró tétel")
                                              << false;
    }
    // An empty result means the text is accepted; a refusal always opens with the reserved-keyword
    // sentence.
    void reservedTexts()
    {
        QFETCH(bool, head);
        QFETCH(QString, text);
        QFETCH(bool, refused);
        const QString r = head ? Vegyes::checkHeadText(text)
                               : Vegyes::checkItemText(text, QStringLiteral("2011.05.01"));
        QCOMPARE(!r.isEmpty(), refused);
        if (refused)
            QVERIFY(r.startsWith(QStringLiteral("Ezek a rendszer számára fenntartott kulcsszavak.")));
    }

    // The column number alone decides the side: column 10 (row 20 of the fixture) gives T and
    // column 2 (row 21) gives K; column 0 also falls on the K side.
    void sideOfColumn_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("side");
        for (int c : {1, 4, 10, 11, 12, 13, 14, 15, 16, 18, 19, 21, 24})
            QTest::newRow(qPrintable(QString::number(c))) << c << QStringLiteral("T");
        for (int c : {0, 2, 3, 5, 17, 20, 22, 23})
            QTest::newRow(qPrintable(QString::number(c))) << c << QStringLiteral("K");
    }
    void sideOfColumn()
    {
        QFETCH(int, column);
        QFETCH(QString, side);
        QCOMPARE(Vegyes::sideOfColumn(column), side);
    }

    // With a reference and alb 0 the text is the invoice number, " szla. - " and the partner; with
    // alb 10 it is the title, " - " and the owner, or the owner alone when the title is empty;
    // without a reference it is the title alone.
    void defaultText_data()
    {
        QTest::addColumn<bool>("ref");
        QTest::addColumn<int>("alb");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("invoice") << true << 0 << QStringLiteral("Víz")
                                 << QStringLiteral("V-1 szla. - O'Brien Kft.");
        QTest::newRow("owner with title") << true << 10 << QStringLiteral("Víz")
                                          << QStringLiteral("Víz - Kiss Anna");
        QTest::newRow("owner") << true << 10 << QString() << QStringLiteral("Kiss Anna");
        QTest::newRow("title only") << false << 0 << QStringLiteral("Víz") << QStringLiteral("Víz");
    }
    void defaultText()
    {
        QFETCH(bool, ref);
        QFETCH(int, alb);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QCOMPARE(Vegyes::defaultItemText(ref, alb, QStringLiteral("V-1"),
                                         QStringLiteral("O'Brien Kft."),
                                         QStringLiteral("Kiss Anna"), title),
                 text);
    }

    // A new head proposes the range's next number; a date outside the working year is
    // refused with the dialog open and the input kept; corrected, the head is stored and
    // the list stands on it.
    void headEditor()
    {
        openLists();
        TFrmVBF w;
        w.Vef = m_vef.get();
        w.Vet = m_vet.get();
        // The V range of 2024 stands at CURRENTID 30000, so a new head is proposed as 30001, and
        // its date defaults to today, 2025.01.15.
        w.Fill(true);
        QCOMPARE(int(w.Id->Value()), 30001);
        QCOMPARE(w.VbDat->value(), QDate(2025, 1, 15));
        w.Megj->setText(QStringLiteral("Átvezetés"));
        // The date lies outside 2024, so saving is refused before anything is written and the
        // typed text stays in the field.
        w.OKbtnClick();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: A dátum csak a választott tárgyévbe eshet!"));
        QVERIFY(w.result() != QDialog::Accepted);
        QCOMPARE(w.Megj->text(), QStringLiteral("Átvezetés"));
        QCOMPARE(rows(QStringLiteral("select count(*) from VEGYESF")), QStringList{"0"});

        w.VbDat->setValue(QDate(2024, 6, 30));
        // With a valid date the reserved head text is still refused, so the text check is separate
        // from the date check.
        w.Megj->setText(QStringLiteral("Éves záró tétel"));
        w.OKbtnClick();
        QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral("error: Ezek a rendszer")));
        QVERIFY(w.result() != QDialog::Accepted);

        w.Megj->setText(QStringLiteral("Átvezetés"));
        w.JC->setChecked(true);
        w.OKbtnClick();
        // FKVTIP is stored as 0, the single-entry kind set in init, and JC as 1 from the checkbox.
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.SavedId, 30001);
        // After saving, the head list stands on the new head's ID.
        QCOMPARE(m_vef->value(QStringLiteral("ID")).toInt(), 30001);
        QCOMPARE(rows(QStringLiteral("select ID, EV, VBDAT, MEGJ, JC, FKVTIP from VEGYESF")),
                 QStringList{"30001|2024|2024.06.30|Átvezetés|1|0"});

        // A head with items keeps its kind.
        Vegyes::Item it;
        // An item stored straight through Vegyes::saveItem gives the head an item without going
        // through the item editor.
        it.thazId = 1;
        it.ev = 2024;
        it.parentId = 30001;
        it.tetel = 1;
        it.fkvId = 20;
        it.tkjel = QStringLiteral("T");
        it.ft = 5;
        Vegyes::saveItem(it);
        // The item list is refreshed so the editor opened next sees the item.
        m_vet->refresh();
        TFrmVBF e;
        e.Vef = m_vef.get();
        e.Vet = m_vet.get();
        e.Fill(false);
        // Fill(false) edits the current head; once the head has an item, JC stays checked but
        // cannot be changed.
        QVERIFY(!e.JC->isEnabled());
        QVERIFY(e.JC->isChecked());
    }

    // Without a range the proposal is 1 and the server refuses: the message is shown and
    // the dialog keeps its input.
    void headEditorServerRefusal()
    {
        // Only the V ranges are removed; the S range of the fixture remains.
        execAll({QStringLiteral("delete from BIZS where TIPUS = 'V'")});
        openLists();
        TFrmVBF w;
        w.Vef = m_vef.get();
        w.Vet = m_vet.get();
        w.Fill(true);
        // Without a range the proposed number falls back to 1.
        QCOMPARE(int(w.Id->Value()), 1);
        w.VbDat->setValue(QDate(2024, 2, 2));
        w.Megj->setText(QStringLiteral("Marad"));
        w.OKbtnClick();
        // Exactly one message is shown, the server's refusal; the date 2024.02.02 passes the check
        // of the working year, and date and text stay in the fields.
        QCOMPARE(Dialogs::shown().size(), 1);
        QVERIFY(w.result() != QDialog::Accepted);
        QCOMPARE(w.Megj->text(), QStringLiteral("Marad"));
        QCOMPARE(w.VbDat->value(), QDate(2024, 2, 2));
        QCOMPARE(rows(QStringLiteral("select count(*) from VEGYESF")), QStringList{"0"});
    }

    // A single-entry item takes its side from the row's column; an empty text is stored as
    // one blank and its ledger line carries the title's name.
    void itemEditorSides_data()
    {
        // Row 20 has column 10 and row 21 has column 2, so the expected sides follow
        // sideOfColumn_data.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("side");
        QTest::newRow("column 10: debit") << 20 << QStringLiteral("T");
        QTest::newRow("column 2: credit") << 21 << QStringLiteral("K");
    }
    void itemEditorSides()
    {
        QFETCH(int, row);
        QFETCH(QString, side);
        const int h = newHead();
        TFrmVBT w;
        w.Vef = m_vef.get();
        w.Vet = m_vet.get();
        w.Fill(true);
        // The first item of an empty head is numbered 1.
        QCOMPARE(int(w.tetel->Value()), 1);
        // In single entry the side is not asked for but derived from the row.
        QVERIFY(w.TkJel->isHidden());
        w.JogcimId->setKeyValue(1);
        w.FkvId->setKeyValue(row);
        w.Ft->SetValue(1500);
        w.OKbtnClick();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // The text is wrapped in brackets so the single blank stored for an empty text shows as "[
        // ]"; the ledger line's MGJ carries the name of title 1, Vízdíj.
        QCOMPARE(rows(QStringLiteral("select t.PARENTID, t.TETEL, t.FKVID, t.TKJEL, t.FT, "
                                     "'[' || t.MEGJ || ']', t.MPS, k.MGJ from VEGYEST t join "
                                     "KARTON k on k.ID = t.KARTONID")),
                 QStringList{QStringLiteral("%1|1|%2|%3|1500|[ ]|H|Vízdíj").arg(h).arg(row).arg(side)});
        // After saving, the item list stands on the new item.
        QCOMPARE(m_vet->value(QStringLiteral("ID")).toInt(), w.SavedId);
    }

    // A title narrows the rows to those of its rules; emptying it offers every row again.
    void itemEditorRowsByTitle()
    {
        newHead();
        TFrmVBT w;
        w.Vef = m_vef.get();
        w.Vet = m_vet.get();
        w.Fill(true);
        // Without a title both fixture rows, 20 and 21, are offered.
        QCOMPARE(w.Rvt->rowCount(), 2);
        w.JogcimId->setKeyValue(1);
        QVERIFY(w.JogcimIdExit());
        // Title 1 has a rule only on row 21 (FKV1), so one row is left.
        QCOMPARE(w.Rvt->rowCount(), 1);
        QCOMPARE(w.Rvt->value(0, QStringLiteral("ID")).toInt(), 21);
        w.JogcimId->setKeyValue(QVariant());
        QVERIFY(w.JogcimIdExit());
        QCOMPARE(w.Rvt->rowCount(), 2);
    }

    // The title and the row picked in their open lists stay and are saved; leaving the title
    // re-reads the rows as the row's list opens.
    void itemEditorPicksInTheOpenLists_data()
    {
        // Supplies the how column that each pick below uses.
        ListPick::bothWays();
    }
    void itemEditorPicksInTheOpenLists()
    {
        QFETCH(int, how);
        const int h = newHead();
        TFrmVBT w;
        w.Vef = m_vef.get();
        w.Vet = m_vet.get();
        w.Fill(true);
        // The window is shown and activated because the picks go through the open lists of the
        // real combo boxes.
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        ZB_PICK(w.JogcimId, ListPick::textOf(w.JogcimId, 1), ListPick::How(how));
        ZB_PICK(w.FkvId, QStringLiteral("21 - Bank"), ListPick::How(how));
        // After title 1 is picked only row 21 stays in the list.
        QCOMPARE(w.FkvId->count(), 1); // the rows of the title
        QCOMPARE(w.JogcimId->keyValue().toInt(), 1);
        QCOMPARE(w.FkvId->keyValue().toInt(), 21);
        w.Ft->SetValue(1500);
        // The OK button is clicked instead of calling the slot, so saving runs through the
        // button's connection.
        QTest::mouseClick(w.OKbtn, Qt::LeftButton);
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // The ledger line keeps title 1 in JOGCIMID, together with row 21 and the amount.
        QCOMPARE(rows(QStringLiteral("select t.PARENTID, t.FKVID, t.FT, k.JOGCIMID from VEGYEST "
                                     "t join KARTON k on k.ID = t.KARTONID")),
                 QStringList{QStringLiteral("%1|21|1500|1").arg(h)});
    }

    // The row picker lists journal rows by their number, not by its text (1, 10, 2), every
    // row and those of a title alike.
    void itemEditorRowsByNumber()
    {
        // Rows numbered 2, 10 and 1 are added; sorted as text "10" would come before "2". Title 3
        // lists row 32 (number 10) before row 31 (number 2), yet the picker must show 2 before 10.
        const char* const more[] = {
            "insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values (31, 2, 'Víz', 'Víz', "
            "10, 'T')",
            "insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values (32, 10, 'Áram', "
            "'Áram', 10, 'T')",
            "insert into ROVAT (ID, ROVAT, NEV, ROVIDNEV, NFK, TK) values (33, 1, 'Pénztár', "
            "'Pénztár', 1, 'T')",
            "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
            "values (3, 'KOZM', 'Közmű', 5, 'T', 32, 50, 'T', 31, 50)",
        };
        runFixture(more);
        newHead();
        TFrmVBT w;
        w.Vef = m_vef.get();
        w.Vet = m_vet.get();
        w.Fill(true);
        // Collects the picker's entries, each shown as "number - short name".
        const auto items = [&w] {
            QStringList out;
            for (int i = 0; i < w.FkvId->count(); ++i)
                out << w.FkvId->itemText(i);
            return out;
        };
        QCOMPARE(items(), (QStringList{"1 - Pénztár", "2 - Víz", "10 - Áram", "20 - Kiadás",
                                       "21 - Bank"}));
        w.JogcimId->setKeyValue(3);
        QVERIFY(w.JogcimIdExit());
        QCOMPARE(items(), (QStringList{"2 - Víz", "10 - Áram"}));
    }

    // A refused check (no row, a reserved text) keeps the input; an invoice reference fills
    // the empty text and is stored with the invoice.
    void itemEditorChecksAndInvoice()
    {
        const QDate d(2024, 1, 10);
        Transaction tr;
        // The invoice is inserted through the BESZLAF_INSERT procedure and committed before the
        // editor opens; NEWID is the invoice ID that later appears as SZLAID.
        const int biz = Session::conn()
                            .callProc(QStringLiteral("BESZLAF_INSERT"),
                                      {{"BIZSZAM", 0}, {"HBBIZSZAM", 0}, {"SZAMLASZAM", "V-1"},
                                       {"BIZDATUM", d}, {"SZLAKELT", d}, {"SZLATELJ", d},
                                       {"FIZHAT", d}, {"PARTNERID", 3}, {"NETTOFT", 800},
                                       {"AFAFT", 0}, {"BRUTTOFT", 800}, {"STORNO", 0},
                                       {"PONTID", 0}, {"THAZID", 1}, {"FKVTIP", 0},
                                       {"EV", 2024}})
                            .value("NEWID")
                            .toInt();
        tr.commit();
        newHead();
        TFrmVBT w;
        w.Vef = m_vef.get();
        w.Vet = m_vet.get();
        w.Fill(true);
        w.Ft->SetValue(800);
        w.OKbtnClick();
        // No row was picked, so saving is refused and the amount of 800 stays.
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Kötelező a Rovatszám/Főkönyvi szám megadása"));
        QVERIFY(w.result() != QDialog::Accepted);
        QCOMPARE(w.Ft->Value(), 800.0);

        w.Hival->setCurrentIndex(1);
        w.Opn->setChecked(true);
        // With Hival on index 1 and Opn checked, HivalChange labels Opn "Minden számla" and fills
        // Tulaj with the invoices to pick from.
        w.HivalChange();
        QCOMPARE(w.Opn->text(), QStringLiteral("Minden számla"));
        const int row = w.Tulaj->findRow(QStringLiteral("SZLAID"), biz);
        QVERIFY(row >= 0);
        // The reference is set to the key of the Tulaj row that holds the new invoice.
        w.Hiv->setKeyValue(w.Tulaj->value(row, w.Tulaj->keyField()));
        w.HivExit();
        // Leaving the reference fills the empty text in the same form as the invoice case of
        // defaultText_data.
        QCOMPARE(w.Megj->text(), QStringLiteral("V-1 szla. - O'Brien Kft."));
        w.FkvId->setKeyValue(20);
        // The year of this text matches the reserved pattern, so this save is refused as well.
        w.Megj->setText(QStringLiteral("2024 nyitó tétel"));
        w.OKbtnClick();
        QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral("error: Ezek a rendszer")));
        QVERIFY(w.result() != QDialog::Accepted);
        w.Megj->setText(QStringLiteral("Kiegyenlítés"));
        w.OKbtnClick();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // The stored item is marked B and carries the invoice's year, ID and partner 3; its PONT
        // row has NJ V and the amount of 800.
        QCOMPARE(rows(QStringLiteral("select t.MPS, t.SZLAEV, t.SZLAID, t.PARTNERID, p.NJ, p.FT "
                                     "from VEGYEST t join PONT p on p.ID = t.PONTID")),
                 QStringList{QStringLiteral("B|2024|%1|3|V|800").arg(biz)});

        // Opened again, the item finds its invoice among all invoices.
        TFrmVBT e;
        // Fill(false) opens the item the list now stands on and sets Hival, Opn and the reference
        // back from the stored invoice.
        e.Vef = m_vef.get();
        e.Vet = m_vet.get();
        e.Fill(false);
        QCOMPARE(e.Hival->currentIndex(), 1);
        QVERIFY(e.Opn->isChecked());
        QCOMPARE(e.Hiv->currentText(), w.Tulaj->value(row, QStringLiteral("SZAMLASNEV")).toString());
        QCOMPARE(e.Megj->text(), QStringLiteral("Kiegyenlítés"));
    }

    // The title editor refuses an amount not above 0 and keeps its input; a title fills the
    // empty text; the amount is split into items.
    void titleEditor()
    {
        // The head is created with JC set; the title editor adds its items to this head.
        const int h = newHead(true);
        auto vj = std::make_unique<Dataset>();
        // The VJ list is handed to the editor, which moves it onto the title it stores.
        vj->setSql(QStringLiteral("select * from VJ where THAZID = 1 and EV = 2024"));
        vj->open();
        TFrmVBJ w;
        w.Vef = m_vef.get();
        w.Vet = m_vet.get();
        w.Vj = vj.get();
        w.Fill(true);
        // Of the two fixture titles only one is offered.
        QCOMPARE(w.KJogcim->rowCount(), 1);
        w.JogcimId->setKeyValue(2);
        QVERIFY(w.JogcimIdExit());
        // Leaving the title fills the empty text with the title's name.
        QCOMPARE(w.Megj->text(), QStringLiteral("Osztott"));
        w.OKbtnClick();
        // Without an amount saving is refused and the picked title stays.
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Kötelező értéket megadni"));
        QVERIFY(w.result() != QDialog::Accepted);
        QCOMPARE(w.JogcimId->keyValue().toInt(), 2);
        w.Ft->SetValue(2500);
        w.OKbtnClick();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        // Title 2 has two rules of 100 per cent each, so 2500 gives one item of 2500 on row 20 (T)
        // and one of 2500 on row 21 (K), numbered 1 and 2.
        QCOMPARE(rows(QStringLiteral("select PARENTID, TETEL, FKVID, TKJEL, FT, MEGJ from VEGYEST "
                                     "order by TETEL")),
                 (QStringList{QStringLiteral("%1|1|20|T|2500|Osztott").arg(h),
                              QStringLiteral("%1|2|21|K|2500|Osztott").arg(h)}));
        QCOMPARE(vj->value(QStringLiteral("JOGCIMID")).toInt(), 2);
        // The head's TARTOZIK reads 2500, equal to the amount of the T item.
        QCOMPARE(m_vef->value(QStringLiteral("TARTOZIK")).toDouble(), 2500.0);
    }
};

#include "tests/support/testmain.h"
// The moc output included after it supplies the Q_OBJECT metadata for the class declared in this
// .cpp file.
ZB_TEST_MAIN(TstVegyesEditors)
#include "tst_vegyeseditors.moc"

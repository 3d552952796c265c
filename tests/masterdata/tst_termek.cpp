// The invoicing items: the VAT keys offered, the required fields at Accept, what is written.
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "masterdata/frmtermek.h"
#include "tests/masterdata/testsql.h"
#include "tests/masterdata/windowtest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using TestSql::count;
using TestSql::exec;

namespace {

// VAT keys 27 % (kind 0, not offered), 5 % (kind 1) and 0 % (kind 2); two legal titles; units.
void codeLists()
{
    exec(QStringLiteral("insert into AFA (ID, KULCS, NEV, TIPUS) values (1, 27, 'Normál', 0)"));
    exec(QStringLiteral("insert into AFA (ID, KULCS, NEV, TIPUS) values (2, 5, 'Kedv', 1)"));
    exec(QStringLiteral("insert into AFA (ID, KULCS, NEV, TIPUS) values (3, 0, 'Nulla', 2)"));
    exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV, TIPUS) values (1, 'J1', 'Bérleti díj', 4)"));
    exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV, TIPUS) values (2, 'J2', 'Egyéb', 4)"));
    exec(QStringLiteral("insert into MEEGYS (ID, ME) values (1, 'db')"));
    exec(QStringLiteral("insert into MEEGYS (ID, ME) values (2, 'hó')"));
}

// Returns the combo's item texts in display order; an empty combo gives an empty list.
QStringList items(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

} // namespace

class TstTermek : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    void init() { Dialogs::clearShown(); }

    // A new item is entered through the Insert key and saved. The stored view row must then carry
    // the rate 5.0 of VAT key 2 and a null unit, since none was chosen. Its NEV must be NEV1 and
    // NEV2 joined by a space.
    void anItemIsWrittenWithTheRateOfItsKey()
    {
        Fixture f;
        // The code lists are inserted before start(), so that the data module's lists see them
        // when it opens.
        codeLists();
        f.start();
        {
            // The window lives in this inner scope so it is destroyed before the checks on the
            // shared lists below.
            TFrmTermek w;
            showActive(w);
            // Keys of kind 0 are not for invoice lines.
            QCOMPARE(items(w.Afa), (QStringList{QStringLiteral("Kedv"), QStringLiteral("Nulla")}));
            QTest::keyClick(w.Grid, Qt::Key_Insert);
            // EditMode 1 is a new record; the fields start empty and no unit is chosen.
            QCOMPARE(w.EditMode, 1);
            QVERIFY(w.kod->text().isEmpty());
            QVERIFY(!w.Me->hasValue());
            w.kod->setText(QStringLiteral("T1"));
            w.Nev1->setText(QStringLiteral("Terembérlet"));
            w.nev2->setText(QStringLiteral("2024. május"));
            w.Afa->setKeyValue(2);
            w.jogcim->setKeyValue(1);
            w.ar->setFocus();
            // The price is typed key by key into the numeric edit, the way a user enters it; it
            // must be stored as 1500.5.
            typeKeys(QStringLiteral("1500.5"), w.ar);
            w.OKbtnClick();
            // No dialog shown means Accept found every required field filled.
            QCOMPARE(Dialogs::shown(), QStringList());
            QCOMPARE(w.EditMode, 0);
            const RowSet rs = Session::conn().select(QStringLiteral(
                "select KOD, NEV1, NEV2, AFAID, AFAKULCS, ME is null, AR, JOGCIMID, NEV from TERMEK_VIEW"));
            QCOMPARE(rs.size(), 1);
            QCOMPARE(rs.rows[0],
                     (QVariantList{QStringLiteral("T1"), QStringLiteral("Terembérlet"),
                                   QStringLiteral("2024. május"), 2, 5.0, true, 1500.5, 1,
                                   QStringLiteral("Terembérlet 2024. május")}));
            // After saving, the list stands on the new row.
            QCOMPARE(w.list()->value(QStringLiteral("KOD")).toString(), QStringLiteral("T1"));
            w.backClick();
        }
        // Closing leaves the shared lists closed and the VAT keys unfiltered.
        QVERIFY(!f.tdm->Afa_view->isOpen() && !f.tdm->Afa_view->isFiltered());
        QVERIFY(!f.tdm->Termek_View->isOpen() && !f.tdm->Jogcim_view->isOpen());
    }

    // Each row names the field left out and the exact refusal expected. An empty refusal means
    // Accept succeeds: a code of two blanks counts as filled.
    void aMissingRequiredFieldKeepsTheInput_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("code") << "kod"
                              << "error: Adja meg a Számlázási tétel azonosítóját! A mező "
                                 "kitöltése kötelező! (Max 15 karakter)";
        QTest::newRow("VAT key") << "afa"
                                 << "error: Válassza ki az Áfa típusát! A mező kitöltése kötelező!";
        QTest::newRow("legal title")
            << "jogcim" << "error: Válassza ki a Jogcímet! A mező kitöltése kötelező!";
        QTest::newRow("a code of blanks passes") << "blanks" << "";
    }
    void aMissingRequiredFieldKeepsTheInput()
    {
        QFETCH(QString, missing);
        QFETCH(QString, refusal);
        Fixture f;
        codeLists();
        f.start();
        TFrmTermek w;
        showActive(w);
        w.newClick();
        // The code is empty for "kod", two spaces for "blanks" and "T9" otherwise.
        w.kod->setText(missing == QLatin1String("kod") ? QString()
                       : missing == QLatin1String("blanks") ? QStringLiteral("  ")
                                                            : QStringLiteral("T9"));
        w.Nev1->setText(QStringLiteral("Hirdetés"));
        if (missing != QLatin1String("afa"))
            w.Afa->setKeyValue(3);
        if (missing != QLatin1String("jogcim"))
            w.jogcim->setKeyValue(2);
        w.OKbtnClick();
        QCOMPARE(Dialogs::shown(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
        // Exactly one TERMEK row is written when Accept passes, and none when it is refused.
        QCOMPARE(count(QStringLiteral("select count(*) from TERMEK")), refusal.isEmpty() ? 1 : 0);
        // A refusal keeps the window in new-record mode with the typed name intact.
        if (!refusal.isEmpty()) {
            QCOMPARE(w.EditMode, 1);
            QCOMPARE(w.Nev1->text(), QStringLiteral("Hirdetés"));
        }
    }

    // Typing a letter in the grid moves the list to the item starting with it. The detail field
    // follows the current row.
    void typingSearchesTheList()
    {
        Fixture f;
        codeLists();
        // Three items share VAT key 2 and legal title 1, with codes K1 to K3. They are inserted
        // before start() so the list contains them.
        for (const auto& [id, nev] : {std::pair{1, "Áramdíj"}, {2, "Bérleti díj"}, {3, "Vízdíj"}})
            exec(QStringLiteral("insert into TERMEK (ID, KOD, NEV1, AFAID, JOGCIMID) "
                                "values (?, ?, ?, 2, 1)"),
                 {id, QStringLiteral("K%1").arg(id), QString::fromUtf8(nev)});
        f.start();
        TFrmTermek w;
        showActive(w);
        QCOMPARE(w.list()->value(QStringLiteral("NEV")).toString(), QStringLiteral("Áramdíj"));
        w.Grid->setFocus();
        typeKeys(QStringLiteral("V"), w.Grid);
        QCOMPARE(w.list()->value(QStringLiteral("NEV")).toString(), QStringLiteral("Vízdíj"));
        QCOMPARE(w.Nev1->text(), QStringLiteral("Vízdíj"));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstTermek)
#include "tst_termek.moc"

// Supplementary answers of condominiums and units: saving through the procedure, the
// selection of their list, and the windows that keep and list them.
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "register/frmalbkieg.h"
#include "register/frmthazkieg.h"
#include "register/frmthazkiegkez.h"
#include "register/frmthkiegprm.h"
#include "register/thazkieg.h"
#include "reports/reportframe.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"
#include "tests/support/pdftext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace regrows;

namespace {

// Questions: 1 "Lift" with the fixed answers "Van" and "Nincs", 2 "Szint" (number),
// 3 "Felújítás" (date), 4 "Megjegyzés" (text). Condominiums 1 and 2, unit 11 of the first,
// unit 21 of the second.
struct KiegFixture : Fixture
{
    // Builds the two condominiums, the units 11, 12 and 21, and the four questions, each question
    // being its KIEGTIPS row with VALASZ_ID 0. It then makes condominium 1 current for 2026 and
    // fixes today at 2026-05-10, the date a new date answer starts on in answerDialogRules.
    KiegFixture()
    {
        thaz(1, QStringLiteral("Első ház"));
        thaz(2, QStringLiteral("Második ház"));
        // For unit 12 the last two values show up in its address: with staircase B it reads "B
        // 2/5" in unitWindow.
        unit(11, 1, QStringLiteral("A1"), {}, QStringLiteral("1"), QStringLiteral("2"));
        unit(12, 1, QStringLiteral("A2"), {}, QStringLiteral("2"), QStringLiteral("5"));
        unit(21, 2, QStringLiteral("B1"));
        question(1, QStringLiteral("Lift"), 1, QStringLiteral("C"));
        // The two fixed answers of question 1 get VALASZ_ID 1 and 2. Saving VALASZ_ID 2 stores the
        // name "Nincs", and the dialog's list picks "Van" by key 1.
        exec(QStringLiteral("insert into KIEGTIPS (TIPS_ID, VALASZ_ID, TIPUSNEV, FIXVALASZ, "
                            "VALASZTIP) values (1, 1, 'Van', 0, 'C')"));
        exec(QStringLiteral("insert into KIEGTIPS (TIPS_ID, VALASZ_ID, TIPUSNEV, FIXVALASZ, "
                            "VALASZTIP) values (1, 2, 'Nincs', 0, 'C')"));
        question(2, QStringLiteral("Szint"), 0, QStringLiteral("N"));
        question(3, QStringLiteral("Felújítás"), 0, QStringLiteral("D"));
        question(4, QStringLiteral("Megjegyzés"), 0, QStringLiteral("C"));
        // Both still managed: the shared list of condominiums holds them.
        exec(QStringLiteral("update THAZ set KEZELES_VEGE = '1899.12.30'"));
        AktThazId = 1;
        AktEv = 2026;
        WorkDate::setToday(QDate(2026, 5, 10));
    }
    // Globals, the work date and every hook go back to empty, because each test builds its own
    // fixture and must not inherit another test's dialog drivers or export.
    ~KiegFixture()
    {
        AktThazId = 0;
        AktEv = 0;
        WorkDate::setToday({});
        KiegAnswersWindow::setAnswerDialogHook({});
        KiegAnswersWindow::setListDialogHook({});
        ReportFrame::setExcelExport({});
    }
    // The data module with the shared list of condominiums on the current one.
    void startDm()
    {
        // The windows read the current condominium from dm->Tbl, so the datasets are opened and
        // the cursor is put on ID 1 before any window is made. The condominium window's title is
        // built from that row.
        start();
        dm->openStartDatasets();
        dm->Tbl->locate(QStringLiteral("ID"), 1);
    }
    // The fixed-answer flag is 1 only for "Lift". The kind letter sets how an answer is stored: C
    // as text, N as number and text, D as date and text, as the save rows show.
    static void question(int id, const QString& name, int fix, const QString& kind)
    {
        exec(QStringLiteral("insert into KIEGTIPS (TIPS_ID, VALASZ_ID, TIPUSNEV, FIXVALASZ, "
                            "VALASZTIP) values (?, 0, ?, ?, ?)"),
             {id, name, fix, kind});
    }
};

// Inserts a text answer straight into the table, bypassing the procedure, with number 0 and the
// 1899.12.30 date that saving also stores when there is no date. albId 0 marks the condominium's
// own answer.
void answer(int recId, int tips, int thazId, int albId, const QString& name,
            const QString& text)
{
    exec(QStringLiteral("insert into THAZ_KIEG (REC_ID, TIPS_ID, VALASZ_ID, VALASZ_C, "
                        "VALASZ_I, VALASZ_D, THAZ_ID, ALB_ID, VALASZTIP, TIPUSNEV) values "
                        "(?, ?, 0, ?, 0, '1899.12.30', ?, ?, 'C', ?)"),
         {recId, tips, text, thazId, albId, name});
}

// The answers the selection finds in these tests.
void selectionRows()
{
    const QString megj = QStringLiteral("Megjegyzés");
    // Holds an apostrophe, a percent sign and an underscore, so the selection can be shown to take
    // them literally.
    answer(101, 4, 1, 0, megj, QStringLiteral("O'Brien 50% tető_x"));
    answer(102, 4, 1, 0, megj, QStringLiteral("Tető 5"));
    answer(103, 1, 1, 0, QStringLiteral("Lift"), QStringLiteral("Van"));
    // "tetőAx 50 fok" would match "50%" or "tető_x" only if those signs acted as wildcards. It
    // would match "Tető" only if case were ignored.
    answer(104, 4, 1, 0, megj, QStringLiteral("tetőAx 50 fok"));
    // The answers of unit 11, of condominium 2 and of its unit 21 check that the selection keeps
    // to one condominium and to one unit or none.
    answer(105, 4, 1, 11, megj, QStringLiteral("O'Brien a lakásban"));
    answer(106, 4, 2, 0, megj, QStringLiteral("O'Brien a másik házban"));
    answer(107, 4, 2, 21, megj, QStringLiteral("Lift a másik házban"));
}

// Turns each row into "question|answer", in the order the dataset gives, so QCOMPARE against a
// list also checks the order.
QStringList rowsOf(Dataset& ds)
{
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r)
        out << ds.value(r, QStringLiteral("TIPUSNEV")).toString() + QLatin1Char('|')
                   + ds.value(r, QStringLiteral("VALASZ_C")).toString();
    return out;
}

// Reads one stored row as '|'-joined text in the select's column order, e.g.
// "4|0|javítva|0|1899.12.30|1|11|C|Megjegyzés". It returns an empty string when the key has no
// row. The type letter is trimmed so it compares as the bare letter.
QString stored(int recId)
{
    const RowSet r = Session::conn().select(
        QStringLiteral("select TIPS_ID, VALASZ_ID, VALASZ_C, VALASZ_I, VALASZ_D, THAZ_ID, "
                       "ALB_ID, trim(VALASZTIP) as VT, TIPUSNEV from THAZ_KIEG where REC_ID = ?"),
        {recId});
    if (r.isEmpty())
        return {};
    QStringList parts;
    for (int i = 0; i < r.fields.size(); ++i) {
        const QVariant v = r.rows.at(0).at(i);
        // Dates are written as yyyy.MM.dd so they read the same way as the date answers stored as
        // text.
        parts << (v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("yyyy.MM.dd"))
                                                 : v.toString());
    }
    return parts.join(QLatin1Char('|'));
}

} // namespace

class TstKieg : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // The procedure itself takes an answer as long as the column.
    void procedureTakesHundredCharacters()
    {
        KiegFixture f;
        const QString text(100, QLatin1Char('x'));
        // ID 0 asks the procedure for a new row. The key it made comes back in NEWID, and reading
        // the text back proves that none of the 100 characters was cut off.
        const QVariantMap out = Session::conn().callProc(
            QStringLiteral("THAZ_KIEG_INSERT"),
            {{QStringLiteral("ID"), 0}, {QStringLiteral("TID"), 4}, {QStringLiteral("VID"), 0},
             {QStringLiteral("VC"), text}, {QStringLiteral("VI"), 0},
             {QStringLiteral("VD"), QDate(1899, 12, 30)}, {QStringLiteral("THID"), 1},
             {QStringLiteral("AID"), 0}, {QStringLiteral("VTIP"), QStringLiteral("C")},
             {QStringLiteral("TIPNEV"), QStringLiteral("Megjegyzés")}});
        const int id = out.value(QStringLiteral("NEWID")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(Session::conn()
                     .scalar(QStringLiteral("select VALASZ_C from THAZ_KIEG where REC_ID = ?"),
                             {id})
                     .toString(),
                 text);
    }

    void save_data()
    {
        QTest::addColumn<int>("tips");
        QTest::addColumn<int>("valaszId");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("number");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("albId");
        QTest::addColumn<QString>("row");

        // Each ő takes two bytes in UTF-8, so this row also saves a 100-character text that is
        // longer than 100 bytes.
        const QString hundred(100, QChar(0x0151)); // ő
        // Columns: question, answer id, text, number, date, condominium, unit, type, question
        // name. An empty date is stored as 1899.12.30.
        QTest::newRow("text of 100 characters")
            << 4 << 0 << hundred << 0 << QDate() << 0
            << QStringLiteral("4|0|%1|0|1899.12.30|1|0|C|Megjegyzés").arg(hundred);
        // The text, number 7 and date given are all dropped. The row stores the fixed answer's id
        // 2 and its name "Nincs", with number 0 and the empty date, while unit 11 is kept.
        QTest::newRow("fixed answer: its id and name, no number nor date")
            << 1 << 2 << QStringLiteral("régi szöveg") << 7 << QDate(2026, 1, 2) << 11
            << QStringLiteral("1|2|Nincs|0|1899.12.30|1|11|C|Lift");
        // The number 42 goes both into VALASZ_I and into the text. The date given is dropped.
        QTest::newRow("number, also as text")
            << 2 << 0 << QString() << 42 << QDate(2026, 1, 2) << 0
            << QStringLiteral("2|0|42|42|1899.12.30|1|0|N|Szint");
        // The date goes into VALASZ_D and, as "2026.03.05", into the text. Number 5 is dropped to
        // 0.
        QTest::newRow("date, also as text")
            << 3 << 0 << QString() << 5 << QDate(2026, 3, 5) << 12
            << QStringLiteral("3|0|2026.03.05|0|2026.03.05|1|12|D|Felújítás");
    }
    void save()
    {
        QFETCH(int, tips);
        QFETCH(int, valaszId);
        QFETCH(QString, text);
        QFETCH(int, number);
        QFETCH(QDate, date);
        QFETCH(int, albId);
        QFETCH(QString, row);

        KiegFixture f;
        ThazKieg::Answer a;
        a.tipsId = tips;
        a.valaszId = valaszId;
        a.text = text;
        a.number = number;
        a.date = date;
        a.thazId = 1;
        a.albId = albId;
        const int id = ThazKieg::save(a);
        QVERIFY(id > 0);
        QCOMPARE(stored(id), row);

        // Saving again with the key changes the same row.
        a.recId = id;
        a.tipsId = 4;
        a.text = QStringLiteral("javítva");
        QCOMPARE(ThazKieg::save(a), id);
        // A count of 1 shows the second save changed the first row and added none.
        QCOMPARE(count(QStringLiteral("select count(*) from THAZ_KIEG")), 1);
        QCOMPARE(stored(id),
                 QStringLiteral("4|0|javítva|0|1899.12.30|1|%1|C|Megjegyzés").arg(albId));
    }

    void selection_data()
    {
        QTest::addColumn<int>("albId");
        QTest::addColumn<int>("tips");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");

        const QString m = QStringLiteral("Megjegyzés|");
        // With no question and no text, the title is "MINDEN ADAT" and every own answer of
        // condominium 1 is listed. Unit answers 105 and the answers of condominium 2 are left out.
        QTest::newRow("everything of the condominium")
            << 0 << 0 << QString() << QStringLiteral("MINDEN ADAT")
            << QStringList{QStringLiteral("Lift|Van"), m + QStringLiteral("O'Brien 50% tető_x"),
                           m + QStringLiteral("Tető 5"), m + QStringLiteral("tetőAx 50 fok")};
        // With a question chosen, the text "Lift" is not applied at all. Otherwise no "Megjegyzés"
        // answer of condominium 1 would be listed, since none of them contains it.
        QTest::newRow("the question wins over the text")
            << 0 << 4 << QStringLiteral("Lift") << QStringLiteral("Megjegyzés")
            << QStringList{m + QStringLiteral("O'Brien 50% tető_x"), m + QStringLiteral("Tető 5"),
                           m + QStringLiteral("tetőAx 50 fok")};
        // The text is searched in the question's name too: "Lif" finds the "Lift|Van" row through
        // TIPUSNEV.
        QTest::newRow("text in the question's name")
            << 0 << 0 << QStringLiteral("Lif") << QStringLiteral("Lif")
            << QStringList{QStringLiteral("Lift|Van")};
        QTest::newRow("apostrophe") << 0 << 0 << QStringLiteral("O'Brien")
                                    << QStringLiteral("O'Brien")
                                    << QStringList{m + QStringLiteral("O'Brien 50% tető_x")};
        // A wildcard percent would also let 104, which contains "50", through.
        QTest::newRow("percent sign taken literally")
            << 0 << 0 << QStringLiteral("50%") << QStringLiteral("50%")
            << QStringList{m + QStringLiteral("O'Brien 50% tető_x")};
        // A wildcard underscore would also match "tetőAx" of 104.
        QTest::newRow("underscore taken literally")
            << 0 << 0 << QStringLiteral("tető_x") << QStringLiteral("tető_x")
            << QStringList{m + QStringLiteral("O'Brien 50% tető_x")};
        // Case-blind matching would also bring in 101 and 104, which hold "tető".
        QTest::newRow("case counts")
            << 0 << 0 << QStringLiteral("Tető") << QStringLiteral("Tető")
            << QStringList{m + QStringLiteral("Tető 5")};
        // Only ALB_ID 11 rows are listed; the condominium's own answers are not.
        QTest::newRow("a unit: its own answers only")
            << 11 << 0 << QString() << QStringLiteral("MINDEN ADAT")
            << QStringList{m + QStringLiteral("O'Brien a lakásban")};
        QTest::newRow("a unit with a text")
            << 11 << 0 << QStringLiteral("O'Brien") << QStringLiteral("O'Brien")
            << QStringList{m + QStringLiteral("O'Brien a lakásban")};
        // Answer 107 has ALB_ID 21, but unit 21 belongs to condominium 2 and the selection is
        // asked for condominium 1, so nothing is found.
        QTest::newRow("another condominium's unit never appears")
            << 21 << 0 << QString() << QStringLiteral("MINDEN ADAT") << QStringList{};
    }
    void selection()
    {
        QFETCH(int, albId);
        QFETCH(int, tips);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);

        KiegFixture f;
        selectionRows();
        // The question's name is passed only when a question is chosen, and it becomes the title
        // in that case.
        const ThazKieg::Selection s = ThazKieg::selection(
            1, albId, tips, tips ? QStringLiteral("Megjegyzés") : QString(), text);
        QCOMPARE(s.title, title);
        Dataset ds;
        ThazKieg::openSelection(ds, s);
        QCOMPARE(rowsOf(ds), rows);
        // openSelection also sets the column headings that the lists show.
        QCOMPARE(ds.displayLabel(QStringLiteral("TIPUSNEV")), QStringLiteral("Kérdés"));
        QCOMPARE(ds.displayLabel(QStringLiteral("VALASZ_C")), QStringLiteral("Válasz"));
    }

    // The condominium's window: a text answer added, a number answer changed to a date
    // question keeping the old text until typed over, then deleted.
    void condominiumWindowKeepsAnswers()
    {
        KiegFixture f;
        answer(201, 4, 1, 11, QStringLiteral("Megjegyzés"), QStringLiteral("a lakásé"));
        f.startDm();
        TfrmThazkieg w;
        QCOMPARE(w.windowTitle(), QStringLiteral("Társasházi kiegészítő adatok - H1 - (1111 "
                                                 "Budapest, Fő utca 1)"));
        // The answer of unit 11 has a nonzero ALB_ID, so the condominium window lists nothing.
        // Only adding is enabled while the list is empty.
        QCOMPARE(w.Tbl->rowCount(), 0); // the unit's answer is not the condominium's
        QVERIFY(w.BitBtn1->isEnabled());
        QVERIFY(!w.BitBtn2->isEnabled());
        QVERIFY(!w.BitBtn3->isEnabled());
        QVERIFY(!w.BitBtn5->isEnabled());

        // The hook drives the dialog the window opens. In Mode 1, a new answer, the answer widgets
        // stay disabled until a question is chosen. Each key change is followed by tipsExit, after
        // which only the widget of that question's type is enabled.
        KiegAnswersWindow::setAnswerDialogHook([](TfrmThazkiegkez& d) {
            showActive(d);
            QCOMPARE(d.Mode, 1);
            QVERIFY(!d.valaszc->isEnabled());
            d.tips->setKeyValue(2);
            d.tipsExit();
            QVERIFY(d.valaszi->isEnabled());
            QVERIFY(!d.valaszc->isEnabled() && !d.valaszd->isEnabled() && !d.vlsz->isEnabled());
            d.valaszi->SetValue(7);
            d.BitBtn1->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
        });
        w.BitBtn1->click();
        QCOMPARE(w.Tbl->rowCount(), 1);
        const int id = w.Tbl->value(QStringLiteral("REC_ID")).toInt();
        // The saved number is also stored as text, and the window reloads to show it in its VALASZ
        // column.
        QCOMPARE(stored(id), QStringLiteral("2|0|7|7|1899.12.30|1|0|N|Szint"));
        QCOMPARE(w.Tbl->value(QStringLiteral("VALASZ")).toString(), QStringLiteral("7"));
        QVERIFY(w.BitBtn2->isEnabled());

        // A changed question keeps the values the dialog was filled with.
        KiegAnswersWindow::setAnswerDialogHook([](TfrmThazkiegkez& d) {
            showActive(d);
            QCOMPARE(d.Mode, 2);
            QVERIFY(d.valaszi->isEnabled());
            QCOMPARE(int(d.valaszi->GetValue()), 7);
            d.tips->setKeyValue(4);
            d.tipsExit();
            QVERIFY(d.valaszc->isEnabled());
            QCOMPARE(int(d.valaszi->GetValue()), 7);
            d.valaszc->setText(QStringLiteral("hetedik"));
            d.BitBtn1->click();
        });
        w.BitBtn2->click();
        QCOMPARE(stored(id), QStringLiteral("4|0|hetedik|0|1899.12.30|1|0|C|Megjegyzés"));
        QCOMPARE(w.Tbl->value(QStringLiteral("VALASZ")).toString(), QStringLiteral("hetedik"));

        // Dialogs records the last message shown and answers questions from the queue filled by
        // pushAnswer. The first No keeps both rows: the new one and the unit's 201.
        Dialogs::clearShown();
        Dialogs::pushAnswer(false);
        w.BitBtn3->click();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("question: Valóban törli az adatot?"));
        QCOMPARE(count(QStringLiteral("select count(*) from THAZ_KIEG")), 2);
        Dialogs::pushAnswer(true);
        w.BitBtn3->click();
        // Only the unit's answer remains, so the window's list is empty again and changing is
        // disabled.
        QCOMPARE(count(QStringLiteral("select count(*) from THAZ_KIEG")), 1);
        QCOMPARE(w.Tbl->rowCount(), 0);
        QVERIFY(!w.BitBtn2->isEnabled());
    }

    // A question must be chosen; a fixed question offers its list; a new date answer starts
    // on today.
    void answerDialogRules()
    {
        KiegFixture f;
        f.startDm();
        TfrmThazkiegkez d;
        d.Mode = 1;
        showActive(d);
        Dialogs::clearShown();
        // Saving without a question shows the error and leaves the dialog open.
        d.BitBtn1->click();
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("error: Az adatípus megadása kötelező!"));
        QVERIFY(d.isVisible());
        d.tips->setKeyValue(3);
        d.tipsExit();
        QVERIFY(d.valaszd->isEnabled());
        // A new date answer starts on WorkDate's today, fixed by the fixture.
        QCOMPARE(d.valaszd->value(), QDate(2026, 5, 10));
        d.tips->setKeyValue(1);
        d.tipsExit();
        QVERIFY(d.vlsz->isEnabled());
        QVERIFY(!d.valaszd->isEnabled());
        // The list holds only the question's two fixed answers and is ordered by name here,
        // "Nincs" before "Van".
        QCOMPARE(d.vlsz->count(), 2); // "Nincs", "Van"
        QCOMPARE(d.vlsz->itemText(0), QStringLiteral("Nincs"));
        d.vlsz->setKeyValue(1);
        d.BitBtn1->click();
        QVERIFY(d.RecId > 0);
        // RecId is set by saving. The row gets condominium 1 from the current condominium and unit
        // 0, since the dialog's AlbId was never set.
        QCOMPARE(stored(d.RecId), QStringLiteral("1|1|Van|0|1899.12.30|1|0|C|Lift"));
    }

    // The units' window: it starts on the unit it was opened for, sorts and searches, and
    // lists only the chosen unit's answers.
    void unitWindow()
    {
        KiegFixture f;
        // The owners' names are set so that sorting by owner and searching by name can be seen to
        // work. Unit 12 goes first once sorted by owner.
        unitSet(11, QStringLiteral("NEV"), QStringLiteral("Zalai Zoltán"));
        unitSet(12, QStringLiteral("NEV"), QStringLiteral("Ács Anna"));
        unitSet(12, QStringLiteral("LEPCSOHAZ"), QStringLiteral("B"));
        answer(301, 4, 1, 12, QStringLiteral("Megjegyzés"), QStringLiteral("erkély"));
        answer(302, 4, 1, 0, QStringLiteral("Megjegyzés"), QStringLiteral("a házé"));
        f.startDm();
        TfrmAlbKieg w;
        // AlbId is set before the window is shown, so the window opens on unit 12. Answer 302, the
        // condominium's own, is not listed.
        w.AlbId = 12;
        showActive(w);
        QCOMPARE(w.qAlb->value(QStringLiteral("ALBID")).toInt(), 12);
        QCOMPARE(w.qAlb->value(QStringLiteral("PCIM")).toString(), QStringLiteral("B 2/5"));
        QCOMPARE(w.Tbl->rowCount(), 1);
        QCOMPARE(w.Tbl->value(QStringLiteral("VALASZ")).toString(), QStringLiteral("erkély"));
        QVERIFY(w.BitBtn2->isEnabled() && w.BitBtn5->isEnabled());

        // Re-sorting by owner keeps the cursor on the same unit, unit 12 of "Ács Anna".
        w.ComboBox1->setCurrentIndex(1); // "Tulajdonos"
        w.ComboBox1Click();
        QCOMPARE(w.qAlb->value(QStringLiteral("NEV")).toString(), QStringLiteral("Ács Anna"));
        // Typing searches the list: lowercase "zal" finds "Zalai Zoltán". The answers follow the
        // unit, so unit 11 shows none, and changing and listing are disabled while adding stays
        // enabled.
        w.Edit1->setText(QStringLiteral("zal"));
        QCOMPARE(w.qAlb->value(QStringLiteral("ALBID")).toInt(), 11);
        QCOMPARE(w.Tbl->rowCount(), 0);
        QVERIFY(!w.BitBtn2->isEnabled() && !w.BitBtn5->isEnabled());
        QVERIFY(w.BitBtn1->isEnabled());
        // Going back to the first order empties the search text.
        w.ComboBox1->setCurrentIndex(0);
        w.ComboBox1Click();
        QVERIFY(w.Edit1->text().isEmpty());

        // A new answer belongs to the unit on which it was made.
        w.qAlb->locate(QStringLiteral("ALBID"), 11);
        KiegAnswersWindow::setAnswerDialogHook([](TfrmThazkiegkez& d) {
            QCOMPARE(d.AlbId, 11);
            d.tips->setKeyValue(4);
            d.tipsExit();
            d.valaszc->setText(QStringLiteral("új"));
            d.BitBtn1->click();
        });
        w.BitBtn1->click();
        QCOMPARE(count(QStringLiteral("select count(*) from THAZ_KIEG where ALB_ID = 11 and "
                                      "VALASZ_C = 'új'")),
                 1);
        QCOMPARE(w.Tbl->rowCount(), 1);
    }

    void unitWindowWithoutUnits()
    {
        KiegFixture f;
        // With no unit, adding is disabled too, since a new answer would have no unit to belong
        // to.
        exec(QStringLiteral("delete from ALBETETEK where THAZ_ID = 1"));
        f.startDm();
        TfrmAlbKieg w;
        showActive(w);
        QCOMPARE(w.qAlb->rowCount(), 0);
        QVERIFY(!w.BitBtn1->isEnabled());
        QVERIFY(!w.BitBtn2->isEnabled());
        QVERIFY(!w.BitBtn5->isEnabled());
    }

    // The list of a unit: Yes to the spreadsheet with the title, No to the printed list with
    // the unit's lines.
    void unitList()
    {
        KiegFixture f;
        selectionRows();
        f.startDm();
        TfrmAlbKieg w;
        w.AlbId = 11;
        showActive(w);
        QString title, subtitle;
        QStringList rows;
        // The export hook replaces the spreadsheet export and records what it was given.
        ReportFrame::setExcelExport(
            [&](QWidget*, Dataset& ds, const QString& t, bool header, const QString& sub) {
                QVERIFY(header);
                title = t;
                subtitle = sub;
                rows = rowsOf(ds);
            });
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("kieg.pdf"));
        // The list dialog is given the unit's lines. Unit 11 has no owner or lot number set, so
        // both lines end empty. The first click with Yes exports the unit's answers. The second,
        // with a text that matches nothing and No, prints to the PDF.
        KiegAnswersWindow::setListDialogHook([&](TfrmTHKiegprm& d) {
            QCOMPARE(d.AlbId, 11);
            QCOMPARE(d.OwnerLine, QStringLiteral("Jelenlegi tulajdonos:"));
            QVERIFY(d.UnitLine.endsWith(QStringLiteral("   (hrsz:)")));
            Dialogs::pushAnswer(true);
            d.BitBtn1->click();
            d.Edit1->setText(QStringLiteral("nincs ilyen"));
            Dialogs::pushAnswer(false);
            ReportFrame::pushPrintAnswer(true, pdf);
            d.BitBtn1->click();
        });
        w.BitBtn5->click();
        // The title and subtitle come from the first, unfiltered run, which has no question and no
        // text.
        QCOMPARE(title, QStringLiteral("Kiegészítő adatok"));
        QCOMPARE(subtitle, QStringLiteral("MINDEN ADAT"));
        QCOMPARE(rows, QStringList{QStringLiteral("Megjegyzés|O'Brien a lakásban")});
        // Without rows the headings still print, with the unit's lines.
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Társasházi kiegészítő adatok")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Kérdés")));
        QVERIFY(text.contains(QStringLiteral("Jelenlegi tulajdonos:")));
        QVERIFY2(text.contains(QStringLiteral("Első ház")), qPrintable(text));
    }

    // The condominium's list prints its answers without the unit's lines.
    void condominiumListPrints()
    {
        KiegFixture f;
        selectionRows();
        f.startDm();
        // Made directly with no unit set, the dialog lists the condominium: unit answer 105 and
        // the owner line stay out of the print.
        TfrmTHKiegprm d;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("haz.pdf"));
        Dialogs::pushAnswer(false);
        ReportFrame::pushPrintAnswer(true, pdf);
        d.BitBtn1->click();
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("O'Brien 50% tető_x")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Lift")));
        QVERIFY(!text.contains(QStringLiteral("a lakásban")));
        QVERIFY(!text.contains(QStringLiteral("Jelenlegi tulajdonos")));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstKieg)
#include "tst_kieg.moc"

// A window closed by its title bar (close()) while its edit holds typed changes asks whether
// to save them; each answer checked in the database and in the window's state. A window
// that browses, or whose edit holds nothing typed, closes without a word; Esc stays the
// edit's cancel.
#include "core/aktctx.h"
#include "core/controls/closeask.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "masterdata/frmalbetetjelleg.h"
#include "register/frmalbetet.h"
#include "register/frmlako.h"
#include "tests/masterdata/mdtestutil.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/modal.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

namespace
{

const char* const kFixture[] = {
    "INSERT INTO ALB_JELLEG (ID, NEV, LAKASTIP) VALUES (31, 'Lakás', 0)",
    "INSERT INTO ALB_JELLEG (ID, NEV, LAKASTIP) VALUES (32, 'Üzlet', 0)",
    "INSERT INTO KOMF_FOK (ID, NEV) VALUES (41, 'Összkomfortos')",
    "INSERT INTO TUL_VISZONY (ID, NEV) VALUES (51, 'Magán')",
    "INSERT INTO LAKOK (ID, NEV) VALUES (900, 'Cukor Csaba')",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, NEV, TULAJ, DIJFIZETO, "
    "MEGJELENITENDO, AKTIV, JOGSTART) VALUES (9001, 1, 10, 900, 'Cukor Csaba', 1, 1, 1, 1, "
    "'2020.01.01')",
};

const QString kQuestion = QStringLiteral("question: A módosítások nincsenek mentve. Menti őket?");

enum Kind { UnitSheet, CodeTable, PersonDialog };
enum Answer { Yes, No, Cancel };

// Replaces a field's text key by key, as the user selects it and types over it.
void typeOver(QLineEdit* f, const QString& text)
{
    f->selectAll();
    if (text.isEmpty())
        QTest::keyClick(f, Qt::Key_Backspace);
    else
        typeKeys(text, f);
}

// Shown as the active window: its keys go where the user's would.
void shown(QWidget& w)
{
    w.show();
    QApplication::setActiveWindow(&w);
    (void)QTest::qWaitForWindowActive(&w);
}

// One window in its edit: the field typed into, the stored value it saves to, and whether
// the edit is still open.
struct Win {
    std::shared_ptr<QWidget> window;
    QLineEdit* field = nullptr;
    QLineEdit* required = nullptr; // emptied for a save that is refused
    std::function<bool()> editing;
    std::function<void()> startEdit;
    QString sql; // the stored value
    QString typed;
    QString bad;      // typed into field for a refused save ("" with required emptied)
    int extraYes = 0; // questions the save asks after "Igen" (answered yes)
};

Win open(Kind k)
{
    Win w;
    switch (k) {
    case UnitSheet: {
        auto u = std::make_shared<TFrmAlbetet>();
        TFrmAlbetet* p = u.get();
        w.window = u;
        shown(*u);
        u->TblAlbList->locate(QStringLiteral("ALB_ID"), 10);
        u->DCOutBarAlbetetItemClick(TFrmAlbetet::ItemInfo);
        w.startEdit = [p] { p->sb_AlbInfo_editClick(); };
        w.editing = [p] { return p->EditMode == 2; };
        w.field = u->AlbInfo_EM;
        w.required = u->AlbInfo_HSZ;
        w.sql = QStringLiteral("select EM from ALBETETEK where ID = 10");
        w.typed = QStringLiteral("3");
        break;
    }
    case CodeTable: {
        auto c = std::make_shared<TFrmAlbetetJelleg>();
        TFrmAlbetetJelleg* p = c.get();
        w.window = c;
        shown(*c);
        c->Tbl->locate(QStringLiteral("ID"), 31);
        w.startEdit = [p] { p->editClick(); };
        w.editing = [p] { return p->EditMode == TCodeTableForm::Changing; };
        w.field = c->Nev;
        w.sql = QStringLiteral("select NEV from ALB_JELLEG where ID = 31");
        w.typed = QStringLiteral("Műhely");
        w.bad = QStringLiteral("üzlet"); // another row's name: the server's probe refuses it
        break;
    }
    case PersonDialog: {
        auto d = std::make_shared<TFrmLako>();
        TFrmLako* p = d.get();
        w.window = d;
        d->AlbId = 10;
        d->AlkId = 9001;
        d->LakoId = 900;
        d->fill(false);
        w.startEdit = [p] { p->show(); };
        w.editing = [p] { return p->isVisible(); };
        w.field = d->LakoNEV;
        w.required = d->LakoNEV;
        w.sql = QStringLiteral("select NEV from LAKOK where ID = 900");
        w.typed = QStringLiteral("Cukor Csilla");
        w.extraYes = 1; // "Biztosan módosítja a lakó adatait?"
        break;
    }
    }
    w.startEdit();
    return w;
}

QString stored(const Win& w)
{
    return rows(w.sql).value(0).trimmed();
}

} // namespace

class TstClosingEdits : public QObject
{
    Q_OBJECT

    std::optional<Fixture> m_f;

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        WorkDate::setToday(QDate(2021, 5, 10));
    }
    void cleanupTestCase() { WorkDate::setToday(QDate()); }

    void init()
    {
        m_f.emplace();
        Condo::unitHouse().unit(Unit::flat(10, "A1").set("EM", "2")).insert();
        runFixture(kFixture);
        AktThazId = 1;
        m_f->start();
        dm->openStartDatasets();
        dm->Tbl->locate(QStringLiteral("ID"), 1);
        Dialogs::clearShown();
    }
    void cleanup()
    {
        m_f.reset();
        AktThazId = 0;
    }

    // Typed, then closed: "Igen" saves and closes, "Nem" closes with the row as it was,
    // "Mégsem" keeps the window in its edit with what was typed; a save refused (a failed
    // check, a name the server refuses) keeps the window open in its edit with the input.
    void closingAsks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("before");
        const struct {
            const char* name;
            Kind kind;
            const char* before;
        } kinds[] = {{"unit sheet (Emelet)", UnitSheet, "2"},
                     {"code table", CodeTable, "Lakás"},
                     {"person dialog", PersonDialog, "Cukor Csaba"}};
        for (const auto& k : kinds) {
            const QString n = QString::fromLatin1(k.name);
            QTest::newRow(qPrintable(n + ": Igen")) << int(k.kind) << int(Yes) << false << k.before;
            QTest::newRow(qPrintable(n + ": Nem")) << int(k.kind) << int(No) << false << k.before;
            QTest::newRow(qPrintable(n + ": Mégsem"))
                << int(k.kind) << int(Cancel) << false << k.before;
            QTest::newRow(qPrintable(n + ": Igen, refused"))
                << int(k.kind) << int(Yes) << true << k.before;
        }
    }
    void closingAsks()
    {
        QFETCH(int, kind);
        QFETCH(int, answer);
        QFETCH(bool, refused);
        QFETCH(QString, before);
        Win w = open(Kind(kind));
        QVERIFY(w.editing());
        QString typed = w.typed;
        if (refused) {
            if (w.bad.isEmpty()) {
                typeOver(w.field, w.typed);
                typeOver(w.required, QString());
                typed = w.field == w.required ? QString() : w.typed;
            } else {
                typeOver(w.field, w.bad);
                typed = w.bad;
            }
        } else {
            typeOver(w.field, w.typed);
        }
        switch (Answer(answer)) {
        case Yes:
            for (int i = 0; i <= w.extraYes; ++i)
                Dialogs::pushAnswer(true);
            break;
        case No:
            Dialogs::pushAnswer(false);
            break;
        case Cancel:
            Dialogs::pushCancel();
            break;
        }
        w.window->close();
        settle();

        const QStringList shown = Dialogs::shown();
        QVERIFY2(!shown.isEmpty() && shown.first() == kQuestion, qPrintable(shown.join('|')));
        const bool saved = answer == Yes && !refused;
        const bool stays = answer == Cancel || refused;
        if (refused)
            QVERIFY2(shown.size() >= 2 && shown.last().startsWith(QStringLiteral("error: ")),
                     qPrintable(shown.join('|')));
        QCOMPARE(stored(w), saved ? w.typed : before);
        QCOMPARE(w.window->isVisible(), stays);
        QCOMPARE(w.editing(), stays);
        if (stays)
            QCOMPARE(w.field->text(), typed);
    }

    // No question: an edit with nothing typed, or typed back as it was; Esc in an edit with
    // typed changes is the edit's cancel, closes nothing, and the window then browses and
    // closes without a word.
    void closingWithoutAQuestion_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("step");
        QTest::newRow("unit sheet, nothing typed") << int(UnitSheet) << "untouched";
        QTest::newRow("unit sheet, typed back") << int(UnitSheet) << "typedBack";
        QTest::newRow("unit sheet, Esc") << int(UnitSheet) << "esc";
        QTest::newRow("code table, nothing typed") << int(CodeTable) << "untouched";
        QTest::newRow("code table, typed back") << int(CodeTable) << "typedBack";
        QTest::newRow("code table, Esc") << int(CodeTable) << "esc";
        QTest::newRow("person dialog, typed back") << int(PersonDialog) << "typedBack";
    }
    void closingWithoutAQuestion()
    {
        QFETCH(int, kind);
        QFETCH(QString, step);
        Win w = open(Kind(kind));
        const QString before = stored(w);
        const QString shownBefore = w.field->text();
        if (step == QLatin1String("typedBack")) {
            typeOver(w.field, w.typed);
            typeOver(w.field, shownBefore);
        } else if (step == QLatin1String("esc")) {
            typeOver(w.field, w.typed);
            QTest::keyClick(w.field, Qt::Key_Escape);
            settle();
            QVERIFY(!w.editing());
            QVERIFY(w.window->isVisible());
            QCOMPARE(w.field->text(), shownBefore);
        }
        Dialogs::pushCancel(); // would keep the window open, were it asked
        w.window->close();
        settle();
        QCOMPARE(Dialogs::shown(), QStringList());
        QVERIFY(!w.window->isVisible());
        QCOMPARE(stored(w), before);
    }

    // The question on the screen: "Igen", "Nem" and "Mégsem" in this order, each answering
    // for itself; Esc is "Mégsem".
    void theQuestionsButtons_data()
    {
        QTest::addColumn<int>("press"); // the button's position; -1 for Esc
        QTest::addColumn<int>("answer");
        QTest::newRow("Igen") << 0 << int(Dialogs::Answer::Yes);
        QTest::newRow("Nem") << 1 << int(Dialogs::Answer::No);
        QTest::newRow("Mégsem") << 2 << int(Dialogs::Answer::Cancel);
        QTest::newRow("Esc") << -1 << int(Dialogs::Answer::Cancel);
    }
    void theQuestionsButtons()
    {
        QFETCH(int, press);
        QFETCH(int, answer);
        QStringList captions;
        onDialog<QDialog>([&captions, press](QDialog& d) {
            QList<QPushButton*> buttons;
            for (QPushButton* b : d.findChildren<QPushButton*>())
                if (b->isVisible()) {
                    buttons << b;
                    captions << b->text();
                }
            if (press < 0)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                QTest::mouseClick(buttons.value(press), Qt::LeftButton);
            if (d.isVisible())
                d.reject();
        });
        Dialogs::setTestMode(false);
        const auto back = qScopeGuard([] { Dialogs::setTestMode(true); });
        const Dialogs::Answer got = Dialogs::yesNoCancel(nullptr, CloseAsk::question());
        QCOMPARE(captions, (QStringList{"Igen", "Nem", "Mégsem"}));
        QCOMPARE(int(got), answer);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstClosingEdits)
#include "tst_closingedits.moc"

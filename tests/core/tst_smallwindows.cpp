/*
 * Drives the program's small windows and the shared dialog layer: the busy window reused between
 * jobs, the rounding-setting window that writes to the GLOBAL table, the about box, the contact
 * windows' links, and Qt's own dialogs in Hungarian. Dialogs records the line of each box it
 * shows. init clears that record before every test, and pushAnswer queues replies for questions.
 * UrlCatcher is registered as the desktop URL handler, so link clicks are collected in a list.
 * Frmsend points to the busy window that BusyWindow creates when needed and hides at the end of
 * its scope; the pointer becomes null once that window is deleted.
 */
#include "core/aboutbox.h"
#include "core/aktctx.h"
#include "core/dialogs.h"
#include "core/frmkapcs.h"
#include "core/frmkerekites.h"
#include "core/frmsend.h"
#include "core/qttranslations.h"
#include "core/session.h"
#include "tests/support/testdb.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QUrl>

// Receives the addresses the program hands to the desktop.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // The URLs are stored in the order the clicks delivered them.
    QList<QUrl> urls;
public Q_SLOTS:
    // This must be a slot named "open", because setUrlHandler is given that name and calls the
    // slot by it.
    void open(const QUrl& url) { urls << url; }
};

class TstSmallWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }
    // Clearing before each test means lastShown() and shown() reflect only the current test.
    void init() { Dialogs::clearShown(); }

    // Every message, question and file dialog of a job is shown with the busy window away;
    // the job's window comes back after it, a hidden one stays hidden.
    void busyWindowStepsAsideForEachBox()
    {
        QStringList seen;
        // The hook runs as each box is shown and records whether the busy window is visible at
        // that moment. The bool formats as 0 or 1.
        Dialogs::setShowingHook([&](const QString& line) {
            seen << line + QStringLiteral(" / busy %1").arg(Frmsend && Frmsend->isVisible());
        });
        // The guard removes the hook even if a failed check leaves the test early, so later tests
        // are not recorded by it.
        const auto noHook = qScopeGuard([] { Dialogs::setShowingHook(nullptr); });
        {
            BusyWindow busy(QStringLiteral("Lista készül..."));
            // The queued true answers the next question, so yesNo returns without waiting for a
            // click.
            Dialogs::pushAnswer(true);
            QVERIFY(Dialogs::yesNo(nullptr, QStringLiteral("Excelben kéri a listát?")));
            // The busy window must be visible again once the question box is gone.
            QVERIFY(busy.window()->isVisible());
            Dialogs::warning(nullptr, QStringLiteral("Nincs adat."));
            QVERIFY(busy.window()->isVisible());
        }
        // The busy job has ended by now, so its window is hidden before this box and must stay
        // hidden after it.
        Dialogs::info(nullptr, QStringLiteral("Kész."));
        QVERIFY(!Frmsend || !Frmsend->isVisible());
        QCOMPARE(seen, (QStringList{QStringLiteral("question: Excelben kéri a listát? / busy 0"),
                                    QStringLiteral("warning: Nincs adat. / busy 0"),
                                    QStringLiteral("info: Kész. / busy 0")}));
    }

    void busyWindowIsSharedAndHiddenAfterEachJob()
    {
        // Deleting the window starts the test without one, and Frmsend becomes null.
        delete Frmsend.data();
        QVERIFY(!Frmsend);
        TFrmsend* first = nullptr;
        {
            // The width given here is kept by the shared window for later jobs that pass none.
            BusyWindow busy(QStringLiteral("Lista készül..."), 400);
            first = busy.window();
            QCOMPARE(Frmsend.data(), first);
            QVERIFY(first->isVisible());
            QVERIFY(!first->isModal());
            QCOMPARE(first->Desc->text(), QStringLiteral("Lista készül..."));
            QCOMPARE(first->Label2->text(), QStringLiteral("kérem várjon..."));
            QCOMPARE(first->width(), 400);
        }
        // The end of the scope hides the window but does not delete it.
        QVERIFY(!first->isVisible());
        // The next job reuses it: its own text, the width of the first job.
        try {
            // No width is given, so the window keeps the 400 set by the first job.
            BusyWindow busy(QStringLiteral("Adatellenőrzés"));
            QCOMPARE(busy.window(), first);
            QCOMPARE(first->Desc->text(), QStringLiteral("Adatellenőrzés"));
            QCOMPARE(first->width(), 400);
            // Leaving the scope by an exception must hide the window just as a normal exit does.
            throw std::runtime_error("job failed");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!first->isVisible());
        QCOMPARE(Frmsend.data(), first);

        // Released by the main window: a later job gets a new one.
        delete first;
        QVERIFY(!Frmsend);
        // A newly created window uses the default text and a width of 334.
        BusyWindow busy;
        QVERIFY(Frmsend);
        QCOMPARE(busy.window()->Desc->text(), QStringLiteral("Dolgozom..."));
        QCOMPARE(busy.window()->width(), 334);
    }

    void roundingWindowWritesSetting()
    {
        TestDb db;
        // With the global setting at 0, the window opens with Kikapcsolva selected.
        KerekitesBe = 0;
        TfrmKerekites w;
        w.show();
        QVERIFY(w.Kikapcsolva->isChecked());

        QTest::mouseClick(w.Bekapcsolva, Qt::LeftButton);
        // Saving writes the 'kerekites' row, updates KerekitesBe, shows the info box and leaves
        // the window open.
        QTest::mouseClick(w.Mentes, Qt::LeftButton);
        QCOMPARE(globalValue(QStringLiteral("kerekites")), QStringLiteral("1"));
        QCOMPARE(KerekitesBe, 1);
        QCOMPARE(Dialogs::lastShown(), QStringLiteral("info: Változtatás elmentve!"));
        QVERIFY(w.isVisible());

        QTest::mouseClick(w.Kikapcsolva, Qt::LeftButton);
        QTest::mouseClick(w.Mentes, Qt::LeftButton);
        QCOMPARE(globalValue(QStringLiteral("kerekites")), QStringLiteral("0"));
        QCOMPARE(KerekitesBe, 0);
        // After two saves there is still one row, so a save replaces the value rather than adding
        // a row.
        const RowSet rows = Session::conn().select(
            QStringLiteral("select count(*) from \"GLOBAL\" where nev = 'kerekites'"));
        QCOMPARE(rows.rows[0][0].toInt(), 1);

        // Vissza closes the window without saving.
        QTest::mouseClick(w.Vissza, Qt::LeftButton);
        QVERIFY(!w.isVisible());

        // Opened again with the setting on: the second item is selected.
        KerekitesBe = 1;
        TfrmKerekites again;
        again.show();
        QVERIFY(again.Bekapcsolva->isChecked());
    }

    void roundingWindowReportsFailedSave()
    {
        TestDb db;
        KerekitesBe = 1;
        TfrmKerekites w;
        w.show();
        // Closing the database makes the save fail. KerekitesBe must keep its old value, an error
        // box must be shown, and no success box may appear.
        db.close();
        QTest::mouseClick(w.Kikapcsolva, Qt::LeftButton);
        QTest::mouseClick(w.Mentes, Qt::LeftButton);
        QCOMPARE(KerekitesBe, 1);
        QVERIFY(Dialogs::lastShown().startsWith(QStringLiteral("error: ")));
        QVERIFY(!Dialogs::shown().contains(QStringLiteral("info: Változtatás elmentve!")));
    }

    void aboutBoxShowsVersionAndExecutableDate()
    {
        // VersionLine drops the first version component, adds "v", and puts the given date after
        // the build number in yyyy.MM.dd. form.
        QCOMPARE(
            TAboutBox::VersionLine(QStringLiteral("0.1.49.4 (build: 1106)"), QDate(2024, 5, 3)),
            QStringLiteral("v1.49.4 (build: 1106 - 2024.05.03.)"));

        // The box takes its date from the executable's modification time, so the expected text is
        // built from the same file.
        const QDate exeDate =
            QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
        const QString expected = QStringLiteral("v1.49.4 (build: 1106 - ") +
                                 exeDate.toString(QStringLiteral("yyyy.MM.dd.")) + QLatin1Char(')');
        // Two rounds check that a second box shows the same texts.
        for (int i = 0; i < 2; ++i) {
            TAboutBox box;
            box.show();
            QCOMPARE(box.ProductName->text(), QStringLiteral("Zembolite"));
            QCOMPARE(box.Version->text(), expected);
            // Escape is expected to close the box as Accepted rather than Rejected.
            QTest::keyClick(&box, Qt::Key_Escape);
            QCOMPARE(box.result(), int(QDialog::Accepted));
        }
    }

    void contactLinksOpenTheirAddresses()
    {
        UrlCatcher catcher;
        // While registered, https and mailto URLs are passed to catcher's open slot instead of the
        // system.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");

        TfrmKapcs kapcs;
        kapcs.show();
        QTest::mouseClick(kapcs.WebLabel, Qt::LeftButton);
        QTest::mouseClick(kapcs.EmailLabel, Qt::LeftButton);
        TfrmPartnerKapcs partner;
        partner.show();
        QTest::mouseClick(partner.Label7, Qt::LeftButton);
        QTest::mouseClick(partner.Label8, Qt::LeftButton);
        QTest::mouseClick(partner.Label11, Qt::LeftButton);

        // The handlers are removed before catcher, a local object, is destroyed.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        // The five URLs are listed in click order, and the two email labels get a mailto: prefix.
        const QList<QUrl> expected = {
            QUrl(QString::fromUtf8(Kapcsolat::kWeb)),
            QUrl(QStringLiteral("mailto:") + QString::fromUtf8(Kapcsolat::kEmail)),
            QUrl(QString::fromUtf8(Kapcsolat::kPartnerWebcim)),
            QUrl(QStringLiteral("mailto:") + QString::fromUtf8(Kapcsolat::kPartnerEmail)),
            QUrl(QString::fromUtf8(Kapcsolat::kPartnerKovetelesek))};
        QCOMPARE(catcher.urls, expected);
        QCOMPARE(catcher.urls.at(1).toString(), QStringLiteral("mailto:info@example.com"));
        // None of the link clicks may show a dialog.
        QVERIFY(Dialogs::shown().isEmpty());
    }

    // Qt's own dialogs (print, file, message boxes) use Qt's Hungarian texts.
    void qtDialogsSpeakHungarian()
    {
        // installQtTranslations returns true when Qt's catalogue has been loaded into the
        // application.
        QVERIFY(installQtTranslations(*QCoreApplication::instance()));
        QDialogButtonBox box(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Open)->text(), QStringLiteral("Megnyitás"));
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Mégse"));
    }

    // The print dialog's options, where Qt's own catalogue has no Hungarian, read Hungarian
    // too: the page range, double-sided printing and its three choices.
    void printDialogSpeaksHungarian()
    {
        QVERIFY(installQtTranslations(*QCoreApplication::instance()));
        QPrinter printer;
        QPrintDialog dlg(&printer);
        dlg.show();
        // The dialog's child widgets are inspected only after the window has been exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QStringList texts;
        // Texts are collected from buttons, group-box titles and labels, wherever the dialog
        // places them.
        for (const QAbstractButton* b : dlg.findChildren<QAbstractButton*>())
            texts << b->text();
        for (const QGroupBox* g : dlg.findChildren<QGroupBox*>())
            texts << g->title();
        for (const QLabel* l : dlg.findChildren<QLabel*>())
            texts << l->text();
        // None of these English texts may remain anywhere in the dialog.
        for (const QString& english :
             {"Pages", "Double Sided Printing", "Off", "Long side binding", "Short side binding"})
            QVERIFY2(!texts.contains(english), qPrintable(english));
        // The "&" in "&Nyomtatás" is the mnemonic marker, which must match exactly.
        for (const QString& hungarian :
             {"Oldalak", "Kétoldalas nyomtatás", "Nincs", "Kötés a hosszú oldalon",
              "Kötés a rövid oldalon", "&Nyomtatás", "Mégse"})
            QVERIFY2(texts.contains(hungarian), qPrintable(texts.join(QLatin1Char('|'))));
        dlg.reject();
    }

    // A file dialog lists a file modified 2026.12.15 10:30 with that date as Hungarian
    // dates read, and a folder as "Mappa".
    void fileDialogDatesInHungarian()
    {
        QVERIFY(installQtTranslations(*QCoreApplication::instance()));
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("levelek")));
        QFile f(dir.filePath(QStringLiteral("lista.xlsx")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A fixed modification time makes the expected date column predictable.
        QVERIFY(f.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(10, 30)),
                              QFileDevice::FileModificationTime));
        f.close();
        QFileDialog dlg(nullptr, QStringLiteral("Megnyitás"), dir.path());
        // Qt's own widget dialog is required, because only it contains the child tree view named
        // "treeView".
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        dlg.setViewMode(QFileDialog::Detail);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* view = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
        QVERIFY(view);
        // The lambda looks up a row by the name in column 0 under the view's root and returns the
        // requested column. It returns an empty string while the row is not yet listed.
        const auto cell = [view](const QString& name, int column) {
            const QAbstractItemModel* m = view->model();
            for (int r = 0; r < m->rowCount(view->rootIndex()); ++r)
                if (m->index(r, 0, view->rootIndex()).data().toString() == name)
                    return m->index(r, column, view->rootIndex()).data().toString();
            return QString();
        };
        // QTRY_COMPARE retries, because the file model fills in its rows and details
        // asynchronously. Column 3 holds the modification date.
        QTRY_COMPARE(cell(QStringLiteral("lista.xlsx"), 3), QStringLiteral("2026. 12. 15. 10:30"));
        // Column 2 holds the type, which must read "Mappa" for a folder.
        QCOMPARE(cell(QStringLiteral("levelek"), 2), QStringLiteral("Mappa"));
        dlg.reject();
    }
};

#include "tests/support/testmain.h"
// Qt's file dialogs read their dates before the application object is made, as the program
// does.
ZB_TEST_ENTRY(TstSmallWindows, useHungarianSystemDates(); QTEST_MAIN_SETUP())
#include "tst_smallwindows.moc"

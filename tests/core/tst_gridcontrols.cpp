/*
 * Widget tests for the data grid's memo and picture viewers, the numeric edit and the open dialog.
 * Each grid test builds a Window whose dataset has two rows with a memo and a picture column. It
 * selects a field and opens the viewer, then checks that edits reach the dataset and that
 * placement lands in the settings file, under a section made from the form, grid and viewer names.
 * The numeric tests drive TNumEdit directly under a Hungarian locale, which initTestCase sets
 * once; it also points the program directory at a temporary folder. File dialogs are answered with
 * names queued through Dialogs::pushFileName.
 */
#include "core/appdirs.h"
#include "core/controls/agopendialog.h"
#include "core/controls/frmmemo.h"
#include "core/controls/frmpicture.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/qttranslations.h"
#include "tests/support/testdb.h"

#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace
{

// Shared fixture: a shown form "frmTeszt" holding grid "Grid1" over a two-row dataset. The object
// names matter because viewer settings are filed under them (see section()).
struct Window {
    Window()
    {
        RowSet rs;
        rs.fields = {"ID", "MEGJ", "KEP"};
        // KEP starts null in both rows, so the picture viewer begins empty; MEGJ holds the texts
        // the memo test reads back.
        rs.rows = {{1, QStringLiteral("első"), QVariant()},
                   {2, QStringLiteral("második"), QVariant()}};
        ds.setRows(rs);
        // These field types decide which viewer the Space key and openViewer bring up for each
        // column.
        ds.setFieldType(QStringLiteral("MEGJ"), Dataset::FieldType::Memo);
        ds.setFieldType(QStringLiteral("KEP"), Dataset::FieldType::Picture);
        form.setObjectName(QStringLiteral("frmTeszt"));
        grid = new TMTDBGrid(&form);
        grid->setObjectName(QStringLiteral("Grid1"));
        auto* l = new QVBoxLayout(&form);
        l->addWidget(grid);
        grid->setDataset(&ds);
        form.resize(500, 300);
        form.show();
    }
    Dataset ds;
    QWidget form;
    TMTDBGrid* grid;
};

// Builds a viewer's settings section from the fixture's names, e.g. section("frmMemo") gives
// "frmTeszt_Grid1_frmMemo".
QString section(const QString& viewer)
{
    return QStringLiteral("frmTeszt_Grid1_") + viewer;
}

} // namespace

class TstGridControls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        // The Hungarian locale makes numbers use a decimal comma and space grouping, which texts
        // such as "1 234,00" below expect.
        QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
        // Settings then land in AppDirs::iniPath() inside m_dir, which lives as long as the test
        // object.
        AppDirs::setProgramDir(m_dir.path());
    }

    void memoViewerEditsTheField()
    {
        Window w;
        w.grid->setSelectedField(QStringLiteral("MEGJ"));
        // Space on a memo cell opens the viewer. The grid keeps one viewer instance, so the same
        // pointer is used again after reopening.
        QTest::keyClick(w.grid, Qt::Key_Space);
        TfrmMemo* memo = w.grid->memoViewer();
        QVERIFY(memo->isVisible());
        QCOMPARE(memo->windowTitle(), QStringLiteral("MEGJ"));
        QCOMPARE(memo->DBMemo1->toPlainText(), QStringLiteral("első"));
        QTest::keyClick(memo->DBMemo1, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(memo->DBMemo1, QStringLiteral(" sor"));
        // Typing writes through at once: the dataset holds "első sor" without any post or close.
        QCOMPARE(w.ds.value(QStringLiteral("MEGJ")).toString(), QStringLiteral("első sor"));
        w.ds.next(); // follows the current record
        QCOMPARE(memo->DBMemo1->toPlainText(), QStringLiteral("második"));
        // Clearing stores an empty string in the current row, which is now the second one.
        memo->ClearAllClick();
        QCOMPARE(w.ds.value(QStringLiteral("MEGJ")).toString(), QString());
        // Escape is sent to the grid, not the viewer, and still hides it.
        QTest::keyClick(w.grid, Qt::Key_Escape);
        QVERIFY(!memo->isVisible());

        // With the grid read-only, the same viewer opens read-only and Ctrl+Return closes it.
        w.grid->setReadOnly(true);
        w.grid->openViewer();
        QVERIFY(memo->DBMemo1->isReadOnly());
        QTest::keyClick(memo->DBMemo1, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!memo->isVisible());
    }

    void emptiedRichTextIsTheEmptyText()
    {
        Window w;
        w.grid->MTRichEditForMemo = true;
        w.grid->setSelectedField(QStringLiteral("MEGJ"));
        w.grid->openViewer();
        TfrmMemo* memo = w.grid->memoViewer();
        QVERIFY(memo->RichEdit->isVisibleTo(memo) && !memo->DBMemo1->isVisibleTo(memo));
        memo->RichEdit->selectAll();
        // Bolding stores HTML, so the field now holds a font-weight style rather than plain text.
        memo->acBold->trigger();
        QVERIFY(
            w.ds.value(QStringLiteral("MEGJ")).toString().contains(QStringLiteral("font-weight")));
        memo->RichEdit->selectAll();
        // Deleting everything must store an empty QString, not the markup that an empty rich
        // document still produces.
        QTest::keyClick(memo->RichEdit, Qt::Key_Backspace);
        QCOMPARE(w.ds.value(QStringLiteral("MEGJ")), QVariant(QString()));
        memo->close();
    }


    // The rich editor's tool bar is ours and Hungarian, each hint its caption; the editor's
    // own context menu is Qt's, Hungarian once Qt's translations are loaded.
    void memoToolBarSpeaksHungarian()
    {
        // Loads Qt's own catalogues into the application. The test stops here if that fails, since
        // the context-menu checks below depend on them.
        QVERIFY(installQtTranslations(*QCoreApplication::instance()));
        Window w;
        w.grid->MTRichEditForMemo = true;
        w.grid->setSelectedField(QStringLiteral("MEGJ"));
        w.grid->openViewer();
        TfrmMemo* memo = w.grid->memoViewer();
        QStringList captions;
        for (QAction* a : memo->ToolBar1->actions()) {
            if (a->isSeparator() || a->text().isEmpty())
                continue; // the font lists
            captions << a->text();
            // Each tooltip must equal its caption without the '&' marker, e.g. "&Kivágás" and
            // "Kivágás". The first mismatch fails, naming both texts.
            if (a->toolTip() != QString(a->text()).remove(QLatin1Char('&')))
                QFAIL(qPrintable(a->text() + QStringLiteral(": ") + a->toolTip()));
        }
        // The list follows the tool bar's action order, so the order is checked as well as the
        // texts.
        QCOMPARE(captions,
                 (QStringList{"&Kivágás", "&Másolás", "&Beillesztés", "&Visszavonás", "&Törlés",
                              "&Félkövér", "&Dőlt", "&Aláhúzott", "&Szín...", "Betű&típus...",
                              "&Balra", "&Középre", "&Jobbra", "S&zámozás", "Összes törlése"}));
        // The menu is created for this check and deleted by the unique_ptr.
        std::unique_ptr<QMenu> menu(memo->RichEdit->createStandardContextMenu());
        QStringList qtTexts;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                qtTexts << QString(a->text()).remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(qtTexts.contains(QStringLiteral("Másolás")), qPrintable(qtTexts.join(u'|')));
        // Requiring "Copy" to be absent catches a menu left in English.
        QVERIFY2(!qtTexts.contains(QStringLiteral("Copy")), qPrintable(qtTexts.join(u'|')));
        memo->close();
    }
    void viewerPlacementIsKept()
    {
        Window w;
        w.grid->setSelectedField(QStringLiteral("MEGJ"));
        w.grid->openViewer();
        TfrmMemo* memo = w.grid->memoViewer();
        memo->move(40, 50);
        memo->resize(320, 210);
        memo->close();
        // The placement is read straight from the program's settings file, in section
        // frmTeszt_Grid1_frmMemo.
        QSettings ini(AppDirs::iniPath(), QSettings::IniFormat);
        ini.beginGroup(section(QStringLiteral("frmMemo")));
        // State 0 marks a normal window; Width and Height are the sizes just set.
        QCOMPARE(ini.value("State").toInt(), 0);
        QCOMPARE(ini.value("Width").toInt(), 320);
        QCOMPARE(ini.value("Height").toInt(), 210);
        // Left is kept to show later that a maximized close leaves the normal placement alone.
        const int left = ini.value("Left").toInt();

        // Reopening restores the stored size onto the same viewer.
        w.grid->openViewer();
        QCOMPARE(memo->size(), QSize(320, 210));
        memo->showMaximized();
        memo->close();
        // sync re-reads the file the viewer wrote after this QSettings object had already loaded
        // it.
        ini.sync();
        // State 2 records a maximized close.
        QCOMPARE(ini.value("State").toInt(), 2);
        QCOMPARE(ini.value("Left").toInt(), left); // the normal placement stays
        w.grid->openViewer();
        QVERIFY(memo->windowState() & Qt::WindowMaximized);
        memo->close();
    }

    void pictureFitting_data()
    {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("fit");
        // Wide row: the width limits. The picture spans 288, a ratio of 288/400 = 0.72, so its
        // height is 100·0.72 = 72. It starts at 4 horizontally and is centred vertically at
        // (300-72)/2 = 114.
        QTest::newRow("wide") << QSize(300, 300) << QSize(400, 100) << QRect(4, 114, 288, 72);
        // Tall row: the height limits, 188/400 = 0.47, giving a width of 47. That is centred at
        // (300-47)/2 = 126.5, kept as 126, with the top at 4.
        QTest::newRow("tall") << QSize(300, 200) << QSize(100, 400) << QRect(126, 4, 47, 188);
    }
    void pictureFitting()
    {
        QFETCH(QSize, box);
        QFETCH(QSize, picture);
        QFETCH(QRect, fit);
        QCOMPARE(TfrmPicture::fitRect(box, picture), fit);
        // centredRect places an unscaled picture mid-box: (300-100)/2 = 100 and (300-50)/2 = 125.
        // One wider than the box starts at 4 instead of a negative left.
        QCOMPARE(TfrmPicture::centredRect(QSize(300, 300), QSize(100, 50)),
                 QRect(100, 125, 100, 50));
        QCOMPARE(TfrmPicture::centredRect(QSize(300, 300), QSize(400, 50)).left(), 4);
    }

    void pictureViewerLoadsZoomsAndClears()
    {
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("k.png"));
        QImage img(101, 37, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QVERIFY(img.save(png));
        Window w;
        w.grid->setMTPicOption(pPicture);
        w.grid->setSelectedField(QStringLiteral("KEP"));
        w.grid->openViewer();
        TfrmPicture* pic = w.grid->pictureViewer();
        QVERIFY(pic->btnAdd->isEnabled());
        // Queues the name that the file dialog opened by AddClick will return.
        Dialogs::pushFileName(png);
        pic->AddClick();
        // The field stores the encoded image bytes; decoding them gives back 101x37.
        QCOMPARE(QImage::fromData(w.ds.value(QStringLiteral("KEP")).toByteArray()).size(),
                 QSize(101, 37));
        // Before any zoom the image is shown at its own size.
        QCOMPARE(pic->DBImage1->size(), QSize(101, 37));
        pic->ZoomInClick();
        pic->ZoomInClick();
        // Two zoom-in steps give 158x58. That matches 1.25 per step rounded: 101·1.5625 ≈ 157.8
        // and 37·1.5625 ≈ 57.8.
        QCOMPARE(pic->DBImage1->size(), QSize(158, 58));
        pic->ZoomOutClick();
        pic->ZoomOutClick();
        // Zooming out the same number of steps returns exactly to the original size.
        QCOMPARE(pic->DBImage1->size(), QSize(101, 37));
        // btnFit is checked before FitClick; the image then takes the fitRect of the scroll area's
        // viewport.
        pic->btnFit->setChecked(true);
        pic->FitClick();
        QCOMPARE(pic->DBImage1->geometry(),
                 TfrmPicture::fitRect(pic->SB2->viewport()->size(), QSize(101, 37)));
        pic->DeleteClick();
        // DeleteClick leaves a null value in the field.
        QVERIFY(w.ds.value(QStringLiteral("KEP")).isNull());
        pic->close();
        // On a read-only grid the reopened viewer disables both adding and deleting.
        w.grid->setReadOnly(true);
        w.grid->openViewer();
        QVERIFY(!pic->btnAdd->isEnabled() && !pic->btnDelete->isEnabled());
        pic->close();
    }

    // --- numeric edit ---

    void numEditValues_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("readBack");
        // Each row gives a type, an optional length limit and a value. It expects the shown text,
        // and the value GetValue reads back from that text rather than the value set.
        QTest::newRow("float") << int(etFloat) << 0 << 1234.0 << QStringLiteral("1 234,00")
                               << 1234.0;
        // -0.125 shows as -0,13, rounded away from zero, and reads back as -0.13.
        QTest::newRow("float rounds")
            << int(etFloat) << 0 << -0.125 << QStringLiteral("-0,13") << -0.13;
        QTest::newRow("currency") << int(etCurrency) << 0 << 1234.5 << QStringLiteral("1 234,50 Ft")
                                  << 1234.5;
        // Binary is zero-padded to eight digits when there is no limit.
        QTest::newRow("binary") << int(etBinary) << 0 << 5.0 << QStringLiteral("00000101") << 5.0;
        // 13 is 1101 in binary; a limit of 3 keeps the low digits "101", which reads back as 5.
        QTest::newRow("binary cut") << int(etBinary) << 3 << 13.0 << QStringLiteral("101") << 5.0;
        // 4660 is 0x1234; a limit of 2 keeps "34", which reads back as 0x34 = 52.
        QTest::newRow("hex") << int(etHex) << 2 << 4660.0 << QStringLiteral("34") << 52.0;
        // Without a limit, hex is padded to four digits.
        QTest::newRow("hex padded") << int(etHex) << 0 << 255.0 << QStringLiteral("00FF") << 255.0;
        // Integer rounds 41.6 to 42.
        QTest::newRow("integer") << int(etInteger) << 0 << 41.6 << QStringLiteral("42") << 42.0;
    }
    void numEditValues()
    {
        QFETCH(int, type);
        QFETCH(int, maxLength);
        QFETCH(double, value);
        QFETCH(QString, text);
        QFETCH(double, readBack);
        TNumEdit e;
        // 0 in the data means no limit, so setMaxLength is called only for a real one.
        if (maxLength > 0)
            e.setMaxLength(maxLength);
        e.setEditType(TEditType(type));
        e.SetValue(value);
        QCOMPARE(e.text(), text);
        // Checking already formatted text must pass and leave the text unchanged.
        QVERIFY(e.CheckAndFormat());
        QCOMPARE(e.text(), text);
        QCOMPARE(e.GetValue(), readBack);
    }

    // An edit of a kind shows its value as the lists do and reads back what it shows, or
    // what was pasted into it; the typing limit never cuts the formatted text. More decimals
    // than the kind keeps are refused, never rounded away.
    void numEditKinds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("message");
        using K = NumberFormat::Kind;
        QTest::newRow("amount") << int(K::Amount) << "6000"
                                << "6 000,00" << 6000.0 << "";
        // A no-break space as group separator, as copied from formatted text, is accepted when
        // pasted.
        QTest::newRow("amount pasted grouped") << int(K::Amount) << "6\u00a0000,5"
                                               << "6 000,50" << 6000.5 << "";
        // A decimal point is taken as the decimal comma.
        QTest::newRow("amount decimal point") << int(K::Amount) << "12.34"
                                              << "12,34" << 12.34 << "";
        // A third decimal is refused with a message, and the edit falls back to zero.
        QTest::newRow("amount with a third decimal")
            << int(K::Amount) << "12.345"
            << "0,00" << 0.0
            << "error: A(z) 12.345 érték nem adható meg: legfeljebb 2 tizedesjegy adható meg.";
        QTest::newRow("reading whole") << int(K::Quantity) << "100"
                                       << "100,00" << 100.0 << "";
        QTest::newRow("reading decimals") << int(K::Quantity) << "1234,5678"
                                          << "1 234,5678" << 1234.5678 << "";
        // Nine characters against a limit of 8 still show in full once formatted.
        QTest::newRow("reading longer than the limit") << int(K::Quantity) << "1234567,5"
                                                       << "1 234 567,50" << 1234567.5 << "";
        QTest::newRow("whole forint") << int(K::WholeForint) << "1234"
                                      << "1 234" << 1234.0 << "";
        // Any fraction is refused for whole forints.
        QTest::newRow("whole forint with fillér")
            << int(K::WholeForint) << "1234,4"
            << "0" << 0.0 << "error: A(z) 1234,4 érték nem adható meg: csak egész szám adható meg.";
    }
    void numEditKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, input);
        QFETCH(QString, text);
        QFETCH(double, value);
        QFETCH(QString, message);
        // Dialogs collects the messages it would show. Clearing first keeps earlier rows out of
        // this comparison.
        Dialogs::clearShown();
        TNumEdit e;
        e.setKind(NumberFormat::Kind(kind));
        e.setMaxLength(8);
        e.setText(input);
        QCOMPARE(Dialogs::shown().join(QLatin1Char('\n')), message);
        QCOMPARE(e.text(), text);
        QCOMPARE(e.GetValue(), value);
        // Setting the read value back must give the same text, and that text must equal
        // NumberFormat::format, so the edit and the lists agree.
        e.SetValue(value);
        QCOMPARE(e.text(), text);
        QCOMPARE(e.text(), NumberFormat::format(NumberFormat::Kind(kind), value));
    }

    void numEditTyping()
    {
        QWidget dlg;
        auto* l = new QVBoxLayout(&dlg);
        auto* e = new TNumEdit(&dlg);
        auto* next = new TNumEdit(&dlg);
        l->addWidget(e);
        l->addWidget(next);
        dlg.show();
        // Waits until the window is exposed so that focus changes and key clicks take effect.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        e->setEditType(etFloat);
        // Focus moves away and back so the edit gets the focus-in that selects its text.
        next->setFocus();
        e->setFocus();
        QVERIFY(e->hasFocus());
        QCOMPARE(e->selectedText(), QStringLiteral("0,00")); // auto-select
        QTest::keyClicks(e, QStringLiteral("12-34"));        // '-' only in front
        QCOMPARE(e->text(), QStringLiteral("1234"));
        QTest::keyClick(e, Qt::Key_Home);
        QTest::keyClicks(e, QStringLiteral("-"));
        QTest::keyClick(e, Qt::Key_End);
        QTest::keyClicks(e, QStringLiteral(" 5,x")); // blank as separator, one decimal only
        // The space and the x are dropped; a single comma is accepted.
        QCOMPARE(e->text(), QStringLiteral("-1234,5"));
        QTest::keyClick(e, Qt::Key_Return); // on to the next control, reformatted
        QVERIFY(next->hasFocus());
        QCOMPARE(e->text(), QStringLiteral("-1 234,50"));
        QCOMPARE(e->GetValue(), -1234.5);

        next->setEditType(etInteger);
        next->SetValue(5);
        // PageUp steps the integer up by one: 5 becomes 6.
        QTest::keyClick(next, Qt::Key_PageUp);
        QCOMPARE(next->text(), QStringLiteral("6"));
        next->selectAll();
        // The comma is rejected in integer mode, leaving 78.
        QTest::keyClicks(next, QStringLiteral("7,8"));
        QCOMPARE(next->text(), QStringLiteral("78"));
        QTest::keyClick(next, Qt::Key_Up); // back to the previous control
        QVERIFY(e->hasFocus());

        e->selectAll();
        // Empties the field. Leaving it with Down then reports one invalid value and puts 0 back.
        QTest::keyClick(e, Qt::Key_Backspace);
        QSignalSpy invalid(e, &TNumEdit::OnInvalidValue);
        QTest::keyClick(e, Qt::Key_Down);
        QCOMPARE(invalid.size(), 1);
        QCOMPARE(e->text(), QStringLiteral("0,00")); // an empty number becomes 0

        e->setMaxLength(4); // counts what is typed, not the separators shown
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("123456"));
        QCOMPARE(e->text(), QStringLiteral("1234"));
        e->CheckAndFormat();
        // Formatting adds the group space and decimals, giving 8 characters despite the limit of
        // 4.
        QCOMPARE(e->text(), QStringLiteral("1 234,00"));
    }

    void numEditLimits()
    {
        TNumEdit e;
        e.setEditType(etFloat);
        // LimitCheck turns on the Max/Min checks. Only Max is set here; Min keeps its default,
        // which -1 falls below.
        e.LimitCheck = true;
        e.Max = 100;
        QSignalSpy over(&e, &TNumEdit::OnLimitMax);
        QSignalSpy under(&e, &TNumEdit::OnLimitMin);
        // Out-of-range text emits OnLimitMax once, flags the error and paints the base red, but
        // the text is kept and formatted.
        e.setText(QStringLiteral("150"));
        QCOMPARE(over.size(), 1);
        QVERIFY(e.hasError());
        QCOMPARE(e.palette().color(QPalette::Base), QColor(Qt::red));
        QCOMPARE(e.text(), QStringLiteral("150,00")); // the text stays
        e.setText(QStringLiteral("-1"));
        QCOMPARE(under.size(), 1);
        // An in-range value clears both the error and the red background.
        e.setText(QStringLiteral("99"));
        QVERIFY(!e.hasError());
        QVERIFY(e.palette().color(QPalette::Base) != QColor(Qt::red));
    }

    void stringCharacterSets_data()
    {
        QTest::addColumn<int>("set");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // Each set filters keystrokes: every character, letters only, digits only, or the
        // characters of a time or date.
        QTest::newRow("full") << int(scFull) << "aZ9.:"
                              << "aZ9.:";
        QTest::newRow("alpha") << int(scAlpha) << "aZ9.:"
                               << "aZ";
        QTest::newRow("digit") << int(scDigit) << "aZ9.:"
                               << "9";
        QTest::newRow("time") << int(scTime) << "12:3a"
                              << "12:3";
        // For dates '.' is kept and '-' is dropped.
        QTest::newRow("date") << int(scDate) << "2008.1-"
                              << "2008.1";
    }
    void stringCharacterSets()
    {
        QFETCH(int, set);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        TNumEdit e;
        e.setEditType(etString);
        e.setStringCharSet(TStringCharSet(set));
        // Cleared first, so only the typed characters are compared.
        e.clear();
        QTest::keyClicks(&e, typed);
        QCOMPARE(e.text(), kept);
    }

    void openDialog()
    {
        // Converts "description|patterns" pairs. Commas inside the parentheses become spaces, the
        // pattern half is dropped, and pairs are joined by ";;".
        QCOMPARE(
            TAgOpenDialog::toQtFilter(QStringLiteral("Excel tábla (*.xls,*.xlsx)|*.xls;*.xlsx")),
            QStringLiteral("Excel tábla (*.xls *.xlsx)"));
        // A description without parentheses, such as "Mind", gets its pattern appended: "Mind
        // (*.*)".
        QCOMPARE(TAgOpenDialog::toQtFilter(QStringLiteral("Word sablon (*.dot)|*.dot|Mind|*.*")),
                 QStringLiteral("Word sablon (*.dot);;Mind (*.*)"));
        TAgOpenDialog d;
        // With no queued name Execute returns false; once a name is queued it returns true and the
        // name appears in FileName.
        QVERIFY(!d.Execute());
        Dialogs::pushFileName(QStringLiteral("/tmp/a.dot"));
        QVERIFY(d.Execute());
        QCOMPARE(d.FileName, QStringLiteral("/tmp/a.dot"));
    }

private:
    // Holds the program directory for the whole run; set in initTestCase.
    QTemporaryDir m_dir;
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstGridControls)
#include "tst_gridcontrols.moc"

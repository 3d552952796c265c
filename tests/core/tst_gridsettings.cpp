// The grid's stored settings (column layout in the .SET file, colours and fonts in a section
// of the settings file) and long text fields shown and edited as memos.

#include "core/appdirs.h"
#include "core/controls/frmmemo.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/session.h"
#include "tests/support/testdb.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QScopeGuard>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace
{

// A window "frmLakok" with a grid "Grid1" over three columns.
struct Window {
    // Builds the form without showing it, so each test decides when restoring happens. An empty
    // ini means the program's settings file.
    explicit Window(const QString& ini)
    {
        RowSet rs;
        rs.fields = {"ID", "NEV", "VAROS"};
        rs.rows = {{1, QStringLiteral("Őri Ödön"), QStringLiteral("Győr")}};
        ds.setRows(rs);
        form.setObjectName(QStringLiteral("frmLakok"));
        grid = new TMTDBGrid(&form);
        grid->setObjectName(QStringLiteral("Grid1"));
        grid->setMTOptions(grid->MTOptions() | mtSaveRestore);
        grid->MTIniFileName = ini;
        auto* l = new QVBoxLayout(&form);
        l->addWidget(grid);
        grid->setDataset(&ds);
        form.resize(600, 300);
    }
    // Field names in visual order: each visual position is mapped to its logical column, then to
    // that column's field.
    QStringList order() const
    {
        QStringList out;
        const QHeaderView* h = grid->horizontalHeader();
        for (int v = 0; v < h->count(); ++v)
            out << grid->fieldAt(h->logicalIndex(v));
        return out;
    }
    // Width of a field's column, looked up by field name.
    int width(const char* field) const
    {
        return grid->columnWidth(grid->columnOf(QString::fromLatin1(field)));
    }

    Dataset ds;
    QWidget form;
    TMTDBGrid* grid;
};

} // namespace

class TstGridSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // Widths, order, a hidden column, colours and fonts come back in a new grid of the same
    // window and name; the files are named after the settings file, window and grid.
    void layoutComesBack_data()
    {
        QTest::addColumn<bool>("ownFile");
        QTest::addColumn<bool>("datasetFirst"); // the dataset goes before the grid
        QTest::newRow("own settings file") << true << false;
        QTest::newRow("program's settings file") << false << false;
        QTest::newRow("dataset destroyed first") << true << true;
    }
    void layoutComesBack()
    {
        QFETCH(bool, ownFile);
        QFETCH(bool, datasetFirst);
        QTemporaryDir dir;
        // The program directory is moved into the temporary folder. The scope guard puts it back
        // even when a QCOMPARE returns early.
        const QString programDir = AppDirs::programDir();
        AppDirs::setProgramDir(dir.filePath(QStringLiteral("prg")));
        const auto back = qScopeGuard([&] { AppDirs::setProgramDir(programDir); });
        // An empty name makes the grid use the program's settings file.
        const QString ini = ownFile ? dir.filePath(QStringLiteral("beall/racs.ini")) : QString();
        const QString iniPath = ownFile ? ini : AppDirs::iniPath();
        // The layout file sits beside the settings file and is named from its base name, e.g.
        // beall/racs.ini gives beall/racs_frmLakok_Grid1.SET.
        const QString set = QFileInfo(iniPath).dir().filePath(
            QFileInfo(iniPath).completeBaseName() + QStringLiteral("_frmLakok_Grid1.SET"));
        {
            // The window lives only in this scope; everything below is checked after it has been
            // destroyed.
            auto w = std::make_unique<Window>(ini);
            w->form.show();
            QHeaderView* h = w->grid->horizontalHeader();
            // Moving VAROS from visual position 2 to 0 gives the order VAROS, ID, NEV.
            h->moveSection(h->visualIndex(w->grid->columnOf(QStringLiteral("VAROS"))), 0);
            w->grid->setColumnWidth(w->grid->columnOf(QStringLiteral("NEV")), 217);
            w->grid->setColumnWidth(w->grid->columnOf(QStringLiteral("VAROS")), 143);
            w->grid->setColumnWidth(w->grid->columnOf(QStringLiteral("ID")), 77);
            // ID is hidden after its width is set, so the 77 has to survive while the column is
            // hidden.
            h->setSectionHidden(w->grid->columnOf(QStringLiteral("ID")), true);
            QPalette pal = w->grid->palette();
            pal.setColor(QPalette::Base, QColor(QStringLiteral("#ffffe0")));
            w->grid->setPalette(pal);
            QFont f = w->grid->font();
            f.setPointSize(13);
            f.setBold(true);
            w->grid->setFont(f);
            QCOMPARE(w->order(), (QStringList{"VAROS", "ID", "NEV"}));
            if (datasetFirst) {
                // The grid outlives its dataset: it keeps what it showed.
                auto* ds = new Dataset;
                RowSet rs;
                rs.fields = {"ID", "NEV", "VAROS"};
                ds->setRows(rs);
                // The grid is pointed at a second dataset with the same fields and no rows, the
                // layout is applied again, and that dataset is deleted while the grid still
                // exists.
                w->grid->setDataset(ds);
                h->moveSection(h->visualIndex(w->grid->columnOf(QStringLiteral("VAROS"))), 0);
                w->grid->setColumnWidth(w->grid->columnOf(QStringLiteral("NEV")), 217);
                w->grid->setColumnWidth(w->grid->columnOf(QStringLiteral("VAROS")), 143);
                h->setSectionHidden(w->grid->columnOf(QStringLiteral("ID")), true);
                delete ds;
            }
        }
        QVERIFY(QFile::exists(set));
        // Colour and font go into the settings file under section frmLakok_Grid1, apart from the
        // .SET layout.
        QSettings s(iniPath, QSettings::IniFormat);
        QCOMPARE(s.value(QStringLiteral("frmLakok_Grid1/Color")).toString(),
                 QStringLiteral("#ffffe0"));
        QCOMPARE(s.value(QStringLiteral("frmLakok_Grid1/Font_Size")).toInt(), 13);
        // Bold is stored as its own flag, 1 when set.
        QCOMPARE(s.value(QStringLiteral("frmLakok_Grid1/Font_fsBold")).toInt(), 1);

        // A fresh grid with the same form, grid and file names reads it all back.
        Window again(ini);
        QCOMPARE(again.order(), (QStringList{"ID", "NEV", "VAROS"})); // not before it shows
        again.form.show();
        QCOMPARE(again.order(), (QStringList{"VAROS", "ID", "NEV"}));
        QCOMPARE(again.width("NEV"), 217);
        QCOMPARE(again.width("VAROS"), 143);
        QVERIFY(again.grid->isColumnHidden(again.grid->columnOf(QStringLiteral("ID"))));
        // The hidden column kept its width for when it is shown again.
        again.grid->setColumnHidden(again.grid->columnOf(QStringLiteral("ID")), false);
        QCOMPARE(again.width("ID"), 77);
        QCOMPARE(again.grid->palette().color(QPalette::Base), QColor(QStringLiteral("#ffffe0")));
        QCOMPARE(again.grid->font().pointSize(), 13);
        QVERIFY(again.grid->font().bold());
    }

    // The colour names of older settings files: "clXxx" names, fixed and system colours, and
    // "$00BBGGRR"; an unknown name keeps the grid's colour.
    void olderColourNames()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("racs.ini"));
        {
            QSettings s(ini, QSettings::IniFormat);
            s.beginGroup(QStringLiteral("frmLakok_Grid1"));
            // clInfoBk maps to the application's tooltip background; clRed and clNavy map to fixed
            // RGB values.
            s.setValue(QStringLiteral("Color"), QStringLiteral("clInfoBk"));
            s.setValue(QStringLiteral("FixedColor"), QStringLiteral("clRed"));
            s.setValue(QStringLiteral("Font_Color"), QStringLiteral("clNavy"));
            // "$00BBGGRR": the bytes 00, 80, 00 read as blue 0, green 0x80 = 128 and red 0, i.e.
            // (0,128,0).
            s.setValue(QStringLiteral("TitleFont_Color"), QStringLiteral("$00008000"));
        }
        Window w(ini);
        w.form.show();
        QCOMPARE(w.grid->palette().color(QPalette::Base),
                 QApplication::palette().color(QPalette::ToolTipBase));
        QCOMPARE(w.grid->palette().color(QPalette::Text), QColor(0, 0, 128));
        const QPalette title = w.grid->horizontalHeader()->palette();
        // FixedColor paints the header's button background; TitleFont_Color paints its text.
        QCOMPARE(title.color(QPalette::Button), QColor(255, 0, 0));
        QCOMPARE(title.color(QPalette::ButtonText), QColor(0, 128, 0));

        const QString other = dir.filePath(QStringLiteral("masik.ini"));
        {
            QSettings s(other, QSettings::IniFormat);
            s.setValue(QStringLiteral("frmLakok_Grid1/Color"), QStringLiteral("clNincsIlyen"));
        }
        Window unknown(other);
        // The colour is taken before show, since the stored settings are applied when the form is
        // shown.
        const QColor before = unknown.grid->palette().color(QPalette::Base);
        unknown.form.show();
        QCOMPARE(unknown.grid->palette().color(QPalette::Base), before);
    }

    // The memo viewer keeps its placement in the grid's settings file, in a section of the
    // window, the grid and the viewer; unnamed windows of two kinds keep theirs apart.
    void viewerPlacement()
    {
        QTemporaryDir dir;
        const QString programDir = AppDirs::programDir();
        AppDirs::setProgramDir(dir.filePath(QStringLiteral("prg")));
        const auto back = qScopeGuard([&] { AppDirs::setProgramDir(programDir); });
        const QString ini = dir.filePath(QStringLiteral("beall/racs.ini"));
        {
            Window w(ini);
            w.form.show();
            TfrmMemo* memo = w.grid->memoViewer();
            memo->show();
            memo->resize(321, 234);
            memo->close();
        }
        // Only the grid's own file is written; the program's settings file is never created.
        QVERIFY(!QFile::exists(AppDirs::iniPath()));
        QSettings s(ini, QSettings::IniFormat);
        // The viewer's section joins the form, grid and viewer names.
        QCOMPARE(s.value(QStringLiteral("frmLakok_Grid1_frmMemo/State")).toInt(), 0);
        QCOMPARE(s.value(QStringLiteral("frmLakok_Grid1_frmMemo/Width")).toInt(), 321);
        QCOMPARE(s.value(QStringLiteral("frmLakok_Grid1_frmMemo/Height")).toInt(), 234);
        {
            // A new window with the same names restores the saved size.
            Window w(ini);
            w.form.show();
            w.grid->memoViewer()->show();
            QCOMPARE(w.grid->memoViewer()->size(), QSize(321, 234));
        }

        // Two unnamed windows, each with an unnamed grid.
        QWidget plain;
        QDialog dialog;
        QList<TMTDBGrid*> grids;
        // A plain QWidget and a QDialog, neither named. Their grids share one settings file but
        // must not share a section.
        for (QWidget* form : {static_cast<QWidget*>(&plain), static_cast<QWidget*>(&dialog)}) {
            auto* g = new TMTDBGrid(form);
            g->MTIniFileName = ini;
            form->show();
            grids << g;
        }
        const QList<QSize> sizes{QSize(300, 200), QSize(500, 400)};
        // Each window's viewer is given a different size, saved on close.
        for (int i = 0; i < 2; ++i) {
            grids[i]->memoViewer()->show();
            grids[i]->memoViewer()->resize(sizes[i]);
            grids[i]->memoViewer()->close();
        }
        for (int i = 0; i < 2; ++i) {
            // Shrinking first shows that showing restores the stored size, and that it differs for
            // each kind of window.
            grids[i]->memoViewer()->resize(100, 100);
            grids[i]->memoViewer()->show();
            QCOMPARE(grids[i]->memoViewer()->size(), sizes[i]);
            grids[i]->memoViewer()->close();
        }
    }

    // Without the option nothing is read or written; a grid whose dataset opens after it is
    // shown gets its layout when the columns arrive.
    void optionOffAndLateDataset()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("racs.ini"));
        {
            Window w(ini);
            // With mtSaveRestore cleared, the folder stays empty after the window closes.
            w.grid->setMTOptions(w.grid->MTOptions() & ~TMTDBGridOptions(mtSaveRestore));
            w.form.show();
        }
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        {
            Window w(ini);
            w.form.show();
            // The width set here is what the late-dataset grid below must restore.
            w.grid->setColumnWidth(w.grid->columnOf(QStringLiteral("VAROS")), 155);
        }
        QWidget form;
        form.setObjectName(QStringLiteral("frmLakok"));
        auto* grid = new TMTDBGrid(&form);
        grid->setObjectName(QStringLiteral("Grid1"));
        grid->setMTOptions(grid->MTOptions() | mtSaveRestore);
        grid->MTIniFileName = ini;
        Dataset ds;
        // The dataset is attached while still without columns, and only gets them after the form
        // is shown.
        grid->setDataset(&ds);
        form.show();
        RowSet rs;
        rs.fields = {"ID", "NEV", "VAROS"};
        ds.setRows(rs);
        // The stored width is applied when the columns arrive.
        QCOMPARE(grid->columnWidth(grid->columnOf(QStringLiteral("VAROS"))), 155);
    }

    // Text fields of at least MTSizeTextAsMemo characters (as the database declares them)
    // are memos: glyph, viewer on double click, editable there; shorter ones stay plain,
    // and 0 switches it off.
    void longTextAsMemo()
    {
        TestDb db;
        Dataset ds;
        // Declared lengths are 60, 40 and 50; the 50 column sits on the boundary.
        ds.setSql(QStringLiteral(
            "select cast('Hosszú megjegyzés a lakásról' as varchar(60)) as HOSSZU, "
            "cast('Rövid' as varchar(40)) as ROVID, cast('Határ' as varchar(50)) as HATAR "
            "from rdb$database"));
        ds.open();
        QCOMPARE(ds.fieldSize(QStringLiteral("HOSSZU")), 60);
        QCOMPARE(ds.fieldSize(QStringLiteral("ROVID")), 40);
        QWidget form;
        form.setObjectName(QStringLiteral("frmMegj"));
        auto* grid = new TMTDBGrid(&form);
        grid->setObjectName(QStringLiteral("Grid1"));
        grid->setDataset(&ds);
        new QVBoxLayout(&form);
        form.layout()->addWidget(grid);
        form.show();
        // By default no text field counts as a memo.
        QVERIFY(!grid->isLongText(QStringLiteral("HOSSZU")));
        grid->setMTSizeTextAsMemo(50);
        QVERIFY(grid->isLongText(QStringLiteral("HOSSZU")));
        // A length of 50 meets a threshold of 50, so the boundary field counts as long.
        QVERIFY(grid->isLongText(QStringLiteral("HATAR")));
        QVERIFY(!grid->isLongText(QStringLiteral("ROVID")));
        QVERIFY(grid->isSpecial(QStringLiteral("HOSSZU")));
        QVERIFY(!grid->isSpecial(QStringLiteral("ROVID")));
        // Shown as a memo even with the memo viewer option off.
        grid->setMTOptions(TMTDBGridOptions(mtSort));
        grid->setSelectedField(QStringLiteral("HOSSZU"));
        grid->openViewer();
        // QTRY_VERIFY polls, so a viewer that appears after an event round still passes.
        QTRY_VERIFY(grid->memoViewer()->isVisible());
        QCOMPARE(grid->memoViewer()->boundField(), QStringLiteral("HOSSZU"));
        QCOMPARE(grid->memoViewer()->DBMemo1->toPlainText(),
                 QStringLiteral("Hosszú megjegyzés a lakásról"));
        QVERIFY(!grid->memoViewer()->DBMemo1->isReadOnly());
        grid->memoViewer()->close();
        grid->setSelectedField(QStringLiteral("ROVID"));
        grid->openViewer();
        // A short field opens no viewer.
        QVERIFY(!grid->memoViewer()->isVisible());
        grid->setMTSizeTextAsMemo(0);
        QVERIFY(!grid->isLongText(QStringLiteral("HOSSZU")));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstGridSettings)
#include "tst_gridsettings.moc"

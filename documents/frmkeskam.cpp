/*
 * Shows the owners of the condominium that was current when the window opened: owners in the upper
 * grid, and the interest lines of the current owner with their total in the lower grid. Tbl drives
 * Keskam, because every open or scroll of Tbl reruns the lines query for that owner unless
 * m_following is off. The computation button first checks that an interest rate exists, then runs
 * Keskam::compute for the whole house behind a progress bar, and reloads the lines afterwards. The
 * pop-up on the "Aktív" column filters the owners, and the list menu hands its work to
 * KeskamLists.
 */
#include "documents/frmkeskam.h"

#include "core/aktctx.h"
#include "core/controls/gridcolumns.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/controls/rowstyle.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/session.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "documents/keskam.h"
#include "documents/rptkeskam.h"
#include "platform/report/numberformat.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

// m_thazId is copied from AktThazId here, so a later change of the working condominium does not
// reach this window.
TFrmKeskam::TFrmKeskam(QWidget* parent)
    : QDialog(parent), Tbl(new Dataset(this)), Keskam(new Dataset(this)), Grid(new TMTDBGrid(this)),
      KrtGrid(new TMTDBGrid(this)), Osszesen(new QLabel(this)), Pbar(new QProgressBar(this)),
      m_thazId(AktThazId)
{
    setWindowTitle(QStringLiteral("Késedelmi kamat számolása"));
    auto button = &NavBar::textButton;
    SpeedButton1 =
        button(this, QStringLiteral("SpeedButton1"), QStringLiteral("Késedelmi kamat számolása"));
    SpeedButton2 =
        button(this, QStringLiteral("SpeedButton2"), QStringLiteral("Késedelmi kamat listák"));
    back = button(this, QStringLiteral("back"), QStringLiteral("Vissza"));

    auto* upper = new QHBoxLayout;
    nav = new NavBar(this, Tbl);
    upper->addWidget(nav);
    for (QToolButton* b : {SpeedButton1, SpeedButton2, back})
        upper->addWidget(b);
    upper->addStretch();
    auto* lower = new QHBoxLayout;
    krtNav = new NavBar(this, Keskam);
    lower->addWidget(krtNav);
    lower->addStretch();
    lower->addWidget(Pbar);
    auto* total = new QHBoxLayout;
    total->addStretch();
    total->addWidget(new QLabel(QStringLiteral("Összesen:"), this));
    total->addWidget(Osszesen);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(upper);
    lay->addWidget(Grid, 2);
    lay->addLayout(lower);
    lay->addWidget(KrtGrid, 3);
    lay->addLayout(total);
    resize(980, 660);
    Pbar->hide();

    for (TMTDBGrid* g : {Grid, KrtGrid}) {
        g->setReadOnly(true);
        g->setRowSelect(true);
        // The grid takes Esc for itself: it leaves the window from there too.
        connect(g, &TMTDBGrid::closeRequested, this, &QDialog::reject);
    }
    Grid->setDataset(Tbl);
    KrtGrid->setDataset(Keskam);

    Pmact = new QMenu(this);
    Mindenki1 = Pmact->addAction(QStringLiteral("Mindenki"));
    Aktv1 = Pmact->addAction(QStringLiteral("Aktív"));
    NemAktv1 = Pmact->addAction(QStringLiteral("Nem Aktív"));
    for (QAction* a : {Mindenki1, Aktv1, NemAktv1})
        a->setCheckable(true);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The pop-up belongs to the "Aktív" column.
        if (Grid->fieldAt(Grid->columnAt(at.x())) == QLatin1String("ACTIVE"))
            Pmact->popup(Grid->viewport()->mapToGlobal(at));
    });
    PmLista = new QMenu(this);
    Tlst = PmLista->addAction(QStringLiteral("Tulajdonos kamatelszámolása"));
    Alllst = PmLista->addAction(QStringLiteral("Kamatelszámolás egész házra"));
    Sumlst = PmLista->addAction(QStringLiteral("Kamatelszámolás összesítő"));

    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmKeskam::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this,
            [this] { KeskamLists::popup(PmLista, SpeedButton2); });
    connect(back, &QToolButton::clicked, this, &QDialog::reject);
    connect(Tlst, &QAction::triggered, this, &TFrmKeskam::TlstClick);
    connect(Alllst, &QAction::triggered, this, &TFrmKeskam::AlllstClick);
    connect(Sumlst, &QAction::triggered, this, &TFrmKeskam::SumlstClick);
    connect(Mindenki1, &QAction::triggered, this, &TFrmKeskam::Mindenki1Click);
    connect(Aktv1, &QAction::triggered, this, &TFrmKeskam::Aktv1Click);
    connect(NemAktv1, &QAction::triggered, this, &TFrmKeskam::NemAktv1Click);
    // afterOpen is connected as well as afterScroll, so the lines also follow the first row when
    // Tbl opens, not only when the cursor moves.
    connect(Tbl, &Dataset::afterScroll, this, &TFrmKeskam::TblAfterScroll);
    connect(Tbl, &Dataset::afterOpen, this, &TFrmKeskam::TblAfterScroll);

    // ACTIVE is a calculated boolean: true only when AKTIV is 1, false for any other value. The
    // Aktív column shows it, and the pop-up menu keys on its field name.
    Tbl->addCalcField(QStringLiteral("ACTIVE"), [](const Dataset& d, int row) {
        return QVariant(d.value(row, QStringLiteral("AKTIV")).toInt() == 1);
    });
    Tbl->setFieldType(QStringLiteral("ACTIVE"), Dataset::FieldType::Boolean);
    // TblAfterScroll copes with a Tbl that is closed or empty, so the window still opens if the
    // owners query fails here.
    tryDb(this, [&] {
        Tbl->setSql(Keskam::ownersSql(), {m_thazId});
        Tbl->open();
        Tbl->setSort(QStringLiteral("NEV ASC"));
        showColumns(Grid, Tbl,
                    {{QStringLiteral("NEV"), QStringLiteral("Tulajdonos")},
                     {QStringLiteral("CIM"), QStringLiteral("Albetét címe")},
                     {QStringLiteral("ACTIVE"), QStringLiteral("Aktív")}});
        Tbl->first();
    });
    // An owner who is no longer active is struck out.
    Grid->setItemDelegateForColumn(0, new RowStyleDelegate(this, [this](int row) {
                                       RowStyleDelegate::Style st;
                                       // Any AKTIV value other than 1 counts as ended and gets
                                       // this style.
                                       if (Tbl->value(row, QStringLiteral("AKTIV")).toInt() != 1) {
                                           st.strikeOut = true;
                                           st.background = RowStyleDelegate::endedColour();
                                       }
                                       return st;
                                   }));
    // Mindenki starts checked because no filter is set yet.
    tick(Mindenki1);
    // Called explicitly so the lines and the total are set even when the open inside tryDb failed
    // and no dataset signal came.
    TblAfterScroll();
    Grid->setFocus();
}

TFrmKeskam::~TFrmKeskam() = default;

void TFrmKeskam::TblAfterScroll()
{
    // m_following is false while the computation runs, so the lines are not reloaded halfway
    // through.
    if (!m_following)
        return;
    const bool any = Tbl->isOpen() && !Tbl->isEmpty();
    // The key is condominium, ALBID, LAKOID. With no current owner it becomes {m_thazId, 0, 0},
    // and the query still runs.
    const QVariantList key = {m_thazId, any ? Tbl->value(QStringLiteral("ALBID")) : QVariant(0),
                              any ? Tbl->value(QStringLiteral("LAKOID")) : QVariant(0)};
    try {
        // The dataset is closed first because both its SQL and its parameters are replaced.
        Keskam->close();
        Keskam->setSql(Keskam::linesSql(), key);
        Keskam->open();
        showColumns(KrtGrid, Keskam,
                    {{QStringLiteral("DATUM"), QStringLiteral("Dátum")},
                     {QStringLiteral("TFT"), QStringLiteral("Terhelés")},
                     {QStringLiteral("KFT"), QStringLiteral("Befizetés")},
                     {QStringLiteral("KAMATALAP"), QStringLiteral("Kamatalap")},
                     {QStringLiteral("KAMAT"), QStringLiteral("Kamat %")},
                     {QStringLiteral("KAMATNAP"), QStringLiteral("Nap")},
                     {QStringLiteral("KAMATFT"), QStringLiteral("Kamat Ft")},
                     {QStringLiteral("BIZSZ"), QStringLiteral("Bizonylat")},
                     {QStringLiteral("MGJ"), QStringLiteral("Szöveg")}});
        // Charges and payments are amounts; the interest is charged in whole forints.
        for (const char* f : {"TFT", "KFT", "KAMATALAP"})
            Keskam->setDisplayFormat(QString::fromLatin1(f),
                                     NumberFormat::forintMask(NumberFormat::Kind::Amount));
        // The same whole-forint mask formats the total below, so the total reads like the KAMATFT
        // column.
        const QString interest = NumberFormat::forintMask(NumberFormat::Kind::WholeForint);
        Keskam->setDisplayFormat(QStringLiteral("KAMATFT"), interest);
        Keskam->setDisplayFormat(QStringLiteral("KAMAT"),
                                 NumberFormat::mask(NumberFormat::Kind::Percent));
        // The total uses the same key as the lines, so it always belongs to the owner shown.
        const QVariant sum = Session::conn().scalar(Keskam::sumSql(), key);
        Osszesen->setText(NumberFormat::formatFloat(interest, sum.toDouble()));
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmKeskam::TblAfterScroll");
        // The lines stay closed; the window goes on.
        Keskam->close();
        Osszesen->clear();
    }
}

void TFrmKeskam::SpeedButton1Click()
{
    // Without a rate the computation would give 0 % to everyone without a word.
    try {
        const QDate today = WorkDate::today();
        // A rate must exist for the span from the condominium's cutoff to the working date.
        // Otherwise nothing is computed.
        if (!Keskam::hasRate(Keskam::cutoff(m_thazId), today)) {
            Dialogs::warning(this, Keskam::noRateMessage());
            return;
        }
    } catch (const DbError& e) {
        showDbError(this, e);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Grids and buttons are disabled for the run; processEvents below lets only non-input events
    // through, so repaints and the bar still update.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Grid, KrtGrid, SpeedButton1, SpeedButton2, back})
        w->setEnabled(false);
    Pbar->setValue(0);
    Pbar->show();
    m_following = false;
    QString error;
    try {
        // The bar runs from 0 to total-1 with value done-1. For example, with total 5, done 1
        // shows 0 of 4 and done 5 shows 4 of 4. std::max keeps the maximum at 0 when total is 0.
        Keskam::compute(m_thazId, WorkDate::today(), [this](int done, int total) {
            Pbar->setMaximum(std::max(0, total - 1));
            Pbar->setValue(done - 1);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmKeskam::SpeedButton1Click");
        error = e.userText();
    }
    // Following is switched on again before the explicit refresh below.
    m_following = true;
    for (QWidget* w :
         std::initializer_list<QWidget*>{Grid, KrtGrid, SpeedButton1, SpeedButton2, back})
        w->setEnabled(true);
    Pbar->hide();
    QApplication::restoreOverrideCursor();
    if (!error.isEmpty())
        Dialogs::error(this, error);
    // The explicit TblAfterScroll reloads the freshly computed lines whether or not first() moved
    // the cursor.
    Tbl->first();
    TblAfterScroll();
}

void TFrmKeskam::TlstClick()
{
    // With no current owner there is nothing to list.
    if (!Tbl->isOpen() || Tbl->isEmpty())
        return;
    // The action's text, with its '&' mnemonic marker removed, is passed along with the owner's
    // ALBID and LAKOID.
    KeskamLists::ownerStatement(this, m_thazId, Tbl->value(QStringLiteral("ALBID")).toInt(),
                                Tbl->value(QStringLiteral("LAKOID")).toInt(),
                                Tlst->text().remove(QLatin1Char('&')));
}

void TFrmKeskam::AlllstClick()
{
    KeskamLists::houseStatement(this, m_thazId, Alllst->text().remove(QLatin1Char('&')));
}

void TFrmKeskam::SumlstClick()
{
    KeskamLists::ownerSummary(this, m_thazId, Sumlst->text().remove(QLatin1Char('&')));
}

// The three filter actions behave like radio items: only the given one stays checked.
void TFrmKeskam::tick(QAction* item)
{
    for (QAction* a : {Mindenki1, Aktv1, NemAktv1})
        a->setChecked(a == item);
}

void TFrmKeskam::Mindenki1Click()
{
    tick(Mindenki1);
    // After any filter change, the cursor goes to the first visible owner and the lines are
    // reloaded for it.
    Tbl->clearFilter();
    Tbl->first();
    TblAfterScroll();
}

void TFrmKeskam::Aktv1Click()
{
    tick(Aktv1);
    // Only AKTIV 1 passes this filter.
    Tbl->setFilter([](const Dataset& d, int row) {
        return d.value(row, QStringLiteral("AKTIV")).toInt() == 1;
    });
    Tbl->first();
    TblAfterScroll();
}

void TFrmKeskam::NemAktv1Click()
{
    tick(NemAktv1);
    // Only AKTIV 0 passes this filter, so a row with any other value shows only under Mindenki.
    Tbl->setFilter([](const Dataset& d, int row) {
        return d.value(row, QStringLiteral("AKTIV")).toInt() == 0;
    });
    Tbl->first();
    TblAfterScroll();
}

void TFrmKeskam::keyPressEvent(QKeyEvent* e)
{
    // Esc closes the window directly instead of reaching the base dialog's handling.
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

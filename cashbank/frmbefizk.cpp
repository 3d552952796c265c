/*
 * Shows the owners of the current condominium in a grid. For the current owner it also shows that
 * owner's ledger lines for the working year and two sets of totals, all read again on every move
 * in the owner list. The constructor builds the owners dataset Tbl, with a calculated boolean
 * Active column, and the line dataset Krt. It also builds the two grids and the filter and letter
 * menus, then connects them. TblAfterScroll is the one place that rereads Krt, TblSum and Tblny.
 * The filter actions narrow Tbl by AKTIV and reread. The statement, report and Word letter
 * handlers read the current Tbl row, and the letters also read the totals last set by
 * TblAfterScroll.
 */
#include "cashbank/frmbefizk.h"

#include "cashbank/owneraccount.h"
#include "cashbank/ownerletters.h"
#include "core/aktctx.h"
#include "core/appdirs.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/controls/rowstyle.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/jog.h"
#include "core/trydb.h"
#include "core/utils.h"
#include "core/workdate.h"
#include "importexport/sablonok.h"
#include "platform/doc/worddocument.h"
#include "platform/report/numberformat.h"
#include "register/frmalbido.h"
#include "reports/fizfelsz.h"
#include "reports/reportframe.h"
#include "reports/rptalbfszl.h"
#include "reports/rptegyenleg.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QDateEdit>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Right number checked by jogOk before the Word balance notice.
constexpr int kNoticeRight = 523;
// Right number checked by jogOk before both the printed and the Word payment reminder.
constexpr int kReminderRight = 521;
// Display format given to the TFT and KFT amount columns of the line grid.
const char* const kAmount = ",0.00";

// A field of the current condominium's row.
QString thazText(const char* field)
{
    // Reads the current row of dm->Tbl, trimmed, and gives an empty text when dm is null.
    return dm ? dm->Tbl->value(QString::fromLatin1(field)).toString().trimmed() : QString();
}

NavBar* navBar(Dataset* ds)
{
    auto* nav = new NavBar(nullptr, ds);
    // The bar's buttons take no focus, so using them leaves the keyboard in the grid.
    for (QToolButton* b : nav->buttons())
        b->setFocusPolicy(Qt::NoFocus);
    return nav;
}

QLineEdit* amountField()
{
    // Display only: read-only, right-aligned and unreachable by focus, filled by showTotals.
    auto* e = new QLineEdit;
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Debit, credit and balance side by side under a caption.
QGroupBox* totalsBox(const QString& caption, QLineEdit* t, QLineEdit* k, QLineEdit* e)
{
    auto* box = new QGroupBox(caption);
    auto* lay = new QHBoxLayout(box);
    // Each caption is followed by its field, in the order debit, credit, balance, and only the
    // fields stretch.
    for (auto [label, field] : {std::pair{"Kötelezettség:", t}, std::pair{"Kiegyenlítés:", k},
                                std::pair{"Egyenleg:", e}}) {
        lay->addWidget(new QLabel(QString::fromUtf8(label)));
        lay->addWidget(field, 1);
    }
    return box;
}

void showTotals(const BalanceNotice::Figures& f, QLineEdit* t, QLineEdit* k, QLineEdit* e)
{
    // sumt goes to the debit field, sumk to the credit field and se to the balance field.
    t->setText(NumberFormat::format(NumberFormat::Kind::Amount, f.sumt));
    k->setText(NumberFormat::format(NumberFormat::Kind::Amount, f.sumk));
    e->setText(NumberFormat::format(NumberFormat::Kind::Amount, f.se));
}

} // namespace

TFrmbefizk::TFrmbefizk(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Tulajdonosi Folyószámla"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    Tbl = new Dataset(this);
    Tbl->setSql(OwnerAccount::ownersSql(), {AktThazId});
    // Active is true only where AKTIV equals 1, so any other value, such as 2, counts as inactive.
    // The row style and the filter menu column both rely on it.
    Tbl->addCalcField(QStringLiteral("Active"), [](const Dataset& d, int row) {
        return QVariant(d.value(row, QStringLiteral("AKTIV")).toInt() == 1);
    });
    Tbl->setFieldType(QStringLiteral("ACTIVE"), Dataset::FieldType::Boolean);
    Krt = new Dataset(this);
    Krt->setKeyField(QStringLiteral("ID"));

    // --- owners ---
    Grid = new TMTDBGrid;
    Grid->setMTOptions(mtCheck | mtSort | mtFind | mtFilter);
    Grid->setReadOnly(true);
    Grid->setRowSelect(true);
    Grid->setDataset(Tbl);
    NavBar* ownersNav = navBar(Tbl);
    // The owner bar's buttons are handed out to first, prior, next and last.
    ownersNav->handOut(first, prior, next, last);
    SpeedButton1 = new QPushButton(QStringLiteral("Folyószámla minden albetétre"));
    back = new QPushButton(QStringLiteral("Vissza"));
    Kereses = new QLineEdit;
    // Kereses cannot be typed into. It only echoes the incremental search text that
    // GridIncrementalSearch writes, and several handlers clear it.
    Kereses->setEnabled(false);
    Kereses->setFocusPolicy(Qt::NoFocus);
    PopupMenu1 = new QMenu(this);
    Mindenki1 = PopupMenu1->addAction(QStringLiteral("Mindenki"));
    Aktv1 = PopupMenu1->addAction(QStringLiteral("Aktív"));
    NemAktv1 = PopupMenu1->addAction(QStringLiteral("Nem Aktív"));
    // Checkable so that tick can mark exactly one of the three as the current filter.
    for (QAction* a : {Mindenki1, Aktv1, NemAktv1})
        a->setCheckable(true);

    auto* ownersBar = new QHBoxLayout;
    ownersBar->addWidget(ownersNav);
    ownersBar->addWidget(SpeedButton1);
    ownersBar->addWidget(back);
    ownersBar->addWidget(Kereses, 1);

    // --- lines ---
    elozoT = amountField();
    elozoK = amountField();
    elozoE = amountField();
    osszT = amountField();
    osszK = amountField();
    osszE = amountField();
    KrtGrid = new TMTDBGrid;
    KrtGrid->setMTOptions(mtSort);
    KrtGrid->setReadOnly(true);
    KrtGrid->setRowSelect(true);
    KrtGrid->setDataset(Krt);
    NavBar* linesNav = navBar(Krt);
    linesNav->handOut(KrtFirst, KrtPrior, KrtNext, KrtLast);
    print = new QPushButton(QStringLiteral("Lista"));
    Dprint = new QPushButton(QStringLiteral("Levelek"));
    Levelek = new QMenu(this);
    Fizetsifelszlts1 = Levelek->addAction(QStringLiteral("Fizetési felszólítás"));
    FizetsifelszltsWORD1 = Levelek->addAction(QStringLiteral("Fizetési felszólítás - WORD"));
    Folyszmlaegyenlegkzl1 = Levelek->addAction(QStringLiteral("Folyószámla-egyenlegközlő"));
    EgyenlegrtestWordSablon1 = Levelek->addAction(QStringLiteral("Egyenlegközlő - WORD"));
    // With autoDefault off, none of these buttons becomes the dialog's default, so Return does not
    // press one. Return in the owner grid only clears the search text.
    for (QPushButton* b : {SpeedButton1, back, print, Dprint})
        b->setAutoDefault(false);
    auto* linesBar = new QHBoxLayout;
    linesBar->addWidget(linesNav);
    linesBar->addWidget(print);
    linesBar->addWidget(Dprint);
    linesBar->addStretch(1);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(ownersBar);
    lay->addWidget(Grid, 1);
    lay->addWidget(totalsBox(QStringLiteral("Időszak előtti forgalom:"), elozoT, elozoK, elozoE));
    lay->addWidget(KrtGrid, 1);
    lay->addWidget(totalsBox(QStringLiteral("Összesen:"), osszT, osszK, osszE));
    lay->addLayout(linesBar);
    resize(760, 620);

    connect(back, &QPushButton::clicked, this, &TFrmbefizk::backClick);
    connect(Dprint, &QPushButton::clicked, this, &TFrmbefizk::DprintClick);
    connect(Mindenki1, &QAction::triggered, this, &TFrmbefizk::Mindenki1Click);
    connect(Aktv1, &QAction::triggered, this, &TFrmbefizk::Aktv1Click);
    connect(NemAktv1, &QAction::triggered, this, &TFrmbefizk::NemAktv1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFrmbefizk::SpeedButton1Click);
    connect(print, &QPushButton::clicked, this, &TFrmbefizk::printClick);
    connect(Fizetsifelszlts1, &QAction::triggered, this, &TFrmbefizk::Fizetsifelszlts1Click);
    connect(Folyszmlaegyenlegkzl1, &QAction::triggered, this,
            &TFrmbefizk::Folyszmlaegyenlegkzl1Click);
    connect(FizetsifelszltsWORD1, &QAction::triggered, this,
            &TFrmbefizk::FizetsifelszltsWORD1Click);
    connect(EgyenlegrtestWordSablon1, &QAction::triggered, this,
            &TFrmbefizk::EgyenlegrtestWordSablon1Click);
    // Both scrolling and reopening the owners reload the lines and totals.
    connect(Tbl, &Dataset::afterScroll, this, &TFrmbefizk::TblAfterScroll);
    connect(Tbl, &Dataset::afterOpen, this, &TFrmbefizk::TblAfterScroll);
    connect(Grid, &TMTDBGrid::searchKeyPressed, this, &TFrmbefizk::GridKeyPress);
    // An edit request on an owner acts as Return: it clears the search text and opens nothing.
    connect(Grid, &TMTDBGrid::editRequested, this, [this] { GridKeyPress(QLatin1Char('\r')); });
    connect(Grid, &TMTDBGrid::closeRequested, this, &TFrmbefizk::backClick);
    connect(Grid, &QTableView::clicked, this, &TFrmbefizk::GridCellClick);
    connect(Grid, &TMTDBGrid::titleClicked, this, &TFrmbefizk::GridCellClick);
    // The filter menu of the "Aktív" column: its title and its cells.
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter menu appears only when the right click falls on the Active column. The header
    // gets the same check below.
    connect(Grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (Grid->fieldAt(Grid->columnAt(pos.x())) == QLatin1String("ACTIVE"))
            PopupMenu1->popup(Grid->viewport()->mapToGlobal(pos));
    });
    Grid->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Grid->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) {
                QHeaderView* h = Grid->horizontalHeader();
                if (Grid->fieldAt(h->logicalIndexAt(pos)) == QLatin1String("ACTIVE"))
                    PopupMenu1->popup(h->mapToGlobal(pos));
            });

    // FormCreate: the owners by name, everybody shown.
    Tbl->open();
    // Every owner field is hidden first, then only the three named ones are shown, labelled and
    // ordered.
    for (const QString& f : Tbl->fieldNames())
        Tbl->setVisible(f, false);
    for (auto [field, label] : {std::pair{"NEV", "Tulajdonos"}, std::pair{"CIM", "Albetét címe"},
                                std::pair{"ACTIVE", "Aktív"}}) {
        Tbl->setVisible(QString::fromLatin1(field), true);
        Tbl->setDisplayLabel(QString::fromLatin1(field), QString::fromUtf8(label));
    }
    Tbl->setColumnOrder({QStringLiteral("NEV"), QStringLiteral("CIM"), QStringLiteral("ACTIVE")});
    Tbl->setSort(QStringLiteral("NEV"));
    Tbl->first();
    Grid->setDataset(Tbl);
    // Only the NEV column is styled: an inactive owner's name is struck through on the ended
    // colour.
    Grid->setItemDelegateForColumn(Grid->columnOf(QStringLiteral("NEV")),
                                   new RowStyleDelegate(Grid, [this](int row) {
                                       RowStyleDelegate::Style s;
                                       if (!Tbl->value(row, QStringLiteral("ACTIVE")).toBool()) {
                                           s.strikeOut = true;
                                           s.background = RowStyleDelegate::endedColour();
                                       }
                                       return s;
                                   }));
    // Starts unfiltered and loads the first owner's lines and totals.
    tick(Mindenki1);
    TblAfterScroll();
}

TFrmbefizk::~TFrmbefizk() = default;

void TFrmbefizk::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // FormActivate runs on the first show only, so a later show keeps the filter and position.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TFrmbefizk::FormActivate()
{
    tick(Mindenki1);
    Grid->setFocus(Qt::OtherFocusReason);
    TblAfterScroll();
}

void TFrmbefizk::tick(QAction* a)
{
    for (QAction* x : {Mindenki1, Aktv1, NemAktv1})
        x->setChecked(x == a);
}

void TFrmbefizk::TblAfterScroll()
{
    // With Tbl closed or empty, the IDs are 0 and the condominium falls back to AktThazId.
    const bool any = Tbl->isOpen() && !Tbl->isEmpty();
    const int albId = any ? Tbl->value(QStringLiteral("ALBID")).toInt() : 0;
    const int lakoId = any ? Tbl->value(QStringLiteral("LAKOID")).toInt() : 0;
    // The lines are read for the row's own THAZID, while the totals below use AktThazId.
    const int thazId = any ? Tbl->value(QStringLiteral("THAZID")).toInt() : AktThazId;
    print->setText(any ? Tbl->value(QStringLiteral("NEV")).toString().trimmed() +
                             QStringLiteral(" Folyószámlája")
                       : QStringLiteral("Lista"));
    // A failed read leaves the lines and totals empty.
    Krt->close();
    for (QLineEdit* e : {osszT, osszK, osszE, elozoT, elozoK, elozoE})
        e->clear();
    // Reset so that a failed totals read does not leave the previous owner's figures for the
    // letters.
    Tblny = {};
    TblSum = {};
    try {
        Krt->setSql(OwnerAccount::linesSql(),
                    OwnerAccount::linesParams(thazId, AktEv, albId, lakoId));
        Krt->open();
        for (const QString& f : Krt->fieldNames())
            Krt->setVisible(f, false);
        for (auto [field, label] :
             {std::pair{"JOGCIM", "Jogcím"}, std::pair{"BIZSZ", "Bizonylat"},
              std::pair{"BIZDATUM", "Biz.dátuma"}, std::pair{"TFT", "Terhelés"},
              std::pair{"KFT", "Befizetés"}, std::pair{"NAPLO", "Típus"}}) {
            Krt->setVisible(QString::fromLatin1(field), true);
            Krt->setDisplayLabel(QString::fromLatin1(field), QString::fromUtf8(label));
        }
        Krt->setColumnOrder({QStringLiteral("JOGCIM"), QStringLiteral("BIZSZ"),
                             QStringLiteral("BIZDATUM"), QStringLiteral("TFT"),
                             QStringLiteral("KFT"), QStringLiteral("NAPLO")});
        for (const char* f : {"TFT", "KFT"})
            Krt->setDisplayFormat(QString::fromLatin1(f), QString::fromLatin1(kAmount));
        KrtGrid->setDataset(Krt);
    } catch (const DbError& e) {
        logDbError(e, this, "lines of the owner's account");
    }
    try {
        // true gives the totals up to the end of the working year and false those before it. If
        // the first call throws, the second is skipped and the before-year fields stay empty.
        TblSum = OwnerAccount::totals(AktThazId, AktEv, albId, lakoId, true);
        showTotals(TblSum, osszT, osszK, osszE);
        Tblny = OwnerAccount::totals(AktThazId, AktEv, albId, lakoId, false);
        showTotals(Tblny, elozoT, elozoK, elozoE);
    } catch (const DbError& e) {
        logDbError(e, this, "totals of the owner's account");
    }
}

void TFrmbefizk::Mindenki1Click()
{
    // TblAfterScroll is called directly so the lines and totals match whichever owner the filter
    // leaves current.
    Tbl->clearFilter();
    tick(Mindenki1);
    TblAfterScroll();
}

void TFrmbefizk::Aktv1Click()
{
    // Only AKTIV 1 passes here and only AKTIV 0 in the next handler, so a row with any other value
    // shows only under Mindenki.
    Tbl->setFilter([](const Dataset& d, int row) {
        return d.value(row, QStringLiteral("AKTIV")).toInt() == 1;
    });
    tick(Aktv1);
    TblAfterScroll();
}

void TFrmbefizk::NemAktv1Click()
{
    Tbl->setFilter([](const Dataset& d, int row) {
        return d.value(row, QStringLiteral("AKTIV")).toInt() == 0;
    });
    tick(NemAktv1);
    TblAfterScroll();
}

void TFrmbefizk::GridKeyPress(QChar key)
{
    // Return searches nothing; it only clears the echoed search text.
    if (key == QLatin1Char('\r')) {
        Kereses->clear();
        return;
    }
    QString field = Grid->fieldAt(Grid->currentIndex().column());
    // The search runs in the current column, so on CIM it searches addresses. It falls back to NEV
    // when no column is known or the column is the boolean Active.
    if (field.isEmpty() || field == QLatin1String("ACTIVE"))
        field = QStringLiteral("NEV");
    GridIncrementalSearch(*Tbl, field, key, Kereses, Grid);
}

void TFrmbefizk::GridCellClick()
{
    Kereses->clear();
}

void TFrmbefizk::DprintClick()
{
    Levelek->popup(QCursor::pos());
}

void TFrmbefizk::backClick()
{
    close();
}

void TFrmbefizk::statement(bool everyOwner)
{
    TFrmAlbIdo dlg(this);
    dlg.setWindowTitle(QStringLiteral("Időszak megadása"));
    // The display choice only feeds byUnitAddress, which applies to every owner, so it is hidden
    // for one owner.
    if (!everyOwner)
        dlg.RGMegjelenites->hide();
    dlg.exec();
    // ResultCode 2 ends here without a report.
    if (dlg.ResultCode == 2)
        return;
    AlbFszl::Request r;
    r.thazId = AktThazId;
    // The single-owner case is checked only after the dialog, so with no owner the period is asked
    // for and then dropped.
    if (!everyOwner) {
        if (!Tbl->isOpen() || Tbl->isEmpty())
            return;
        r.thazId = Tbl->value(QStringLiteral("THAZID")).toInt();
        r.albId = Tbl->value(QStringLiteral("ALBID")).toInt();
        r.lakoId = Tbl->value(QStringLiteral("LAKOID")).toInt();
    }
    r.from = dlg.Datefrom->date();
    r.to = dlg.Dateto->date();
    r.teteles = dlg.teteles->isChecked();
    // Grouping by unit address is asked for only for every owner and only with the second display
    // choice.
    r.byUnitAddress = everyOwner && dlg.megjelenitesIndex() == 1;
    r.nev = thazText("NEV");
    // Two empty fields still give a single space in varos, while cim is trimmed.
    r.varos = thazText("IRSZAM") + QLatin1Char(' ') + thazText("VAROS");
    // Street and house number, as the other lists give the address.
    r.cim = (thazText("UTCA") + QLatin1Char(' ') + thazText("HAZ")).trimmed();
    AlbFszl::run(this, r);
}

void TFrmbefizk::SpeedButton1Click()
{
    statement(true);
}

void TFrmbefizk::printClick()
{
    statement(false);
}

void TFrmbefizk::Fizetsifelszlts1Click()
{
    // The right is checked before anything else, even with no owner in the list.
    if (!jogOk(kReminderRight, QString::fromUtf8(Jog::kOperationRefused), this))
        return;
    if (!Tbl->isOpen() || Tbl->isEmpty())
        return;
    Trepfizetesifelsz rep;
    rep.AlbId = Tbl->value(QStringLiteral("ALBID")).toInt();
    rep.LakoId = Tbl->value(QStringLiteral("LAKOID")).toInt();
    rep.Datum = WorkDate::today();
    // The date is passed both as a date and as text in yyyy.MM.dd form.
    rep.DatumText = rep.Datum.toString(QStringLiteral("yyyy.MM.dd"));
    tryDb(this, [&] { ReportFrame::printSequence(rep, this); });
}

void TFrmbefizk::Folyszmlaegyenlegkzl1Click()
{
    TFrmAlbIdo dlg(this);
    dlg.setWindowTitle(QStringLiteral("Időszak megadása"));
    dlg.teteles->setChecked(true);
    dlg.exec();
    // The period is asked for first. The notice is then dropped on 2, with no owner, or for an
    // owner whose ALBID is not above 0.
    if (dlg.ResultCode == 2 || !Tbl->isOpen() || Tbl->isEmpty()
        || Tbl->value(QStringLiteral("ALBID")).toInt() <= 0)
        return;
    const QString tol = dlg.Datefrom->date().toString(QStringLiteral("yyyy.MM.dd"));
    const QString ig = dlg.Dateto->date().toString(QStringLiteral("yyyy.MM.dd"));
    Trepegyenlegkozolo rep;
    rep.AlbId = Tbl->value(QStringLiteral("ALBID")).toInt();
    rep.LakoId = Tbl->value(QStringLiteral("LAKOID")).toInt();
    // The two dates are joined as from. - to. with a closing dot, and are also passed separately.
    rep.IdoszakText = tol + QStringLiteral(". - ") + ig + QLatin1Char('.');
    rep.TolText = tol;
    rep.IgText = ig;
    rep.NaponBelul = QStringLiteral("8");
    rep.QRLabel27->setText(thazText("KOZ_KEP_NEV"));
    rep.QRLabel6->setText(thazText("KOZ_KEP_TEL"));
    tryDb(this, [&] { ReportFrame::printSequence(rep, this); });
}

void TFrmbefizk::EgyenlegrtestWordSablon1Click()
{
    if (!jogOk(kNoticeRight, QString::fromUtf8(Jog::kOperationRefused), this))
        return;
    letter(true);
}

void TFrmbefizk::FizetsifelszltsWORD1Click()
{
    // The same right as the printed reminder.
    if (!jogOk(kReminderRight, QString::fromUtf8(Jog::kOperationRefused), this))
        return;
    letter(false);
}

void TFrmbefizk::letter(bool notice)
{
    if (!Tbl->isOpen() || Tbl->isEmpty())
        return;
    // The user picks a .docx or .dotx template from the Sablonok folder; cancelling gives an empty
    // path and ends here.
    const QString templatePath =
        Dialogs::getOpenFileName(this, QStringLiteral("Word sablon kiválasztása"),
                                 Sablonok::folder(), QStringLiteral("Word sablon (*.docx *.dotx)"));
    if (templatePath.isEmpty())
        return;
    OwnerLetters::Owner o;
    o.albId = Tbl->value(QStringLiteral("ALBID")).toInt();
    o.lakoId = Tbl->value(QStringLiteral("LAKOID")).toInt();
    o.nev = Tbl->value(QStringLiteral("NEV")).toString();
    o.varos = Tbl->value(QStringLiteral("VAROS")).toString();
    o.cim = Tbl->value(QStringLiteral("CIM")).toString();
    QString error;
    // The file name is a kind prefix plus a timestamp down to the second. An empty result counts
    // as failure, with error as newDocument left it.
    const QString out = AppDirs::newDocument(
        (notice ? QStringLiteral("Egyenlegkozlo-") : QStringLiteral("Fizetesi_felszolitas-")) +
            WorkDate::now().toString(QStringLiteral("yyyyMMdd_HHmmss")),
        QStringLiteral(".docx"), &error);
    // With no output path, short-circuiting means OwnerLetters::make is never called.
    bool ok = !out.isEmpty();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ok = ok &&
             OwnerLetters::make(notice ? OwnerLetters::Kind::Notice : OwnerLetters::Kind::Reminder,
                                templatePath, AktThazId, AktEv, o, TblSum, Tblny.se,
                                WorkDate::today(), out, &error);
    } catch (const DbError& e) {
        logDbError(e, this, "TFrmbefizk::letter");
        ok = false;
        error = e.userText();
    }
    // Restored on success and after a caught DbError alike.
    QGuiApplication::restoreOverrideCursor();
    if (!ok) {
        // A failed letter's output file is removed before the error is shown.
        if (!out.isEmpty())
            QFile::remove(out);
        Dialogs::error(this, error);
        return;
    }
    doc::openForUser(out);
}

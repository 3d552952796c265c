/*
 * Shows one set of supplementary answers in a read-only grid and routes adding, changing, deleting
 * and listing through modal dialogs. KiegAnswersWindow owns the answer dataset Tbl and a layout
 * that a subclass places in its window. The subclass supplies the unit through answersAlbId and
 * may limit adding through mayAdd. Each dialog action ends in reopenAnswers, which re-reads Tbl,
 * shows only the question name and answer columns, moves back to the row and sets the buttons.
 * TfrmThazkieg is the variant with answersAlbId 0; it takes its title from the shared list and
 * closes Tbl when it finishes.
 */
#include "register/frmthazkieg.h"

#include "core/aktctx.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/trydb.h"
#include "register/frmthazkiegkez.h"
#include "register/frmthkiegprm.h"
#include "register/thazkieg.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A function-local static holds the hook, so it exists on first use and one hook serves every
// window in the process until it is replaced.
std::function<void(TfrmThazkiegkez&)>& answerHook()
{
    static std::function<void(TfrmThazkiegkez&)> h;
    return h;
}

std::function<void(TfrmTHKiegprm&)>& listHook()
{
    static std::function<void(TfrmTHKiegprm&)> h;
    return h;
}

} // namespace

void KiegAnswersWindow::setAnswerDialogHook(std::function<void(TfrmThazkiegkez&)> hook)
{
    answerHook() = std::move(hook);
}

void KiegAnswersWindow::setListDialogHook(std::function<void(TfrmTHKiegprm&)> hook)
{
    listHook() = std::move(hook);
}

KiegAnswersWindow::KiegAnswersWindow(QWidget* parent) : QDialog(parent)
{
    setModal(true);
    Tbl = new Dataset(this);
    // REC_ID is the key that reopenAnswers locates by and that the change path reads from the
    // current row.
    Tbl->setKeyField(QStringLiteral("REC_ID"));

    SMDBGrid1 = new TMTDBGrid(this);
    SMDBGrid1->setReadOnly(true);
    SMDBGrid1->setRowSelect(true);
    SMDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SMDBGrid1->horizontalHeader()->hide();
    SMDBGrid1->horizontalHeader()->setStretchLastSection(true);

    auto* bar = new QHBoxLayout;
    auto* nav = new NavBar(this, Tbl, NavBar::Hints::Item, NavBar::Look::Icons);
    bar->addWidget(nav);
    // The four SpeedButton members are passed to handOut, and updateButtons later enables them
    // through these members.
    nav->handOut(SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4);
    BitBtn1 = new QPushButton(QStringLiteral("Új adat"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Javítás"), this);
    BitBtn3 = new QPushButton(QStringLiteral("Törlés"), this);
    BitBtn5 = new QPushButton(QStringLiteral("Lista"), this);
    BitBtn4 = new QPushButton(QStringLiteral("Vissza"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn5, BitBtn4}) {
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    // The stretch goes in at index 1, right after the navigator, so the five buttons sit together
    // at the right.
    bar->insertStretch(1, 1);

    m_answersLayout = new QVBoxLayout;
    m_answersLayout->addLayout(bar);
    m_answersLayout->addWidget(SMDBGrid1, 1);

    connect(BitBtn1, &QPushButton::clicked, this, &KiegAnswersWindow::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &KiegAnswersWindow::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &KiegAnswersWindow::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &KiegAnswersWindow::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &KiegAnswersWindow::BitBtn5Click);
    connect(Tbl, &Dataset::afterScroll, this, [this] { updateButtons(); });
    // Closing from the grid clicks Vissza, so it takes the same path as the button.
    connect(SMDBGrid1, &TMTDBGrid::closeRequested, this, [this] { BitBtn4->click(); });
    // All action buttons start off; the first reopenAnswers decides them through updateButtons.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn5})
        b->setEnabled(false);
}

KiegAnswersWindow::~KiegAnswersWindow() = default;

void KiegAnswersWindow::reopenAnswers(int recId)
{
    // tryDb reports a failed open and the code goes on; a closed or empty Tbl then turns the row
    // buttons off in updateButtons.
    tryDb(this, [&] { ThazKieg::openAnswers(*Tbl, AktThazId, answersAlbId()); });
    // Every column is hidden first, so whatever openAnswers returns, the grid shows only TIPUSNEV
    // and VALASZ, in that order.
    for (const QString& f : Tbl->fieldNames())
        Tbl->setVisible(f, false);
    Tbl->setVisible(QStringLiteral("TIPUSNEV"), true);
    Tbl->setVisible(QStringLiteral("VALASZ"), true);
    Tbl->setColumnOrder({QStringLiteral("TIPUSNEV"), QStringLiteral("VALASZ")});
    // Only the first call binds the grid; later reopens reuse that binding.
    if (SMDBGrid1->dataset() != Tbl)
        SMDBGrid1->setDataset(Tbl);
    // recId 0 leaves the cursor where the fresh open puts it. This is the default, and it is also
    // what a new-answer dialog closed without saving returns, since its RecId stays 0.
    if (recId > 0)
        Tbl->locate(QStringLiteral("REC_ID"), recId);
    updateButtons();
}

void KiegAnswersWindow::updateButtons()
{
    // has is false for a closed or empty list, which turns off navigation, change, delete and
    // list; Új adat depends only on mayAdd.
    const bool has = Tbl->isOpen() && !Tbl->isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton1, SpeedButton2, SpeedButton3,
                                                      SpeedButton4, BitBtn2, BitBtn3, BitBtn5})
        w->setEnabled(has);
    BitBtn1->setEnabled(mayAdd());
}

// Mode 1 adds a new answer and mode 2 changes the current row. When a hook is set it receives the
// dialog and exec is not called.
void KiegAnswersWindow::runAnswerDialog(int mode)
{
    TfrmThazkiegkez d(this);
    d.Mode = mode;
    d.AlbId = answersAlbId();
    if (mode == 2) {
        // The version first: a list older than the answer is read again before the fields.
        d.Stamp = beginRowEdit(this, Tbl, QStringLiteral("THAZ_KIEG"), QStringLiteral("REC_ID"));
        d.Answers = Tbl;
        d.RecId = Tbl->value(QStringLiteral("REC_ID")).toInt();
        d.fillFrom(*Tbl);
    }
    if (answerHook())
        answerHook()(d);
    else
        d.exec();
    // Runs whether the dialog was accepted or not. RecId is the saved row's id after OK, or the
    // value it came in with otherwise, so the cursor returns to that row.
    reopenAnswers(d.RecId);
}

void KiegAnswersWindow::BitBtn1Click()
{
    if (!mayAdd())
        return;
    runAnswerDialog(1);
}

void KiegAnswersWindow::BitBtn2Click()
{
    if (Tbl->isEmpty())
        return;
    runAnswerDialog(2);
}

void KiegAnswersWindow::BitBtn3Click()
{
    if (Tbl->isEmpty())
        return;
    if (!Dialogs::yesNo(this, QStringLiteral("Valóban törli az adatot?")))
        return;
    // When the removal fails nothing is re-read and the grid keeps its rows.
    if (!tryDb(this, [&] { ThazKieg::remove(Tbl->value(QStringLiteral("REC_ID")).toInt()); }))
        return;
    // No recId is given because the deleted row is gone; the cursor lands where the new open puts
    // it.
    reopenAnswers();
}

void KiegAnswersWindow::BitBtn4Click()
{
    reject();
}

void KiegAnswersWindow::prepareList(TfrmTHKiegprm& d) const
{
    // The base always passes AlbId 0, the condominium's own lines.
    d.AlbId = 0;
}

void KiegAnswersWindow::BitBtn5Click()
{
    TfrmTHKiegprm d(this);
    prepareList(d);
    if (listHook())
        listHook()(d);
    else
        d.exec();
}

TfrmThazkieg::TfrmThazkieg(QWidget* parent) : KiegAnswersWindow(parent)
{
    setWindowTitle(QStringLiteral("Társasházi kiegészítő adatok"));
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(m_answersLayout);
    resize(620, 420);
    // Called from this constructor and not from the base one: answersAlbId is pure virtual in
    // KiegAnswersWindow and resolves to this class only once its construction has begun.
    FormCreate();
}

TfrmThazkieg::~TfrmThazkieg() = default;

void TfrmThazkieg::FormCreate()
{
    // With no dm, the title ends in a bare separator.
    setWindowTitle(windowTitle() + QStringLiteral(" - ")
                   + (dm ? dm->Tbl->value(QStringLiteral("LISTAS")).toString() : QString()));
    reopenAnswers();
}

void TfrmThazkieg::done(int r)
{
    // Tbl is closed before the dialog finishes, on accept and reject alike.
    Tbl->close();
    KiegAnswersWindow::done(r);
}

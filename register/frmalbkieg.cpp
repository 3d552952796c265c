/*
 * Lists the units of the current condominium in a read-only grid and keeps the answers part of
 * KiegAnswersWindow on the current unit. Each scroll of qAlb either reopens the answers or closes
 * Tbl when there is no unit, then refreshes the buttons. The order combo reopens the units in
 * another order and empties the search box, and typing into that box moves to a unit by the field
 * that belongs to the chosen order. The units are opened at construction, and on the first show
 * the window moves to AlbId when it is set.
 */
#include "register/frmalbkieg.h"

#include "core/aktctx.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/trydb.h"
#include "register/frmthkiegprm.h"
#include "register/thazkieg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmAlbKieg::TfrmAlbKieg(QWidget* parent) : KiegAnswersWindow(parent)
{
    setWindowTitle(QStringLiteral("Albetét kiegészítő adatok"));
    qAlb = new Dataset(this);
    qAlb->setKeyField(QStringLiteral("ALBID"));

    SMDBGrid2 = new TMTDBGrid(this);
    SMDBGrid2->setReadOnly(true);
    SMDBGrid2->setRowSelect(true);
    SMDBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SMDBGrid2->horizontalHeader()->setStretchLastSection(true);

    auto* bar = new QHBoxLayout;
    auto* nav = new NavBar(this, qAlb, NavBar::Hints::Item, NavBar::Look::Icons);
    bar->addWidget(nav);
    // The bar's first, prior, next and last buttons are handed out to SpeedButton5 to
    // SpeedButton8, which updateButtons then enables only while units are listed.
    nav->handOut(SpeedButton5, SpeedButton6, SpeedButton7, SpeedButton8);
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({QStringLiteral("Cím"), QStringLiteral("Tulajdonos"),
                         QStringLiteral("Helyrajziszám"), QStringLiteral("Alb.szám")});
    Edit1 = new QLineEdit(this);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("Rendezettség"), this));
    bar->addWidget(ComboBox1);
    bar->addWidget(new QLabel(QStringLiteral("Keresés"), this));
    bar->addWidget(Edit1, 1);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(SMDBGrid2, 1);
    lay->addLayout(m_answersLayout, 1);
    resize(720, 560);

    connect(qAlb, &Dataset::afterScroll, this, &TfrmAlbKieg::qAlbAfterScroll);
    connect(ComboBox1, &QComboBox::activated, this, &TfrmAlbKieg::ComboBox1Click);
    connect(Edit1, &QLineEdit::textChanged, this, &TfrmAlbKieg::Edit1Change);
    FormCreate();
}

TfrmAlbKieg::~TfrmAlbKieg() = default;

void TfrmAlbKieg::FormCreate()
{
    // The first open is by address, matching index 0 that is set on the combo below.
    tryDb(this, [&] { ThazKieg::openUnits(*qAlb, AktThazId, ThazKieg::UnitOrder::Cim); });
    setUnitColumns();
    SMDBGrid2->setDataset(qAlb);
    // The caption gets " - " and the LISTAS value of dm->Tbl, or nothing after the dash when dm is
    // null.
    setWindowTitle(windowTitle() + QStringLiteral(" - ")
                   + (dm ? dm->Tbl->value(QStringLiteral("LISTAS")).toString() : QString()));
    ComboBox1->setCurrentIndex(0);
    qAlbAfterScroll();
}

void TfrmAlbKieg::setUnitColumns()
{
    // Each pair is a field and its grid title; every other field is hidden first, and the listed
    // ones are shown in this order.
    const QList<QPair<const char*, const char*>> columns = {
        {"PCIM", "Cim"}, {"NEV", "Jelenlegi tulaj"}, {"HELYRAJZISZAM", "HRSZ"},
        {"ALBSZAM", "ASZ"}};
    QStringList order;
    for (const QString& f : qAlb->fieldNames())
        qAlb->setVisible(f, false);
    for (const auto& [field, title] : columns) {
        qAlb->setVisible(QString::fromLatin1(field), true);
        qAlb->setDisplayLabel(QString::fromLatin1(field), QString::fromUtf8(title));
        order << QString::fromLatin1(field);
    }
    qAlb->setColumnOrder(order);
}

void TfrmAlbKieg::showEvent(QShowEvent* e)
{
    KiegAnswersWindow::showEvent(e);
    // FormActivate runs only on the first show, so showing the window again after a hide does not
    // move it back to AlbId.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TfrmAlbKieg::FormActivate()
{
    // An AlbId of 0 or below leaves the list on its first row.
    if (AlbId > 0)
        qAlb->locate(QStringLiteral("ALBID"), AlbId);
}

int TfrmAlbKieg::answersAlbId() const
{
    return qAlb->value(QStringLiteral("ALBID")).toInt();
}

bool TfrmAlbKieg::mayAdd() const
{
    return qAlb->isOpen() && !qAlb->isEmpty();
}

void TfrmAlbKieg::qAlbAfterScroll()
{
    // Without a current unit, Tbl is closed so no answers of a unit that is no longer listed stay
    // on screen.
    if (qAlb->isOpen() && !qAlb->isEmpty())
        reopenAnswers();
    else
        Tbl->close();
    updateButtons();
}

void TfrmAlbKieg::updateButtons()
{
    KiegAnswersWindow::updateButtons();
    const bool units = mayAdd();
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton5, SpeedButton6, SpeedButton7,
                                                      SpeedButton8})
        w->setEnabled(units);
}

void TfrmAlbKieg::ComboBox1Click()
{
    // The combo's index is used directly as the UnitOrder value, so its items must keep the order
    // of that enumeration.
    const auto order = ThazKieg::UnitOrder(ComboBox1->currentIndex());
    tryDb(this, [&] { ThazKieg::openUnits(*qAlb, AktThazId, order); });
    setUnitColumns();
    qAlb->first();
    qAlbAfterScroll();
    // Clearing the search box does not move the row, because Edit1Change returns on empty text.
    Edit1->clear();
}

void TfrmAlbKieg::Edit1Change()
{
    const QString text = Edit1->text();
    // Empty text leaves the current unit where it is.
    if (text.isEmpty())
        return;
    const QString field = ThazKieg::unitSearchField(ThazKieg::UnitOrder(ComboBox1->currentIndex()));
    // The field searched follows the chosen order, and the text is matched as a partial key
    // without regard to case.
    qAlb->locate(field, text, Dataset::CaseInsensitive | Dataset::PartialKey);
}

void TfrmAlbKieg::prepareList(TfrmTHKiegprm& d) const
{
    auto text = [this](const char* f) { return qAlb->value(QString::fromLatin1(f)).toString(); };
    d.AlbId = answersAlbId();
    // For example, CIM "Budapest", PCIM "Fő u. 1" and HELYRAJZISZAM "123" give "Budapest Fő u. 1
    // (hrsz:123)"; the owner's line has no space after its colon.
    d.UnitLine = text("CIM") + QLatin1Char(' ') + text("PCIM") + QStringLiteral("   (hrsz:")
                 + text("HELYRAJZISZAM") + QLatin1Char(')');
    d.OwnerLine = QStringLiteral("Jelenlegi tulajdonos:") + text("NEV");
}

void TfrmAlbKieg::done(int r)
{
    // Both datasets are closed before the base class finishes the dialog.
    Tbl->close();
    qAlb->close();
    KiegAnswersWindow::done(r);
}

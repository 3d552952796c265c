/*
 * Lists one condominium's incomes and costs per unit (albetét) for a chosen year.
 * TFrmKtgtervAlbBase does the work, and four thin subclasses only pick a KtgAlb::Kind, a caption
 * and a report title. The year step reloads the owner list Lakok. Each open or scroll of Lakok
 * reloads the cost grid Ktg for the current owner and year through KtgAlb::grid. prn prints or
 * exports the current owner's figures, and OKbtn does so for every unit. Both pass through
 * printOrExport, which chooses its queries and texts from the kind.
 */
#include "documents/frmktgtervalb.h"

#include "core/aktctx.h"
#include "core/controls/exitchecks.h"
#include "core/controls/gridcolumns.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/rowstyle.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/trydb.h"
#include "documents/ktgwidgets.h"
#include "documents/rptktgnt.h"
#include "platform/report/numberformat.h"
#include "reports/reportframe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{

// The six figures' titles in the grid and on the column boxes.
QStringList figureTitles(int y)
{
    // The six figures are, in order: the plan and actual of year y, the plan of y+1, and the same
    // three again as monthly values. Titles 2 and 5 therefore refer to the following year.
    return {QString::number(y) + QStringLiteral(". terv(év)"),
            QString::number(y) + QStringLiteral(". tény(év)"),
            QString::number(y + 1) + QStringLiteral(". terv(év)"),
            QString::number(y) + QStringLiteral(". terv(hó)"),
            QString::number(y) + QStringLiteral(". tény(hó)"),
            QString::number(y + 1) + QStringLiteral(". terv(hó)")};
}

} // namespace

TFrmKtgtervAlbBase::TFrmKtgtervAlbBase(QWidget* parent, KtgAlb::Kind kind, const QString& caption,
                                       const QString& reportTitle)
    : QDialog(parent), Targyev(new QComboBox(this)), Lakogrid(new TMTDBGrid(this)),
      Grid(new TMTDBGrid(this)), prn(new QPushButton(QStringLiteral("Listáz"), this)),
      OKbtn(new QPushButton(QStringLiteral("Nyomtatás minden albetétre"), this)),
      Cancelbtn(new QPushButton(QStringLiteral("Bezár"), this)), Lakok(new Dataset(this)),
      Ktg(new Dataset(this)), m_kind(kind), m_reportTitle(reportTitle), m_thazId(AktThazId)
{
    setWindowTitle(caption);
    for (QPushButton* b : {prn, OKbtn, Cancelbtn})
        b->setAutoDefault(false);
    Lakogrid->setReadOnly(true);
    Lakogrid->setRowSelect(true);
    Lakogrid->setMTOptions(mtSort | mtFind | mtFilter);
    Grid->setReadOnly(true);
    Grid->setMTOptions(mtFind | mtFilter);
    Lakogrid->setDataset(Lakok);
    Grid->setDataset(Ktg);

    auto* checks = new QHBoxLayout;
    const QStringList titles = figureTitles(AktEv);
    for (int i = 0; i < 6; ++i) {
        auto* box = new QCheckBox(titles[i], this);
        box->setObjectName(QStringLiteral("c%1").arg(i + 1));
        // All six columns are ticked for printing by default.
        box->setChecked(true);
        c << box;
        checks->addWidget(box);
    }
    checks->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Tárgyév:"), this));
    top->addWidget(Targyev);
    top->addStretch();
    auto* grids = new QHBoxLayout;
    grids->addWidget(Lakogrid, 1);
    grids->addWidget(Grid, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(prn);
    buttons->addWidget(OKbtn);
    buttons->addStretch();
    buttons->addWidget(Cancelbtn);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addLayout(grids, 1);
    lay->addWidget(new QLabel(QStringLiteral("Pipálja be a nyomtatandó oszlopokat:"), this));
    lay->addLayout(checks);
    lay->addLayout(buttons);
    resize(1100, 650);

    loadYears(this, Targyev, KtgAlb::yearsSql());
    // The box is filled with the kind's years before the current year is offered; showEvent
    // selects AktEv again on the first show.
    offerYear(Targyev, AktEv);

    m_checks = new ExitChecks(this, Cancelbtn);
    m_checks->watch(Targyev, [this] { return TargyevExit(); });
    // Unlike the cost plan dialog, picking a year runs the year step straight away.
    connect(Targyev, &QComboBox::activated, this, [this] { TargyevExit(); });
    // Both signals lead to the same handler, so the cost grid follows the current owner after a
    // scroll and after every reopen, which lands on the first row.
    connect(Lakok, &Dataset::afterScroll, this, &TFrmKtgtervAlbBase::LakokAfterScroll);
    connect(Lakok, &Dataset::afterOpen, this, &TFrmKtgtervAlbBase::LakokAfterScroll);
    connect(prn, &QPushButton::clicked, this, &TFrmKtgtervAlbBase::prnClick);
    connect(OKbtn, &QPushButton::clicked, this, &TFrmKtgtervAlbBase::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &TFrmKtgtervAlbBase::CancelbtnClick);
}

int TFrmKtgtervAlbBase::year() const
{
    return chosenYear(Targyev);
}

void TFrmKtgtervAlbBase::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs once, on the first show.
    if (m_activated)
        return;
    m_activated = true;
    Targyev->setCurrentIndex(Targyev->findData(AktEv));
    // For the Residents kind, the resident and unit counts are read once for listName and
    // description. Focus is then left on the year box, so the lists load only after a year is
    // picked.
    if (m_kind == KtgAlb::Kind::Residents) {
        // The totals the texts name; the lists fill once the year is chosen.
        tryDb(this, [&] {
            const KtgAlb::Counts c = KtgAlb::counts(m_thazId);
            m_residents = c.residents;
            m_units = c.units;
        });
        Targyev->setFocus();
        return;
    }
    TargyevExit();
}

bool TFrmKtgtervAlbBase::TargyevExit()
{
    if (Targyev->currentIndex() < 0) {
        Dialogs::error(this, QStringLiteral("Válassza ki a tárgyévet"));
        m_checks->refocus(Targyev);
        return false;
    }
    // The check boxes are retitled to the chosen year before the owner list is reloaded.
    const QStringList titles = figureTitles(year());
    for (int i = 0; i < c.size(); ++i)
        c[i]->setText(titles[i]);
    tryDb(this, [&] {
        Lakok->close();
        // The owner list depends only on the condominium. The year enters when LakokAfterScroll
        // loads the cost grid, which the afterOpen signal triggers here.
        Lakok->setSql(KtgAlb::ownersSql(), {m_thazId});
        Lakok->open();
        showColumns(Lakogrid, Lakok,
                    {{QStringLiteral("LAKO_NEV"), QStringLiteral("Név")},
                     {QStringLiteral("ALB_CIM"), QStringLiteral("Cím")}});
        Lakok->model()->reset();
    });
    // Focus goes to the owner list, through m_checks.
    m_checks->refocus(Lakogrid);
    return true;
}

void TFrmKtgtervAlbBase::LakokAfterScroll()
{
    const bool any = Lakok->isOpen() && !Lakok->isEmpty();
    // The button names the current owner; with no owner it falls back to "Listáz".
    prn->setText(any ? Lakok->value(QStringLiteral("LAKO_NEV")).toString() +
                           QStringLiteral(" adatai nyomtatása")
                     : QStringLiteral("Listáz"));
    // Ktg is closed first, so with no owner or with year() giving 0 the cost grid stays empty
    // instead of showing the previous owner's figures.
    Ktg->close();
    if (!any || year() == 0)
        return;
    tryDb(this, [&] {
        // The query depends on the kind, and on the unit, the owner and the year of the current
        // row.
        const KtgAlb::Query q =
            KtgAlb::grid(m_kind, m_thazId, Lakok->value(QStringLiteral("ALB_ID")).toInt(),
                         Lakok->value(QStringLiteral("LAKO_ID")).toInt(), year());
        Ktg->setSql(q.sql, q.binds);
        Ktg->open();
        showGrid();
    });
}

void TFrmKtgtervAlbBase::showGrid()
{
    const int y = year();
    // Queries name the cost column differently; KTGNEV is preferred when the result has it.
    const QString cost =
        Ktg->hasField(QStringLiteral("KTGNEV")) ? QStringLiteral("KTGNEV") : QStringLiteral("KTGN");
    // The presence of TERV marks which set of figure fields the query returned. Only the first
    // three names differ between the two sets; the monthly ones are shared.
    const bool own = Ktg->hasField(QStringLiteral("TERV"));
    const QStringList figures =
        own ? QStringList{QStringLiteral("TERV"),     QStringLiteral("TENY"),
                          QStringLiteral("KOTERV"),   QStringLiteral("HAVITERV"),
                          QStringLiteral("HAVITENY"), QStringLiteral("KOVHO")}
            : QStringList{QStringLiteral("EVESTERV"), QStringLiteral("EVESTENY"),
                          QStringLiteral("KOVEV"),    QStringLiteral("HAVITERV"),
                          QStringLiteral("HAVITENY"), QStringLiteral("KOVHO")};
    const QStringList titles = figureTitles(y);
    QVector<GridColumn> cols = {{QStringLiteral("FCSN"), QString()},
                                {cost, QStringLiteral("Költségnem")}};
    for (int i = 0; i < 6; ++i) {
        // figures[i] is paired with figureTitles' i-th title, so both lists must keep the same
        // order of six.
        cols.append({figures[i], titles[i]});
        // The figures are money, shown as every amount of the program.
        Ktg->setDisplayFormat(figures[i], NumberFormat::mask(NumberFormat::Kind::Amount));
    }
    showColumns(Grid, Ktg, cols);
    Ktg->model()->reset();
    // Main-group rows are painted the same way as in the cost plan grid.
    paintByMainGroup(Grid, Ktg, kExpenseColour);
}

QString TFrmKtgtervAlbBase::listName(bool allUnits) const
{
    const QString y = QString::number(year());
    switch (m_kind) {
    case KtgAlb::Kind::Equal:
        return allUnits ? QStringLiteral("Bevételek - kiadások")
                        : QStringLiteral("Bevételek - Költségek alakulása  Tárgyév: ") + y;
    case KtgAlb::Kind::Share:
        return QStringLiteral(
            "Bevételek - költségek alakulása albetétenként, tulajdoni hányad arányában.");
    case KtgAlb::Kind::Area:
        return QStringLiteral(
            "Bevételek - költségek alakulása albetétenként, négyzetméter arányában.");
    case KtgAlb::Kind::Residents:
        if (allUnits)
            return QStringLiteral("Bevételek - költségek alakulása lakószám arányában minden "
                                  "albetétre. Ha a lakószám nagyon alacsony, az adatok "
                                  "megtévesztőek lehetnek");
        // Uses the counts read in showEvent, which stay at 0 when that read failed or when the
        // kind is not Residents.
        return QStringLiteral("Bevételek - költségek alakulása lakókra vetítve.Adatbázis szerinti "
                              "lakószám: ") +
               QString::number(m_residents) + QStringLiteral(" Albetétek széma: ") +
               QString::number(m_units) +
               QStringLiteral(" Ha a lakószám nagyon alacsony, az adatok megtévesztőek lehetnek");
    }
    return {};
}

QString TFrmKtgtervAlbBase::description(bool allUnits) const
{
    const QString y = QString::number(year());
    // Both fields come from the current owner row; with an empty list they are empty strings.
    const QString owner =
        Lakok->isEmpty() ? QString() : Lakok->value(QStringLiteral("LAKO_NEV")).toString();
    const QString address =
        Lakok->isEmpty() ? QString() : Lakok->value(QStringLiteral("ALB_CIM")).toString();
    switch (m_kind) {
    case KtgAlb::Kind::Equal:
        return allUnits ? QStringLiteral("Minden albetétre") : owner + QLatin1Char(' ') + address;
    case KtgAlb::Kind::Share:
        return allUnits ? QStringLiteral("Tárgyév: ") + y
                        : QStringLiteral("Tárgyév: ") + y + QLatin1Char(' ') + owner +
                              QLatin1Char(' ') + address;
    case KtgAlb::Kind::Area:
        return allUnits ? QStringLiteral("Tárgyév: ") + y
                        : owner + QLatin1Char(' ') + address + QStringLiteral("  Tárgyév: ") + y;
    case KtgAlb::Kind::Residents:
        if (!allUnits)
            return QStringLiteral("Tárgyév: ") + y;
        return QStringLiteral("Tárgyév: ") + y + QStringLiteral("   ") +
               QStringLiteral("Adatbázis szerinti lakószám: ") + QString::number(m_residents) +
               QStringLiteral(" Albetétek széma: ") + QString::number(m_units);
    }
    return {};
}

void TFrmKtgtervAlbBase::prnClick()
{
    printOrExport(false);
}

void TFrmKtgtervAlbBase::OKbtnClick()
{
    printOrExport(true);
}

void TFrmKtgtervAlbBase::printOrExport(bool allUnits)
{
    // A single-owner listing needs a current owner; the all-units listing may go on with an empty
    // list, and then passes 0 for the unit and owner IDs.
    if (year() == 0 || !Lakok->isOpen() || (!allUnits && Lakok->isEmpty()))
        return;
    const int albId = Lakok->isEmpty() ? 0 : Lakok->value(QStringLiteral("ALB_ID")).toInt();
    const int lakoId = Lakok->isEmpty() ? 0 : Lakok->value(QStringLiteral("LAKO_ID")).toInt();
    const int y = year();
    try {
        if (ReportFrame::askExcel(this)) {
            const KtgAlb::Query q =
                KtgAlb::exportRows(m_kind, m_thazId, albId, lakoId, y, allUnits);
            // Ktg is refilled with the export rows and reshaped through showGrid. It keeps showing
            // these rows until the owner list scrolls or reopens.
            Ktg->close();
            Ktg->setSql(q.sql, q.binds);
            Ktg->open();
            showGrid();
            // Every field is made visible first, so hidden flags from an earlier export do not
            // carry over; then the kind's hidden fields are applied.
            for (const QString& f : Ktg->fieldNames())
                Ktg->setVisible(f, true);
            for (const QString& f : KtgAlb::hiddenFields(m_kind, allUnits))
                Ktg->setVisible(f, false);
            // An empty order clears any column order set before.
            Ktg->setColumnOrder({});
            ReportFrame::excelExport(this, *Ktg, listName(allUnits), true, description(allUnits));
            return;
        }
        ListJobGuard guard(this, false);
        TRptktgalb rpt;
        rpt.setTitle(m_reportTitle);
        rpt.Idoszak->setText(QString::number(y));
        const QStringList h = KtgntLists::condominium(m_thazId);
        rpt.Haz->setText(h.value(0));
        rpt.Varos->setText(h.value(1));
        rpt.Cim->setText(h.value(2));
        // The Equal kind keeps the report's own column titles; the other kinds relabel all six
        // with yearly and monthly wording.
        if (m_kind != KtgAlb::Kind::Equal) {
            const QStringList titles = {QString::number(y) + QStringLiteral(". terv(éves)"),
                                        QString::number(y) + QStringLiteral(". tény(éves)"),
                                        QString::number(y + 1) + QStringLiteral(". terv(éves)"),
                                        QString::number(y) + QStringLiteral(". terv(havi)"),
                                        QString::number(y) + QStringLiteral(". tény(havi)"),
                                        QString::number(y + 1) + QStringLiteral(". terv(havi)")};
            for (int i = 0; i < 6; ++i)
                rpt.titles[i]->setText(titles[i]);
        }
        // The ticked boxes are read in the same order as the figures, c1..c6.
        QList<bool> on;
        for (QCheckBox* box : c)
            on << box->isChecked();
        rpt.setColumns(on);
        const KtgAlb::Query q = KtgAlb::print(m_kind, m_thazId, albId, lakoId, y, allUnits);
        rpt.ds.setSql(q.sql, q.binds);
        rpt.ds.open();
        ReportFrame::printSequence(rpt, this, &guard);
    } catch (const DbError& e) {
        showDbError(this, e);
    }
}

void TFrmKtgtervAlbBase::CancelbtnClick()
{
    // The watched checks are cancelled before the year box is cleared and the dialog closes.
    m_checks->cancel();
    Targyev->setCurrentIndex(-1);
    reject();
}

void TFrmKtgtervAlbBase::keyPressEvent(QKeyEvent* e)
{
    QWidget* f = focusWidget();
    // As in the cost plan dialog, but the owner list also counts as a place whose keys
    // handleDialogKey is told about.
    if (!handleDialogKey(e, f == Targyev || f == Grid || f == Lakogrid, Cancelbtn,
                         [this](bool next) { return focusNextPrevChild(next); }))
        QDialog::keyPressEvent(e);
}

// Each subclass only fixes the kind, the caption and the printed report title.
TFrmKtgtervAlb::TFrmKtgtervAlb(QWidget* parent)
    : TFrmKtgtervAlbBase(parent, KtgAlb::Kind::Equal,
                         QStringLiteral("Bevételek költségek albetétenként"),
                         QStringLiteral("Albetétre jutó bevételek és költségek"))
{
}

TFrmKtgtervAlbTul::TFrmKtgtervAlbTul(QWidget* parent)
    : TFrmKtgtervAlbBase(
          parent, KtgAlb::Kind::Share,
          QStringLiteral("Bevételek költségek albetétenként, tulajdoni hányad arányában"),
          QStringLiteral("Bevételek, költségek tulajdoni hányad arányában"))
{
}

TFrmKtgtervAlbm2::TFrmKtgtervAlbm2(QWidget* parent)
    : TFrmKtgtervAlbBase(parent, KtgAlb::Kind::Area,
                         QStringLiteral("Bevételek költségek albetétenként, négyzetméter "
                                        "arányában"),
                         QStringLiteral("Bevételek, költségek négyzetméter arányában"))
{
}

TFrmKtgtervAlblk::TFrmKtgtervAlblk(QWidget* parent)
    : TFrmKtgtervAlbBase(parent, KtgAlb::Kind::Residents,
                         QStringLiteral("Bevételek költségek albetét lakószám alapján"),
                         QStringLiteral("Bevételek, költségek lakók száma arányában"))
{
}

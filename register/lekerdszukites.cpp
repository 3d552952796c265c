/*
 * Two modal dialogs that narrow and print the resident lists. TLekerdszukites takes one person or
 * all, one legal title or all, and a period. It builds the month-by-month charge statement with
 * LakoListaSql and hands the opened rows to the "Lakó-Előírás" report or an Excel export.
 * TLakokivalasztas offers active or all persons, a name search and a period, then opens the
 * per-unit balance statement and shows that report. Statements are opened through tryDb, so a
 * database failure is shown, and a list that fails to open stops the action.
 */
#include "register/lekerdszukites.h"

#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/dataset.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/jog.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "register/lakolistasql.h"
#include "reports/reportframe.h"
#include "reports/rptalbegy.h"
#include "reports/rpteloirjogcim.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString thazText(const char* field)
{
    // Reads a field of the current condominium row; without the data module every heading part is
    // empty.
    return dm ? dm->Tbl->value(QString::fromLatin1(field)).toString() : QString();
}

QString dateText(const DateEdit* d)
{
    // Both period ends use the year.month.day form and are joined by " - " in the headings.
    return d->value().toString(QStringLiteral("yyyy.MM.dd"));
}

// The person a lookup keyed by name stands for: the first row of that name, or the list's
// first row when no name is chosen.
int personOf(const DbLookupCombo* lookup, const Dataset* list)
{
    // Row 0 covers the unchosen case, so an empty lookup over a non-empty list gives the first
    // person by name.
    int row = 0;
    if (lookup->hasValue())
        row = list->findRow(QStringLiteral("NEV"), lookup->keyValue());
    // A failed search (negative row) or an empty list gives 0.
    return row >= 0 && row < list->rowCount()
               ? list->value(row, QStringLiteral("LAKO_ID")).toInt()
               : 0;
}

// Opens a list's statement; a failure is shown and gives false.
bool openQuery(QWidget* owner, Dataset& ds, const LakoListaSql::Query& q)
{
    // tryDb shows the failure and gives false, so callers skip building the report.
    if (!tryDb(owner, [&] {
            ds.setSql(q.sql, q.params);
            ds.open();
        }))
        return false;
    return true;
}

} // namespace

void LakoListak::showEloirJogcim(QWidget* owner, Dataset& ds, const EloirJogcimLabels& labels)
{
    TRptEloirJogcim_2 rep;
    rep.useData(&ds);
    // The group footer with every title's total is on only when all titles were chosen.
    rep.GroupFooter2->setEnabled(labels.allTitles);
    rep.Idoszak->setText(labels.idoszak);
    rep.Haznev->setText(labels.haznev);
    rep.Hazvaros->setText(labels.hazvaros);
    rep.Hazcim->setText(labels.hazcim);
    // A yes exports the open rows instead of printing; either way the same dataset feeds the
    // output.
    if (ReportFrame::askExcel(owner, QStringLiteral("Kívánja Excelben a listát?")))
        ReportFrame::excelExport(owner, ds, QStringLiteral("Lakó-Előírás lista"), true, {});
    else
        ReportFrame::printSequence(rep, owner);
}

void LakoListak::showEgyenlegAlb(QWidget* owner, Dataset& ds, const EgyenlegAlbLabels& labels)
{
    TRptEgyOsszAlb rep;
    rep.useData(&ds);
    rep.QRLabel1->setText(QStringLiteral("Adott lakó egyenlege albetétenként"));
    rep.Idoszak->setText(labels.idoszak);
    rep.Haznev->setText(labels.haznev);
    rep.Hazcim->setText(labels.hazcim);
    // Grouped by person; the balance statement is ordered by name first.
    rep.groupByPerson();
    if (ReportFrame::askExcel(owner, QStringLiteral("Kívánja Excelben a listát?")))
        ReportFrame::excelExport(owner, ds, QStringLiteral("Lako egyenlege - albetétenként"),
                                 true, {});
    else
        ReportFrame::printSequence(rep, owner);
}

// --- TLekerdszukites ---

TLekerdszukites::TLekerdszukites(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Lekérdezés szűkítése"));
    setModal(true);
    // The datasets are children of the dialog and are destroyed with it.
    qLako = new Dataset(this);
    qJogcim = new Dataset(this);
    Adatok = new Dataset(this);

    DBLako = new DbLookupCombo(this);
    AllLako = new QCheckBox(QStringLiteral("Összes lakó"), this);
    DBEloiras = new DbLookupCombo(this);
    AllEloiras = new QCheckBox(QStringLiteral("Minden előírás"), this);
    Tol = new DateEdit(this);
    Ig = new DateEdit(this);
    // The lowest date of the edit stands for "empty": the calendars start in 2003.
    for (DateEdit* d : {Tol, Ig})
        d->calendarWidget()->setMinimumDate(QDate(2003, 1, 1));
    bOK = new QPushButton(QStringLiteral("Elfogad"), this);
    // Enter triggers "Elfogad"; "Vissza" is kept from becoming the default button.
    bOK->setDefault(true);
    bCancel = new QPushButton(QStringLiteral("Vissza"), this);
    bCancel->setAutoDefault(false);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Lakó:"), this), 0, 0);
    grid->addWidget(DBLako, 0, 1);
    grid->addWidget(AllLako, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Előírás:"), this), 1, 0);
    grid->addWidget(DBEloiras, 1, 1);
    grid->addWidget(AllEloiras, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Időszak kezdete:"), this), 2, 0);
    grid->addWidget(Tol, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Időszak vége:"), this), 3, 0);
    grid->addWidget(Ig, 3, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOK);
    buttons->addWidget(bCancel);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(buttons);
    resize(520, 200);

    // The person lookup is keyed by name, not id, so bOKClick maps the chosen name back to an id
    // through personOf.
    DBLako->setListSource(qLako, QStringLiteral("NEV"), QStringLiteral("NEV"));
    // The title lookup is keyed by ID, so the chosen key is looked up directly in qJogcim.
    DBEloiras->setListSource(qJogcim, QStringLiteral("ID"), QStringLiteral("NEV"));

    connect(AllLako, &QCheckBox::clicked, this, &TLekerdszukites::AllLakoClick);
    connect(AllEloiras, &QCheckBox::clicked, this, &TLekerdszukites::AllEloirasClick);
    connect(bOK, &QPushButton::clicked, this, &TLekerdszukites::bOKClick);
    connect(bCancel, &QPushButton::clicked, this, &TLekerdszukites::bCancelClick);
    // FormCreate only sets the statements; prepare() opens them, so the lookups have no rows until
    // prepare has run.
    FormCreate();
}

TLekerdszukites::~TLekerdszukites() = default;

void TLekerdszukites::FormCreate()
{
    // One row per relationship, so a person with several units appears more than once under one
    // name; personOf takes the first row of that name.
    qLako->setSql(QStringLiteral("select THAZID, ALB_ID, LAKO_ID, NEV from ALB_LAKO_KAPCS "
                                 "where THAZID = ? order by NEV"),
                  {AktThazId});
    // Only titles of types 1 to 3 are offered.
    qJogcim->setSql(QStringLiteral("select ID, NEV, TIPUS from JOGCIM where 1 <= tipus and "
                                   "tipus <= 3"));
}

void TLekerdszukites::prepare()
{
    // Both boxes ticked and both lookups disabled, so a run straight away lists every person and
    // title.
    AllLako->setChecked(true);
    AllEloiras->setChecked(true);
    DBLako->setEnabled(false);
    DBEloiras->setEnabled(false);
    // The period defaults to the whole working year AktEv.
    Tol->setValue(QDate(AktEv, 1, 1));
    Ig->setValue(QDate(AktEv, 12, 31));
    // Both lists open in one tryDb; if the persons fail to open, the titles are not opened either.
    tryDb(this, [&] {
        qLako->open();
        qJogcim->open();
    });
}

namespace {

// The box and its lookup: unticked the lookup is chosen from, ticked it rests.
void allClick(QCheckBox* box, DbLookupCombo* lookup, QWidget* window)
{
    // Ticking closes an open popup before disabling, so no choice is left pending in a disabled
    // lookup.
    if (box->isChecked()) {
        lookup->hidePopup();
        lookup->setEnabled(false);
        return;
    }
    lookup->setEnabled(true);
    lookup->setFocus();
    // The popup opens only over a visible dialog.
    if (window->isVisible())
        lookup->showPopup();
}

} // namespace

void TLekerdszukites::AllLakoClick()
{
    allClick(AllLako, DBLako, this);
}

void TLekerdszukites::AllEloirasClick()
{
    allClick(AllEloiras, DBEloiras, this);
}

void TLekerdszukites::bOKClick()
{
    // Without right 513 nothing is built or shown.
    if (!jogOk(513, QString::fromUtf8(Jog::kMenuRefused), this))
        return;
    bOK->setEnabled(false);
    bCancel->setEnabled(false);
    // The guard re-enables both buttons on every way out of this method, including the return
    // after a failed open and after the report closes.
    const struct Enable {
        TLekerdszukites* w;
        ~Enable()
        {
            w->bOK->setEnabled(true);
            w->bCancel->setEnabled(true);
        }
    } enable{this};

    LakoListaSql::EloirFilter f;
    f.thazId = AktThazId;
    f.tol = Tol->value();
    f.ig = Ig->value();
    f.allLako = AllLako->isChecked();
    if (!f.allLako)
        f.lakoId = personOf(DBLako, qLako);
    f.allEloiras = AllEloiras->isChecked();
    if (!f.allEloiras) {
        // With no title chosen, row 0 is taken, which is the first title of the list.
        const int row = DBEloiras->hasValue()
                            ? qJogcim->findRow(QStringLiteral("ID"), DBEloiras->keyValue())
                            : 0;
        // A failed search or an empty list gives 0 as the title id.
        f.jogcimId = row >= 0 && row < qJogcim->rowCount()
                         ? qJogcim->value(row, QStringLiteral("ID")).toInt()
                         : 0;
    }
    if (!openQuery(this, *Adatok, LakoListaSql::eloirJogcim(f)))
        return;
    LakoListak::EloirJogcimLabels l;
    l.idoszak = dateText(Tol) + QStringLiteral(" - ") + dateText(Ig);
    const QStringList c = ReportFrame::condominiumAddress();
    l.haznev = c.value(0);
    l.hazvaros = c.value(1);
    l.hazcim = c.value(2);
    // allTitles follows the box, not whether a title was found.
    l.allTitles = f.allEloiras;
    LakoListak::showEloirJogcim(this, *Adatok, l);
}

void TLekerdszukites::bCancelClick()
{
    reject();
}

// Every way out passes here (Vissza, Escape, closing the window), so both lookup lists are closed;
// Adatok is left as it is.
void TLekerdszukites::done(int r)
{
    qLako->close();
    qJogcim->close();
    QDialog::done(r);
}

// --- TLakokivalasztas ---

TLakokivalasztas::TLakokivalasztas(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Lakó kiválasztása"));
    setModal(true);
    qLako = new Dataset(this);
    Adatok = new Dataset(this);

    Tol = new DateEdit(this);
    Ig = new DateEdit(this);
    DBLako = new DbLookupCombo(this);
    DBLako->setToolTip(QStringLiteral("Válasszon lakót a listából!"));
    AktivLako = new QCheckBox(QStringLiteral("Aktív lakók közül"), this);
    // AktivLako starts ticked and AllLako unticked; the two click handlers keep them opposite.
    AktivLako->setChecked(true);
    AllLako = new QCheckBox(QStringLiteral("Összes lakó közül"), this);
    // Keres starts with a prompt text, so searching without editing filters by that text.
    Keres = new QLineEdit(QStringLiteral("Keresendő lakó"), this);
    Keres->setToolTip(QStringLiteral("Íde kell a lakó neve. Elég egy név részlet is."));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setText(QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("Keress!"));
    OK = new QPushButton(QStringLiteral("Elfogad"), this);
    OK->setDefault(true);
    Cancel = new QPushButton(QStringLiteral("Mégse"), this);
    Cancel->setAutoDefault(false);

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Időszak"), this));
    period->addWidget(Tol);
    period->addWidget(Ig);
    period->addStretch(1);
    auto* search = new QHBoxLayout;
    search->addWidget(Keres, 1);
    search->addWidget(SpeedButton1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(AktivLako);
    boxes->addWidget(AllLako);
    boxes->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(period);
    lay->addWidget(new QLabel(QStringLiteral("Lakó kiválasztása"), this));
    lay->addWidget(DBLako);
    lay->addLayout(boxes);
    lay->addLayout(search);
    lay->addStretch(1);
    lay->addLayout(buttons);
    resize(480, 240);

    DBLako->setListSource(qLako, QStringLiteral("NEV"), QStringLiteral("NEV"));

    connect(AktivLako, &QCheckBox::clicked, this, &TLakokivalasztas::AktivLakoClick);
    connect(AllLako, &QCheckBox::clicked, this, &TLakokivalasztas::AllLakoClick);
    // When the end date is left, it is pulled up to the start if it lies before it.
    connect(Ig, &QDateEdit::editingFinished, this, &TLakokivalasztas::IgExit);
    connect(SpeedButton1, &QToolButton::clicked, this, &TLakokivalasztas::SpeedButton1Click);
    connect(OK, &QPushButton::clicked, this, &TLakokivalasztas::OKClick);
    connect(Cancel, &QPushButton::clicked, this, &TLakokivalasztas::CancelClick);
    // Unlike the other dialog, the person list is opened in the constructor, with AllLako
    // unticked, so active persons only.
    FormCreate();
}

TLakokivalasztas::~TLakokivalasztas() = default;

void TLakokivalasztas::FormCreate()
{
    openPersons();
    const QDate today = WorkDate::today();
    // The period defaults to the first of the working date's year up to the working date itself.
    Tol->setValue(QDate(today.year(), 1, 1));
    Ig->setValue(today);
}

void TLakokivalasztas::openPersons(const QString& search)
{
    openQuery(this, *qLako, LakoListaSql::persons(AktThazId, AllLako->isChecked(), search));
}

void TLakokivalasztas::AktivLakoClick()
{
    // Each box sets the other to its negation, so after any click exactly one is ticked; the list
    // is reread without the search text.
    AllLako->setChecked(!AktivLako->isChecked());
    openPersons();
}

void TLakokivalasztas::AllLakoClick()
{
    AktivLako->setChecked(!AllLako->isChecked());
    openPersons();
}

void TLakokivalasztas::IgExit()
{
    if (Tol->value() > Ig->value())
        Ig->setValue(Tol->value());
}

void TLakokivalasztas::SpeedButton1Click()
{
    // The text is upper-cased in the edit itself, so the user sees what was searched for.
    Keres->setText(LakoListaSql::upperAsciiLetters(Keres->text()));
    openPersons(Keres->text());
    // The first match becomes the chosen person; with no match the lookup is not touched.
    if (!qLako->isEmpty())
        DBLako->setKeyValue(qLako->value(0, QStringLiteral("NEV")));
}

void TLakokivalasztas::OKClick()
{
    LakoListaSql::EgyenlegFilter f;
    f.thazId = AktThazId;
    f.tol = Tol->value();
    f.ig = Ig->value();
    f.activeOnly = AktivLako->isChecked();
    // An empty name counts as no person, so activeOnly then decides the rows.
    if (DBLako->hasValue() && !DBLako->keyValue().toString().isEmpty())
        f.lakoId = personOf(DBLako, qLako);
    if (!openQuery(this, *Adatok, LakoListaSql::egyenlegAlb(f)))
        return;
    LakoListak::EgyenlegAlbLabels l;
    l.idoszak = dateText(Tol) + QStringLiteral(" - ") + dateText(Ig);
    l.haznev = thazText("HAZNEV");
    // The address heading is the town, street and house joined by single spaces.
    l.hazcim = thazText("VAROS") + QLatin1Char(' ') + thazText("UTCA") + QLatin1Char(' ')
               + thazText("HAZ");
    LakoListak::showEgyenlegAlb(this, *Adatok, l);
    // The dialog closes after the report, while TLekerdszukites stays open for another run.
    accept();
}

void TLakokivalasztas::CancelClick()
{
    // Only "Mégse" closes qLako here; OK leaves it open.
    qLako->close();
    reject();
}

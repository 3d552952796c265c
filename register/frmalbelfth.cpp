/*
 * Builds the window for a condominium's monthly charges and two small dialogs that serve it. The
 * window shows three linked lists: the built months (TblTho), the unit owners for the selected
 * month (Tbl) and that owner's charge lines for the month (Tbl_Eloir). Opening or scrolling TblTho
 * runs monthScrolled, which reopens Tbl and then calls personScrolled, which reopens Tbl_Eloir.
 * Each action first asks an EloirKonyv guard; a non-empty refusal text is shown and the action
 * stops, otherwise the change runs through tryDb and the lists are reopened. TFrmEloir proposes
 * the posting date, deadline and document number for the month being built, and TFrmEloiras_Eves
 * collects the end of a yearly deletion range.
 */
#include "register/frmalbelfth.h"

#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dialogkeys.h"
#include "core/controls/mtdbgrid.h"
#include "core/controls/navbar.h"
#include "core/controls/rowstyle.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/frmsend.h"
#include "core/thazmanagement.h"
#include "core/trydb.h"
#include "platform/report/numberformat.h"
#include "register/eloirkonyv.h"
#include "register/frmidomgj.h"
#include "register/repalbelkoz.h"
#include "reports/frmcsekk.h"
#include "reports/reportframe.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

// Takes the first four characters, a dot, then the two characters after them, so a six-character
// "yyyymm" value becomes "yyyy.mm", the form the "9999.99" input masks below expect.
QString dotted(const QString& tho)
{
    return tho.left(4) + QLatin1Char('.') + tho.mid(4, 2);
}

// The hourglass while a job runs.
class WaitCursor
{
public:
    // The constructor pushes the override cursor and the destructor pops it, so the hourglass
    // lasts only for the enclosing scope and is removed even when a call in it throws.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QToolButton* button(QWidget* parent, const QString& name, const QString& caption)
{
    return NavBar::textButton(parent, name, caption);
}

} // namespace

// --- TFrmEloir ---

TFrmEloir::TFrmEloir(int thazId, const QDate& kezelesKezd, QWidget* parent)
    : QDialog(parent), eloirdat(new DateEdit(this)), Tho(new QLineEdit(this)),
      fizhat(new DateEdit(this)), szamlaszam(new QLineEdit(this)),
      OKbtn(new QPushButton(QStringLiteral("Elfogad"), this)),
      Cancelbtn(new QPushButton(QStringLiteral("Mégsem"), this)), m_thazId(thazId),
      m_kezelesKezd(kezelesKezd)
{
    setWindowTitle(QStringLiteral("Előírás beállítás"));
    // Without the title-bar close button, the dialog is left only through its two buttons or the
    // keys.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    Tho->setReadOnly(true);
    // The mask shows the six digits with a fixed dot, matching what dotted() produces.
    Tho->setInputMask(QStringLiteral("9999.99;_"));
    // The number follows from the month and cannot be typed.
    szamlaszam->setReadOnly(true);
    // Shown only: out of the road of the keys.
    Tho->setFocusPolicy(Qt::NoFocus);
    szamlaszam->setFocusPolicy(Qt::NoFocus);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Könyvelés dátuma:"), eloirdat);
    form->addRow(QStringLiteral("Tárgyhó:"), Tho);
    form->addRow(QStringLiteral("Fizetési határidő:"), fizhat);
    form->addRow(QStringLiteral("Bizonylatszám:"), szamlaszam);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKbtn);
    buttons->addWidget(Cancelbtn);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    // Neither button becomes the default when it takes focus, so Enter is not bound to whichever
    // button was last focused.
    OKbtn->setAutoDefault(false);
    Cancelbtn->setAutoDefault(false);
    // OK goes through OKbtnClick so the posting date is checked before accepting, while Cancel
    // rejects without any check.
    connect(OKbtn, &QPushButton::clicked, this, &TFrmEloir::OKbtnClick);
    connect(Cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    // Lets eventFilter see the posting date field losing focus, which is when it is checked.
    eloirdat->installEventFilter(this);
    new DialogKeys(this, Cancelbtn);
}

// m_tho is the month that eloirdatExit later compares the entered date against.
void TFrmEloir::setMonth(const QString& tho)
{
    m_tho = tho;
    // The proposal is the first day of the month as posting date and its last day as deadline,
    // with the document number derived from the month.
    eloirdat->setValue(EloirKonyv::firstDayOf(tho));
    Tho->setText(dotted(tho));
    fizhat->setValue(EloirKonyv::lastDayOf(tho));
    szamlaszam->setText(EloirKonyv::documentNumber(tho));
}

bool TFrmEloir::eloirdatExit()
{
    const QDate d = eloirdat->value();
    // The check gets the condominium and its management start; an empty result means the date is
    // accepted.
    const QString refusal = EloirKonyv::checkPostingDate(m_thazId, m_kezelesKezd, d);
    if (!refusal.isEmpty()) {
        Dialogs::info(this, refusal);
        // Focus returns to the date, and false keeps OKbtnClick from accepting.
        eloirdat->setFocus();
        return false;
    }
    const QString tho = EloirKonyv::thoOf(d);
    // The month-based fields are rewritten only when the date moves into another month, so a
    // deadline changed by hand survives a date change within the same month.
    if (tho != m_tho) {
        m_tho = tho;
        Tho->setText(dotted(tho));
        fizhat->setValue(EloirKonyv::lastDayOf(tho));
        szamlaszam->setText(EloirKonyv::documentNumber(tho));
    }
    return true;
}

void TFrmEloir::OKbtnClick()
{
    // The date may still be in its field when Enter accepts.
    if (eloirdatExit())
        accept();
}

bool TFrmEloir::eventFilter(QObject* o, QEvent* e)
{
    // The isVisible test keeps focus losses while the dialog is being hidden or closed from
    // running the check.
    if (o == eloirdat && e->type() == QEvent::FocusOut && isVisible()) {
        // During FocusOut, focusWidget is already the widget that receives the focus.
        QWidget* next = QApplication::focusWidget();
        // Moving to Cancel must not be blocked by a refusal, OK runs the check itself, and focus
        // going to another window (such as the refusal message box) must not trigger it again.
        if (next != Cancelbtn && next != OKbtn && next && next->window() == this)
            eloirdatExit();
    }
    // The event is never consumed here; the date field still gets its normal focus-out handling.
    return QDialog::eventFilter(o, e);
}

// --- TFrmEloiras_Eves ---

TFrmEloiras_Eves::TFrmEloiras_Eves(QWidget* parent)
    : QDialog(parent), Targyev(new QLabel(this)), MaskEditTol(new QLineEdit(this)),
      ComboBoxIg(new QComboBox(this)), OKbtn(new QPushButton(QStringLiteral("Elfogad"), this)),
      Cancelbtn(new QPushButton(QStringLiteral("Mégse"), this))
{
    setWindowTitle(QStringLiteral("Előírások éves törlése"));
    // Shows the start of the range (the latest built month), which is fixed by the caller and
    // cannot be focused.
    MaskEditTol->setReadOnly(true);
    MaskEditTol->setInputMask(QStringLiteral("9999.99;_"));
    MaskEditTol->setFocusPolicy(Qt::NoFocus);
    auto* year = new QHBoxLayout;
    year->addWidget(new QLabel(QStringLiteral("Tárgyév:"), this));
    year->addWidget(Targyev);
    year->addStretch();
    auto* range = new QHBoxLayout;
    range->addWidget(new QLabel(QStringLiteral("Törlés"), this));
    range->addWidget(MaskEditTol);
    range->addWidget(new QLabel(QStringLiteral("-tól"), this));
    // The caller fills the combo with dotted months as text and raw "yyyymm" values as item data.
    range->addWidget(ComboBoxIg);
    range->addWidget(new QLabel(QStringLiteral("-ig"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKbtn);
    buttons->addWidget(Cancelbtn);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(year);
    lay->addLayout(range);
    lay->addLayout(buttons);
    // OK accepts with no check; the caller validates the chosen range afterwards.
    connect(OKbtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    new DialogKeys(this, Cancelbtn);
}

// --- TFrmAlbElfth ---

TFrmAlbElfth::TFrmAlbElfth(QWidget* parent)
    : QDialog(parent), TblTho(new Dataset(this)), Tbl(new Dataset(this)),
      Tbl_Eloir(new Dataset(this)), Gridth(new TMTDBGrid(this)), Grid(new TMTDBGrid(this)),
      Eloirgrid(new TMTDBGrid(this)), m_thazId(AktThazId)
{
    setWindowTitle(QStringLiteral("Előírások könyvelése"));
    // The caption stays empty here because FormActivate sets it to the proposed month.
    newBtn = button(this, QStringLiteral("new"), QString());
    SpeedButton11 =
        button(this, QStringLiteral("SpeedButton11"), QStringLiteral("Előirások törlése"));
    SpeedButton10 =
        button(this, QStringLiteral("SpeedButton10"), QStringLiteral("Előirás közlése (teljes)"));
    knyv = button(this, QStringLiteral("knyv"), QStringLiteral("Könyvelés"));
    SpeedButton1 = button(this, QStringLiteral("SpeedButton1"), QStringLiteral("Csekk"));
    back = button(this, QStringLiteral("back"), QStringLiteral("Vissza"));
    SpeedBEvesTorles =
        button(this, QStringLiteral("SpeedBEvesTorles"), QStringLiteral("Éves Törlés(----)"));
    SpeedButton12 =
        button(this, QStringLiteral("SpeedButton12"), QStringLiteral("Albetét előírás hozzáadása"));
    edit = button(this, QStringLiteral("edit"), QStringLiteral("Albetét előirás törlése"));
    del = button(this, QStringLiteral("del"), QStringLiteral("Előirás közlése a lakónak"));
    SpeedButton2 = button(this, QStringLiteral("SpeedButton2"), QStringLiteral("Csekk lakónak"));

    // Each of the three bars starts with a NavBar bound to one dataset: months, owners, charge
    // lines.
    auto* monthBar = new QHBoxLayout;
    thoNav = new NavBar(this, TblTho);
    monthBar->addWidget(thoNav);
    for (QToolButton* b :
         {newBtn, SpeedButton11, SpeedButton10, knyv, SpeedButton1, SpeedBEvesTorles, back})
        monthBar->addWidget(b);
    monthBar->addStretch();
    auto* personBar = new QHBoxLayout;
    personNav = new NavBar(this, Tbl);
    personBar->addWidget(personNav);
    for (QToolButton* b : {SpeedButton12, edit, del, SpeedButton2})
        personBar->addWidget(b);
    personBar->addStretch();
    auto* lineBar = new QHBoxLayout;
    lineNav = new NavBar(this, Tbl_Eloir);
    lineBar->addWidget(lineNav);
    lineBar->addStretch();

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(monthBar);
    // The month grid gets two parts of the spare height and the lower pair three; below, owners
    // and charge lines split the width evenly.
    lay->addWidget(Gridth, 2);
    lay->addLayout(personBar);
    auto* lower = new QHBoxLayout;
    lower->addWidget(Grid, 1);
    auto* lines = new QVBoxLayout;
    lines->addLayout(lineBar);
    lines->addWidget(Eloirgrid);
    lower->addLayout(lines, 1);
    lay->addLayout(lower, 3);
    resize(980, 640);

    // All three grids are browse-only with whole-row selection, so every change goes through the
    // buttons.
    for (TMTDBGrid* g : {Gridth, Grid, Eloirgrid}) {
        g->setReadOnly(true);
        g->setRowSelect(true);
    }
    // An ended relationship's name is struck out (a unit without a person has none to end).
    m_inactiveNames = new RowStyleDelegate(this, [this](int row) {
        RowStyleDelegate::Style st;
        // A null AKTIV leaves the row unstyled, and only an AKTIV of exactly 0 gets the
        // struck-out, ended style.
        const QVariant aktiv = Tbl->value(row, QStringLiteral("AKTIV"));
        if (!aktiv.isNull() && aktiv.toInt() == 0) {
            st.strikeOut = true;
            st.background = RowStyleDelegate::endedColour();
        }
        return st;
    });
    Gridth->setDataset(TblTho);
    Grid->setDataset(Tbl);
    Eloirgrid->setDataset(Tbl_Eloir);
    TblTho->setKeyField(QStringLiteral("ID"));
    Tbl->setKeyField(QStringLiteral("ID"));
    Tbl_Eloir->setKeyField(QStringLiteral("ID"));

    connect(newBtn, &QToolButton::clicked, this, &TFrmAlbElfth::newClick);
    connect(SpeedButton11, &QToolButton::clicked, this, &TFrmAlbElfth::SpeedButton11Click);
    connect(SpeedButton10, &QToolButton::clicked, this, &TFrmAlbElfth::SpeedButton10Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TFrmAlbElfth::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TFrmAlbElfth::SpeedButton2Click);
    connect(knyv, &QToolButton::clicked, this, &TFrmAlbElfth::knyvClick);
    connect(back, &QToolButton::clicked, this, &QDialog::reject);
    connect(SpeedBEvesTorles, &QToolButton::clicked, this, &TFrmAlbElfth::SpeedBEvesTorlesClick);
    connect(SpeedButton12, &QToolButton::clicked, this, &TFrmAlbElfth::SpeedButton12Click);
    connect(edit, &QToolButton::clicked, this, &TFrmAlbElfth::editClick);
    connect(del, &QToolButton::clicked, this, &TFrmAlbElfth::delClick);
    // Hooking both afterOpen and afterScroll means a reopened month list also refreshes the owner
    // and charge lists, not only a row change.
    connect(TblTho, &Dataset::afterScroll, this, &TFrmAlbElfth::monthScrolled);
    connect(TblTho, &Dataset::afterOpen, this, &TFrmAlbElfth::monthScrolled);
    connect(Tbl, &Dataset::afterScroll, this, &TFrmAlbElfth::personScrolled);
    connect(Tbl, &Dataset::afterOpen, this, &TFrmAlbElfth::personScrolled);

    // Esc leaves the window from its grids too (they would keep it); Enter presses a button.
    new DialogKeys(this, back);
    // Months are opened and the last one selected before FormActivate computes the proposed month
    // and refreshes the buttons.
    FormCreate();
    FormActivate();
}

TFrmAlbElfth::~TFrmAlbElfth()
{
    TblTho->close();
}

// ThazManagement is read on every call, so an ended management is noticed at the next button
// refresh without reopening the window.
bool TFrmAlbElfth::ended() const
{
    return ThazManagement::isEnded(m_thazId);
}

QDate TFrmAlbElfth::kezelesKezd() const
{
    // The management start bounds the first month proposed when nothing is built yet.
    return ThazManagement::read(m_thazId).start;
}

void TFrmAlbElfth::FormCreate()
{
    // A non-zero AktFkvTipus sets m_double, which shows the KONYVELT column and the posting
    // button.
    m_double = AktFkvTipus != 0;
    // With no rules, building a month and printing cheques stay disabled.
    m_rules = EloirKonyv::ruleCount(m_thazId);
    newBtn->setEnabled(m_rules > 0 && !ended());
    knyv->setVisible(m_double);
    openMonths();
    // The newest month is selected after each reload.
    TblTho->last();
}

void TFrmAlbElfth::openMonths()
{
    EloirKonyv::openMonths(*TblTho, m_thazId);
    TblTho->setDisplayLabel(QStringLiteral("THO"), QStringLiteral("Tárgyhó"));
    // The display format inserts a dash into the six-digit month.
    TblTho->setDisplayFormat(QStringLiteral("THO"), QStringLiteral("0000-00"));
    TblTho->setDisplayLabel(QStringLiteral("ELOIRDAT"), QStringLiteral("Előírás dátuma"));
    TblTho->setDisplayLabel(QStringLiteral("FIZHAT"), QStringLiteral("Fizetési határidő"));
    TblTho->setDisplayLabel(QStringLiteral("SZAMLASZAM"), QStringLiteral("Bizonylatszám"));
    TblTho->setDisplayLabel(QStringLiteral("ELOIRFT"), QStringLiteral("Előírás összege"));
    TblTho->setDisplayFormat(QStringLiteral("ELOIRFT"),
                             NumberFormat::mask(NumberFormat::Kind::Amount));
    TblTho->setDisplayLabel(QStringLiteral("KONYVELT"), QStringLiteral("Könyvelt"));
    TblTho->setFieldType(QStringLiteral("KONYVELT"), Dataset::FieldType::Boolean);
    QStringList shown = {QStringLiteral("THO"), QStringLiteral("ELOIRDAT"),
                         QStringLiteral("FIZHAT"), QStringLiteral("SZAMLASZAM"),
                         QStringLiteral("ELOIRFT")};
    if (m_double)
        shown << QStringLiteral("KONYVELT");
    // Every field not in the list is hidden, and the shown ones follow the list's order.
    for (const QString& f : TblTho->fieldNames())
        TblTho->setVisible(f, shown.contains(f));
    TblTho->setColumnOrder(shown);
}

void TFrmAlbElfth::FormActivate()
{
    const QString latest = EloirKonyv::latestTho(m_thazId);
    // With no built month, the proposal is the month of the management start; otherwise it is the
    // month after the latest one.
    m_next = latest.isEmpty() ? EloirKonyv::thoOf(kezelesKezd()) : EloirKonyv::nextTho(latest);
    // The yearly deletion caption names the year of the latest month, or "(----)" when none
    // exists.
    SpeedBEvesTorles->setText(latest.isEmpty() ? QStringLiteral("Éves Törlés(----)")
                                               : QStringLiteral("Éves Törlés(") + latest.left(4) +
                                                     QLatin1Char(')'));
    newBtn->setText(QStringLiteral("Előírás (") + dotted(m_next) + QLatin1Char(')'));
    // Called directly because no scroll may have happened, yet the buttons and lower lists must
    // follow the new state.
    monthScrolled();
    Grid->setFocus();
}

EloirKonyv::Month TFrmAlbElfth::selectedMonth() const
{
    // A default Month stands for no selection; the guards receive it and decide what to refuse.
    if (!TblTho->isOpen() || TblTho->isEmpty())
        return {};
    return EloirKonyv::month(TblTho->value(QStringLiteral("ID")).toInt());
}

void TFrmAlbElfth::monthScrolled()
{
    const bool any = TblTho->isOpen() && !TblTho->isEmpty();
    // The full-notice button stays usable after management has ended, while deletion, yearly
    // deletion and posting need management still running.
    SpeedButton10->setEnabled(any);
    for (QToolButton* b : {SpeedButton11, SpeedBEvesTorles, knyv})
        b->setEnabled(any && !ended());
    SpeedButton1->setEnabled(any && m_rules > 0);
    // The current owner is remembered before the reload so the same unit and person can be
    // reselected afterwards.
    const int alb = Tbl->isOpen() ? Tbl->value(QStringLiteral("ALBID")).toInt() : 0;
    const int lako = Tbl->isOpen() ? Tbl->value(QStringLiteral("LAKOID")).toInt() : 0;
    try {
        // With no month selected, the owner list is opened for THAZID 0.
        EloirKonyv::openOwners(*Tbl, any ? TblTho->value(QStringLiteral("THAZID")) : QVariant(0));
        Tbl->setDisplayLabel(QStringLiteral("NEV"), QStringLiteral("Tulajdonos"));
        Tbl->setDisplayLabel(QStringLiteral("CIM"), QStringLiteral("Albetét címe"));
        for (const QString& f : Tbl->fieldNames())
            Tbl->setVisible(f, f == QLatin1String("NEV") || f == QLatin1String("CIM"));
        Tbl->setColumnOrder({QStringLiteral("NEV"), QStringLiteral("CIM")});
        // The delegate is attached after every reopen because the NEV column's position follows
        // the column order; -1 means the column is absent.
        const int nameColumn = Grid->columnOf(QStringLiteral("NEV"));
        if (nameColumn >= 0)
            Grid->setItemDelegateForColumn(nameColumn, m_inactiveNames);
        // findRow gives the first row of the unit; the scan continues from there to find the one
        // whose LAKOID also matches, because a unit can have several persons. If no row matches,
        // the position left by the reopen stays.
        const int row = Tbl->findRow(QStringLiteral("ALBID"), alb);
        for (int r = row; r >= 0 && r < Tbl->rowCount(); ++r)
            if (Tbl->value(r, QStringLiteral("ALBID")).toInt() == alb &&
                Tbl->value(r, QStringLiteral("LAKOID")).toInt() == lako) {
                Tbl->setCurrentRow(r);
                break;
            }
    } catch (const DbError& e) {
        // A list that cannot be read stays empty; the window goes on.
        logDbError(e, this, "owner list");
    }
    // Runs outside the try, so the charge list is refreshed even when the owner list failed to
    // open.
    personScrolled();
}

void TFrmAlbElfth::personScrolled()
{
    const bool any = Tbl->isOpen() && !Tbl->isEmpty();
    // Adding and removing one person need an owner row and running management, notices only an
    // owner row, and the single cheque also needs rules and a selected month.
    SpeedButton12->setEnabled(any && !ended());
    edit->setEnabled(any && !ended());
    del->setEnabled(any);
    SpeedButton2->setEnabled(any && m_rules > 0 && TblTho->isOpen() && !TblTho->isEmpty());
    try {
        const bool month = TblTho->isOpen() && !TblTho->isEmpty();
        // With no owner, the ids are passed as 0, and with no month, THO is an empty string.
        EloirKonyv::openCharges(*Tbl_Eloir,
                                any ? Tbl->value(QStringLiteral("THAZID")) : QVariant(0),
                                any ? Tbl->value(QStringLiteral("ALBID")) : QVariant(0),
                                any ? Tbl->value(QStringLiteral("LAKOID")) : QVariant(0),
                                month ? TblTho->value(QStringLiteral("THO")) : QVariant(QString()));
        // The label pairs also fix the column order, and every other field is hidden.
        const QList<QPair<QString, QString>> cols = {
            {QStringLiteral("JOGCIMNEV"), QStringLiteral("Jogcím")},
            {QStringLiteral("SZAMLASZAM"), QStringLiteral("Számlaszám")},
            {QStringLiteral("ELOIRDAT"), QStringLiteral("Előírva")},
            {QStringLiteral("FIZHAT"), QStringLiteral("Fiz.határidő")},
            {QStringLiteral("OSSZEG"), QStringLiteral("Összeg")}};
        QStringList order;
        for (const auto& c : cols) {
            Tbl_Eloir->setDisplayLabel(c.first, c.second);
            order << c.first;
        }
        for (const QString& f : Tbl_Eloir->fieldNames())
            Tbl_Eloir->setVisible(f, order.contains(f));
        Tbl_Eloir->setColumnOrder(order);
        Tbl_Eloir->setDisplayFormat(QStringLiteral("OSSZEG"),
                                    NumberFormat::forintMask(NumberFormat::Kind::Amount));
    } catch (const DbError& e) {
        logDbError(e, this, "charges list");
    }
}

// Brings the window back to the same month and owner after a one-person change. The month is found
// by id, falling back to the last month when it no longer exists, and the owner is matched on both
// ALBID and LAKOID. personScrolled then reloads the charge lines for that choice.
void TFrmAlbElfth::reopenAll(int monthId, int albId, int lakoId)
{
    openMonths();
    if (!TblTho->locate(QStringLiteral("ID"), monthId))
        TblTho->last();
    for (int r = 0; r < Tbl->rowCount(); ++r)
        if (Tbl->value(r, QStringLiteral("ALBID")).toInt() == albId &&
            Tbl->value(r, QStringLiteral("LAKOID")).toInt() == lakoId) {
            Tbl->setCurrentRow(r);
            break;
        }
    personScrolled();
}

void TFrmAlbElfth::newClick()
{
    // Returns at once while the button is disabled, so a call that does not come from a click
    // follows the same enablement rules.
    if (!newBtn->isEnabled())
        return;
    {
        // The dialog lives in an inner scope, so it is gone before FormCreate and FormActivate
        // reload the window.
        TFrmEloir dlg(m_thazId, kezelesKezd(), this);
        {
            // The hourglass covers only the calculation of the month to build and is removed
            // before the dialog waits for input.
            WaitCursor wait;
            dlg.setMonth(EloirKonyv::monthToBuild(m_thazId, kezelesKezd()));
        }
        if (dlg.exec() == QDialog::Accepted) {
            WaitCursor wait;
            tryDb(this, [&] {
                // Only the two dates from the dialog are passed, along with the condominium and
                // AktFkvTipus.
                EloirKonyv::buildMonth(m_thazId, AktFkvTipus, dlg.eloirdat->value(),
                                       dlg.fizhat->value());
            });
        }
    }
    // Runs whether the dialog was accepted or cancelled, refreshing the rule count, the month
    // list, the proposed month and the captions.
    FormCreate();
    FormActivate();
}

void TFrmAlbElfth::SpeedButton12Click()
{
    const EloirKonyv::Month m = selectedMonth();
    const QString refusal = EloirKonyv::addPersonGuard(m);
    if (!refusal.isEmpty()) {
        Dialogs::info(this, refusal);
        return;
    }
    // The unit and person are read before the change because the reopen loses the current row;
    // reopenAll uses them to find it again.
    const int alb = Tbl->value(QStringLiteral("ALBID")).toInt();
    const int lako = Tbl->value(QStringLiteral("LAKOID")).toInt();
    tryDb(this, [&] { EloirKonyv::addPerson(m, AktFkvTipus, alb, lako); });
    reopenAll(m.id, alb, lako);
}

void TFrmAlbElfth::editClick()
{
    const EloirKonyv::Month m = selectedMonth();
    const QString refusal = EloirKonyv::removePersonGuard(m);
    if (!refusal.isEmpty()) {
        Dialogs::info(this, refusal);
        return;
    }
    // The confirmation names the month through m.tho.
    if (!Dialogs::yesNo(this, QStringLiteral("Biztosan törölni akarja a ") + m.tho +
                                  QStringLiteral(" havi előírásokat?")))
        return;
    const int alb = Tbl->value(QStringLiteral("ALBID")).toInt();
    const int lako = Tbl->value(QStringLiteral("LAKOID")).toInt();
    // Removes the selected person's charges for the selected month only.
    tryDb(this, [&] { EloirKonyv::removePerson(m, alb, lako); });
    reopenAll(m.id, alb, lako);
}

void TFrmAlbElfth::SpeedButton11Click()
{
    const EloirKonyv::Month m = selectedMonth();
    const QString refusal = EloirKonyv::deleteMonthGuard(m);
    if (!refusal.isEmpty()) {
        Dialogs::info(this, refusal);
        return;
    }
    if (Dialogs::yesNo(this, QStringLiteral("Biztosan törölni akarja a ") + m.tho +
                                 QStringLiteral(" havi előírásokat?"))) {
        WaitCursor wait;
        // Once the month is deleted, the newest remaining month is selected and FormActivate
        // recomputes the next month to propose.
        tryDb(this, [&] { EloirKonyv::deleteMonth(m); });
        openMonths();
        TblTho->last();
        FormActivate();
    }
    // Runs on both answers and enables yearly deletion only while some month exists and management
    // is running.
    SpeedBEvesTorles->setEnabled(!EloirKonyv::latestTho(m_thazId).isEmpty() && !ended());
}

void TFrmAlbElfth::SpeedBEvesTorlesClick()
{
    const EloirKonyv::Month m = selectedMonth();
    const QString refusal = EloirKonyv::yearlyGuard(m);
    if (!refusal.isEmpty()) {
        Dialogs::info(this, refusal);
        return;
    }
    // The range always starts at the latest built month and ends at the month chosen in the
    // dialog.
    const QString latest = EloirKonyv::latestTho(m_thazId);
    TFrmEloiras_Eves dlg(this);
    dlg.Targyev->setText(latest.left(4));
    dlg.MaskEditTol->setText(dotted(latest));
    // The combo offers the months in the posting year of the selected month, with raw months as
    // item data.
    for (const QString& tho : EloirKonyv::monthsOfYear(m_thazId, m.eloirdat.year()))
        dlg.ComboBoxIg->addItem(dotted(tho), tho);
    dlg.ComboBoxIg->setCurrentIndex(0);
    if (dlg.exec() != QDialog::Accepted)
        return;
    // The raw "yyyymm" value is read from the item data, not the dotted text.
    const QString chosen = dlg.ComboBoxIg->currentData().toString();
    if (Dialogs::yesNo(this, QStringLiteral("Biztosan törölni akarja ") + latest +
                                 QStringLiteral("-tól ") + chosen +
                                 QStringLiteral("-ig a havi előírásokat?"))) {
        // Every month the deletion reaches is checked before any goes.
        const QString range = EloirKonyv::yearlyRangeGuard(m_thazId, chosen);
        if (!range.isEmpty()) {
            Dialogs::info(this, range);
        } else {
            WaitCursor wait;
            // deleteFrom returns a list of error texts; each is shown in turn, and the month list
            // is reopened either way.
            for (const QString& err : EloirKonyv::deleteFrom(m_thazId, chosen))
                Dialogs::error(this, err);
            openMonths();
            TblTho->last();
        }
    }
    // Reached on both answers, so the captions and the proposed month always follow the current
    // latest month.
    FormActivate();
}

void TFrmAlbElfth::knyvClick()
{
    // The extra tests cover calls that do not come from a click, including the button being hidden
    // when m_double is false.
    if (!knyv->isEnabled() || !knyv->isVisible() || TblTho->isEmpty())
        return;
    const EloirKonyv::Month m = selectedMonth();
    const QString refusal = EloirKonyv::postGuard(m);
    if (!refusal.isEmpty()) {
        Dialogs::info(this, refusal);
        return;
    }
    // The question follows m.konyvelt, and post is then called in both cases with the month as
    // read before the call.
    const QString question =
        m.konyvelt ? QStringLiteral("Biztosan kiveszi a könyveltek közül az előírásokat?")
                   : QStringLiteral("Biztosan könyvelni akarja az előírásokat?");
    if (!Dialogs::yesNo(this, question))
        return;
    {
        // The busy window ends with its scope, before the month list is reopened.
        BusyWindow busy(QStringLiteral("Dolgozom..."));
        tryDb(this, [&] { EloirKonyv::post(m, AktFkvTipus); });
    }
    openMonths();
    // The same month is reselected by id after the reload, or the last one if it is gone.
    if (!TblTho->locate(QStringLiteral("ID"), m.id))
        TblTho->last();
}

void TFrmAlbElfth::SpeedButton1Click()
{
    TfrmCsekkParam f(this);
    // The cheque window gets the selected month's THO.
    f.Tho = TblTho->value(QStringLiteral("THO")).toString();
    f.exec();
}

void TFrmAlbElfth::SpeedButton2Click()
{
    TfrmCsekkEgyedi f(this);
    double sum = 0;
    for (int r = 0; r < Tbl_Eloir->rowCount(); ++r)
        sum += qRound64(Tbl_Eloir->value(r, QStringLiteral("OSSZEG")).toDouble());
    f.Tho = TblTho->value(QStringLiteral("THO")).toString();
    f.Osszeg = sum;
    f.Nev = Tbl->value(QStringLiteral("NEV")).toString();
    f.Cim = Tbl->value(QStringLiteral("CIM")).toString();
    f.AlbId = Tbl->value(QStringLiteral("ALBID")).toInt();
    f.LakoId = Tbl->value(QStringLiteral("LAKOID")).toInt();
    f.exec();
}

void TFrmAlbElfth::SpeedButton10Click()
{
    notice(true);
}

void TFrmAlbElfth::delClick()
{
    notice(false);
}

void TFrmAlbElfth::notice(bool everybody)
{
    QString from;
    QString to;
    QString note;
    {
        TFrmIdomgj dlg(this);
        dlg.exec();
        // Only a ResultCode of 1 continues; any other result prints nothing.
        if (dlg.ResultCode != 1)
            return;
        // Both dates are turned into months with thoOf.
        from = EloirKonyv::thoOf(dlg.Datefrom->date());
        to = EloirKonyv::thoOf(dlg.Dateto->date());
        note = dlg.Szoveg->toPlainText();
    }
    // The report is declared outside the hourglass scope, so it survives for printing after the
    // cursor is restored.
    std::unique_ptr<TRepALBELKOZNew> rep;
    {
        WaitCursor wait;
        // A failed open returns without printing.
        if (!tryDb(this, [&] {
                if (everybody) {
                    // The all-owners report is the TRepALBELKOZNewT kind, opened with openAll and
                    // then held through the TRepALBELKOZNew pointer.
                    auto t = std::make_unique<TRepALBELKOZNewT>();
                    t->openAll(m_thazId, from, to);
                    rep = std::move(t);
                } else {
                    rep = std::make_unique<TRepALBELKOZNew>();
                    // The single notice is for the selected owner's unit and person.
                    rep->openPerson(m_thazId, from, to, Tbl->value(QStringLiteral("ALBID")).toInt(),
                                    Tbl->value(QStringLiteral("LAKOID")).toInt());
                }
            }))
            return;
        // The dialog's free text goes into the report's szv field before printing.
        rep->szv->setText(note);
    }
    ReportFrame::printSequence(*rep, this);
}

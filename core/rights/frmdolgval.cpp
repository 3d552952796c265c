/*
 * Maintains employees in one dialog: the left grid lists them from Dolgozok::employees(), and the
 * right side shows the selected employee's fields and per-condominium roles. A state (Idle,
 * Adding, Editing, Deleting) decides which controls work. Új, Javít and Töröl enter a state after
 * the admin() check, and Elfogad carries out that state's save or delete through Dolgozok. Mégsem
 * or a finished Elfogad returns to Idle through backToIdle(), which reloads and repositions the
 * list. Row changes refill the fields and roles only while Idle.
 */
#include "core/rights/frmdolgval.h"
#include "core/controls/dateedit.h"
#include "core/controls/navbar.h"

#include "core/controls/closeask.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/emptydate.h"
#include "core/jog.h"
#include "core/login.h"
#include "core/rights/dolgozok.h"
#include "core/rights/frmdolgkonyvszerep.h"
#include "core/rights/frmvalaszt.h"
#include "core/rights/szerepek.h"
#include "core/trydb.h"
#include "core/workdate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{

const QString kUserId = QStringLiteral("USER_ID");
const QString kSzerepId = QStringLiteral("SZEREP_ID");

// A function-local static, so setListPrinter() can be called before any dialog exists; every
// dialog shares it.
std::function<void(QWidget*, const QString&)>& listPrinter()
{
    static std::function<void(QWidget*, const QString&)> f;
    return f;
}

QDateEdit* dateEdit(QWidget* parent, const char* name)
{
    auto* d = new DateEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    return d;
}

void passwordEdit(QLineEdit* e)
{
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // '*'
}

} // namespace

// Must be set before a dialog is constructed for its Listák actions to be enabled, since each
// action's enabled state is fixed in the constructor.
void TfrmDolgVal::setListPrinter(std::function<void(QWidget*, const QString&)> f)
{
    listPrinter() = std::move(f);
}

TfrmDolgVal::TfrmDolgVal(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmDolgVal"));
    setWindowTitle(QStringLiteral("Dolgozók adatai"));
    resize(760, 560);

    // The hidden key, status and base-role columns are still read by currentUserId() and
    // fillDetails().
    Dolgozo = new Dataset(this);
    Dolgozo->setKeyField(kUserId);
    Dolgozo->setDisplayLabel(QStringLiteral("LOGINNEV"), QStringLiteral("Loginnév"));
    Dolgozo->setDisplayLabel(QStringLiteral("TELJESNEV"), QStringLiteral("Teljesnév"));
    Dolgozo->setDisplayLabel(QStringLiteral("ERVKEZDET"), QStringLiteral("Érvényes"));
    Dolgozo->setDisplayLabel(QStringLiteral("ERVVEGE"), QStringLiteral("Érv.vége"));
    for (const char* f : {"USER_ID", "AKTIV", "ALAPSZEREP_ID"})
        Dolgozo->setVisible(QString::fromLatin1(f), false);
    // AlapSzerep holds the general roles for the base-role field. Thaz and HazSzerep are lent to
    // the role dialog. DolgThaz holds the current employee's condominium roles.
    AlapSzerep = new Dataset(this);
    Thaz = new Dataset(this);
    HazSzerep = new Dataset(this);
    DolgThaz = new Dataset(this);
    DolgThaz->setDisplayLabel(QStringLiteral("NEV"), QStringLiteral("Társasház"));
    DolgThaz->setDisplayLabel(QStringLiteral("SZEREPNEV"), QStringLiteral("Szerep"));
    for (const char* f : {"USER_ID", "THAZ_ID", "SZEREP_ID"})
        DolgThaz->setVisible(QString::fromLatin1(f), false);

    DBGrid1 = new TMTDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataset(Dolgozo);
    LMDEdit1 = new QLineEdit(this);
    LMDEdit1->setObjectName(QStringLiteral("LMDEdit1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("Név"), QStringLiteral("Login")});
    CheckBox1 = new QCheckBox(QStringLiteral("Csak az aktívak"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(20);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setMaxLength(100);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit4 = new QLineEdit(this);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    passwordEdit(Edit3);
    passwordEdit(Edit4);
    tol = dateEdit(this, "tol");
    ig = dateEdit(this, "ig");
    // The minimum date stands for no end: the blank special value text shows it as empty, and
    // igEmpty() and setIgEmpty() test and set it.
    ig->setMinimumDate(emptyDate());
    ig->setSpecialValueText(QStringLiteral(" "));
    CheckBox2 = new QCheckBox(QStringLiteral("Aktív"), this);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    LMDEdit3 = new QLineEdit(this);
    LMDEdit3->setObjectName(QStringLiteral("LMDEdit3"));
    LMDEdit3->setReadOnly(true);
    // Read-only; a double-click on it is caught in eventFilter() and opens the same role chooser
    // as the ... button.
    LMDEdit3->installEventFilter(this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("..."));
    // Hidden; holds the chosen base role's SZEREP_ID as text, "0" when there is none. ElfogadClick
    // reads it into alapSzerepId.
    Edit11 = new QLineEdit(this);
    Edit11->setObjectName(QStringLiteral("Edit11"));
    Edit11->setVisible(false);

    DBGrid2 = new TMTDBGrid(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setReadOnly(true);
    DBGrid2->setRowSelect(true);
    DBGrid2->setDataset(DolgThaz);
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    PopupMenu1 = new QMenu(this);
    Kereses = PopupMenu1->addAction(QStringLiteral("Keresés"), this, &TfrmDolgVal::KeresesClick);
    Szures = PopupMenu1->addAction(QStringLiteral("Szűrés be"), this, &TfrmDolgVal::SzuresClick);
    connect(DBGrid2, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        PopupMenu1->popup(DBGrid2->viewport()->mapToGlobal(pos));
    });

    // Not auto-default, so Enter reaches only Elfogad, which setState() makes the default outside
    // Idle.
    auto button = [this](const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setAutoDefault(false);
        return b;
    };
    Navigator = new NavBar(this);
    Navigator->handOut(Elso, Elozo, Kovetkezo, Utolso);
    Uj = button(QStringLiteral("Új"));
    Javit = button(QStringLiteral("Javít"));
    Torol = button(QStringLiteral("Töröl"));
    Vissza = button(QStringLiteral("Vissza"));
    Frissit = button(QStringLiteral("Frissít"));
    Listak = button(QStringLiteral("Listák"));
    Elfogad = button(QStringLiteral("Elfogad"));
    Megsem = button(QStringLiteral("Mégsem"));
    auto* lists = new QMenu(this);
    for (const QString& name :
         {QStringLiteral("Dolgozók - Szerepek"), QStringLiteral("Társasházak - Dolgozók")}) {
        QAction* a = lists->addAction(name, this, [this, name] {
            if (listPrinter())
                listPrinter()(this, name);
        });
        a->setEnabled(bool(listPrinter()));
    }
    Listak->setMenu(lists);

    // Layout: the list on the left, the details and the condominium roles on the right.
    auto* search = new QHBoxLayout;
    search->addWidget(LMDEdit1, 1);
    search->addWidget(ComboBox1);
    auto* left = new QVBoxLayout;
    left->addLayout(search);
    left->addWidget(DBGrid1, 1);
    left->addWidget(CheckBox1);
    left->addWidget(Navigator);
    auto* baseRole = new QHBoxLayout;
    baseRole->addWidget(LMDEdit3, 1);
    baseRole->addWidget(SpeedButton1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Loginnév"), Edit1);
    form->addRow(QStringLiteral("Teljesnév"), Edit2);
    form->addRow(QStringLiteral("Új jelszó"), Edit3);
    form->addRow(QStringLiteral("Új jelszó még egyszer"), Edit4);
    form->addRow(QStringLiteral("Érvényes"), tol);
    form->addRow(QStringLiteral("Érv.vége"), ig);
    form->addRow(QString(), CheckBox2);
    form->addRow(QStringLiteral("Alapszerep"), baseRole);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addWidget(DBGrid2, 1);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Uj, Javit, Torol, Frissit, Listak, Elfogad, Megsem})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Vissza);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top, 1);
    lay->addLayout(buttons);

    connect(Dolgozo, &Dataset::afterScroll, this, &TfrmDolgVal::DolgozoAfterScroll);
    connect(LMDEdit1, &QLineEdit::textEdited, this, &TfrmDolgVal::LMDEdit1Change);
    // Changing the order or the active filter reloads only while Idle; FormActivate blocks this
    // combo's signal so its reset does not load twice.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
        if (m_state == Idle)
            LoadEmployees();
    });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] {
        if (m_state == Idle)
            LoadEmployees();
    });
    connect(CheckBox2, &QCheckBox::clicked, this, &TfrmDolgVal::CheckBox2Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmDolgVal::SpeedButton1Click);
    Navigator->setDataset(Dolgozo);
    connect(Uj, &QPushButton::clicked, this, &TfrmDolgVal::UjClick);
    connect(Javit, &QPushButton::clicked, this, &TfrmDolgVal::JavitClick);
    connect(Torol, &QPushButton::clicked, this, &TfrmDolgVal::TorolClick);
    connect(Vissza, &QPushButton::clicked, this, &QDialog::reject);
    connect(Frissit, &QPushButton::clicked, this, &TfrmDolgVal::FrissitClick);
    connect(Elfogad, &QPushButton::clicked, this, &TfrmDolgVal::ElfogadClick);
    connect(Megsem, &QPushButton::clicked, this, &TfrmDolgVal::MegsemClick);
    connect(DBGrid2, &QAbstractItemView::doubleClicked, this, &TfrmDolgVal::DBGrid2DblClick);
    connect(DBGrid1, &TMTDBGrid::closeRequested, this, [this] {
        if (m_state == Idle)
            reject();
    });
    for (TMTDBGrid* g : {DBGrid1, DBGrid2})
        g->installEventFilter(this);
    CloseAsk::forEditBar(
        this, nullptr, [this] { return m_state != Idle; }, Elfogad, Megsem);
    // Starts Idle: fields read-only, list controls enabled.
    setState(Idle);
}

void TfrmDolgVal::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Runs FormActivate on the first show only, so re-showing the dialog keeps the list's
    // position.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TfrmDolgVal::FormActivate()
{
    {
        const QSignalBlocker block(ComboBox1);
        ComboBox1->setCurrentIndex(0); // by name
    }
    // The lookup lists are loaded before the employees, since fillDetails(), run after the list's
    // row changes, looks the base role up in AlapSzerep.
    AlapSzerep->setRows(Szerepek::roles(Szerepek::kAltalanos));
    Thaz->setRows(Dolgozok::condominiums());
    HazSzerep->setRows(Szerepek::roles(Szerepek::kTarsashaz));
    LoadEmployees();
    DBGrid1->setFocus();
}

void TfrmDolgVal::LoadEmployees()
{
    // Index 1 of ComboBox1 is "Login", which orders by login; index 0 orders by full name.
    Dolgozo->setRows(Dolgozok::employees(CheckBox1->isChecked(), ComboBox1->currentIndex() == 1));
}

int TfrmDolgVal::currentUserId() const
{
    // 0 stands for no employee (a closed or empty list); the actions then do nothing and
    // fillDetails() leaves the fields cleared.
    return Dolgozo->isOpen() && !Dolgozo->isEmpty() ? Dolgozo->value(kUserId).toInt() : 0;
}

void TfrmDolgVal::DolgozoAfterScroll()
{
    // A row change during an edit must not overwrite the typed fields or the roles shown.
    if (m_state != Idle)
        return;
    loadCondominiumRoles();
    fillDetails();
}

void TfrmDolgVal::loadCondominiumRoles()
{
    DolgThaz->setSort(QStringLiteral("NEV"));
    DolgThaz->setRows(Dolgozok::condominiumRoles(currentUserId()));
}

bool TfrmDolgVal::igEmpty() const
{
    return ig->date() == ig->minimumDate();
}

void TfrmDolgVal::setIgEmpty()
{
    ig->setDate(ig->minimumDate());
}

void TfrmDolgVal::clearFields()
{
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    // A cleared form is valid from today, with no end, active, and with no base role (Edit11 "0").
    tol->setDate(WorkDate::today());
    setIgEmpty();
    CheckBox2->setChecked(true);
    LMDEdit3->clear();
    Edit11->setText(QStringLiteral("0"));
}

void TfrmDolgVal::fillDetails()
{
    clearFields();
    if (currentUserId() == 0)
        return;
    Edit1->setText(Dolgozo->value(QStringLiteral("LOGINNEV")).toString());
    Edit2->setText(Dolgozo->value(QStringLiteral("TELJESNEV")).toString());
    tol->setDate(Dolgozo->value(QStringLiteral("ERVKEZDET")).toDate());
    const QDate vege = Dolgozo->value(QStringLiteral("ERVVEGE")).toDate();
    // A null ERVVEGE, or a date not after the empty date, leaves the end blank.
    if (vege.isValid() && vege > emptyDate())
        ig->setDate(vege);
    CheckBox2->setChecked(Dolgozo->value(QStringLiteral("AKTIV")).toInt() == 1);
    // The base role's name comes from AlapSzerep; an id missing from that list leaves the field
    // blank and Edit11 at "0".
    const int row =
        AlapSzerep->findRow(kSzerepId, Dolgozo->value(QStringLiteral("ALAPSZEREP_ID")).toInt());
    if (row >= 0) {
        LMDEdit3->setText(AlapSzerep->value(row, QStringLiteral("SZEREPNEV")).toString());
        Edit11->setText(AlapSzerep->value(row, kSzerepId).toString());
    }
}

void TfrmDolgVal::setState(State s)
{
    m_state = s;
    const bool idle = s == Idle;
    const bool editable = s == Adding || s == Editing;
    for (QLineEdit* e : {Edit1, Edit2})
        e->setReadOnly(!editable);
    // The password fields and the base-role chooser work only while adding or editing. In Deleting
    // everything stays read-only, so the user only confirms with Elfogad.
    for (QWidget* w : {static_cast<QWidget*>(Edit3), static_cast<QWidget*>(Edit4),
                       static_cast<QWidget*>(SpeedButton1)})
        w->setEnabled(editable);
    tol->setReadOnly(!editable);
    ig->setReadOnly(!editable);
    CheckBox2->setEnabled(editable);
    for (QWidget* w : {static_cast<QWidget*>(Uj), static_cast<QWidget*>(Javit),
                       static_cast<QWidget*>(Torol), static_cast<QWidget*>(Frissit),
                       static_cast<QWidget*>(Listak), static_cast<QWidget*>(DBGrid1),
                       static_cast<QWidget*>(DBGrid2), static_cast<QWidget*>(LMDEdit1),
                       static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(CheckBox1)})
        w->setEnabled(idle);
    // Outside Idle the grid is disabled and the navigator held; ElfogadClick takes the employee's
    // id from the current row.
    Navigator->setHeld(!idle);
    Elfogad->setEnabled(!idle);
    Megsem->setEnabled(!idle);
    Elfogad->setDefault(!idle);
    // The passwords are cleared on every return to Idle, so a typed password never stays in the
    // form.
    if (idle) {
        Edit3->clear();
        Edit4->clear();
    }
}

bool TfrmDolgVal::admin()
{
    // Gates Új, Javít, Töröl, Frissít and the role dialog; a false answer stops the action.
    return adminOk(QString::fromUtf8(Jog::kOperationRefused), this);
}

void TfrmDolgVal::LMDEdit1Change()
{
    // The incremental search runs only while Idle and on non-empty text. It matches the start of
    // the column the list is ordered by.
    if (m_state != Idle || LMDEdit1->text().isEmpty())
        return;
    const QString field =
        ComboBox1->currentIndex() == 1 ? QStringLiteral("LOGINNEV") : QStringLiteral("TELJESNEV");
    Dolgozo->locate(field, LMDEdit1->text(), Dataset::PartialKey);
}

void TfrmDolgVal::UjClick()
{
    if (!admin())
        return;
    clearFields();
    // A new employee's login is prefilled with the system user name; the focus goes to the full
    // name.
    Edit1->setText(Login::systemUserName());
    setState(Adding);
    Edit2->setFocus();
}

void TfrmDolgVal::JavitClick()
{
    if (!admin() || currentUserId() == 0)
        return;
    if (currentUserId() == Dolgozok::kRendszergazda &&
        !Dialogs::yesNo(this, QStringLiteral("Valóban módosítja a rendszergazda adatait?")))
        return;
    setState(Editing);
    Edit2->setFocus();
}

void TfrmDolgVal::TorolClick()
{
    if (!admin() || currentUserId() == 0)
        return;
    // Ids below kFirstDeletable are refused here. The Deleting state only waits for Elfogad to
    // confirm.
    if (currentUserId() < Dolgozok::kFirstDeletable) {
        Dialogs::info(this, QStringLiteral("Ezt a felhasználót nem törölheti"));
        return;
    }
    setState(Deleting);
}

void TfrmDolgVal::CheckBox2Click()
{
    // Ticking "Aktív" clears the end date, and unticking sets it to today, so the two stay
    // consistent.
    if (m_state == Idle)
        return;
    if (CheckBox2->isChecked())
        setIgEmpty();
    else
        ig->setDate(WorkDate::today());
}

void TfrmDolgVal::SpeedButton1Click()
{
    if (m_state != Adding && m_state != Editing)
        return;
    TfrmValaszt pick;
    // The chooser lists the roles of szereptipus 0 with the current one preselected. An empty
    // result, or an id not found in AlapSzerep, leaves the field as it was.
    pick.SqlText = QStringLiteral("select SzerepNev,Szerep_ID from szerep where szereptipus=0");
    pick.KeyField = QStringLiteral("Szerep_ID");
    pick.StartKeyId = Edit11->text().toInt();
    pick.FormWidth = 300;
    pick.exec();
    const int id = pick.ResultText.toInt();
    const int row = id > 0 ? AlapSzerep->findRow(kSzerepId, id) : -1;
    if (row >= 0) {
        LMDEdit3->setText(AlapSzerep->value(row, QStringLiteral("SZEREPNEV")).toString());
        Edit11->setText(QString::number(id));
    }
}

void TfrmDolgVal::ElfogadClick()
{
    if (m_state == Idle)
        return;
    const int defSzerep = Dolgozok::defaultCondominiumRole();
    // Checked in every state; when deleting, the field holds the listed employee's name.
    if (Edit2->text().isEmpty()) {
        Dialogs::info(this, QStringLiteral("A név nem lehet üres"));
        Dialogs::info(this, QStringLiteral("Hibás adatbevitel!"));
        Edit2->setFocus();
        return;
    }
    Dolgozok::Dolgozo d;
    d.userId = m_state == Adding ? 0 : currentUserId();
    d.login = Edit1->text();
    d.teljesNev = Edit2->text();
    d.ervKezdet = tol->date();
    d.ervVege = igEmpty() ? QDate() : ig->date();
    d.aktiv = CheckBox2->isChecked();
    d.alapSzerepId = Edit11->text().toInt();
    // The row to return to afterwards. An update or delete keeps the current id, and an add
    // replaces it with the id save() returns. After a delete the id is no longer found, so
    // backToIdle() falls back to the old position.
    int moveTo = d.userId;

    if (m_state == Adding || m_state == Editing) {
        // Also refuses an empty login; loginTaken() ignores letter case and the employee's own
        // row.
        if (d.login.isEmpty() || Dolgozok::loginTaken(d.login, d.userId)) {
            Dialogs::info(this, m_state == Adding ? QStringLiteral("Már van ilyen dolgozó")
                                                  : QStringLiteral("Már van ilyen login név"));
            Edit1->setFocus();
            return;
        }
        // A new employee needs a password; on editing an empty one keeps the old.
        if (m_state == Adding && Edit3->text().isEmpty()) {
            Dialogs::info(this, QString::fromUtf8(Login::kPasswordRequired));
            Edit3->setFocus();
            return;
        }
        // On editing, two empty fields pass here and keep the stored password.
        if (Edit3->text() != Edit4->text()) {
            Dialogs::info(this, QString::fromUtf8(Login::kPasswordsDiffer));
            Edit4->clear();
            Edit4->setFocus();
            return;
        }
    }
    switch (m_state) {
    case Adding:
        try {
            // On a failed add moveTo stays 0, so backToIdle() keeps the previous position.
            moveTo = Dolgozok::save(d, Edit3->text(), defSzerep);
        } catch (const DbError& e) {
            logDbError(e, this, "TfrmDolgVal::ElfogadClick");
            Dialogs::error(this, QStringLiteral("Hiba a dolgozó felvételénél\n") + e.userText());
        }
        break;
    case Editing:
        // An edited employee with no base role gets the first role of AlapSzerep.
        if (d.alapSzerepId == 0 && !AlapSzerep->isEmpty())
            d.alapSzerepId = AlapSzerep->value(0, kSzerepId).toInt();
        try {
            Dolgozok::save(d, Edit3->text(), defSzerep);
        } catch (const DbError& e) {
            logDbError(e, this, "TfrmDolgVal::ElfogadClick");
            Dialogs::error(this, QStringLiteral("Hiba a dolgozó módosításánál"));
        }
        break;
    case Deleting:
        try {
            Dolgozok::remove(d.userId);
        } catch (const DbError& e) {
            logDbError(e, this, "TfrmDolgVal::ElfogadClick");
            Dialogs::error(this, QStringLiteral("A dolgozó nem törölhető"));
        }
        break;
    case Idle:
        break;
    }
    // Every branch, failed or not, returns to Idle and reloads, so the fields show the stored row
    // again.
    backToIdle(moveTo);
}

void TfrmDolgVal::backToIdle(int moveToId)
{
    // The position is taken before the reload. If moveToId is not found, the old index is clamped
    // to the last row; for example, deleting row 4 of 5 leaves 4 rows and lands on row 3. An old
    // position of 0 leaves the row the reload gives.
    const int pos = Dolgozo->currentRow();
    setState(Idle);
    LoadEmployees();
    if (!(moveToId > 0 && Dolgozo->locate(kUserId, moveToId)) && pos > 0)
        Dolgozo->setCurrentRow(std::min(pos, Dolgozo->rowCount() - 1));
    DBGrid1->setFocus();
}

void TfrmDolgVal::MegsemClick()
{
    // Returns to the employee that was current, dropping the typed fields.
    if (m_state != Idle)
        backToIdle(currentUserId());
}

void TfrmDolgVal::FrissitClick()
{
    if (!admin() || currentUserId() == 0)
        return;
    try {
        // Gives the default condominium role wherever the employee has none. The roles table is
        // reloaded whether or not this succeeded.
        Dolgozok::addMissingCondominiums(currentUserId(), Dolgozok::defaultCondominiumRole());
    } catch (const DbError& e) {
        logDbError(e, this, "TfrmDolgVal::FrissitClick");
        Dialogs::error(this, QStringLiteral("Hiba a dolgozó-társasház módosításánál"));
    }
    loadCondominiumRoles();
}

void TfrmDolgVal::DBGrid2DblClick()
{
    if (m_state != Idle || DolgThaz->isEmpty() || !admin())
        return;
    // Kept so the same condominium is found again after the roles are reloaded.
    const QString nev = DolgThaz->value(QStringLiteral("NEV")).toString();
    {
        // Scoped so the dialog is gone before the reload; it borrows Thaz and HazSzerep, which
        // this window owns.
        TfrmDolgKonyvSzerep dlg(this);
        dlg.UserId = DolgThaz->value(kUserId).toInt();
        dlg.ThazId = DolgThaz->value(QStringLiteral("THAZ_ID")).toInt();
        dlg.SzerepId = DolgThaz->value(kSzerepId).toInt();
        dlg.Thaz = Thaz;
        dlg.HazSzerep = HazSzerep;
        dlg.exec();
    }
    loadCondominiumRoles();
    DolgThaz->locate(QStringLiteral("NEV"), nev);
}

void TfrmDolgVal::KeresesClick()
{
    QString text;
    if (!Dialogs::inputQuery(this, QStringLiteral("Keresés"), QStringLiteral("Társasház"), text))
        return;
    // A second try uses the text upper-cased.
    if (!DolgThaz->locate(QStringLiteral("NEV"), text, Dataset::PartialKey))
        DolgThaz->locate(QStringLiteral("NEV"), text.toUpper(), Dataset::PartialKey);
}

void TfrmDolgVal::SzuresClick()
{
    // The menu item toggles. With a filter on, it clears the filter and the caption; otherwise it
    // asks for text and keeps the rows whose name contains it, matching case.
    if (DolgThaz->isFiltered()) {
        DolgThaz->clearFilter();
        Szures->setText(QStringLiteral("Szűrés be"));
        return;
    }
    QString text;
    if (!Dialogs::inputQuery(this, QStringLiteral("Szűrés"), QStringLiteral("Társasház"), text))
        return;
    DolgThaz->setFilter([text](const Dataset& ds, int row) {
        return ds.value(row, QStringLiteral("NEV")).toString().contains(text);
    });
    Szures->setText(QStringLiteral("Szürés ki"));
}

void TfrmDolgVal::keyPressEvent(QKeyEvent* e)
{
    // Escape closes only while Idle; during an edit it is swallowed, so a keystroke cannot drop
    // the typed data.
    if (e->key() == Qt::Key_Escape) {
        if (m_state == Idle)
            reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TfrmDolgVal::eventFilter(QObject* o, QEvent* e)
{
    if (o == LMDEdit3 && e->type() == QEvent::MouseButtonDblClick) {
        SpeedButton1Click();
        return true;
    }
    // Any key pressed with Alt in the employee grid moves the focus to the search field and is
    // consumed.
    if (o == DBGrid1 && e->type() == QEvent::KeyPress &&
        (static_cast<QKeyEvent*>(e)->modifiers() & Qt::AltModifier)) {
        LMDEdit1->setFocus();
        return true;
    }
    // A grid with the focus stands out in the tool-tip colour.
    if ((o == DBGrid1 || o == DBGrid2) &&
        (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        auto* g = static_cast<QWidget*>(o);
        QPalette p = g->palette();
        p.setColor(QPalette::Base, e->type() == QEvent::FocusIn
                                       ? palette().color(QPalette::ToolTipBase)
                                       : palette().color(QPalette::Window));
        g->setPalette(p);
    }
    return QDialog::eventFilter(o, e);
}

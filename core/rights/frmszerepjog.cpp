/*
 * Maintains roles and the rights each role grants. A grid lists the roles of one kind (general or
 * condominium, chosen in rg), and a checkable tree shows the rights of the selected role, both
 * loaded through Szerepek. A state machine decides what the buttons do: Idle browses, Adding and
 * Renaming edit the name, Deleting waits for confirmation, and RightsChanged starts with the first
 * tick change. Elfogad applies the pending state and MegsemClick discards it; both return to Idle.
 * The flags m_loading and m_filling keep dataset scrolling and tree check changes from re-entering
 * their handlers while the code itself is filling rows or items.
 */
#include "core/rights/frmszerepjog.h"

#include "core/controls/closeask.h"
#include "core/controls/mtdbgrid.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/jog.h"
#include "core/rights/szerepek.h"
#include "core/trydb.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{

// Column names shared by the dataset setup, currentRoleId and showRole.
const QString kName = QStringLiteral("SZEREPNEV");
const QString kId = QStringLiteral("SZEREP_ID");

// Recursively adds one checkable item per node, ticked when its id is in the set; the right's id
// is stored under Qt::UserRole, where itemOf and collectTicked read it back.
void addItems(QTreeWidget* tree, QTreeWidgetItem* parent, const QVector<Szerepek::JogNode>& nodes,
              const QSet<int>& ticked)
{
    for (const Szerepek::JogNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, n.nev);
        item->setData(0, Qt::UserRole, n.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, ticked.contains(n.id) ? Qt::Checked : Qt::Unchecked);
        addItems(tree, item, n.children, ticked);
    }
}

// Sets every descendant but not the item itself; each setCheckState emits itemChanged, so callers
// hold m_filling to keep TreeView1Change from recursing.
void setSubtree(QTreeWidgetItem* item, Qt::CheckState s)
{
    for (int i = 0; i < item->childCount(); ++i) {
        item->child(i)->setCheckState(0, s);
        setSubtree(item->child(i), s);
    }
}

// Walks the tree in pre-order and collects only fully Checked items, so a ticked parent's id comes
// before its children's.
void collectTicked(const QTreeWidgetItem* item, QList<int>& out)
{
    if (item->checkState(0) == Qt::Checked)
        out << item->data(0, Qt::UserRole).toInt();
    for (int i = 0; i < item->childCount(); ++i)
        collectTicked(item->child(i), out);
}

} // namespace

TfrmSzerepJog::TfrmSzerepJog(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmSzerepJog"));
    setWindowTitle(QStringLiteral("Szerepek / jogosultságok"));
    resize(640, 480);

    // Both the key and the type columns are hidden, so the grid shows only the role name.
    Szerep = new Dataset(this);
    Szerep->setKeyField(kId);
    Szerep->setDisplayLabel(kName, QStringLiteral("Szerepnév"));
    Szerep->setVisible(kId, false);
    Szerep->setVisible(QStringLiteral("SZEREPTIPUS"), false);
    DBGrid1 = new TMTDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataset(Szerep);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // The filter turns Ctrl+Enter in the grid into a rename.
    DBGrid1->installEventFilter(this);

    TreeView1 = new QTreeWidget(this);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(50);
    Edit1->setReadOnly(true);
    rg = new QComboBox(this);
    rg->setObjectName(QStringLiteral("rg"));
    // Index 0 is general and 1 is condominium; kind() maps the index back to the Szerepek
    // constant.
    rg->addItems({QStringLiteral("Általános"), QStringLiteral("Társasház")});

    Torol = new QPushButton(QStringLiteral("Töröl"), this);
    Uj = new QPushButton(QStringLiteral("Új"), this);
    Javit = new QPushButton(QStringLiteral("Javít"), this);
    Elfogad = new QPushButton(QStringLiteral("Elfogad"), this);
    Megsem = new QPushButton(QStringLiteral("Mégsem"), this);
    Vissza = new QPushButton(QStringLiteral("Vissza"), this);
    // Only Elfogad stays default, so Enter accepts and never triggers another button.
    for (QPushButton* b : {Torol, Uj, Javit, Megsem, Vissza})
        b->setAutoDefault(false);
    Elfogad->setDefault(true);

    auto* lists = new QHBoxLayout;
    lists->addWidget(DBGrid1, 1);
    lists->addWidget(TreeView1, 2);
    auto* fields = new QHBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("Szerepnév"), this));
    fields->addWidget(Edit1, 1);
    fields->addWidget(rg);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Torol, Uj, Javit, Elfogad, Megsem})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(Vissza);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(lists, 1);
    lay->addLayout(fields);
    lay->addLayout(buttons);

    connect(Szerep, &Dataset::afterScroll, this, &TfrmSzerepJog::SzerepAfterScroll);
    connect(TreeView1, &QTreeWidget::itemChanged, this, &TfrmSzerepJog::TreeView1Change);
    connect(rg, &QComboBox::currentIndexChanged, this, &TfrmSzerepJog::rgChange);
    connect(Uj, &QPushButton::clicked, this, &TfrmSzerepJog::UjClick);
    connect(Javit, &QPushButton::clicked, this, &TfrmSzerepJog::JavitClick);
    connect(Torol, &QPushButton::clicked, this, &TfrmSzerepJog::TorolClick);
    connect(Elfogad, &QPushButton::clicked, this, &TfrmSzerepJog::ElfogadClick);
    connect(Megsem, &QPushButton::clicked, this, &TfrmSzerepJog::MegsemClick);
    connect(Vissza, &QPushButton::clicked, this, &QDialog::reject);
    // Grid insert and delete keys act only while nothing is being edited.
    connect(DBGrid1, &TMTDBGrid::insertRequested, this, [this] {
        if (m_state == Idle)
            UjClick();
    });
    connect(DBGrid1, &TMTDBGrid::deleteRequested, this, [this] {
        if (m_state == Idle)
            TorolClick();
    });
    // Closing from the grid leaves the dialog only when idle; otherwise it cancels the pending
    // edit.
    connect(DBGrid1, &TMTDBGrid::closeRequested, this, [this] {
        if (m_state == Idle)
            reject();
        else
            MegsemClick();
    });
    // Closed with a name typed or rights ticked: asked whether to save them.
    CloseAsk::forEditBar(
        this, nullptr, [this] { return m_state != Idle; }, Elfogad, Megsem,
        [this] { return m_state == RightsChanged; });
    setState(Idle);
}

void TfrmSzerepJog::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // FormActivate runs on the first show only, so later shows keep the current selection.
    if (!m_activated) {
        m_activated = true;
        FormActivate();
    }
}

void TfrmSzerepJog::FormActivate()
{
    setState(Idle);
    DBGrid1->setFocus();
    // The blocker stops rgChange from loading the roles a second time.
    const QSignalBlocker block(rg);
    rg->setCurrentIndex(Szerepek::kAltalanos);
    loadRoles(0);
}

int TfrmSzerepJog::kind() const
{
    // Any index other than 1 counts as general.
    return rg->currentIndex() == 1 ? Szerepek::kTarsashaz : Szerepek::kAltalanos;
}

int TfrmSzerepJog::currentRoleId() const
{
    // 0 means no role is selected, and the click handlers then do nothing.
    return Szerep->isOpen() && !Szerep->isEmpty() ? Szerep->value(kId).toInt() : 0;
}

void TfrmSzerepJog::loadRoles(int moveToId)
{
    m_loading = true; // one tree at the end, not one per row passed
    Szerep->setRows(Szerepek::roles(kind()));
    // With 0 no locate is tried, and the row stays wherever setRows leaves it.
    if (moveToId > 0)
        Szerep->locate(kId, moveToId);
    m_loading = false;
    // Called explicitly because afterScroll was suppressed during the reload.
    showRole();
}

void TfrmSzerepJog::showRole()
{
    // With no roles, the tree still shows the rights of the selected kind, all unticked.
    if (Szerep->isEmpty()) {
        Edit1->clear();
        FillRightsTree(kind(), {});
        return;
    }
    Edit1->setText(Szerep->value(kName).toString());
    // The role's own type drives rg and the tree; the blocker keeps this from reloading the list.
    const int roleKind = Szerep->value(QStringLiteral("SZEREPTIPUS")).toInt();
    {
        const QSignalBlocker block(rg);
        rg->setCurrentIndex(roleKind == Szerepek::kTarsashaz ? 1 : 0);
    }
    FillRightsTree(roleKind, Szerepek::rightsOf(currentRoleId()));
}

void TfrmSzerepJog::rgChange()
{
    // Outside Idle (for example while Adding) the kind only changes what kind() returns when
    // saving.
    if (m_state == Idle)
        loadRoles(0);
}

void TfrmSzerepJog::SzerepAfterScroll()
{
    // Skipped while editing, so a typed name or changed ticks are not overwritten by a scroll.
    if (m_state == Idle && !m_loading)
        showRole();
}

void TfrmSzerepJog::FillRightsTree(int kind, const QSet<int>& ticked)
{
    // Building items calls setCheckState, which emits itemChanged; the flag makes TreeView1Change
    // ignore it.
    m_filling = true;
    TreeView1->clear();
    addItems(TreeView1, nullptr, Szerepek::rightsTree(kind), ticked);
    TreeView1->expandAll();
    m_filling = false;
}

// Linear search over every item; returns the first with that id, or nullptr.
QTreeWidgetItem* TfrmSzerepJog::itemOf(int jogId) const
{
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == jogId)
            return *it;
    return nullptr;
}

QList<int> TfrmSzerepJog::tickedRights() const
{
    QList<int> out;
    for (int i = 0; i < TreeView1->topLevelItemCount(); ++i)
        collectTicked(TreeView1->topLevelItem(i), out);
    return out;
}

// Example: ticking a leaf two levels deep ticks its parent and grandparent but not their other
// children; unticking a parent clears its whole branch and leaves its ancestors ticked.
void TfrmSzerepJog::TreeView1Change(QTreeWidgetItem* item)
{
    if (m_filling || !item)
        return;
    m_filling = true;
    const Qt::CheckState s = item->checkState(0);
    // The whole branch takes the state; a ticked right needs the rights above it.
    setSubtree(item, s);
    if (s == Qt::Checked)
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
            p->setCheckState(0, Qt::Checked);
    m_filling = false;
    // Only the first change from Idle switches state, so later ticks stay in RightsChanged.
    if (m_state == Idle)
        setState(RightsChanged);
}

void TfrmSzerepJog::setState(State s)
{
    m_state = s;
    const bool idle = s == Idle;
    Elfogad->setEnabled(!idle);
    Megsem->setEnabled(!idle);
    Uj->setEnabled(idle);
    Torol->setEnabled(idle);
    Javit->setEnabled(idle);
    DBGrid1->setEnabled(idle);
    TreeView1->setEnabled(idle || s == RightsChanged);
    rg->setEnabled(idle || s == Adding);
    // The name is editable only while Adding or Renaming; the tree is usable only while Idle or
    // RightsChanged.
    Edit1->setReadOnly(s != Adding && s != Renaming);
}

bool TfrmSzerepJog::adminOr(const char* refusal)
{
    return adminOk(QString::fromUtf8(refusal), this);
}

void TfrmSzerepJog::UjClick()
{
    // The right is checked before any state change, so a refusal leaves the dialog idle.
    if (!adminOr("Nincs joga szerepet felvenni"))
        return;
    // The general rights, ticked as the role shown before.
    FillRightsTree(Szerepek::kAltalanos, Szerepek::rightsOf(currentRoleId()));
    setState(Adding);
    Edit1->clear();
    Edit1->setFocus();
}

void TfrmSzerepJog::JavitClick()
{
    if (!adminOr("Nincs joga szerepet módosítani"))
        return;
    if (currentRoleId() == 0)
        return;
    // Reloads first so the name being edited is the stored one.
    loadRoles(currentRoleId());
    setState(Renaming);
    Edit1->setFocus();
}

void TfrmSzerepJog::TorolClick()
{
    if (!adminOr("Nincs joga szerepet törölni"))
        return;
    if (currentRoleId() == 0)
        return;
    // Built-in roles are refused here; the yes/no question comes only at Elfogad.
    if (Szerepek::builtIn(currentRoleId())) {
        Dialogs::info(this, QStringLiteral("Beépített szerepet nem törölhet"));
        return;
    }
    setState(Deleting);
}

void TfrmSzerepJog::ElfogadClick()
{
    if (m_state == Idle)
        return;
    // Also checked for Deleting and RightsChanged, where Edit1 holds the selected role's name.
    const QString name = Edit1->text();
    if (name.isEmpty()) {
        Dialogs::info(this, QStringLiteral("A szerep neve nem lehet üres"));
        return;
    }
    const State was = m_state;
    // For Adding this becomes the new role's id, but it stays the previous role if the save
    // throws.
    int moveTo = currentRoleId();
    switch (was) {
    case Adding:
        // A duplicate name saves nothing, but the dialog still returns to Idle.
        if (Szerepek::nameExists(name)) {
            Dialogs::info(this, QStringLiteral("Létező szerep! Nem lett rögzitve"));
            break;
        }
        try {
            moveTo = Szerepek::save(0, name, kind());
        } catch (const DbError& e) {
            logDbError(e, this, "TfrmSzerepJog::ElfogadClick");
            Dialogs::error(this, QStringLiteral("Sikertelen adatrögzítés"));
            Dialogs::error(this, QStringLiteral("Adatbeviteli hiba! Az adat nem lett rögzítve"));
        }
        break;
    case Renaming:
        try {
            Szerepek::save(moveTo, name, kind());
        } catch (const DbError& e) {
            logDbError(e, this, "TfrmSzerepJog::ElfogadClick");
            Dialogs::error(this, QStringLiteral("Sikertelen adatrögzítés"));
        }
        break;
    case Deleting:
        if (Dialogs::yesNo(this, QStringLiteral("Valóban törli a szerepet?"))) {
            try {
                Szerepek::remove(moveTo);
            } catch (const DbError& e) {
                logDbError(e, this, "TfrmSzerepJog::ElfogadClick");
                Dialogs::error(this, QStringLiteral("A szerep nem törölhető!"));
            }
        }
        break;
    // No reload follows a rights save, because the tree already shows what was saved.
    case RightsChanged:
        SaveRoleRights();
        break;
    case Idle:
        break;
    }
    // Every outcome ends in Idle, including failures and a "no" answer.
    setState(Idle);
    DBGrid1->setFocus();
    if (was != RightsChanged)
        loadRoles(moveTo);
}

void TfrmSzerepJog::SaveRoleRights()
{
    // On refusal the tree is refilled from the stored rights, dropping the changed ticks.
    if (!adminOr("Nincs joga szerephez kapcsolódó jogokat módosítani")) {
        showRole();
        return;
    }
    // Answering no leaves the unsaved ticks on screen, and ElfogadClick then returns to Idle.
    if (!Dialogs::yesNo(this, QStringLiteral("Valóban menti a szerephez a jogokat?")))
        return;
    try {
        Szerepek::saveRights(currentRoleId(), tickedRights());
    } catch (const DbError& e) {
        logDbError(e, this, "TfrmSzerepJog::SaveRoleRights");
        Dialogs::error(this, QStringLiteral("Sikertelen adatrögzítés"));
        showRole(); // nothing was written: show the rights the role still has
    }
}

void TfrmSzerepJog::MegsemClick()
{
    if (m_state == Idle)
        return;
    setState(Idle);
    // Reloading discards a typed name or changed ticks and reselects the same role.
    loadRoles(currentRoleId());
    DBGrid1->setFocus();
}

void TfrmSzerepJog::keyPressEvent(QKeyEvent* e)
{
    // Escape behaves like the grid's close request.
    if (e->key() == Qt::Key_Escape) {
        if (m_state == Idle)
            reject();
        else
            MegsemClick();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TfrmSzerepJog::eventFilter(QObject* o, QEvent* e)
{
    // Only while Idle: Ctrl+Enter starts a rename and is consumed, so the grid never sees it.
    if (o == DBGrid1 && e->type() == QEvent::KeyPress && m_state == Idle) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            (k->modifiers() & Qt::ControlModifier)) {
            JavitClick();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

/*
 * Builds the group direct-debit settings dialog: a target folder, a progress bar, two
 * synchronisation check boxes and a checkable list of condominiums. The constructor creates and
 * lays out the widgets, wires the buttons, then calls FormCreate, which fills the list from THAZ.
 * The select-all and select-none buttons share setAllChecked. The traffic check box enables or
 * disables the list. The folder button keeps its last choice in m_selection and shows it in Edit1.
 */
#include "maintenance/frmotpcsop.h"

#include "core/dialogs.h"
#include "core/session.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmOTPCsop::TfrmOTPCsop(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Csoportos beszedések generálása"));
    Label1 = new QLabel(QStringLiteral("TXT fájlok mentésének helye:"), this);
    Edit1 = new QLineEdit(this);
    Button1 = new QPushButton(QStringLiteral("..."), this);
    Label2 = new QLabel(QStringLiteral("Forgalom:"), this);
    pb2 = new QProgressBar(this);
    pb2->setRange(0, 100);
    pb2->setValue(0);
    LakoSzink = new QCheckBox(QStringLiteral("Lakók szinkronizálása"), this);
    // Both boxes start checked and the list starts enabled, so the list's state already matches
    // ForgSzinkClick before the first toggle.
    LakoSzink->setChecked(true);
    ForgSzink = new QCheckBox(QStringLiteral("Forgalom szinkronizálása"), this);
    ForgSzink->setChecked(true);
    SyncHazak = new QListWidget(this);
    OsszesHaz = new QPushButton(QStringLiteral("Összes kijelölése"), this);
    NoHaz = new QPushButton(QStringLiteral("Nincs kijelölés"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Mehet"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Vissza"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Button1, 0, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(pb2, 1, 1, 1, 2);
    auto* marks = new QHBoxLayout;
    marks->addWidget(OsszesHaz);
    marks->addWidget(NoHaz);
    marks->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addWidget(LakoSzink);
    lay->addWidget(ForgSzink);
    // Stretch factor 1 gives the condominium list all spare vertical space.
    lay->addWidget(SyncHazak, 1);
    lay->addLayout(marks);
    lay->addLayout(buttons);

    connect(Button1, &QPushButton::clicked, this, &TfrmOTPCsop::Button1Click);
    connect(OsszesHaz, &QPushButton::clicked, this, &TfrmOTPCsop::OsszesHazClick);
    connect(NoHaz, &QPushButton::clicked, this, &TfrmOTPCsop::NoHazClick);
    connect(ForgSzink, &QCheckBox::toggled, this, &TfrmOTPCsop::ForgSzinkClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    BitBtn1->setFocus();
    // Runs last because it writes into SyncHazak, which must already exist.
    FormCreate();
}

void TfrmOTPCsop::FormCreate()
{
    // Cleared first, since FormCreate is a public slot and a second call would otherwise add every
    // condominium again.
    SyncHazak->clear();
    const RowSet rs =
        Session::conn().select(QStringLiteral("Select ID, NEV FROM THAZ Order By Nev"));
    for (const QVariantList& r : rs.rows) {
        // Each item reads "name (ID)"; the row (7, "Kert") gives "Kert (7)". The ID is kept only
        // in this text.
        auto* it = new QListWidgetItem(r[1].toString() + QStringLiteral(" (") + r[0].toString() +
                                       QLatin1Char(')'));
        // Adds the user-checkable flag to the item's default flags; every item starts unchecked.
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(Qt::Unchecked);
        SyncHazak->addItem(it);
    }
}

void TfrmOTPCsop::setAllChecked(bool on)
{
    for (int i = 0; i < SyncHazak->count(); ++i)
        SyncHazak->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void TfrmOTPCsop::OsszesHazClick()
{
    setAllChecked(true);
}

void TfrmOTPCsop::NoHazClick()
{
    setAllChecked(false);
}

void TfrmOTPCsop::ForgSzinkClick()
{
    // Reads the box's current state rather than the toggled argument; both carry the same value
    // here.
    SyncHazak->setEnabled(ForgSzink->isChecked());
}

void TfrmOTPCsop::Button1Click()
{
    // The chooser opens at the last selection; a non-empty result replaces it.
    const QString dir = Dialogs::getExistingDirectory(
        this, QStringLiteral("Mentési könyvtár kiválasztása"), m_selection);
    if (!dir.isEmpty())
        m_selection = dir;
    // Edit1 is set even when nothing was chosen, so it always shows m_selection.
    Edit1->setText(m_selection);
}

/*
 * Runs daily, weekly and monthly backups into cabinet files and edits the three backup folders.
 * The folders come from the data module when there is one, otherwise from the ini file with
 * per-kind defaults. FormCreate makes sure the registry key and the folders exist. Each backup
 * reads its kind's counter from the key, names the cabinet from the folder, today's date and the
 * counter, finds gbak and runs CabBackup::make. On success it stores the next counter. The hidden
 * settings panel is opened by Beállít, saved by OK and hidden by Mégsem. m_busy blocks closing
 * during a run, and m_close closes the window afterwards.
 */
#include "maintenance/frmsavecab.h"

#include "core/appdirs.h"
#include "core/controls/closeask.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/session.h"
#include "core/startconfig.h"
#include "core/workdate.h"
#include "maintenance/gbak.h"
#include "platform/settings/inifile.h"
#include "platform/settings/registry.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

TFrmSaveCab::TFrmSaveCab(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Mentés - archiválás"));
    // Only the title hint is set under CustomizeWindowHint, so the title bar offers no close
    // button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    Napimentes = new QPushButton(QStringLiteral("Napi mentés"), this);
    Hetimentes = new QPushButton(QStringLiteral("Heti mentés"), this);
    Havimentes = new QPushButton(QStringLiteral("Havi mentés"), this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    BitBtn1 = new QPushButton(QStringLiteral("Vissza"), this);
    BitBtn2 = new QPushButton(QStringLiteral("Beállít"), this);

    lNap = new QLabel(QStringLiteral("Napi mentés"), this);
    lHet = new QLabel(QStringLiteral("Heti mentés"), this);
    lHo = new QLabel(QStringLiteral("Havi mentés"), this);
    // The edits are read-only, so folders change only through the browse button. The lambda copies
    // the new widget pointer, so each button browses its own edit.
    auto folderEdit = [this](QLineEdit*& edit, QToolButton*& button) {
        edit = new QLineEdit(this);
        edit->setReadOnly(true);
        edit->setMinimumWidth(320);
        button = new QToolButton(this);
        button->setText(QStringLiteral("..."));
        QLineEdit* e = edit;
        connect(button, &QToolButton::clicked, this, [this, e] { browse(e); });
    };
    folderEdit(nap, napBrowse);
    folderEdit(het, hetBrowse);
    folderEdit(ho, hoBrowse);
    BitBtn3 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn4 = new QPushButton(QStringLiteral("Mégsem"), this);

    auto* top = new QHBoxLayout;
    top->addWidget(Napimentes);
    top->addWidget(Hetimentes);
    top->addWidget(Havimentes);
    top->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(BitBtn1);
    right->addWidget(BitBtn2);
    top->addLayout(right);
    auto* settings = new QGridLayout;
    settings->addWidget(lNap, 0, 0);
    settings->addWidget(nap, 0, 1);
    settings->addWidget(napBrowse, 0, 2);
    settings->addWidget(lHet, 1, 0);
    settings->addWidget(het, 1, 1);
    settings->addWidget(hetBrowse, 1, 2);
    settings->addWidget(lHo, 2, 0);
    settings->addWidget(ho, 2, 1);
    settings->addWidget(hoBrowse, 2, 2);
    auto* okCancel = new QHBoxLayout;
    okCancel->addStretch();
    okCancel->addWidget(BitBtn3);
    okCancel->addWidget(BitBtn4);
    settings->addLayout(okCancel, 3, 1, 1, 2);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(ProgressBar1);
    lay->addLayout(settings);
    // The settings panel stays hidden until Beállít is pressed.
    setSettingsVisible(false);

    connect(Napimentes, &QPushButton::clicked, this, &TFrmSaveCab::NapimentesClick);
    connect(Hetimentes, &QPushButton::clicked, this, &TFrmSaveCab::HetimentesClick);
    connect(Havimentes, &QPushButton::clicked, this, &TFrmSaveCab::HavimentesClick);
    connect(BitBtn1, &QPushButton::clicked, this, &TFrmSaveCab::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TFrmSaveCab::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TFrmSaveCab::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TFrmSaveCab::BitBtn4Click);
    // The folders typed in the settings are asked about when the window is closed.
    CloseAsk::forEditBar(
        this, nullptr, [this] { return BitBtn3->isVisible(); }, BitBtn3, BitBtn4);

    // Without a data module, missing ini keys fall back to defaultSavePath for each kind.
    if (dm) {
        SavePathDay = dm->SavePathDay;
        SavePathWeek = dm->SavePathWeek;
        SavePathMonth = dm->SavePathMonth;
    } else {
        QSettings ini(AppDirs::iniPath(), QSettings::IniFormat);
        SavePathDay =
            ini.value(QStringLiteral("DATA/savepathday"), defaultSavePath(QStringLiteral("Day")))
                .toString();
        SavePathWeek =
            ini.value(QStringLiteral("DATA/savepathweek"), defaultSavePath(QStringLiteral("Week")))
                .toString();
        SavePathMonth = ini.value(QStringLiteral("DATA/savepathmonth"),
                                  defaultSavePath(QStringLiteral("Month")))
                            .toString();
    }
    FormCreate();
}

void TFrmSaveCab::FormCreate()
{
    // A missing key is created with defaults, then checked again. If it still does not exist, the
    // error is shown and no folders are created.
    if (!RegistryKey::exists())
        RegistryKey::create(CabBackup::keyDefaults());
    if (!RegistryKey::exists()) {
        Dialogs::error(this, CabBackup::keyErrorText());
        return;
    }
    // Each folder is tried even when an earlier one failed; every failure gets its own message
    // with the path it names.
    for (const QString& path : {SavePathMonth, SavePathWeek, SavePathDay}) {
        const QString failed = CabBackup::createFolders(path);
        if (!failed.isEmpty())
            Dialogs::error(this, QStringLiteral("Mappa Kreálási hiba!\n") + failed);
    }
}

void TFrmSaveCab::setBackupButtons(bool on)
{
    Napimentes->setEnabled(on);
    Hetimentes->setEnabled(on);
    Havimentes->setEnabled(on);
}

void TFrmSaveCab::setSettingsVisible(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{lNap, lHet, lHo, nap, het, ho, napBrowse,
                                                      hetBrowse, hoBrowse, BitBtn3, BitBtn4})
        w->setVisible(on);
}

void TFrmSaveCab::NapimentesClick()
{
    backup(CabBackup::Daily, SavePathDay);
}

void TFrmSaveCab::HetimentesClick()
{
    backup(CabBackup::Weekly, SavePathWeek);
}

void TFrmSaveCab::HavimentesClick()
{
    backup(CabBackup::Monthly, SavePathMonth);
}

void TFrmSaveCab::backup(CabBackup::Kind kind, const QString& folder)
{
    // Disabled and marked busy before any processEvents call, so neither a second click nor Esc
    // can start another backup or close the window mid-run.
    setBackupButtons(false);
    m_busy = true;
    QString counter;
    // Without the key the counter stays empty and the backup still runs; m_close closes the window
    // once it ends.
    if (RegistryKey::exists()) {
        counter = RegistryKey::value(CabBackup::counterName(kind));
    } else {
        Dialogs::error(this, CabBackup::keyErrorText());
        m_close = true;
    }
    const QString cabinet = CabBackup::cabinetName(folder, WorkDate::today(), counter);
    QApplication::processEvents();

    QString tool;
    // NoPath and Missing both lead to the same message.
    if (Gbak::find(&tool) != Gbak::Lookup::Found) {
        Dialogs::error(this,
                       QStringLiteral("Hiba! Egy szükséges Firebird összetevő nem található."));
    } else {
        const QString dataSource =
            dm && !dm->DbPath.isEmpty() ? dm->DbPath : Session::conn().dataSource();
        CabBackup cab(tool, dataSource);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool ok = cab.make(
            folder, cabinet, [this](qint64 p, qint64 t) { CABFile1CompressProgress(this, p, t); });
        QApplication::restoreOverrideCursor();
        if (ok) {
            QApplication::processEvents();
            // The counter advances only after a successful backup, so a failed run reuses the same
            // cabinet counter next time.
            if (RegistryKey::exists())
                RegistryKey::setValue(CabBackup::counterName(kind),
                                      CabBackup::nextCounter(counter));
            Dialogs::info(this, QStringLiteral("Mentés vége\nMentés állomány: ") + cabinet);
        } else {
            Dialogs::error(this, cab.errorText());
        }
    }
    // Reached on every path, so the buttons always come back and m_busy is cleared before any
    // close.
    setBackupButtons(true);
    m_busy = false;
    // Calls the base reject directly, bypassing the override's busy and settings checks.
    if (m_close)
        QDialog::reject();
}

void TFrmSaveCab::CABFile1CompressProgress(QObject*, qint64 position, qint64 total)
{
    // A zero total would divide by zero. Position 512 of 2048 gives round(25.0) = 25.
    if (total == 0)
        return;
    ProgressBar1->setValue(int(std::lround(double(position) / double(total) * 100.0)));
    // Lets the bar repaint while make is still running inside this call.
    QApplication::processEvents();
}

void TFrmSaveCab::BitBtn1Click()
{
    QDialog::reject();
}

void TFrmSaveCab::reject()
{
    // Esc is "Mégsem" while the settings are open; nothing closes the window during a backup.
    if (m_busy)
        return;
    // While the settings panel is visible, Esc hides it and leaves the window open.
    if (BitBtn4->isVisible())
        BitBtn4Click();
    else
        QDialog::reject();
}

void TFrmSaveCab::BitBtn2Click()
{
    // The edits are reloaded from the folders in use, so text left from an earlier cancelled edit
    // is dropped.
    nap->setText(SavePathDay);
    het->setText(SavePathWeek);
    ho->setText(SavePathMonth);
    setSettingsVisible(true);
}

void TFrmSaveCab::BitBtn3Click()
{
    // Written through IniFile so the user's own lines and comments stay; when the file cannot
    // be read or written the typed folders stay on screen for another try.
    const QString iniPath = AppDirs::iniPath();
    // The callback sets the three folder keys; the result is false when the file cannot be read or
    // written.
    const bool written = IniFile::update(iniPath, [this](QSettings& ini) {
        ini.setValue(QStringLiteral("DATA/savepathday"), nap->text());
        ini.setValue(QStringLiteral("DATA/savepathweek"), het->text());
        ini.setValue(QStringLiteral("DATA/savepathmonth"), ho->text());
    });
    if (!written) {
        Dialogs::error(this, QStringLiteral("A mentési mappák nem menthetők: a(z) %1 nem olvasható "
                                            "vagy nem írható, ezért a program nem módosította.\n"
                                            "Ellenőrizze a fájlt, majd próbálja újra!")
                                 .arg(QDir::toNativeSeparators(iniPath)));
        return;
    }
    // The folders in use change only after the ini write succeeded.
    SavePathDay = nap->text();
    SavePathWeek = het->text();
    SavePathMonth = ho->text();
    // The data module gets the same values, since the constructor reads them from it first.
    if (dm) {
        dm->SavePathDay = SavePathDay;
        dm->SavePathWeek = SavePathWeek;
        dm->SavePathMonth = SavePathMonth;
    }
    setSettingsVisible(false);
}

void TFrmSaveCab::BitBtn4Click()
{
    setSettingsVisible(false);
}

void TFrmSaveCab::browse(QLineEdit* edit)
{
    // Opens at the edit's current folder; an empty result leaves the edit unchanged.
    const QString dir = Dialogs::getExistingDirectory(this, QString(), edit->text());
    if (!dir.isEmpty())
        edit->setText(dir);
}

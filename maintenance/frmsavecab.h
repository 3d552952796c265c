#pragma once

#include "maintenance/cabbackup.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

// "Mentés - archiválás": daily, weekly and monthly backups into rotating cabinet files, and
// the settings of the three backup folders.
class TFrmSaveCab : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmSaveCab(QWidget* parent = nullptr);

    QPushButton* Napimentes = nullptr;
    QPushButton* Hetimentes = nullptr;
    QPushButton* Havimentes = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // Vissza
    QPushButton* BitBtn2 = nullptr; // Beállít
    QLabel *lNap = nullptr, *lHet = nullptr, *lHo = nullptr;
    QLineEdit *nap = nullptr, *het = nullptr, *ho = nullptr;
    QToolButton *napBrowse = nullptr, *hetBrowse = nullptr, *hoBrowse = nullptr;
    QPushButton* BitBtn3 = nullptr; // OK
    QPushButton* BitBtn4 = nullptr; // Mégsem

    // The backup folders in use (the data module's, or zembolite.ini's without one).
    QString SavePathDay, SavePathWeek, SavePathMonth;

    // Ends a backup; true when the window is to close (the registry key could not be read).
    bool closeRequested() const { return m_close; }

public Q_SLOTS:
    void FormCreate();
    void NapimentesClick();
    void HetimentesClick();
    void HavimentesClick();
    void CABFile1CompressProgress(QObject* sender, qint64 position, qint64 total);
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void reject() override;

private:
    void backup(CabBackup::Kind kind, const QString& folder);
    void setBackupButtons(bool on);
    void setSettingsVisible(bool on);
    void browse(QLineEdit* edit);
    bool m_close = false;
    bool m_busy = false;
};

#pragma once

#include <QDialog>
#include "setup/installsteps.h"

#include <QStringList>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace Setup {

// The installer's one window: welcome, licence agreement, launchers and target folder,
// installation. Pages change only through the buttons.
class TfrmMain : public QDialog
{
    Q_OBJECT
public:
    // setupDir: the folder of the installation media (the wizard's own folder by default).
    explicit TfrmMain(const QString& setupDir = QString(), QWidget* parent = nullptr);

    QString SetupDir;  // with a trailing '/'
    QString TargetDir; // taken from Edit1 when the installation starts
    QStringList Sections;
    // Test seam: the free bytes of a folder's disk (see Installer::freeSpace).
    std::function<qint64(const QString&)> FreeSpace;

    QStackedWidget* pages;
    QPushButton* vissza;
    QPushButton* tovabb;
    QPushButton* kilep;
    // Page 1
    QPlainTextEdit* Memo1;
    // Page 2
    QPlainTextEdit* Memo2;
    QCheckBox* CheckBox1;
    // Page 3
    QCheckBox* CBoxstartmenu;
    QCheckBox* CBoxasztal;
    QLineEdit* Edit1;
    QPushButton* modosit;
    // Page 4
    QProgressBar* pbar;
    QLabel* SText4;
    QLabel* SText2;
    QLabel* SText3;
    QLabel* SText1;

    int page() const;

public Q_SLOTS:
    void tovabbClick();
    void visszaClick();
    void kilepClick();
    void CheckBox1Click();
    void modositClick();

private:
    void FormCreate();
    // The database engine's check between the first two pages: true to go on.
    bool serverStep();
    void goTo(int page, bool forward);
    Installer installer(const QString& target) const;
    void install();
};

} // namespace Setup

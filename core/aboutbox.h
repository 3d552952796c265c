#pragma once

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;

// "Névjegy": product name and version.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* owner = nullptr);

    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QPushButton* OKButton = nullptr;

    // "v" + the version from its third character + " - " + the date as "yyyy.mm.dd." + ")".
    static QString VersionLine(const QString& productVersion, const QDate& exeDate);
    // The line of the running program: the compiled-in version and the executable's date.
    static QString VersionText();

public Q_SLOTS:
    void FormActivate();
    // Esc closes with OK as well.
    void reject() override { accept(); }

protected:
    void showEvent(QShowEvent* e) override;
};

// The about box while the menu shows it.
inline TAboutBox* AboutBox = nullptr;

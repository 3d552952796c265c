#pragma once

#include <QDate>
#include <QDialog>
#include <QPixmap>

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
    // The program icon (a standard one while the program has none).
    static QPixmap ProgramPixmap(int size);

public Q_SLOTS:
    void FormActivate();
    // Esc closes with OK as well.
    void reject() override { accept(); }

protected:
    void showEvent(QShowEvent* e) override;
};

// The about box while the menu shows it.
inline TAboutBox* AboutBox = nullptr;

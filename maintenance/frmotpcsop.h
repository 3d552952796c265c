/*
 * Declares the group-collection dialog, its widgets as public members and the slots the
 * constructor wires up, plus the folder chooser's remembered starting point.
 */
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// "Csoportos beszedések generálása": the settings of the group direct-debit files (folder,
// synchronisation, condominiums). "Mehet" generates nothing.
class TfrmOTPCsop : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmOTPCsop(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* Button1 = nullptr;
    QLabel* Label2 = nullptr;
    QProgressBar* pb2 = nullptr;
    QCheckBox* LakoSzink = nullptr;
    QCheckBox* ForgSzink = nullptr;
    QListWidget* SyncHazak = nullptr;
    QPushButton* OsszesHaz = nullptr;
    QPushButton* NoHaz = nullptr;
    QPushButton* BitBtn1 = nullptr; // Mehet
    QPushButton* BitBtn2 = nullptr; // Vissza

public Q_SLOTS:
    void FormCreate();
    void OsszesHazClick();
    void NoHazClick();
    void ForgSzinkClick();
    void Button1Click();

private:
    void setAllChecked(bool on);
    // The chooser's starting value and Edit1's text until a folder is chosen; it is replaced only
    // by a non-empty choice.
    QString m_selection = QStringLiteral("Az aktuális kijelölés:");
};

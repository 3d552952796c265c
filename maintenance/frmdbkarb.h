#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// "Adatbázis karbantartása": rebuilds the database by a backup and restore through gbak,
// showing the tool's output. Administrator only; the program ends after a run.
class TFrmDbKarb : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmDbKarb(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* BackBtn = nullptr;
    QPushButton* bt_konyvel = nullptr;
    QTimer* Timer1 = nullptr;

    // The next text of the working label: one more dot, back to one after four.
    static QString nextDots(const QString& label);
    // Ends the program after a run; tests replace it.
    static void setQuitFunction(std::function<void()> f);

public Q_SLOTS:
    void OKClick();
    void BackBtnClick();
    void Timer1Timer();
    void bt_konyvelClick();
    void reject() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void addLine(const QString& line);
};

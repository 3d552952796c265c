#pragma once

#include <QDialog>
#include <functional>

class Dataset;
class NavBar;
class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class TMTDBGrid;

// "Dolgozók adatai": employees are added, edited and deleted; their base role is picked
// from a list and their role per condominium changed. Every operation needs the
// administrator's right. Passwords are never shown: a new one is typed twice.
class TfrmDolgVal : public QDialog
{
    Q_OBJECT
public:
    enum State { Idle, Adding, Editing, Deleting };

    explicit TfrmDolgVal(QWidget* owner = nullptr);

    State state() const { return m_state; }
    int currentUserId() const;

    // Prints one of the lists of the "Listák" button ("Dolgozók - Szerepek",
    // "Társasházak - Dolgozók"); the reports attach it. Without it the entries are disabled.
    static void setListPrinter(std::function<void(QWidget* owner, const QString& list)> f);

    Dataset* Dolgozo = nullptr;    // the employees
    Dataset* AlapSzerep = nullptr; // general roles
    Dataset* Thaz = nullptr;       // condominiums
    Dataset* HazSzerep = nullptr;  // condominium roles
    Dataset* DolgThaz = nullptr;   // the employee's roles per condominium

    TMTDBGrid* DBGrid1 = nullptr;   // employees
    QLineEdit* LMDEdit1 = nullptr;  // search
    QComboBox* ComboBox1 = nullptr; // "Név", "Login"
    QCheckBox* CheckBox1 = nullptr; // "Csak az aktívak"
    QLineEdit* Edit1 = nullptr;     // login
    QLineEdit* Edit2 = nullptr;     // full name
    QLineEdit* Edit3 = nullptr;     // new password
    QLineEdit* Edit4 = nullptr;     // new password again
    QDateEdit* tol = nullptr;
    QDateEdit* ig = nullptr;             // its minimum stands for no date
    QCheckBox* CheckBox2 = nullptr;      // "Aktív"
    QLineEdit* LMDEdit3 = nullptr;       // base role
    QToolButton* SpeedButton1 = nullptr; // "..."
    QLineEdit* Edit11 = nullptr;         // base role id (hidden)
    TMTDBGrid* DBGrid2 = nullptr;        // roles per condominium
    QMenu* PopupMenu1 = nullptr;
    QAction* Kereses = nullptr;
    QAction* Szures = nullptr;
    NavBar* Navigator = nullptr;
    QToolButton *Elso = nullptr, *Elozo = nullptr, *Kovetkezo = nullptr, *Utolso = nullptr;
    QPushButton* Uj = nullptr;
    QPushButton* Javit = nullptr;
    QPushButton* Torol = nullptr;
    QPushButton* Vissza = nullptr;
    QPushButton* Frissit = nullptr;
    QPushButton* Listak = nullptr;
    QPushButton* Elfogad = nullptr;
    QPushButton* Megsem = nullptr;

    // Whether the validity end holds no date.
    bool igEmpty() const;
    void setIgEmpty();

public Q_SLOTS:
    void FormActivate();
    void LoadEmployees();
    void DolgozoAfterScroll();
    void LMDEdit1Change();
    void UjClick();
    void JavitClick();
    void TorolClick();
    void CheckBox2Click();
    void SpeedButton1Click();
    void ElfogadClick();
    void MegsemClick();
    void FrissitClick();
    void DBGrid2DblClick();
    void KeresesClick();
    void SzuresClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void setState(State s);
    void fillDetails();
    void loadCondominiumRoles();
    void clearFields();
    // Reloads the list, back to idle on the employee (or the same place).
    void backToIdle(int moveToId);
    bool admin();

    State m_state = Idle;
    bool m_activated = false;
};

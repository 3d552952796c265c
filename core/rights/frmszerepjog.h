#pragma once

#include <QDialog>
#include <QList>
#include <QSet>

class Dataset;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TMTDBGrid;

// "Szerepek / jogosultságok": roles are added, renamed and deleted, and the rights of a
// role are ticked in a tree. Every operation needs the administrator's right.
class TfrmSzerepJog : public QDialog
{
    Q_OBJECT
public:
    enum State { Idle, Adding, Deleting, Renaming, RightsChanged };

    explicit TfrmSzerepJog(QWidget* owner = nullptr);

    State state() const { return m_state; }
    // The kind chosen in the combo: 0 general, 1 condominium.
    int kind() const;
    // The id of the current role, 0 when the list is empty.
    int currentRoleId() const;
    // The rights ticked in the tree, in tree order.
    QList<int> tickedRights() const;
    // The item of a right in the tree, or nullptr.
    QTreeWidgetItem* itemOf(int jogId) const;

    // Builds the tree of the rights of a kind, ticking the given ones.
    void FillRightsTree(int kind, const QSet<int>& ticked);
    // Writes the ticked rights for the current role (asks first).
    void SaveRoleRights();

    Dataset* Szerep = nullptr; // the roles of the chosen kind
    TMTDBGrid* DBGrid1 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QLineEdit* Edit1 = nullptr; // the role's name
    QComboBox* rg = nullptr;    // "Általános", "Társasház"
    QPushButton* Torol = nullptr;
    QPushButton* Uj = nullptr;
    QPushButton* Javit = nullptr;
    QPushButton* Elfogad = nullptr;
    QPushButton* Megsem = nullptr;
    QPushButton* Vissza = nullptr;

public Q_SLOTS:
    void FormActivate();
    void rgChange();
    void SzerepAfterScroll();
    void TreeView1Change(QTreeWidgetItem* item);
    void UjClick();
    void JavitClick();
    void TorolClick();
    void ElfogadClick();
    void MegsemClick();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void setState(State s);
    // Re-reads the roles of the chosen kind and moves to the role (the first when gone).
    void loadRoles(int moveToId);
    void showRole();
    bool adminOr(const char* refusal);

    State m_state = Idle;
    bool m_activated = false;
    bool m_filling = false;
    bool m_loading = false;
};

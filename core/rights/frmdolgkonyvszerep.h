#pragma once

#include <QDialog>

class Dataset;
class QComboBox;
class QPushButton;

// "Dolgozó-Társasház-Szerep hozzárendelés": the role of one employee in one condominium.
// The caller sets the employee, the condominium and its present role, and lends the lists
// of condominiums and condominium roles.
class TfrmDolgKonyvSzerep : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmDolgKonyvSzerep(QWidget* owner = nullptr);

    int UserId = 0;
    int ThazId = 0;
    int SzerepId = 0;
    Dataset* Thaz = nullptr;      // condominiums: ID, UTCA, HAZ
    Dataset* HazSzerep = nullptr; // condominium roles by name: SZEREP_ID, SZEREPNEV

    QComboBox* DBLookupComboBox1 = nullptr; // the condominium (read-only)
    QComboBox* DBLookupComboBox2 = nullptr; // the role
    QPushButton* Elfogad = nullptr;
    QPushButton* Megsem = nullptr;

public Q_SLOTS:
    void FormShow();
    void ElfogadClick();

protected:
    void showEvent(QShowEvent* e) override;
};

#pragma once

#include "register/thazeloir.h"

#include <QDialog>

class Dataset;
class DateEdit;
class DbLookupCombo;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class RegisterEditor;
class TMTDBGrid;
class TNumEdit;

// "Adatok/Társasházak/Társasházi Előírások": the charge rules of the current condominium.
// Saving a rule distributes it over the matching units at once.
class TFrmTHazEloir : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmTHazEloir(QWidget* parent = nullptr);
    ~TFrmTHazEloir() override;

    QWidget* Panel1 = nullptr; // the tool bar and the list
    QToolButton* first = nullptr;
    QToolButton* prior = nullptr;
    QToolButton* next = nullptr;
    QToolButton* last = nullptr;
    QToolButton* newBtn = nullptr; // "new"
    QToolButton* edit = nullptr;
    QToolButton* del = nullptr;
    QCheckBox* CheckBox1 = nullptr; // "Tárgyévi / Mind"
    QToolButton* back = nullptr;
    TMTDBGrid* Grid = nullptr;
    QGroupBox* GroupBox2 = nullptr; // "Előirás"
    DbLookupCombo* ELOIR_ID = nullptr;
    DbLookupCombo* FELOSZTAS = nullptr;
    TNumEdit* egysegar = nullptr;
    QLabel* Label9 = nullptr; // "Ft/hó/" and the basis
    DbLookupCombo* KIKNEK_ID = nullptr;
    DbLookupCombo* kiknek_Id1 = nullptr;
    DateEdit* Datumtol = nullptr;
    DateEdit* Datumig = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;

    Dataset* Tbl = nullptr;       // the rules
    Dataset* qJogcim = nullptr;   // legal titles of types 1 to 3
    Dataset* qFelosztas = nullptr;
    Dataset* qKiknek = nullptr;   // the targets the pickers offer

    int mode() const;
    // The rule as the edit panel holds it.
    THazEloir::Input input() const;

public Q_SLOTS:
    void FormActivate();
    void newClick();
    void editClick();
    void delClick();
    void backClick();
    void OKbtnClick();
    void CancelbtnClick();
    void CheckBox1Click();
    void TblAfterScroll();
    void FELOSZTASExit();
    void kiknek_Id1Exit();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void FormCreate();
    void openList();
    void fill(bool blank);
    void setTargetsEnabled(bool on);
    void browse(const QVariant& key);

    RegisterEditor* m_reg = nullptr;
    bool m_activated = false;
};

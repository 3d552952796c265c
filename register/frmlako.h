#pragma once

#include "core/rowstamp.h"
#include "register/lakodata.h"

#include <QDialog>

class DateEdit;
class ExitChecks;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class RadioGroup;
class TNumEdit;

// A person of a unit with its relationship: adds one (a new or an already recorded
// person), changes one with its person, or shows one read-only. The caller sets AlbId,
// AlkId and LakoId, calls fill(), shows the window modally and reads Saved, LakoId and the
// name afterwards.
class TFrmLako : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmLako(QWidget* parent = nullptr);

    int AlbId = 0;
    int AlkId = 0;  // 0: a new relationship
    int LakoId = 0; // 0: a new person
    bool Saved = false;

    QWidget* GroupBox1 = nullptr; // every field
    QLineEdit* LakoNEV = nullptr;
    QToolButton* sb1 = nullptr; // "Rögzített lakók listája"
    DateEdit* JogStart = nullptr;
    DateEdit* JogEnd = nullptr;
    QCheckBox* Jogiszemely = nullptr;
    TNumEdit* Thanyad = nullptr;
    QLineEdit *lirsz = nullptr, *lvaros = nullptr, *lcim = nullptr;
    QLineEdit *LakoLEVIRSZ = nullptr, *LakoLEVVAROS = nullptr, *LakoLEVCIM = nullptr;
    QLineEdit *LakoTELSZAM = nullptr, *LakoEmailEdit = nullptr;
    RadioGroup* LakoDIJFIZETO = nullptr;
    QGroupBox* GroupBox3 = nullptr; // the kinds
    QCheckBox *LakoTULAJ = nullptr, *LakoLAKO = nullptr, *LakoBERLO = nullptr,
              *LakoALBERLO = nullptr, *LakoHASZON = nullptr;
    QGroupBox* Panel1 = nullptr; // natural person
    QLineEdit *szulnev = nullptr, *Anev = nullptr, *szulhely = nullptr, *szig = nullptr;
    DateEdit* Szuldatum = nullptr;
    QGroupBox* Panel2 = nullptr; // legal person
    QLineEdit *Adoszam = nullptr, *Cegjsz = nullptr, *Cegvez = nullptr;
    QCheckBox* LakoMEGJELENITENDO = nullptr;
    QCheckBox* aktiv = nullptr;
    QCheckBox* UjLako = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;

    // true: a new relationship of unit AlbId; false: load relationship AlkId.
    void fill(bool adding);
    // Read-only use: no accept button, "Vissza" closes.
    void setViewMode();
    bool isAdding() const { return m_adding; }

    // The record as the controls hold it.
    Lako::Record record() const;

public Q_SLOTS:
    void OKbtnClick();
    void CancelbtnClick();
    void sb1Click();
    void UjLakoClick();
    void jogiszemelyClick();
    void lcimExit();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The check a control runs when it is left: its refusal, empty when it passes.
    QString exitCheck(QWidget* field, QWidget** focusBack);
    // The check of a field that has been left; false when it refused.
    bool leave(QWidget* field);
    bool inside(QWidget* w, QWidget* area) const;
    void refuse(const QString& text, QWidget* field);
    void setNameReadOnly(bool ro);
    // A save refused because another desk changed the person or the relationship.
    void rowChanged(const RowChangedError& e);
    ExitChecks* m_exits = nullptr;
    bool m_adding = false;
    bool m_viewing = false;
    // The person and the relationship as read, checked at the save.
    RowStamp m_person;
    RowStamp m_link;
};

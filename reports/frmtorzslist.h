#pragma once

#include "core/controls/radiogroup.h"
#include "reports/perioddialog.h"

class QCheckBox;
class QLineEdit;

// "Lista paraméterek megadása" of the owners' master list and the attendance sheet: the
// title printed on the list, the date printed as the list's date and where pages break.
// It keeps the period dialogs' keys with one date field. OK closes with 1, "Mégsem" with 0.
class OwnerSheetParams : public PeriodDialog
{
    Q_OBJECT
public:
    QLineEdit* fejlec;  // "Megjelenítendő szöveg:", at most 50 characters
    RadioGroup* ujlap;  // " Lapváltás beállítása"

    // The page-break choice: 0 none, 1 house number, 2 and staircase, 3 and floor.
    int pageBreak() const;

protected:
    OwnerSheetParams(QWidget* parent, const QString& title);
};

class TFrmTorzslist : public OwnerSheetParams
{
    Q_OBJECT
public:
    explicit TFrmTorzslist(QWidget* parent = nullptr);
};

class TFrmJelpar : public OwnerSheetParams
{
    Q_OBJECT
public:
    explicit TFrmJelpar(QWidget* parent = nullptr);
};

// A radio group in its frame with OK and "Mégsem" (OK closes with 1, "Mégsem" with 0).
class ListChoiceDialog : public QDialog
{
    Q_OBJECT
public:
    RadioGroup* RadioGroup1;
    QPushButton* OKbtn;
    QPushButton* Cancelbtn;

protected:
    ListChoiceDialog(QWidget* parent, const QString& caption, const QString& groupTitle,
                     const QStringList& items, int columns);
    // Where a dialog's further controls go, under the group.
    QVBoxLayout* extras() const { return m_extras; }

private:
    QVBoxLayout* m_extras;
};

// "Értesítési címlista": whom the address list shows.
class TfrmErtcimlist : public ListChoiceDialog
{
    Q_OBJECT
public:
    explicit TfrmErtcimlist(QWidget* parent = nullptr);
    QCheckBox* CheckBox1; // "Csak aktívak"
    QCheckBox* CheckBox2; // "Eltérő cim-értesítési cím csak"
};

// "Társasházak listája": the order of the condominium list.
class TfrmTHList : public ListChoiceDialog
{
    Q_OBJECT
public:
    explicit TfrmTHList(QWidget* parent = nullptr);
};

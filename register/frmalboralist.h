#pragma once

#include "core/rowstamp.h"
#include <QDialog>

class Dataset;
class DateEdit;
class DbLookupCombo;
class ExitChecks;
class QLabel;
class QLineEdit;
class QPushButton;
class RadioGroup;
class TNumEdit;

// "Mérőóra": one unit meter, new (EditMode 1) or existing (2, change or view). A new meter
// belongs to a unit and its displayed person; a changed one may move to an owner or payer
// relationship of the condominium while it has no readings. A meter with readings keeps its
// owner, type, start reading, billing mode and title.
class TFrmalbOraList : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmalbOraList(QWidget* parent = nullptr); // FormCreate

    Dataset* OraList = nullptr;
    int EditMode = 0;
    int NewId = 0;

    QWidget* panel = nullptr;
    Dataset* dstulaj = nullptr;
    Dataset* dsOraTip = nullptr;
    Dataset* jogcimek = nullptr;
    DbLookupCombo* Tulaj = nullptr;
    DbLookupCombo* OraTip = nullptr;
    QLineEdit* Gysz = nullptr;
    QLineEdit* MH_Kod = nullptr;
    TNumEdit* MOraAllas = nullptr;
    DateEdit* Datum = nullptr;
    RadioGroup* Elszamolas = nullptr;
    QLabel* Label7 = nullptr;
    DbLookupCombo* Jogcimid = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;

    // The owner list of a change or view: the owner and payer relationships, keyed
    // "unit-person".
    void useRelationships();
    void fill(bool isNew);
    // View: nothing can be changed; "Vissza" closes.
    void setViewOnly();

public Q_SLOTS:
    void ElszamolasClick();
    void OKbtnClick();
    void CancelbtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    RowStamp m_stamp; // the meter as read when its edit began
    // Check n (1 owner, 2 type, 3 serial, 4 date, 5 title); a refusal shows its message and
    // takes the focus back.
    bool check(int n);
    QWidget* fieldOf(int n) const;

    ExitChecks* m_exit = nullptr;
    bool m_activated = false;
    QString m_ownerKey = QStringLiteral("ID");
};

#pragma once

#include "core/rowstamp.h"
#include <QDialog>

class Dataset;
class DbLookupCombo;
class ExitChecks;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TNumEdit;

// "Vegyes bizonylat tétel karbantartás": an item of an ordinary mixed voucher. Use: set Vef
// (the heads, standing on the voucher) and Vet (its items, standing on the item to change),
// call Fill(true) for a new item or Fill(false) for the current one, exec(). For viewing
// call ViewOnly() after Fill(false). A stored item leaves Vef re-read on the voucher and Vet
// on the item (SavedId); a refused or failed save keeps the dialog open with the input.
class TFrmVBT : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmVBT(QWidget* parent = nullptr);
    ~TFrmVBT() override;

    Dataset* Vef = nullptr;
    Dataset* Vet = nullptr;
    void Fill(bool isNew);
    void ViewOnly();

    int EditMode = 0; // 0 idle, 1 new item, 2 the current item
    int SavedId = 0;  // the id of the item stored by "Elfogad"

    QWidget* p = nullptr; // the fields
    QLineEdit* Vbdat = nullptr;
    QLineEdit* ParentId = nullptr;
    TNumEdit* tetel = nullptr;
    QComboBox* Hival = nullptr;
    QCheckBox* Opn = nullptr;
    DbLookupCombo* JogcimId = nullptr;
    QToolButton* jcbtn = nullptr;
    DbLookupCombo* FkvId = nullptr;
    DbLookupCombo* Hiv = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    DbLookupCombo* TkJel = nullptr;
    TNumEdit* Ft = nullptr;
    DbLookupCombo* Koltseghely = nullptr;
    QToolButton* ktgbtn = nullptr;
    DbLookupCombo* Munkaszam = nullptr;
    QToolButton* mszbtn = nullptr;
    QLineEdit* Megj = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;

    Dataset* Tulaj = nullptr; // the references of the chosen kind
    Dataset* qryJC = nullptr;
    Dataset* Fk = nullptr;    // accounts (double entry)
    Dataset* Rvt = nullptr;   // journal-ledger rows with their columns (single entry)
    Dataset* Tk = nullptr;    // the side names
    Dataset* ktgh = nullptr;
    Dataset* Msz = nullptr;

public Q_SLOTS:
    void HivalChange();
    void HivExit();
    bool JogcimIdExit();
    bool tetelExit();
    bool TkJelExit();
    bool FkvIdExit();
    bool MegjExit();
    void OKbtnClick();
    void CancelbtnClick();
    void SpeedButton1Click();
    void jcbtnClick();
    void ktgbtnClick();
    void mszbtnClick();

protected:
    void reject() override;

private:
    bool doubleEntry() const;
    RowStamp m_stamp; // the row as read when its edit began
    Dataset* rows() const; // Fk or Rvt
    int refRow() const;    // the Tulaj row of the chosen reference, -1 for none
    QVariant ref(const char* field) const;
    bool locateRef(const char* f1, const QVariant& v1, const char* f2, const QVariant& v2);
    bool refuse(QWidget* field, const QString& text);
    bool visibleCheck(QWidget* w) const;
    int m_itemId = 0;
    int m_pontId = 0;
    int m_kartonId = 0;
    ExitChecks* m_exits = nullptr;
};

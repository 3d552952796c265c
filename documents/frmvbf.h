#pragma once

#include "core/rowstamp.h"
#include <QDialog>

class Dataset;
class DateEdit;
class ExitChecks;
class QCheckBox;
class QLineEdit;
class QPushButton;
class TNumEdit;

// "Vegyes bizonylat összesítő": a new mixed-voucher head or the date, text and kind of the
// current one. Use: set Vef (the heads of the condominium's working year, standing on the
// head to change) and Vet (that head's items), call Fill(true) for a new head or Fill(false)
// for the current one, exec(). For viewing call ViewOnly() after Fill(false). A stored head
// leaves Vef re-read and standing on it (SavedId); a refused or failed save keeps the dialog
// open with the input.
class TFrmVBF : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmVBF(QWidget* parent = nullptr);
    ~TFrmVBF() override;

    Dataset* Vef = nullptr;
    Dataset* Vet = nullptr;
    void Fill(bool isNew);
    void ViewOnly();

    int EditMode = 0; // 0 idle, 1 new head, 2 the current head
    int SavedId = 0;  // the number of the head stored by "Elfogad"

    QWidget* p = nullptr; // the fields
    TNumEdit* Id = nullptr;
    DateEdit* VbDat = nullptr;
    TNumEdit* tartozik = nullptr;
    TNumEdit* kovetel = nullptr;
    QLineEdit* Megj = nullptr;
    QCheckBox* JC = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;

public Q_SLOTS:
    bool IdExit();
    bool VbDatExit();
    bool MegjExit();
    void OKbtnClick();
    void CancelbtnClick();

protected:
    void reject() override;

private:
    bool refuse(QWidget* field, const QString& text);
    int m_headEv = 0;
    RowStamp m_stamp; // the row as read when its edit began
    ExitChecks* m_exits = nullptr;
};

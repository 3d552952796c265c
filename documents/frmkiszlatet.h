#pragma once

#include "core/rowstamp.h"
#include <QDialog>
#include <QString>

class Dataset;
class DbLookupCombo;
class ExitChecks;
class QLineEdit;
class QPushButton;
class TNumEdit;

// "Kimenő számla tétele": one item of an outgoing invoice. The caller sets Kiszlaf and Kiszlat
// (the heads and the current head's items, dm's by default), calls Fill(true) for a new item
// of the current head or Fill(false) for the current item, and shows the dialog modally. The
// amounts are worked out as the database will store them. OK saves (a new item renumbers the
// head's items in the same transaction), re-reads both lists and stands on the saved item
// (NewId); a refused save keeps the dialog open with its input. An item of a closed invoice
// opened for change keeps only its legal title and remark open.
class TFrmKiszlatet : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmKiszlatet(QWidget* parent = nullptr);
    ~TFrmKiszlatet() override;

    Dataset* Kiszlaf = nullptr;
    Dataset* Kiszlat = nullptr;
    int EditMode = 0; // 0 idle, 1 new item, 2 change
    int NewId = 0;    // the item's ID once saved
    void Fill(bool isNew);

    QWidget* p = nullptr;
    QLineEdit* BizSzam = nullptr;
    QLineEdit* Szamlaszam = nullptr;
    QLineEdit* tetel = nullptr;
    DbLookupCombo* szt = nullptr;
    QLineEdit* Sor1 = nullptr;
    QLineEdit* Sor2 = nullptr;
    TNumEdit* db = nullptr;
    DbLookupCombo* Me = nullptr;
    TNumEdit* Ar = nullptr;
    QLineEdit* Szj = nullptr;
    DbLookupCombo* JogcimId = nullptr;
    DbLookupCombo* AfaId = nullptr;
    TNumEdit* NettoFt = nullptr;
    TNumEdit* AfaFt = nullptr;
    TNumEdit* BruttoFt = nullptr;
    DbLookupCombo* Koltseghely = nullptr;
    QLineEdit* Mgj = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;

    // The lookups' own lists.
    Dataset* Termek = nullptr;
    Dataset* MeList = nullptr;
    Dataset* Jogcim = nullptr;
    Dataset* Afa = nullptr;
    Dataset* ktgh = nullptr;

    double afaKulcs() const { return m_kulcs; }

public Q_SLOTS:
    void FormCreate();
    void dbChange();
    void NettoFtChange();
    bool AfaIdExit();
    void sztExit();
    bool Sor1Exit();
    bool SzjExit();
    bool JogcimIdExit();
    void OKbtnClick();
    void CancelbtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    bool refuse(QWidget* field, const QString& text);
    void takeVatKey();
    int m_bizszam = 0;
    int m_id = 0;
    RowStamp m_stamp; // the item as read when its edit began
    int m_kartonId = 0;
    double m_kulcs = 0;
    QString m_afajel;
    bool m_closedChecked = false;
    ExitChecks* m_exits = nullptr;
};

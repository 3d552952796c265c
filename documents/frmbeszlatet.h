#pragma once

#include "core/rowstamp.h"
#include "documents/szlaedit.h"

#include <QDialog>

class Dataset;
class DbLookupCombo;
class ExitChecks;
class QLineEdit;
class QPushButton;
class QToolButton;
class TNumEdit;

// "Szállító számla tétele": enters, changes or shows an item of the current incoming invoice
// head. The caller sets Beszlaf and Beszlat (the lists of heads and items, the data module's by
// default), calls Fill and shows the dialog modally; OK saves the item
// and re-reads the heads and items; a refused save keeps the dialog open with what was typed.
class TFrmBeszlatet : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmBeszlatet(QWidget* parent = nullptr);
    ~TFrmBeszlatet() override;

    int EditMode = 0; // 0 idle, 1 new item, 2 change
    Dataset* Beszlaf = nullptr;
    Dataset* Beszlat = nullptr;

    QWidget* p = nullptr; // the fields
    QLineEdit* tetel = nullptr;
    QLineEdit* BizSzam = nullptr;
    QLineEdit* Szamlaszam = nullptr;
    QLineEdit* Mgj = nullptr;
    TNumEdit* mennyi = nullptr;
    DbLookupCombo* Egyseg = nullptr;
    QToolButton* btnmegys = nullptr;
    TNumEdit* ear = nullptr;
    TNumEdit* NettoFt = nullptr;
    DbLookupCombo* AfaId = nullptr;
    QToolButton* BtnAfa = nullptr;
    TNumEdit* AfaFt = nullptr;
    TNumEdit* BruttoFt = nullptr;
    DbLookupCombo* JogcimId = nullptr;
    QToolButton* BtnKtgNem = nullptr;
    DbLookupCombo* Koltseghely = nullptr;
    QToolButton* ktgbtn = nullptr;
    DbLookupCombo* Munkaszam = nullptr;
    QToolButton* mszbtn = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;

    Dataset* ktgh = nullptr;
    Dataset* Msz = nullptr;

    // The VAT rate and mark kept with the item.
    double Kulcs = 0;
    QString AfaJel;

public Q_SLOTS:
    void FormCreate();
    void Fill(bool isNew);
    void FormClose();
    void earExit();
    void NettoFtExit();
    void AfaFtExit();
    bool AfaIdExit();
    bool JogcimIdExit();
    void OKbtnClick();
    void CancelbtnClick();
    void btnmegysClick();
    void BtnAfaClick();
    void BtnKtgNemClick();
    void ktgbtnClick();
    void mszbtnClick();

protected:
    void reject() override;
    void done(int r) override;

private:
    bool refuse(QWidget* field, const QString& text);
    bool takeVatKey();
    SzlaEdit::ItemAmounts::Inputs amountInputs() const;
    // VAT and gross after the input that changed last (the VAT key's rate read first).
    void followAmounts();
    SzlaEdit::ItemAmounts m_amounts;
    void loadCurrent();
    RowStamp m_stamp; // the item as read when its edit began
    int m_itemId = 0;
    int m_kartonId = 0;
    bool m_closed = false;
    ExitChecks* m_exits = nullptr;
};

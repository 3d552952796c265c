#pragma once

#include <QDialog>

class Dataset;
class DateEdit;
class QCheckBox;
class QLineEdit;
class QPushButton;
class TMTDBGrid;
class TNumEdit;

// "Számla keresés": finds an incoming ("BE") or outgoing (any other SzlaIrany) invoice of the
// current condominium. The caller sets SzlaIrany, shows it modally and reads Szamlaszam and
// PartnerId afterwards (empty and 0 when nothing was chosen).
class TfrmSzlaker : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSzlaker(QWidget* parent = nullptr);
    ~TfrmSzlaker() override;

    QString SzlaIrany;
    QString Szamlaszam;
    int PartnerId = 0;

    QLineEdit* Edit1 = nullptr; // "Partner neve"
    QLineEdit* Edit2 = nullptr; // "Számlaszám"
    DateEdit* sztt = nullptr;
    DateEdit* szti = nullptr;
    DateEdit* szkt = nullptr;
    DateEdit* szki = nullptr;
    DateEdit* fht = nullptr;
    DateEdit* fhi = nullptr;
    DateEdit* kdt = nullptr;
    DateEdit* kdi = nullptr;
    TNumEdit* szvt = nullptr;
    TNumEdit* szvi = nullptr;
    QLineEdit* Mgj = nullptr;
    QCheckBox* cb = nullptr; // "Rendezetlen"
    TMTDBGrid* SMDBGrid1 = nullptr;
    TMTDBGrid* SMDBGrid2 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Keress!"
    QPushButton* BitBtn2 = nullptr; // "Beállítások törlése"
    QPushButton* BitBtn3 = nullptr; // "Vissza"
    Dataset* qryKereso = nullptr;
    Dataset* qryTetel = nullptr;

public Q_SLOTS:
    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void qryKeresoAfterScroll();

protected:
    void reject() override;

private:
    bool incoming() const;
};

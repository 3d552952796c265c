#pragma once

#include "core/controls/codetableform.h"

class DbLookupCombo;
class QButtonGroup;
class QGroupBox;
class QLineEdit;

// "Partnerek": the suppliers and customers of every condominium. The invoice windows open it
// as a picker: they set SelectedId to their partner and call locatePartner() before
// showing it; "Választ" returns the chosen partner, the close box gives back the caller's.
class TFrmPartner : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmPartner(QWidget* parent = nullptr);

    QLineEdit* kod = nullptr;
    QLineEdit* nev = nullptr;
    QLineEdit* irszam = nullptr;
    QLineEdit* varos = nullptr;
    QLineEdit* cim = nullptr;
    QLineEdit* adoszam = nullptr;
    QGroupBox* tipus = nullptr; // radio group " Partner jellege*: "
    QButtonGroup* tipusItems = nullptr;
    DbLookupCombo* bankid = nullptr;
    QLineEdit* bankszam = nullptr;
    DbLookupCombo* tevekenyseg = nullptr;
    QGroupBox* Kapcsolattarto = nullptr;
    QLineEdit* kapcsnev = nullptr;
    QLineEdit* kapcstel = nullptr;

    // The picker's start: SelectedId takes the caller's partner and the list moves to it.
    void locatePartner(int id);

    // The code proposed for a new partner ("000" format); empty when none can be had.
    static QString proposedCode();
    // The checks of leaving the fields: empty when they pass, else the message.
    QString kodCheck() const;
    QString nevCheck() const;
    QString adoszamCheck() const;
    QString varosCheck() const;
    QString cimCheck() const;
    QString tipusCheck() const;

    int tipusIndex() const;
    void setTipusIndex(int index);

public Q_SLOTS:
    void backClick() override;

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
    bool CheckFields() override;
    void requery() override;
    void FormClose() override;
    void storePickerResult() override {}

private:
    Dataset* tbl = nullptr;
};

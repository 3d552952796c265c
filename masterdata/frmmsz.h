#pragma once

#include "core/controls/codetableform.h"

class QLineEdit;

// "Munkaszámok": the work numbers of the current condominium, which bookings can carry. The
// item windows of bank, cash, invoices and mixed vouchers open it as a picker: "Választ"
// returns the chosen work number in SelectedId (0: none chosen).
class TFrmMSZ : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmMSZ(QWidget* parent = nullptr);

    QLineEdit* kod = nullptr;
    QLineEdit* nev = nullptr;

    QString kodCheck() const;
    QString nevCheck() const;

public Q_SLOTS:
    void backClick() override;

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
    bool CheckFields() override;
    QString repositionField() const override;
    int repositionRow(const QString& field, const QString& value) const override;
    void storePickerResult() override {}

private:
    // The refusal when another work number of the condominium has the value in the column
    // (KOD or NEV), compared in upper case; a count that cannot run refuses as well.
    QString duplicateCheck(const char* column, const QString& value,
                           const QString& refusal) const;

    Dataset* Tbl = nullptr;
    bool m_accepting = false;
};

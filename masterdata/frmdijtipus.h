#pragma once

#include "core/controls/codetableform.h"

class QLineEdit;

// "Díjtípusok": the fee types, rows of SEGED with TABLA 'DIJAK'. The reference member of the
// code-table window pattern; as a picker it returns the KOD in SelectedId.
class TFrmDijtipus : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmDijtipus(QWidget* parent = nullptr);

    QLineEdit* Nev = nullptr;

    // The name check of leaving Nev: empty when it passes, else the message.
    QString NevCheck() const;

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
    bool CheckFields() override;
    QString writeErrorText(const DbError& e) const override;
    void deleteRow() override;
};

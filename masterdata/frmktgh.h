#pragma once

#include "core/controls/codetableform.h"

class QLineEdit;

// "Költséghely": the cost centres of one condominium. The list shows the cost centres of the
// current condominium; the window writes and tests those of ThazId, which its opener sets.
// As a picker it returns SelectedId; callers may read TblID() instead.
class TFrmKTGH : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmKTGH(QWidget* parent = nullptr);

    int ThazId = 0;
    Dataset* Tbl = nullptr;
    QLineEdit* kod = nullptr;
    QLineEdit* nev = nullptr;

    QVariant TblID() const { return currentKey(); }
    QString kodCheck() const;
    QString nevCheck() const;

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
};

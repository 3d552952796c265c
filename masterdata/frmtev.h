#pragma once

#include "core/controls/codetableform.h"

class QLineEdit;

// "Partner Tevékenységek": the trades of partners, one list for every condominium; the
// partner register offers them in its activity field.
class TFrmtev : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmtev(QWidget* parent = nullptr);

    QLineEdit* nev = nullptr;

    QString nevCheck() const;

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;

private:
    Dataset* Tbl = nullptr;
};

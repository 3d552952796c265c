#pragma once

#include "core/controls/codetableform.h"

class QLineEdit;

// "Mennyiségi Egységek": the units of measure (MEEGYS). Other windows name a unit by its
// text: as a picker it returns SelectedMe (the text) and SelectedId.
class TFrmMe : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmMe(QWidget* parent = nullptr);

    QLineEdit* Me = nullptr;
    QString SelectedMe;

    QString MeCheck() const;

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
    void locateAfterWrite(const QVariant& key, bool written) override;
    void deleteRow() override;
    QString repositionValue() const override;
    void FormClose() override;
    void storePickerResult() override;
};

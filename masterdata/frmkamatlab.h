#pragma once

#include "core/controls/codetableform.h"

class DateEdit;
class TNumEdit;

// "Késedelmi Kamatlábak": the late-interest rates, each with the day from which it applies,
// newest first. The database works out where each rate's period ends.
class TFrmKamatlab : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmKamatlab(QWidget* parent = nullptr);

    TNumEdit* ertek = nullptr;
    DateEdit* datum = nullptr;
    DateEdit* Ig = nullptr; // shown only

    QString ertekCheck() const;
    QString datumCheck() const;

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
    QString initialSort() const override { return {}; }
    QString repositionField() const override;
    // The rates have no typed search.
    void searchTyped(QChar) override {}
    bool keepsNavKeys(QWidget* w) const override;
    bool keepsEscKey(QWidget* w) const override;
    void FormClose() override;
    void keyPressEvent(QKeyEvent* e) override;
};

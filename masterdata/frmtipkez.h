#pragma once

#include "masterdata/kiegnamedialog.h"

class QButtonGroup;
class QGroupBox;

// "Kiegészítő adattípus": adds (EditMode 1, TipsId 0) or changes (EditMode 2) a
// supplementary data type; ResultId is the type's number written, TipsId after Cancel.
class TfrmTipKez : public TKiegNameDialog
{
    Q_OBJECT
public:
    explicit TfrmTipKez(QWidget* parent = nullptr);

    QGroupBox* rg1 = nullptr; // " Kötelező válasz ": "Kell", "Nem kell"
    QGroupBox* rg2 = nullptr; // " Válasz típusa": "Szöveg", "Szám", "Dátum"
    QButtonGroup* rg1Items = nullptr;
    QButtonGroup* rg2Items = nullptr;

    // The caller's way of choosing the items, as the radio groups' own clicks do.
    void setKell(bool kell);
    void setValaszTip(const QString& vtip);
    bool kell() const;
    QChar valaszTip() const;

public Q_SLOTS:
    void rg1Click();

protected:
    QString duplicateRefusal(const QString& name) const override;
    int write() override;
    int cancelResult() const override { return TipsId; }
    void FormActivate() override;
    void showRow(const QVariantMap& row) override;
};

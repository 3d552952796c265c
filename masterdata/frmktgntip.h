#pragma once

#include "core/controls/codetableform.h"

class DbLookupCombo;
class QLineEdit;
class QPushButton;

// "Költségnem csoportok": the cost-type groups (KTGNTIP), each of a kind (KTGCSOPORT).
class TFrmKtgNtip : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmKtgNtip(QWidget* parent = nullptr);

    QLineEdit* nev = nullptr;
    DbLookupCombo* tipus = nullptr;

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
    void FormClose() override;
};

// "Költségnemek": the cost types (KTGNEM), each in a group. The "..." button next to the
// group opens the groups' window, for those who may keep them.
class TFrmKtgNem : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmKtgNem(QWidget* parent = nullptr);

    QLineEdit* nev = nullptr;
    DbLookupCombo* tipus = nullptr;
    QPushButton* ktgcsbtn = nullptr;

public Q_SLOTS:
    void ktgcsbtnClick();

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
    void FormClose() override;
};

// The two windows' shared check of the name: required, then the table's duplicate probe.
QString costNameCheck(const QString& name, const QString& probeProc, int editMode,
                      const QVariant& currentKey);

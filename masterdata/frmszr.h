#pragma once

#include "core/controls/codetableform.h"

class BesorolasLists;
class DbLookupCombo;
class QButtonGroup;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Számlatükör": the chart of accounts, one tree of collective accounts (FA 1) and posting
// accounts (FA 0) for all condominiums, each classified under a balance-sheet or a
// profit-statement line by its class.
class TFrmSzr : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmSzr(QWidget* parent = nullptr);

    QLineEdit* Fkv = nullptr;
    QRadioButton* fs = nullptr; // "&Forgalmi számla"
    QRadioButton* gs = nullptr; // "&Gyűjtő számla"
    QLineEdit* rnev = nullptr;
    QLineEdit* Nev = nullptr;
    DbLookupCombo* ParentId = nullptr;
    QLineEdit* besorolasNev = nullptr;
    QPushButton* besbtn = nullptr;

    Dataset* SzrV = nullptr; // the account list

    int besorolas() const { return m_besorolas; }

public Q_SLOTS:
    void besbtnClick();

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
    bool CheckFields() override;
    void requery() override;
    QString initialSort() const override;
    QString repositionField() const override;
    void FormClose() override;

private:
    QString FkvCheck() const;
    QString rnevCheck();
    QString NevCheck() const;
    QString lineName(const QString& fkv, int recId) const;
    void setKind(int fa);

    QButtonGroup* m_kind = nullptr;
    int m_besorolas = 0;
    BesorolasLists* m_lines = nullptr;
};

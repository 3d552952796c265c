#pragma once

#include "core/controls/codetableform.h"

class DateEdit;
class DbLookupCombo;
class QComboBox;
class QLabel;
class QToolButton;
class TNumEdit;

// "Szolgáltatási Díjak": the unit prices of the fee types from a start date on. Each new
// period closes the one before it; the latest stays open. As a picker it returns SelectedId
// and the price of the current row (dsetDijakAR); callers may move dsetDijak to their current
// service fee before showing it.
class TFrmDijErvenyes : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmDijErvenyes(QWidget* parent = nullptr);

    Dataset* dsetDijak = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* Label7 = nullptr;       // "Adatok rendezése:"
    QComboBox* RendezesCB = nullptr;
    DbLookupCombo* kod = nullptr;   // the fee type
    QToolButton* SpBtn1 = nullptr;  // "Új típus"
    DbLookupCombo* Meegyseg = nullptr;
    QToolButton* SpBtn2 = nullptr;  // "Új egység"
    TNumEdit* Ar = nullptr;
    DateEdit* Tol = nullptr;
    DateEdit* Ig = nullptr;         // shown, never typed

    // The price of the current row.
    double dsetDijakAR() const;

    QString kodCheck() const;
    QString ArCheck() const;
    QString TolCheck() const;

    // The SQL texts of the sort choices, in the order of RendezesCB.
    static QStringList sortSql();

public Q_SLOTS:
    void newClick() override;
    void editClick() override;
    void RendezesCBClick(int index);
    void SpBtn1Click();
    void SpBtn2Click();

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
    bool keepsNavKeys(QWidget* w) const override;
    void editModeChanged() override;
    void FormClose() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QWidget* m_kodBox = nullptr;
};

#pragma once

#include "core/controls/codetableform.h"

class QGroupBox;
class QLabel;

// "Jogcímek": the legal titles, shared by all condominiums. The list shows code and name with
// the details of the current title below; new and changed titles are edited in
// TFrmJogCimkrb. As a picker it returns SelectedId. Closing it closes Jogcim_view: a caller
// re-opens it before using it again.
class TFrmJogCim : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmJogCim(QWidget* parent = nullptr);

    QGroupBox* Reszletek = nullptr; // "Részletek"
    QLabel* kodLabel = nullptr;
    QLabel* nevLabel = nullptr;
    QLabel* tipusLabel = nullptr;
    QLabel* ktgnemLabel = nullptr;

public Q_SLOTS:
    void newClick() override;
    void editClick() override;

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override { return {}; }
    void FormClose() override;

private:
    void runEditor(bool isNew);
    void openLookups();
};

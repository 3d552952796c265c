#pragma once

#include "cashbank/frmnyito.h"

// "Naplófökönyv rovatok nyitó adatai (áthozat)": the opening values of the journal-ledger
// rows of a single-entry condominium, lines of its opening posting document.
class TFrmNfknyito : public TFrmNyito
{
    Q_OBJECT
public:
    explicit TFrmNfknyito(QWidget* parent = nullptr);
    ~TFrmNfknyito() override;

    DbLookupCombo* Rovat = nullptr;
    TNumEdit* Nyito = nullptr;
    DateEdit* datum = nullptr;

public Q_SLOTS:
    QString RovatExit();

protected:
    void Fill(bool blank) override;
    QVariant writeRow(const QVariant& key) override;
    void FormClose() override;
};

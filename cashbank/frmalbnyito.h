#pragma once

#include "cashbank/frmnyito.h"

class Dataset;

// "Albetétek nyitó adatai (áthozat)": the owners' balances brought forward, one current-account
// line each, dated on the start of bookkeeping. The unit field lists the relationships of the
// units (the shown active owner and the former ones) and the line goes to the one chosen.
class TFrmAlbnyito : public TFrmNyito
{
    Q_OBJECT
public:
    explicit TFrmAlbnyito(QWidget* parent = nullptr);
    ~TFrmAlbnyito() override;

    DbLookupCombo* Albetet = nullptr; // keyed by the relationship
    DateEdit* datum = nullptr;
    TNumEdit* tart = nullptr; // "Tartozás"
    TNumEdit* Kov = nullptr;  // "Túlfizetés"
    DbLookupCombo* Koltseghely = nullptr;
    QLineEdit* Mgj = nullptr;
    Dataset* qryLakocim = nullptr;
    Dataset* ktgh = nullptr;

public Q_SLOTS:
    // Refusal texts ("" when the field passes).
    QString AlbetetExit();
    QString datumExit();

protected:
    void Fill(bool blank) override;
    bool CheckFields() override;
    QVariant writeRow(const QVariant& key) override;
    QString repositionField() const override;
    void FormClose() override;

private:
    int chosenRow() const;
    QVariant m_ktghOfUnit; // the unit whose cost centre the field holds
};

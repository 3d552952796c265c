#pragma once

#include "core/controls/codetableform.h"

class BesorolasLists;
class DbLookupCombo;
class QLineEdit;
class QPushButton;
class TfrmNfkValaszt;

// "Naplófőkönyv Rovatok": the rows of the journal-ledger (ROVAT) with their column, their
// counter-row on the opposite side and their classification under a balance-sheet or
// profit-statement line.
class TFrmaplofokonyv : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmaplofokonyv(QWidget* parent = nullptr);

    QLineEdit* Rovat = nullptr;
    QLineEdit* Rovidnev = nullptr;
    QLineEdit* nev = nullptr;
    DbLookupCombo* Nfk = nullptr;
    QLineEdit* ellenrovatNev = nullptr;
    QPushButton* ervbtn = nullptr;
    QLineEdit* besorolasNev = nullptr;
    QPushButton* besbtn = nullptr;

    // The rows offered as counter-rows, read when the window opens.
    Dataset* qryRovatok = nullptr;

    // The hidden fields: the chosen counter-row and classification keys.
    int ellenrovat() const { return m_ellenrovat; }
    int besorolas() const { return m_besorolas; }

    // Column number and side of the column chosen in the panel (0 and "" when none).
    int chosenOszlop() const;
    QString chosenTk() const;

public Q_SLOTS:
    void ervbtnClick();
    void besbtnClick();

protected:
    void Fill(bool blank) override;
    QVariant writeRow(const QVariant& key) override;
    void locateAfterWrite(const QVariant& key, bool written) override;
    void FormClose() override;

private:
    QString RovatCheck() const;
    QString RovidnevCheck() const;
    QString nevCheck() const;
    QString NfkCheck() const;
    QString panelText() const;
    void setCounterRow(int id, const QString& name);
    QString lineName(int oszlop, int recId) const;

    int m_ellenrovat = 0;
    int m_besorolas = 0;
    int m_savedKey = 0;
    BesorolasLists* m_lines = nullptr;
};

#pragma once

#include "core/controls/codetableform.h"

class DateEdit;
class DbLookupCombo;
class QCheckBox;
class QLineEdit;
class TNumEdit;

// "ÁFA Kulcsok": the VAT keys with their rate, name, validity, type and mark. The caption
// of `back` is "Választ" whenever the list holds rows, so closing with it always returns
// SelectedId, whoever opened the window.
class TFrmAFAKulcs : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmAFAKulcs(QWidget* parent = nullptr);

    DbLookupCombo* Afatipus = nullptr;
    TNumEdit* Kulcs = nullptr;
    QLineEdit* Nev = nullptr;
    QLineEdit* jel = nullptr;
    DateEdit* tol = nullptr;
    QCheckBox* igCheck = nullptr; // unticked: no end date
    DateEdit* ig = nullptr;
    DbLookupCombo* Konyveles = nullptr; // not shown

    // The rate check of leaving Kulcs; proposes the name and the mark when the name is empty.
    QString KulcsExit();
    QString NevCheck() const;
    QString igCheckDates() const;

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
    bool CheckFields() override;
    void requery() override;
    void FormActivate() override;
    void editModeChanged() override;
    void FormClose() override;
    bool keepsNavKeys(QWidget* w) const override;
    bool keepsEscKey(QWidget* w) const override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void setBackCaption();
    Dataset* m_konyvelesList = nullptr;
    QVariant m_konyveles; // the link of the row, kept whatever the list holds
};

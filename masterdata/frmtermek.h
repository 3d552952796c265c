/*
 * Declares the invoice-line code table, which has public edit fields and four field checks. It
 * also overrides the hooks TCodeTableForm calls to fill, write, close, search and route keys.
 */
#pragma once

#include "core/controls/codetableform.h"

class DbLookupCombo;
class QLineEdit;
class TNumEdit;

// "Számlázási Tételek": the prepared lines of outgoing invoices with their VAT key, unit,
// price and legal title.
class TFrmTermek : public TCodeTableForm
{
    Q_OBJECT
public:
    explicit TFrmTermek(QWidget* parent = nullptr);

    QLineEdit* kod = nullptr;
    QLineEdit* Nev1 = nullptr;
    QLineEdit* nev2 = nullptr;
    QLineEdit* Szj = nullptr;
    DbLookupCombo* Afa = nullptr;
    DbLookupCombo* Me = nullptr;
    TNumEdit* ar = nullptr;
    DbLookupCombo* jogcim = nullptr;

    // The constructor registers these checks with addFieldCheck. Each returns an empty string when
    // the field is accepted.
    QString kodCheck() const;
    QString Nev1Check() const;
    QString AfaCheck() const;
    QString jogcimCheck() const;

protected:
    void Fill(bool blank) override;
    QVariantMap writeParams() const override;
    void FormClose() override;
    void searchTyped(QChar key) override;
    bool keepsNavKeys(QWidget* w) const override;
    bool keepsEscKey(QWidget* w) const override;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

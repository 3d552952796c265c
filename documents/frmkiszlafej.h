#pragma once

#include "core/rowstamp.h"
#include "documents/invoiceheaddialog.h"

#include <QDate>

class Dataset;

// "Kimenő számla": the head of an outgoing invoice. The caller sets Kiszlaf (the list of heads,
// dm's by default) and, for a storno or the posting date, EditMode 9 or 15, calls Fill(true)
// for a new head (or the mode's form) or Fill(false) for the list's current head, and shows
// the dialog modally. OK saves (new, change, storno), re-reads the list and stands on the
// saved head (NewId); a refused save keeps the dialog open with its input. In mode 15 OK only
// closes, and the caller reads postingDate().
class TFrmKiszlaFEj : public InvoiceHeadDialog
{
    Q_OBJECT
public:
    explicit TFrmKiszlaFEj(QWidget* parent = nullptr);
    ~TFrmKiszlaFEj() override;

    Dataset* Kiszlaf = nullptr;
    int NewId = 0; // the document number saved, 0 while nothing is
    void Fill(bool isNew);
    QDate postingDate() const;

    DbLookupCombo* Fm = nullptr;
    TNumEdit* nap = nullptr;
    DbLookupCombo* Bnk = nullptr;

    // The lookups' own lists.
    Dataset* Sbv = nullptr;
    Dataset* Kiszlahb = nullptr;
    Dataset* Partnerek = nullptr;
    Dataset* fm = nullptr;

public Q_SLOTS:
    void FormCreate();
    bool HbBizszamExit();
    bool PartnerIdExit();
    void HbBizszamChosen();
    void SzlateljExit();
    void napExit();
    void OKbtnClick();
    void CancelbtnClick();
    void BtnKtgNemClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    void loadHead();
    RowStamp m_stamp; // the head as read when its edit began
    void clearHead();
    void proposeNumber();
    void setFieldsEnabled(bool on);
    int m_bizszam = 0;
    int m_pontId = 0;
    int m_storno = 0;
    int m_stornozva = 0;
    bool m_picking = false;
};

#pragma once

#include "core/rowstamp.h"
#include "documents/invoiceheaddialog.h"

#include <QVariant>

class Dataset;

// "Beérkezett számla": enters, changes or shows the head of an incoming invoice, makes a
// storno invoice (EditMode 9) and asks the posting date (EditMode 15). Works on the current
// head of Beszlaf (the caller's list of heads, the data module's by default); the caller sets
// EditMode 9 or 15 when it needs them, calls Fill and shows the dialog modally. OK saves and
// re-reads the heads; a refused save keeps the dialog open with what was typed.
class TFrmBeszlaFEj : public InvoiceHeadDialog
{
    Q_OBJECT
public:
    explicit TFrmBeszlaFEj(QWidget* parent = nullptr);
    ~TFrmBeszlaFEj() override;

    int CloseCode = 0; // 0 after OK, 2 after Cancel
    Dataset* Beszlaf = nullptr;
    Dataset* Hb = nullptr; // the invoices a reversal may refer to

public Q_SLOTS:
    void FormCreate();
    void Fill(bool isNew);
    void FormClose();
    bool SzamlaszamExit();
    bool HbBizszamExit();
    bool PartnerIdExit();
    bool BizdatumExit();
    void HbBizszamChoose();
    void OKbtnClick();
    void CancelbtnClick();
    void BtnKtgNemClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;
    void done(int r) override;

private:
    QVariant cur(const char* field) const;
    void loadCurrent();
    // The head's version read as its edit begins (the list read again when older).
    void beginChange();
    RowStamp m_stamp;
    void blank();
    qint64 m_bizszam = 0;
    int m_storno = 0;
    int m_pontId = 0;
    bool m_closed = false;
};

#pragma once

#include "documents/invoicewindow.h"

// "Beérkezett számlák": the incoming invoices, with posting in double-entry books and the
// transfer order of the current invoice.
class TFrmBeszla : public InvoiceWindow
{
    Q_OBJECT
public:
    explicit TFrmBeszla(QWidget* parent = nullptr);

    QToolButton *View = nullptr, *SpeedButton1 = nullptr;

public Q_SLOTS:
    void SpeedButton1Click();

protected:
    void updateButtons() override;
    void openHead(bool isNew, bool viewOnly, int editMode = 0) override;
    void openItem(bool isNew, bool viewOnly) override;
    bool askPostingDate(QDate& datum) override;
};

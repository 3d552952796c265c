#pragma once

#include "documents/invoicewindow.h"

#include <QDate>
#include <QString>

class QLabel;
class QToolButton;

// What the outgoing invoices window lets act and what it runs, apart from the widgets.
namespace KiszlaWin
{

using Head = InvoiceHead;

struct Buttons {
    bool first = false, prior = false, next = false, last = false;
    bool newBtn = false, edit = false, storno = false, view = false, del = false;
    bool cls = false, print = false, knyv = false;
    bool tnew = false, tjav = false, tview = false, tdel = false;
};
// managed: the condominium's management goes on; openYear: the working year is not closed;
// row of count heads; item: an item of the head is present.
Buttons buttons(bool managed, bool openYear, int row, int count, const Head& h, bool item);

// The refusal of a new invoice, empty when one may be made: the year's outgoing range
// (missing or used up) and the partners who can be buyers.
QString newRefusal(bool hasRange, qint64 currentId, qint64 lastId, int ev, int buyers);
// Partners of a kind above 0.
int buyerCount();

// "Nem törölhető!" and "Szigorú számadású bizonylat!" on the next line.
QString strictRefusal();

// Each in its own transaction; failures escape as DbError.
void deleteHead(int thazId, int ev, int bizszam);
void closeInvoice(int thazId, int ev, int bizszam);
void post(int fkvBiz, int bizszam, int thazId, int ev, int fkvTip, const QDate& datum);
void unpost(int fkvBiz, int bizszam, int thazId, int ev, int fkvTip);

} // namespace KiszlaWin

// "Kimenő számlák": the outgoing invoices, with closing, printing and, in double-entry books,
// posting. The item bar's arrows move in the head list.
class TFrmKiszla : public InvoiceWindow
{
    Q_OBJECT
public:
    explicit TFrmKiszla(QWidget* parent = nullptr);

    QLabel* LabelKeres = nullptr;
    QToolButton *Cls = nullptr, *print = nullptr;

public Q_SLOTS:
    void ClsClick();
    void printClick();

protected:
    void updateButtons() override;
    void openHead(bool isNew, bool viewOnly, int editMode = 0) override;
    void openItem(bool isNew, bool viewOnly) override;
    bool askPostingDate(QDate& datum) override;
};

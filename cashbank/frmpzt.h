#pragma once

#include "core/controls/daylistwindow.h"

#include <functional>

class Dataset;
class QLineEdit;
class QMenu;
class QAction;
class QVBoxLayout;
class QToolButton;
class TMTDBGrid;

// "Pénztár könyvelése": the cash days of the current condominium in the working year (upper
// list) with the receipt and payment vouchers of the selected day, one row per item. While it
// is open it sets the data module's PztSum, Pztbe and Pztki to its own queries and gives them
// back when it closes.
class TFrmPzt : public DayListWindow
{
    Q_OBJECT
public:
    explicit TFrmPzt(QWidget* parent = nullptr);
    ~TFrmPzt() override;

    // Set by the voucher printing: prints the voucher of the current row of the receipt
    // (payment false) or payment list. The window re-reads that list afterwards.
    static std::function<void(TFrmPzt& w, bool payment)> VoucherPrint;
    // Set by the cash report: its period dialog and report for the window's day list.
    static std::function<void(TFrmPzt& w)> CashReport;

    TMTDBGrid* Gridf = nullptr;
    TMTDBGrid* Gridbe = nullptr;
    TMTDBGrid* Gridki = nullptr;
    QToolButton *first = nullptr, *prior = nullptr, *next = nullptr, *last = nullptr;
    QToolButton *newBtn = nullptr, *edit = nullptr, *View = nullptr, *del = nullptr;
    QToolButton *cls = nullptr, *Jelentes = nullptr, *knyv = nullptr, *Back = nullptr;
    // The two voucher lists' tool bars, receipts (Be) and payments (Ki).
    struct VoucherBar : Bar
    {
        QToolButton* print = nullptr;
        QMenu* newMenu = nullptr;  // "Új pénztárbizonylat", "Új tétel"
        QMenu* delMenu = nullptr;  // "Pénztárbizonylat törlése", "Tétel törlése"
        QAction* newVoucher = nullptr;
        QAction* newItem = nullptr;
        QAction* delVoucher = nullptr;
        QAction* delItem = nullptr;
    };
    VoucherBar Be;
    VoucherBar Ki;
    QLineEdit* sumjovairas = nullptr;
    QLineEdit* sumterheles = nullptr;

    Dataset* PztSum = nullptr; // the data module's, while the window is open
    Dataset* Pztbe = nullptr;
    Dataset* Pztki = nullptr;

    void ShowDayTotals();

public Q_SLOTS:
    void FormCreate();
    void FormActivate();
    void FormClose();
    void PztSumAfterScroll();
    void ApplyRules();
    void newClick();
    void editClick();
    void ViewClick();
    void delClick();
    void clsClick();
    void JelentesClick();
    void knyvClick();
    void backClick();
    void NewVoucherClick(bool payment);
    void NewItemClick(bool payment);
    void EditItemClick(bool payment);
    void ViewItemClick(bool payment);
    void DeleteVoucherClick(bool payment);
    void DeleteItemClick(bool payment);
    void PrintVoucherClick(bool payment);

protected:
    void activated() override { FormActivate(); }

private:
    VoucherBar& bar(bool payment) { return payment ? Ki : Be; }
    Dataset* items(bool payment) const { return payment ? Pztki : Pztbe; }
    VoucherBar makeBar(QWidget* parent, QVBoxLayout* into, Dataset* ds, bool payment);
    void openDay(bool isNew, bool viewOnly);
    void openItem(bool payment, bool isNew, bool newVoucher, bool viewOnly);
    bool dayOpenForChange() const;
    void deleteFromVoucher(bool payment, bool wholeVoucher);
    void reReadAll(int dayId, bool payment, const QVariant& rowId, const QVariant& otherId);
    Bar m_days;
};

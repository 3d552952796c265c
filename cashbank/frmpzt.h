#pragma once

#include "cashbank/cashbankdaywindow.h"

#include <functional>

class Dataset;
class QMenu;
class QAction;
class QVBoxLayout;
class QToolButton;
class TMTDBGrid;

// "Pénztár könyvelése": the cash days of the current condominium in the working year (upper
// list) with the receipt and payment vouchers of the selected day, one row per item; the
// lists are its own.
class TFrmPzt : public CashBankDayWindow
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

    TMTDBGrid* Gridbe = nullptr;
    TMTDBGrid* Gridki = nullptr;
    // The two voucher lists' tool bars, receipts (Be) and payments (Ki).
    struct VoucherBar : Bar {
        QToolButton* print = nullptr;
        QMenu* newMenu = nullptr; // "Új pénztárbizonylat", "Új tétel"
        QMenu* delMenu = nullptr; // "Pénztárbizonylat törlése", "Tétel törlése"
        QAction* newVoucher = nullptr;
        QAction* newItem = nullptr;
        QAction* delVoucher = nullptr;
        QAction* delItem = nullptr;
    };
    VoucherBar Be;
    VoucherBar Ki;

    Dataset* const PztSum; // the cash days
    Dataset* const Pztbe;  // the receipt items of the current day
    Dataset* const Pztki;  // its payment items

    void ShowDayTotals() { showTotals(headId()); }

public Q_SLOTS:
    void FormCreate();
    void PztSumAfterScroll();
    void ApplyRules();
    void newClick();
    void editClick();
    void ViewClick();
    void delClick();
    void JelentesClick();
    void NewVoucherClick(bool payment);
    void NewItemClick(bool payment);
    void EditItemClick(bool payment);
    void ViewItemClick(bool payment);
    void DeleteVoucherClick(bool payment);
    void DeleteItemClick(bool payment);
    void PrintVoucherClick(bool payment);

protected:
    void activated() override;
    void headMoved() override { PztSumAfterScroll(); }
    std::pair<double, double> totals(int headId) override;
    void post(bool takeOff, int fkvBiz, int id) override;
    void openClosing(const QString& caption) override;

private:
    VoucherBar& bar(bool payment) { return payment ? Ki : Be; }
    Dataset* items(bool payment) const { return payment ? Pztki : Pztbe; }
    VoucherBar makeBar(QWidget* parent, QVBoxLayout* into, Dataset* ds, bool payment);
    void openDay(bool isNew, bool viewOnly);
    void openItem(bool payment, bool isNew, bool newVoucher, bool viewOnly);
    bool dayOpenForChange() const;
    void deleteFromVoucher(bool payment, bool wholeVoucher);
    void reReadAll(int dayId, bool payment, const QVariant& rowId, const QVariant& otherId);
};

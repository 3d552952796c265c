#pragma once

#include <QDate>
#include <QDialog>

class DateEdit;
class ExitChecks;
class QLineEdit;
class QPushButton;
class TNumEdit;
class TrptUtalas;

// "Átutalási megbízás": the transfer order of an incoming invoice. The caller fills the
// beneficiary's fields, the amount and the remark; the dialog adds the payer (the condominium
// and its own account of type 0) and the transfer date once, when it is first shown, so that
// corrections survive printing. Every field can be corrected; OK prints and the dialog stays
// open for another print.
class TfrmAtutMegb : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmAtutMegb(QWidget* parent = nullptr);
    ~TfrmAtutMegb() override;

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr,
              *Edit5 = nullptr;
    TNumEdit* FloatEdit1 = nullptr;
    QLineEdit *Edit6 = nullptr, *Edit7 = nullptr, *Edit8 = nullptr;
    DateEdit* ertnap = nullptr;
    QLineEdit *Edit9 = nullptr, *Edit10 = nullptr, *Edit11 = nullptr, *Edit12 = nullptr,
              *Edit13 = nullptr, *Edit14 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    DateEdit* DCDateEdit1 = nullptr;
    TNumEdit* FloatEdit2 = nullptr;

    QString BankNev; // printed beside the transfer date
    QDate Datum;     // the transfer date

    // Fills the beneficiary from an invoice: partner name, account, gross amount, remark.
    void FillInvoice(const QString& partner, const QString& account, double brutto,
                     const QString& szamlaszam);
    // Fills the payer's fields and the transfer date (done once, at the first showing).
    void FillPayer();
    // The report with every label set from the fields, at the chosen size.
    void FillReport(TrptUtalas& r) const;
    int FontSize() const;

public Q_SLOTS:
    void BitBtn1Click();
    void BitBtn2Click();
    void DCDateEdit1Exit();
    bool FloatEdit2Exit();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_filled = false;
    ExitChecks* m_exits = nullptr;
};

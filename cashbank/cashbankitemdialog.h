#pragma once

#include "cashbank/bnkdialogs.h"

#include "core/rowstamp.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class Dataset;
class DbLookupCombo;
class ExitChecks;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class TNumEdit;

// What the bank and the cash item dialogs share: the day, the payer chosen by reference type
// (owners, incoming or outgoing invoices) with the payer's balances and charges pop-up, the
// legal title with its default note, direction and amount, cost centre and work number, and
// the checks and keys of these fields. The dialogs differ in data (Kind) and in their own
// fields.
class CashBankItemDialog : public QDialog
{
    Q_OBJECT
public:
    struct Kind {
        const char* title;
        const char* popupTag;     // the charges pop-up's owner
        bool noteTrimmed;         // a note of spaces counts as empty for the default note
        bool invoiceWithoutUnit;  // an invoice payer is one without a unit (else: not owners)
        bool payerListErrorShown; // an unreadable payer list is shown (else logged)
    };

    ~CashBankItemDialog() override;

    QWidget* p = nullptr; // the fields
    QLineEdit* Bankdatum = nullptr;
    QLineEdit* banknaplo = nullptr;
    TNumEdit* tetel = nullptr;
    QComboBox* Hival = nullptr;
    QCheckBox* Opn = nullptr;
    QCheckBox* ChBTulajdonosEloirasai = nullptr;
    DbLookupCombo* Id = nullptr;
    QToolButton* payerBtn = nullptr;
    DbLookupCombo* jogcim = nullptr;
    QToolButton* jcbtn = nullptr;
    TNumEdit* eloiras = nullptr; // only where the monthly charge is shown
    TNumEdit* tartozik = nullptr;
    TNumEdit* kovetel = nullptr;
    TNumEdit* egyenleg = nullptr;
    QComboBox* Tk = nullptr;
    TNumEdit* Ft = nullptr;
    DbLookupCombo* Koltseghely = nullptr;
    QToolButton* ktgbtn = nullptr;
    DbLookupCombo* Munkaszam = nullptr;
    QToolButton* mszbtn = nullptr;
    QLineEdit* Megj = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;

    Dataset* Tulaj = nullptr; // the payers of the reference type
    Dataset* qryJC = nullptr;
    Dataset* ktgh = nullptr;
    Dataset* Msz = nullptr;

    int EditMode = 0; // 0 idle, 1 new item, 2 the current item

    void RefreshBalances();

public Q_SLOTS:
    void FormCreate();
    void HivalChange();
    void IdExit();
    bool jogcimExit(bool toOk = false);
    bool tetelExit();
    bool TkExit();
    // With an invoice reference type, the invoice chosen (checked at "Elfogad" only: the
    // clerk may leave the field to change the type).
    bool invoiceExit();
    void OKbtnClick();
    void CancelbtnClick();
    void payerBtnClick();
    void jcbtnClick();
    void ktgbtnClick();
    void mszbtnClick();
    void ChBTulajdonosEloirasaiClick();

protected:
    CashBankItemDialog(QWidget* parent, const Kind& kind);

    // The fields' form (in p) and its rows, in groups that stand together in both dialogs.
    QFormLayout* form() const { return m_form; }
    void addDayRows(const char* dayCaption, const char* numberCaption);
    void addPayerRows(const char* caption, int width);
    void addBalanceRows();
    void addAmountRows(const char* credit, const char* debit);
    void addCostRows(const char* noteCaption);
    // Once the rows stand: the fields, belowFields (if any) and the buttons placed, the
    // buttons, the checks on leaving a field and the charges pop-up hooked up.
    void finish(QWidget* belowFields = nullptr);
    // The fields in the order Tab and Enter go through them, "Elfogad" and "Mégsem" after.
    void setRoad(const QList<QWidget*>& fields);

    // The day of the item (of its head), for the balances and the charges.
    virtual QDate day() const = 0;
    // Reads the dialog's own lookup lists (errors thrown).
    virtual void readLists() {}
    // The payer list was read again.
    virtual void payerListChanged() {}
    // A payer with a unit was chosen (its cost centre already set, its balances read next).
    virtual void unitPayerChosen() {}
    // The default note was just written: invoice tells whether the payer is an invoice.
    virtual void noteDefaulted(bool invoice) { Q_UNUSED(invoice); }
    virtual bool CheckFields() = 0;
    // Saves the checked input; returns the item's id (a refusal thrown).
    virtual int save() = 0; // checked against the item's version when it is changed
    // What the save holds before the item's row: the lock order of every road of its book.
    virtual void holdFirst() {}
    // Re-reads the window's lists after a save, also after a refused one (saved false, id
    // the edited item's or 0).
    virtual void reReadLists(int id, bool saved) = 0;

    void reject() override;
    bool refuse(QWidget* field, const QString& text);
    int payerRow() const; // the Tulaj row of the chosen payer, -1 for none
    QVariant payer(const char* field) const;
    bool isOwners() const;
    QString invoiceKind() const; // of the reference type: 'B', 'K', empty for owners
    bool locatePayer(const char* f1, const QVariant& v1, const char* f2, const QVariant& v2);
    QString sideCode() const;
    void setSide(const QString& tk);
    // A new item: the shared fields emptied, the owners listed.
    void clearShared();
    // The stored item of the row (read through value): the shared fields filled, its payer
    // searched among the open and then the ended payers.
    void fillShared(const std::function<QVariant(const char*)>& value);
    // Changing the current item of items (a row of table): its version read, the list read
    // again first when it is older than the row. refill fills the dialog from the list again
    // (after the user took the values another desk saved meanwhile).
    void beginChange(Dataset* items, const char* table, std::function<void()> refill);
    // The shared fields of the item to save.
    template <class Item> void takeShared(Item& it) const
    {
        it.id = EditMode == 2 ? m_itemId : 0;
        it.pontId = EditMode == 2 ? m_pontId : 0;
        it.kartonId = EditMode == 2 ? m_kartonId : 0;
        it.tetel = int(tetelValue());
        if (payerRow() >= 0) {
            it.albId = payer("ALBID").toInt();
            it.lakoId = payer("LAKOID").toInt();
            it.partnerId = payer("PARTNERID").toInt();
            it.szlaEv = payer("SZLAEV").toInt();
            it.szlaId = payer("SZLAID").toInt();
            it.mps = payer("MPS").toString();
        } else if (const QString kind = invoiceKind(); !kind.isEmpty()) {
            it.mps = kind; // refused by the save: the invoice is missing
        }
        it.ft = ftValue();
        it.tkjel = sideCode();
        it.megj = megjText();
        it.jogcimId = lookupKey(jogcim);
        it.ktgh = lookupKey(Koltseghely);
        it.msz = lookupKey(Munkaszam);
    }
    void refillPopup();
    void closePopup();
    ExitChecks* m_exits = nullptr;

private:
    double tetelValue() const;
    double ftValue() const;
    QString megjText() const;
    static int lookupKey(const DbLookupCombo* c); // 0: none
    const Kind& m_kind;
    QVBoxLayout* m_top = nullptr;
    QFormLayout* m_form = nullptr;
    int m_itemId = 0;
    int m_pontId = 0;
    int m_kartonId = 0;
    std::unique_ptr<BnkDialogs::ChargesPopup> m_popup;
    RowStamp m_stamp;
    QPointer<Dataset> m_stampItems;
    std::function<void()> m_refill;
};

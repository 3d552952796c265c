#pragma once

#include "cashbank/bnkstatement.h"

#include <QDate>
#include "core/rowstamp.h"

#include <QDialog>

class Dataset;
class DateEdit;
class DbLookupCombo;
class ExitChecks;
class QCheckBox;
class QPushButton;
class QToolButton;
class TNumEdit;

// What the bank statement head and the cash day dialogs share: the account (cash desk), the
// day, the number and the balances of one head, the proposals of number and opening balance
// for a new head, the checks on leaving a field and the save with the re-chaining of the
// balances. The caller sets Heads (its list of heads), calls Fill(true) for a new head or
// Fill(false) for the list's current row, and shows the dialog modally; the dialog re-reads
// the list itself. The dialogs differ in data only (Kind).
class CashBankHeadDialog : public QDialog
{
    Q_OBJECT
public:
    struct Kind {
        bool cash; // a cash day (else a bank statement)
        const char* title;
        int minimumWidth; // 0: as the fields need
        const char* deskCaption;
        const char* dayCaption;
        const char* numberCaption;
        const char* creditCaption;
        const char* debitCaption;
        // The opening balance and the totals are typed in: a typed opening balance stays
        // while the account and the day stay, and leaving the day proposes a number only
        // when there is none (else the totals come from the items and are only shown).
        bool amountsTyped;
        bool postedShown;         // "Könyvelve" is shown (never editable)
        const char* requiredNote; // below the fields (nullptr: none)
        const char* desksSql;     // the condominium's accounts (one parameter: THAZID)
        const char* deskNameField;
        int pickerRight; // the right that shows the accounts' "..." button
        void (*pick)(QDialog* parent, Dataset* desks, DbLookupCombo* desk);
        QString (*checkDesk)(int bankId);
        QString (*checkDay)(const QDate& day, const QDate& kezelesKezd, int ev);
        QString (*checkNumber)(int naplo);
        bool (*dayTaken)(int thazId, int ev, int bankId, const QDate& day, int exceptId);
        const char* dayTakenText; // followed by the account's name
        bool dayNeedsDesk;        // leaving the day without an account is refused
        bool numberBeforeDay;     // the OK checks the number before the day
        // The save with the re-chaining of the balances, in one transaction.
        int (*insert)(const BnkStatement::Head& h, int thazId);
    };

    ~CashBankHeadDialog() override;

    Dataset* Heads = nullptr;
    void Fill(bool isNew);

    QWidget* p = nullptr; // the fields
    DbLookupCombo* bankid = nullptr;
    QToolButton* deskBtn = nullptr;
    DateEdit* Bankdatum = nullptr;
    TNumEdit* banknaplo = nullptr;
    TNumEdit* nyito = nullptr;
    TNumEdit* tartozik = nullptr;
    TNumEdit* kovetel = nullptr;
    TNumEdit* Zaro = nullptr;
    QCheckBox* Konyvelt = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;
    Dataset* Desks = nullptr; // the condominium's accounts (cash desks)

    int EditMode = 0; // 0 idle, 1 new head, 2 the current head
    int PrevBankId = 0;
    QDate PrevDate;
    // The account and day of the last proposal, and what it proposed.
    std::pair<int, QDate> m_proposedFor;
    qint64 m_proposedNaplo = 0;
    double m_proposedNyito = 0;

public Q_SLOTS:
    void FormCreate();
    void bankidEnter();
    void BankdatumEnter();
    bool bankidExit();
    bool BankdatumExit();
    bool banknaploExit();
    void nyitoChange();
    void OKbtnClick();
    void CancelbtnClick();
    void deskBtnClick();

protected:
    CashBankHeadDialog(QWidget* parent, const Kind& kind);
    bool eventFilter(QObject* o, QEvent* e) override;
    void reject() override;

private:
    bool CheckFields();
    bool refuse(QWidget* field, const QString& text);
    int deskId() const;
    void propose(bool numberAlways);
    // The fields from the list's current head.
    void showHead();
    // A save refused as the head stands now (closed, posted or deleted meanwhile): told, the
    // list read again, the dialog kept with the input.
    void refusedAsItStands(const QString& how);
    const Kind& m_kind;
    RowStamp m_stamp; // the head as read when its edit began
    int m_currentId = 0;
    ExitChecks* m_exits = nullptr;
};

#pragma once

#include "core/rowstamp.h"
#include "masterdata/jogcimrules.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QSet>

class Dataset;
class DbLookupCombo;
class QLabel;
class QLineEdit;
class QPushButton;
class TNumEdit;

// The editor of one legal title and its posting rules (bank row, cash row, rows 1 to 5), on
// the current row of the data module's Jogcim_view. The accounts are journal-ledger rows in
// single-entry books and posting accounts of the chart in double-entry books; a title keeps
// no mark of the kind, so keys saved under the other kind are shown as they are found (a
// warning says so) and stored unchanged unless the user changes them.
class TFrmJogCimkrb : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmJogCimkrb(QWidget* parent = nullptr);
    ~TFrmJogCimkrb() override;

    QLineEdit* kod = nullptr;
    QLineEdit* nev = nullptr;
    DbLookupCombo* tipus = nullptr;
    DbLookupCombo* Ktgnem = nullptr;
    DbLookupCombo *BnkFkv = nullptr, *BnkTk = nullptr;
    TNumEdit* bnkszaz = nullptr;
    DbLookupCombo *PztFkv = nullptr, *Pzttk = nullptr;
    TNumEdit* PztSzaz = nullptr;
    DbLookupCombo *fkv1 = nullptr, *fkv2 = nullptr, *fkv3 = nullptr, *fkv4 = nullptr,
                  *fkv5 = nullptr;
    DbLookupCombo *TK1 = nullptr, *tk2 = nullptr, *tk3 = nullptr, *tk4 = nullptr, *tk5 = nullptr;
    TNumEdit *szaz1 = nullptr, *szaz2 = nullptr, *szaz3 = nullptr, *szaz4 = nullptr,
             *szaz5 = nullptr;
    QPushButton* OKbtn = nullptr;     // "Elfogad"
    QPushButton* Cancelbtn = nullptr; // "Mégsem"

    // The row's controls by index (JogcimRules::kBank, kCash, kFirstPosting + n).
    DbLookupCombo* fkv(int row) const { return m_fkv[row]; }
    DbLookupCombo* tk(int row) const { return m_tk[row]; }
    TNumEdit* szaz(int row) const { return m_szaz[row]; }

    // New (blank) or the current row of Jogcim_view.
    void Fill(bool isNew);
    bool isNew() const { return m_new; }
    // The text of the warning about account keys the current kind's lists lack; empty when
    // every stored key is found.
    const QString& otherKindWarning() const { return m_warning; }

    // The rows as the panel holds them (an account left as the title had it counts as
    // chosen).
    QList<JogcimRules::Rule> rules() const;
    QVariant accountKey(int row) const;

    // The checks of leaving a field; each returns false after refusing.
    bool kodExit();
    bool nevExit();
    bool tipusExit();
    bool KtgnemExit();
    bool fkvExit(int row);
    bool tkExit(int row);
    bool CheckFields();

    // The lists, rebuilt as the fields are entered.
    void rebuildCostTypes();
    void rebuildBankList();
    void rebuildCashList();
    void rebuildPostingList();

public Q_SLOTS:
    void OKbtnClick();
    void CancelbtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    RowStamp m_stamp; // the title as read when its edit began
    void buildRow(int row, class QGridLayout* grid, int line, const QString& sideName);
    void watch(QWidget* w);
    void fieldLeft(QWidget* field);
    bool runCheckOf(QWidget* field);
    bool refuse(QWidget* field, const QString& text);
    void refocus(QWidget* field);
    QVariant groupKindOf(const QVariant& ktgnemId, bool* noCostType) const;
    void findOtherKindKeys();
    // Single entry: the column of a journal-ledger row (0 when the key is none of them), and
    // whether the key is a row of a money column.
    int columnOf(const QVariant& key) const;
    bool isMoneyRow(const QVariant& key) const;
    void takeRowSides(QList<JogcimRules::Rule>& rs) const;
    // Asks about a title whose items would be refused at posting; false: the user said no.
    bool unpostableConfirmed(const QList<JogcimRules::Rule>& rs);
    void closeLists();

    bool m_new = true;
    bool m_double = false;
    bool m_closed = false;
    bool m_warned = false;
    bool m_refocusing = false;
    int m_checkGeneration = 0;
    QPointer<QWidget> m_pending;
    QString m_warning;
    DbLookupCombo* m_fkv[JogcimRules::kRows] = {};
    DbLookupCombo* m_tk[JogcimRules::kRows] = {};
    TNumEdit* m_szaz[JogcimRules::kRows] = {};
    // The keys the title had, kept while the user leaves an account untouched.
    QVariant m_storedKey[JogcimRules::kRows];
    QVariant m_storedType;
    QSet<DbLookupCombo*> m_touched;
    Dataset* m_costTypes = nullptr;
    Dataset* m_rows = nullptr;      // single entry: every journal-ledger row
    Dataset* m_bankRows = nullptr;  // single entry: the bank or counter rows
    Dataset* m_cashRows = nullptr;  // single entry: the cash or counter rows
    QHash<qint64, QVariant> m_groupKind;  // cost type -> kind of its group
    QSet<qint64> m_groupless;             // cost types without a group
};

#pragma once

#include <QDialog>

class Dataset;
class QLabel;
class QLineEdit;
class QToolButton;
class TMTDBGrid;

// "Bank könyvelése": the bank statements of the current condominium in the working year
// (upper grid) with the items of the current one (lower grid). While it is open it sets the
// data module's BnkSum and Bnk to its own queries and gives them back when it closes.
class TFrmBnk : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmBnk(QWidget* parent = nullptr);
    ~TFrmBnk() override;

    TMTDBGrid* Gridf = nullptr;
    TMTDBGrid* Gridt = nullptr;
    QToolButton *first = nullptr, *prior = nullptr, *next = nullptr, *last = nullptr;
    QToolButton *newBtn = nullptr, *edit = nullptr, *View = nullptr, *del = nullptr;
    QToolButton *cls = nullptr, *knyv = nullptr, *Back = nullptr;
    QToolButton *Tfirst = nullptr, *Tprior = nullptr, *Tnext = nullptr, *tlast = nullptr;
    QToolButton *Tnew = nullptr, *TEdit = nullptr, *tview = nullptr, *tdel = nullptr;
    QLineEdit* sumjovairas = nullptr;
    QLineEdit* sumterheles = nullptr;
    QLabel* KeresLabel = nullptr;
    QLineEdit* Kereses = nullptr;

    Dataset* BnkSum = nullptr; // the data module's, while the window is open
    Dataset* Bnk = nullptr;

    void ShowItemTotals(int headId);

public Q_SLOTS:
    void FormCreate();
    void FormActivate();
    void FormClose();
    void AfS();
    void AftScr();
    void newClick();
    void editClick();
    void ViewClick();
    void delClick();
    void clsClick();
    void knyvClick();
    void backClick();
    void TnewClick();
    void TEditClick();
    void tviewClick();
    void tdelClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void done(int r) override;
    void showEvent(QShowEvent* e) override;

private:
    void openItem(bool isNew, bool viewOnly);
    void openHead(bool isNew, bool viewOnly);
    void reReadHeads(int positionOn);
    bool headClosedOrPosted() const;
    void clearSearch();
    QString m_bnkSumSql;
    QString m_bnkSql;
    bool m_closed = false;
};

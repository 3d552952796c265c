#pragma once

#include "documents/ktgterv.h"
#include "documents/rptktgnt.h"

#include <QDialog>
#include <QList>

class Dataset;
class ExitChecks;
class QCheckBox;
class QComboBox;
class QPushButton;
class QTableWidget;
class TMTDBGrid;

// "Költségtervezés": the cost plan of the current condominium for a chosen year, with the
// summary per main group, the balance row, the refresh of the year's actuals, the row
// editor, the deletion of a row and the two printouts.
class TFrmKtgterv : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmKtgterv(QWidget* parent = nullptr); // FormCreate

    QComboBox* Targyev;     // "Tárgyév:"
    TMTDBGrid* Sumgrid;     // "Összesítve:"
    QTableWidget* sg;       // the balance row under the summary
    TMTDBGrid* Grid;        // "Költségnemenként:"
    QList<QCheckBox*> c;    // c1..c7: the printed columns
    QPushButton* edit;      // "Költségadatok beállítása"
    QPushButton* del;       // "Költségnem törlése"
    QPushButton* OKbtn;     // "Listáz"
    QPushButton* BitBtn1;   // "Terv lebontás"
    QPushButton* akt;       // "Tárgyévi tény aktualizálása"
    QPushButton* Cancelbtn; // "Bezár"
    Dataset* ktgt;
    Dataset* KtgSum;
    Dataset* Ktgelt;

    // The year step: the plan, the summary and the balance of the chosen year. False (with
    // the message shown) when no year is chosen.
    bool TargyevExit();
    int year() const;
    const Ktgterv::Opening& opening() const { return m_opening; }
    // The texts of the balance row's cells 1..6 (empty for 4 and 5).
    QString balanceText(int cell) const;
    // The summary row of main group 0 (zeros without one) and the ticked columns.
    KtgntLists::Coverage coverage() const;
    QList<bool> printedColumns() const;

public Q_SLOTS:
    void aktClick();
    void editClick();
    void delClick();
    void OKbtnClick();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void fillBalance();
    void setTitles(int y);

    int m_thazId;
    bool m_activated = false;
    Ktgterv::Opening m_opening;
    ExitChecks* m_checks;
};

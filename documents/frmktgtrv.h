#pragma once

#include <QDialog>

class Dataset;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TNumEdit;
class ExitChecks;

// "Költségtervezési sorok beállítása": the figures of one plan row, the next year's plan
// from the multiplier and the rounding, for this row or for every row of the year.
class TFrmKtgTrv : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmKtgTrv(QWidget* parent = nullptr);

    Dataset* Kt;            // the plan row being edited
    QLineEdit* targyev;     // "Tárgyév:"
    QLineEdit* ktgnev;      // "Költségnem:"
    TNumEdit* eteny;        // "Előző évi tény:"
    TNumEdit* terv;         // "Tárgyévi terv:"
    TNumEdit* teny;         // "Tárgyévi tény:"
    TNumEdit* tervszorzo;   // "Terv szorzó %:"
    TNumEdit* iaterv;       // "Következő évi terv:"
    QSpinBox* trvd;         // "Következő évi terv kerekítése:"
    QCheckBox* all;         // every cost type of the year
    QPushButton* OKbtn;     // "Elfogad"
    QPushButton* Cancelbtn; // "Mégsem"

    // Opens Kt on plan row `id`; false when there is no such row.
    bool load(int id);
    // Copies Kt's row into the fields (the flag makes no difference).
    void Fill(bool flag = false);

public Q_SLOTS:
    void tervszorzoExit();
    void trvdChange();
    void iatervExit();
    void OKbtnClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    ExitChecks* m_checks;
};

#pragma once

#include "documents/keskam.h"
#include "reports/perioddialog.h"

#include <QDialog>

class DateEdit;
class Dataset;
class DbLookupCombo;
class QLabel;
class QMenu;
class QSpinBox;
class NavBar;
class QToolButton;
class TMTDBGrid;

// "Időszak megadása" of the interest charge: the period, the charge date, the payment
// deadline, the minimum interest and the legal title. The lists use its two period fields
// alone.
class TFrmKamIdo : public PeriodDialog
{
    Q_OBJECT
public:
    explicit TFrmKamIdo(QWidget* parent = nullptr);
    ~TFrmKamIdo() override;

    DateEdit* Td; // "Terhelés dátuma:"
    DateEdit* Fh; // "Fizetési határidő"
    QSpinBox* Kt; // the minimum
    DbLookupCombo* Jogcimid;

    // Only the two period fields stay visible.
    void showPeriodOnly();
    // The charge as entered (the bookkeeping kind of the working context).
    Keskamt::Charge charge() const;

    // Run by "Elfogad" once the fields pass their checks; the dialog closes only when it
    // returns true, so a refused or failed charge keeps the input for another try.
    void setOnAccept(std::function<bool(const Keskamt::Charge&)> onAccept);

    // Shows the dialog modally; the result of exec().
    int execute();
    // Test seam: what execute() does instead of showing the dialog (none: exec()).
    static void setExecHook(std::function<int(TFrmKamIdo&)> hook);

public Q_SLOTS:
    void OKbtnClick() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* m_chargeFields;
    bool m_periodOnly = false;
    std::function<bool(const Keskamt::Charge&)> m_onAccept;
};

// "Késedelmi kamat terhelés": the charged periods of the current condominium with their
// totals and, for the chosen period, every owner's charge; charging a period, deleting the
// charges of a period, and the interest lists and letters.
class TFrmKeskamt : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmKeskamt(QWidget* parent = nullptr);
    ~TFrmKeskamt() override;

    Dataset* Tbl;
    Dataset* Detail;
    TMTDBGrid* Grid;
    TMTDBGrid* KrtGrid;
    QToolButton* SpeedButton1;
    QToolButton* del;
    QToolButton* SpeedButton2;
    QToolButton* back;
    QToolButton* Dprint;
    NavBar* nav = nullptr;
    NavBar* krtNav = nullptr;
    QMenu* Pm;
    QMenu* Pm2;
    QAction* Kamatterhelestetelesszamitasa;
    QAction* Albintlistaitem;
    QAction* Sumlstitem;
    QAction* Level1;
    QAction* LevelIdoszakos;

public Q_SLOTS:
    void SpeedButton1Click();
    void delClick();
    void SumlstClick();
    void Albintlista();
    void Level1Click();
    void LevelIdoszakosClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Charges the period of the dialog; false when it is refused or fails (the dialog
    // stays open).
    bool chargePeriod(QWidget* dialog, const Keskamt::Charge& c);
    void openPeriods();
    void TblAfterScroll();
    void followButtons();
    int currentAlb() const;
    int currentLako() const;

    int m_thazId;
};

#pragma once

#include "core/rowstamp.h"
#include "platform/report/numberformat.h"

#include <QDate>
#include <QDialog>

class Dataset;
class DateEdit;
class DbLookupCombo;
class ExitChecks;
class QLabel;
class QPushButton;
class QToolButton;
class RadioGroup;
class TNumEdit;

// The price picker of the meter readings: the service-fee window as a picker on the fee
// type (and the price row, when known). False without the right (its message shown); else
// *ar and *dijId take the row current when it closed (0 and 0 on an empty list).
bool pickFeePrice(QWidget* owner, int dijtipKod, int dijId, double* ar, int* pickedId);
// A number field of the meter dialogs: 8 characters typed, or shown only.
TNumEdit* meterNumberEdit(QWidget* parent, NumberFormat::Kind kind, bool readOnly);

// "Óraállás": one reading of a unit meter, new (EditMode 1), changed (2) or viewed. The day
// check, the previous reading and the price follow the reading date when it is left, and
// "Elfogad" runs them again for a date or meter that changed since, so a reading is never
// saved with a stale previous reading or price or on a day that has one already. A posted
// reading is not changed.
class TFrmalmeroAllas : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmalmeroAllas(QWidget* parent = nullptr); // FormCreate

    Dataset* AllasList = nullptr;
    int OraId = 0;
    QString MeText;
    int EditMode = 0;

    QWidget* Panel1 = nullptr;
    RadioGroup* kv = nullptr;
    Dataset* Oralist = nullptr;
    DbLookupCombo* Tulaj = nullptr;
    DateEdit* Leolv_date = nullptr;
    TNumEdit* Allas = nullptr;
    DateEdit* utleolvdate = nullptr;
    DateEdit* Rogzit_date = nullptr;
    TNumEdit* utoraallas = nullptr;
    TNumEdit* Egysegar = nullptr;
    QToolButton* btn = nullptr;
    TNumEdit* kulonbozet = nullptr;
    TNumEdit* ertek = nullptr;
    QLabel *me1 = nullptr, *me2 = nullptr, *me3 = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;

    void Fill(bool isNew);
    // The meter chosen in Tulaj (0 for none).
    int chosenMeter() const;

public Q_SLOTS:
    void kvClick();
    void EgysegarChange();
    bool Leolv_dateExit();
    bool AllasExit();
    bool Rogzit_dateExit();
    void btnClick();
    void OKbtnClick();
    void CancelbtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    RowStamp m_stamp; // the reading as read when its edit began
    // The previous reading of the date and meter.
    void readPrevious();
    // False when another reading of the meter has the date (shown, focus on the date).
    bool dayFree();
    // The price of the day; false on a database error (shown).
    bool refreshPrice();
    bool focusOn(QWidget* w) const;

    bool m_filling = false;
    bool m_deadlineFollows = true;
    int readingId() const;

    ExitChecks* m_exit = nullptr;
    QDate m_refreshedDay; // the date and meter the previous reading was read for
    int m_refreshedMeter = 0;
    QDate m_pricedDay; // ... and the price
    int m_pricedMeter = 0;
};

#pragma once

#include "core/rowstamp.h"

#include <QDate>
#include <QDialog>

class DateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TNumEdit;

// End of a person's relationship to a unit: records the end date, the unit's balance of the
// person at that date and the reason; in its change-or-restore form changes the stored end
// or removes it. The caller fills the public values and the controls, shows it modally and
// re-reads its lists when it ends with Accepted.
class TFrmJogEnd : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmJogEnd(QWidget* parent = nullptr);

    int JogvegId = 0; // 0 or less: a new end
    // A stored end as read when the dialog was filled, checked at the save (empty: new).
    RowStamp Stamp;
    int AlbId = 0;
    int LakoId = 0;
    int AlkId = 0;
    QDate JogStart;

    QLabel* Nev = nullptr;
    DateEdit* Jogend = nullptr;
    TNumEdit* egal = nullptr;
    QPlainTextEdit* ok = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;
    QPushButton* Restorebtn = nullptr;

    // The change-or-restore form of an ended relationship.
    void setChangeForm();

public Q_SLOTS:
    void JogendExit();
    void OKbtnClick();
    void CancelbtnClick();
    void RestorebtnClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

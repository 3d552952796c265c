#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;

// Writes the 5-forint cash rounding setting (0 off, 1 on) into GLOBAL 'kerekites' and, when
// that succeeded, into KerekitesBe. Throws DbError when the write fails.
void SaveKerekites(int index);

// "Kerekítés beállítása": switches the cash rounding of owners' charges.
class TfrmKerekites : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmKerekites(QWidget* owner = nullptr);

    QGroupBox* RadioGroup1 = nullptr;
    QRadioButton* Kikapcsolva = nullptr; // item 0
    QRadioButton* Bekapcsolva = nullptr; // item 1
    QPushButton* Mentes = nullptr;
    QPushButton* Vissza = nullptr;

    int itemIndex() const;
    void setItemIndex(int index);

public Q_SLOTS:
    void FormActivate();
    void MentesClick();

protected:
    void showEvent(QShowEvent* e) override;
};

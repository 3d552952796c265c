#pragma once

#include "core/dataset.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

// The sheet of charges to be typed: one row per unit with the chosen legal title and
// validity, the amount left 0 for the user. Its columns are what the charge import reads.
namespace ChargeSheet
{

inline constexpr char kListName[] = "EXCEL import";

// Opens ds on the units of the sheet (of the unit character jellegId only, when not 0),
// ordered by the condominium's address, staircase, floor, door and name.
void open(Dataset& ds, int eloirId, const QString& eloirSzoveg, int jellegId, const QDate& tol,
          const QDate& ig);

} // namespace ChargeSheet

// "Előírás választás": the legal title, unit character and validity of a new charge sheet.
class TfrmEloirval : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEloirval(QWidget* owner = nullptr);

    QComboBox* ELOIR_ID;
    QComboBox* AlbInfo_JELLEG_ID;
    QDateEdit* Datumtol;
    QDateEdit* Datumig;
    QPushButton* OKbtn;
    QPushButton* Cancelbtn;

    int EloirId = 0;
    QString EloirSzoveg;
    int JellegId = 0;

public Q_SLOTS:
    void ELOIR_IDClick(int index);
    void AlbInfo_JELLEG_IDClick(int index);

private:
    Dataset m_jogcim;
    Dataset m_jelleg;
};

// "Előírás import EXCELből": makes the charge sheet or imports a filled one.
class TfrmEloimport : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmEloimport(QWidget* owner = nullptr);

    QPushButton* BitBtn1; // "EXCEL tábla előállítása"
    QPushButton* BitBtn2; // "Előírás import"
    QPushButton* BitBtn3; // "Vissza"

public Q_SLOTS:
    void BitBtn1Click();
    void BitBtn2Click();
};

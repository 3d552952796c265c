#pragma once

#include <QDialog>
#include <QString>

class Dataset;
class DbLookupCombo;
class QLineEdit;
class QPushButton;

// "Kiegészíő adatok listája": the supplementary answers of the condominium or of one unit,
// all of them, those of one question, or those holding a piece of text, to a spreadsheet or
// to the printed list.
class TfrmTHKiegprm : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTHKiegprm(QWidget* parent = nullptr);
    ~TfrmTHKiegprm() override;

    int AlbId = 0;     // the unit; 0 or less: the condominium's own answers
    QString UnitLine;  // printed under the heading for a unit
    QString OwnerLine; // printed below it

    QLineEdit* Edit1 = nullptr;     // "Adatrészlet"
    DbLookupCombo* tips = nullptr;  // "Adat típusa"
    QPushButton* BitBtn1 = nullptr; // "OK"
    QPushButton* BitBtn2 = nullptr; // "Vissza"

    Dataset* qTips = nullptr;
    Dataset* qSel = nullptr; // the selection

public Q_SLOTS:
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void done(int r) override;
};

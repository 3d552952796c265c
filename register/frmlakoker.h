#pragma once

#include <QDialog>

class Dataset;
class QLineEdit;
class QPushButton;
class TMTDBGrid;

// "Lakó keresés": finds a person-unit relationship of the current condominium. The caller
// shows it modally and reads AlbId, LakoId and AlkId afterwards (all 0 when nothing was
// returned).
class TfrmLakoker : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLakoker(QWidget* parent = nullptr);
    ~TfrmLakoker() override;

    int AlbId = 0;
    int LakoId = 0;
    int AlkId = 0;

    QLineEdit* Edit1 = nullptr; // "Név / Cég"
    QLineEdit* Edit9 = nullptr; // "Cégvezető"
    QLineEdit* Edit2 = nullptr; // "Lakcím"
    QLineEdit* Edit3 = nullptr; // "Értesítési cím"
    QLineEdit* Edit4 = nullptr; // "Házszám"
    QLineEdit* Edit5 = nullptr; // "Emelet"
    QLineEdit* Edit6 = nullptr; // "Ajtó"
    QLineEdit* Edit7 = nullptr; // "Albetétszám"
    QLineEdit* Edit8 = nullptr; // "Helyrajziszám"
    TMTDBGrid* Grid = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Keress!"
    QPushButton* BitBtn2 = nullptr; // "Beállítások törlése"
    QPushButton* BitBtn3 = nullptr; // "Vissza"
    Dataset* qryKereso = nullptr;

public Q_SLOTS:
    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();

private:
    QList<QLineEdit*> edits() const; // in the order of the criteria
};

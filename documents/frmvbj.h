#pragma once

#include <QDialog>

class Dataset;
class DbLookupCombo;
class ExitChecks;
class QLineEdit;
class QPushButton;
class TNumEdit;

// "Vegyes bizonylat tétel karbantartás" of a title voucher: one amount of a legal title,
// split into items by the title's posting rules. Use: set Vef (the heads, standing on the
// voucher), Vet (its items) and Vj (its titles, standing on the title to show), call
// Fill(true) for a new amount or Fill(false) to show the current title, exec(). For viewing
// call ViewOnly() after Fill(false). Generated items leave Vef, Vet and Vj re-read on the
// voucher and the title; a refused or failed save keeps the dialog open with the input.
class TFrmVBJ : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmVBJ(QWidget* parent = nullptr);
    ~TFrmVBJ() override;

    Dataset* Vef = nullptr;
    Dataset* Vet = nullptr;
    Dataset* Vj = nullptr;
    void Fill(bool isNew);
    void ViewOnly();

    int EditMode = 0; // 0 idle, 1 new title amount, 2 the current title

    QWidget* p = nullptr; // the fields
    QLineEdit* Vbdat = nullptr;
    QLineEdit* ParentId = nullptr;
    DbLookupCombo* JogcimId = nullptr;
    TNumEdit* Ft = nullptr;
    QLineEdit* Megj = nullptr;
    QPushButton* OKbtn = nullptr;
    QPushButton* Cancelbtn = nullptr;
    Dataset* KJogcim = nullptr;

public Q_SLOTS:
    bool JogcimIdExit();
    bool FtExit();
    void OKbtnClick();
    void CancelbtnClick();

protected:
    void reject() override;

private:
    bool refuse(QWidget* field, const QString& text);
    ExitChecks* m_exits = nullptr;
};

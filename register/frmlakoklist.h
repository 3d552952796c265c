#pragma once

#include <QDialog>

class Dataset;
class QCheckBox;
class QLineEdit;
class QToolButton;
class TMTDBGrid;

// Picker of a recorded person: the persons of the current condominium (one row per
// relationship) or every person. The caller reads Cancelled and the current row of
// TblLakokList.
class TFrmLakokList : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmLakokList(QWidget* parent = nullptr);

    bool Cancelled = true;
    Dataset* TblLakokList = nullptr;

    TMTDBGrid* MTDBGrid1 = nullptr;
    QToolButton *first = nullptr, *prior = nullptr, *next = nullptr, *last = nullptr;
    QToolButton* sb_AlbInfo_back = nullptr; // "Választ"
    QToolButton* SpeedButton1 = nullptr;    // "Mégsem"
    QCheckBox* CheckBox1 = nullptr;         // "Összes lakó"
    QLineEdit *Nev = nullptr, *Tel = nullptr, *Irszam = nullptr, *Varos = nullptr, *Cim = nullptr,
              *Email = nullptr;

public Q_SLOTS:
    void CheckBox1Click();
    void sb_AlbInfo_backClick();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void TblLakokListAfterScroll();
    void Fill();
    // Every person, or the condominium's (read again after "all" is cleared).
    void openList(bool all, bool afterClearing);
    bool m_cleared = false;
};

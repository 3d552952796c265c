#pragma once

#include <QDialog>

class Dataset;
class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class NavBar;
class QToolButton;
class TMTDBGrid;

// "Késedelmi kamat számolása": the owners of the current condominium with the computed
// interest lines of the chosen one and their total; the computation for the whole house and
// the three interest lists.
class TFrmKeskam : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmKeskam(QWidget* parent = nullptr);
    ~TFrmKeskam() override;

    Dataset* Tbl;
    Dataset* Keskam;
    TMTDBGrid* Grid;
    TMTDBGrid* KrtGrid;
    QToolButton* SpeedButton1;
    QToolButton* SpeedButton2;
    QToolButton* back;
    NavBar* nav = nullptr;
    NavBar* krtNav = nullptr;
    QLabel* Osszesen; // the total of the owner's interest
    QProgressBar* Pbar;
    QMenu* Pmact;
    QAction* Mindenki1;
    QAction* Aktv1;
    QAction* NemAktv1;
    QMenu* PmLista;
    QAction* Tlst;
    QAction* Alllst;
    QAction* Sumlst;

public Q_SLOTS:
    void SpeedButton1Click();
    void TlstClick();
    void AlllstClick();
    void SumlstClick();
    void Mindenki1Click();
    void Aktv1Click();
    void NemAktv1Click();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void TblAfterScroll();
    void tick(QAction* item);

    int m_thazId;
    bool m_following = true;
};

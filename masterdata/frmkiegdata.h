#pragma once

#include <QDialog>

class Dataset;
class QPushButton;
class TMTDBGrid;
class NavBar;

// "Kiegészítő adatok": the supplementary data types above the choices of the current type.
// Types and choices are added and changed through their dialogs; they are never deleted.
class TfrmKiegdata : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmKiegdata(QWidget* parent = nullptr);
    ~TfrmKiegdata() override;

    Dataset* qryKiegtips = nullptr;
    Dataset* qryKiegValasz = nullptr;
    TMTDBGrid* GridTipus = nullptr;
    TMTDBGrid* GridValasz = nullptr;
    NavBar* tipusNav = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Új típus"
    QPushButton* BitBtn2 = nullptr; // "Típus javítás"
    QPushButton* BitBtn3 = nullptr; // "Típus törlés"
    QPushButton* BitBtn4 = nullptr; // "Vissza"
    NavBar* valaszNav = nullptr;
    QPushButton* BitBtn5 = nullptr; // "Új válasz"
    QPushButton* BitBtn6 = nullptr; // "Javítás"
    QPushButton* BitBtn7 = nullptr; // "Törlés"

public Q_SLOTS:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();

protected:
    void done(int r) override;

private:
    void qryKiegtipsAfterScroll();
    void editType(int mode);
    void editChoice(int mode);
    void requeryTypes(int tipsId);

    bool m_closed = false;
};

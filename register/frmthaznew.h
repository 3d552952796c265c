#pragma once

#include "register/thaz.h"

#include <QDialog>

class DateEdit;
class ExitChecks;
class LookupCombo;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;
class RadioGroup;
class RegisterEditor;
class THazMerokPage;

// "Társasház Lista": the condominiums' data sheet over the shared list of the data module.
// Adds, changes and deletes condominiums, picks the current one and opens the windows of a
// condominium from its side bar. In first-house mode (no condominium yet) only "Új" and
// "Vissza" work, until the first condominium is saved.
class TFrmTHazNew : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmTHazNew(QWidget* parent = nullptr); // FormCreate

    int StartPage = 0;        // side-bar item chosen at activation (0 data sheet)
    bool FirstHouseMode = false;

    enum SideItem { Info = 0, Folyoszamlak, Eloirasok, Merook, Koltseghely, Kiegeszito };

    // Components
    QListWidget* DCOutBarTHaz = nullptr;
    QStackedWidget* PC = nullptr;
    QWidget* ts_THazAdat = nullptr;
    THazMerokPage* ts_THazMerok = nullptr;
    QWidget* Panel3 = nullptr;
    LookupCombo* DBTHaz = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit *eb_TH_Kod = nullptr, *eb_TH_Nev = nullptr, *me_TH_Irszam = nullptr,
              *eb_TH_Varos = nullptr, *eb_TH_Utca = nullptr, *eb_TH_Haz = nullptr,
              *me_TH_Adoszam = nullptr, *eb_TH_TB_Szam = nullptr, *eb_TH_HRSz = nullptr,
              *eb_TH_Tul_Hanyad = nullptr, *eb_TH_Sum_THanyad = nullptr,
              *eb_TH_TeruletL = nullptr, *eb_TH_TeruletNL = nullptr, *eb_TH_DarabL = nullptr,
              *eb_TH_DarabNL = nullptr, *eb_TH_Lakok = nullptr, *eb_TH_TUL_LAP = nullptr,
              *eb_TH_Koz_Kep_Nev = nullptr, *eb_TH_Koz_Kep_Cim = nullptr,
              *eb_TH_Koz_Kep_Tel = nullptr;
    RadioGroup* FKV_TIPUS = nullptr;
    RadioGroup* lksz = nullptr;
    DateEdit *dtp_Kezeles_Kezd = nullptr, *Dtp_szerzodes_datuma = nullptr,
             *dtp_Kezeles_Vege = nullptr;
    QWidget* Nav = nullptr;
    QToolButton *THazAdatnew = nullptr, *THazAdatedit = nullptr, *THazAdatdel = nullptr,
                *THazAdatback = nullptr;
    QWidget* nav2 = nullptr;
    QPushButton *THazAdatOKbtn = nullptr, *THazAdatCancelbtn = nullptr;

    int editMode() const;
    // The sheet as typed.
    THaz::Record record() const;
    // The page name in place of the caption's text before its first dash.
    static QString PageCaption(const QString& caption, const QString& page)
    {
        return THaz::pageCaption(caption, page);
    }

public Q_SLOTS:
    void FormActivate();
    void DCOutBarTHazItemClick(int item);
    void THazAdatnewClick();
    void THazAdateditClick();
    void THazAdatdelClick();
    void THazAdatbackClick();
    void THazAdatOKbtnClick();
    void THazAdatCancelbtnClick();
    void DBTHazExit();
    void TblAfterScroll();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void FillTHazAdat(bool blank);
    void showUnitTotals(int thazId);
    // The field checks in order; false at the first refusal (shown, focus on its field).
    bool CheckTHazAdat();
    bool checkFieldOf(QWidget* w);
    QWidget* fieldWidget(THaz::Field f) const;
    void fillSelector();
    void setSelectorKey(int id);
    int selectorKey() const;
    void backToBrowsing(int locateId);
    // The side bar, "Javít" and "Töröl" work exactly outside first-house mode.
    void applyFirstHouseMode();
    void reopenList();
    void openByCommand(const QString& item);

    RegisterEditor* m_reg = nullptr;
    ExitChecks* m_exit = nullptr;
    bool m_activated = false;
    bool m_inExit = false;
};

#pragma once

#include "register/eloirkonyv.h"

#include <QDialog>

class DateEdit;
class Dataset;
class NavBar;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStyledItemDelegate;
class QToolButton;
class TMTDBGrid;

// "Előírás beállítás": the posting date, deadline and document number of the month to build.
class TFrmEloir : public QDialog
{
    Q_OBJECT
public:
    TFrmEloir(int thazId, const QDate& kezelesKezd, QWidget* parent = nullptr);

    DateEdit* eloirdat;
    QLineEdit* Tho; // "yyyymm", shown as "yyyy.mm"
    DateEdit* fizhat;
    QLineEdit* szamlaszam;
    QPushButton* OKbtn;
    QPushButton* Cancelbtn;

    // Proposes the month: first day, its last day as the deadline and "E-yyyymm".
    void setMonth(const QString& tho);
    QString tho() const { return m_tho; }
    // The check of a left posting date; false after showing "Rossz tárgyidőszak megadás".
    bool eloirdatExit();

public Q_SLOTS:
    void OKbtnClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int m_thazId;
    QDate m_kezelesKezd;
    QString m_tho;
};

// "Előírások éves törlése": filled and read by the charge building window.
class TFrmEloiras_Eves : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmEloiras_Eves(QWidget* parent = nullptr);
    QLabel* Targyev;
    QLineEdit* MaskEditTol;
    QComboBox* ComboBoxIg;
    QPushButton* OKbtn;
    QPushButton* Cancelbtn;
};

// "Előírások könyvelése": the months of the current condominium's charges, the persons of its
// units and the booked lines of the selected person and month; building, deleting, adding and
// removing one person, posting, and the charge notices.
class TFrmAlbElfth : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmAlbElfth(QWidget* parent = nullptr);
    ~TFrmAlbElfth() override;

    Dataset* TblTho;
    Dataset* Tbl;
    Dataset* Tbl_Eloir;
    TMTDBGrid* Gridth;
    TMTDBGrid* Grid;
    TMTDBGrid* Eloirgrid;

    QToolButton* newBtn; // "new"
    QToolButton* SpeedButton11;
    QToolButton* SpeedButton10;
    QToolButton* knyv;
    QToolButton* SpeedButton1;
    QToolButton* back;
    QToolButton* SpeedBEvesTorles;
    QToolButton* SpeedButton12;
    QToolButton* edit;
    QToolButton* del;
    QToolButton* SpeedButton2;
    NavBar* thoNav = nullptr;
    NavBar* personNav = nullptr;
    NavBar* lineNav = nullptr;

    // The selected month (empty when there is none).
    EloirKonyv::Month selectedMonth() const;
    // The month the build button proposes ("yyyymm").
    QString nextMonth() const { return m_next; }

public Q_SLOTS:
    void newClick();
    void SpeedButton11Click();
    void SpeedButton10Click();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void knyvClick();
    void SpeedBEvesTorlesClick();
    void SpeedButton12Click();
    void editClick();
    void delClick();

private:
    void FormCreate();
    void FormActivate();
    void openMonths();
    void monthScrolled();
    void personScrolled();
    void reopenAll(int monthId, int albId, int lakoId);
    void notice(bool everybody);
    // The condominium's management, read at the call.
    bool ended() const;
    QDate kezelesKezd() const;

    int m_thazId;
    bool m_double = false;
    int m_rules = 0;
    QString m_next;
    QStyledItemDelegate* m_inactiveNames;
};

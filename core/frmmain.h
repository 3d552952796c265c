#pragma once

#include <QComboBox>
#include <QMainWindow>
#include <functional>

class Dataset;
class QAction;
class QCheckBox;
class QLabel;
class TLinkLabel;
class QMenu;
class QRadioButton;
class QToolButton;

// The condominium lookup of the main window: reports when its list closes and when it loses
// the focus, as the switch needs both.
class LookupCombo : public QComboBox
{
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    void hidePopup() override;

Q_SIGNALS:
    void closedUp();
    void exited();

protected:
    void focusOutEvent(QFocusEvent* e) override;
};

// The mouse wheel for the whole application acts where the pointer is: a grid or list under it
// moves one row per notch as by the arrow keys, whether or not it has the focus; the list, date
// or number field under it takes the turn only while it has the focus (a list steps, a date
// steps the part under its cursor, a number moves on to the previous or next field); a window
// that scrolls scrolls; anywhere else nothing changes. The field with the focus never takes a
// turn made elsewhere.
class WheelToArrows : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override;
};

// The main window: the working context (condominium, year) and the main menu.
class TFrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TFrmMain(QWidget* parent = nullptr); // FormCreate
    ~TFrmMain() override;

    // The condominium window of the register opens here in first-condominium mode when no
    // managed condominium exists; without it the program ends at once.
    static void setFirstHouseWindow(std::function<void(QWidget* owner)> open);

    // The condominium switch for windows that let the user pick a condominium: the working
    // context, the bank and cash summaries, the lookup's key and the caption follow the id.
    void SwitchCondominium(int id);

    // Rebuilds the year menu from YEARS and selects the calendar year.
    void RebuildYearMenu();
    void SelectCalendarYear();

    // The windows of the core that menu commands open (the rounding setting, the about box,
    // the contact dialogs), registered like those of the other libraries.
    static void registerCoreWindows();

    // Runs a menu command: its guards, its right, then its window or action.
    void runCommand(const QString& item);

    int thazKey() const; // key of DBTHaz
    void setThazKey(int id);
    // The lookup and the caption read again from the shared list (a condominium was changed,
    // added or deleted elsewhere).
    void refreshThazList();
    // A condominium whose management a save ended or resumed is no longer in the shared list:
    // the list turns to the ended or the managed ones, as the condominium now stands, and the
    // box of the ended ones follows. Nothing changes while the list holds it. Throws DbError.
    void listCondominium(int id);
    bool terminated() const { return m_terminated; }
    // Whether the year is closed for the condominium (ZARAS).
    static bool yearClosed(int thazId, int ev);

    // Components
    QWidget* Panel1 = nullptr;
    QToolButton* newBtn = nullptr; // "new"
    QCheckBox* cb_lezarthaz = nullptr;
    LookupCombo* DBTHaz = nullptr;
    QRadioButton* ns = nullptr;
    QRadioButton* ks = nullptr;
    QMenu* Te = nullptr;
    QLabel* Panel5 = nullptr;     // "Partnereink"
    TLinkLabel* Image2 = nullptr; // partner links
    TLinkLabel* Image3 = nullptr;
    TLinkLabel* Image4 = nullptr;
    Dataset* qryTemp = nullptr;
    Dataset* AlbLakoszam = nullptr;

public Q_SLOTS:
    void FormShow();
    void FormActivate();
    void evekItemClick(QAction* item);
    void DBTHazClick();
    void newClick();
    void nsClick();
    void ksClick();
    void cb_lezarthazClick();
    void ExtClick();
    void Jogosultsgkezels1Click();
    void Image2Click();
    void Image3Click();
    void Image4Click();

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMenu();
    // At least as wide as the menu bar needs to show every top-level item.
    void fitMenuBar();
    void fillYearMenu();
    void switchSteps(int id); // re-query and context of a new condominium
    void fillLookup();
    void setTopMenusEnabled(bool on);
    void setCaptionFromTbl();
    void orderBy(const QString& field);
    void terminate();

    WheelToArrows* m_wheel = nullptr;
    bool m_activated = false;
    bool m_inExit = false;
    bool m_terminated = false;
    QString m_listField = QStringLiteral("HAZNEV");
};

inline TFrmMain* FrmMain = nullptr;

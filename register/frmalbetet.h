#pragma once

#include "register/albetetdata.h"

#include <QDialog>
#include <functional>

class Dataset;
class NavBar;
class DateEdit;
class DbLookupCombo;
class ExitChecks;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolButton;
class RadioGroup;
class RegisterEditor;
class TMTDBGrid;
class TNumEdit;

// "Albetét Lista": the units of the current condominium with their displayed or
// paying persons, one unit's data sheet with the persons tied to it, and the
// windows of a unit from the side bar.
class TFrmAlbetet : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmAlbetet(QWidget* parent = nullptr); // FormCreate

    // Side-bar items, in their order.
    enum OutItem { ItemLista = 0, ItemInfo, ItemMerok, ItemFszla, ItemEloir, ItemKieg };
    // What a window opened from here gets: its owner, the unit and person, and its caption
    // (the whole caption of the charge rules; what follows the own caption of the others).
    struct OpenArgs {
        QWidget* owner = nullptr;
        int albId = 0;
        int lakoId = 0;
        QString caption;
    };
    using Opener = std::function<void(const OpenArgs&)>;
    // The windows of the unit's meters, charge building, charge rules and
    // supplementary data attach here; an item without its window stays disabled.
    static void setOpener(OutItem item, Opener fn);
    static bool hasOpener(OutItem item);

    int EditMode = 0; // 0 browsing, 1 a new unit, 2 the current unit changed
    int AlbId = 0;
    bool InputOk = false;

    // Components
    QListWidget* DCOutBarAlbetet = nullptr;
    QStackedWidget* PC = nullptr;
    QWidget *ts_THazAlbetet = nullptr, *ts_THazAlbInfo = nullptr;
    QComboBox* LMDComboBox1 = nullptr;
    QLineEdit* LMDEdit1 = nullptr;
    RadioGroup* RGLakolista = nullptr;
    TMTDBGrid* GridAlbList = nullptr;
    NavBar *listNav = nullptr, *sheetNav = nullptr, *lakNav = nullptr;
    QToolButton *first = nullptr, *prior = nullptr, *next = nullptr, *last = nullptr,
                *newBtn = nullptr, *edit = nullptr, *view = nullptr, *del = nullptr,
                *back = nullptr;
    QWidget* Panel3 = nullptr;
    QLabel *Label37 = nullptr, *sumHanyad = nullptr, *sumLakok = nullptr, *sumTerulet = nullptr,
           *sumJelleg = nullptr, *sumKomf = nullptr, *sumTulv = nullptr, *sumViz = nullptr;
    QMenu* Pmact = nullptr;
    QAction *Mindenki1 = nullptr, *Aktv1 = nullptr, *NemAktv1 = nullptr;

    QGroupBox* GroupBox2 = nullptr;
    QLineEdit *AlbInfo_HSZ = nullptr, *AlbInfo_LEPCSOHAZ = nullptr, *AlbInfo_EM = nullptr,
              *AlbInfo_AJTO = nullptr, *albszam = nullptr, *AlbInfo_HRSZ = nullptr;
    QLabel *Label2 = nullptr, *Label28 = nullptr;
    TNumEdit *AlbInfo_TUL_HANYAD = nullptr, *AlbInfo_LAKOK_SZAMA = nullptr,
             *AlbInfo_TERULET = nullptr, *AlbInfo_LEGM3 = nullptr, *szobaszam = nullptr,
             *felszobaszam = nullptr;
    DbLookupCombo *AlbInfo_JELLEG_ID = nullptr, *AlbInfo_KOMF_ID = nullptr,
                  *AlbInfo_TULV_ID = nullptr, *AlbInfo_KTGH_ID = nullptr;
    QToolButton *sb_AlbInfo_JELLEG = nullptr, *sb_AlbInfo_KOMF = nullptr,
                *sb_AlbInfo_TULV = nullptr, *sb_AlbInfo_KTGH = nullptr;
    RadioGroup *AlbInfo_BEFTIP = nullptr, *AlbInfo_VIZORAS = nullptr;
    DateEdit* AlbInfo_VIZTOL = nullptr;
    TNumEdit *Garazsdb = nullptr, *garazsm2 = nullptr, *Teraszdb = nullptr, *teraszm2 = nullptr,
             *Erkelydb = nullptr, *erkelym2 = nullptr, *Tarolodb = nullptr, *tarolom2 = nullptr,
             *gkbeallodb = nullptr, *Gkbeallom2 = nullptr;
    QWidget* edtabi = nullptr;
    QPushButton *AlbInfoOKbtn = nullptr, *AlbInfoCancelbtn = nullptr;
    QWidget* navabi = nullptr;
    QToolButton *sb_AlbInfo_first = nullptr, *sb_AlbInfo_prior = nullptr,
                *sb_AlbInfo_next = nullptr, *sb_AlbInfo_last = nullptr, *sb_AlbInfo_new = nullptr,
                *sb_AlbInfo_edit = nullptr, *sb_AlbInfo_del = nullptr, *sb_AlbInfo_back = nullptr;

    QGroupBox* GroupBox3 = nullptr;
    TMTDBGrid* GridLakoList = nullptr;
    QToolButton *lak_first = nullptr, *lak_prior = nullptr, *lak_next = nullptr,
                *lak_last = nullptr, *sb_Lako_new = nullptr, *sb_Lako_edit = nullptr,
                *sb_Lako_view = nullptr, *sb_Lako_del = nullptr, *sb_Lako_Jv = nullptr,
                *SpeedButton1 = nullptr;

    Dataset* TblAlbList = nullptr;
    Dataset* TblLakoList = nullptr;

    // The page name in place of the caption's text before its first dash.
    static QString PageCaption(const QString& caption, const QString& page);
    // The sheet as typed.
    Alb::Info info() const;
    Alb::Status listStatus() const { return m_status; }
    Alb::Order listOrder() const { return m_order; }

public Q_SLOTS:
    void FormActivate();
    void DCOutBarAlbetetItemClick(int item);
    void PCChange();
    void sb_AlbInfo_newClick();
    void sb_AlbInfo_editClick();
    void sb_AlbInfo_delClick();
    void sb_AlbInfo_backClick();
    void AlbInfoOKbtnClick();
    void AlbInfoCancelbtnClick();
    void AlbInfo_VIZORASClick();
    void RGLakolistaClick();
    void Mindenki1Click();
    void Aktv1Click();
    void NemAktv1Click();
    void LMDComboBox1Click();
    void LMDEdit1Change();
    void sb_Lako_newClick();
    void sb_Lako_editClick();
    void sb_Lako_viewClick();
    void sb_Lako_delClick();
    void sb_Lako_JvClick();
    void SpeedButton1Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildListPage();
    void buildInfoPage();
    void FillAlbInfo(bool clear);
    // The sheet read again from the database and shown.
    void readSheet();
    bool CheckAlbInfo();
    // The sheet's field of a quantity a charge base reads.
    TNumEdit* quantityField(Alb::Quantity q) const;
    void watchExits();
    void TblAlbListAfterScroll();
    void TblLakoListAfterScroll();
    void openPersons();
    // Re-reads the unit list with a condition and order; back on the unit when
    // given.
    void reopenList(Alb::Status s, Alb::Order o, int albId = 0);
    void popupClick(QAction* item);
    void tick(QAction* item);
    void openKtghLookup();
    void pick(int right, DbLookupCombo* target, Dataset* lookup, int which);
    void backToBrowsing();
    int currentAlbId() const;
    bool infoPageShown() const;
    void openItem(OutItem item, const OpenArgs& args);
    void updateOutBar();

    RegisterEditor* m_reg = nullptr;
    ExitChecks* m_exits = nullptr;
    Dataset *m_jelleg = nullptr, *m_komf = nullptr, *m_tulv = nullptr, *m_ktgh = nullptr;
    Alb::Info m_info; // the sheet as read
    bool m_infoFound = false;
    Alb::Status m_status = Alb::Status::Active;
    Alb::Order m_order = Alb::Order::Name;
    QAction* m_ticked = nullptr;
    bool m_activated = false;
};

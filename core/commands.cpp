/*
 * Describes every menu command in one static table and runs them. Each row gives the top menu, its
 * caption path, the item name, a right number, guard bits, a description of what it opens and the
 * P and H flags; buildCommands turns the rows into Command values once, on the first call to
 * commands(). Windows attach an opener to an item name with registerOpener; run() finds the
 * command, takes its opener, checks guards and rights with check() and only then calls the opener
 * with a CommandContext, whose showModal shows the opened window modally.
 */
#include "core/commands.h"

#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/jog.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace {

using namespace CmdGuard;

// Flags of a row in the table below.
enum RowFlag : unsigned { P = 1, H = 2 };

// One menu command as written in the table; buildCommands turns each row into a Command, keeping
// table order.
struct Row
{
    const char* menu;
    const char* path; // captions joined by " / "
    const char* item;
    // A negative number makes the command administrator-only: -1, -2 and any other negative value
    // each pick their own refusal text in buildCommands.
    int right;        // 0 none, > 0 right n or right 1
    // Bits of CmdGuard tested by check(), in its order: book type, tax number, login, rights,
    // residents, confirmation.
    unsigned guards;
    // Copied into Command::opens as text; nothing here parses it.
    const char* opens;
    // P adds the condominium's list name to the window title (see captionSuffix); H sets
    // Command::hidden.
    unsigned flags = 0;
};

// The menu, top-level item by top-level item, in menu order.
const Row kRows[] = {
    // Kódtárak
    {"Kdtrak1", "Általános kódtárak / Albetét jelleg", "AlbJelleg", 211, None,
     "TFrmAlbetetJelleg"},
    {"Kdtrak1", "Általános kódtárak / Tulajdoni jogviszony", "TulViszony", 212, None,
     "TFrmTulajdonviszony"},
    {"Kdtrak1", "Általános kódtárak / Komfort fokozatok", "KomfFok", 213, None,
     "TFrmKomfort_fokozat"},
    {"Kdtrak1", "Általános kódtárak / Partner tevékenységek", "Partnertevkenysgek1", 214, None,
     "TFrmtev"},
    {"Kdtrak1", "Általános kódtárak / Mennyiségi egységek", "Mennyisgiegysgek1", 215, None,
     "TFrmMe", P},
    // Commands that change data without a right of their own check the right of their menu
    // group, which every role holding a right of the group holds as well.
    {"Kdtrak1", "Általános kódtárak / Kiegészítő adatok", "Kiegsztadatok1", 21, None,
     "TfrmKiegdata"},
    {"Kdtrak1", "Mérőóra típusok és díjak / Díjtípusok", "Djtpusok1", 221, None, "TFrmDijtipus"},
    {"Kdtrak1", "Mérőóra típusok és díjak / Mérőóra típusok", "OraTip", 222, None, "TFrmOratip"},
    {"Kdtrak1", "Mérőóra típusok és díjak / Szolgáltatások díjai", "rvnyessg1", 223, None,
     "TFrmDijErvenyes"},
    {"Kdtrak1", "Pénzintézetek, pénztárak / Bankok", "Pnzintzetek1", 231, None, "TFrmBankok"},
    {"Kdtrak1", "Pénzintézetek, pénztárak / Saját bankok", "Sajtbankok1", 232, None,
     "TFrmSajatBankok", P},
    {"Kdtrak1", "Pénzintézetek, pénztárak / Saját pénztárak", "Pnztrak1", 233, None,
     "TFrmPenztarak"},
    {"Kdtrak1", "Könyvelési Adatok / ÁFA kulcsok", "AFAkulcsok1", 241, None, "TFrmAFAKulcs"},
    {"Kdtrak1", "Könyvelési Adatok / Naplófőkönyv rovatok", "Naplfknyvrovatok1", 242,
     SingleEntry, "TFrmaplofokonyv"},
    {"Kdtrak1", "Könyvelési Adatok / Számlarend", "Szmlarend1", 243, DoubleEntry, "TFrmSzr"},
    {"Kdtrak1", "Jogcímek / Költséghelyek", "Kltsghelyek1", 251, None, "TFrmKTGH"},
    {"Kdtrak1", "Jogcímek / Munkaszámok", "Munkaszmok1", 252, None, "TFrmMSZ"},
    {"Kdtrak1", "Jogcímek / Költségnem csoportok", "Kltsgtpusok1", 253, None, "TFrmKtgNtip"},
    {"Kdtrak1", "Jogcímek / Költségnemek", "Kltsgnemek1", 254, None, "TFrmKtgNem"},
    {"Kdtrak1", "Jogcímek / Jogcímek", "Jogcmek1", 255, None, "TFrmJogCim"},
    {"Kdtrak1", "Partnerek", "Partnerek1", 26, None, "TFrmPartner"},
    {"Kdtrak1", "Késedelmi kamatok", "Ksedelmikamatok1", 27, None, "TFrmKamatlab", P},
    {"Kdtrak1", "Számlázási tételek", "Szmlzsittelek1", 28, None, "TFrmTermek"},

    // Adatok
    {"Adatok1", "Társasházak / Társasházi Adatlap", "TrsashziAdatlap1", 311, None,
     "TFrmTHazNew (StartPage 0)", P},
    {"Adatok1", "Társasházak / Társasházi Előírások", "TrsashziElrsok1", 312, None,
     "TFrmTHazEloir", P},
    {"Adatok1", "Társasházak / Társasházi Folyószámlák", "TrsashziFolyszmlk1", 313, None,
     "TFrmSajatBankok (\"Folyószámlák - \" + list name)"},
    {"Adatok1", "Társasházak / Társasházi Mérőórák", "TrsashziMrrk1", 314, None,
     "TFrmTHazNew (StartPage 3)", P},
    {"Adatok1", "Társasházak / Társasházi kiegészítő adatok", "Trsashzikiegsztadatok1", 0, None,
     "TfrmThazkieg"},
    {"Adatok1", "Albetétek / Albetétek adatai", "Albettlista1", 321, None, "TFrmAlbetet", P},
    {"Adatok1", "Albetétek / Albetét Folyószámlaképzés", "AlbettFolyszmlakpzs1", 323, None,
     "TFrmAlbElfth", P},
    {"Adatok1", "Albetétek / Albetét Mérőórák", "AlbettMrrk1", 324, None, "TFrmAlbmerok", P},
    {"Adatok1", "Albetétek / Tulajdonosi folyószámla", "Tulajdonosifolyszmla1", 325, None,
     "TFrmbefizk", P},
    {"Adatok1", "Albetétek / Albetét kiegészítő adatok", "Trsashzikiegsztadatok2", 0, None,
     "TfrmAlbKieg"},

    // Könyvelés
    {"Knyvels1", "Nyitó adatok / Bankok nyitó adatai", "Bankoknyitadatai1", 411, None,
     "TFrmBnknyito", P},
    {"Knyvels1", "Nyitó adatok / Pénztár(ak) nyitó adatai", "Pnztraknyitadatai1", 412, None,
     "TFrmPztnyito", P},
    {"Knyvels1", "Nyitó adatok / Albetétek nyitó adatai", "Albetteknyitadatai1", 413, None,
     "TFrmAlbnyito", P},
    {"Knyvels1", "Nyitó adatok / Naplófőkönyv nyitó adatai", "Naplfknyvnyitadatai1", 414,
     SingleEntry, "TFrmNfknyito", P},
    {"Knyvels1", "Bejövő számlák könyvelése", "Bejvszmlkknyvelse1", 42, None, "TFrmBeszla", P},
    {"Knyvels1", "Kimenő számlák könyvelése", "Kimenszmlkknyvelse1", 43, TaxNumber, "TFrmKiszla",
     P},
    {"Knyvels1", "Bank könyvelése", "Bankknyvelse1", 44, None, "TFrmBnk", P},
    {"Knyvels1", "Pénztár könyvelése", "Pnztrknyvelse1", 45, None, "TFrmPzt", P},
    {"Knyvels1", "Vegyes könyvelési tételek", "Vegyesknyvelsittelek1", 46, None, "TFrmVB", P},
    {"Knyvels1", "Tulajdonosi folyószámla", "Tulajdonosibefizetsek1", 325, None, "TFrmbefizk",
     P},
    // Closing a year changes the books: the right of the bookkeeping group.
    {"Knyvels1", "Évzárás", "vzrs1", 4, ByBooks, "TfrmFKVZaras / TfrmNFKZaras"},

    // Költségtervezés
    {"Kltsgtervezs1", "Költségek tervezése", "Kltsgektervezse1", 61, None, "TFrmKtgterv"},
    {"Kltsgtervezs1", "Költségek alakulása albetétenként", "Kltsgekalakulsaalbettentnt1", 62,
     None, "TFrmKtgtervAlb"},
    {"Kltsgtervezs1", "Költségek alakulása albetét négyzetméterre",
     "Kltsgekalakulsaalbettngyzetmterre1", 63, None, "TFrmKtgtervAlbm2"},
    {"Kltsgtervezs1", "Költségek alakulása albetét tulajdoni hányadra",
     "Kltsgekalakulsaalbetttulajdonihnyadra1", 64, None, "TFrmKtgtervAlbTul"},
    {"Kltsgtervezs1", "Költségek alakulása albetét lakószám alapján",
     "Kltsgekalakulsaalbettlakiszmaalapjn1", 65, Residents, "TFrmKtgtervAlblk"},

    // Listák
    {"Listk1", "Társasházak / Társasházak listája", "Trsashzaklistja1", 511, None,
     "list: Társasházak listája"},
    {"Listk1", "Társasházak / Albetétek", "Albettek3", 0, None, "TfrmAlblistprm", H},
    {"Listk1", "Társasházak / Jelenléti ív", "Jelenltiv1", 512, None, "list: Jelenléti ív"},
    {"Listk1", "Társasházak / Adós lista", "Adslista1", 513, None, "TfrmAdoslista"},
    {"Listk1", "Társasházak / Egyenleggel rendelkező tulajdonosok",
     "Egyenleggelrendelkeztulajdonosok1", 514, None, "TfrmVanegy"},
    {"Listk1", "Társasházak / Lakónyilvántartás", "Laknyilvntarts1", 515, None,
     "TfrmLakoNyilvParam"},
    // Cheques show every owner's charges: the right of the condominium lists.
    {"Listk1", "Társasházak / Csekk nyomtatás", "Csekknyomtats1", 51, None, "TfrmSokCsekk"},
    // Late interest writes the owners' accounts: the right of the bookkeeping group.
    {"Listk1", "Társasházak / Késedelmi kamat számítás", "Ksedelmokamatszmts1", 4, None,
     "TFrmKeskam"},
    {"Listk1", "Társasházak / Késedelmi kamat terhelés", "Ksedelmikamatterhels1", 4, None,
     "TFrmKeskamt"},
    {"Listk1", "Társasházak / Értesítési címlista", "Tulajdonosokrtstsicmlista1", 513, None,
     "list: Értesítési címlista"},
    {"Listk1", "Társasházak / Törzslista", "Trzslista1", 512, None, "list: Törzslista"},
    // The owners' telephone numbers and e-mail addresses: the right of the address list.
    {"Listk1", "Társasházak / Telefonszámlista", "TelList", 513, None, "list: Telefonszámlista"},
    {"Listk1", "Albetétek / Fizetési felszólítás", "Fizetsifelszlts1", 521, None,
     "TfrmFizFelsz"},
    {"Listk1", "Albetétek / Egyenlegközlő - egyedi", "Egyenlegkzl1", 522, None,
     "TfrmPrmEgyenleg"},
    {"Listk1", "Albetétek / Egyenlegközlő - mind", "Egyenlegkzlmind1", 522, None,
     "TfrmEgyenlegMind"},
    {"Listk1", "Albetétek / Egyenlegközlő - WORD", "sszevontegyenlegkzlWORD1", 523, None,
     "TFrmWord"},
    {"Listk1", "Albetétek / Egyenlegközlő - összesítő lakók szerint",
     "Egyenlegkzlsszestlakkszerint1", 524, Silent, "TLakokivalasztas", H},
    {"Listk1", "Albetétek / Egyenleg összesítö albetétenként", "Egyenlegsszestalbettenknt1", 524,
     None, "list: Egyenleg összesítö albetétenként"},
    {"Listk1", "Albetétek / Egyenleg összesítő havi bontásban", "Egyenlegsszesthavibontsban1",
     525, None, "list: Egyenleg összesítő havi bontásban"},
    // Readings name every owner: the right of the unit lists, as cheques take the
    // condominium lists'.
    {"Listk1", "Albetétek / Mérőóra állások", "Mrrallsok1", 52, None, "TfrmOraallaslitaprm"},
    {"Listk1", "Albetétek / Egyenleg öszzesítő albetétek szerint",
     "Egyenlegszzestalbettekreidszakonknt1", 515, None,
     "list: Egyenleg öszzesítő albetétek szerint"},
    {"Listk1", "Albetétek / Egyenleg összesítő lakók szerint", "Egyenlegsszestlakkszerint1", 524,
     Silent, "TLakokivalasztas"},
    {"Listk1", "Albetétek / Előírások jogcím szerint havi  bontásban",
     "Elrsokjogcmszerinthavibontsban1", 515, None,
     "list: Előírások jogcím szerint havi bontásban"},
    {"Listk1", "Albetétek / Előírások lakók szerint", "Elrsoklakkszerint1", 524, Silent,
     "TLekerdszukites"},
    {"Listk1", "Forgalmi listák / Banknapló", "Banknapl1", 531, None, "list: Banknapló"},
    {"Listk1", "Forgalmi listák / Pénztárnapló", "Pnztrnapl1", 532, None, "list: Pénztárnapló"},
    {"Listk1", "Forgalmi listák / Naplófőkönyv / Naplófőkönyv bizonylatonként", "Naplfknyv1",
     533, SingleEntry, "list: Naplófőkönyv bizonylatonként"},
    {"Listk1", "Forgalmi listák / Naplófőkönyv / Naplófőkönyv havi összesítő",
     "Naplfknyvhavisszest1", 533, SingleEntry, "list: Naplófőkönyv havi összesítő"},
    {"Listk1", "Forgalmi listák / Naplófőkönyv / Naplófőkönyv forgalom rovatonként, tételes",
     "Knyvelsibizonylatokrovatonknttteles1", 533, SingleEntry,
     "list: Naplófőkönyv forgalom rovatonként, tételes"},
    {"Listk1", "Forgalmi listák / Naplófőkönyv / Naplófőkönyv forgalom rovatonként",
     "Naplfknyvforgalomrovatonknt1", 533, SingleEntry,
     "list: Naplófőkönyv forgalom rovatonként"},
    {"Listk1", "Forgalmi listák / Naplófőkönyv / Naplófőkönyv forgalom, összesített",
     "Naplfknyvforgalomoszloponknt1", 533, SingleEntry,
     "list: Naplófőkönyv forgalom, összesített"},
    {"Listk1",
     "Forgalmi listák / Naplófőkönyv / Naplófőkönyv forgalom havi bontásban jogcímenként",
     "Naplfknyvforgalomhavibontsbanjogcmenknt1", 533, SingleEntry,
     "list: Naplófőkönyv forgalom havi bontásban jogcímenként"},
    {"Listk1",
     "Forgalmi listák / Naplófőkönyv / "
     "Naplófőkönyv forgalom havi bontásban rovat alábontásonként",
     "Naplfknyvforgalomhavibontsbanrovatalbontsonknt1", 533, SingleEntry,
     "list: Naplófőkönyv forgalom havi bontásban rovat alábontásonként"},
    {"Listk1", "Forgalmi listák / Naplófőkönyv / Naplófőkönyv forgalom havi bontásban",
     "Naplfknyvforgalomhavibontsban1", 533, SingleEntry,
     "list: Naplófőkönyv forgalom havi bontásban"},
    {"Listk1",
     "Forgalmi listák / Naplófőkönyv / "
     "Jogcímenkénti forgalom havi bontásban, rovat alábontásonként",
     "Jogcmenkntiforgalomhavibontsbanrovatalbontsonknt1", 533, SingleEntry,
     "list: Jogcímenkénti forgalom havi bontásban, rovat alábontásonként"},
    {"Listk1",
     "Forgalmi listák / Naplófőkönyv / "
     "Jogcímenkénti forgalom havi bontásban, naplófőkönyv rovatonként",
     "JogcmenkntiforgalomhavibontsbanNFKrovatonknt1", 533, SingleEntry,
     "list: Jogcímenkénti forgalom havi bontásban, naplófőkönyv rovatonként"},
    {"Listk1", "Forgalmi listák / Naplófőkönyv / Naplófőkönyv rovatok ellenörzése",
     "Naplfknyvrovatokellenrzse1", 533, SingleEntry, "list: Naplófőkönyv rovatok ellenörzése"},
    {"Listk1", "Forgalmi listák / Főkönyv kettős / Főkönyvi kivonat", "Fknyvikivonat1", 534,
     DoubleEntry, "list: Főkönyvi kivonat"},
    {"Listk1", "Forgalmi listák / Főkönyv kettős / Főkönyvi kivonat gyűjtőszámlákra",
     "Fknyvikivonatgyjtszmlkra1", 534, DoubleEntry, "list: Főkönyvi kivonat gyűjtőszámlákra"},
    {"Listk1", "Forgalmi listák / Főkönyv kettős / Főkönyvi kivonat összesítő",
     "Fknyvikivonatsszest1", 534, DoubleEntry, "list: Főkönyvi kivonat összesítő"},
    {"Listk1", "Forgalmi listák / Főkönyv kettős / Főkönyvi karton", "Fknyvikarton1", 534,
     DoubleEntry, "list: Főkönyvi karton"},
    {"Listk1", "Forgalmi listák / Főkönyv kettős / Főkönyvi forgalom", "Fknyviforgalom1", 534,
     DoubleEntry, "list: Főkönyvi forgalom"},
    {"Listk1", "Forgalmi listák / Számlaforgalom / Számlanyilvántartás", "Szmlanyilvntarts1",
     535, None, "list: Számlanyilvántartás"},
    {"Listk1", "Forgalmi listák / Számlaforgalom / Számlák adatai", "Szmlkadatai3", 535, None,
     "list: Számlák adatai"},
    {"Listk1", "Forgalmi listák / Forgalmi listák minden házra / Számla forgalom",
     "Szmlkadatai2", 536, None, "list: Számla forgalom"},
    {"Listk1", "Forgalmi listák / Forgalmi listák minden házra / Bank forgalom", "Bankforgalom1",
     536, None, "list: Bank forgalom"},
    {"Listk1", "Forgalmi listák / Forgalmi listák minden házra / Pénztár forgalom",
     "Pnztrjelents1", 536, None, "list: Pénztár forgalom"},
    {"Listk1", "Forgalmi listák / Költséghely nélküli bankbizonylatok",
     "Kltsghelynlklibankbizonylatok1", 531, None, "list: Költséghely nélküli bankbizonylatok"},
    {"Listk1", "Forgalmi listák / Költséghely nélküli pénztárbizonylatok",
     "Kltsghelynlklipnztrbizonylatok1", 531, None,
     "list: Költséghely nélküli pénztárbizonylatok"},
    // The balance sheet: the right of the turnover lists.
    {"Listk1", "Forgalmi listák / Mérleg,eredménykimutatás", "Mrlegeredmnykimutats1", 53,
     SingleEntryOwnMsg, "TfrmMerEred"},
    {"Listk1", "Törzslisták / Partnerek adatai", "Partnerekadatai1", 54, None,
     "list: Partnerek adatai"},
    {"Listk1", "Törzslisták / Számlatükör/Rovatok", "Szmlatkr1", 54, ByBooks,
     "list: Számlatükör/Rovatok"},
    {"Listk1", "Törzslisták / Jogcímek adatai", "Jogcmekadatai1", 54, ByBooks,
     "list: Jogcímek adatai"},
    {"Listk1", "Törzslisták / Költségnemek", "Kltsgnemek2", 544, None, "list: Költségnemek"},
    {"Listk1", "Költséglisták / Bevételek, kiadások jogcímenként - tételesen",
     "Bevtelekkiadsokjogcmenkntttelesen1", 55, None, "TFrmIdoJc (TET)", P},
    {"Listk1", "Költséglisták / Bevételek, kiadások jogcímenként", "Bevtelekkiadsokjogcmenknt1",
     55, None, "TFrmIdoJc (JC)", P},
    {"Listk1", "Költséglisták / Bevételek, kiadások költségnemenként",
     "Bevtelekkiadsokkltsgnemenknt1", 55, None, "TFrmIdoJc (KTG)", P},
    {"Listk1", "Költséglisták / Bevételek, kiadások költségnem csoportonként",
     "Bevtelekkiadsokkltsgnemcsoportonknt1", 55, None, "TFrmIdoJc (KCS)", P},
    {"Listk1", "Költséglisták / Bevételek, kiadások", "Bevtelekkiadsok1", 55, None,
     "TFrmIdoJc (FCS)", P},
    {"Listk1", "Költségek költséghelyenként / Bevételek, kiadások - jogcímenként - tételesen",
     "Bevtelekkiadsokttelesen1", 56, None, "TFrmIdoJcktgh (TET)"},
    {"Listk1", "Költségek költséghelyenként / Bevételek, kiadások jogcímenként",
     "Bevtelekkiadsokjogcmenknt2", 56, None, "TFrmIdoJcktgh (JC)"},
    {"Listk1", "Költségek költséghelyenként / Bevételek, kiadások költségnemenként",
     "Bevtelekkiadsokkltsgnemenknt2", 56, None, "TFrmIdoJcktgh (KTG)"},
    {"Listk1", "Költségek költséghelyenként / Bevételek, kiadások költségnem csoportonként",
     "Bevtelekkiadsokkltsgnemcsoportonknt2", 56, None, "TFrmIdoJcktgh (KCS)"},
    {"Listk1", "Költségek költséghelyenként / Bevételek, kiadások", "Bevtelekkiadsok2", 56, None,
     "TFrmIdoJcktgh (FCS)"},
    {"Listk1", "Dokumentumok / SzMSz minta", "SzMSzminta1", 57, None, "list: SzMSz minta"},
    {"Listk1", "Jogosultságok / Dolgozók - Szerepek", "DolgozkSzerepek1", 0, LoginOn,
     "list: Dolgozók - Szerepek"},
    {"Listk1", "Jogosultságok / Társasházak - Dolgozók", "TrsashzakDolgozok1", 0, LoginOn,
     "list: Társasházak - Dolgozók"},

    // Szerviz
    {"Options", "Bizonylatszámok", "Bizonylatszmok1", 74, None, "TFrmBizszKrb"},
    {"Options", "Adatok mentése", "Adatokmentse1", 75, None, "TFrmSaveCab", P},
    {"Options", "Adatellenörzés", "Adatellenrzs1", -1, Confirmation, "data check and repair"},
    {"Options", "Export", "Export1", -2, None, "TfrmExport", H},
    // The charge import writes charges: the right of the unit charges.
    {"Options", "Előírás import", "Elrsimport1", 322, None, "TfrmEloimport"},
    {"Options", "Albetét import", "AlbImport", -3, None, "unit-import workbook"},
    {"Options", "Kerekítés beállítása", "Kerekites", 0, None, "TfrmKerekites"},
    {"Options", "Karbantartás", "Karbantarts1", -1, None, "TFrmDbKarb"},
    {"Options", "OTP export", "OTP1", 26, None, "TfrmOTPCsop", H},

    // Súgó
    {"Sg1", "&Névjegy", "About", 0, None, "TAboutBox"},
    {"Sg1", "Kapcsolat", "Kapcsolat1", 0, None, "TfrmKapcs"},
    {"Sg1", "partner", "partner1", 0, None, "TfrmPartnerKapcs", H},

    // Jogosultságok
    {"Jogosultsgok1", "Szerepek, Jogok", "Szerepek1", 81, LoginOn, "TfrmSzerepJog"},
    {"Jogosultsgok1", "Dolgozók", "Dolgozk1", 82, LoginOn, "TfrmDolgVal"},
    {"Jogosultsgok1", "Jogosultság kezelés", "Jogosultsgkezels1", 0, Confirmation,
     "login and rights on or off"},

    // Kilépés
    {"File1", "&Kilépés a programból", "Ext", 0, None, "closes the main window"},
};

// Converts the rows one by one in table order. Item and menu names are plain ASCII and read as
// Latin-1; paths and descriptions carry accented letters and are read as UTF-8.
QVector<Command> buildCommands()
{
    QVector<Command> out;
    for (const Row& r : kRows) {
        Command c;
        c.menu = QString::fromLatin1(r.menu);
        // Splits into one caption per menu level, e.g. "Jogcímek / Költséghelyek" becomes the two
        // captions "Jogcímek" and "Költséghelyek"; a path without " / " gives a single caption.
        c.path = QString::fromUtf8(r.path).split(QStringLiteral(" / "));
        c.item = QString::fromLatin1(r.item);
        if (r.right > 0) {
            c.rightKind = RightKind::Standard;
            c.right = r.right;
        } else if (r.right < 0) {
            c.rightKind = RightKind::AdminOnly;
            c.right = 1;
            c.refusal = QString::fromUtf8(r.right == -1   ? Jog::kAdminOnly
                                          : r.right == -2 ? Jog::kAdminOnlyMenu
                                                          : CmdText::kAdminOnlyImport);
        }
        c.guards = r.guards;
        c.opens = QString::fromUtf8(r.opens);
        // The flag bits become plain bools; a row without flags gets both false.
        c.plusThaz = r.flags & P;
        c.hidden = r.flags & H;
        out << c;
    }
    return out;
}

// A function-local static, so the hash exists before any opener registers, whatever the order of
// static initialisation; it stays empty until registerOpener.
QHash<QString, CommandTable::Opener>& openers()
{
    static QHash<QString, CommandTable::Opener> h;
    return h;
}

// Empty until setResidentsCounter; check() then counts zero residents and refuses every command
// with the Residents guard.
std::function<qint64()>& residentsCounter()
{
    static std::function<qint64()> f;
    return f;
}

// Reads a field of the current row of dm->Tbl as text. Without dm or its table, or with the table
// closed, the result is empty, so the tax-number guard refuses and captionSuffix ends in " - "
// alone.
QString thazField(const char* field)
{
    if (!dm || !dm->Tbl || !dm->Tbl->isOpen())
        return {};
    return dm->Tbl->value(QString::fromLatin1(field)).toString();
}

} // namespace

// Top menus in menu-bar order, object name with caption; "Te" has no row in the command table.
const QVector<TopMenu>& CommandTable::topMenus()
{
    static const QVector<TopMenu> menus = {
        {QStringLiteral("Kdtrak1"), QStringLiteral("&Kódtárak")},
        {QStringLiteral("Adatok1"), QStringLiteral("&Adatok")},
        {QStringLiteral("Knyvels1"), QStringLiteral("Köny&velés")},
        {QStringLiteral("Kltsgtervezs1"), QStringLiteral("Költségtervezés")},
        {QStringLiteral("Listk1"), QStringLiteral("&Listák")},
        {QStringLiteral("Options"), QStringLiteral("&Szerviz")},
        {QStringLiteral("Te"), QStringLiteral("Tárgyév:")},
        {QStringLiteral("Sg1"), QStringLiteral("Súgó")},
        {QStringLiteral("Jogosultsgok1"), QStringLiteral("Jogosultságok")},
        {QStringLiteral("File1"), QStringLiteral("&Kilépés")},
    };
    return menus;
}

const QVector<Command>& CommandTable::commands()
{
    // Built once on first use and never changed afterwards, so the pointers find() hands out stay
    // valid for the whole run.
    static const QVector<Command> cmds = buildCommands();
    return cmds;
}

const Command* CommandTable::find(const QString& item)
{
    // Linear search in table order; the first row with that item name wins.
    for (const Command& c : commands())
        if (c.item == item)
            return &c;
    return nullptr;
}

void CommandTable::registerOpener(const QString& item, Opener fn)
{
    // An unknown item stops the program, in debug builds through the assertion and in every build
    // through qFatal, so a misspelt name shows at registration rather than leaving a menu item
    // that never runs.
    Q_ASSERT_X(find(item), "CommandTable::registerOpener", qPrintable(item));
    if (!find(item))
        qFatal("unknown menu item %s", qPrintable(item));
    // QHash::insert replaces an opener already registered for the item.
    openers().insert(item, std::move(fn));
}

// Removing an item that has no opener does nothing.
void CommandTable::unregisterOpener(const QString& item)
{
    openers().remove(item);
}

bool CommandTable::hasOpener(const QString& item)
{
    return openers().contains(item);
}

CommandTable::Opener CommandTable::opener(const QString& item)
{
    // An unregistered item gives an empty Opener, which run() treats as not runnable.
    return openers().value(item);
}

void CommandTable::setResidentsCounter(std::function<qint64()> fn)
{
    residentsCounter() = std::move(fn);
}

// Runs the command's checks in a fixed order and stops at the first that fails, returning false.
// Book type comes first: AktFkvTipus 1 means double-entry, so under double-entry books SingleEntry
// and SingleEntryOwnMsg refuse with their own texts, while DoubleEntry refuses under any other
// value.
bool CommandTable::check(const Command& cmd, QWidget* owner)
{
    auto refuse = [owner](const char* text) {
        Dialogs::info(owner, QString::fromUtf8(text));
        return false;
    };
    if ((cmd.guards & SingleEntry) && AktFkvTipus == 1)
        return refuse(CmdText::kSingleOnly);
    if ((cmd.guards & DoubleEntry) && AktFkvTipus != 1)
        return refuse(CmdText::kDoubleOnly);
    if ((cmd.guards & SingleEntryOwnMsg) && AktFkvTipus == 1)
        return refuse(CmdText::kNotForDouble);
    // The tax number is read from the current condominium row and trimmed, so a field of blanks
    // counts as missing; this refusal uses an error box rather than an info box.
    if ((cmd.guards & TaxNumber) && thazField("ADOSZAM").trimmed().isEmpty()) {
        Dialogs::error(owner, QString::fromUtf8(CmdText::kTaxNumber));
        return false;
    }
    // Commands of the rights menus need login and rights switched on.
    if ((cmd.guards & LoginOn) && !JogKellBe)
        return refuse(CmdText::kLoginOn);

    if (cmd.rightKind == RightKind::Standard) {
        // Silent commands use the jogOk overload without the menu refusal text; the others pass
        // kMenuRefused to it.
        const bool ok = (cmd.guards & Silent)
                            ? jogOk(cmd.right, owner)
                            : jogOk(cmd.right, QString::fromUtf8(Jog::kMenuRefused), owner);
        if (!ok)
            return false;
    }
    // Administrator-only commands pass the refusal text chosen in buildCommands to adminOk.
    if (cmd.rightKind == RightKind::AdminOnly && !adminOk(cmd.refusal, owner))
        return false;

    if (cmd.guards & Residents) {
        // A counter returning 0 or a negative count, or no counter at all, refuses the command.
        const qint64 n = residentsCounter() ? residentsCounter()() : 0;
        if (n <= 0)
            return refuse(CmdText::kResidents);
    }
    // The confirmation is asked here only for the data check item; for any other item the
    // Confirmation bit has no effect in this method.
    if ((cmd.guards & Confirmation) && cmd.item == QLatin1String("Adatellenrzs1")) {
        // The wait cursor is pushed before the question and popped right after, so the override
        // stack stays balanced whatever the answer.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool yes = Dialogs::yesNo(owner, QString::fromUtf8(CmdText::kLongJob));
        QApplication::restoreOverrideCursor();
        return yes;
    }
    return true;
}

// Returns false without any message when the item is unknown or has no opener, since those are
// tested before check(); true means the opener was called.
bool CommandTable::run(const QString& item, QWidget* owner)
{
    const Command* cmd = find(item);
    if (!cmd)
        return false;
    const Opener fn = opener(item);
    if (!fn)
        return false;
    if (!check(*cmd, owner))
        return false;
    // The opener runs synchronously; run() returns only after it returns.
    fn(CommandContext(owner, *cmd));
    return true;
}

// Makes an item name from a caption: keeps only ASCII letters and digits, then appends the
// smallest number from 1 up that is not yet in used, and records it there. "Pénztárak" loses é and
// á and becomes "Pnztrak1"; a second "Pénztárak" with the same list gives "Pnztrak2". A caption
// with no ASCII letter or digit gives "1", "2" and so on.
QString CommandTable::itemNameFor(const QString& caption, QStringList& used)
{
    QString base;
    for (const QChar ch : caption)
        if ((ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            || (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')))
            base += ch;
    // Ends because used is finite: at most used.size() + 1 numbers are tried.
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!used.contains(name)) {
            used << name;
            return name;
        }
    }
}

// Only P commands get a suffix: " - " followed by the LISTAS field of the current condominium row.
QString CommandContext::captionSuffix() const
{
    if (!m_cmd.plusThaz)
        return {};
    return QStringLiteral(" - ") + thazField("LISTAS");
}

// Drops every accelerator '&' from the caption, e.g. "&Névjegy" gives "Névjegy".
QString CommandContext::listName() const
{
    QString s = m_cmd.caption();
    return s.remove(QLatin1Char('&'));
}

// Shows w modally and returns once it is done: the title first gets the caption suffix, a QDialog
// runs its own exec(), and any other widget is made application-modal and waited for in a nested
// event loop.
void CommandContext::showModal(QWidget* w) const
{
    const QString suffix = captionSuffix();
    if (!suffix.isEmpty())
        w->setWindowTitle(w->windowTitle() + suffix);
    // A dialog's own exec() is modal and returns when the dialog closes, so no loop of ours is
    // needed.
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->exec();
        return;
    }
    // A plain widget: modal until it is hidden or closed.
    QPointer<QWidget> guard(w);
    // Application-modal blocks input to every other window while the nested loop below runs.
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    QEventLoop loop;
    struct Watcher : QObject
    {
        QEventLoop* loop;
        // Ends the nested loop on the first Hide or Close event; returning false lets the widget
        // still receive the event.
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Hide || e->type() == QEvent::Close)
                loop->quit();
            return false;
        }
    } watcher;
    watcher.loop = &loop;
    w->installEventFilter(&watcher);
    // A widget deleted while shown, for example one that deletes itself on close, also ends the
    // loop.
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    // The QPointer is null when the widget was destroyed during the loop; its filters went with
    // it, so nothing is removed then.
    if (guard)
        guard->removeEventFilter(&watcher);
}

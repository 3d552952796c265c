// Every window that changes a stored row, driven as a user drives it, with another desk's
// committed change of the same field between the start of the edit and "Elfogad": the save
// is refused with the question whether to load the row as it is now, the row keeps the other
// desk's value, and the window stays in its edit with what was typed.
#include "cashbank/frmalbnyito.h"
#include "cashbank/frmbnk.h"
#include "cashbank/frmbnknyito.h"
#include "cashbank/frmbnksum.h"
#include "cashbank/frmbnktet.h"
#include "cashbank/frmnfknyito.h"
#include "cashbank/frmpztsum.h"
#include "cashbank/frmpzttet.h"
#include "core/aktctx.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/frmmain.h"
#include "core/rowstamp.h"
#include "core/workdate.h"
#include "documents/frmbeszla.h"
#include "documents/frmbeszlafej.h"
#include "documents/frmbeszlatet.h"
#include "documents/frmkiszlafej.h"
#include "documents/frmkiszlatet.h"
#include "documents/frmvbf.h"
#include "documents/frmvbt.h"
#include "documents/invoicelists.h"
#include "documents/kiszla.h"
#include "masterdata/frmjogcimkrb.h"
#include "masterdata/frmkiegdata.h"
#include "masterdata/frmkiegvalasz.h"
#include "masterdata/frmpartner.h"
#include "masterdata/frmtipkez.h"
#include "register/frmalbeloir.h"
#include "register/frmalbetet.h"
#include "register/frmalbmerok.h"
#include "register/frmalboralist.h"
#include "register/frmalmeroallas.h"
#include "register/frmjogend.h"
#include "register/frmlako.h"
#include "register/frmoralist.h"
#include "register/frmthazeloir.h"
#include "register/frmthazkieg.h"
#include "register/frmthazkiegkez.h"
#include "register/frmthaznew.h"
#include "register/meroora.h"
#include "register/thazmerok.h"
#include "tests/documents/beszlarows.h"
#include "tests/e2e/office.h"
#include "tests/masterdata/mdtestutil.h"
#include "tests/register/regrows.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/deskwork.h"
#include "tests/support/otherdesk.h"
#include "tests/support/serveddb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace
{

// One window on one row: what keeps it open, the field both desks change, this desk's
// typing and "Elfogad", and whether the edit is still open.
struct Edit {
    // Each object from make sits on the heap behind a type-erased pointer, so the lambdas below
    // can hold plain references to it while the Edit is moved out of its factory.
    std::vector<std::shared_ptr<void>> keep; // lists first, the window last
    // The row as a table and a key of column name to value; where() and the key's values() become
    // the filter and binds of every read and of the other desk's update.
    QString table;
    QVariantMap key;
    // The column the other desk overwrites, whose stored value is read back after the save and
    // compared with otherValue.
    QString column;
    // Its QVariant type picks how same() compares, which is why amounts are given as doubles such
    // as 1234.0 and texts as strings.
    QVariant otherValue;
    // Set by each factory, or by bind inside open for modal windows; step calls type, then save,
    // then editing, after reading editing once before any change.
    std::function<void()> type;
    std::function<void()> save;
    std::function<bool()> editing;
    QList<bool> answers; // asked before the refusal (e.g. whether the person's data changes)
    // A window whose edit is a modal dialog: presses the window's button and runs the step
    // while the dialog is shown (type, save and editing then act on it).
    std::function<void(Edit&, const std::function<void()>&)> open;

    // Constructs T with the given arguments and keeps it for the Edit's life; the returned
    // reference stays valid when the Edit moves, because only the pointer moves.
    template <class T, class... A> T& make(A&&... args)
    {
        auto p = std::make_shared<T>(std::forward<A>(args)...);
        keep.push_back(p);
        return *p;
    }
    Edit() = default;
    Edit(Edit&&) = default;
    Edit& operator=(Edit&&) = default;
    // Destroying an Edit destroys everything it made.
    ~Edit() { close(); }
    void close()
    {
        // Pops one at a time instead of clearing, so objects die newest first: a dialog before the
        // window it was given, and the data module, made before the windows in every factory here,
        // after them.
        while (!keep.empty())
            keep.pop_back();
    }
};

// Makes a dataset owned by the edit, sets its key field and SQL, and opens it before returning, so
// callers can locate on it at once.
Dataset& list(Edit& e, const QString& sql, const QVariantList& binds = {},
              const QString& key = QStringLiteral("ID"))
{
    Dataset& ds = e.make<Dataset>();
    ds.setKeyField(key);
    ds.setSql(sql, binds);
    ds.open();
    return ds;
}

// The working context: condominium 1 in double-entry books, 2024.
void context()
{
    // Condominium 1 and year 2024 match the THAZID = 1 and EV = 2024 filters of the lists below;
    // the year is marked as not closed.
    AktThazId = 1;
    AktEv = 2024;
    AktEvLezart = false;
    AktFkvTipus = 1;
    // Fixes the working date so every row runs on the same day; cleanupTestCase clears it with an
    // invalid date.
    WorkDate::setToday(QDate(2024, 3, 12));
}

// The books of DeskWork (bank statement 11, cash day 15, mixed voucher 21) with one stored
// row of the given kind; the data module started.
void books(std::optional<DeskWork::Kind> kind)
{
    DeskWork::insertRows();
    // The factories that edit a head or a master row pass no kind and get only the books' rows;
    // with a kind, one stored row of it is added.
    if (kind)
        DeskWork::save(*kind, 1, 1);
    context();
}

// The data module, kept by the edit until its window is gone.
void startDm(Edit& e)
{
    // dm is the global data module the windows use; it points into the edit, so cleanup sets it
    // back to null once the edit has destroyed the object.
    dm = &e.make<Tdm>();
    dm->openStartDatasets();
    // Locates the module's condominium list on AktThazId, so context() must have run first, as it
    // does before every call here.
    dm->Tbl->locate(QStringLiteral("ID"), AktThazId);
}

// Returns the single value of the query as int; a null result becomes 0 through toInt.
int idOf(const QString& sql)
{
    return Session::conn().scalar(sql).toInt();
}

// The row and the field both desks change, and the other desk's value.
void field(Edit& e, const char* table, const QVariantMap& key, const char* column,
           const QVariant& otherValue)
{
    e.table = QString::fromLatin1(table);
    e.key = key;
    e.column = QString::fromLatin1(column);
    e.otherValue = otherValue;
}

// Two different texts, so the row can only hold kOther after the save if this desk's kOwn was not
// written over it.
const QString kOther = QStringLiteral("Másik munkahely");
const QString kOwn = QStringLiteral("Ez a munkahely");

// This desk types its value.
void typeText(Edit& e, QLineEdit* f)
{
    // Captures the field pointer; nothing is typed until step runs e.type, which is after the
    // other desk's update.
    e.type = [f] { f->setText(kOwn); };
}

void typeAmount(Edit& e, TNumEdit* f, double v)
{
    // The amount is captured by copy and set only when step runs e.type.
    e.type = [f, v] { f->SetValue(v); };
}

// A dialog of one row whose "Elfogad" is OKbtnClick.
template <class D> void dialogEdit(Edit& e, D& d)
{
    // Counts the edit as open only while EditMode is 2 and the dialog was not accepted, so an
    // accepted dialog fails the check even if its mode stayed 2.
    e.editing = [&d] { return d.EditMode == 2 && d.result() != QDialog::Accepted; };
    // Calls the OK handler directly; the dialog does not need to be shown for this.
    e.save = [&d] { d.OKbtnClick(); };
}

// Bank statement 11's one stored item, edited in the item dialog, which is given the window's
// statement and item lists.
Edit bankItem()
{
    books(DeskWork::Kind::BankItem);
    Edit e;
    startDm(e);
    auto& w = e.make<TFrmBnk>();
    w.BnkSum->locate(QStringLiteral("ID"), 11);
    w.AfS();
    auto& d = e.make<TFrmBnktet>(&w);
    d.BnkSum = w.BnkSum;
    d.Bnk = w.Bnk;
    d.Fill(false);
    // The key is the item the window's item list is on after AfS(); the books hold one bank item.
    field(e, "BNK", {{"ID", w.Bnk->value(QStringLiteral("ID"))}}, "MEGJ", kOther);
    typeText(e, d.Megj);
    dialogEdit(e, d);
    return e;
}

// Statement 11 with no item; the other desk writes TARTOZIK 1234.0 and this desk types 777, so
// after the refused save the field must read back as 1234.
Edit bankHead()
{
    books(std::nullopt);
    Edit e;
    startDm(e);
    auto& w = e.make<TFrmBnk>();
    w.BnkSum->locate(QStringLiteral("ID"), 11);
    auto& d = e.make<TFrmBnkSum>(&w);
    d.BnkSum = w.BnkSum;
    d.Fill(false);
    field(e, "BNKSUM", {{"ID", 11}}, "TARTOZIK", 1234.0);
    typeAmount(e, d.tartozik, 777);
    dialogEdit(e, d);
    return e;
}

// The cash day 15 and its receipts and payments, as the cash window lists them.
struct CashLists {
    // Pointers to datasets the edit owns; they live as long as the edit does.
    Dataset* days;
    Dataset* in;
    Dataset* out;
};

CashLists cashLists(Edit& e)
{
    CashLists c;
    // Day 15 is located before the dialogs read the list; the receipt and payment lists hold day
    // 15's rows split by TKJEL.
    c.days = &list(e, QStringLiteral("select * from PENZTARSUM where THAZID = 1 and EV = 2024"));
    c.days->locate(QStringLiteral("ID"), 15);
    c.in = &list(e, QStringLiteral("select * from PZT where PZTID = 15 and TKJEL = 'T'"));
    c.out = &list(e, QStringLiteral("select * from PZT where PZTID = 15 and TKJEL = 'K'"));
    return c;
}

Edit cashItem()
{
    books(DeskWork::Kind::Voucher);
    Edit e;
    startDm(e);
    const CashLists c = cashLists(e);
    auto& d = e.make<TFrmPzttet>();
    d.PztSum = c.days;
    d.Pztbe = c.in;
    d.Pztki = c.out;
    d.Fill(false);
    // The key is the row the receipts list is on just after opening, as that list is never
    // located.
    field(e, "PZT", {{"ID", c.in->value(QStringLiteral("ID"))}}, "MEGJ", kOther);
    typeText(e, d.Megj);
    dialogEdit(e, d);
    return e;
}

Edit cashDay()
{
    books(std::nullopt);
    Edit e;
    startDm(e);
    const CashLists c = cashLists(e);
    auto& d = e.make<TFrmPztSum>();
    d.PztSum = c.days;
    d.Fill(false);
    field(e, "BNKSUM", {{"ID", 15}}, "TARTOZIK", 1234.0);
    typeAmount(e, d.tartozik, 777);
    dialogEdit(e, d);
    return e;
}

// The mixed voucher 21 and its items.
std::pair<Dataset*, Dataset*> voucherLists(Edit& e)
{
    // Both lists cover all of condominium 1's 2024 vouchers and items; only the head list is
    // located, on voucher kMixedVoucher.
    Dataset& vef = list(e, QStringLiteral("select * from VEGYESF where THAZID = 1 and EV = 2024 "
                                          "order by ID"));
    vef.locate(QStringLiteral("ID"), DeskWork::kMixedVoucher);
    Dataset& vet = list(e, QStringLiteral("select * from VEGYEST where THAZID = 1 and EV = 2024 "
                                          "order by TETEL"));
    return {&vef, &vet};
}

Edit voucherItem()
{
    books(DeskWork::Kind::MixedItem);
    // The item's account, which a double-entry item needs.
    Session::conn().exec(QStringLiteral("update VEGYEST set FKVID = ?"),
                         {Office::account(QStringLiteral("384"), QStringLiteral("Bank"))});
    Edit e;
    startDm(e);
    auto [vef, vet] = voucherLists(e);
    auto& d = e.make<TFrmVBT>();
    d.Vef = vef;
    d.Vet = vet;
    d.Fill(false);
    // The item list is never located, so the key is the row it is on after opening.
    field(e, "VEGYEST", {{"ID", vet->value(QStringLiteral("ID"))}}, "MEGJ", kOther);
    typeText(e, d.Megj);
    dialogEdit(e, d);
    return e;
}

Edit voucherHead()
{
    books(std::nullopt);
    Edit e;
    startDm(e);
    auto [vef, vet] = voucherLists(e);
    auto& d = e.make<TFrmVBF>();
    d.Vef = vef;
    d.Vet = vet;
    d.Fill(false);
    // The head's key has three columns; where() names them in QVariantMap order, EV, ID, THAZID,
    // and the bound values follow that same order.
    field(e, "VEGYESF", {{"ID", DeskWork::kMixedVoucher}, {"THAZID", 1}, {"EV", 2024}}, "MEGJ",
          kOther);
    typeText(e, d.Megj);
    dialogEdit(e, d);
    return e;
}

// The unit 10 of condominium 1, with the unit character, comfort and ownership it needs.
Edit unitSheet()
{
    // The lookup rows the unit's character, comfort and ownership refer to, inserted before the
    // unit itself.
    execAll({"INSERT INTO ALB_JELLEG (ID, NEV) VALUES (31, 'Lakás')",
             "INSERT INTO KOMF_FOK (ID, NEV) VALUES (41, 'Összkomfortos')",
             "INSERT INTO TUL_VISZONY (ID, NEV) VALUES (51, 'Magán')"});
    Condo::testHouse().unit(Unit::flat(10, "A1")).insert();
    context();
    Edit e;
    startDm(e);
    auto& w = e.make<TFrmAlbetet>();
    w.show();
    w.TblAlbList->locate(QStringLiteral("ALB_ID"), 10);
    // With unit 10 located, the edit button begins its edit; type then sets HSZ to 14 while the
    // other desk writes 99.
    w.edit->click();
    field(e, "ALBETETEK", {{"ID", 10}}, "HSZ", QStringLiteral("99"));
    e.type = [&w] { w.AlbInfo_HSZ->setText(QStringLiteral("14")); };
    e.save = [&w] { w.AlbInfoOKbtnClick(); };
    e.editing = [&w] { return w.EditMode == 2; };
    return e;
}

// The edit of a modal dialog D that press() opens: bind() points the edit at the dialog.
template <class D>
void modal(Edit& e, std::function<void()> press, std::function<void(Edit&, D&)> bind)
{
    // press shows D modally, and the dialog's own event loop fires this timer, so step runs while
    // the dialog is on screen.
    e.open = [press, bind](Edit& e, const std::function<void()>& step) {
        // Polls while the window's button runs the dialog; gone once the button returns.
        QTimer poll;
        poll.setInterval(10);
        // Each tick looks at the active modal widget; before the dialog shows, or while another
        // modal window is active, the tick returns and waits for the next.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* d = dynamic_cast<D*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            // Stopped first so the step runs once, even if it spins the event loop and the timer
            // could fire again.
            poll.stop();
            bind(e, *d);
            step();
            // Rejecting after step closes the dialog so press returns while the local timer still
            // exists; if no D ever shows, step never runs and began stays false.
            d->done(QDialog::Rejected);
        });
        poll.start();
        press();
    };
}

// The main window over the started data module.
TFrmMain& mainWindow(Edit& e)
{
    // The activated main window is given as parent to the condominium and meter windows below.
    auto& m = e.make<TFrmMain>();
    m.FormActivate();
    return m;
}

Edit dataSheet()
{
    // Office::condominium returns the new condominium's id, which keys the THAZ row; the working
    // context still names condominium 1.
    const int thaz =
        Office::condominium(QStringLiteral("T1"), QStringLiteral("Ház"), QStringLiteral("Fő utca"),
                            QStringLiteral("1"), 1, QDate(2024, 1, 1));
    context();
    Edit e;
    startDm(e);
    auto& w = e.make<TFrmTHazNew>(&mainWindow(e));
    w.show();
    w.THazAdatedit->click();
    field(e, "THAZ", {{"ID", thaz}}, "NEV", kOther);
    typeText(e, w.eb_TH_Nev);
    e.save = [&w] { w.THazAdatOKbtn->click(); };
    e.editing = [&w] { return w.editMode() == 2; };
    return e;
}

// Unit 11 of condominium 1 with its owner 101.
void unitAndOwner()
{
    // Unit 11 with owner 101, active; person 101 and the link between them follow, and the link's
    // start is set to 2023.01.01, before the 2024 working date.
    Condo::testHouse()
        .openEnded()
        .unit(Unit(11).nev(QStringLiteral("Kovács Anna")).lako(101).albszam("1").set("AKTIV", 1))
        .insert();
    regrows::person(101, QStringLiteral("Kovács Anna"));
    regrows::link(1, 1, 11, 101, QStringLiteral("Kovács Anna"));
    execAll({"update ALB_LAKO_KAPCS set JOGSTART = '2023.01.01' where ID = 1"});
    context();
}

Edit person()
{
    unitAndOwner();
    Edit e;
    startDm(e);
    auto& w = e.make<TFrmLako>();
    // The window is pointed at person 101, link 1 and unit 11 before fill(false) loads them.
    w.LakoId = 101;
    w.AlkId = 1;
    w.AlbId = 11;
    w.fill(false);
    field(e, "LAKOK", {{"ID", 101}}, "TELSZAM", QStringLiteral("06-1-222-3333"));
    e.type = [&w] { w.LakoTELSZAM->setText(QStringLiteral("06-1-111-2222")); };
    e.answers = {true}; // the person's own data changes
    e.save = [&w] { w.OKbtnClick(); };
    // Still editing means the window's Saved flag stayed false, as it should after a refused save.
    e.editing = [&w] { return !w.Saved; };
    return e;
}

// The end of a relationship, changed from the unit window.
Edit relationshipEnd()
{
    unitAndOwner();
    // The link is made inactive and the ended relationship 9501 of unit 11 and person 101 is
    // stored, ending on 2024.02.29; its OK text is the field both desks change.
    execAll({"update ALB_LAKO_KAPCS set AKTIV = 0 where ID = 1",
             "insert into JOGVEG (ID, ALBID, LAKOID, JOGEND, ALKID, OK) "
             "values (9501, 11, 101, '2024.02.29', 1, 'Eladta')"});
    Edit e;
    startDm(e);
    auto& w = e.make<TFrmAlbetet>();
    w.show();
    w.Mindenki1Click(); // the ended relationships listed too
    w.TblAlbList->locate(QStringLiteral("ALB_ID"), 11);
    field(e, "JOGVEG", {{"ID", 9501}}, "OK", kOther);
    // The end dialog opens from the unit window's relationship button; bind sets type, save and
    // editing on the dialog once the poll finds it.
    modal<TFrmJogEnd>(
        e, [&w] { w.sb_Lako_JvClick(); },
        [](Edit& e, TFrmJogEnd& d) {
            e.type = [&d] { d.ok->setPlainText(kOwn); };
            e.save = [&d] { d.OKbtnClick(); };
            // A hidden or accepted dialog counts as a left edit.
            e.editing = [&d] { return d.isVisible() && d.result() != QDialog::Accepted; };
        });
    return e;
}

Edit unitRule()
{
    unitAndOwner();
    // Title 401 and rule 5 for unit 11 and person 101 over 2024 with OSSZEG 1000; the other desk
    // writes 1500 and this desk types 2000.
    execAll({"insert into JOGCIM (ID, KOD, NEV, TIPUS) values (401, '01', 'Közös költség', 1)",
             "insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, PRIORITY, "
             "TOL, IG, MODOSITVA, PARENT_ID, FELOSZTAS, EGYSEGAR, ME, MENNYISEG) values (5, 1, "
             "11, 101, 401, 1000, 1, '2024.01.01', '2024.12.31', 0, 0, NULL, 1000, 'db', 1)"});
    Edit e;
    startDm(e);
    auto& w = e.make<TFrmAlbEloir>();
    w.AlbId = 11;
    w.LakoId = 101;
    w.show();
    // Begins the edit on the window's current rule; rule 5 is the only one stored for unit 11.
    w.editClick();
    field(e, "ALB_ELOIR", {{"ID", 5}}, "OSSZEG", 1500.0);
    typeAmount(e, w.OSSZEG, 2000);
    e.save = [&w] { w.OKbtnClick(); };
    e.editing = [&w] { return w.mode() == 2; };
    return e;
}

Edit condominiumRule()
{
    unitAndOwner();
    // Title 901 and condominium rule 1 over 2024 with EGYSEGAR 100; the other desk writes 120 and
    // this desk types 150.
    execAll({"insert into JOGCIM (ID, KOD, NEV, TIPUS) values (901, 'KK', 'Közös költség', 1)",
             "insert into THAZ_ELOIR (ID, THAZ_ID, ELOIR_ID, FELOSZTAS, ALAPEGYS, EGYSEGAR, "
             "KIKNEK, PRIORITY, TOL, IG) values (1, 1, 901, 3, 1, 100, 0, 1, '2024.01.01', "
             "'2024.12.31')"});
    Edit e;
    startDm(e);
    auto& w = e.make<TFrmTHazEloir>();
    w.show();
    w.edit->click();
    field(e, "THAZ_ELOIR", {{"ID", 1}}, "EGYSEGAR", 120.0);
    typeAmount(e, w.egysegar, 150);
    e.save = [&w] { w.OKbtn->click(); };
    e.editing = [&w] { return w.mode() == 2; };
    return e;
}

// Meter type 1 with its price; the unit's meter 1 and its reading 1; the condominium's meter
// and its reading.
void meters()
{
    // Meter type 1 has DIJTIP 5, whose price row 52 has no end; unit 11's meter 1 starts at 100
    // and its reading 1 records 110.
    unitAndOwner();
    execAll({"insert into ORATIP (ID, NEV, UNIT, DIJTIP) values (1, 'Hidegvíz', 'm3', 5)",
             "insert into DIJAK (ID, KOD, AR, TOL, IG) values (52, 5, 350, '2020.01.01', NULL)",
             "insert into ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, DIJTIP_ID, GYSZ, "
             "DATUM, ORAALLAS, ELSZAMOLAS, AKTIV) values (1, 1, 11, 101, 1, 5, 'V-001', "
             "'2023.12.31', 100, 0, 1)",
             "insert into ALB_ORAK_ALLAS (ID, THAZID, ALB_ID, ALBORAK_ID, DIJID, LAKOID, ALLAS, "
             "UTALLAS, EGYSEGAR, LEOLV_DATE, ROGZIT_DATE, KONYVELT) values (1, 1, 11, 1, 5, 101, "
             "110, 100, 350, '2024.03.01', '2024.03.01', 0)"});
    Mero::THazMeter m;
    m.thazId = 1;
    m.oratipId = 1;
    m.dijtipId = 5;
    m.gysz = QStringLiteral("FŐ-1");
    m.datum = QDate(2023, 12, 31);
    Mero::THazReading r;
    r.thazId = 1;
    // saveTHazMeter returns the new meter's id, which the reading refers to, so the meter must be
    // saved first.
    r.meterId = Mero::saveTHazMeter(m);
    r.dijId = 52;
    r.allas = 40;
    r.egysegar = 350;
    r.leolv = r.rogzit = QDate(2024, 3, 1);
    Mero::saveTHazReading(r);
}

TFrmAlbmerok& unitMeters(Edit& e)
{
    meters();
    startDm(e);
    auto& w = e.make<TFrmAlbmerok>(&mainWindow(e));
    w.show();
    w.TblMOraList->locate(QStringLiteral("ID"), 1);
    w.TblMOraListAfterScroll();
    return w;
}

Edit unitMeter()
{
    Edit e;
    TFrmAlbmerok& w = unitMeters(e);
    // The meter's GYSZ starts as V-001; the other desk writes M-1 and this desk types E-1.
    field(e, "ALB_ORAK", {{"ID", 1}}, "GYSZ", QStringLiteral("M-1"));
    modal<TFrmalbOraList>(
        e, [&w] { w.MeditClick(); },
        [](Edit& e, TFrmalbOraList& d) {
            e.type = [&d] { d.Gysz->setText(QStringLiteral("E-1")); };
            e.save = [&d] { d.OKbtnClick(); };
            e.editing = [&d] { return d.isVisible() && d.result() != QDialog::Accepted; };
        });
    return e;
}

Edit unitReading()
{
    Edit e;
    TFrmAlbmerok& w = unitMeters(e);
    // Reading 1 holds 110; the other desk writes 125 and this desk types 130.
    field(e, "ALB_ORAK_ALLAS", {{"ID", 1}}, "ALLAS", 125.0);
    modal<TFrmalmeroAllas>(
        e, [&w] { w.DeditClick(); },
        [](Edit& e, TFrmalmeroAllas& d) {
            typeAmount(e, d.Allas, 130);
            e.save = [&d] { d.OKbtnClick(); };
            e.editing = [&d] { return d.isVisible() && d.result() != QDialog::Accepted; };
        });
    return e;
}

THazMerokPage& condominiumMeters(Edit& e)
{
    meters();
    startDm(e);
    auto& w = e.make<TFrmTHazNew>(&mainWindow(e));
    w.show();
    w.DCOutBarTHazItemClick(TFrmTHazNew::Merook);
    return *w.ts_THazMerok;
}

Edit condominiumMeter()
{
    Edit e;
    THazMerokPage& p = condominiumMeters(e);
    // The condominium meter's id was chosen when it was saved, so the key is read from the page's
    // meter list, on its current row.
    field(e, "THAZ_ORAK", {{"ID", p.TblMOraList->value(QStringLiteral("ID"))}}, "GYSZ",
          QStringLiteral("M-1"));
    modal<TFrmOraList>(
        e, [&p] { p.sb_MOraList_editClick(); },
        [](Edit& e, TFrmOraList& d) {
            e.type = [&d] { d.Gysz->setText(QStringLiteral("E-1")); };
            e.save = [&d] { d.OKbtnClick(); };
            e.editing = [&d] { return d.isVisible() && d.result() != QDialog::Accepted; };
        });
    return e;
}

Edit condominiumReading()
{
    Edit e;
    THazMerokPage& p = condominiumMeters(e);
    // The reading's key comes from the page's reading list; it holds 40, the other desk writes 45
    // and this desk types 50.
    field(e, "THAZ_ORAK_ALLAS", {{"ID", p.TblMOraAllas->value(QStringLiteral("ID"))}}, "ALLAS",
          45.0);
    modal<TFrmOraAllas>(
        e, [&p] { p.sb_MOraAllas_editClick(); },
        [](Edit& e, TFrmOraAllas& d) {
            typeAmount(e, d.Allas, 50);
            e.save = [&d] { d.OKbtnClick(); };
            e.editing = [&d] { return d.isVisible() && d.result() != QDialog::Accepted; };
        });
    return e;
}

// Question 1 "Lift" with the choices "Van" and "Nincs", question 4 "Megjegyzés" (text) and
// the condominium's answer 201 to it.
void supplementary()
{
    regrows::thaz(1, QStringLiteral("Első ház"));
    // Question rows have VALASZ_ID 0 and carry the question's name; question 1's choices are
    // VALASZ_ID 1 and 2, and answer 201 holds the text kert in VALASZ_C.
    execAll({"update THAZ set KEZELES_VEGE = '1899.12.30'",
             "insert into KIEGTIPS (TIPS_ID, VALASZ_ID, TIPUSNEV, FIXVALASZ, VALASZTIP) "
             "values (1, 0, 'Lift', 1, 'C')",
             "insert into KIEGTIPS (TIPS_ID, VALASZ_ID, TIPUSNEV, FIXVALASZ, VALASZTIP) "
             "values (1, 1, 'Van', 0, 'C')",
             "insert into KIEGTIPS (TIPS_ID, VALASZ_ID, TIPUSNEV, FIXVALASZ, VALASZTIP) "
             "values (1, 2, 'Nincs', 0, 'C')",
             "insert into KIEGTIPS (TIPS_ID, VALASZ_ID, TIPUSNEV, FIXVALASZ, VALASZTIP) "
             "values (4, 0, 'Megjegyzés', 0, 'C')",
             "insert into THAZ_KIEG (REC_ID, TIPS_ID, VALASZ_ID, VALASZ_C, VALASZ_I, VALASZ_D, "
             "THAZ_ID, ALB_ID, VALASZTIP, TIPUSNEV) values (201, 4, 0, 'kert', 0, '1899.12.30', "
             "1, 0, 'C', 'Megjegyzés')"});
    context();
}

Edit supplementaryAnswer()
{
    supplementary();
    Edit e;
    startDm(e);
    auto& w = e.make<TfrmThazkieg>();
    field(e, "THAZ_KIEG", {{"REC_ID", 201}}, "VALASZ_C", kOther);
    // This answer dialog is not found by polling: open installs a hook that the answers window
    // calls with its dialog, and the hook binds the edit and runs the step there.
    e.open = [&w](Edit& e, const std::function<void()>& step) {
        KiegAnswersWindow::setAnswerDialogHook([&e, step](TfrmThazkiegkez& d) {
            typeText(e, d.valaszc);
            e.save = [&d] { d.BitBtn1->click(); };
            e.editing = [&d] { return d.Mode == 2 && d.result() != QDialog::Accepted; };
            // step must run inside the hook, where type, save and editing have just been set;
            // before it they are empty.
            step();
        });
        w.BitBtn2->click();
        // The hook is cleared once the button returns, so later rows do not run it.
        KiegAnswersWindow::setAnswerDialogHook({});
    };
    return e;
}

// Both name dialogs take the new name in Edit1 and accept through BitBtn1Click.
template <class D> void nameDialog(Edit& e, D& d)
{
    typeText(e, d.Edit1);
    e.save = [&d] { d.BitBtn1Click(); };
    e.editing = [&d] { return d.isVisible() && d.result() != QDialog::Accepted; };
}

Edit supplementaryQuestion()
{
    supplementary();
    Edit e;
    startDm(e);
    auto& w = e.make<TfrmKiegdata>();
    w.show();
    w.qryKiegtips->locate(QStringLiteral("TIPS_ID"), 4);
    // The question's own row has VALASZ_ID 0, so this key changes question 4's name.
    field(e, "KIEGTIPS", {{"TIPS_ID", 4}, {"VALASZ_ID", 0}}, "TIPUSNEV", kOther);
    modal<TfrmTipKez>(
        e, [&w] { w.BitBtn2Click(); }, [](Edit& e, TfrmTipKez& d) { nameDialog(e, d); });
    return e;
}

Edit supplementaryChoice()
{
    supplementary();
    Edit e;
    startDm(e);
    auto& w = e.make<TfrmKiegdata>();
    w.show();
    w.qryKiegtips->locate(QStringLiteral("TIPS_ID"), 1);
    w.qryKiegValasz->locate(QStringLiteral("VALASZ_ID"), 1);
    // Choice 1 of question 1 is keyed by both ids; the window is put on it before BitBtn6 opens
    // the choice dialog.
    field(e, "KIEGTIPS", {{"TIPS_ID", 1}, {"VALASZ_ID", 1}}, "TIPUSNEV", kOther);
    modal<TfrmKiegvalasz>(
        e, [&w] { w.BitBtn6Click(); }, [](Edit& e, TfrmKiegvalasz& d) { nameDialog(e, d); });
    return e;
}

Edit titleRules()
{
    books(std::nullopt);
    Edit e;
    startDm(e);
    // The title dialog reads the module's title view, so the view is opened and located on title 1
    // before Fill(false).
    dm->Jogcim_view->open();
    dm->Jogcim_view->locate(QStringLiteral("ID"), 1);
    auto& d = e.make<TFrmJogCimkrb>();
    d.Fill(false);
    field(e, "JOGCIM", {{"ID", 1}}, "NEV", kOther);
    typeText(e, d.nev);
    e.save = [&d] { d.OKbtnClick(); };
    // The dialog is never shown, so only acceptance counts as leaving the edit.
    e.editing = [&d] { return d.result() != QDialog::Accepted; };
    return e;
}

Edit codeTable()
{
    books(std::nullopt);
    // Partner 3 gets a postal code, city, address and type before its edit begins.
    execAll({"update PARTNEREK set IRSZAM = '1112', VAROS = 'Budapest', CIM = 'Fő út 1.', "
             "TIPUS = 1 where ID = 3"});
    Edit e;
    startDm(e);
    auto& w = e.make<TFrmPartner>();
    w.show();
    w.list()->locate(QStringLiteral("ID"), 3);
    w.editClick();
    field(e, "PARTNEREK", {{"ID", 3}}, "NEV", kOther);
    typeText(e, w.nev);
    e.save = [&w] { w.OKbtnClick(); };
    e.editing = [&w] { return w.EditMode == 2; };
    return e;
}

// Incoming invoice biz with its item, in the invoices window.
TFrmBeszla& incoming(Edit& e, int* itemId)
{
    beszlarows::fixture(1);
    beszlarows::context(1);
    // head returns the invoice's BIZSZAM, and item stores the new item's id through itemId.
    const qint64 biz = beszlarows::head(3, QStringLiteral("V-1"));
    *itemId = beszlarows::item(biz, 1, 1000);
    context();
    startDm(e);
    // The invoices window is made after the data module, so it is destroyed before it.
    return e.make<TFrmBeszla>();
}

Edit incomingHead()
{
    Edit e;
    int item = 0;
    TFrmBeszla& w = incoming(e, &item);
    auto& d = e.make<TFrmBeszlaFEj>(&w);
    d.Fill(false);
    field(e, "BESZLAF",
          {{"THAZID", 1}, {"EV", 2024}, {"BIZSZAM", w.heads()->value(QStringLiteral("BIZSZAM"))}},
          "MGJ", kOther);
    typeText(e, d.Mgj);
    dialogEdit(e, d);
    return e;
}

Edit incomingItem()
{
    Edit e;
    int item = 0;
    TFrmBeszla& w = incoming(e, &item);
    auto& d = e.make<TFrmBeszlatet>(&w);
    d.Fill(false);
    field(e, "BESZLAT", {{"ID", item}}, "MGJ", kOther);
    typeText(e, d.Mgj);
    dialogEdit(e, d);
    return e;
}

// An outgoing invoice of DeskWork's books with one item, on the lists the editors use when
// opened without their window.
int outgoing(Edit& e)
{
    books(DeskWork::Kind::Outgoing);
    execAll({"insert into AFA (ID, KULCS, NEV, TIPUS, AFAJEL) values (1, 27, 'ÁFA 27 %', 1, "
             "'27')",
             "insert into MEEGYS (ID, ME) values (1, 'db')"});
    Kiszla::Item it = Office::outgoingItem(0);
    it.szj = QStringLiteral("7020");
    // The largest invoice number is the head DeskWork just saved; saveItem stores the item under
    // it and returns the item's id.
    const int biz = idOf(QStringLiteral("select max(BIZSZAM) from KISZLAF"));
    const int id = Kiszla::saveItem(it, 1, 2024, biz, 1);
    startDm(e);
    Dataset *heads = nullptr, *items = nullptr;
    // standalone hands back the head and item lists the editors read without their window; the
    // heads are requeried from KISZLAF_VIEW and located on the invoice.
    InvoiceLists::standalone(true, heads, items);
    heads->setSql(QStringLiteral("select * from KISZLAF_VIEW where THAZID = 1 and EV = 2024 "
                                 "order by BIZSZAM"));
    heads->open();
    heads->locate(QStringLiteral("BIZSZAM"), biz);
    return id;
}

Edit outgoingHead()
{
    Edit e;
    outgoing(e);
    auto& d = e.make<TFrmKiszlaFEj>();
    d.Fill(false);
    field(e, "KISZLAF",
          {{"THAZID", 1},
           {"EV", 2024},
           {"BIZSZAM", idOf(QStringLiteral("select max(BIZSZAM) from KISZLAF"))}},
          "MGJ", kOther);
    typeText(e, d.Mgj);
    dialogEdit(e, d);
    return e;
}

Edit outgoingItem()
{
    Edit e;
    const int item = outgoing(e);
    auto& d = e.make<TFrmKiszlatet>();
    d.Fill(false);
    field(e, "KISZLAT", {{"ID", item}}, "MGJ", kOther);
    typeText(e, d.Mgj);
    dialogEdit(e, d);
    return e;
}

// Condominium 1 in single-entry books from 2024.01.01, its bank account 1, cash desk 6 and
// unit 10 with owner 100; a journal-ledger row 31.
void openingsBooks()
{
    regrows::thaz(1, QStringLiteral("Próba ház"));
    regrows::unit(10, 1, QStringLiteral("1"));
    regrows::person(100, QStringLiteral("Kiss Anna"));
    regrows::link(1, 1, 10, 100, QStringLiteral("Kiss Anna"));
    // Management starts 2024.01.01; bank account 1 and cash desk 6 belong to condominium 1, and
    // ledger row 31 refers to NFK 903.
    execAll({"update THAZ set KEZELES_KEZD = '2024.01.01' where ID = 1",
             "insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, THAZID) "
             "values (1, 1, 'OTP', '111111112222222233333333', 0, 1)",
             "insert into SAJAT_BANKOK (ID, BANKID, NEV, THAZID) values (6, null, "
             "'Házipénztár', 1)",
             "insert into NFK (ID, OSZLOP, NEV) values (903, 3, 'Bank')",
             "insert into ROVAT (ID, ROVAT, NEV, NFK) values (31, 1, 'Bank', 903)"});
    context();
    // Set after context(), which sets 1, so single-entry books are what the windows see.
    AktFkvTipus = 0;
}

// An opening window W with one opening typed through it (fill) and its edit begun.
template <class W> W& opening(Edit& e, const std::function<void(W&)>& fill)
{
    openingsBooks();
    startDm(e);
    auto& w = e.make<W>();
    w.show();
    // newClick, fill and the first OKbtnClick store one opening; editClick then begins the edit on
    // it, so the later save changes a stored row.
    w.newClick();
    fill(w);
    w.OKbtnClick();
    w.editClick();
    e.save = [&w] { w.OKbtnClick(); };
    e.editing = [&w] { return w.EditMode == 2; };
    return w;
}

QVariantMap openingRow(const char* table)
{
    // The opening's id was chosen by the window's save, so it is looked up by NJ = 'N'; idOf gives
    // 0 if no such row was stored.
    return {
        {"ID", idOf(QStringLiteral("select ID from %1 where NJ = 'N'").arg(QLatin1String(table)))}};
}

Edit bankOpening()
{
    Edit e;
    auto& w = opening<TFrmBnknyito>(e, [](TFrmBnknyito& w) {
        // Bank account 1 with an opening of 1000; the other desk writes KFT 1500 and this desk
        // types 2000.
        w.Bankok->setKeyValue(1);
        w.BankokExit();
        w.tartozik->SetValue(1000);
    });
    field(e, "KARTON", openingRow("KARTON"), "KFT", 1500.0);
    typeAmount(e, w.tartozik, 2000);
    return e;
}

Edit cashOpening()
{
    Edit e;
    auto& w = opening<TFrmPztnyito>(e, [](TFrmPztnyito& w) {
        w.Bankok->setKeyValue(6);
        w.tartozik->SetValue(1000);
    });
    field(e, "KARTON", openingRow("KARTON"), "KFT", 1500.0);
    typeAmount(e, w.tartozik, 2000);
    return e;
}

Edit ownerOpening()
{
    Edit e;
    auto& w = opening<TFrmAlbnyito>(e, [](TFrmAlbnyito& w) {
        w.Albetet->setKeyValue(1);
        w.AlbetetExit();
        w.tart->SetValue(5000);
    });
    field(e, "KARTON", openingRow("KARTON"), "MGJ", kOther);
    typeText(e, w.Mgj);
    return e;
}

Edit ledgerOpening()
{
    Edit e;
    auto& w = opening<TFrmNfknyito>(e, [](TFrmNfknyito& w) {
        w.Rovat->setKeyValue(31);
        w.Nyito->SetValue(1000);
    });
    field(e, "FKVKARTON", openingRow("FKVKARTON"), "FT", 1500.0);
    typeAmount(e, w.Nyito, 2000);
    return e;
}

const std::map<QString, std::function<Edit()>>& windows()
{
    static const std::map<QString, std::function<Edit()>> all = {
        {"bank opening", bankOpening},
        {"bank statement", bankHead},
        {"bank item", bankItem},
        {"cash day", cashDay},
        {"cash item", cashItem},
        {"cash opening", cashOpening},
        {"code table", codeTable},
        {"condominium charge rule", condominiumRule},
        {"condominium meter", condominiumMeter},
        {"condominium meter reading", condominiumReading},
        {"data sheet", dataSheet},
        {"incoming invoice", incomingHead},
        {"incoming invoice item", incomingItem},
        {"journal-ledger opening", ledgerOpening},
        {"legal title", titleRules},
        {"mixed voucher", voucherHead},
        {"mixed voucher item", voucherItem},
        {"outgoing invoice", outgoingHead},
        {"outgoing invoice item", outgoingItem},
        {"owner opening", ownerOpening},
        {"person", person},
        {"relationship end", relationshipEnd},
        {"supplementary answer", supplementaryAnswer},
        {"supplementary choice", supplementaryChoice},
        {"supplementary question", supplementaryQuestion},
        {"unit", unitSheet},
        {"unit charge rule", unitRule},
        {"unit meter", unitMeter},
        {"unit meter reading", unitReading},
    };
    return all;
}

bool same(const QVariant& a, const QVariant& b)
{
    // Amounts compare by tolerance with 1 added to both, since qFuzzyCompare fails against 0;
    // 1234.0 and a read-back 1234.00000001 match.
    if (b.typeId() == QMetaType::Double)
        return qFuzzyCompare(a.toDouble() + 1, b.toDouble() + 1);
    // Other values compare as text with blanks trimmed, so padding in a fixed-width column is not
    // counted as a difference.
    return a.toString().trimmed() == b.toString().trimmed();
}

QString where(const QVariantMap& key)
{
    // {BIZSZAM 7, EV 2024, THAZID 1} gives BIZSZAM = ? and EV = ? and THAZID = ?, and values()
    // yields 7, 2024, 1 in that order; every factory passes at least one column.
    QStringList parts;
    for (const QString& f : key.keys())
        parts << f + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" and "));
}

} // namespace

class TstEditWindows : public QObject
{
    Q_OBJECT
    std::unique_ptr<FirebirdServer> m_server;

private Q_SLOTS:
    void initTestCase()
    {
        // The server starts once for all rows; each row gets its own ServedDb on it.
        initTestEnvironment();
        QString error;
        m_server = startedServer(&error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    void cleanupTestCase()
    {
        m_server.reset();
        // An invalid date clears the date context() fixed.
        WorkDate::setToday(QDate());
    }

    void otherDeskChangeKept_data()
    {
        QTest::addColumn<QString>("window");
        // One data row per window name, in the map's order.
        for (const auto& w : windows())
            QTest::newRow(qPrintable(w.first)) << w.first;
    }
    void otherDeskChangeKept()
    {
        QFETCH(QString, window);
        ServedDb db(m_server.get());
        // Drops messages left from earlier rows before the window is set up.
        Dialogs::clearShown();
        // The lists and windows of the row go before its database.
        Edit e = windows().at(window)();
        // The read of the contested field, bound with the key's values in the order where() names
        // them.
        const QString field =
            QStringLiteral("select %1 from %2 where %3").arg(e.column, e.table, where(e.key));
        bool began = false, editing = false;
        QStringList shown;
        QVariant before, now;
        const auto step = [&] {
            // Read before anything changes, so a window whose edit never opened fails on began and
            // not on a later check.
            began = e.editing();
            Dialogs::clearShown(); // what opening the edit told
            // before is kept only for the failure message.
            before = Session::conn().scalar(field, e.key.values());
            {
                // The braces end OtherDesk before this desk types, so the other desk's work is
                // over when the save runs.
                OtherDesk other;
                other.exec(QStringLiteral("update %1 set %2 = ? where %3")
                               .arg(e.table, e.column, where(e.key)),
                           QVariantList{e.otherValue} + e.key.values());
            }
            e.type();
            // Answers are queued in the order the save asks: the window's own questions first,
            // then false to the changed-row question.
            for (bool a : e.answers)
                Dialogs::pushAnswer(a);
            Dialogs::pushAnswer(false); // keep what was typed
            e.save();
            shown = Dialogs::shown();
            // The row is read again after the refused save.
            now = Session::conn().scalar(field, e.key.values());
            editing = e.editing();
        };
        // Modal windows run step inside their dialog; the others already have their edit open.
        if (e.open)
            e.open(e, step);
        else
            step();
        // If step never ran, Dialogs::shown() still holds what setting up the window showed since
        // the clear at the row's start.
        QVERIFY2(began, qPrintable(QStringLiteral("the edit did not begin: ") +
                                   Dialogs::shown().join(QLatin1Char('\n'))));
        // The last message must be the changed-row question, after any questions the save asked
        // earlier.
        QVERIFY2(!shown.isEmpty() &&
                     shown.last().startsWith(QStringLiteral("question: ") + rowChangedText()),
                 qPrintable(shown.join(QLatin1Char('\n'))));
        // The stored value must still be the other desk's, whatever this desk typed.
        QVERIFY2(same(now, e.otherValue),
                 qPrintable(QStringLiteral("%1 -> %2").arg(before.toString(), now.toString())));
        QVERIFY2(editing, "the edit was left");
    }
    void cleanup() { dm = nullptr; } // the row's data module went with its windows
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstEditWindows)
#include "tst_editwindows.moc"

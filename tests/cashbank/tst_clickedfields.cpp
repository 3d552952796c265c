// The heads of bank statements and cash days as a clerk fills them with the mouse and keys:
// keys typed after a click on the read-only "Záró pénzkészlet" go nowhere, whichever field
// was typed into before; the mouse crossing an amount on its way to "Mégsem" leaves the
// dialog without a word, also when no account is there to choose; a refused account takes
// the focus back once its message is closed. The dialogs whose amounts follow from what was
// typed store the same amounts whatever the clerk clicked before "Elfogad". The required
// lists of the item dialogs and the unit sheet open at the first click, without a message;
// a list clicked as a refused field is left stays shut.
#include "cashbank/frmbnk.h"
#include "cashbank/frmbnksum.h"
#include "cashbank/frmbnktet.h"
#include "cashbank/frmpzt.h"
#include "cashbank/frmpztsum.h"
#include "cashbank/frmpzttet.h"
#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/workdate.h"
#include "documents/frmbeszla.h"
#include "documents/frmbeszlatet.h"
#include "documents/frmkiszlafej.h"
#include "documents/frmkiszlatet.h"
#include "documents/frmvbj.h"
#include "documents/frmvbt.h"
#include "documents/invoicelists.h"
#include "documents/vegyes.h"
#include "register/frmalbeloir.h"
#include "register/frmalbetet.h"
#include "tests/documents/beszlarows.h"
#include "tests/masterdata/windowtest.h"
#include "tests/register/regrows.h"
#include "tests/support/basedata.h"
#include "tests/support/clerkinput.h"
#include "tests/support/condorows.h"
#include "tests/support/listpick.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <functional>
#include <memory>
#include <type_traits>

namespace
{

using mdtest::exec;

// Condominium 1 in single-entry books on 2024.02.01.
void workingContext()
{
    AktThazId = 1;
    AktEv = 2024;
    AktEvLezart = false;
    AktFkvTipus = 0;
    WorkDate::setToday(QDate(2024, 2, 1));
    Dialogs::clearShown();
}

// Condominium 1 (books from 2000) with a bank account (1) and a cash desk (6), unless
// `accounts` is false.
void condominium(bool accounts)
{
    regrows::thaz(1, QStringLiteral("Próba ház"));
    if (accounts) {
        exec(QStringLiteral("insert into SAJAT_BANKOK (ID, BANKID, NEV, BANKSZAM, TIPUS, "
                            "THAZID) values (1, 1, 'OTP', '111111112222222233333333', 1, 1)"));
        exec(QString::fromUtf8("insert into SAJAT_BANKOK (ID, BANKID, NEV, THAZID) "
                               "values (6, null, 'Házipénztár', 1)"));
    }
    workingContext();
}

struct Ctx
{
    Fixture f;
    explicit Ctx(bool accounts = true)
    {
        condominium(accounts);
        f.start();
    }
    ~Ctx() { WorkDate::setToday(QDate()); }
};

// The list window of the heads and its head dialog of a new head.
struct Head
{
    std::unique_ptr<QWidget> list;
    std::unique_ptr<CashBankHeadDialog> d;
    explicit Head(bool cash)
    {
        if (cash) {
            auto w = std::make_unique<TFrmPzt>();
            auto h = std::make_unique<TFrmPztSum>(w.get());
            h->PztSum = w->PztSum;
            d = std::move(h);
            list = std::move(w);
        } else {
            auto w = std::make_unique<TFrmBnk>();
            auto h = std::make_unique<TFrmBnkSum>(w.get());
            h->BnkSum = w->BnkSum;
            d = std::move(h);
            list = std::move(w);
        }
        d->Fill(true);
    }
};

// A dialog whose amounts follow from the one typed, ready for the clerk: its list window,
// the field to type into and what to type, a field beside it that takes no keys, and the
// stored row to read.
struct AmountDialog {
    Fixture f;
    std::unique_ptr<QWidget> list;
    std::unique_ptr<QWidget> dialog;
    QWidget* field = nullptr;
    QString keys;
    QWidget* noKeys = nullptr;
    QPushButton* ok = nullptr;
    QString stored;
    std::function<void()> shown; // what the clerk does first once the dialog is up
    void typeInto(QWidget* typed, const char* typedKeys, QWidget* noKeysField,
                  QPushButton* okButton, const char* storedSql)
    {
        field = typed;
        keys = QString::fromLatin1(typedKeys);
        noKeys = noKeysField;
        ok = okButton;
        stored = QString::fromLatin1(storedSql);
    }
    ~AmountDialog()
    {
        dialog.reset();
        list.reset();
        WorkDate::setToday(QDate());
    }
};

// A statement or cash day of 2024.02.01 stored through its head dialog.
void addHead(CashBankHeadDialog& d)
{
    d.Fill(true);
    d.Bankdatum->setValue(QDate(2024, 2, 1));
    QVERIFY(d.bankidExit());
    QVERIFY(d.BankdatumExit());
    d.OKbtnClick();
    QCOMPARE(d.result(), int(QDialog::Accepted));
}

// An item of an incoming invoice at 27 % and its title: the net typed.
void incomingItem(AmountDialog& a)
{
    beszlarows::fixture();
    beszlarows::context();
    a.f.start();
    beszlarows::head(3, QStringLiteral("V-1"));
    a.list = std::make_unique<TFrmBeszla>();
    auto* t = new TFrmBeszlatet(a.list.get());
    a.dialog.reset(t);
    t->Fill(true);
    t->AfaId->setKeyValue(1);
    t->JogcimId->setKeyValue(1);
    a.typeInto(t->NettoFt, "5000", t->Szamlaszam, t->OKbtn,
               "select NETTOFT, AFAFT, BRUTTOFT from BESZLAT");
}

// An item of an outgoing invoice of two pieces at 27 %: the unit price typed.
void outgoingItem(AmountDialog& a)
{
    Condo(1, "Teszt ház").kod("T1").fkvTipus(1).booksFrom({2023, 1, 1}).insert();
    exec(QStringLiteral("insert into PARTNEREK (ID, KOD, NEV, TIPUS) values (3, 'V1', "
                        "'Bérlő Kft', 2)"));
    exec(QStringLiteral("insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, "
                        "CURRENTID) values (1, 2024, 'K', 'K', 0, 199999, 12)"));
    exec(QStringLiteral("insert into AFA (ID, KULCS, NEV, TIPUS, AFAJEL) values (1, 27, "
                        "'ÁFA 27 %', 1, '27')"));
    exec(
        QStringLiteral("insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, "
                       "SZAZ2) values (1, 'BER', 'Bérleti díj', 5, 'T', 311, 100, 'K', 911, 100)"));
    chartAccounts({311, 911});
    workingContext();
    AktFkvTipus = 1;
    a.f.start();
    Dataset *heads = nullptr, *items = nullptr;
    InvoiceLists::standalone(true, heads, items);
    heads->setSql(QStringLiteral("Select * from KISZLAF_VIEW where THAZID = 1 and EV = 2024 "
                                 "order By Bizszam"));
    heads->open();
    TFrmKiszlaFEj h;
    h.Fill(true);
    h.PartnerId->setKeyValue(3);
    h.OKbtnClick();
    auto* t = new TFrmKiszlatet;
    a.dialog.reset(t);
    t->Fill(true);
    t->Sor1->setText(QStringLiteral("Bérleti díj"));
    t->Szj->setText(QStringLiteral("7020"));
    t->AfaId->setKeyValue(1);
    t->AfaIdExit();
    t->JogcimId->setKeyValue(1);
    t->db->SetValue(2);
    a.typeInto(t->Ar, "1000", t->BizSzam, t->OKbtn, "select NETTOFT, AFAFT, BRUTTOFT from KISZLAT");
}

// A receipt of the cash day with VAT at 27 % on 1 270: the net typed.
void cashItem(AmountDialog& a)
{
    condominium(true);
    regrows::jogcim(1, QStringLiteral("K1"), QStringLiteral("Közös költség"), 4);
    for (const char* pre : {"PB", "PK"})
        exec(QStringLiteral("insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, "
                            "CURRENTID) values (1, 2024, 'P', '%1', 1, 9999, 0)")
                 .arg(QLatin1String(pre)));
    exec(QString::fromUtf8("insert into AFA (ID, KULCS, NEV) values (1, 27, 'Általános')"));
    a.f.start();
    auto* w = new TFrmPzt;
    a.list.reset(w);
    TFrmPztSum head(w);
    head.PztSum = w->PztSum;
    addHead(head);
    auto* t = new TFrmPzttet(w);
    a.dialog.reset(t);
    t->PztSum = w->PztSum;
    t->Pztbe = w->Pztbe;
    t->Pztki = w->Pztki;
    t->IsPayment = false;
    t->NewVoucher = true;
    t->Fill(true);
    t->jogcim->setKeyValue(1);
    t->Ft->SetValue(1270);
    a.shown = [t] {
        t->Afase->setChecked(true);
        t->AfaseClick();
        t->AfaId->setKeyValue(1);
        t->AfaIdExit();
    };
    a.typeInto(t->nettoft, "500", t->Bankdatum, t->OKbtn,
               "select NETTOFT, AFAFT, BRUTTOFT from PZT");
}

// An item of the bank statement: the amount typed.
void bankItem(AmountDialog& a)
{
    condominium(true);
    regrows::jogcim(1, QStringLiteral("K1"), QStringLiteral("Közös költség"), 4);
    a.f.start();
    auto* w = new TFrmBnk;
    a.list.reset(w);
    TFrmBnkSum head(w);
    head.BnkSum = w->BnkSum;
    addHead(head);
    auto* t = new TFrmBnktet(w);
    a.dialog.reset(t);
    t->BnkSum = w->BnkSum;
    t->Bnk = w->Bnk;
    t->Fill(true);
    t->jogcim->setKeyValue(1);
    t->Tk->setCurrentIndex(0);
    a.typeInto(t->Ft, "3000", t->Bankdatum, t->OKbtn, "select FT from BNK");
}

// A new charge rule of a unit of 52,25 m2 by its area: the price per m2 typed.
void chargeRule(AmountDialog& a)
{
    Condo(1, "Teszt ház")
        .kod("T1")
        .booksFrom({2007, 1, 1})
        .openEnded()
        .unit(Unit(11).nev("Kovács Anna").set("M2", 52.25))
        .insert();
    exec(QStringLiteral("INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (401, '01', "
                        "'Közös költség', 1)"));
    workingContext();
    AktEv = 2009;
    WorkDate::setToday(QDate(2009, 5, 10));
    a.f.start();
    auto* w = new TFrmAlbEloir;
    a.dialog.reset(w);
    w->AlbId = 11;
    w->LakoId = 101;
    a.shown = [w] {
        w->newClick();
        w->ELOIR_ID->setKeyValue(401);
        w->FELOSZTAS->setKeyValue(0);
    };
    a.typeInto(w->egysegar, "100", w->menny, w->OKbtn, "select OSSZEG, EGYSEGAR from ALB_ELOIR");
}

// Condominium 1 in double-entry books with title 1 on accounts 454 and 5211, a title of
// title vouchers on the same accounts, accounts 381 to 399 outside them, and an invoice of
// Víz Kft; the editor of a new item of a voucher of 2024.03.01 (`Editor` of a title voucher:
// the title voucher's).
template <class Editor> Editor* voucherEditor(AmountDialog& a)
{
    beszlarows::fixture();
    beszlarows::context();
    QList<int> outside;
    for (int fkv = 381; fkv < 400; ++fkv)
        outside << fkv;
    chartAccounts(outside);
    exec(QStringLiteral("insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, "
                        "SZAZ2) values (3, 'OSZT', 'Osztott', 10, 'T', 5211, 100, 'K', 454, 100)"));
    exec(QStringLiteral("insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, "
                        "CURRENTID) values (1, 2024, 'V', 'V', 30000, 39999, 30000)"));
    a.f.start();
    beszlarows::item(beszlarows::head(3, QStringLiteral("V-1")), 1, 800);
    Vegyes::Head h;
    h.thazId = 1;
    h.ev = 2024;
    h.fkvTip = 1;
    h.vbdat = QDate(2024, 3, 1);
    h.jc = std::is_same_v<Editor, TFrmVBJ>;
    const int id = Vegyes::saveHead(h);
    auto* t = new Editor;
    a.dialog.reset(t);
    t->Vef = new Dataset(t);
    t->Vef->setSql(QStringLiteral("select * from VEGYESF where ID = ?"), {id});
    t->Vef->setKeyField(QStringLiteral("ID"));
    t->Vef->open();
    t->Fill(true);
    a.ok = t->OKbtn;
    return t;
}

// An item of 800 on the credit side, account 454 of title 1 chosen: the clerk types into the
// reference (the invoice), or into the title with account 381 outside it chosen.
void voucherItem(AmountDialog& a, bool titleTyped)
{
    auto* t = voucherEditor<TFrmVBT>(a);
    t->TkJel->setKeyValue(QStringLiteral("K"));
    t->Ft->SetValue(800);
    if (titleTyped) {
        t->FkvId->setKeyValue(381);
        a.typeInto(t->JogcimId, "V\r", t->tetel, t->OKbtn, "select FKVID, JOGCIMID from VEGYEST");
        return;
    }
    t->JogcimId->setKeyValue(1);
    t->FkvId->setKeyValue(454);
    t->Hival->setCurrentIndex(1);
    t->Opn->setChecked(true);
    t->HivalChange();
    a.typeInto(t->Hiv, "V\r", t->tetel, t->OKbtn, "select FKVID, TKJEL, FT, MEGJ from VEGYEST");
}

// A required list of a dialog, the list before it with the row the clerk picks there, the
// stored rows to read, and a disabled field, where the dialog has one (a click there leaves
// the focus nowhere; one on a read-only field moves it there).
struct ClickedList
{
    QComboBox* list = nullptr;
    QComboBox* before = nullptr;
    QString picked;
    QString stored;
    QWidget* disabled = nullptr;
};

ClickedList clickedList(AmountDialog& a, const QString& dialog)
{
    const auto is = [&dialog](const char* name) { return dialog == QString::fromUtf8(name); };
    if (is("outgoing item, ÁFA")) {
        outgoingItem(a);
        auto* t = static_cast<TFrmKiszlatet*>(a.dialog.get());
        return {t->AfaId, t->JogcimId, t->JogcimId->itemText(0),
                QStringLiteral("select AFAID, JOGCIMID from KISZLAT"), t->BizSzam};
    }
    if (is("bank item, Jogcím")) {
        bankItem(a);
        auto* t = static_cast<TFrmBnktet*>(a.dialog.get());
        t->Ft->SetValue(3000);
        return {t->jogcim, t->Tk, t->Tk->itemText(0), QStringLiteral("select JOGCIMID, FT from BNK")};
    }
    if (is("voucher item, Főkönyvi szám") || is("voucher item, T/K")) {
        auto* t = voucherEditor<TFrmVBT>(a);
        t->Ft->SetValue(800);
        const QString sql = QStringLiteral("select FKVID, TKJEL from VEGYEST");
        if (is("voucher item, T/K")) {
            t->FkvId->setKeyValue(454);
            return {t->TkJel, t->FkvId, t->FkvId->itemText(0), sql};
        }
        t->TkJel->setKeyValue(QStringLiteral("K"));
        return {t->FkvId, t->JogcimId, QStringLiteral("VIZ - Vízdíj"), sql};
    }
    if (is("title voucher item, Jogcím")) {
        auto* t = voucherEditor<TFrmVBJ>(a);
        t->Ft->SetValue(2500);
        return {t->JogcimId, nullptr, {},
                QStringLiteral("select FKVID, TKJEL, FT from VEGYEST order by TETEL")};
    }
    // The unit sheet of unit 10 (a flat of comfort 40) being changed.
    Condo::unitHouse().unit(Unit::flat(10, QStringLiteral("A4"))).insert();
    exec(QStringLiteral("insert into ALB_JELLEG (ID, NEV) values (31, 'Lakás')"));
    exec(QString::fromUtf8("insert into KOMF_FOK (ID, NEV) values (41, 'Összkomfortos')"));
    exec(QString::fromUtf8("insert into KOMF_FOK (ID, NEV) values (40, 'Félkomfortos')"));
    exec(QString::fromUtf8("insert into TUL_VISZONY (ID, NEV) values (51, 'Magán')"));
    exec(QStringLiteral("update ALBETETEK set KOMF_ID = 40 where ID = 10"));
    AktThazId = 1;
    WorkDate::setToday(QDate(2021, 5, 10));
    a.f.start();
    dm->openStartDatasets();
    dm->Tbl->locate(QStringLiteral("ID"), 1);
    auto* w = new TFrmAlbetet;
    a.dialog.reset(w);
    a.ok = w->AlbInfoOKbtn;
    a.shown = [w] {
        w->DCOutBarAlbetetItemClick(TFrmAlbetet::ItemInfo);
        w->sb_AlbInfo_editClick();
    };
    return {w->AlbInfo_KOMF_ID, w->AlbInfo_JELLEG_ID, QStringLiteral("Lakás"),
            QStringLiteral("select KOMF_ID from ALBETETEK where ID = 10"),
            w->AlbInfo_VIZTOL}; // no water meter
}

} // namespace

class TstClickedFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // A field clicked and typed into, then a click on the read-only closing and keys: the
    // field keeps what was typed, the closing what the window worked out, and "Elfogad"
    // stores that.
    void headKeysAfterAClickOnTheClosing_data()
    {
        QTest::addColumn<bool>("cash");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("stored"); // BANKNAPLO|TARTOZIK|ZARO
        QTest::newRow("bank statement, the debit") << false << "kovetel"
                                                   << "10000"
                                                   << "9"
                                                   << "1|0|-10000";
        QTest::newRow("bank statement, the credit") << false << "tartozik"
                                                    << "3000"
                                                    << "55"
                                                    << "1|3000|3000";
        QTest::newRow("cash day, the number") << true << "banknaplo"
                                              << "1"
                                              << "5"
                                              << "1|0|0";
        // A number of the clerk's own over the proposal stays at "Elfogad" too.
        QTest::newRow("bank statement, a number of its own") << false << "banknaplo"
                                                             << "5"
                                                             << "9"
                                                             << "5|0|0";
    }
    void headKeysAfterAClickOnTheClosing()
    {
        QFETCH(bool, cash);
        QFETCH(QString, field);
        QFETCH(QString, keys);
        QFETCH(QString, after);
        QFETCH(QString, stored);
        Ctx c;
        Head h(cash);
        CashBankHeadDialog& d = *h.d;
        showActive(d);
        TNumEdit* typed = field == QLatin1String("kovetel")    ? d.kovetel
                          : field == QLatin1String("tartozik") ? d.tartozik
                                                               : d.banknaplo;
        // The account left proposes the number as the click lands: what is typed replaces it.
        clerk::click(typed);
        QTest::qWait(1);
        clerk::typeKeys(keys);
        clerk::click(d.Zaro);
        clerk::typeKeys(after);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &d, Qt::Key_PageUp);
        QCOMPARE(typed->text().remove(QLatin1Char(' ')).section(QLatin1Char(','), 0, 0), keys);
        QCOMPARE(d.Zaro->Value(), d.nyito->Value() + d.tartozik->Value() - d.kovetel->Value());
        clerk::click(d.OKbtn);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(rows(QStringLiteral("select BANKNAPLO, TARTOZIK, ZARO from BNKSUM")),
                 QStringList{stored});
    }

    // An amount typed, then a click on a field that takes no keys, a label or empty space,
    // then "Elfogad": the amounts that follow from it are worked out and stored as without
    // the click. So is what a voucher item makes of the field typed into last: the text of
    // its reference, or the accounts of its title, which refuse one outside them.
    void amountsFollowWhateverIsClicked_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        const char* const dialogs[][3] = {
            {"incoming invoice item", "5000|1350|6350", ""},
            {"outgoing invoice item", "2000|540|2540", ""},
            {"cash item with VAT", "500|135|635", ""},
            {"bank item", "3000", ""},
            {"charge rule", "5225|100", ""},
            {"voucher item, its reference", "454|K|800|V-1 szla. - Víz Kft", ""},
            {"voucher item, its title", "",
             "error: Kötelező a Rovatszám/Főkönyvi szám megadása"},
        };
        for (const auto& [dialog, stored, message] : dialogs)
            for (const char* clicked :
                 {"nothing", "a field that takes no keys", "a label", "empty space"})
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, %2").arg(QString::fromUtf8(dialog), QLatin1String(clicked))))
                    << QString::fromUtf8(dialog) << QString::fromLatin1(clicked)
                    << QString::fromUtf8(stored) << QString::fromUtf8(message);
    }
    void amountsFollowWhateverIsClicked()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, clicked);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        AmountDialog a;
        const std::pair<const char*, void (*)(AmountDialog&)> makers[] = {
            {"incoming invoice item", incomingItem},
            {"outgoing invoice item", outgoingItem},
            {"cash item with VAT", cashItem},
            {"bank item", bankItem},
            {"charge rule", chargeRule},
            {"voucher item, its reference", [](AmountDialog& a) { voucherItem(a, false); }},
            {"voucher item, its title", [](AmountDialog& a) { voucherItem(a, true); }},
        };
        for (const auto& [name, make] : makers)
            if (dialog == QLatin1String(name))
                make(a);
        QWidget& d = *a.dialog;
        showActive(d);
        if (a.shown)
            a.shown();
        Dialogs::clearShown();
        clerk::click(a.field);
        QTest::qWait(1);
        clerk::typeKeys(a.keys);
        if (clicked == QLatin1String("a field that takes no keys")) {
            clerk::click(a.noKeys);
        } else if (clicked == QLatin1String("a label")) {
            for (QLabel* l : d.findChildren<QLabel*>())
                if (l->isVisible() && !l->text().isEmpty()) {
                    clerk::click(l);
                    break;
                }
        } else if (clicked == QLatin1String("empty space")) {
            clerk::click(&d, QPoint(d.width() - 2, d.height() - 2));
        }
        clerk::click(a.ok);
        QCOMPARE(Dialogs::shown().join(QLatin1Char('\n')), message);
        QCOMPARE(rows(a.stored), stored.isEmpty() ? QStringList() : QStringList{stored});
    }

    // A required list clicked through its window, first or right after a pick in the list
    // before it: it opens without a message and at the size of its rows (a voucher item's
    // title narrows its accounts before their list opens), a row picked by the mouse is
    // stored; left empty (Esc) it says nothing at a click on a disabled field, and is refused
    // with its message at "Elfogad", nothing stored.
    void listOpensAtTheFirstClick_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("road"); // first, after a pick, left empty
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("message");
        struct Case
        {
            const char* dialog;
            const char* first;
            const char* afterPick; // none without a list before it
            const char* empty;
            const char* message;
        };
        const Case cases[] = {
            {"outgoing item, ÁFA", "1|1", "1|1", "", "error: Az ÁFA megadása kötelező"},
            {"bank item, Jogcím", "1|3000", "1|3000", "", "error: Kötelező a jogcím megadása"},
            {"voucher item, Főkönyvi szám", "381|K", "454|K", "",
             "error: Kötelező a Rovatszám/Főkönyvi szám megadása"},
            {"voucher item, T/K", "454|T", "381|T", "",
             "error: Kötelező a pénzmozgás irányának megadása"},
            {"title voucher item, Jogcím", "454|K|2500;5211|T|2500", nullptr, "",
             "error: Kötelező a jogcím megadása"},
            {"unit sheet, Komfort fokozat", "41", "41", "40",
             "error: Kötelező a komfortfokozat megadása!"},
        };
        for (const Case& c : cases) {
            const auto row = [&c](const char* road, const char* stored, const char* message) {
                QTest::newRow(qPrintable(QString::fromUtf8(c.dialog) + QStringLiteral(", ") +
                                         QLatin1String(road)))
                    << QString::fromUtf8(c.dialog) << QString::fromLatin1(road)
                    << QString::fromUtf8(stored) << QString::fromUtf8(message);
            };
            row("first", c.first, "");
            if (c.afterPick)
                row("after a pick", c.afterPick, "");
            row("left empty", c.empty, c.message);
        }
    }
    void listOpensAtTheFirstClick()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, road);
        QFETCH(QString, stored);
        QFETCH(QString, message);
        AmountDialog a;
        const ClickedList c = clickedList(a, dialog);
        QWidget& d = *a.dialog;
        showActive(d);
        if (a.shown)
            a.shown();
        static_cast<DbLookupCombo*>(c.list)->setKeyValue(QVariant());
        Dialogs::clearShown();
        if (road == QLatin1String("after a pick"))
            ZB_PICK(c.before, c.picked, ListPick::Mouse);
        clerk::clickThroughWindow(c.list);
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        QAbstractItemView* v = c.list->view();
        QVERIFY(v->isVisible());
        QCOMPARE(Dialogs::shown(), QStringList());
        QVERIFY2(v->window()->height() < (c.list->count() + 2) * v->sizeHintForRow(0),
                 qPrintable(QStringLiteral("%1 rows in a list %2 high")
                                .arg(c.list->count())
                                .arg(v->window()->height())));
        if (road == QLatin1String("left empty")) {
            QTest::keyClick(v, Qt::Key_Escape);
        } else {
            const QPoint at = v->visualRect(v->model()->index(0, 0)).center();
            QTest::mouseMove(v->viewport(), at);
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, at);
        }
        QTRY_VERIFY(!v->isVisible());
        QApplication::setActiveWindow(&d);
        // A click on a disabled field leaves the focus nowhere: the list was not typed into.
        if (c.disabled) {
            clerk::clickThroughWindow(c.disabled);
            QTest::qWait(1);
        }
        QCOMPARE(Dialogs::shown().join(QLatin1Char('\n')), QString());
        clerk::click(a.ok);
        QCOMPARE(Dialogs::shown().join(QLatin1Char('\n')), message);
        QCOMPARE(rows(c.stored).join(QLatin1Char(';')), stored);
    }

    // A field emptied and refused as a click leaves it for a list: its message is shown, the
    // list stays shut and the focus is back in the field, whatever the list's rows.
    void refusedFieldKeepsTheListShut()
    {
        AmountDialog a;
        outgoingItem(a);
        auto& t = static_cast<TFrmKiszlatet&>(*a.dialog);
        showActive(t);
        clerk::click(t.Szj);
        clerk::settle();
        QTest::keyClick(t.Szj, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(t.Szj, Qt::Key_Backspace);
        Dialogs::clearShown();
        clerk::clickThroughWindow(t.AfaId);
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        QCOMPARE(Dialogs::shown(), QStringList{"error: SZJ/Vámtarifa szám megadása kötelező"});
        QVERIFY(!t.AfaId->view()->isVisible());
        QCOMPARE(QApplication::focusWidget(), t.Szj);
    }

    // A charge rule with no amount: "Elfogad" says so and keeps the rule open; a click on
    // "Egységár" then takes the focus there, and the price typed is stored as the price,
    // with the amount it makes.
    void chargeRuleWithoutAmount()
    {
        AmountDialog a;
        chargeRule(a);
        auto& w = static_cast<TFrmAlbEloir&>(*a.dialog);
        showActive(w);
        a.shown();
        Dialogs::clearShown();
        clerk::click(w.OKbtn);
        QCOMPARE(Dialogs::shown(), QStringList{"info: Összeg megadása kötelező!"});
        QVERIFY(w.OKbtn->isEnabled());
        QCOMPARE(rows(a.stored), QStringList());
        QApplication::setActiveWindow(&w);
        clerk::clickThroughWindow(w.egysegar);
        QTest::qWait(1);
        QVERIFY(w.egysegar->isAncestorOf(QApplication::focusWidget()) ||
                w.egysegar->hasFocus());
        clerk::typeKeys(QStringLiteral("111,11"));
        clerk::click(w.OKbtn);
        QCOMPARE(Dialogs::shown(), QStringList{"info: Összeg megadása kötelező!"});
        QCOMPARE(rows(a.stored), QStringList{"5805|111.11"});
    }

    // No account to choose: a click on "Kivonat száma" is refused for the account, and once
    // the message is closed the focus is in "Bank", where the refusal put it.
    void refusedAccountTakesTheFocus()
    {
        Ctx c(false);
        Head h(false);
        CashBankHeadDialog& d = *h.d;
        showActive(d);
        d.bankid->setFocus();
        // The message is a window of its own that the clerk closes: the dialog loses the focus
        // and gets it back.
        Dialogs::setShowingHook([&d](const QString&) {
            QDialog box(&d);
            QTimer::singleShot(20, &box, &QDialog::accept);
            box.exec();
        });
        const auto unhook = qScopeGuard([] { Dialogs::setShowingHook({}); });
        clerk::click(d.banknaplo);
        QTRY_COMPARE(Dialogs::shown(), QStringList{"error: Kötelező a Bank megadása"});
        // The window system hands the dialog the focus back.
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // The hand on the mouse, still over the number, moves a little.
        QTest::mouseMove(d.banknaplo, d.banknaplo->rect().center() + QPoint(3, 0));
        QTest::qWait(20);
        QVERIFY(d.bankid->hasFocus());
        QCOMPARE(Dialogs::shown().size(), 1);
    }

    // "Mégsem" on a new head, the mouse crossing an amount on its way there: no check of the
    // account left runs, also when the list of accounts is empty.
    void cancelLeavesWithoutAWord_data()
    {
        QTest::addColumn<bool>("cash");
        QTest::addColumn<bool>("accounts");
        QTest::newRow("bank statement, no account") << false << false;
        QTest::newRow("bank statement") << false << true;
        QTest::newRow("cash day, no desk") << true << false;
    }
    void cancelLeavesWithoutAWord()
    {
        QFETCH(bool, cash);
        QFETCH(bool, accounts);
        Ctx c(accounts);
        Head h(cash);
        CashBankHeadDialog& d = *h.d;
        showActive(d);
        d.bankid->setFocus();
        clerk::passOver(cash ? d.banknaplo : d.tartozik);
        clerk::click(d.Cancelbtn);
        QTest::qWait(1);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(!d.isVisible());
        QCOMPARE(rows(QStringLiteral("select ID from BNKSUM")), QStringList());
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstClickedFields)
#include "tst_clickedfields.moc"

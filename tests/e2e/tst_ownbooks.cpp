// An office that keeps one condominium in single-entry books and another in double-entry books,
// on a database made for use. Titles are shared: a title a clerk makes in the title window of
// one, picked in the other, is refused where she picks it (the bank, cash and invoice item
// dialogs keep her input), and a title changed in the other condominium after its items were
// saved is refused at posting with nothing written. A mixed voucher does not leave out an item
// on a key of the other books. Every day-one title that the item dialogs offer still posts by
// bank and in cash in both kinds of books, and the double-entry books read through the chart
// of accounts balance after every accepted posting.
#include "cashbank/bnkitem.h"
#include "cashbank/bnkstatement.h"
#include "cashbank/frmbnk.h"
#include "cashbank/frmbnktet.h"
#include "cashbank/frmpzt.h"
#include "cashbank/frmpzttet.h"
#include "cashbank/pztday.h"
#include "cashbank/pztdesk.h"
#include "cashbank/pztitem.h"
#include "core/aktctx.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/dm.h"
#include "core/session.h"
#include "core/workdate.h"
#include "documents/beszla.h"
#include "documents/frmbeszla.h"
#include "documents/frmbeszlatet.h"
#include "documents/frmkiszla.h"
#include "documents/frmkiszlatet.h"
#include "documents/frmvb.h"
#include "documents/kiszla.h"
#include "documents/vegyes.h"
#include "masterdata/frmjogcimkrb.h"
#include "tests/e2e/office.h"
#include "tests/masterdata/mdtestutil.h"
#include "tests/masterdata/windowtest.h"
#include "tests/support/basedata.h"
#include "tests/support/testdb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace
{

constexpr int kYear = 2025;
constexpr int kSingle = 0;
constexpr int kDouble = 1;

QDate day(int m, int d)
{
    return QDate(kYear, m, d);
}

int count(const QString& sql)
{
    return Session::conn().scalar(sql).toInt();
}

// One condominium of the office with its bank account, cash desk and an owner.
struct Condo {
    int thaz = 0, fkvTip = 0, bank = 0, desk = 0, unit = 0, owner = 0;
};

Condo condo(const QString& kod, const QString& utca, int fkvTip)
{
    Condo c;
    c.fkvTip = fkvTip;
    c.thaz = Office::condominium(kod, utca + QStringLiteral(" Társasház"), utca,
                                 QStringLiteral("7"), fkvTip, day(1, 1));
    // The day-one journal-ledger rows of the bank and the cash desk have the keys of the
    // accounts of the same meaning.
    c.bank = Office::ownAccount(c.thaz, QStringLiteral("Elszámolási számla"), 0,
                                Office::accountId(QStringLiteral("384")));
    c.desk = Office::ownAccount(c.thaz, QStringLiteral("Házipénztár"), 6,
                                Office::accountId(QStringLiteral("381")));
    c.unit = Office::unit(c.thaz, QStringLiteral("1"), 50, 10000);
    c.owner = Office::owner(c.unit, QStringLiteral("Lakó Lili"), day(1, 1), true, 100);
    return c;
}

// The working context moves to the condominium, as its choice in the main window does.
void enter(const Condo& c)
{
    AktThazId = c.thaz;
    AktFkvTipus = c.fkvTip;
    AktEv = kYear;
    AktEvLezart = false;
}

// A journal-ledger row by its short name, an account of the chart by its number.
int rowId(const char* rovidnev)
{
    return Session::conn()
        .scalar(QStringLiteral("select ID from ROVAT where ROVIDNEV = ?"),
                {QString::fromUtf8(rovidnev)})
        .toInt();
}

// A title made (id 0) or changed in the title window of the condominium the context stands
// on, each row picked from what that window's list offers.
struct TitleInput {
    const char* kod;
    const char* nev;
    int tipus;
    const char* costType;
    int bankRow, cashRow, row1;
    int row2 = 0;
};

int titleWindow(Tdm& tdm, int id, const TitleInput& in)
{
    tdm.Jogcim_view->open();
    TFrmJogCimkrb e;
    if (id)
        [&] { QVERIFY(tdm.Jogcim_view->locate(QStringLiteral("ID"), id)); }();
    e.Fill(id == 0);
    showActive(e);
    if (id == 0) {
        e.kod->setText(QString::fromLatin1(in.kod));
        e.nev->setText(QString::fromUtf8(in.nev));
        e.tipus->setKeyValue(in.tipus);
        e.Ktgnem->setKeyValue(
            Session::conn().scalar(QStringLiteral("select ID from KTGNEM where NEV = ?"),
                                   {QString::fromUtf8(in.costType)}));
    }
    const auto pick = [&](DbLookupCombo* c, int key) {
        if (!key)
            return;
        c->setFocus();
        c->setKeyValue(key);
        QVERIFY2(c->hasValue(), qPrintable(QString::number(key))); // the list offers it
    };
    pick(e.BnkFkv, in.bankRow);
    pick(e.PztFkv, in.cashRow);
    pick(e.fkv(JogcimRules::kFirstPosting), in.row1);
    pick(e.fkv(JogcimRules::kFirstPosting + 1), in.row2);
    for (DbLookupCombo* side :
         {e.BnkTk, e.Pzttk, e.tk(JogcimRules::kFirstPosting), e.tk(JogcimRules::kFirstPosting + 1)})
        if (side->isVisible() && !side->hasValue())
            side->setKeyValue(side == e.tk(JogcimRules::kFirstPosting) ? QStringLiteral("T")
                                                                       : QStringLiteral("K"));
    // An invoice title has no bank and cash rows: the clerk says yes when asked about them.
    if (!in.bankRow && !in.cashRow && in.row1)
        Dialogs::pushAnswer(true);
    e.OKbtnClick();
    [&] { QCOMPARE(e.result(), int(QDialog::Accepted)); }();
    return Office::titleId(QString::fromLatin1(in.kod));
}

// The lines of the condominium's books that stand on no account of its kind, and in double
// entry the debit and credit totals read through the chart of accounts.
int foreignLines(const Condo& c)
{
    return count(c.fkvTip == kDouble
                     ? QStringLiteral("select count(*) from FKVKARTON k where k.THAZID = %1 and "
                                      "not exists (select 1 from SZREND s where s.ID = k.FKVID "
                                      "and s.FA = 0)")
                           .arg(c.thaz)
                     : QStringLiteral("select count(*) from FKVKARTON k where k.THAZID = %1 and "
                                      "not exists (select 1 from ROVAT r where r.ID = k.FKVID)")
                           .arg(c.thaz));
}

QString chartTotals(const Condo& c)
{
    return rows(QStringLiteral("select coalesce(sum(k.TFT), 0), coalesce(sum(k.KFT), 0) from "
                               "FKVKARTON k join SZREND s on s.ID = k.FKVID and s.FA = 0 "
                               "where k.THAZID = %1")
                    .arg(c.thaz))
        .value(0);
}

void booksHold(const Condo& c, const std::source_location where = std::source_location::current())
{
    if (foreignLines(c) != 0)
        QTest::qFail("a posting line stands on no account of the books", where.file_name(),
                     int(where.line()));
    if (c.fkvTip == kDouble) {
        const QStringList t = chartTotals(c).split(QLatin1Char('|'));
        if (t.value(0) != t.value(1))
            QTest::qFail(qPrintable(QStringLiteral("the chart does not balance: ") +
                                    t.join(QLatin1Char('|'))),
                         where.file_name(), int(where.line()));
    }
}

// A bank statement or cash day of the condominium on the day, with the head's totals.
int bankDay(const Condo& c, const QDate& on, double in, double out)
{
    BnkStatement::Head st = Office::dayHead(c.thaz, c.bank, on, in, out);
    Office::storeStatement(st, c.thaz);
    return st.id;
}

int cashDay(const Condo& c, const QDate& on)
{
    BnkStatement::Head cd = Office::dayHead(c.thaz, c.desk, on, 0, 0);
    cd.zaro = cd.nyito;
    const int id = PztDay::insert(cd, c.thaz);
    PztDay::rechain(c.desk, 0, c.thaz);
    return id;
}

// Fills the item dialog: the title picked from its list, the amount typed.
template <class D> void typeItem(D& t, const QString& titleKod, double ft)
{
    t.jogcim->setFocus();
    t.jogcim->setKeyValue(Office::titleId(titleKod));
    t.Ft->setFocus();
    t.Ft->SetValue(ft);
}

// The bank or cash item dialog of the condominium's day with the title picked: the refusal
// shown (empty when it saved) and whether the dialog stayed open with the input.
struct ItemTry {
    QString shown;
    bool keptOpen = false;
};

// "Elfogad" clicked: what it showed, and whether the dialog kept the title and the amount.
template <class D> ItemTry accept(D& t, const QString& titleKod, double ft)
{
    Dialogs::clearShown();
    QTest::mouseClick(t.OKbtn, Qt::LeftButton);
    ItemTry r{Dialogs::shown().join(QLatin1Char('|')), false};
    r.keptOpen = t.isVisible() && t.result() != int(QDialog::Accepted) &&
                 t.jogcim->keyValue().toInt() == Office::titleId(titleKod) && t.Ft->Value() == ft;
    return r;
}

ItemTry bankItemWindow(const QString& titleKod, double ft)
{
    TFrmBnk w;
    TFrmBnktet t(&w);
    t.BnkSum = w.BnkSum;
    t.Bnk = w.Bnk;
    t.Fill(true);
    showActive(t);
    typeItem(t, titleKod, ft);
    t.Tk->setCurrentIndex(1); // money out
    return accept(t, titleKod, ft);
}

ItemTry cashItemWindow(const QString& titleKod, double ft)
{
    TFrmPzt w;
    TFrmPzttet t(&w);
    t.PztSum = w.PztSum;
    t.Pztbe = w.Pztbe;
    t.Pztki = w.Pztki;
    t.IsPayment = false; // a receipt: the desk holds nothing yet
    t.NewVoucher = true;
    t.Fill(true);
    showActive(t);
    typeItem(t, titleKod, ft);
    t.nev->setFocus();
    t.nev->setText(QStringLiteral("Lakó Lili"));
    return accept(t, titleKod, ft);
}

// "Elfogad" of an invoice item dialog opened by the invoice window's "Új": what it showed,
// and whether the dialog kept the title and the amount; the dialog is left with "Mégsem".
template <class D>
ItemTry acceptInvoiceItem(D& t, const QString& titleKod, TNumEdit* amount, double ft)
{
    Dialogs::clearShown();
    QTest::mouseClick(t.OKbtn, Qt::LeftButton);
    ItemTry r{Dialogs::shown().join(QLatin1Char('|')), false};
    r.keptOpen = t.isVisible() && t.result() != int(QDialog::Accepted) &&
                 t.JogcimId->keyValue().toInt() == Office::titleId(titleKod) &&
                 amount->Value() == ft;
    if (t.isVisible())
        t.CancelbtnClick();
    return r;
}

// The title picked from what the dialog's list offers (the window narrows it in single-entry
// books).
void pickTitle(DbLookupCombo* c, const QString& titleKod)
{
    c->setFocus();
    c->setKeyValue(Office::titleId(titleKod));
    QVERIFY2(c->hasValue(), qPrintable(titleKod));
}

int invoicePartner()
{
    const QVariant id =
        Session::conn().scalar(QStringLiteral("select ID from PARTNEREK where KOD = 'SZOLG'"));
    return id.isNull() ? Office::partner(QStringLiteral("SZOLG"), QStringLiteral("Szolga Kft."))
                       : id.toInt();
}

int exemptVatKey()
{
    return Session::conn().scalar(QStringLiteral("select ID from AFA where AFAJEL = 'AM'")).toInt();
}

// The invoice window W on its invoice biz; "Új" opens the item dialog D, which fill types
// into and accepts.
template <class W, class D>
ItemTry invoiceItemWindow(qint64 biz, const std::function<ItemTry(D&)>& fill)
{
    W w;
    [&] { QVERIFY(w.heads()->locate(QStringLiteral("BIZSZAM"), biz)); }();
    w.FormActivate();
    ItemTry r;
    bool opened = false;
    mdtest::onNextModal([&](QWidget* d) {
        opened = true;
        r = fill(*static_cast<D*>(d));
    });
    w.TnewClick();
    [&] { QVERIFY(opened); }();
    return r;
}

// A new incoming invoice of the condominium, and an item of ft under the title typed into the
// dialog that its window's "Új" opens.
ItemTry incomingItemWindow(const Condo& c, const QString& titleKod, double ft)
{
    Beszla::Head h;
    h.szamlaszam = QStringLiteral("SZ-25/7");
    h.szlatelj = h.szlakelt = day(3, 10);
    h.fizhat = day(3, 25);
    h.partnerId = invoicePartner();
    return invoiceItemWindow<TFrmBeszla, TFrmBeszlatet>(
        Beszla::saveHead(h, c.thaz, kYear, c.fkvTip), [&](TFrmBeszlatet& t) {
            pickTitle(t.JogcimId, titleKod);
            t.NettoFt->setFocus();
            t.NettoFt->SetValue(ft);
            t.AfaId->setFocus();
            t.AfaId->setKeyValue(exemptVatKey());
            return acceptInvoiceItem(t, titleKod, t.NettoFt, ft);
        });
}

// The same with an outgoing invoice: one piece at the amount.
ItemTry outgoingItemWindow(const Condo& c, const QString& titleKod, double ft)
{
    Kiszla::Head h;
    h.szlakelt = h.szlatelj = day(3, 10);
    h.fizhat = day(3, 25);
    h.partnerId = invoicePartner();
    h.nap = 15;
    return invoiceItemWindow<TFrmKiszla, TFrmKiszlatet>(
        Kiszla::saveHead(h, c.thaz, kYear, c.fkvTip), [&](TFrmKiszlatet& t) {
            t.Sor1->setText(QStringLiteral("Közös költség"));
            t.Szj->setText(QStringLiteral("6832"));
            pickTitle(t.JogcimId, titleKod);
            t.AfaId->setFocus();
            t.AfaId->setKeyValue(exemptVatKey());
            t.db->setFocus();
            t.db->SetValue(1);
            t.Ar->setFocus();
            t.Ar->SetValue(ft);
            return acceptInvoiceItem(t, titleKod, t.Ar, ft);
        });
}

// The single-entry clerk's title: the lift's repair paid from the bank's and the cash
// desk's decrease rows, its cost on the repairs row. The double-entry clerk's: a lump sum of
// common cost taken straight to its revenue account (911), by bank and in cash.
const TitleInput kLift{"LIFT", "Liftjavítás", 9, "Egyéb kiadás", 0, 0, 0};
const TitleInput kLump{"KKE", "Közös költség egyösszegű", 8, "Egyéb bevétel", 0, 0, 0};
// Their invoice titles: a repair invoice paid at once from the cash desk (its cost on the
// repairs row, its second row the cash desk's payment row), and common cost invoiced to a
// tenant (the other receivables against the common-cost revenue account 911).
const TitleInput kCashRepair{"KPJ", "Készpénzes javítás", 11, "Javítás szállítói számlára", 0, 0,
                             0};
const TitleInput kCostInvoice{
    "KKSZ", "Közös költség számlára", 11, "Továbbszámlázott szolgáltatás", 0, 0, 0};

const QString kRoad = QStringLiteral(
    " A jogcímek közösek minden társasházban: válasszon ennek a társasháznak a könyveihez "
    "készült jogcímet, vagy javítsa a jogcím rovatát a Jogcímek ablakában "
    "(Kódtárak/Jogcímek/Jogcímek).");

QString liftRefusal(const char* row, const char* rovat)
{
    return QStringLiteral("a(z) \"LIFT: Liftjavítás\" jogcím %1: a naplófőkönyv rovata (%2), "
                          "nem a számlatükör számlája, így kettős könyvvitelű társasházban nem "
                          "könyvelhető.")
               .arg(QString::fromUtf8(row), QString::fromUtf8(rovat)) +
           kRoad;
}

QString lumpRefusal(const char* row)
{
    return QStringLiteral("a(z) \"KKE: Közös költség egyösszegű\" jogcím %1: a számlatükör "
                          "számlája (911 – Közös ktg. bevétel), nem a naplófőkönyv rovata, így "
                          "egyszeres könyvvitelű társasházban nem könyvelhető.")
               .arg(QString::fromUtf8(row)) +
           kRoad;
}

// A title of the other books on an invoice item, its rows 1 to 5 named.
QString invoiceRefusal(bool singleEntryTitle)
{
    return (singleEntryTitle
                ? QStringLiteral("a(z) \"KPJ: Készpénzes javítás\" jogcím 2. könyvelési rovata: a "
                                 "naplófőkönyv rovata (34 – Pénztár kiadás), nem a számlatükör "
                                 "számlája, így kettős könyvvitelű társasházban nem könyvelhető.")
                : QStringLiteral("a(z) \"KKSZ: Közös költség számlára\" jogcím 2. könyvelési "
                                 "rovata: a számlatükör számlája (911 – Közös ktg. bevétel), nem a "
                                 "naplófőkönyv rovata, így egyszeres könyvvitelű társasházban nem "
                                 "könyvelhető.")) +
           kRoad;
}

// The office: both condominiums and both clerks' titles, each made in its own window.
struct TwoBooks {
    Fixture o{TestDb::DayOne};
    Tdm* tdm = nullptr;
    Condo single, dbl;
    int lift = 0, lump = 0;
    TwoBooks()
    {
        tdm = &o.start();
        WorkDate::setToday(day(3, 31));
        single = condo(QStringLiteral("EGY"), QStringLiteral("Egyes utca"), kSingle);
        dbl = condo(QStringLiteral("KET"), QStringLiteral("Kettes utca"), kDouble);
        tdm->openStartDatasets();
        Dialogs::clearShown();
        enter(single);
        TitleInput lift = kLift;
        lift.bankRow = rowId("Bankszámla -");
        lift.cashRow = rowId("Pénztár -");
        lift.row1 = rowId("Karbantartás");
        this->lift = titleWindow(*tdm, 0, lift);
        TitleInput repair = kCashRepair;
        repair.row1 = rowId("Karbantartás");
        repair.row2 = rowId("Pénztár -");
        titleWindow(*tdm, 0, repair);
        enter(dbl);
        TitleInput lump = kLump;
        lump.bankRow = lump.cashRow = Office::accountId(QStringLiteral("911"));
        this->lump = titleWindow(*tdm, 0, lump);
        TitleInput invoiced = kCostInvoice;
        invoiced.row1 = Office::accountId(QStringLiteral("368"));
        invoiced.row2 = Office::accountId(QStringLiteral("911"));
        titleWindow(*tdm, 0, invoiced);
    }
    ~TwoBooks() { WorkDate::setToday(QDate()); }
};

} // namespace

class TstOwnBooks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    // Each clerk's title picked in the other condominium's item dialog: refused at "Elfogad"
    // with the title, its row and where to mend it; the dialog keeps the input and nothing is
    // written. In its own condominium the same title saves, posts and keeps the books.
    void aTitleOfTheOtherBooksAtTheItem_data()
    {
        QTest::addColumn<bool>("inDouble");
        QTest::addColumn<bool>("cash");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("single-entry title, double-entry bank item")
            << true << false
            << liftRefusal("Bank könyvelési rovata", "32 – Elszámolási bankszámla csökkenés");
        QTest::newRow("single-entry title, double-entry cash item")
            << true << true << liftRefusal("Pénztár könyvelési rovata", "34 – Pénztár kiadás");
        QTest::newRow("double-entry title, single-entry bank item")
            << false << false << lumpRefusal("Bank könyvelési rovata, Pénztár könyvelési rovata");
        QTest::newRow("double-entry title, single-entry cash item")
            << false << true << lumpRefusal("Bank könyvelési rovata, Pénztár könyvelési rovata");
    }
    void aTitleOfTheOtherBooksAtTheItem()
    {
        QFETCH(bool, inDouble);
        QFETCH(bool, cash);
        QFETCH(QString, refusal);
        TwoBooks office;
        const Condo& there = inDouble ? office.dbl : office.single;
        const Condo& own = inDouble ? office.single : office.dbl;
        const QString kod = QString::fromLatin1(inDouble ? kLift.kod : kLump.kod);

        enter(there);
        cash ? cashDay(there, day(3, 10)) : bankDay(there, day(3, 10), 0, 5000);
        const ItemTry t = cash ? cashItemWindow(kod, 5000) : bankItemWindow(kod, 5000);
        QCOMPARE(t.shown, QStringLiteral("error: A tétel nem menthető: ") + refusal);
        QVERIFY(t.keptOpen);
        QCOMPARE(count(QStringLiteral("select count(*) from BNK")) +
                     count(QStringLiteral("select count(*) from PZT")),
                 0);
        QCOMPARE(count(QStringLiteral("select count(*) from KARTON where NJ in ('B', 'P')")), 0);

        // At home the title is saved, posted and the books hold.
        enter(own);
        const int id = cash ? cashDay(own, day(3, 10)) : bankDay(own, day(3, 10), 0, 5000);
        const ItemTry home = cash ? cashItemWindow(kod, 5000) : bankItemWindow(kod, 5000);
        QCOMPARE(home.shown, QString());
        if (cash) {
            Office::taken(QStringLiteral("closing"), [&] { PztDesk::closeOrReopen(id, false); });
            Office::taken(QStringLiteral("posting"),
                          [&] { PztDesk::post(0, id, own.thaz, own.fkvTip); });
        } else {
            Office::taken(QStringLiteral("closing"),
                          [&] { BnkStatement::closeOrReopen(id, false); });
            Office::taken(QStringLiteral("posting"),
                          [&] { BnkStatement::post(0, id, own.thaz, own.fkvTip); });
        }
        QVERIFY(count(QStringLiteral("select count(*) from FKVKARTON where THAZID = %1")
                          .arg(own.thaz)) > 0);
        booksHold(own);
    }

    // The same at an incoming and an outgoing invoice's item, opened by the invoice window's
    // "Új" as a clerk does (a single-entry condominium's window offers only the titles an
    // invoice may have): refused at "Elfogad" naming the title's row, the dialog keeps the
    // input, and neither the item, its current-account line nor a posting line is written.
    // In its own condominium the same title saves.
    void aTitleOfTheOtherBooksAtTheInvoiceItem_data()
    {
        QTest::addColumn<bool>("inDouble");
        QTest::addColumn<bool>("outgoing");
        QTest::newRow("single-entry title, double-entry incoming invoice item") << true << false;
        QTest::newRow("single-entry title, double-entry outgoing invoice item") << true << true;
        QTest::newRow("double-entry title, single-entry incoming invoice item") << false << false;
        QTest::newRow("double-entry title, single-entry outgoing invoice item") << false << true;
    }
    void aTitleOfTheOtherBooksAtTheInvoiceItem()
    {
        QFETCH(bool, inDouble);
        QFETCH(bool, outgoing);
        TwoBooks office;
        const Condo& there = inDouble ? office.dbl : office.single;
        const Condo& own = inDouble ? office.single : office.dbl;
        const QString kod = QString::fromLatin1(inDouble ? kCashRepair.kod : kCostInvoice.kod);
        const auto itemWindow = outgoing ? outgoingItemWindow : incomingItemWindow;
        const QString written = QStringLiteral(
            "select (select count(*) from BESZLAT where THAZID = %1) + (select count(*) from "
            "KISZLAT where THAZID = %1), (select count(*) from KARTON where THAZID = %1 and NJ "
            "in ('S', 'K')), (select count(*) from FKVKARTON where THAZID = %1) from rdb$database");

        enter(there);
        const ItemTry t = itemWindow(there, kod, 5000);
        QCOMPARE(t.shown,
                 QStringLiteral("error: A tétel nem menthető: ") + invoiceRefusal(inDouble));
        QVERIFY(t.keptOpen);
        QCOMPARE(rows(written.arg(there.thaz)), QStringList{"0|0|0"});

        enter(own);
        QCOMPARE(itemWindow(own, kod, 5000).shown, QString());
        QCOMPARE(rows(written.arg(own.thaz)), QStringList{"1|1|0"});
    }

    // Items saved under a title that suits both books; then the single-entry clerk points
    // its bank and cash rows at her decrease rows. The double-entry condominium's day is
    // refused at posting (the statement's posting from its window too), nothing is posted,
    // and its books still balance through the chart.
    void aTitleChangedInTheOtherBooksAtPosting_data()
    {
        QTest::addColumn<bool>("cash");
        QTest::newRow("bank statement") << false;
        QTest::newRow("cash day") << true;
    }
    void aTitleChangedInTheOtherBooksAtPosting()
    {
        QFETCH(bool, cash);
        TwoBooks office;
        const Condo& c = office.dbl;
        enter(c);
        // Repairs: 125 is the repairs row and the repairs account (522) alike.
        TitleInput both{
            "JAVIT", "Javítás", 9, "Egyéb kiadás", rowId("Karbantartás"), rowId("Karbantartás"), 0};
        const int title = titleWindow(*office.tdm, 0, both);
        // The desk needs money to pay out: a receipt under the day-one common-cost payment.
        const int id = cash ? cashDay(c, day(3, 10)) : bankDay(c, day(3, 10), 8000, 3000);
        if (cash) {
            PztItem::Item in;
            in.pztId = id;
            in.pbiz = 0;
            in.tetel = 1;
            in.albId = c.unit;
            in.lakoId = c.owner;
            in.mps = QStringLiteral("A");
            in.ft = 8000;
            in.tkjel = QStringLiteral("T");
            in.nev = QStringLiteral("Lakó Lili");
            in.jogcimId = Office::titleId(QStringLiteral("KKB"));
            PztItem::save(in, c.thaz, c.fkvTip);
            QCOMPARE(cashItemWindow(QStringLiteral("JAVIT"), 3000).shown, QString());
        } else {
            BnkStatement::Head st;
            st.id = id;
            st.day = day(3, 10);
            Office::ownerBankPayment(st, c.thaz, c.fkvTip, c.unit, c.owner, 8000,
                                     Office::titleId(QStringLiteral("KKB")));
            QCOMPARE(bankItemWindow(QStringLiteral("JAVIT"), 3000).shown, QString());
        }

        enter(office.single);
        TitleInput moved = both;
        moved.bankRow = rowId("Bankszámla -");
        moved.cashRow = rowId("Pénztár -");
        moved.row1 = rowId("Karbantartás");
        titleWindow(*office.tdm, title, moved);

        enter(c);
        const QString refusal =
            QStringLiteral("A bizonylat nem könyvelhető: a(z) \"JAVIT: Javítás\" jogcím %1: a "
                           "naplófőkönyv rovata (%2), nem a számlatükör számlája, így kettős "
                           "könyvvitelű társasházban nem könyvelhető.")
                .arg(cash ? QStringLiteral("Pénztár könyvelési rovata")
                          : QStringLiteral("Bank könyvelési rovata"),
                     cash ? QStringLiteral("34 – Pénztár kiadás")
                          : QStringLiteral("32 – Elszámolási bankszámla csökkenés")) +
            kRoad;
        if (cash) {
            PztDesk::closeOrReopen(id, false);
            QCOMPARE(refusedText([&] { PztDesk::post(0, id, c.thaz, c.fkvTip); }), refusal);
        } else {
            BnkStatement::closeOrReopen(id, false);
            TFrmBnk w;
            QVERIFY(w.BnkSum->locate(QStringLiteral("ID"), id));
            Dialogs::clearShown();
            Dialogs::pushAnswer(true);
            w.knyvClick();
            QVERIFY2(Dialogs::lastShown().contains(refusal), qPrintable(Dialogs::lastShown()));
        }
        QCOMPARE(rows(QStringLiteral("select KONYVELT, ZART from BNKSUM where ID = %1").arg(id)),
                 QStringList{"0|1"});
        QCOMPARE(count(QStringLiteral("select count(*) from FKVBIZ where THAZID = %1").arg(c.thaz)),
                 0);
        QCOMPARE(
            count(QStringLiteral("select count(*) from FKVKARTON where THAZID = %1").arg(c.thaz)),
            0);
        booksHold(c);
    }

    // A double-entry voucher of 1 000 debit on the repairs account and 1 000 credit on a
    // journal-ledger row (saved through the procedures, as a title of the other books leads
    // there): refused at posting, where it used to post the debit alone. The voucher item's
    // own save refuses such a key already, and so do a title's items in a single-entry voucher.
    void aVoucherItemOfTheOtherBooks()
    {
        TwoBooks office;
        const Condo& c = office.dbl;
        enter(c);
        Vegyes::Head h;
        h.thazId = c.thaz;
        h.ev = kYear;
        h.id = Vegyes::proposedNumber(c.thaz, kYear);
        h.vbdat = day(3, 5);
        h.megj = QStringLiteral("Javítás elszámolása");
        const int head = Vegyes::saveHead(h);
        const auto item = [&](int tetel, const char* tk, int fkvId) {
            Session& db = Session::conn();
            Transaction t(db);
            db.callProc(QStringLiteral("VEGYEST_INSERT"), {{"ID", 0},
                                                           {"PONTID", 0},
                                                           {"KARTONID", 0},
                                                           {"EV", kYear},
                                                           {"THAZID", c.thaz},
                                                           {"FKVTIP", c.fkvTip},
                                                           {"FKVID", fkvId},
                                                           {"PARENTID", head},
                                                           {"TKJEL", QString::fromLatin1(tk)},
                                                           {"FT", 1000},
                                                           {"TETEL", tetel},
                                                           {"ALBID", 0},
                                                           {"LAKOID", 0},
                                                           {"PARTNERID", 0},
                                                           {"SZLAEV", 0},
                                                           {"SZLAID", 0},
                                                           {"MPS", QStringLiteral("H")},
                                                           {"MEGJ", QStringLiteral("Javítás")},
                                                           {"JOGCIMID", office.lift},
                                                           {"KTGH", QVariant()},
                                                           {"MSZ", QVariant()}});
            t.commit();
        };
        item(1, "T", Office::accountId(QStringLiteral("522")));
        item(2, "K", rowId("Bankszámla -"));
        const QString refusal =
            QStringLiteral("A bizonylat nem könyvelhető: a(z) \"LIFT: Liftjavítás\" jogcím Bank "
                           "könyvelési rovata: a naplófőkönyv rovata (32 – Elszámolási "
                           "bankszámla csökkenés), nem a számlatükör számlája, így kettős "
                           "könyvvitelű társasházban nem könyvelhető.") +
            kRoad;
        QCOMPARE(refusedText([&] { VbDesk::post(c.thaz, kYear, head, c.fkvTip, 0, false); }),
                 refusal);
        QCOMPARE(rows(QStringLiteral("select KONYVELT from VEGYESF where ID = %1").arg(head)),
                 QStringList{"0"});
        QCOMPARE(
            count(QStringLiteral("select count(*) from FKVKARTON where THAZID = %1").arg(c.thaz)),
            0);
        booksHold(c);

        // Through the voucher's own save and its title items.
        Vegyes::Item it;
        it.thazId = c.thaz;
        it.ev = kYear;
        it.parentId = head;
        it.fkvTip = c.fkvTip;
        it.fkvId = rowId("Bankszámla -");
        it.tkjel = QStringLiteral("K");
        it.ft = 500;
        it.jogcimId = office.lift;
        QCOMPARE(refusedText([&] { Vegyes::saveItem(it); }),
                 QStringLiteral("A tétel nem menthető: ") +
                     refusal.mid(QStringLiteral("A bizonylat nem könyvelhető: ").size()));
        QCOMPARE(
            count(QStringLiteral("select count(*) from VEGYEST where THAZID = %1").arg(c.thaz)), 2);

        // A voucher title of the double-entry clerk splits onto the revenue account 911, no
        // row of the single-entry books: its title items are refused there.
        enter(office.single);
        const int split = Office::title(QStringLiteral("ELSZ"), QStringLiteral("Elszámolás"), 10,
                                        Office::accountId(QStringLiteral("522")),
                                        Office::accountId(QStringLiteral("911")), "K", 0, "K", 0);
        h.thazId = office.single.thaz;
        h.id = Vegyes::proposedNumber(office.single.thaz, kYear);
        const int other = Vegyes::saveHead(h);
        QCOMPARE(refusedText([&] {
                     Vegyes::titleItems(office.single.thaz, kYear, other, kSingle, split, 700, {});
                 }),
                 QStringLiteral("A tétel nem menthető: a(z) \"ELSZ: Elszámolás\" jogcím 2. "
                                "könyvelési rovata: a számlatükör számlája (911 – Közös ktg. "
                                "bevétel), nem a naplófőkönyv rovata, így egyszeres könyvvitelű "
                                "társasházban nem könyvelhető.") +
                     kRoad);
        QCOMPARE(count(QStringLiteral("select count(*) from VEGYEST where THAZID = %1")
                           .arg(office.single.thaz)),
                 0);
    }

    // Every day-one title that the bank and cash item dialogs offer, saved as an item against
    // its title's usual way and posted, in both kinds of books: nothing refused,
    // every line on an account of the books, the chart balanced.
    void dayOneTitlesPostInBothBooks_data()
    {
        QTest::addColumn<int>("fkvTip");
        QTest::newRow("single entry") << kSingle;
        QTest::newRow("double entry") << kDouble;
    }
    void dayOneTitlesPostInBothBooks()
    {
        QFETCH(int, fkvTip);
        Office::road([&] {
            TwoBooks office;
            const Condo& c = fkvTip == kDouble ? office.dbl : office.single;
            enter(c);
            Dataset titles;
            BnkItem::openTitles(titles);
            struct Line {
                int jogcim;
                QString tk;
            };
            QList<Line> bank, cash;
            double bankIn = 0, bankOut = 0;
            for (int r = 0; r < titles.rowCount(); ++r) {
                const int id = titles.value(r, QStringLiteral("ID")).toInt();
                if (id == office.lift || id == office.lump)
                    continue;
                const RowSet j = Session::conn().select(
                    QStringLiteral("select BNKTK, BNKFKV, PZTTK, PZTFKV from JOGCIM where ID = ?"),
                    {id});
                // Money comes in when the title's counter line is a credit.
                if (j.value(0, QStringLiteral("BNKFKV")).toInt() > 0) {
                    const bool in =
                        j.value(0, QStringLiteral("BNKTK")).toString() != QLatin1String("T");
                    bank << Line{id, in ? QStringLiteral("T") : QStringLiteral("K")};
                    (in ? bankIn : bankOut) += 1000;
                }
                if (j.value(0, QStringLiteral("PZTFKV")).toInt() > 0)
                    cash << Line{id, j.value(0, QStringLiteral("PZTTK")).toString() !=
                                             QLatin1String("T")
                                         ? QStringLiteral("T")
                                         : QStringLiteral("K")};
            }
            QVERIFY(bank.size() >= 15);
            QVERIFY(cash.size() >= 15);
            // The receipts first, so that the desk never pays out what it does not hold.
            std::stable_sort(cash.begin(), cash.end(),
                             [](const Line& a, const Line& b) { return a.tk > b.tk; });

            BnkStatement::Head st = Office::dayHead(c.thaz, c.bank, day(2, 3), bankIn, bankOut);
            Office::storeStatement(st, c.thaz);
            for (const Line& l : bank) {
                BnkItem::Item it;
                it.bnkId = st.id;
                it.erteknap = st.day;
                it.tetel = BnkItem::nextItemNumber(st.id);
                it.mps = QStringLiteral("H");
                it.ft = 1000;
                it.tkjel = l.tk;
                it.jogcimId = l.jogcim;
                Office::taken(QStringLiteral("bank item of title %1").arg(l.jogcim),
                              [&] { BnkItem::save(it, c.thaz, c.fkvTip); });
            }
            Office::taken(QStringLiteral("closing"),
                          [&] { BnkStatement::closeOrReopen(st.id, false); });
            Office::taken(QStringLiteral("posting"),
                          [&] { BnkStatement::post(0, st.id, c.thaz, c.fkvTip); });
            booksHold(c);

            QList<PztItem::Item> items;
            for (const Line& l : cash) {
                PztItem::Item it;
                it.pbiz = 0;
                it.mps = QStringLiteral("H");
                // Receipts of 5 000 keep the desk above nothing.
                it.ft = l.tk == QLatin1String("T") ? 5000 : 1000;
                it.tkjel = l.tk;
                it.nev = QStringLiteral("Pénztáros Pál");
                it.jogcimId = l.jogcim;
                items << it;
            }
            Office::postedCashDay(Office::dayHead(c.thaz, c.desk, day(2, 4), 0, 0), c.thaz,
                                  c.fkvTip, items);
            booksHold(c);
            QCOMPARE(count(QStringLiteral("select count(*) from BNKSUM where THAZID = %1 and "
                                          "KONYVELT = 1")
                               .arg(c.thaz)),
                     2);
        });
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstOwnBooks)
#include "tst_ownbooks.moc"

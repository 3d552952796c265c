// The owner and condominium lists: the master list's shares and sums, its page breaks and
// its page (a street with an apostrophe prints as it stands), the attendance sheet, the
// address list's filters, the telephone list's owners, the condominium list's accounts.
#include "core/aktctx.h"
#include "core/commands.h"
#include "core/dataset.h"
#include "core/dialogs.h"
#include "core/workdate.h"
#include "reports/frmtorzslist.h"
#include "reports/qrstandardpreview.h"
#include "reports/reportcommands.h"
#include "reports/reportframe.h"
#include "reports/rpttorzslista.h"
#include "reports/tulajlistak.h"
#include "tests/masterdata/mdtestutil.h"
#include "tests/support/golden.h"

#include "platform/report/previewcontrol.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QPushButton>
#include <QLineEdit>

namespace {

using mdtest::exec;

// Inserts one active unit (AKTIV is always 1); `m2` fills both M2 and TERULET, and the ten
// remaining parameters bind in column order, so a null QVariant for staircase, floor or door
// stores NULL.
void unit(int id, int thaz, const QString& albszam, const QString& hsz, const QString& lph,
          const QString& em, const QString& ajto, const QVariant& share, double m2, int lakok,
          int vizoras)
{
    exec(QStringLiteral("insert into ALBETETEK (ID, THAZ_ID, ALBSZAM, HSZ, LEPCSOHAZ, EM, AJTO, "
                        "TUL_HANYAD, M2, TERULET, LAKOK_SZAMA, VIZORAS, AKTIV) "
                        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"),
         {id, thaz, albszam, hsz, lph, em, ajto, share, m2, m2, lakok, vizoras});
}

// Postal code and city are filled only when `levcim` is given; otherwise all three notification
// address columns stay NULL, so Kiss Anna is the only person with a notification address.
void person(int id, const QString& nev, const QVariant& tel, const QVariant& email,
            const QVariant& levcim = {})
{
    exec(QStringLiteral("insert into LAKOK (ID, NEV, TELSZAM, EMAIL, LEVIRSZ, LEVVAROS, LEVCIM) "
                        "values (?, ?, ?, ?, ?, ?, ?)"),
         {id, nev, tel, email, levcim.isNull() ? QVariant() : QVariant(QStringLiteral("2600")),
          levcim.isNull() ? QVariant() : QVariant(QStringLiteral("Vác")), levcim});
}

// Every row is an owner (TULAJ 1) at the fixed address 1111 Budapest, with CIM built from the unit
// id, e.g. unit 12 gives "D'Artagnan utca 3. 12", the address phoneList expects for Nagy Béla;
// `thanyad` is the owner's percentage of the unit and `megj` goes into MEGJELENITENDO.
void owner(int id, int thaz, int alb, int lako, const QString& nev, double thanyad, int aktiv,
           int megj, int dijfizeto = 0)
{
    exec(QStringLiteral("insert into ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, "
                        "DIJFIZETO, MEGJELENITENDO, NEV, IRSZ, VAROS, CIM, AKTIV, THANYAD) "
                        "values (?, ?, ?, ?, 1, ?, ?, ?, '1111', 'Budapest', ?, ?, ?)"),
         {id, thaz, alb, lako, dijfizeto, megj, nev,
          QStringLiteral("D'Artagnan utca 3. %1").arg(alb), aktiv, thanyad});
}

// Condominium 1 on a street with an apostrophe: unit 11 (water meter) of two co-owners,
// unit 12 of one owner and of an ended relationship, unit 13 with no ownership share.
// Condominium 2 has one unit without a water meter.
void register_()
{
    // The doubled quote inside the SQL literal stores a single apostrophe; the tax number
    // 12345678213 is printed masked as 12345678-2-13 in condominiumList.
    exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ, ADOSZAM) "
                        "values (1, 'B1', 'Béke Társasház', '1111', 'Budapest', "
                        "'D''Artagnan utca', '3', '12345678213')"));
    // No ADOSZAM here, so this condominium's line in the condominium list ends after its address.
    exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, IRSZAM, VAROS, UTCA, HAZ) values "
                        "(2, 'A2', 'Alma Társasház', '2000', 'Szentendre', 'Fő tér', '2')"));
    // Share 300 and 60 m² split 60/40 between Kiss Anna and Tóth Cili gives 180/36 and 120/24, the
    // rows ownerRows expects.
    unit(11, 1, QStringLiteral("A1"), QStringLiteral("3"), QStringLiteral("A"),
         QStringLiteral("1"), QStringLiteral("1"), 300, 60, 3, 1);
    unit(12, 1, QStringLiteral("B4"), QStringLiteral("3"), QStringLiteral("B"),
         QStringLiteral("2"), QStringLiteral("4"), 200, 40.5, 2, 0);
    // Share 0 keeps this unit out of the owner rows, yet its 30 m² and one resident still count in
    // the non-water-meter sums: 40.5 + 30 = 70,50 and 2 + 1 = 3.
    unit(13, 1, QStringLiteral("C2"), QStringLiteral("5"), QStringLiteral("A"),
         QStringLiteral("1"), QStringLiteral("2"), 0, 30, 1, 0);
    unit(21, 2, QStringLiteral("1"), QStringLiteral("2"), {}, {}, {}, 1000, 80, 2, 0);
    person(101, QStringLiteral("Kiss Anna"), QStringLiteral("06-1-111-1111"), {},
           QStringLiteral("Fő út 1."));
    person(102, QStringLiteral("Nagy Béla"), QStringLiteral("  "),
           QStringLiteral("bela@example.hu"));
    person(103, QStringLiteral("Tóth Cili"), {}, {});
    person(104, QStringLiteral("Régi Dénes"), QStringLiteral("06-1-222"), {});
    person(105, QStringLiteral("Zéró Zoltán"), QStringLiteral("06-1-333"), {});
    person(201, QStringLiteral("Alma Andrea"), {}, {});
    // Kiss Anna is the only payer, so the payer filter yields her alone; Tóth Cili has
    // MEGJELENITENDO 0, which keeps her off the "shown on lists" filter and the telephone list.
    owner(1, 1, 11, 101, QStringLiteral("Kiss Anna"), 60, 1, 1, 1);
    owner(2, 1, 11, 103, QStringLiteral("Tóth Cili"), 40, 1, 0);
    owner(3, 1, 12, 102, QStringLiteral("Nagy Béla"), 100, 1, 1);
    // AKTIV 0 makes this the ended relationship: only the "ended only" filter lists Régi Dénes,
    // and the owner rows skip him even though the unit is the same as Nagy Béla's.
    owner(4, 1, 12, 104, QStringLiteral("Régi Dénes"), 100, 0, 1);
    owner(5, 1, 13, 105, QStringLiteral("Zéró Zoltán"), 100, 1, 1);
    owner(6, 2, 21, 201, QStringLiteral("Alma Andrea"), 100, 1, 1);
    // The list commands work on the current condominium, so the run-through tests start on
    // condominium 1.
    AktThazId = 1;
}

// One string per row, the fields' trimmed values joined by '|'; a NULL gives an empty part, and
// trimming turns Nagy Béla's blank telephone number into an empty string.
QStringList rows(Dataset& ds, const QStringList& fields)
{
    QStringList out;
    for (int r = 0; r < ds.rowCount(); ++r) {
        QStringList v;
        for (const QString& f : fields)
            v << ds.value(r, f).toString().trimmed();
        out << v.join(QLatin1Char('|'));
    }
    return out;
}

// Runs a list command with its dialog answered by `answer` (none: no dialog) and the print
// dialog cancelled; the dump of the preview, empty when nothing was shown.
template <class Dlg>
QString runToPreview(const QString& item, std::function<void(Dlg&)> answer)
{
    // The hook writes into this local by reference, so `dump` stays empty when the command shows
    // no preview.
    QString dump;
    ReportFrame::setPreviewHook(
        [&](TQRStandardPreview& p) { dump = p.QRPreview->report()->dump(); });
    // With no answer no modal handler is queued, which the telephone list needs because it opens
    // no dialog.
    if (answer)
        mdtest::onNextModal([answer](QWidget* w) {
            auto* d = qobject_cast<Dlg*>(w);
            QVERIFY(d);
            answer(*d);
        });
    // The queued `false` declines the spreadsheet, so the command goes on to the preview; the
    // print answer `false` then cancels printing after the preview is dumped.
    Dialogs::pushAnswer(false); // no spreadsheet
    ReportFrame::pushPrintAnswer(false);
    CommandTable::run(item, nullptr);
    // Removing the hook matters because it still refers to `dump`, which goes out of scope on
    // return.
    ReportFrame::setPreviewHook(nullptr);
    return dump;
}

// The rows a list command sends to the spreadsheet: the title, the subtitle, then the
// values of `fields` per row.
QStringList runToSheet(const QString& item, const QStringList& fields,
                       std::function<void(QWidget*)> answer = {})
{
    // The first entry is title|subtitle|header flag, the flag printed as 0 or 1, followed by the
    // rows from `rows`.
    QStringList out;
    ReportFrame::setExcelExport(
        [&](QWidget*, Dataset& ds, const QString& t, bool header, const QString& sub) {
            out << t + QLatin1Char('|') + sub + QLatin1Char('|') + QString::number(header);
            out << rows(ds, fields);
        });
    if (answer)
        mdtest::onNextModal(answer);
    // Answering `true` to the spreadsheet question routes the dataset to the export hook instead
    // of a preview.
    Dialogs::pushAnswer(true);
    CommandTable::run(item, nullptr);
    // The exporter captures `out` by reference, so it is reset before `out` leaves scope.
    ReportFrame::setExcelExport({});
    return out;
}

} // namespace

// The database and its data are made once for all tests; tests that add rows delete them again,
// and those that switch the condominium rely on `init` to switch back.
class TstOwnerLists : public QObject
{
    Q_OBJECT

    std::unique_ptr<TestDb> m_db;

private Q_SLOTS:
    // Report formats and commands are registered before the data so that CommandTable::run can
    // find the list commands; the fixed date 2024-03-15 is the dialogs' default date and the sheet
    // subtitle 2024.03.15.
    void initTestCase()
    {
        initTestEnvironment();
        installReportFormats();
        registerReportCommands();
        m_db = std::make_unique<TestDb>();
        register_();
        JogKellBe = false;
        WorkDate::setToday(QDate(2024, 3, 15));
    }
    // Runs before each test: waterMeterSumsAndSheet leaves AktThazId at 2, and the shown-dialog
    // and report-event logs would otherwise carry over between tests.
    void init()
    {
        AktThazId = 1;
        Dialogs::clearShown();
        ReportFrame::clearEvents();
    }
    // Clears the fixed date so later code sees the real one again.
    void cleanupTestCase()
    {
        WorkDate::setToday({});
        m_db.reset();
    }

    // Co-owners share the unit's voting and area share by their percentages; a unit without
    // ownership share and an ended relationship are left out; both sheets list alike.
    void ownerRows()
    {
        // Both queries take the condominium id as their one parameter and are built with
        // page-break choice 0.
        for (const QString& sql :
             {OwnerListSql::masterList(0), OwnerListSql::attendanceSheet(0)}) {
            Dataset ds;
            ds.setSql(sql, {1});
            ds.open();
            QCOMPARE(rows(ds, {QStringLiteral("NEV"), QStringLiteral("SZAVH"),
                               QStringLiteral("TERH")}),
                     (QStringList{QStringLiteral("Kiss Anna|180|36"),
                                  QStringLiteral("Tóth Cili|120|24"),
                                  QStringLiteral("Nagy Béla|200|40.5")}));
        }
    }

    void pageBreaks_data()
    {
        // `choice` is the page-break option index, `keys` the GRP values in row order, and `pages`
        // the number of "--- page" markers; for example, "and staircase" gives 3A, 3A, 3B, two
        // groups and so two pages.
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("pages");
        QTest::newRow("none") << 0 << "||" << 1;
        QTest::newRow("house number") << 1 << "3|3|3" << 1;
        QTest::newRow("and staircase") << 2 << "3A|3A|3B" << 2;
        // Adding the floor still gives two pages, because both co-owners of unit 11 share the key
        // 3A1.
        QTest::newRow("and floor") << 3 << "3A1|3A1|3B2" << 2;
    }
    void pageBreaks()
    {
        QFETCH(int, choice);
        QFETCH(QString, keys);
        QFETCH(int, pages);
        Dataset ds;
        ds.setSql(OwnerListSql::masterList(choice), {1});
        ds.open();
        QStringList got;
        for (int r = 0; r < ds.rowCount(); ++r)
            got << ds.value(r, QStringLiteral("GRP")).toString().trimmed();
        // The query's group key is checked first, so a wrong page count can be told apart from a
        // wrong key.
        QCOMPARE(got.join(QLatin1Char('|')), keys);
        const QString dump = runToPreview<TFrmTorzslist>(
            QStringLiteral("Trzslista1"), [choice](TFrmTorzslist& d) {
                // Sets the same page-break option in the dialog that the query above was built
                // with.
                d.ujlap->setItemIndex(choice);
                d.OKbtnClick();
            });
        QCOMPARE(dump.count(QStringLiteral("--- page")), pages);
    }

    // The whole page of the master list: heading, the street as plain text, the owners'
    // two lines, the totals and the four sums of the units.
    void masterListPage()
    {
        // The dialog's defaults are checked before the heading and date are changed, so the golden
        // dump holds the changed values.
        const QString dump = runToPreview<TFrmTorzslist>(
            QStringLiteral("Trzslista1"), [](TFrmTorzslist& d) {
                QCOMPARE(d.fejlec->text(), QStringLiteral("Törzslista"));
                QCOMPARE(d.Datefrom->date(), QDate(2024, 3, 15));
                QCOMPARE(d.pageBreak(), 0);
                d.fejlec->setText(QStringLiteral("Közgyűlés 2024"));
                d.Datefrom->setDate(QDate(2024, 3, 20));
                d.OKbtnClick();
            });
        const QStringList lines = pageLines(dump);
        // The street prints with its apostrophe as stored, as a plain-text line.
        QVERIFY2(lines.contains(QStringLiteral("D'Artagnan utca 3 A")),
                 qPrintable(lines.join('\n')));
        // 100,50 is 36 + 24 + 40.5 and 500,00 is 180 + 120 + 200, the owner rows' area and share.
        QVERIFY(lines.contains(QStringLiteral("Összesen: | 100,50 | 500,00 | 8")));
        QVERIFY(lines.contains(QStringLiteral("Összesen vízórás: | 60,00 | 3")));
        QVERIFY(lines.contains(QStringLiteral("Összesen nem vízórás: | 70,50 | 3")));
        // Compares the whole dump with the stored reference "owners_master" under "reports".
        compareGolden(dump, QStringLiteral("reports"), QStringLiteral("owners_master"));
    }

    // A condominium without water meters prints 0 for both water-meter sums; the spreadsheet
    // gets the condominium in its title and the date as its subtitle.
    void waterMeterSumsAndSheet()
    {
        // Condominium 2 has only unit 21, which has no water meter: 80 m² and two residents.
        AktThazId = 2;
        const QString dump = runToPreview<TFrmTorzslist>(
            QStringLiteral("Trzslista1"), [](TFrmTorzslist& d) { d.OKbtnClick(); });
        // An empty water-meter sum prints as a bare 0, not 0,00.
        QVERIFY2(pageLines(dump).contains(QStringLiteral("Összesen vízórás: | 0 | 0")),
                 qPrintable(dump));
        QVERIFY(pageLines(dump).contains(QStringLiteral("Összesen nem vízórás: | 80,00 | 2")));
        // The title joins postal code, city and name with " * " before "***Törzslista"; the
        // subtitle is the default date as yyyy.MM.dd.
        const QStringList sheet = runToSheet(
            QStringLiteral("Trzslista1"), {QStringLiteral("NEV")}, [](QWidget* w) {
                qobject_cast<TFrmTorzslist*>(w)->OKbtnClick();
            });
        QCOMPARE(sheet, (QStringList{QStringLiteral("2000 * Szentendre * Alma Társasház "
                                                    "***Törzslista|2024.03.15|1"),
                                     QStringLiteral("Alma Andrea")}));
        // Cancelled: nothing.
        ReportFrame::clearEvents();
        // Events are cleared first so that only what the cancelled run records is checked; an
        // empty list means neither a preview nor an export happened.
        mdtest::onNextModal([](QWidget* w) { qobject_cast<TFrmTorzslist*>(w)->CancelbtnClick(); });
        CommandTable::run(QStringLiteral("Trzslista1"), nullptr);
        QVERIFY(ReportFrame::events().isEmpty());
    }

    void attendanceSheet()
    {
        // The attendance sheet uses its own dialog, whose default heading is "Jelenléti ív".
        const QString dump = runToPreview<TFrmJelpar>(QStringLiteral("Jelenltiv1"),
                                                      [](TFrmJelpar& d) {
                                                          QCOMPARE(d.fejlec->text(),
                                                                   QStringLiteral("Jelenléti ív"));
                                                          d.OKbtnClick();
                                                      });
        const QStringList lines = pageLines(dump);
        QVERIFY2(lines.contains(QStringLiteral("Jelenléti ív")), qPrintable(lines.join('\n')));
        QVERIFY(lines.contains(QStringLiteral("Srsz | Név | Terület | Tul.hányad | Aláírás")));
        QVERIFY(lines.contains(QStringLiteral("Összesen: | 100,50 | 500,00")));
        // Unlike the master list, the attendance sheet has no water-meter sums.
        QVERIFY(!dump.contains(QStringLiteral("vízórás")));
        // Kiss Anna's row carries the same split values as ownerRows: area 36 and share 180.
        QVERIFY(lines.contains(QStringLiteral("1. | Kiss Anna | 36,00 | 180,00")));
    }

    void addressFilters_data()
    {
        // Expected names are comma-joined in the order the query's appended sort gives; "owners"
        // lists Tóth Cili and Zéró Zoltán too, although one is not shown on lists and the other's
        // unit has a zero share.
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("active");
        QTest::addColumn<bool>("different");
        QTest::addColumn<QString>("names");
        QTest::newRow("owners") << 0 << true << false
                                << "Kiss Anna,Nagy Béla,Tóth Cili,Zéró Zoltán";
        QTest::newRow("ended only") << 0 << false << false << "Régi Dénes";
        QTest::newRow("payers") << 1 << true << false << "Kiss Anna";
        QTest::newRow("shown on lists") << 3 << true << false
                                        << "Kiss Anna,Nagy Béla,Zéró Zoltán";
        // Only Kiss Anna has a separate notification address, so asking for a different address
        // leaves her alone.
        QTest::newRow("other notification address") << 4 << true << true << "Kiss Anna";
    }
    void addressFilters()
    {
        QFETCH(int, filter);
        QFETCH(bool, active);
        QFETCH(bool, different);
        QFETCH(QString, names);
        Dataset ds;
        // The sort is appended to make the name order fixed; the parameter is condominium 1.
        ds.setSql(OwnerListSql::addressList(filter, active, different)
                      + QStringLiteral(" order by thazid, nev, cim"),
                  {1});
        ds.open();
        QCOMPARE(rows(ds, {QStringLiteral("NEV")}).join(QLatin1Char(',')), names);
    }

    // "Csak aktívak" cleared: the ended relationships, and the filter says so.
    void addressListEnded()
    {
        // The address list opens with filter 0 and "active only" ticked; unticking it switches to
        // the ended relationships.
        const QString dump = runToPreview<TfrmErtcimlist>(
            QStringLiteral("Tulajdonosokrtstsicmlista1"), [](TfrmErtcimlist& d) {
                QCOMPARE(d.RadioGroup1->itemIndex(), 0);
                QVERIFY(d.CheckBox1->isChecked());
                d.CheckBox1->setChecked(false);
                d.OKbtn->click();
            });
        QVERIFY2(dump.contains(QStringLiteral("\"Szűrés: Csak tulajdonosok (csak nem aktívak)\"")),
                 qPrintable(dump));
        QVERIFY(dump.contains(QStringLiteral("\"Régi Dénes\"")));
        QVERIFY(!dump.contains(QStringLiteral("Kiss Anna")));
        QVERIFY(dump.contains(QStringLiteral("\"Béke Társasház\"")));
        QVERIFY(dump.contains(QStringLiteral("Zembolite v")));
        // The second run keeps the default active filter, so the sheet has the header line plus
        // the four active owners: five entries.
        const QStringList sheet = runToSheet(
            QStringLiteral("Tulajdonosokrtstsicmlista1"), {QStringLiteral("NEV")},
            [](QWidget* w) { qobject_cast<TfrmErtcimlist*>(w)->OKbtn->click(); });
        QCOMPARE(sheet.first(), QStringLiteral("Értesítési címlista|Csak tulajdonosok (csak "
                                               "aktívak)|1"));
        QCOMPARE(sheet.size(), 5);
    }

    // An owner with an e-mail address only is there; blanks are no telephone number; those
    // not shown on lists and the ended relationships are not.
    void phoneList()
    {
        // No answer is given because the telephone list opens no dialog; its subtitle is empty,
        // and Kiss Anna and Zéró Zoltán have NULL e-mail, which gives empty parts.
        const QStringList sheet = runToSheet(QStringLiteral("TelList"),
                                             {QStringLiteral("NEV"), QStringLiteral("EMAIL")});
        QCOMPARE(sheet, (QStringList{QStringLiteral("Telefonszámlista||1"),
                                     QStringLiteral("Kiss Anna|"),
                                     QStringLiteral("Nagy Béla|bela@example.hu"),
                                     QStringLiteral("Zéró Zoltán|")}));
        // The same command run with the spreadsheet declined, for the printed lines.
        const QStringList lines
            = pageLines(runToPreview<QDialog>(QStringLiteral("TelList"), {}));
        // With a notification address the printed address is that one, 2600 Vác Fő út 1.; Nagy
        // Béla has none, so his owner address prints instead.
        QVERIFY2(lines.contains(QStringLiteral("Kiss Anna | 2600 Vác Fő út 1. | 06-1-111-1111")),
                 qPrintable(lines.join('\n')));
        // Béla's blank telephone number prints as it is stored.
        const QStringList bela = lines.filter(QStringLiteral("Nagy Béla"));
        // Exactly one line, so the owner appears once and his row is not split over several lines.
        QCOMPARE(bela.size(), 1);
        QVERIFY2(bela[0].startsWith(
                     QStringLiteral("Nagy Béla | 1111 Budapest D'Artagnan utca 3. 12 | "))
                     && bela[0].endsWith(QStringLiteral("bela@example.hu")),
                 qPrintable(bela[0]));
    }

    // Every condominium; three accounts make one group of three rows; masks of the account
    // and the tax number.
    void condominiumList()
    {
        // Three accounts of condominium 1: 24 digits, 16 digits and a NULL account number.
        const QString bank = QStringLiteral("insert into SAJAT_BANKOK (ID, NEV, BANKSZAM, "
                                            "TIPUS, THAZID) values (?, ?, ?, ?, 1)");
        exec(bank, {1, QStringLiteral("Üzemeltetési"), QStringLiteral("117730161111111800000000"), 1});
        exec(bank, {2, QStringLiteral("Felújítási"), QStringLiteral("1177301622222222"), 2});
        exec(bank, {3, QStringLiteral("Házipénztár"), QVariant(), 3});
        // The dialog opens on option 0; the test switches to option 1 before OK.
        const QString dump = runToPreview<TfrmTHList>(QStringLiteral("Trsashzaklistja1"),
                                                      [](TfrmTHList& d) {
                                                          QCOMPARE(d.RadioGroup1->itemIndex(), 0);
                                                          d.RadioGroup1->setItemIndex(1);
                                                          d.OKbtn->click();
                                                      });
        // The accounts are deleted right after the run, since the database is shared by every
        // test.
        exec(QStringLiteral("delete from SAJAT_BANKOK"));
        const QStringList lines = pageLines(dump);
        const int first = lines.indexOf(QStringLiteral(
            "Alma Társasház | 2000 Szentendre, Fő tér 2"));
        // `first` above 0 means the condominium lines come after at least one other page line.
        QVERIFY2(first > 0, qPrintable(lines.join('\n')));
        // The tax number is masked 8-1-2, so 12345678213 prints as 12345678-2-13.
        QCOMPARE(lines.mid(first, 2),
                 (QStringList{QStringLiteral("Alma Társasház | 2000 Szentendre, Fő tér 2"),
                              QStringLiteral("Béke Társasház | 1111 Budapest, D'Artagnan utca 3 "
                                             "| 12345678-2-13")}));
        // The accounts of a condominium come in no particular order.
        QStringList accounts = lines.mid(first + 2);
        // Sorting makes the comparison independent of the order in which the accounts are printed.
        accounts.sort();
        // Account numbers are masked in groups of eight: 24 digits give three groups, 16 digits
        // leave a trailing dash, and a NULL number prints only the account name.
        QCOMPARE(accounts, (QStringList{QStringLiteral("11773016-11111118-00000000 | Üzemeltetési"),
                                        QStringLiteral("11773016-22222222- | Felújítási"),
                                        QStringLiteral("Házipénztár")}));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstOwnerLists)
#include "tst_ownerlists.moc"

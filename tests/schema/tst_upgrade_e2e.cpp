#include "core/dialogs.h"
#include "core/session.h"
#include "core/workdate.h"
#include "documents/rekarton.h"
#include "register/eloirkonyv.h"
#include "register/meroora.h"
#include "schema/upgrade/dbrestructure.h"
#include "schema/upgrade/steptable.h"
#include "schema/upgrade/updlog.h"
#include "tests/support/basedata.h"
#include "tests/support/condorows.h"
#include "tests/support/fixture.h"
#include "tests/support/schemameta.h"
#include "tests/support/testdb.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace
{

const QString kApp = QStringLiteral("0.1.49.4 (build: 1106)");

// Rows that the steps from 1084 on fill: rules with a condominium rule of their own (one of
// them at a unit price of 0), a VAT key, a meter, a start of ownership, an ended relationship
// without a relationship row.
const QStringList kLaterRows = {
    "INSERT INTO THAZ_ELOIR (ID, THAZ_ID, ELOIR_ID, FELOSZTAS, EGYSEGAR, PRIORITY, TOL) "
    "VALUES (30, 1, 2, 4, 250, 2, '2019.01.01')",
    "INSERT INTO THAZ_ELOIR (ID, THAZ_ID, ELOIR_ID, FELOSZTAS, EGYSEGAR, PRIORITY, TOL) "
    "VALUES (31, 1, 3, 6, 0, 3, '2019.01.01')",
    "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, ELOIR_ID, OSSZEG, PRIORITY, TOL, MODOSITVA, "
    "PARENT_ID) VALUES (24, 1, 11, 2, 1000, 2, '2019.01.01', 0, 30)",
    "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, ELOIR_ID, OSSZEG, PRIORITY, TOL, MODOSITVA, "
    "PARENT_ID) VALUES (25, 1, 11, 3, 700, 3, '2019.01.01', 0, 31)",
    "INSERT INTO AFA (ID, KULCS, NEV) VALUES (1, 27, 'Általános')",
    "INSERT INTO ALB_ORAK (ID, THAZID, ALB_ID, LAKOID) VALUES (1, 1, 10, 100)",
    "UPDATE LAKOK SET JOGSTART = '2010.05.01' WHERE ID = 100",
    "INSERT INTO JOGVEG (ID, ALBID, LAKOID, JOGEND) VALUES (501, 10, 999, '2018.01.01')",
    // A bank item of an owner without a payment date and without its ledger line: the date
    // fix passes through the item's trigger, which writes the line.
    "INSERT INTO BNK (ID, THAZID, BNKID, TETEL, ERTEKNAP, BEFIZDAT, ALBID, LAKOID, PARTNERID, "
    "PONTID, SZLAID, FT, TKJEL, JOGCIMID, KARTONID, FKVTIP, MPS) VALUES (2, 1, 1, 2, "
    "'2019.03.06', '1899.12.30', 10, 100, 0, 0, 0, 3000, 'T', 1, 0, 0, 'H')",
    // Two desks gave the statement's item 1 twice, and so the mixed voucher's and the cash
    // voucher's.
    "INSERT INTO BNK (ID, THAZID, BNKID, TETEL, ERTEKNAP, BEFIZDAT, FT, TKJEL) "
    "VALUES (5, 1, 1, 1, '2019.03.07', '2019.03.07', 10, 'K')",
    "INSERT INTO VEGYEST (THAZID, ID, PARENTID, TETEL, FT, TKJEL) VALUES (1, 2, 300007, 1, 0, "
    "'T')",
    "INSERT INTO PZT (ID, THAZID, PZTID, PBIZ, TETEL, TKJEL, FT) VALUES (5, 1, 3, 1001, 1, 'T', "
    "0)",
    // A reversed cash item with its ledger line and its open item in the group of invoice
    // 100001, which holds a credit entry as well: deleting the open item recounts the group.
    "INSERT INTO KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZAM) "
    "VALUES (3, 1, 'P', 2019, '2019.03.05', 1009)",
    "INSERT INTO PONT (ID, PNTL, MPS, NJ, THAZID, BIZSZAM, HBBIZSZAM, SZLATELJ, FT, TKJEL) "
    "VALUES (801, 700, 'B', 'P', 1, 100001, 100001, '2019.03.05', 70, 'T')",
    "UPDATE PONT SET HBBIZSZAM = 100001 WHERE ID = 800",
    // The triggers draw their keys after the typed ones.
    "SET GENERATOR KARTON_ID_GEN TO 100",
    "SET GENERATOR PONT_ID_GEN TO 1000",
    "INSERT INTO PZT (ID, THAZID, PZTID, PBIZ, TETEL, TKJEL, FT, STORNO, KARTONID, PONTID) "
    "VALUES (4, 1, 3, 1009, 4, 'T', 70, 1, 3, 801)",
    // A single-entry rule whose own side differs from its journal-ledger row's, and one
    // stored without a side.
    "INSERT INTO ROVAT (ID, ROVAT, NEV, NFK, TK) VALUES (12, 12, 'Víz', 2, 'T')",
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, FKV2, SZAZ2) "
    "VALUES (4, 'VIZ', 'Vízdíj', 5, 'K', 12, 50, 12, 50)",
};

const QStringList kTablesWithRows = {
    "BNKSUM", "JOGVEG", "BNK", "KARTON", "ALB_ELOIR", "LAKOK", "THAZ",  "ALBETETEK",
    "ALB_LAKO_KAPCS", "AFA", "THAZ_ELOIR", "ALB_ORAK", "VEGYEST", "PZT", "PONT", "PNTL",
};

// A renumbered item.
const QRegularExpression kRenumbered(QStringLiteral(" - (BNK|VEGYEST|PZT) ID=\\d+ .* -> \\d+$"));

// The log lines that report a failing statement (not "START" or "END").
QStringList failureLines(const QStringList& log)
{
    QStringList out;
    for (const QString& l : log)
        if (!l.endsWith(QLatin1String(" - START")) && !l.endsWith(QLatin1String(" - END"))
            && !l.contains(kRenumbered))
            out << l;
    return out;
}

// A copy of the object files in a folder, to be changed by a test.
void copyObjectTexts(const QString& to)
{
    const QString root = QStringLiteral(":/schema/sql/");
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString dst = to + QLatin1Char('/') + src.mid(root.size());
        QDir().mkpath(QFileInfo(dst).path());
        QFile::copy(src, dst);
        // The resources are read-only; the copies are there to be changed.
        QFile::setPermissions(dst, QFile::ReadOwner | QFile::WriteOwner);
    }
}

QStringList globalRows()
{
    return rows(QStringLiteral("select nev, ertek from \"GLOBAL\" order by nev"));
}

// Books of 2025 and 2026 kept in double entry: unit 11 changes hands on 17 March 2025 (person
// 102 up to the 16th, 101 from the 17th, 10 000 a month each by title 401); meter 1 of unit 11
// charges title 402; title 403 puts 100 % on the debit of 5211 and 50 + 50 % on the credit of
// 454 and 455; partner 3; the voucher and incoming invoice ranges of both years.
const char* const kTwoYears[] = {
    "insert into LAKOK (ID, NEV) values (101, 'Kovács Anna')",
    "insert into LAKOK (ID, NEV) values (102, 'Nagy Béla')",
    "insert into PARTNEREK (ID, KOD, NEV) values (3, 'SZ', 'Szolgáltató Kft.')",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
    "values (401, '01', 'Közös költség', 1, 'T', 311, 100, 'K', 911, 100)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2) "
    "values (402, '02', 'Vízdíj', 1, 'T', 311, 100, 'K', 912, 100)",
    "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, TK3, FKV3, "
    "SZAZ3) values (403, '03', 'Felezett', 10, 'T', 5211, 100, 'K', 454, 50, 'K', 455, 50)",
    "insert into ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, DIJFIZETO, "
    "MEGJELENITENDO, AKTIV, NEV, JOGSTART) values (1, 1, 11, 102, 1, 1, 1, 0, 'x', '2025.01.01')",
    "insert into JOGVEG (ID, ALBID, LAKOID, JOGEND, ALKID) values (1001, 11, 102, '2025.03.16', 1)",
    "insert into ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, DIJFIZETO, "
    "MEGJELENITENDO, AKTIV, NEV, JOGSTART) values (2, 1, 11, 101, 1, 1, 1, 1, 'x', '2025.03.17')",
    "insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, PRIORITY, TOL, IG, "
    "MODOSITVA, PARENT_ID) values (1, 1, 11, 101, 401, 10000, 1, '2025.01.01', '2026.12.31', 0, 0)",
    "insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, PRIORITY, TOL, IG, "
    "MODOSITVA, PARENT_ID) values (2, 1, 11, 102, 401, 10000, 1, '2025.01.01', '2026.12.31', 0, 0)",
    "insert into ORATIP (ID, NEV, UNIT, DIJTIP) values (1, 'Hidegvíz', 'm3', 5)",
    "insert into ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, DIJTIP_ID, GYSZ, DATUM, "
    "ORAALLAS, ELSZAMOLAS, JOGCIMID) values (1, 1, 11, 101, 1, 5, 'V-001', '2024.12.31', 0, 1, "
    "402)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2025, 'V', 'V', 30000, 39999, 30000)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2026, 'V', 'V', 40000, 49999, 40000)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2025, 'S', 'S', 100000, 199999, 100000)",
    "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "values (1, 2026, 'S', 'S', 200000, 299999, 200000)",
};

QVariantMap call(const QString& proc, const QVariantMap& in)
{
    Transaction tr;
    const QVariantMap out = Session::conn().callProc(proc, in);
    tr.commit();
    return out;
}

// An incoming invoice of one item of the gross by the title, posted by the database's rules
// as they stand.
void incomingInvoice(const QDate& day, double gross, int title = 403)
{
    const int ev = day.year();
    const int invoice = call(QStringLiteral("BESZLAF_INSERT"), {{"BIZSZAM", 0},
                                                                {"HBBIZSZAM", 0},
                                                                {"SZAMLASZAM", "SZ-1"},
                                                                {"BIZDATUM", day},
                                                                {"SZLAKELT", day},
                                                                {"SZLATELJ", day},
                                                                {"FIZHAT", day.addDays(8)},
                                                                {"PARTNERID", 3},
                                                                {"NETTOFT", 0},
                                                                {"AFAFT", 0},
                                                                {"BRUTTOFT", 0},
                                                                {"MGJ", QString()},
                                                                {"STORNO", 0},
                                                                {"PONTID", 0},
                                                                {"THAZID", 1},
                                                                {"FKVTIP", 1},
                                                                {"EV", ev}})
                            .value("NEWID")
                            .toInt();
    call(QStringLiteral("BESZLAT_INSERT"),
         {{"THAZID", 1},       {"EV", ev},          {"BIZSZAM", invoice}, {"TETEL", 1},
          {"JOGCIMID", title}, {"AFAID", 0},        {"AFAKULCS", 0},      {"NETTOFT", gross},
          {"AFAFT", 0},        {"BRUTTOFT", gross}, {"MGJ", QString()},   {"ID", 0},
          {"KARTONID", 0},     {"KTGH", 0},         {"MSZ", 0},           {"MENNYISEG", 1},
          {"ME", "db"},        {"EGYSEGAR", gross}, {"KOMPENZACIO", 0},   {"AFAJEL", ""}});
    call(
        QStringLiteral("BESZLAFKV_UPD"),
        {{"EV", ev}, {"ID", invoice}, {"THAZID", 1}, {"FKVTIP", 1}, {"FKVBIZ", 0}, {"DATUM", day}});
}

// An outgoing invoice of one VAT-free item of the gross by the title, posted by the
// database's rules as they stand.
void outgoingInvoice(const QDate& day, double gross, int title)
{
    const int ev = day.year();
    const int invoice = call(QStringLiteral("KISZLAF_INSERT"),
                             {{"BIZSZAM", 0},    {"HBBIZSZAM", 0},  {"SZAMLASZAM", QString()},
                              {"SZLAKELT", day}, {"SZLATELJ", day}, {"FIZHAT", day.addDays(8)},
                              {"FM", 1},         {"PARTNERID", 3},  {"NETTOFT", 0},
                              {"AFAFT", 0},      {"BRUTTOFT", 0},   {"MGJ", QString()},
                              {"PONTID", 0},     {"THAZID", 1},     {"FKVTIP", 1},
                              {"STORNO", 0},     {"STORNOZVA", 0},  {"NAP", 8},
                              {"BNK", 0},        {"EV", ev}})
                            .value("NEWID")
                            .toInt();
    call(QStringLiteral("KISZLAT_INSERT"),
         {{"THAZID", 1},       {"EV", ev},          {"BIZSZAM", invoice}, {"TETEL", 1},
          {"JOGCIMID", title}, {"AFAID", 0},        {"AFAKULCS", 0},      {"AR", gross},
          {"DB", 1},           {"ME", "db"},        {"SZJ", QString()},   {"MGJ", QString()},
          {"ID", 0},           {"KARTONID", 0},     {"FKVTIP", 1},        {"SZT", QVariant()},
          {"SOR1", "Bérlet"},  {"SOR2", QString()}, {"KTGH", 0},          {"AFAJEL", ""}});
    call(
        QStringLiteral("KISZLAFKV_UPD"),
        {{"EV", ev}, {"ID", invoice}, {"THAZID", 1}, {"FKVTIP", 1}, {"FKVBIZ", 0}, {"DATUM", day}});
}

// A reading of 0 to 0,37 at 123,45 (45,68) on the meter recorded on the day, its month posted
// by the database's rules as they stand.
void meterMonth(int meter, const QDate& rogzit)
{
    Mero::AlbReading r;
    r.meterId = meter;
    r.thazId = 1;
    r.utallas = 0;
    r.allas = 0.37;
    r.egysegar = 123.45;
    r.leolv = rogzit.addDays(-5);
    r.rogzit = rogzit;
    Mero::saveAlbReading(r);
    call(QStringLiteral("MEROORAFKV_UPD"),
         {{"ID", 0},
          {"FKVBIZ", 0},
          {"THAZID", 1},
          {"FKVTIP", 1},
          {"THO", EloirKonyv::thoOf(rogzit)},
          {"KONYVDAT", QDate(rogzit.year(), rogzit.month(), 1).addMonths(1).addDays(-1)},
          {"FIZHAT", rogzit}});
}

// The month's charges built, posted by the database's rules as they stand.
void chargeMonth(const QString& tho)
{
    EloirKonyv::buildMonth(1, 1, EloirKonyv::firstDayOf(tho), EloirKonyv::lastDayOf(tho));
    call(QStringLiteral("ELOIRFKV_UPD"),
         {{"ID", Session::conn().scalar(
                     QStringLiteral("select ID from ALB_ELOIR_THO where THO = ?"), {tho})},
          {"THAZID", 1},
          {"FKVTIP", 1},
          {"FKVBIZ", 0}});
}

// The lines of a posting document (ID, account, side, title, amount), every digit of the
// amounts kept.
QStringList postingLines(int fkvbiz)
{
    QStringList out;
    for (const QVariantList& r :
         Session::conn()
             .select(QStringLiteral("select ID, FKVID, TKJEL, JOGCIMID, FT from FKVKARTON "
                                    "where FKVBIZ = ? order by ID"),
                     {fkvbiz})
             .rows)
        out << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString(),
                           QString::number(r[4].toDouble(), 'g', 17)}
                   .join(QLatin1Char('|'));
    return out;
}

// A posting document as written: its lines and its sources' posted flags and totals.
QStringList asWritten(int fkvbiz)
{
    QStringList out = postingLines(fkvbiz);
    const QString sources = QStringLiteral(
        "select 'BESZLAF', BIZSZAM, KONYVELT, 0 from BESZLAF where FKVBIZ = ? "
        "union all select 'KISZLAF', BIZSZAM, KONYVELT, 0 from KISZLAF where FKVBIZ = ? "
        "union all select 'ALB_ELOIR_THO', ID, KONYVELT, ELOIRFT from ALB_ELOIR_THO "
        "where FKVBIZ = ? union all select 'ALB_ORAALLAS_THO', ID, KONYVELT, FT "
        "from ALB_ORAALLAS_THO where FKVBIZ = ? union all select 'ALB_ORAK_ALLAS', ID, "
        "KONYVELT, 0 from ALB_ORAK_ALLAS where FKVBIZ = ? order by 1, 2");
    for (const QVariantList& r : Session::conn().select(sources, QVariantList(5, fkvbiz)).rows)
        out << QStringList{r[0].toString().trimmed(), r[1].toString(), r[2].toString(),
                           QString::number(r[3].toDouble(), 'g', 17)}
                   .join(QLatin1Char('|'));
    return out;
}

// The documents of one year as the program writes them, posted: a meter reading of 123,45 to
// 133,45 at 520 charged on 10 May; a voucher of 333,33 split by title 403; an incoming invoice
// of 100,01 by title 403.
void yearOfDocuments(int ev)
{
    Mero::AlbReading r;
    r.meterId = 1;
    r.thazId = 1;
    r.utallas = 123.45;
    r.allas = 133.45;
    r.egysegar = 520;
    r.leolv = QDate(ev, 5, 5);
    r.rogzit = QDate(ev, 5, 10);
    Mero::saveAlbReading(r);
    Mero::postMonth(1, 1, QString::number(ev) + QStringLiteral("05"), QDate(ev, 5, 31),
                    QDate(ev, 5, 10));

    const QDate day(ev, 6, 3);
    const int voucher = call(QStringLiteral("VEGYESF_INSERT"),
                             {{"THAZID", 1}, {"EV", ev}, {"ID", 0}, {"FKVTIP", 1},
                              {"VBDAT", day}, {"NJ", "V"}, {"MEGJ", "Felosztás"}, {"JC", 0}})
                            .value("NEWID")
                            .toInt();
    call(QStringLiteral("VEGYEST_JCINSERT"),
         {{"THAZID", 1}, {"EV", ev}, {"PARENTID", voucher}, {"JOGCIMID", 403}, {"FT", 333.33},
          {"FKVTIP", 1}, {"MEGJ", "Felosztás"}});
    call(QStringLiteral("VEGYESFKV_UPD"), {{"THAZID", 1}, {"EV", ev}, {"ID", voucher},
                                           {"FKVTIP", 1}, {"FKVBIZ", 0}});

    incomingInvoice(day, 100.01);
}

// The rows of one year that hold amounts, each amount with every digit a double holds
// (digits 17) or to the fillér (digits 0).
QStringList amountsOf(int ev, int digits)
{
    const QString y = QString::number(ev);
    const QStringList queries = {
        "select 'KARTON', ID, NJ, LAKOID, JOGCIMID, TFT, KFT from KARTON where BIZEV = " + y,
        "select 'FKVKARTON', ID, NJ, FKVID, TKJEL, FT, 0 from FKVKARTON "
        "where extract(year from DATUM) = " + y,
        "select 'ALB_ELOIR_FORG', ID, THO, LAKOID, JOGCIMID, OSSZEG, 0 from ALB_ELOIR_FORG "
        "where extract(year from ELOIRDAT) = " + y,
        "select 'ALB_ELOIR_THO', ID, THO, KONYVELT, 0, ELOIRFT, 0 from ALB_ELOIR_THO "
        "where extract(year from ELOIRDAT) = " + y,
        "select 'VEGYEST', ID, TETEL, FKVID, TKJEL, FT, 0 from VEGYEST where EV = " + y,
        "select 'BESZLAT', ID, TETEL, JOGCIMID, 0, BRUTTOFT, NETTOFT from BESZLAT where EV = " + y,
    };
    QStringList out;
    for (const QString& q : queries)
        for (const QVariantList& r : Session::conn().select(q + " order by 2").rows) {
            QStringList cells;
            for (int i = 0; i < 5; ++i)
                cells << r.value(i).toString().trimmed();
            for (int i = 5; i < 7; ++i)
                cells << (digits == 17 ? QString::number(r.value(i).toDouble(), 'g', 17)
                                       : QString::number(r.value(i).toDouble(), 'f', 2));
            out << cells.join(QLatin1Char('|'));
        }
    return out;
}

// A base database brought up to `version` by the steps before it, holding one condominium
// in double entry with books from 2025, its 2025 and 2026 and the accounts the tests post to.
void twoYearsAt(int version)
{
    QList<Upgrade::Step> before;
    for (const Upgrade::Step& st : UpgradeSteps::all())
        if (st.versions.first() < version)
            before << st;
    runUpgrade(before, kApp);
    QCOMPARE(globalValue(QStringLiteral("dbver")), QString::number(version));
    Condo(1, QStringLiteral("Teszt ház"))
        .kod(QStringLiteral("T1"))
        .fkvTipus(1)
        .booksFrom({2025, 1, 1})
        .openEnded()
        .unit(Unit(11).nev(QStringLiteral("A")).albszam(QStringLiteral("1")).lako(101))
        .insert();
    runFixture(kTwoYears);
    chartAccounts({311, 911, 912, 5211, 454, 455});
}

} // namespace

class TstUpgradeE2e : public QObject
{
    Q_OBJECT

    QTemporaryDir m_keep;
    UpgradedBase m_base; // the base database with its rows after one start

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        WorkDate::setToday(QDate(2021, 5, 10));
        m_base.build(kBaseRows + kLaterRows, kTablesWithRows, UpgradeSteps::all(), kApp,
                     m_keep.filePath(QStringLiteral("upgraded.fdb")));
    }

    void cleanupTestCase() { WorkDate::setToday(QDate()); }

    // One start brings the base database to the newest version without a failing statement,
    // and its schema cannot be told apart from the new database's.
    void upgradedIsTheNewDatabase()
    {
        // Every trigger was active from the start to the end.
        QCOMPARE(m_base.inactiveBefore, QStringList());
        {
            DbFile f(m_base.file);
            QCOMPARE(inactiveTriggers(), QStringList());
        }
        QCOMPARE(failureLines(m_base.log).join(QLatin1Char('\n')), QString());
        // What the first steps let pass by design: drops of what is not there, objects whose
        // final text waits for a later step's columns, columns added a second time. No data
        // fix failed in a trigger and no object was refused for another one depending on it;
        // the bank days' year fails on the day without a date (step 1030 gave it its year).
        QStringList dataFixes;
        QStringList dependencies;
        static const QRegularExpression fix(QStringLiteral("^\\d+ (UPDATE|DELETE|INSERT|EXECUTE) "),
                                            QRegularExpression::CaseInsensitiveOption);
        for (const QString& f : m_base.quietFailures) {
            if (fix.match(f).hasMatch())
                dataFixes << f.section(QLatin1Char(':'), 0, 0);
            if (f.contains(QStringLiteral("dependenc"), Qt::CaseInsensitive)
                || f.contains(QStringLiteral("in use"), Qt::CaseInsensitive))
                dependencies << f;
        }
        QVERIFY(m_base.quietFailures.size() > 100); // the hook hears them
        QCOMPARE(dataFixes, QStringList{"1033 UPDATE BNKSUM SET EV = EXTRACTYEAR(BANKNAP)"});
        QCOMPARE(dependencies, QStringList());
        QCOMPARE(m_base.shown.join(QLatin1Char('\n')), QString());
        QVERIFY(!m_base.log.isEmpty());
        QCOMPARE(m_base.log.first(), QStringLiteral("Ver: 1084 - START"));
        QCOMPARE(m_base.log.last(), QStringLiteral("Ver: 1108 - END"));
        for (const char* renumbered :
             {"Ver: 1105 - BNK ID=5 BNKID=1 TETEL 1 -> 3",
              "Ver: 1105 - VEGYEST ID=2 THAZID=1 EV=2019 PARENTID=300007 TETEL 1 -> 2",
              "Ver: 1105 - PZT ID=5 PZTID=3 PBIZ=1001 TKJEL=T TETEL 1 -> 2"})
            QVERIFY2(m_base.log.contains(QString::fromLatin1(renumbered)), renumbered);
        QVERIFY(m_base.newDb.columns.contains(QStringLiteral("JOGVEG")));
        const QStringList diff = schemaDifferences(m_base.after, m_base.newDb);
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join(QLatin1Char('\n'))));
        DbFile f(m_base.file);
        QCOMPARE(rows(QStringLiteral("select ertek from \"GLOBAL\" where nev in "
                                     "('dbver', 'prgmain', 'prgmid', 'prgsub') order by nev")),
                 (QStringList{"1109", "1", "49", "4"}));
    }

    void dataFixes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("VAT mark from the rate")
            << "select KULCS, AFAJEL from AFA" << QStringList{"27|27"};
        QTest::newRow("tax-free VAT kind renamed")
            << "select NEV from SEGED where TABLA = 'AFA' and KOD = 3"
            << QStringList{"Adómentes"};
        // Own rules: their amount as one unit; rules of a condominium rule: its division,
        // unit price and unit, the quantity from the amount (none at a price of 0).
        QTest::newRow("charge rules of a unit")
            << "select ELOIR_ID, FELOSZTAS, EGYSEGAR, ME, MENNYISEG from ALB_ELOIR "
               "where ALB_ID = 11 order by ELOIR_ID"
            << QStringList{"1|<null>|8000|db|1", "2|4|250|m3|4", "3|6|0|m2|<null>"};
        QTest::newRow("start of ownership copied to the relationship")
            << "select ID, JOGSTART from ALB_LAKO_KAPCS order by ID"
            << QStringList{"1|2010.05.01", "2|<null>", "3|<null>"};
        QTest::newRow("ended relationships linked to their relationship row, 0 for none")
            << "select ID, ALKID from JOGVEG order by ID" << QStringList{"500|3", "501|0"};
        QTest::newRow("meters active") << "select ID, AKTIV from ALB_ORAK" << QStringList{"1|1"};
        QTest::newRow("single-entry rules on their own side")
            << "select FKV, TK, SZAZ from JCFKV where ID = 4 order by TK"
            << QStringList{"12|K|50", "12|T|50"};
        // The fixes pass through the triggers: the year of the mixed voucher's item makes its
        // head count its totals, the payment date of the bank item writes its ledger line, the
        // open item of the reversed cash item goes and its group is counted again.
        QTest::newRow("mixed voucher head totals")
            << "select EV, TARTOZIK, KOVETEL from VEGYESF" << QStringList{"2019|10|0"};
        QTest::newRow("bank item dated, its ledger line written")
            << "select b.BEFIZDAT, k.NJ, k.BIZDATUM, k.KFT, k.ALBID, k.LAKOID, k.PARENT "
               "from BNK b join KARTON k on k.ID = b.KARTONID where b.ID = 2"
            << QStringList{"2019.03.06|B|2019.03.06|3000|10|100|2"};
        QTest::newRow("bank item numbers once per statement, every item kept")
            << "select ID, TETEL from BNK where BNKID = 1 order by ID"
            << QStringList{"1|1", "2|2", "5|3"};
        QTest::newRow("voucher item numbers once per voucher, every item kept")
            << "select 'V', ID, TETEL from VEGYEST union all "
               "select 'P', ID, TETEL from PZT where PBIZ = 1001 order by 1, 2"
            << QStringList{"P|1|1", "P|5|2", "V|1|1", "V|2|2"};
        QTest::newRow("reversed cash item's ledger line and open item gone")
            << "select (select count(*) from KARTON where ID = 3), "
               "(select count(*) from PONT where ID = 801), TFT, KFT from PNTL where ID = 700"
            << QStringList{"0|0|0|1000"};
    }
    // The day-one code lists of a new office come with no upgrade: the code tables hold what
    // the database held before (the water title and its row of the rows above), and nothing
    // more.
    void gainsNoDayOneRows()
    {
        DbFile f(m_base.file);
        QCOMPARE(rows(QStringLiteral(
                     "select (select count(*) from ALB_JELLEG), (select count(*) from KOMF_FOK), "
                     "(select count(*) from TUL_VISZONY), (select count(*) from KTGNTIP), "
                     "(select count(*) from KTGNEM), (select count(*) from ROVAT), (select "
                     "count(*) from SZREND), (select list(KOD) from JOGCIM), (select count(*) "
                     "from AFA), (select count(*) from BANKOK), (select count(*) from MEEGYS), "
                     "(select count(*) from ORATIP) from rdb$database")),
                 QStringList{QStringLiteral("0|0|0|0|0|1|0|K1,V1,F1,VIZ|1|0|0|0")});
    }

    // New accounts of the chart and new journal-ledger rows draw from one sequence, above the
    // row the database held: a new row's key is no account's, a new account's no row's.
    void newAccountsAndRowsTakeKeysOfNeither()
    {
        DbFile f(m_base.file);
        const int row = newLedgerRow(13, QStringLiteral("Lift"));
        const int account = newChartAccount(QStringLiteral("454"), QStringLiteral("Szállítók"));
        QVERIFY2(row > 12 && account > row,
                 qPrintable(QStringLiteral("%1 %2").arg(row).arg(account)));
    }

    void dataFixes()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, expected);
        DbFile f(m_base.file);
        QCOMPARE(rows(sql), expected);
    }

    // The amounts of the tables and columns that earlier steps brought came as FLOAT to the
    // offices' databases: with those texts the steps give a database that the last step
    // still brings, column for column and view for view, to the new database's types.
    void amountsThatStepsBroughtAsFloatBecomeExact()
    {
        const QMap<QString, QStringList> floats = {
            {"ALB_ELOIR", {"EGYSEGAR", "MENNYISEG"}},
            {"KESKAM", {"TFT", "KFT", "HALMTFT", "HALMKFT", "KAMATFT"}},
            {"KESKANAL", {"KAMATFT"}},
            {"MERLEG", {"EEVT", "EEVK", "TEVT", "TEVK", "REVT", "REVK"}},
            {"EREDKIM", {"NYITOT", "NYITOK", "ZAROT", "ZAROK", "REVIT", "REVIK"}},
            {"KTMP", {"M2", "TULH", "ALB", "LAKO"}},
        };
        QTemporaryDir texts;
        copyObjectTexts(texts.path());
        for (auto it = floats.cbegin(); it != floats.cend(); ++it) {
            QFile f(texts.filePath(QStringLiteral("tables/%1.sql").arg(it.key())));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QString text = QString::fromUtf8(f.readAll());
            f.close();
            for (const QString& c : it.value()) {
                const QRegularExpression def(QStringLiteral("^(\\s+%1) DOUBLE PRECISION").arg(c),
                                             QRegularExpression::MultilineOption);
                QVERIFY2(text.contains(def), qPrintable(it.key() + '.' + c));
                text.replace(def, QStringLiteral("\\1 FLOAT"));
            }
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(text.toUtf8());
        }
        TestDb t(TestDb::Base);
        runUpgrade(UpgradeSteps::all(), kApp, Upgrade::ObjectTexts(texts.path()));
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1109"));
        QCOMPARE(failureLines(upgradeLogLines()), QStringList());
        const QStringList diff = schemaDifferences(SchemaMetadata::read(), m_base.newDb);
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join(QLatin1Char('\n'))));
    }

    // A database of the version before the rounding holds the amounts its rules wrote with
    // noise: in a closed 2025 and an open 2026, a meter charge, pro-rated charge lines, a
    // voucher and an invoice split by a title's rules, each posted. After the upgrade every
    // step of the data check passes over them; the closed year's rows stay as they were
    // written to the last bit, the open year's as the upgrade left them to the fillér. A real
    // change of a closed year's row is still refused.
    void closedYearKeepsWhatTheOldRulesWrote()
    {
        TestDb t(TestDb::Base);
        twoYearsAt(1106);
        if (QTest::currentTestFailed())
            return;
        const QString march = QStringLiteral("202503");
        EloirKonyv::buildMonth(1, 1, EloirKonyv::firstDayOf(march), EloirKonyv::lastDayOf(march));
        EloirKonyv::post(EloirKonyv::month(Session::conn()
                                               .scalar(QStringLiteral("select ID from "
                                                                      "ALB_ELOIR_THO"))
                                               .toInt()),
                         1);
        yearOfDocuments(2025);
        yearOfDocuments(2026);
        execAll({QStringLiteral("insert into ZARAS (THAZ_ID, ZEV) values (1, 2025)")});

        const QStringList closed = amountsOf(2025, 17);
        const QStringList open = amountsOf(2026, 0);
        const QString openMeterLines = QStringLiteral(
            "select iif(FT = round(FT, 2), 'whole', 'noise') from FKVKARTON where DATUM >= "
            "'2026.01.01' and FKVBIZ in (select FKVBIZ from ALB_ORAALLAS_THO)");
        QCOMPARE(rows(openMeterLines), (QStringList{"noise", "noise"}));
        // The old rules left noise in each table: the meter charge and the March lines in the
        // current account, the shares of the voucher, every posting of them.
        for (const char* table : {"KARTON", "FKVKARTON", "ALB_ELOIR_FORG", "VEGYEST"})
            QVERIFY2(std::any_of(closed.cbegin(), closed.cend(),
                                 [&table](const QString& row) {
                                     const QStringList c = row.split(QLatin1Char('|'));
                                     return c[0] == QLatin1String(table) &&
                                            (c[5].section(QLatin1Char('.'), 1).size() > 2 ||
                                             c[6].section(QLatin1Char('.'), 1).size() > 2);
                                 }),
                     table);
        QVERIFY(closed.contains(QStringLiteral("KARTON|") + QString::number(
                    Session::conn()
                        .scalar(QStringLiteral("select KARTONID from ALB_ORAK_ALLAS "
                                               "where ROGZIT_DATE = '2025.05.10'"))
                        .toInt()) + QStringLiteral("|V|101|402|") +
                QString::number((133.45 - 123.45) * 520, 'g', 17) + QStringLiteral("|0")));

        runUpgrade(UpgradeSteps::all(), kApp);
        QCOMPARE(failureLines(upgradeLogLines()), QStringList());
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1109"));
        QCOMPARE(amountsOf(2025, 17), closed);
        QCOMPARE(rows(QStringLiteral("select TFT from KARTON where NJ = 'V' and BIZEV = 2026 "
                                     "and JOGCIMID = 402")),
                 QStringList{"5200"});
        // The open year's meter lines, balanced as they were, are whole fillér.
        QCOMPARE(rows(openMeterLines), (QStringList{"whole", "whole"}));

        Rekarton check(Session::conn());
        QStringList labels;
        check.setStepShown([&labels](const QString& l) { labels << l; });
        QCOMPARE(Rekarton::report(check.run(false)),
                 Rekarton::report({}));
        QCOMPARE(labels.size(), Rekarton::kSteps - 1);
        QCOMPARE(amountsOf(2025, 17), closed);
        QCOMPARE(amountsOf(2026, 0), open);

        // The guard still refuses what changes a closed year: a reading that charges more, a
        // current-account row moved by a fillér.
        const QString refusal = QStringLiteral("A(z) 2025. év le van zárva");
        QVERIFY(refusedText([] {
                    execAll({QStringLiteral("update ALB_ORAK_ALLAS set ALLAS = 134.45 "
                                            "where ROGZIT_DATE = '2025.05.10'")});
                }).startsWith(refusal));
        QVERIFY(refusedText([] {
                    execAll({QStringLiteral("update KARTON set TFT = TFT + 0.01 "
                                            "where BIZEV = 2025 and NJ = 'V'")});
                }).startsWith(refusal));
        QVERIFY(refusedText([] {
                    execAll({QStringLiteral("update FKVKARTON set FT = FT - 0.01 "
                                            "where extract(year from DATUM) = 2025")});
                }).startsWith(refusal));
        QCOMPARE(amountsOf(2025, 17), closed);
    }

    // Books of the version before hold documents its rules posted with sides a fillér apart:
    // an incoming invoice of 333,33 halved and a meter reading of 0,37 x 123,45 = 45,68 split
    // in thirds, in a closed 2025 and an open 2026, and in 2026 a charge month with 1 001 in
    // thirds. The upgrade mends the open year's on their own lines: the same lines, each at
    // most a fillér moved, balanced and whole fillér, the meter month showing the amount once;
    // the closed year stays as written to the last bit and the data check passes over it. An
    // open-year document whose title lost its rules after posting (a charge month, a meter
    // month, an incoming invoice) or whose rule moved to another account (an outgoing invoice)
    // cannot be mended so: it stays as written to the bit, the log names it and the data check
    // lists it.
    void openYearDocumentPostedUnbalancedIsMended()
    {
        TestDb t(TestDb::Base);
        twoYearsAt(1108);
        if (QTest::currentTestFailed())
            return;
        // Titles 404 and 405 split their credit in thirds as 402 does.
        execAll({"update JOGCIM set SZAZ2 = 33.33, TK3 = 'K', FKV3 = 911, SZAZ3 = 33.33, "
                 "TK4 = 'K', FKV4 = 454, SZAZ4 = 33.34 where ID = 402",
                 "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, "
                 "TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4) values (404, '04', 'Harmadolt', 1, 'T', "
                 "311, 100, 'K', 911, 33.33, 'K', 912, 33.33, 'K', 454, 33.34)",
                 "insert into JOGCIM (ID, KOD, NEV, TIPUS, TK1, FKV1, SZAZ1, TK2, FKV2, SZAZ2, "
                 "TK3, FKV3, SZAZ3, TK4, FKV4, SZAZ4) values (405, '05', 'Bérleti díj', 10, 'T', "
                 "311, 100, 'K', 911, 33.33, 'K', 912, 33.33, 'K', 454, 33.34)",
                 "insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, PRIORITY, "
                 "TOL, IG, MODOSITVA, PARENT_ID) values (3, 1, 11, 101, 404, 1001, 2, "
                 "'2026.03.01', '2026.03.31', 0, 0)",
                 "insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, LAKOID, ELOIR_ID, OSSZEG, PRIORITY, "
                 "TOL, IG, MODOSITVA, PARENT_ID) values (4, 1, 11, 101, 402, 1001, 2, "
                 "'2026.04.01', '2026.04.30', 0, 0)",
                 "insert into ALB_ORAK (ID, THAZID, ALB_ID, LAKOID, ORATIP_ID, DIJTIP_ID, GYSZ, "
                 "DATUM, ORAALLAS, ELSZAMOLAS, JOGCIMID) values (2, 1, 11, 101, 1, 5, 'V-002', "
                 "'2025.12.31', 0, 1, 404)",
                 "insert into BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
                 "values (1, 2026, 'K', 'K', 200000, 299999, 200000)"});
        for (const int ev : {2025, 2026}) {
            meterMonth(1, QDate(ev, 5, 10));
            incomingInvoice(QDate(ev, 6, 3), 333.33);
        }
        chargeMonth(QStringLiteral("202603"));
        chargeMonth(QStringLiteral("202604"));
        meterMonth(2, QDate(2026, 7, 10));
        incomingInvoice(QDate(2026, 8, 3), 1001, 404);
        outgoingInvoice(QDate(2026, 9, 3), 1001, 405);
        execAll({"update JOGCIM set FKV1 = 0, FKV2 = 0, FKV3 = 0, FKV4 = 0 where ID = 404",
                 "update JOGCIM set FKV2 = 455 where ID = 405",
                 "insert into ZARAS (THAZ_ID, ZEV) values (1, 2025)"});

        // The open year's documents, each by where it is found, and the log line of each that
        // stays as written (none for one mended).
        const QString keptAsWritten =
            QStringLiteral("Ver: 1108 - Nem javítható, változatlan könyvelés: T1, ");
        const QList<QPair<QString, QString>> openYear = {
            {"select FKVBIZ from ALB_ELOIR_THO where THO = '202603'",
             keptAsWritten + "2026.03.01 előírás (2026.03. hónap): tartozik 11 001,00, "
                             "követel 11 000,99"},
            {"select FKVBIZ from ALB_ELOIR_THO where THO = '202604'", {}},
            {"select FKVBIZ from ALB_ORAALLAS_THO where THO = '202605'", {}},
            {"select FKVBIZ from BESZLAF where SZLATELJ = '2026.06.03'", {}},
            {"select FKVBIZ from ALB_ORAALLAS_THO where THO = '202607'",
             keptAsWritten + "2026.07.31 mért közműfogyasztás (2026.07. hónap): tartozik 45,68, "
                             "követel 45,69"},
            {"select FKVBIZ from BESZLAF where SZLATELJ = '2026.08.03'",
             keptAsWritten + "2026.08.03 bejövő számla (SZ-1, S-200002/2026): tartozik "
                             "1 001,00, követel 1 000,99"},
            {"select FKVBIZ from KISZLAF where SZLATELJ = '2026.09.03'",
             keptAsWritten + "2026.09.03 kimenő számla (K-200001/2026): tartozik 1 001,00, "
                             "követel 1 000,99"},
        };
        QList<int> fkvbiz;
        QList<QStringList> written;
        QList<QStringList> lines;
        QStringList kept;
        for (const auto& d : openYear) {
            fkvbiz << Session::conn().scalar(d.first).toInt();
            written << asWritten(fkvbiz.last());
            lines << postingLines(fkvbiz.last());
            if (!d.second.isEmpty())
                kept << d.second;
        }
        const QString unbalanced = QStringLiteral(
            "select extract(year from DATUM), NJ from FKVKARTON group by FKVBIZ, 1, 2 "
            "having abs(sum(TFT) - sum(KFT)) >= 0.005 order by 1, 2");
        QCOMPARE(rows(unbalanced), (QStringList{"2025|S", "2025|V", "2026|K", "2026|S", "2026|S",
                                                "2026|V", "2026|V", "2026|V", "2026|V"}));
        const QString invoices =
            QStringLiteral("select EV, KONYVELT, FKVBIZ from BESZLAF order by EV, BIZSZAM");
        const QStringList posted = rows(invoices);
        const QStringList closed = amountsOf(2025, 17);

        runUpgrade(UpgradeSteps::all(), kApp);
        QCOMPARE(failureLines(upgradeLogLines()), kept);
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1109"));
        QCOMPARE(amountsOf(2025, 17), closed);
        QCOMPARE(rows(unbalanced),
                 (QStringList{"2025|S", "2025|V", "2026|K", "2026|S", "2026|V", "2026|V"}));
        QCOMPARE(rows(QStringLiteral(
                     "select NJ, cast(sum(TFT) as numeric(18, 2)), cast(sum(KFT) as "
                     "numeric(18, 2)), sum(iif(abs(FT * 100 - round(FT * 100)) < 1e-6, 0, 1)) "
                     "from FKVKARTON where DATUM >= '2026.01.01' group by FKVBIZ, NJ "
                     "order by FKVBIZ")),
                 (QStringList{"V|45.68|45.68|0", "S|333.33|333.33|0", "V|11001|11000.99|0",
                              "V|11001|11001|0", "V|45.68|45.69|0", "S|1001|1000.99|0",
                              "K|1001|1000.99|0"}));
        QCOMPARE(rows(invoices), posted);
        QCOMPARE(rows(QStringLiteral("select THO, FT from ALB_ORAALLAS_THO order by THO")),
                 (QStringList{"202505|91.36", "202605|45.68", "202607|91.36"}));
        // A mended document keeps its lines: each on its account, side and title, at most a
        // fillér moved.
        for (qsizetype i = 0; i < openYear.size(); ++i) {
            if (!openYear[i].second.isEmpty()) {
                QCOMPARE(asWritten(fkvbiz[i]), written[i]);
                continue;
            }
            const QStringList now = postingLines(fkvbiz[i]);
            QCOMPARE(now.size(), lines[i].size());
            for (qsizetype l = 0; l < now.size(); ++l) {
                QCOMPARE(now[l].section(QLatin1Char('|'), 0, 3),
                         lines[i][l].section(QLatin1Char('|'), 0, 3));
                QVERIFY2(qAbs(now[l].section(QLatin1Char('|'), 4).toDouble() -
                              lines[i][l].section(QLatin1Char('|'), 4).toDouble()) < 0.010001,
                         qPrintable(now[l] + QStringLiteral(" / ") + lines[i][l]));
            }
        }

        // The data check lists what stayed as written, and leaves it so.
        Rekarton check(Session::conn());
        QList<int> listed;
        for (const Rekarton::Failure& f : check.run(false))
            listed << f.step;
        QCOMPARE(listed, QList<int>(kept.size(), Rekarton::kBalanceStep));
        QCOMPARE(amountsOf(2025, 17), closed);
        for (qsizetype i = 0; i < openYear.size(); ++i)
            if (!openYear[i].second.isEmpty())
                QCOMPARE(asWritten(fkvbiz[i]), written[i]);
    }

    // At the newest version a start writes the program's version text and nothing else.
    void secondStartChangesOnlyPrgver()
    {
        DbFile f(m_base.file);
        QStringList before = globalRows();
        runUpgrade(UpgradeSteps::all(), QStringLiteral("9.9.9 (build: 1106)"));
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(upgradeLogLines(), QStringList());
        before.replaceInStrings(QRegularExpression(QStringLiteral("^prgver\\|.*$")),
                                QStringLiteral("prgver|9.9.9 (build: 1106)"));
        QCOMPARE(globalRows(), before);
        const QStringList diff = schemaDifferences(SchemaMetadata::read(), m_base.after);
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join(QLatin1Char('\n'))));
    }

    // A kill inside the last step leaves some of its objects dropped and not yet created
    // again: the next start runs the step from its beginning and it finishes.
    void lastStepRunsAgainAfterAKill_data()
    {
        QTest::addColumn<QStringList>("done");
        QTest::newRow("killed after dropping FIZETO") << QStringList{"DROP VIEW FIZETO"};
        QTest::newRow("killed after dropping views and a procedure")
            << QStringList{"DROP VIEW FIZETO", "DROP VIEW BESZLA0", "DROP VIEW BESZLAALL",
                           "DROP PROCEDURE PZT_TETEL_DELETE"};
        QTest::newRow("killed after dropping ALBELOM") << QStringList{"DROP VIEW ALBELOM"};
    }

    void lastStepRunsAgainAfterAKill()
    {
        QFETCH(QStringList, done);
        DbFile f(m_base.file);
        setGlobalValue(QStringLiteral("dbver"), QStringLiteral("1105"));
        execAll(done);
        runUpgrade(UpgradeSteps::all(), kApp);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(failureLines(upgradeLogLines()), QStringList());
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1109"));
        const QStringList diff = schemaDifferences(SchemaMetadata::read(), m_base.newDb);
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join(QLatin1Char('\n'))));
    }

    // Started again at 1090 over a schema that has the columns of steps 1090, 1093 and 1102,
    // their values stay. A statement of step 1092 fails: the others are kept, the version
    // stays and the failure is shown; the next start runs the step again and goes on.
    void failedStepKeepsItsVersionAndRunsAgain()
    {
        QTemporaryDir texts;
        copyObjectTexts(texts.path());
        QFile krt(texts.filePath(QStringLiteral("views/KRT.sql")));
        QVERIFY(krt.open(QIODevice::WriteOnly | QIODevice::Truncate));
        krt.write("CREATE VIEW KRT (A) AS SELECT NO_SUCH_COLUMN FROM RDB$DATABASE;\n");
        krt.close();

        DbFile f(m_base.file);
        const QStringList off = switchOffTriggers({"ALB_LAKO_KAPCS", "JOGVEG", "ALB_ORAK"});
        execAll({"UPDATE ALB_LAKO_KAPCS SET JOGSTART = '2000.01.01' WHERE ID = 2",
                 "UPDATE JOGVEG SET ALKID = 77 WHERE ID = 501", "UPDATE ALB_ORAK SET AKTIV = 0"});
        switchOnTriggers(off);
        const QString kept = QStringLiteral(
            "select (select JOGSTART from ALB_LAKO_KAPCS where ID = 2), "
            "(select ALKID from JOGVEG where ID = 501), (select AKTIV from ALB_ORAK where ID = 1) "
            "from rdb$database");
        setGlobalValue(QStringLiteral("dbver"), QStringLiteral("1090"));
        runUpgrade(UpgradeSteps::all(), kApp, Upgrade::ObjectTexts(texts.path()));
        QCOMPARE(Dialogs::shown(), QStringList{"info: Hiba a frissítés közben! (1092)"});
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1092"));
        const QStringList log = upgradeLogLines();
        QCOMPARE(log.size(), 7);
        QCOMPARE(log.mid(0, 5), (QStringList{"Ver: 1090 - START", "Ver: 1090 - END",
                                             "Ver: 1091 - START", "Ver: 1091 - END",
                                             "Ver: 1092 - START"}));
        QVERIFY2(log[5].startsWith(QStringLiteral("Ver: 1092 - CREATE VIEW KRT: ")),
                 qPrintable(log[5]));
        QCOMPARE(log.last(), QStringLiteral("Ver: 1092 - END"));
        // The view that shares the transaction and the statements before it are in place.
        QCOMPARE(rows(QStringLiteral("select trim(rdb$relation_name) from rdb$relations "
                                     "where rdb$relation_name in ('FIZETO', 'KRT', "
                                     "'LAKOKAPCS_DIJFIZ') order by 1")),
                 (QStringList{"FIZETO", "LAKOKAPCS_DIJFIZ"}));

        runUpgrade(UpgradeSteps::all(), kApp);
        QCOMPARE(Dialogs::shown(), QStringList());
        QCOMPARE(failureLines(upgradeLogLines()), QStringList());
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1109"));
        QCOMPARE(rows(kept), QStringList{"2000.01.01|77|0"});
        const QStringList diff = schemaDifferences(SchemaMetadata::read(), m_base.newDb);
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join(QLatin1Char('\n'))));
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstUpgradeE2e)
#include "tst_upgrade_e2e.moc"

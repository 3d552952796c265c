/*
 * Seeds a test database with fixture rows and runs the upgrade driver over it, then records what
 * the run left behind. The helpers send SQL through the shared Session connection, mostly with a
 * Transaction per statement or per batch, and read results back as '|'-joined text so that tests
 * can compare plain strings. UpgradedBase::build ties them together: it reads the schema of a
 * fresh TestDb, opens the base TestDb, switches the listed tables' triggers off, inserts the rows,
 * switches those triggers back on, runs the upgrade with a quiet-failure hook, then captures
 * dialogs, log lines and schema and copies the file. DbFile and runUpgrade both change
 * process-wide state (program folder, open connection, shown dialogs, log file), so their uses
 * must not overlap.
 */
#include "tests/support/basedata.h"

#include "core/appdirs.h"
#include "core/dberror.h"
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "schema/upgrade/dbrestructure.h"
#include "schema/upgrade/steprunner.h"
#include "schema/upgrade/updlog.h"
#include "tests/support/testdb.h"

#include <QDate>
#include <QFile>
#include <QTest>

// Passed to execAll, so each string commits on its own and a failing one stops the rest. The
// generator is set after the fixed ALB_ELOIR ids 20 to 23, so keys drawn from it afterwards land
// above them.
const QStringList kBaseRows = {
    "INSERT INTO THAZ (ID, KOD, NEV, FKV_TIPUS, IRSZAM, VAROS, UTCA, HAZ, KEZELES_VEGE) "
    "VALUES (1, 'T1', 'Teszt ház', 1, '1111', 'Budapest', 'Fő utca', '1', '1899.12.30')",
    "INSERT INTO ALBETETEK (ID, THAZ_ID, ALBSZAM) VALUES (10, 1, '1')",
    "INSERT INTO ALBETETEK (ID, THAZ_ID, ALBSZAM) VALUES (11, 1, '2')",
    "INSERT INTO JOGVEG (ID, ALBID, LAKOID, JOGEND) VALUES (500, 11, 102, '2019.06.30')",
    "INSERT INTO LAKOK (ID, NEV, JOGVEGID, JOGEND, SZULDATUM) "
    "VALUES (100, 'Első Lakó', 0, '1899.12.30', '1970.01.02')",
    "INSERT INTO LAKOK (ID, NEV, JOGVEGID) VALUES (101, 'Második Lakó', 0)",
    "INSERT INTO LAKOK (ID, NEV, JOGVEGID, JOGEND, SZULDATUM) "
    "VALUES (102, 'Volt Tulajdonos', 500, '2019.06.30', '1899.12.30')",
    // Unit 10: an active owner and a shown tenant; unit 11: a former owner, not shown.
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, MEGJELENITENDO, AKTIV) "
    "VALUES (1, 1, 10, 100, 1, 1, 1)",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, MEGJELENITENDO, AKTIV) "
    "VALUES (2, 1, 10, 101, 0, 1, 0)",
    "INSERT INTO ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, MEGJELENITENDO, AKTIV) "
    "VALUES (3, 1, 11, 102, 1, 0, 1)",
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (1, 'K1', 'Közös költség', 1)",
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (2, 'V1', 'Víz', 1)",
    "INSERT INTO JOGCIM (ID, KOD, NEV, TIPUS) VALUES (3, 'F1', 'Felújítás', 1)",
    "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, ELOIR_ID, OSSZEG, PRIORITY, TOL, MODOSITVA, "
    "PARENT_ID) VALUES (20, 1, 10, 1, 10000, 1, '2019.01.01', 0, 0)",
    "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, ELOIR_ID, OSSZEG, PRIORITY, TOL, MODOSITVA, "
    "PARENT_ID) VALUES (21, 1, 10, 2, 2500, 2, '2019.01.01', 0, 0)",
    "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, ELOIR_ID, OSSZEG, PRIORITY, TOL, MODOSITVA, "
    "PARENT_ID) VALUES (22, 1, 10, 3, 5000, 3, '2019.01.01', 0, 0)",
    "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, ELOIR_ID, OSSZEG, PRIORITY, TOL, MODOSITVA, "
    "PARENT_ID) VALUES (23, 1, 11, 1, 8000, 1, '2019.01.01', 0, 0)",
    "SET GENERATOR ALBELOIR_ID_GEN TO 100",
    // Two bank days, a cash day with receipts and a payment, a bank day without a date.
    "INSERT INTO BNKSUM (ID, THAZID, BANKID, TIPUS, NJ, BANKNAP, BANKNAPLO) "
    "VALUES (1, 1, 1, 1, 'B', '2019.03.05', 1234)",
    "INSERT INTO BNKSUM (ID, THAZID, BANKID, TIPUS, NJ, BANKNAP, BANKNAPLO) "
    "VALUES (2, 1, 1, 1, 'B', '2019.05.06', 1800)",
    "INSERT INTO BNKSUM (ID, THAZID, BANKID, TIPUS, NJ, BANKNAP, BANKNAPLO) "
    "VALUES (3, 1, 2, 6, 'P', '2019.03.05', 50)",
    "INSERT INTO BNKSUM (ID, THAZID, BANKID, TIPUS, NJ, BANKNAP, BANKNAPLO) "
    "VALUES (4, 1, 1, 1, 'B', NULL, 7)",
    "INSERT INTO PZT (ID, THAZID, PZTID, PBIZ, TETEL, TKJEL, FT) VALUES (1, 1, 3, 1001, 1, 'T', "
    "100)",
    "INSERT INTO PZT (ID, THAZID, PZTID, PBIZ, TETEL, TKJEL, FT) VALUES (2, 1, 3, 1005, 2, 'T', "
    "200)",
    "INSERT INTO PZT (ID, THAZID, PZTID, PBIZ, TETEL, TKJEL, FT) VALUES (3, 1, 3, 2003, 3, 'K', "
    "50)",
    "INSERT INTO BNK (ID, THAZID, BNKID, TETEL, ERTEKNAP, BEFIZDAT, PONTID, FT, TKJEL) "
    "VALUES (1, 1, 1, 1, '2019.03.05', '2019.03.05', 800, 1000, 'K')",
    // An incoming invoice and its reversal, two outgoing invoices (one printed).
    "INSERT INTO BESZLAF (THAZID, BIZSZAM, HBBIZSZAM, SZLATELJ) VALUES (1, 100001, 0, "
    "'2019.02.01')",
    "INSERT INTO BESZLAF (THAZID, BIZSZAM, HBBIZSZAM, SZLATELJ) "
    "VALUES (1, 100020, 100001, '2019.03.01')",
    "INSERT INTO BESZLAT (BIZSZAM, TETEL, NETTOFT) VALUES (100001, 1, 1000)",
    "INSERT INTO BESZLAT (BIZSZAM, TETEL, NETTOFT) VALUES (100020, 1, -1000)",
    "INSERT INTO KISZLAF (THAZID, BIZSZAM, SZLATELJ, PRN) VALUES (1, 200005, '2019.04.10', 1)",
    "INSERT INTO KISZLAF (THAZID, BIZSZAM, SZLATELJ, PRN) VALUES (1, 200009, '2019.04.11', 0)",
    "INSERT INTO KISZLAT (THAZID, BIZSZAM, TETEL) VALUES (1, 200005, 1)",
    "INSERT INTO VEGYESF (THAZID, ID, NJ, VBDAT) VALUES (1, 300007, 'V', '2019.07.01')",
    "INSERT INTO VEGYEST (THAZID, ID, PARENTID, TETEL, FT, TKJEL) VALUES (1, 1, 300007, 1, 10, "
    "'T')",
    "INSERT INTO KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZAM) "
    "VALUES (1, 1, 'N', 2019, '2019.01.01', 5)",
    "INSERT INTO KARTON (ID, THAZID, NJ, BIZEV, BIZDATUM, BIZSZAM) "
    "VALUES (2, 1, 'N', 2019, '2019.01.01', 7)",
    // Open-item heads: one with an item, one without.
    "INSERT INTO PNTL (ID, THAZID, MPS, BIZSZAM, SZLATELJ) VALUES (700, 1, 'B', 100001, "
    "'2019.02.01')",
    "INSERT INTO PNTL (ID, THAZID, MPS, BIZSZAM, SZLATELJ) VALUES (701, 1, 'B', 100099, "
    "'2019.02.01')",
    "INSERT INTO PONT (ID, PNTL, MPS, NJ, THAZID, BIZSZAM, SZLATELJ, FT, TKJEL) "
    "VALUES (800, 700, 'B', 'S', 1, 100001, '2019.02.01', 1000, 'K')",
};

namespace
{

// Normalises one cell so that equal values print the same whatever type the driver returns.
QString cell(const QVariant& v)
{
    // Checked before the type, so a NULL of any column type prints as "<null>".
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    // Twelve significant digits drop binary noise and trailing zeros, e.g. 2500.0 gives "2500" and
    // 0.1+0.2 gives "0.3".
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 12);
    // Trimmed so that blank padding of fixed-width columns does not enter the comparison.
    return v.toString().trimmed();
}

} // namespace

QStringList rows(const QString& sql)
{
    QStringList out;
    // Rows keep the order the query yields, so callers comparing lists need an ORDER BY for stable
    // output.
    for (const QVariantList& r : Session::conn().select(sql).rows) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << cell(v);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

void execAll(const QStringList& statements)
{
    for (const QString& sql : statements) {
        // An exception from exec skips the commit and leaves the loop, so later statements do not
        // run.
        Transaction tr;
        Session::conn().exec(sql);
        tr.commit();
    }
}

void chartAccounts(const QList<int>& keys)
{
    Session& db = Session::conn();
    // One transaction for all keys; the not-exists guard turns existing and repeated keys into
    // no-ops, e.g. keys {5, 5} add one row "5", "Számla 5".
    Transaction t(db);
    for (int key : keys)
        db.exec(QStringLiteral("insert into SZREND (ID, PARENTID, FKV, RNEV, NEV, FA) select ?, 0, "
                               "?, ?, ?, 0 from RDB$DATABASE where not exists (select 1 from "
                               "SZREND where ID = ?)"),
                {key, QString::number(key), QStringLiteral("Számla %1").arg(key),
                 QStringLiteral("Számla %1").arg(key), key});
    t.commit();
}

void ledgerRows(const QList<int>& keys)
{
    Session& db = Session::conn();
    Transaction t(db);
    // Same pattern as chartAccounts: the ROVAT column takes the key itself, and keys already
    // present are skipped.
    for (int key : keys)
        db.exec(QStringLiteral("insert into ROVAT (ID, ROVAT, NEV) select ?, ?, ? from "
                               "RDB$DATABASE where not exists (select 1 from ROVAT where ID = ?)"),
                {key, key, QStringLiteral("Rovat %1").arg(key), key});
    t.commit();
}

namespace
{

// Runs the procedure in its own committed transaction and returns its NEWID output; a missing
// output reads as 0.
int newKey(const QString& proc, const QVariantMap& in)
{
    Transaction t;
    const int id = Session::conn().callProc(proc, in).value(QStringLiteral("NEWID")).toInt();
    t.commit();
    return id;
}

} // namespace

int newChartAccount(const QString& fkv, const QString& nev)
{
    // ID 0 goes in as the key; RNEV keeps only the first 20 characters of the name, while NEV
    // keeps all of it.
    return newKey(QStringLiteral("SZREND_INSERT"), {{QStringLiteral("ID"), 0},
                                                    {QStringLiteral("PARENTID"), 0},
                                                    {QStringLiteral("FKV"), fkv},
                                                    {QStringLiteral("RNEV"), nev.left(20)},
                                                    {QStringLiteral("NEV"), nev},
                                                    {QStringLiteral("FA"), 0},
                                                    {QStringLiteral("BESOROLAS"), 0}});
}

int newLedgerRow(int rovat, const QString& nev)
{
    // Column 14 and TK "T" are fixed; ROVIDNEV is cut to 20 characters like RNEV above.
    return newKey(QStringLiteral("ROVAT_INSERT"), {{QStringLiteral("ID"), 0},
                                                   {QStringLiteral("ROVAT"), rovat},
                                                   {QStringLiteral("ROVIDNEV"), nev.left(20)},
                                                   {QStringLiteral("NEV"), nev},
                                                   {QStringLiteral("NFK"), 14},
                                                   {QStringLiteral("TK"), QStringLiteral("T")},
                                                   {QStringLiteral("EROVAT"), 0},
                                                   {QStringLiteral("BESOR"), 0}});
}

QString refusedText(const std::function<void()>& call)
{
    // Only DbError is caught; any other exception reaches the caller. A refusal whose userText is
    // empty cannot be told from success.
    try {
        call();
    } catch (const DbError& e) {
        return e.userText();
    }
    return {};
}

QStringList switchOffTriggers(const QStringList& tables)
{
    QStringList off;
    for (const QString& t : tables) {
        // The table name is compared exactly, so it must be given as stored (uppercase for
        // unquoted Firebird identifiers). Triggers already off and system triggers are not listed,
        // so they are neither touched here nor switched on later.
        const RowSet rs = Session::conn().select(
            QStringLiteral("select trim(rdb$trigger_name) from rdb$triggers "
                           "where rdb$relation_name = ? and coalesce(rdb$trigger_inactive, 0) = 0 "
                           "and coalesce(rdb$system_flag, 0) = 0"),
            {t});
        for (const QVariantList& r : rs.rows)
            off << r.value(0).toString();
    }
    // All names are collected before any ALTER, and each ALTER commits by itself so the next
    // statement runs with the trigger off.
    for (const QString& name : off)
        execAll({QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(name)});
    return off;
}

void switchOnTriggers(const QStringList& triggers)
{
    for (const QString& name : triggers) {
        // Skips names that were dropped or are already active, so the list from switchOffTriggers
        // can be passed back after an upgrade changed the triggers.
        const QVariant off = Session::conn().scalar(
            QStringLiteral("select count(*) from rdb$triggers where rdb$trigger_name = ? "
                           "and rdb$trigger_inactive = 1"),
            {name});
        if (off.toInt() > 0)
            execAll({QStringLiteral("ALTER TRIGGER %1 ACTIVE").arg(name)});
    }
}

QStringList inactiveTriggers()
{
    // Sorted by name so that lists taken before and after a run compare directly.
    return rows(QStringLiteral("select trim(rdb$trigger_name) from rdb$triggers "
                               "where rdb$trigger_inactive = 1 and coalesce(rdb$system_flag, 0) = 0 "
                               "order by 1"));
}

QStringList upgradeLogLines()
{
    // A missing or unreadable log gives an empty list.
    QFile f(Upgrade::logPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Splits only on CRLF and drops empty lines; a file written with bare LF comes back as one
    // line.
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

DbFile::DbFile(const QString& copyOf)
{
    // The copy always carries the fixed name Haz.FDB inside a temporary folder of its own.
    m_path = m_dir.filePath(QStringLiteral("Haz.FDB"));
    QFile::copy(copyOf, m_path);
    // Owner read and write are set so the copy can be opened for writing even when the source was
    // read-only.
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
    // The program folder points at the temporary folder for as long as this object lives.
    AppDirs::setProgramDir(m_dir.path());
    Session::conn().open(m_path, dbUser(), dbPassword());
}

DbFile::~DbFile()
{
    // The destructor body runs before m_dir is destroyed, so the connection is closed before the
    // temporary folder and its file are removed.
    Session::conn().close();
    AppDirs::setProgramDir(QString());
}

void runUpgrade(const QList<Upgrade::Step>& steps, const QString& appVersion,
                const Upgrade::ObjectTexts& texts)
{
    // Clearing dialogs and removing the log first makes Dialogs::shown and upgradeLogLines
    // afterwards reflect this run alone.
    Dialogs::clearShown();
    QFile::remove(Upgrade::logPath());
    DbRestructure::run(appVersion, steps, texts);
}

void UpgradedBase::build(const QStringList& rowsIn, const QStringList& tables,
                         const QList<Upgrade::Step>& steps, const QString& appVersion,
                         const QString& copyTo)
{
    {
        // The braces end this TestDb before TestDb::Base is created, so the two never exist at
        // once.
        TestDb t;
        newDb = SchemaMetadata::read();
    }
    TestDb t(TestDb::Base);
    // Order matters: triggers off, rows in, triggers on again, then the upgrade, which so runs
    // with the triggers it found active.
    const QStringList off = switchOffTriggers(tables);
    execAll(rowsIn);
    switchOnTriggers(off);
    // Taken after switching back on, so it holds only triggers that were already off in the base
    // database.
    inactiveBefore = inactiveTriggers();
    // Each report becomes one line, e.g. version 3, label "x", message "m" gives "3 x: m". The
    // hook is cleared after the run so later runs do not append to this object.
    Upgrade::setQuietFailureHook([this](int version, const QString& label, const QString& message) {
        quietFailures << QStringLiteral("%1 %2: %3").arg(version).arg(label, message);
    });
    runUpgrade(steps, appVersion);
    Upgrade::setQuietFailureHook(nullptr);
    shown = Dialogs::shown();
    log = upgradeLogLines();
    after = SchemaMetadata::read();
    // Closed before copying so the file on disk is complete; path() is still read afterwards.
    t.close();
    file = copyTo;
    // On failure QVERIFY returns from build, leaving file set but no copy written.
    QVERIFY(QFile::copy(t.path(), file));
}

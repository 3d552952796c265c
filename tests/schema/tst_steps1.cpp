#include "core/appdirs.h"
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "core/workdate.h"
#include "schema/upgrade/dbrestructure.h"
#include "schema/upgrade/steptable.h"
#include "schema/upgrade/updlog.h"
#include "tests/support/testdb.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace
{

const QString kApp = QStringLiteral("0.1.49.4 (build: 1106)");

// A few documents, persons and charge rules of one condominium in the base database.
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

// Objects of the new database that steps after 1083 bring: new objects, and views whose
// final text reads columns or views of those steps (KRT reads LAKOKAPCS_DIJFIZ, which step
// 1061 brings after the last step of this range that creates KRT).
const QSet<QString> kLaterObjects = {
    "EXCEPTION JC_DEL_ALBELOIR_ERR",
    "EXCEPTION JC_DEL_ALBMERO_ERR",
    "PROCEDURE SZREND_COPY",
    "TABLE SZREND_TEMP",
    "TRIGGER BNKSUM_AD",
    "VIEW AFSZLA",
    "VIEW BEFIZKONYV",
    "VIEW ALBLAKOKAPCS_VIEW",
    "VIEW ALB_ELOIR_VIEW",
    "VIEW BESZLAT_VIEW",
    "VIEW KISZLAT_VIEW",
    "VIEW KRT",
};

// Objects of the base database that steps after 1083 drop.
const QSet<QString> kDroppedLater = {"TRIGGER ALB_ELOIR_FORG_BD"};

Session& db()
{
    return Session::conn();
}

QString cell(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("yyyy.MM.dd"));
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 12);
    return v.toString().trimmed();
}

// The rows of a SELECT, each as its cells joined by '|'.
QStringList rows(const QString& sql)
{
    QStringList out;
    for (const QVariantList& r : db().select(sql).rows) {
        QStringList cells;
        for (const QVariant& v : r)
            cells << cell(v);
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Switches off the active triggers of the given tables (one transaction each, so that the
// change is in force for the next statement).
void switchOffTriggers(const QStringList& tables)
{
    for (const QString& t : tables) {
        const RowSet rs = db().select(
            QStringLiteral("select trim(rdb$trigger_name) from rdb$triggers "
                           "where rdb$relation_name = ? and coalesce(rdb$trigger_inactive, 0) = 0 "
                           "and coalesce(rdb$system_flag, 0) = 0"),
            {t});
        for (const QVariantList& r : rs.rows) {
            Transaction tr;
            db().exec(QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(r.value(0).toString()));
            tr.commit();
        }
    }
}

void execAll(const QStringList& statements)
{
    for (const QString& sql : statements) {
        Transaction tr;
        db().exec(sql);
        tr.commit();
    }
}

// Metadata of a database, for comparing two databases: the columns of every table in their
// order, and one line per other object with what its callers rely on.
struct Metadata {
    QMap<QString, QStringList>
        columns;                    // table -> "NAME type/subtype/length/scale/notnull/computed"
    QMap<QString, QString> objects; // "VIEW X" -> its columns, "TRIGGER X" -> its header...
};

void collect(QMap<QString, QString>& into, const QString& kind, const QString& sql)
{
    for (const QVariantList& r : db().select(sql).rows) {
        QString& text = into[kind + QLatin1Char(' ') + r.value(0).toString().trimmed()];
        QStringList parts;
        for (int i = 1; i < r.size(); ++i)
            parts << r.value(i).toString().trimmed();
        if (!text.isEmpty() && !parts.isEmpty())
            text += QLatin1Char(',');
        text += parts.join(QLatin1Char('/'));
    }
}

Metadata readMetadata()
{
    Metadata m;
    const RowSet cols = db().select(QStringLiteral(
        "select trim(rf.rdb$relation_name), trim(rf.rdb$field_name), f.rdb$field_type, "
        "coalesce(f.rdb$field_sub_type, 0), f.rdb$field_length, coalesce(f.rdb$field_scale, 0), "
        "coalesce(rf.rdb$null_flag, 0), case when f.rdb$computed_blr is null then 0 else 1 end "
        "from rdb$relation_fields rf "
        "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
        "join rdb$relations r on r.rdb$relation_name = rf.rdb$relation_name "
        "where coalesce(r.rdb$system_flag, 0) = 0 and r.rdb$view_blr is null "
        "order by rf.rdb$relation_name, rf.rdb$field_position"));
    for (const QVariantList& r : cols.rows) {
        QStringList parts;
        for (int i = 2; i < 8; ++i)
            parts << r.value(i).toString();
        m.columns[r.value(0).toString()]
            << r.value(1).toString() + QLatin1Char(' ') + parts.join(QLatin1Char('/'));
    }
    collect(m.objects, "TABLE",
            "select rdb$relation_name from rdb$relations where rdb$view_blr is null "
            "and coalesce(rdb$system_flag, 0) = 0");
    collect(m.objects, "VIEW",
            "select r.rdb$relation_name, f.rdb$field_name from rdb$relations r "
            "join rdb$relation_fields f on f.rdb$relation_name = r.rdb$relation_name "
            "where r.rdb$view_blr is not null and coalesce(r.rdb$system_flag, 0) = 0 "
            "order by r.rdb$relation_name, f.rdb$field_position");
    collect(m.objects, "PROCEDURE",
            "select p.rdb$procedure_name, a.rdb$parameter_type, a.rdb$parameter_name "
            "from rdb$procedures p left join rdb$procedure_parameters a "
            "on a.rdb$procedure_name = p.rdb$procedure_name "
            "where coalesce(p.rdb$system_flag, 0) = 0 "
            "order by p.rdb$procedure_name, a.rdb$parameter_type, a.rdb$parameter_number");
    collect(m.objects, "TRIGGER",
            "select rdb$trigger_name, rdb$relation_name, rdb$trigger_type, "
            "rdb$trigger_sequence, coalesce(rdb$trigger_inactive, 0) from rdb$triggers "
            "where coalesce(rdb$system_flag, 0) = 0");
    collect(m.objects, "INDEX",
            "select i.rdb$index_name, i.rdb$relation_name, coalesce(i.rdb$unique_flag, 0), "
            "s.rdb$field_name from rdb$indices i "
            "join rdb$index_segments s on s.rdb$index_name = i.rdb$index_name "
            "where coalesce(i.rdb$system_flag, 0) = 0 "
            "and i.rdb$index_name not starting with 'RDB$' "
            "order by i.rdb$index_name, s.rdb$field_position");
    collect(m.objects, "CONSTRAINT",
            "select rdb$constraint_name, rdb$relation_name, rdb$constraint_type "
            "from rdb$relation_constraints where rdb$constraint_name not starting with 'INTEG_' "
            "and rdb$constraint_type <> 'NOT NULL'");
    collect(m.objects, "GENERATOR",
            "select rdb$generator_name from rdb$generators where coalesce(rdb$system_flag, 0) = 0");
    collect(m.objects, "EXCEPTION",
            "select rdb$exception_name, rdb$message from rdb$exceptions "
            "where coalesce(rdb$system_flag, 0) = 0");
    collect(m.objects, "FUNCTION",
            "select rdb$function_name from rdb$functions where coalesce(rdb$system_flag, 0) = 0");
    return m;
}

// The version of the step that brings a column, by its table file's "-- since" tag (0: the
// base has it).
int columnSince(const QString& table, const QString& column)
{
    QFile f(QStringLiteral(":/schema/sql/tables/") + table + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QString text = QString::fromUtf8(f.readAll());
    const QRegularExpression first(QStringLiteral("^--\\s*since\\s+(\\d{4})"));
    const auto fm = first.match(text);
    if (fm.hasMatch())
        return fm.captured(1).toInt();
    const QRegularExpression line(QStringLiteral("^\\s*") + column +
                                      QStringLiteral("\\s[^\\n]*--\\s*since\\s+(\\d{4})"),
                                  QRegularExpression::MultilineOption);
    const auto lm = line.match(text);
    return lm.hasMatch() ? lm.captured(1).toInt() : 0;
}

// A database file of this test opened as the program's connection.
class DbFile
{
public:
    explicit DbFile(const QString& copyOf)
    {
        m_path = m_dir.filePath(QStringLiteral("Haz.FDB"));
        QFile::copy(copyOf, m_path);
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        AppDirs::setProgramDir(m_dir.path());
        db().open(m_path, dbUser(), dbPassword());
    }
    ~DbFile()
    {
        db().close();
        AppDirs::setProgramDir(QString());
    }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

QStringList logLines()
{
    QFile f(Upgrade::logPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

void upgrade()
{
    Dialogs::clearShown();
    QFile::remove(Upgrade::logPath());
    DbRestructure::run(kApp, UpgradeSteps::steps1030to1083());
}

} // namespace

class TstSteps1 : public QObject
{
    Q_OBJECT

    QTemporaryDir m_keep;
    QString m_upgraded; // the base database with its rows, run to 1084 once
    QStringList m_shown;
    QStringList m_log;
    Metadata m_new;
    Metadata m_after;

private Q_SLOTS:
    void initTestCase()
    {
        initTestEnvironment();
        WorkDate::setToday(QDate(2021, 5, 10));
        {
            TestDb t;
            m_new = readMetadata();
        }
        TestDb t(TestDb::Base);
        // Stand-ins of triggers not written yet refuse to run: they are switched off in this
        // copy, so that the rows can be inserted and the data fixes can update them.
        switchOffTriggers({"BNKSUM", "BESZLAF", "BESZLAT", "KISZLAF", "KISZLAT", "VEGYESF",
                           "VEGYEST", "PONT", "PNTL", "JOGVEG", "BNK", "PZT", "KARTON", "ALB_ELOIR",
                           "ALB_LAKO_KAPCS", "LAKOK", "THAZ", "ALBETETEK"});
        execAll(kBaseRows);
        upgrade();
        m_shown = Dialogs::shown();
        m_log = logLines();
        m_after = readMetadata();
        t.close();
        m_upgraded = m_keep.filePath(QStringLiteral("upgraded.fdb"));
        QVERIFY(QFile::copy(t.path(), m_upgraded));
    }

    void cleanupTestCase() { WorkDate::setToday(QDate()); }

    void chainEndsAt1084()
    {
        QCOMPARE(m_shown.join(QLatin1Char('\n')), QString());
        QCOMPARE(m_log, QStringList()); // the first generation writes no log
        DbFile f(m_upgraded);
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1084"));
        QCOMPARE(rows(QStringLiteral("select ertek from \"GLOBAL\" where nev in "
                                     "('prgmain', 'prgmid', 'prgsub', 'jogkell', 'prgver') "
                                     "order by nev")),
                 (QStringList{"0", "0", "47", "4", kApp}));
    }

    // Every column of the upgraded tables stands where the new database has it, with its
    // type and NOT NULL; the columns and objects missing are those of later steps.
    void schemaAsTheNewDatabase()
    {
        QStringList wrong;
        for (auto it = m_new.columns.cbegin(); it != m_new.columns.cend(); ++it) {
            const QString& t = it.key();
            QStringList expected;
            for (const QString& c : it.value()) {
                const QString name = c.section(QLatin1Char(' '), 0, 0);
                if (columnSince(t, name) < 1084)
                    expected << c;
            }
            if (expected.isEmpty())
                continue;
            if (m_after.columns.value(t) != expected)
                wrong << t + QStringLiteral(": ") + m_after.columns.value(t).join(", ") +
                             QStringLiteral("\n  expected: ") + expected.join(", ");
        }
        QCOMPARE(wrong.join(QLatin1Char('\n')), QString());

        QStringList missing;
        for (auto it = m_new.objects.cbegin(); it != m_new.objects.cend(); ++it) {
            const auto after = m_after.objects.constFind(it.key());
            if (after == m_after.objects.cend()) {
                if (!kLaterObjects.contains(it.key()))
                    missing << it.key();
            } else if (*after != it.value()) {
                missing << it.key() + QStringLiteral(" is ") + *after +
                               QStringLiteral(", expected ") + it.value();
            }
        }
        QStringList extra;
        for (auto it = m_after.objects.cbegin(); it != m_after.objects.cend(); ++it)
            if (!m_new.objects.contains(it.key()) && !kDroppedLater.contains(it.key()))
                extra << it.key();
        QCOMPARE(missing.join(QLatin1Char('\n')) + QStringLiteral(" / extra: ") +
                     extra.join(QLatin1Char('\n')),
                 QStringLiteral(" / extra: "));
    }

    // The ranges of the number series derived from the documents, one per condominium, year,
    // kind and prefix; a bank day without a date belongs to no year.
    void bizsRangesFromDocuments()
    {
        DbFile f(m_upgraded);
        QCOMPARE(
            rows(QStringLiteral("select THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, "
                                "CURRENTID from BIZS order by TIPUS, PRECODE")),
            (QStringList{"1|2019|B|B|1000|3000|1800", "1|2019|K|K|200000|210000|200009",
                         "1|2019|N|N|4|1000|7", "1|2019|P|P|0|1000|50",
                         "1|2019|P|PB|1000|11000|1005", "1|2019|P|PK|2000|12000|2003",
                         "1|2019|S|S|100000|110000|100020", "1|2019|V|V|300000|310000|300007"}));
        QCOMPARE(rows(QStringLiteral("select EV from YEARS order by EV")),
                 (QStringList{"2019", "2020", "2021"}));
    }

    void dataFixes_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("bank days: year, 0 without a date")
            << "select ID, EV from BNKSUM order by ID"
            << QStringList{"1|2019", "2|2019", "3|2019", "4|0"};
        QTest::newRow("incoming invoices: year and head ids")
            << "select BIZSZAM, EV, ID, HBID from BESZLAF order by BIZSZAM"
            << QStringList{"100001|2019|100001|0", "100020|2019|100020|100001"};
        QTest::newRow("incoming items: year and condominium of the head")
            << "select BIZSZAM, EV, THAZID from BESZLAT order by BIZSZAM"
            << QStringList{"100001|2019|1", "100020|2019|1"};
        QTest::newRow("outgoing invoices: year, ids, printed ones closed")
            << "select BIZSZAM, EV, ID, LEZART from KISZLAF order by BIZSZAM"
            << QStringList{"200005|2019|200005|1", "200009|2019|200009|0"};
        QTest::newRow("outgoing items")
            << "select BIZSZAM, EV from KISZLAT" << QStringList{"200005|2019"};
        QTest::newRow("mixed vouchers") << "select f.EV, t.EV from VEGYESF f "
                                           "join VEGYEST t on t.PARENTID = f.ID"
                                        << QStringList{"2019|2019"};
        QTest::newRow("open items")
            << "select ID, EV, HBEV from PONT" << QStringList{"800|2019|2019"};
        QTest::newRow("open-item heads: the one without items is gone")
            << "select ID, EV from PNTL" << QStringList{"700|2019"};
        QTest::newRow("bank item: year of its open item")
            << "select ID, SZLAEV from BNK" << QStringList{"1|2019"};
        QTest::newRow("cash vouchers without an open item")
            << "select ID, SZLAEV from PZT order by ID" << QStringList{"1|0", "2|0", "3|0"};
        // A person whose relationship has ended is shown again; the empty dates are NULL.
        QTest::newRow("persons") << "select ID, JOGEND, SZULDATUM, THANYAD from LAKOK order by ID"
                                 << QStringList{"100|<null>|1970.01.02|100",
                                                "101|<null>|<null>|100", "102|2019.06.30|<null>|0"};
        QTest::newRow("relationships")
            << "select ID, MEGJELENITENDO, AKTIV, THANYAD from ALB_LAKO_KAPCS order by ID"
            << QStringList{"1|1|1|100", "2|1|0|100", "3|1|1|0"};
        // Unit 10 has two shown persons and three rules: each rule once for each of them.
        QTest::newRow("charge rules per person")
            << "select ALB_ID, ELOIR_ID, LAKOID, OSSZEG from ALB_ELOIR "
               "order by ALB_ID, ELOIR_ID, LAKOID"
            << QStringList{"10|1|100|10000", "10|1|101|10000", "10|2|100|2500", "10|2|101|2500",
                           "10|3|100|5000",  "10|3|101|5000",  "11|1|102|8000"};
        QTest::newRow("seed rows")
            << "select (select count(*) from JOG), (select count(*) from SZEREP), "
               "(select count(*) from SZEREP_JOG), (select count(*) from DOLGOZO), "
               "(select count(*) from MERLEG), (select count(*) from EREDKIM), "
               "(select gen_id(SZEREP_ID_GEN, 0) from rdb$database) from rdb$database"
            << QStringList{"102|3|35|1|20|22|3"};
    }
    void dataFixes()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, expected);
        DbFile f(m_upgraded);
        QCOMPARE(rows(sql), expected);
    }

    // A database recorded at 1070 runs the step of 1070 twice (the first call resets the
    // classification of the accounts, the second does not); one at 1071 once. Both end at
    // 1084, and step 1083 removes what a reversed cash item left behind.
    void laterStart_data()
    {
        QTest::addColumn<QString>("dbver");
        QTest::addColumn<QString>("besorolas");
        QTest::newRow("1070") << "1070"
                              << "0";
        QTest::newRow("1071") << "1071"
                              << "5";
    }
    void laterStart()
    {
        QFETCH(QString, dbver);
        QFETCH(QString, besorolas);
        DbFile f(m_upgraded);
        // The stand-ins of the open-item and cash triggers refuse to run: switched off here.
        switchOffTriggers({"PZT", "PONT", "KARTON"});
        execAll(
            {"INSERT INTO SZREND (ID, FKV, NEV, FA, BESOROLAS) VALUES (1, '311', 'Vevők', 0, 5)",
             "INSERT INTO KARTON (ID, THAZID, NJ, BIZEV, BIZSZAM) VALUES (50, 1, 'P', 2019, 9)",
             "INSERT INTO PONT (ID, EV, PNTL, THAZID, FT) VALUES (850, 2019, 700, 1, 30)",
             "INSERT INTO PZT (ID, THAZID, PZTID, SZLAEV, PONTID, KARTONID, STORNO, FT) "
             "VALUES (10, 1, 3, 2019, 850, 50, 1, 30)"});
        setGlobalValue(QStringLiteral("dbver"), dbver);
        upgrade();
        QCOMPARE(Dialogs::shown().join(QLatin1Char('\n')), QString());
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1084"));
        QCOMPARE(rows(QStringLiteral("select BESOROLAS from SZREND")), QStringList{besorolas});
        QCOMPARE(rows(QStringLiteral("select (select count(*) from KARTON where ID = 50), "
                                     "(select count(*) from PONT where ID = 850) "
                                     "from rdb$database")),
                 QStringList{"0|0"});
    }

    // Step 1030 again after a later statement of it failed: the years already held stay
    // single, and the ranges are dropped and built again from the documents.
    void step1030RunsAgain()
    {
        QList<Upgrade::Step> only1030;
        for (const Upgrade::Step& s : UpgradeSteps::steps1030to1083())
            if (s.versions.first() == 1030)
                only1030 << s;
        TestDb t(TestDb::Base);
        switchOffTriggers({"BNKSUM"});
        execAll({kBaseRows.mid(0, 1) + QStringList{"INSERT INTO BNKSUM (ID, THAZID, BANKID, "
                                                   "TIPUS, NJ, BANKNAP, BANKNAPLO) VALUES "
                                                   "(1, 1, 1, 1, 'B', '2021.03.05', 4321)"}});
        DbRestructure::run(kApp, only1030);
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1031"));
        execAll({"INSERT INTO BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
                 "VALUES (1, 2021, 'S', 'S', 0, 100, 5)",
                 "DELETE FROM YEARS WHERE EV = 2005"});
        setGlobalValue(QStringLiteral("dbver"), QStringLiteral("1030"));
        DbRestructure::run(kApp, only1030);
        QCOMPARE(Dialogs::shown().join(QLatin1Char('\n')), QString());
        QCOMPARE(globalValue(QStringLiteral("dbver")), QStringLiteral("1031"));
        QCOMPARE(rows(QStringLiteral("select TIPUS, FIRSTID, LASTID, CURRENTID from BIZS")),
                 QStringList{"B|4000|5000|4321"});
        // An empty ledger: the years run from 2004.
        QCOMPARE(rows(QStringLiteral("select count(*), min(EV), max(EV), count(distinct EV) "
                                     "from YEARS")),
                 QStringList{"18|2004|2021|18"});
    }
};

QTEST_MAIN(TstSteps1)
#include "tst_steps1.moc"

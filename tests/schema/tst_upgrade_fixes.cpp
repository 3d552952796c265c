#include "core/session.h"
#include "schema/upgrade/opdata.h"
#include "schema/upgrade/steptable.h"
#include "tests/support/basedata.h"
#include "tests/support/testdb.h"

#include <QTest>

// The data fixes of the upgrade steps that were given a form whose time grows linearly with
// the data: a delete by key in place of "where id in (sub-select)", or the same statement
// behind an index made for the step. Each is run on a small fixture in its original form and
// in the step's form, with the finished triggers on, and must leave the same rows.

namespace
{

const QStringList kTables = {"THAZ",   "ALBETETEK", "LAKOK",         "ALB_LAKO_KAPCS",
                             "JOGVEG", "ALB_ELOIR", "KARTON",        "PZT",
                             "PNTL",   "PONT",      "ALB_ELOIR_THO", "ALB_ELOIR_FORG"};

const QStringList kFixture = {
    "insert into THAZ (ID, KOD, NEV, FKV_TIPUS, KEZELES_VEGE) values (1, 'H1', 'Ház', 1, "
    "'1899.12.30')",
    "insert into ALBETETEK (ID, THAZ_ID, ALBSZAM) values (11, 1, 1)",
    "insert into ALBETETEK (ID, THAZ_ID, ALBSZAM) values (12, 1, 2)",
    "insert into LAKOK (ID, NEV, JOGVEGID) values (21, 'Egy', 0)",
    "insert into LAKOK (ID, NEV, JOGVEGID) values (22, 'Kettő', 0)",
    "insert into LAKOK (ID, NEV, JOGVEGID) values (23, 'Három', 0)",
    "insert into LAKOK (ID, NEV, JOGVEGID) values (24, 'Négy', 0)",
    // Unit 11 has two shown, active persons (the first one stored is 22), unit 12 none.
    "insert into ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, MEGJELENITENDO, AKTIV, "
    "THANYAD) values (31, 1, 11, 22, 1, 1, 1, 40)",
    "insert into ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, MEGJELENITENDO, AKTIV, "
    "THANYAD) values (32, 1, 11, 21, 1, 1, 1, 60)",
    "insert into ALB_LAKO_KAPCS (ID, THAZID, ALB_ID, LAKO_ID, TULAJ, MEGJELENITENDO, AKTIV, "
    "THANYAD) values (33, 1, 12, 23, 1, 1, 0, 100)",
    "insert into JOGVEG (ID, ALBID, LAKOID, ALKID, JOGEND) values (41, 11, 22, 31, "
    "'2019.05.01')",
    "insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, ELOIR_ID, OSSZEG, LAKOID) values (51, 1, 11, "
    "1, 1000, 0)",
    "insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, ELOIR_ID, OSSZEG, LAKOID) values (52, 1, 11, "
    "2, 500, 0)",
    "insert into ALB_ELOIR (ID, THAZ_ID, ALB_ID, ELOIR_ID, OSSZEG, LAKOID) values (53, 1, 12, "
    "1, 700, 0)",
    "insert into KARTON (ID, THAZID, NJ, BIZEV) values (61, 1, 'P', 2019)",
    "insert into KARTON (ID, THAZID, NJ, BIZEV) values (62, 1, 'P', 2019)",
    "insert into KARTON (ID, THAZID, NJ, BIZEV) values (63, 1, 'P', 2019)",
    "insert into KARTON (ID, THAZID, NJ, BIZEV) values (64, 1, 'P', 2019)",
    "insert into PNTL (ID, EV, THAZID, MPS) values (91, 2019, 1, 'B')",
    "insert into PNTL (ID, EV, THAZID, MPS) values (92, 2019, 1, 'B')",
    "insert into PNTL (ID, EV, THAZID, MPS) values (93, 2019, 1, 'B')",
    "insert into PONT (ID, EV, PNTL, THAZID, MPS, FT, TKJEL) values (81, 2019, 91, 1, 'B', 100, "
    "'T')",
    "insert into PONT (ID, EV, PNTL, THAZID, MPS, FT, TKJEL) values (82, 2019, 91, 1, 'B', 50, "
    "'K')",
    "insert into PONT (ID, EV, PNTL, THAZID, MPS, FT, TKJEL) values (83, 2019, 92, 1, 'B', 30, "
    "'T')",
    "insert into PONT (ID, EV, PNTL, THAZID, MPS, FT, TKJEL) values (84, 2019, 92, 1, 'B', 20, "
    "'K')",
    // Reversed items: two of one ledger row and open item, one without keys, one whose keys
    // point nowhere; 73 is not reversed.
    "insert into PZT (ID, THAZID, PZTID, TETEL, SZLAEV, STORNO, KARTONID, PONTID) values (71, 1, "
    "1, 1, 0, 1, 61, 81)",
    "insert into PZT (ID, THAZID, PZTID, TETEL, SZLAEV, STORNO, KARTONID, PONTID) values (72, 1, "
    "1, 2, 0, 1, 61, 81)",
    "insert into PZT (ID, THAZID, PZTID, TETEL, SZLAEV, STORNO, KARTONID, PONTID) values (73, 1, "
    "1, 3, 0, 0, 62, 82)",
    "insert into PZT (ID, THAZID, PZTID, TETEL, SZLAEV, STORNO, KARTONID, PONTID) values (74, 1, "
    "1, 4, 0, 1, NULL, NULL)",
    "insert into PZT (ID, THAZID, PZTID, TETEL, SZLAEV, STORNO, KARTONID, PONTID) values (75, 1, "
    "1, 5, 0, 1, 99, 99)",
    "insert into PZT (ID, THAZID, PZTID, TETEL, SZLAEV, STORNO, KARTONID, PONTID) values (76, 1, "
    "1, 6, 0, 1, 63, 83)",
    "insert into ALB_ELOIR_THO (ID, THAZID, THO, SZAMLASZAM) values (101, 1, '201901', 'E1')",
    "insert into ALB_ELOIR_THO (ID, THAZID, THO, SZAMLASZAM) values (102, 1, '201902', 'E2')",
    "insert into ALB_ELOIR_FORG (ID, THAZID, ALB_ID, THO, SZAMLASZAM) values (111, 1, 11, "
    "'201901', 'E1')",
    "insert into ALB_ELOIR_FORG (ID, THAZID, ALB_ID, THO, SZAMLASZAM) values (112, 1, 11, "
    "'201902', 'E2')",
    "insert into ALB_ELOIR_FORG (ID, THAZID, ALB_ID, THO, SZAMLASZAM) values (113, 1, 12, "
    "'201903', 'E3')",
};

// The operations of a step, groups opened.
QList<Upgrade::Op> opsOf(int version)
{
    QList<Upgrade::Op> out;
    std::function<void(const QList<Upgrade::Op>&)> add = [&](const QList<Upgrade::Op>& ops) {
        for (const Upgrade::Op& op : ops) {
            out << op;
            add(op.data().children);
        }
    };
    for (const Upgrade::Step& s : UpgradeSteps::all())
        if (s.versions.contains(version))
            add(s.ops);
    return out;
}

// The fixture with the triggers as a database has them: the rows go in as stored rows (the
// triggers off), then every trigger is switched on again.
void loadFixture()
{
    const QStringList off = switchOffTriggers(kTables);
    execAll(kFixture);
    switchOnTriggers(off);
}

// The rows the queries give after the statements ran, each in a transaction of its own, on a
// fresh copy of the fixture.
QStringList after(const QStringList& statements, const QStringList& queries)
{
    TestDb db;
    loadFixture();
    execAll(statements);
    QStringList out;
    for (const QString& q : queries)
        out << q << rows(q);
    return out;
}

} // namespace

class TstUpgradeFixes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { initTestEnvironment(); }

    void sameRowsAsTheOriginal_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<QString>("statement"); // a part of the original statement
        QTest::addColumn<QStringList>("queries");
        QTest::addColumn<QStringList>("expected"); // the first query's rows

        QTest::newRow("1038 ledger rows of reversed cash items")
            << 1038 << "DELETE from karton" << QStringList{"select ID from KARTON order by ID"}
            << QStringList{"62", "64"};
        QTest::newRow("1083 ledger rows of reversed cash items")
            << 1083 << "delete from karton" << QStringList{"select ID from KARTON order by ID"}
            << QStringList{"62", "64"};
        QTest::newRow("1083 open items of reversed cash items")
            << 1083 << "DELETE from Pont"
            << QStringList{"select ID from PONT order by ID", "select * from PNTL order by ID"}
            << QStringList{"82", "84"};
        QTest::newRow("1034 share of the person")
            << 1034 << "UPDATE LAKOK SET THANYAD"
            << QStringList{"select ID, THANYAD from LAKOK order by ID"}
            << QStringList{"21|60", "22|40", "23|100", "24|<null>"};
        QTest::newRow("1040 first shown person of the unit")
            << 1040 << "Update alb_eloir set lakoid"
            << QStringList{"select ID, LAKOID from ALB_ELOIR order by ID"}
            << QStringList{"51|22", "52|22", "53|<null>"};
        QTest::newRow("1040 heads without open items")
            << 1040 << "delete from pntl" << QStringList{"select ID from PNTL order by ID"}
            << QStringList{"91", "92"};
        QTest::newRow("1049 month head of the postings")
            << 1049 << "Update Alb_Eloir_Forg Set Hoid"
            << QStringList{"select ID, HOID from ALB_ELOIR_FORG order by ID"}
            << QStringList{"111|101", "112|102", "113|<null>"};
    }
    void sameRowsAsTheOriginal()
    {
        QFETCH(int, version);
        QFETCH(QString, statement);
        QFETCH(QStringList, queries);
        QFETCH(QStringList, expected);

        QString original;
        QStringList stepForm;
        QStringList workIndexes;
        QStringList drops;
        for (const Upgrade::Op& op : opsOf(version)) {
            const Upgrade::OpData& d = op.data();
            if (d.type != Upgrade::OpData::Type::Sql && d.type != Upgrade::OpData::Type::Drop)
                continue;
            if (d.text.startsWith(QStringLiteral("CREATE INDEX UPG")))
                workIndexes << d.text;
            else if (d.type == Upgrade::OpData::Type::Drop &&
                     d.obj.name.startsWith(QStringLiteral("UPG")))
                drops << QStringLiteral("DROP INDEX ") + d.obj.name;
            else if (d.label.startsWith(statement)) // rewritten: the original is its label
                original = d.label, stepForm = {d.text};
            else if (d.text.startsWith(statement))
                original = d.text;
        }
        QVERIFY2(!original.isEmpty(), "no such statement in the step");
        if (stepForm.isEmpty()) {
            // The statement as it stands, behind the step's own indexes.
            QVERIFY(!workIndexes.isEmpty());
            QCOMPARE(drops.size(), workIndexes.size());
            stepForm = workIndexes + QStringList{original} + drops;
        }

        const QStringList before = after({}, queries);
        const QStringList originalRows = after({original}, queries);
        QVERIFY2(originalRows != before, "the fixture does not exercise the statement");
        QCOMPARE(originalRows.mid(1, expected.size()), expected);
        QCOMPARE(after(stepForm, queries), originalRows);
    }
};

#include "tests/support/testmain.h"
ZB_TEST_MAIN(TstUpgradeFixes)
#include "tst_upgrade_fixes.moc"

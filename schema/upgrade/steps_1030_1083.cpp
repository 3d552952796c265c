/*
 * Builds the upgrade steps for versions 1030 to 1083. Each stepNNNN function lists its operations
 * in running order, and steps1030to1083 gathers them in version order, with inline steps for the
 * small ones. The builders at the top cover common patterns: drop then create, column position and
 * NOT NULL changes, and constraints whose definitions are cut from the table files when the list
 * is built. Data fixes run as SQL or, for step 1030's years, as code, with temporary work indexes
 * that are dropped after the updates using them. Commit operations put DDL in force before the
 * work that needs it.
 */
#include "schema/upgrade/steptable.h"

#include "core/session.h"
#include "core/trydb.h"
#include "core/workdate.h"
#include "schema/dbbuilder.h"

#include <QRegularExpression>
#include <QSet>

// Steps 1030 to 1083: the first error policy (a statement not marked required may fail and
// the step goes on). Object texts come from schema/sql; only the data fixes carry SQL here.
namespace UpgradeSteps
{

using namespace Upgrade;

namespace
{

// --- small builders ---

QList<Op> dropCreate(const Obj& o)
{
    // Dropping first turns the create into a replacement. The drop is not required, so a drop of a
    // missing object fails, is logged as allowed, and the create still runs.
    return {Op::drop(o), Op::create(o)};
}

// Moves a column within the table's column order; position("BESZLAF", "EV", 1) makes EV the first
// column.
Op position(const QString& table, const QString& column, int pos)
{
    return Op::sql(
        QStringLiteral("ALTER TABLE %1 ALTER %2 POSITION %3").arg(table, column).arg(pos));
}

// Succeeds only once no row holds NULL in the column, which is why step 1031 turns its left-over
// NULLs into 0 before these run.
Op setNotNull(const QString& table, const QString& column)
{
    return Op::sql(
        QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET NOT NULL").arg(table, column));
}

// A NOT NULL column of a table that may hold rows: Firebird 3 refuses to add it as such, so
// it is added nullable here and made NOT NULL once the step has given every row a value.
Op addNullable(const QString& table, const QString& column)
{
    // The explicit INTEGER replaces the definition the table's text would give, so no NOT NULL
    // goes with it. It fits only integer columns; every caller here adds a year or THAZID column.
    return Op::addColumn(table, column, QStringLiteral("INTEGER"));
}

// "CONSTRAINT NAME ..." as the table's file defines it, for ALTER TABLE ... ADD.
QString constraintDefinition(const QString& table, const QString& name)
{
    // Line comments are cut first, so that a constraint named in a comment, or a comma or bracket
    // inside one, cannot mislead the search and the scan below.
    QString text = DbBuilder::objectText(QStringLiteral("tables/") + table);
    text.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
    // The word boundary after the name keeps it from matching the start of a longer constraint
    // name.
    const QRegularExpression head(QStringLiteral("\\bCONSTRAINT\\s+") + name +
                                      QStringLiteral("\\b"),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(text);
    if (!m.hasMatch())
        throw StepFault(
            QStringLiteral("No constraint %1 in the text of table %2").arg(name, table));
    // Scans from CONSTRAINT to the comma or closing bracket that ends the element at depth 0. For
    // "CONSTRAINT X PRIMARY KEY (A, B),", the ( lifts depth to 1, the inner comma is passed, the )
    // returns it to 0, and the next comma stops, giving "CONSTRAINT X PRIMARY KEY (A, B)". For the
    // last element, the table's closing bracket stops it.
    int depth = 0;
    qsizetype end = m.capturedStart();
    for (; end < text.size(); ++end) {
        const QChar c = text[end];
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && depth-- == 0)
            break;
        else if (c == QLatin1Char(',') && depth == 0)
            break;
    }
    // simplified() folds the file's line breaks and indentation into single spaces.
    return text.mid(m.capturedStart(), end - m.capturedStart()).simplified();
}

// The definition is read when the operation is built, that is when the step list is put together.
// A constraint missing from the file therefore throws StepFault then, not when the step runs.
Op addConstraint(const QString& table, const QString& name)
{
    return Op::sql(
        QStringLiteral("ALTER TABLE %1 ADD %2").arg(table, constraintDefinition(table, name)));
}

// A plain statement that is not required: a constraint absent under this name just fails and the
// step goes on, which lets step 1031 try several names in a row.
Op dropConstraint(const QString& table, const QString& name)
{
    return Op::sql(QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2").arg(table, name));
}

// --- data work of step 1030 ---

// The business years from the first year of the ledger (2004 for an empty one) to the
// current year; years already held stay.
void insertYears(Session& s)
{
    // Every database error here is logged and passed. A failed first-year query leaves the current
    // year as the start, and each year's insert fails on its own without stopping the others.
    const int current = WorkDate::today().year();
    int first = current;
    try {
        const QVariant v = s.scalar(QStringLiteral(
            "Select Case when Min(Bizev) is null then 2004 else min(bizev) end from karton"));
        if (!v.isNull())
            first = v.toInt();
    } catch (const DbError& e) {
        logDbError(e, nullptr, "first year of the books");
    }
    // The held years are read once, so a second run adds only what is missing. If the ledger
    // starts two years before the current one and only the current year is held, two rows are
    // added.
    QSet<int> held;
    for (const QVariantList& r : s.select(QStringLiteral("SELECT EV FROM YEARS")).rows)
        held.insert(r.value(0).toInt());
    for (int y = first; y <= current; ++y) {
        if (held.contains(y))
            continue;
        try {
            s.exec(QStringLiteral("INSERT INTO YEARS (EV) Values(?)"), {y});
        } catch (const DbError& e) {
            logDbError(e, nullptr, "year row");
        }
    }
}

// One range per condominium, year, kind and prefix found in the existing documents (a
// document without a date belongs to no year).
const char* const kBizsFill[] = {
    // bank statements and cash days
    "INSERT INTO BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "SELECT B.THAZID, EXTRACT(YEAR FROM B.BANKNAP), B.NJ, B.NJ, ROUND(MIN(B.BANKNAPLO), -3), "
    "ROUND(MAX(B.BANKNAPLO), -3) + 1000, MAX(B.BANKNAPLO) FROM BNKSUM B "
    "WHERE B.BANKNAP IS NOT NULL GROUP BY B.THAZID, EXTRACT(YEAR FROM B.BANKNAP), B.NJ",
    // receipts ('PB') and payments ('PK') of the cash days
    "INSERT INTO BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "SELECT B.THAZID, EXTRACT(YEAR FROM B.BANKNAP), B.NJ, "
    "B.NJ || CASE WHEN P.TKJEL = 'T' THEN 'B' ELSE 'K' END, ROUND(MIN(P.PBIZ), -3), "
    "ROUND(MAX(P.PBIZ), -3) + 10000, MAX(P.PBIZ) "
    "FROM BNKSUM B JOIN PZT P ON P.PZTID = B.ID WHERE B.BANKNAP IS NOT NULL "
    "GROUP BY B.THAZID, EXTRACT(YEAR FROM B.BANKNAP), B.NJ, "
    "CASE WHEN P.TKJEL = 'T' THEN 'B' ELSE 'K' END",
    // incoming invoices
    "INSERT INTO BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "SELECT THAZID, EXTRACT(YEAR FROM SZLATELJ), 'S', 'S', ROUND(MIN(BIZSZAM), -3), "
    "ROUND(MAX(BIZSZAM), -3) + 10000, MAX(BIZSZAM) "
    "FROM BESZLAF WHERE SZLATELJ IS NOT NULL GROUP BY THAZID, EXTRACT(YEAR FROM SZLATELJ)",
    // outgoing invoices
    "INSERT INTO BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "SELECT THAZID, EXTRACT(YEAR FROM SZLATELJ), 'K', 'K', ROUND(MIN(BIZSZAM), -3), "
    "ROUND(MAX(BIZSZAM), -3) + 10000, MAX(BIZSZAM) "
    "FROM KISZLAF WHERE SZLATELJ IS NOT NULL GROUP BY THAZID, EXTRACT(YEAR FROM SZLATELJ)",
    // mixed vouchers
    "INSERT INTO BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "SELECT V.THAZID, EXTRACT(YEAR FROM V.VBDAT), V.NJ, V.NJ, ROUND(MIN(V.ID), -3), "
    "ROUND(MAX(V.ID), -3) + 10000, MAX(V.ID) FROM VEGYESF V "
    "WHERE V.VBDAT IS NOT NULL GROUP BY V.THAZID, EXTRACT(YEAR FROM V.VBDAT), V.NJ",
    // opening entries of the ledger
    "INSERT INTO BIZS (THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID) "
    "SELECT K.THAZID, K.BIZEV, K.NJ, K.NJ, MIN(K.BIZSZAM) - 1, "
    "ROUND(MAX(K.BIZSZAM), -3) + 1000, MAX(K.BIZSZAM) FROM KARTON K "
    "WHERE K.NJ = 'N' AND K.BIZEV IS NOT NULL GROUP BY K.THAZID, K.BIZEV, K.NJ",
};

Step step1030()
{
    // Each Commit puts the DDL before it in force for what follows. EV exists before it is filled
    // and made NOT NULL, YEARS before the years go in, and BIZS is gone before it is created
    // again.
    QList<Op> ops = {
        Op::create(table("YEARS")).ifAbsent(Probe::column("YEARS", "EV")).required(),
        // BNKSUM.EV INTEGER NOT NULL, in three moves (the table may hold rows); a bank day
        // without a date gets the year 0.
        Op::addColumnIfAbsent("BNKSUM", "EV", "INTEGER").required(),
        Op::commit(),
        Op::sql("UPDATE BNKSUM SET EV = COALESCE(EXTRACT(YEAR FROM BANKNAP), 0) "
                "WHERE EV IS NULL")
            .required(),
        setNotNull("BNKSUM", "EV").required(),
        // The server functions are PSQL functions of the base; they are created only when
        // missing (the external library of older servers does not exist here).
        Op::createIfAbsent(function("EXTRACTYEAR")).required(),
        Op::createIfAbsent(function("EXTRACTMONTH")).required(),
        Op::createIfAbsent(function("EXTRACTDAY")).required(),
        Op::commit(),
        Op::code(QStringLiteral("INSERT INTO YEARS"), insertYears),
        Op::commit(),
        // NEW_BIZS reads BIZS: it goes first, or BIZS could not be dropped on a second run.
        Op::dropIfPresent(proc("NEW_BIZS")),
        Op::drop(table("BIZS")).ifPresent(Probe::fields("BIZS")).required(),
        Op::commit(),
        Op::create(table("BIZS")),
        Op::create(proc("NEW_BIZS")),
        Op::commit(),
    };
    // The fills run last, on the created and committed BIZS. They are not required, so one that
    // fails leaves only its kind of range missing. For bank days numbered 1234 to 5678 in one
    // year, the first fill gives FIRSTID 1000, LASTID 7000 and CURRENTID 5678.
    for (const char* sql : kBizsFill)
        ops << Op::sql(QString::fromLatin1(sql));
    return Step(1030, Generation::A, "0.30.5", ops);
}

// --- step 1031: invoices, mixed vouchers and open items keyed by year ---

const char* const kTriggers1031[] = {
    "BESZLAF_AU",  "BESZLAF_BI", "BESZLAF_AD", "BESZLAT_AD", "BESZLAT_AI",  "BESZLAT_AU",
    "BESZLAT_BI",  "BESZLAT_BU", "KISZLAF_AU", "KISZLAF_BI", "KISZLAF_AD",  "KISZLAT_AD",
    "KISZLAT_AI",  "KISZLAT_AU", "KISZLAT_BI", "KISZLAT_BU", "VEGYEST_AU1", "VEGYEST_BI",
    "VEGYEST_AD1", "PONT_AI0",   "PONT_AI1",   "PONT_AU0",   "PONT_AU1",    "PONT_AD0",
    "BNK_AU",      "BNK_BI",     "BNK_AD",     "PZT_AU",     "PZT_BI",      "PZT_AD",
};

// Dropped early in step 1031 and created again at its end, once the new keys are in place.
const char* const kIndexes1031[] = {
    "IX_HBBIZSZAM",      "IX_SZAMLASZAM",      "IX_KIHBBIZ",         "IX_KISZLASZAM",
    "IX_PONTBIZ",        "IX_PONT_BIZSZAM",    "IX_PONT_HBBIZSZAM",  "IX_PONT_NJ",
    "IX_PONT_PARTNERID", "IX_PONT_SZAMLASZAM", "IX_PONT_SZLAKELT",   "IX_PONT_SZLATELJ",
    "IX_PONT_FIZHAT",    "IX_PNTL_BIZSZAM",    "IX_PNTL_SZAMLASZAM", "IX_PNTL_PARTNERID",
    "IX_PNTL_SZLAKELT",  "IX_PNTL_SZLATELJ",   "IX_PNTL_FIZHAT",
};

// The heads that the items of step 1031 take their year from, by the columns the items
// name: the old keys are dropped by then, the new ones come at the step's end.
const WorkIndex kWorkIndexes1031[] = {
    {"UPG1031_BESZLAF", "BESZLAF", "BIZSZAM"},
    {"UPG1031_KISZLAF", "KISZLAF", "THAZID, BIZSZAM"},
    {"UPG1031_VEGYESF", "VEGYESF", "THAZID, ID"},
};

// The columns that become NOT NULL once filled.
const QList<QPair<const char*, const char*>> kNotNull1031 = {
    {"BESZLAF", "EV"}, {"BESZLAT", "EV"}, {"BESZLAT", "THAZID"}, {"KISZLAF", "EV"},
    {"KISZLAT", "EV"}, {"VEGYESF", "EV"}, {"VEGYEST", "EV"},     {"PZT", "SZLAEV"},
    {"PONT", "EV"},    {"PNTL", "EV"},
};

// The order follows dependencies. First go the views and triggers over the invoice tables, then
// the old keys and their indexes. The new columns come in nullable, are filled, zeroed and made
// NOT NULL, and only then do the primary keys and, after a commit, the foreign keys go on.
Step step1031()
{
    QList<Op> ops;
    // These views are created again by step 1032, not by this step.
    for (const char* v : {"LIKVID", "BESZLAALL", "BESZLA0", "KISZLA0", "KISZLAALL", "FIZETO"})
        ops << Op::drop(view(v));
    for (const char* t : kTriggers1031)
        ops << Op::drop(trigger(t));
    // The old keys (foreign keys first), under the names they may have had.
    ops << dropConstraint("BESZLAT", "FK_BESZLA") << dropConstraint("BESZLAF", "BESZLAF_PK")
        << dropConstraint("BESZLAF", "PK_BESZLAF") << dropConstraint("BESZLAT", "BESZLAT_PK")
        << dropConstraint("BESZLAT", "PK_BESZLAT") << dropConstraint("KISZLAT", "FK_KISZLA")
        << dropConstraint("KISZLAF", "KISZLAF_PK") << dropConstraint("KISZLAT", "KISZLAT_PK")
        << dropConstraint("VEGYEST", "FK_VEGYEST");
    // Where dropping a constraint left an index of the same name, it goes here. Where there is
    // none, the drop fails and passes.
    for (const char* i : {"FK_BESZLA", "BESZLAF_PK", "PK_BESZLAF", "BESZLAT_PK", "PK_BESZLAT",
                          "FK_KISZLA", "KISZLAF_PK", "KISZLAT_PK", "FK_VEGYEST"})
        ops << Op::drop(index(i));
    for (const char* i : kIndexes1031)
        ops << Op::drop(index(i));
    // The unique constraints of these tables go whatever their names, found through the catalogue
    // when the step runs.
    ops << Op::dropUniqueKey("VEGYEST") << Op::dropUniqueKey("VEGYESF")
        << Op::dropUniqueKey("PNTL");

    // New columns; the NOT NULL ones nullable until filled.
    ops << addNullable("BESZLAF", "EV") << position("BESZLAF", "EV", 1)
        << Op::addColumn("BESZLAF", "ID") << Op::addColumn("BESZLAF", "HBID")
        << addNullable("BESZLAT", "EV") << position("BESZLAT", "EV", 1)
        << addNullable("BESZLAT", "THAZID") << addNullable("KISZLAF", "EV")
        << position("KISZLAF", "EV", 1) << Op::addColumn("KISZLAF", "HBID")
        << Op::addColumn("KISZLAF", "ID") << addNullable("KISZLAT", "EV")
        << position("KISZLAT", "EV", 1) << addNullable("VEGYESF", "EV")
        << addNullable("VEGYEST", "EV") << Op::addColumn("BNK", "SZLAEV")
        << position("BNK", "SZLAEV", 10) << addNullable("PZT", "SZLAEV")
        << position("PZT", "SZLAEV", 9) << Op::addColumn("VEGYEST", "SZLAEV")
        << position("VEGYEST", "SZLAEV", 9) << Op::sql("ALTER TABLE PONT DROP EV")
        << addNullable("PONT", "EV") << position("PONT", "EV", 2) << Op::addColumn("PONT", "HBEV")
        << Op::sql("ALTER TABLE PNTL DROP EV") << addNullable("PNTL", "EV")
        << position("PNTL", "EV", 2);
    // The work indexes come before the commit, so the correlated updates after it can use them.
    for (const WorkIndex& i : kWorkIndexes1031)
        ops << createWorkIndex(i);
    // The commit puts the new columns and work indexes in force before the updates touch them.
    ops << Op::commit();

    // The years and head ids.
    ops << Op::sql("Update beszlaf set ev = extractyear(szlatelj) WHERE Ev Is NULL")
        << Op::sql("Update beszlaf set Id = Bizszam")
        << Op::sql("Update beszlaf set HbId = HBBizszam")
        << Op::sql("UPDATE BESZLAT T SET "
                   "EV = (SELECT F.EV FROM BESZLAF F WHERE F.BIZSZAM = T.BIZSZAM), "
                   "THAZID = (SELECT F.THAZID FROM BESZLAF F WHERE F.BIZSZAM = T.BIZSZAM)")
        << Op::sql("Update KIszlaf set ev = extractyear(szlatelj) WHERE Ev Is NULL")
        << Op::sql("Update Kiszlaf set Id = Bizszam")
        << Op::sql("Update Kiszlaf set HbId = HBBizszam")
        << Op::sql("UPDATE KISZLAT T SET EV = (SELECT F.EV FROM KISZLAF F "
                   "WHERE F.THAZID = T.THAZID AND F.BIZSZAM = T.BIZSZAM) WHERE T.EV IS NULL")
        << Op::sql("Update KIszlaf set Lezart = 1 WHERE Prn > 0")
        << Op::sql("Update VEGYESF set ev = extractyear(VBDAT) WHERE EV = 0 or Ev Is NULL")
        << Op::sql("UPDATE VEGYEST T SET EV = (SELECT F.EV FROM VEGYESF F "
                   "WHERE F.THAZID = T.THAZID AND F.ID = T.PARENTID)")
        << Op::sql("UPDATE PONT SET EV = extractyear(SZLATELJ) "
                   "Where Id > 0 and (EV is null or ev = 0)")
        << Op::sql("UPDATE PONT SET HBEV = EV")
        << Op::sql("UPDATE PNTL SET EV = extractyear(SZLATELJ) Where Id > 0 and ev is null");
    // An item with an open item (PONTID above 0) takes that open item's year as its invoice year.
    // The others stay NULL until the zeroing below.
    for (const char* t : {"BNK", "PZT", "VEGYEST"})
        ops << Op::sql(QStringLiteral("UPDATE %1 T SET SZLAEV = (SELECT P.EV FROM PONT P "
                                      "WHERE P.ID = T.PONTID) WHERE T.PONTID > 0")
                           .arg(QLatin1String(t)));
    // What the fills left without a value (no date, no head, no open item) gets 0, so that
    // the columns can be made NOT NULL.
    for (const auto& c : kNotNull1031)
        ops << Op::sql(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE %2 IS NULL")
                           .arg(QLatin1String(c.first), QLatin1String(c.second)));
    // The work indexes are dropped once the last update that looks up heads has run.
    for (const WorkIndex& i : kWorkIndexes1031)
        ops << dropWorkIndex(i);
    // The zeroing is committed before the NOT NULL changes, which the server refuses while a NULL
    // remains.
    ops << Op::commit();
    for (const auto& c : kNotNull1031)
        ops << setNotNull(QLatin1String(c.first), QLatin1String(c.second));
    // The NOT NULL columns are committed before the keys that use them, since a primary key needs
    // NOT NULL columns.
    ops << Op::commit();

    // The new keys and indexes.
    ops << addConstraint("BESZLAF", "BESZLAF_PK") << addConstraint("BESZLAT", "BESZLAT_PK")
        << addConstraint("KISZLAF", "KISZLAF_PK") << addConstraint("KISZLAT", "KISZLAT_PK")
        << addConstraint("VEGYESF", "VEGYESF_PK") << addConstraint("VEGYEST", "VEGYEST_PK")
        << addConstraint("PNTL", "PNTL_PK") << Op::commit() << addConstraint("BESZLAT", "FK_BESZLA")
        << addConstraint("KISZLAT", "FK_KISZLA") << addConstraint("VEGYEST", "FK_VEGYEST");
    // The indexes dropped at the start come back last, built over the rekeyed data.
    for (const char* i : kIndexes1031)
        ops << Op::create(index(i));
    return Step(1031, Generation::A, "0.30.8", ops);
}

// Rebuilds over the rekeyed tables what step 1031 dropped: procedures, list views and triggers.
// Each trigger pair creates two triggers from the first one's text.
Step step1032()
{
    QList<Op> ops = alterProcs({"PONT_DELETE", "PONT_INSERT", "BESZLAF_DELETE", "KISZLAF_DELETE",
                                "BESZLAFKV_DEL", "KISZLAFKV_DEL", "BESZLAFKV_UPD", "KISZLAFKV_UPD",
                                "KSZL_PLD", "BESZLAF_INSERT", "KISZLAF_INSERT", "BESZLA_STORNO",
                                "KISZLA_STORNO", "BESZLAT_INSERT", "SZLAEGYENLEG"});
    // BESZLAF_VIEW is dropped and the drop committed before KISZLAT_INSERT is altered through
    // RUNSCRIPT, whose failure aborts the step.
    ops << Op::drop(view("BESZLAF_VIEW")) << Op::commit()
        << Op::runScript(Verb::Alter, proc("KISZLAT_INSERT")).required();
    for (const char* v :
         {"LIKVID", "BESZLAALL", "BESZLA0", "KISZLAALL", "KISZLA0", "FIZETO", "BESZLAF_VIEW"})
        ops << Op::create(view(v));
    // KISZLAF_VIEW is dropped only when present; the header and item views are each dropped and
    // created again.
    ops << Op::dropIfPresent(view("KISZLAF_VIEW")) << Op::create(view("KISZLAF_VIEW"))
        << dropCreate(view("BESZLAFHB")) << dropCreate(view("KISZLAFHB"))
        << dropCreate(view("BESZLAT_VIEW")) << dropCreate(view("KISZLAT_VIEW"));
    // Triggers whose header the pair needs differently are created one by one instead.
    ops << Op::triggerPair(Verb::Create, "BESZLAF_AU", "BESZLAF_BI")
        << Op::create(trigger("BESZLAF_AD")) << Op::create(trigger("BESZLAT_AD"))
        << Op::triggerPair(Verb::Create, "BESZLAT_AI", "BESZLAT_AU")
        << Op::triggerPair(Verb::Create, "BESZLAT_BI", "BESZLAT_BU")
        << Op::triggerPair(Verb::Create, "KISZLAF_AU", "KISZLAF_BI")
        << Op::create(trigger("KISZLAF_AD")) << Op::create(trigger("KISZLAT_AD"))
        << Op::triggerPair(Verb::Create, "KISZLAT_AI", "KISZLAT_AU")
        << Op::create(trigger("KISZLAT_BI")) << Op::create(trigger("KISZLAT_BU"))
        << Op::triggerPair(Verb::Create, "VEGYEST_AU1", "VEGYEST_BI")
        << Op::create(trigger("VEGYEST_AD1"))
        << Op::triggerPair(Verb::Create, "PONT_AI0", "PONT_AU0")
        << Op::triggerPair(Verb::Create, "PONT_AI1", "PONT_AU1") << Op::create(trigger("PONT_AD0"))
        << Op::triggerPair(Verb::Create, "BNK_AU", "BNK_BI") << Op::create(trigger("BNK_AD"))
        << Op::triggerPair(Verb::Create, "PZT_AU", "PZT_BI") << Op::create(trigger("PZT_AD"))
        << dropCreate(proc("KSZL_CLOSE"));
    return Step(1032, Generation::A, "0.30.8", ops);
}

// Rebuilds the cash and voucher views and procedures. It then recomputes BNKSUM's EV from BANKNAP
// for every row, over whatever step 1030 put there.
Step step1033()
{
    QList<Op> ops;
    for (const char* v : {"BANKSUM", "PENZTARSUM", "VBIZ", "VBIZ0", "VBIZ1", "VJ", "THAZ_VIEW"})
        ops << dropCreate(view(v));
    // The procedures are altered in three groups, each committed before the next, and the voucher
    // triggers come last.
    ops << alterProcs({"PZTINSERT", "PZT_DELETE", "BNKINSERT", "BNKSUM_INSERT",
                       "ELOZO_NAPI_PENZKESZLET", "NEWPZTTET", "VEGYEST_INSERT", "VEGYEST_JCINSERT"})
        << Op::commit()
        << alterProcs({"VEGYEST_JCDEL", "VEGYEST_DELETE", "NEWVBTET", "VEGYESFKV_UPD",
                       "VEGYESF_DELETE", "VEGYEST_RETET"})
        << Op::commit() << alterProcs({"VEGYESFKV_DEL", "VEGYESF_INSERT"})
        << Op::alter(trigger("VEGYEST_AD0")) << Op::alter(trigger("VEGYEST_AD1"))
        << Op::triggerPair(Verb::Alter, "VEGYEST_AI0", "VEGYEST_AU0")
        << Op::triggerPair(Verb::Alter, "VEGYEST_AU1", "VEGYEST_BI")
        << Op::sql("UPDATE BNKSUM SET EV = EXTRACTYEAR(BANKNAP)")
        << Op::sql("UPDATE BNK SET Befizdat = ERTEKNAP WHERE Extractyear(Befizdat) = 1899");
    return Step(1033, Generation::A, "0.30.8", ops);
}

// The LAKOK update below looks up one relationship per person, which this temporary index serves.
Step step1034()
{
    // The share of every person is looked up among the relationships by the person.
    const WorkIndex byPerson{"UPG1034_ALK_LAKO", "ALB_LAKO_KAPCS", "LAKO_ID"};
    // The two columns are required: the updates below need them, so failing to add one aborts the
    // step.
    QList<Op> ops = {
        Op::addColumnIfAbsent("ALB_LAKO_KAPCS", "THANYAD", "INTEGER DEFAULT 100").required(),
        Op::addColumnIfAbsent("LAKOK", "THANYAD").required(),
        createWorkIndex(byPerson),
        Op::commit(),
    };
    // The shares are filled in order. A relationship's share is its display flag times 100, so 1
    // gives 100 and 0 gives 0, and each person then takes the share of their relationship.
    ops << dropCreate(view("TULAJ")) << dropCreate(view("VIZELSZAMOLAS"))
        << alterProcs({"BESZLAF_INSERT", "BESZLA_STORNO", "KISZLAF_INSERT"})
        << Op::sql("UPDATE ALB_LAKO_KAPCS SET THANYAD = Megjelenitendo * 100 Where Id > 0")
        << Op::sql("UPDATE LAKOK SET THANYAD = "
                   "(SELECT a.Thanyad From ALB_LAKO_KAPCS a Where a.Lako_id = Lakok.Id)")
        << dropWorkIndex(byPerson);
    return Step(1034, Generation::A, "0.30.8", ops);
}

Step step1035()
{
    QList<Op> ops = {
        // Dropping the procedure takes its dependency on KTGNTINSW with it, so the view
        // can be replaced.
        Op::dropIfPresent(proc("KTGNT_INSERT_ALL")).required(),
        Op::dropIfPresent(view("KTGNTINSW")).required(),
        Op::create(view("KTGNTINSW")),
        Op::commit(),
    };
    // These views are replaced one at a time.
    ops << dropCreate(view("NFKKRT")) << dropCreate(view("THAZ_VIEW"))
        << dropCreate(view("LIKVID"));
    // ALB_NYITO reads LK_CIM: it goes first and comes back after it.
    for (const char* v : {"ALB_NYITO", "LK_CIM", "KRT", "FIZETO"})
        ops << Op::dropIfPresent(view(v)).required();
    // The drops are committed before any of these views is created again.
    ops << Op::commit();
    for (const char* v : {"LK_CIM", "ALB_NYITO", "KRT", "FIZETO"})
        ops << Op::create(view(v));
    // KTGNT_INSERT_ALL, dropped at the start, is created once KTGNTINSW is back.
    ops << Op::create(proc("KTGNT_INSERT_ALL"))
        << alterProcs({"KTGNT_UPD", "KTGNT_INSERT_ALL", "PZT_BIZDB"});
    return Step(1035, Generation::A, "0.31.5", ops);
}

// The view and two procedures are dropped and the drops committed before THANYAD becomes DOUBLE
// PRECISION; all three come back after a second commit, along with a new trigger.
Step step1036()
{
    return Step(1036, Generation::A, "0.32.5",
                {
                    Op::drop(view("ALBLAKOKAPCS_VIEW")),
                    Op::drop(proc("ALBLAKOKAPCS_INSERT")),
                    Op::drop(proc("LAKO_INSERT")),
                    Op::commit(),
                    Op::sql("ALTER TABLE ALB_LAKO_KAPCS ALTER THANYAD TYPE DOUBLE PRECISION"),
                    Op::commit(),
                    Op::create(view("ALBLAKOKAPCS_VIEW")),
                    Op::create(proc("ALBLAKOKAPCS_INSERT")),
                    Op::create(proc("LAKO_INSERT")),
                    Op::create(trigger("KTGNEM_BD")),
                    Op::alter(proc("KTGNT_INSERT_ALL")),
                });
}

// Adds KTGH and MSZ to five tables, with types from their table texts. A column that is already
// there fails and passes, since generation A checks no presence on its own.
Step step1037()
{
    QList<Op> ops;
    for (const char* t : {"KARTON", "BESZLAT", "KISZLAT", "BNK", "PZT"})
        ops << Op::addColumn(t, "KTGH") << Op::addColumn(t, "MSZ");
    // MSZ is created only when the probe finds it without constraints; its indexes, generator and
    // procedures each only when missing.
    ops << Op::create(table("MSZ")).ifAbsent(Probe::constraints("MSZ")).required();
    for (const char* i : {"IX_MSZ_THKOD", "IX_MSZ_THNEV", "IX_MSZ_KOD", "IX_MSZ_NEV"})
        ops << Op::createIfAbsent(index(i)).required();
    // The exception is not required, so failing to create it lets the step go on.
    ops << Op::createIfAbsent(generator("MSZ_ID_GEN")).required()
        << Op::createIfAbsent(exception("MSZ_DELERR")) << Op::commit()
        << Op::createIfAbsent(proc("MSZ_INSERT")).required()
        << Op::createIfAbsent(proc("MSZ_DELETE")).required();
    return Step(1037, Generation::A, "0.33.1", ops);
}

Step step1038()
{
    QList<Op> ops = {
        Op::dropIfPresent(view("BESZLAT_VIEW")),
        Op::dropIfPresent(view("KISZLAT_VIEW")),
        Op::create(view("BESZLAT_VIEW")),
        Op::create(view("KISZLAT_VIEW")),
    };
    // The labels give the log a readable statement in place of the SQL that deleteByKeys builds.
    ops << alterProcs({"MSZ_INSERT", "BNKINSERT", "PZTINSERT", "PZT_DELETE", "PZT_TETEL_DELETE",
                       "ELOZO_NAPI_PENZKESZLET", "BESZLAT_INSERT", "KISZLAT_INSERT"})
        << Op::triggerPair(Verb::Alter, "BNK_BI", "BNK_AU")
        << Op::triggerPair(Verb::Alter, "PZT_AU", "PZT_BI")
        << Op::triggerPair(Verb::Alter, "BESZLAT_BI", "BESZLAT_BU")
        << Op::alter(trigger("KISZLAT_BI")) << Op::alter(trigger("KISZLAT_BU"))
        << Op::sql(deleteByKeys("KARTON", "KARTONID", "PZT", "STORNO = 1"))
               .label("DELETE from karton where karton.id in "
                      "(Select pzt.kartonid from pzt where pzt.storno = 1)");
    return Step(1038, Generation::A, "0.33.5", ops);
}

// The KARTON triggers are dropped only when the probe finds them on KARTON. After the commit the
// views return with LK_CIM before ALB_NYITO.
Step step1039()
{
    return Step(1039, Generation::A, "0.33.7",
                {
                    Op::drop(trigger("KARTON_BI")).ifPresent(Probe::trigger("KARTON_BI", "KARTON")),
                    Op::drop(trigger("KARTON_BU")).ifPresent(Probe::trigger("KARTON_BU", "KARTON")),
                    Op::dropIfPresent(view("ALB_NYITO")),
                    Op::dropIfPresent(view("LK_CIM")).required(),
                    Op::dropIfPresent(view("KRT")).required(),
                    Op::commit(),
                    Op::create(view("LK_CIM")),
                    Op::create(view("ALB_NYITO")),
                    Op::create(view("KRT")),
                    Op::alter(proc("ALBOPENUPD")),
                });
}

// Every shown person of a unit gets a copy of each charge rule of the unit that is not
// already theirs; the copies are made from the rules as they stood before the insert.
const char* const kCopyRules1040 =
    "INSERT INTO ALB_ELOIR (ID, THAZ_ID, ALB_ID, ELOIR_ID, OSSZEG, PRIORITY, TOL, IG, "
    "MODOSITVA, PARENT_ID, LAKOID) "
    "SELECT GEN_ID(ALBELOIR_ID_GEN, 1), LK.THAZID, LK.ALBID, E.ELOIR_ID, E.OSSZEG, "
    "E.PRIORITY, E.TOL, E.IG, E.MODOSITVA, E.PARENT_ID, LK.LAKOID "
    "FROM LK_CIM LK JOIN ALB_ELOIR E ON E.ALB_ID = LK.ALBID "
    "WHERE LK.MEGJELENITENDO = 1 "
    "AND EXISTS (SELECT 1 FROM LAKOK L WHERE L.ID = LK.LAKOID) "
    "AND EXISTS (SELECT 1 FROM JOGCIM J WHERE J.ID = E.ELOIR_ID) "
    "AND E.LAKOID IS DISTINCT FROM LK.LAKOID";

// LK_CIM joins the relationships and the ended ones to a unit by columns without an index at
// that version; the open-item heads are looked up among the open items by their head.
const WorkIndex kWorkIndexes1040[] = {
    {"UPG1040_ALK_ALB", "ALB_LAKO_KAPCS", "ALB_ID"},
    {"UPG1040_JOGVEG", "JOGVEG", "LAKOID, ALBID"},
    {"UPG1040_PONT_PNTL", "PONT", "PNTL"},
};

Step step1040()
{
    // ALB_NYITO goes before LK_CIM is dropped, and LK_CIM's drop must succeed when it is present.
    QList<Op> ops = {
        Op::dropIfPresent(view("ALB_NYITO")),
        Op::dropIfPresent(view("LK_CIM")).required(),
    };
    // The work indexes are in place before LK_CIM is created again and before the updates that
    // read it.
    for (const WorkIndex& i : kWorkIndexes1040)
        ops << createWorkIndex(i);
    ops << Op::commit() << Op::create(view("LK_CIM")) << Op::create(view("ALB_NYITO"))
        << Op::sql("Update alb_lako_kapcs Set Megjelenitendo = 1 where Lako_id in "
                   "(Select id from lakok where jogvegid > 0 ) and megjelenitendo <> 1");
    // LAKOID is added and committed before it is filled. Each rule first gets the first shown,
    // active person of its unit, then the copy gives each other shown person a rule of their own.
    // For a unit with shown persons P and Q and one rule that got P, one row is added for Q.
    ops << alterProcs({"BESZLAF_INSERT", "KISZLAF_INSERT", "RUNSCRIPT"})
        << Op::addColumn("ALB_ELOIR", "LAKOID") << Op::commit()
        << Op::sql("Update alb_eloir set lakoid = (Select first 1 Lakoid from lk_cim lk "
                   "where lk.thazid = alb_eloir.thaz_id and lk.albid = alb_eloir.alb_id "
                   "and lk.megjelenitendo = 1 and lk.aktiv = 1)")
        << Op::sql(QString::fromLatin1(kCopyRules1040))
        << Op::runScript(Verb::Alter, baseForm(proc("ALBT_ELOIRAS_KONYV_INS"))).required()
        << Op::runScript(Verb::Alter, baseForm(proc("ALBT_ELOIRASONE_KONYV_INS"))).required()
        // Open-item heads without any open item go.
        << Op::sql("delete from pntl where not exists "
                   "(Select 1 from pont where pont.pntl = pntl.id)")
        << Op::sql("Update Lakok Set Jogend = null where Jogend = '1899.12.30'")
        << Op::sql("Update Lakok Set Szuldatum = null where Szuldatum = '1899.12.30'");
    // The work indexes go once the last update reading them has run.
    for (const WorkIndex& i : kWorkIndexes1040)
        ops << dropWorkIndex(i);
    return Step(1040, Generation::A, "0.33.7", ops);
}

Step step1041()
{
    QList<Op> ops = {
        Op::dropIfPresent(view("ALB_ELOIR_VIEW")),
        Op::create(view("ALB_ELOIR_VIEW")),
    };
    // The three indexes are created when missing, and failing that aborts the step.
    for (const char* i :
         {"IX_ALB_ELOIR_ALBLAKOID", "IX_ALB_ELOIR_FORG_ALBLAKOID", "IX_ALB_ORAK_ALBLAKOID"})
        ops << Op::createIfAbsent(index(i)).required();
    ops << Op::dropIfPresent(view("ALBLAKOKAPCS_VIEW")) << Op::create(view("ALBLAKOKAPCS_VIEW"))
        << alterProcs({"ALB_ELOIR_INSERT", "ALBETET_DELETE", "LAKO_INSERT"})
        << Op::triggerPair(Verb::Alter, "KISZLAF_AU", "KISZLAF_BI")
        << Op::triggerPair(Verb::Alter, "PONT_AI0", "PONT_AU0")
        << Op::sql("Update Alb_LAKO_KAPCS SET AKTIV = 0 WHERE MEGJELENITENDO = 0");
    return Step(1041, Generation::A, "0.34.5", ops);
}

Step step1042()
{
    QList<Op> ops;
    // The FKVKARTON indexes are created the same way: only when missing, and required.
    for (const char* i :
         {"IX_FKVKARTON_ID", "IX_FKVKARTON_FKVBIZ", "IX_FKVKARTON_NFK", "IX_FKVKARTON_FKVID",
          "IX_FKVKARTON_JOGCIM", "IX_FKVKARTON_DATUM", "IX_FKVKARTON_BIZSZ"})
        ops << Op::createIfAbsent(index(i)).required();
    // KAMATLAB_INS_ERR is created only when missing, before KAMATLAB_INSERT is altered.
    ops << dropCreate(view("NFKKRT")) << dropCreate(view("NFKKRT1")) << dropCreate(view("F1KRT"))
        << Op::dropIfPresent(view("KWKH")) << Op::create(view("KWKH")) << dropCreate(proc("BNKZAR"))
        << Op::createIfAbsent(exception("KAMATLAB_INS_ERR"))
        << alterProcs({"BNKSUMCHECK", "ELOZO_NAPI_PENZKESZLET", "KAMATLAB_INSERT"});
    return Step(1042, Generation::A, "0.35.1", ops);
}

// Drops all four invoice list views before creating any of them again; steps 1043 and 1046 share
// it.
QList<Op> invoiceListViews()
{
    QList<Op> ops;
    for (const char* v : {"BESZLAALL", "BESZLA0", "KISZLA0", "KISZLAALL"})
        ops << Op::drop(view(v));
    for (const char* v : {"BESZLAALL", "BESZLA0", "KISZLAALL", "KISZLA0"})
        ops << Op::create(view(v));
    return ops;
}

Step step1043()
{
    // EGYENLEG is dropped and the drop committed, then created only when absent. If the drop
    // failed, the existing view stays rather than a create failing against it.
    QList<Op> ops = {
        Op::dropIfPresent(view("EGYENLEG")),
        Op::commit(),
        Op::createIfAbsent(view("EGYENLEG")),
    };
    ops << invoiceListViews()
        << alterProcs({"BESZLAFKV_UPD", "KISZLAFKV_UPD", "NEWPZTTET", "BNKZAR"});
    return Step(1043, Generation::A, "0.35.5", ops);
}

Step step1044()
{
    QList<Op> ops = alterProcs({"VEGYESFKV_UPD", "PZTZAR", "BNKOPENUPD"});
    // Only alterations in place: no object is dropped, so no commit has to come between them.
    ops << Op::alter(trigger("ALB_ORAK_ALLAS_BI")) << Op::alter(trigger("ALB_ORAK_ALLAS_BU"))
        << Op::triggerPair(Verb::Alter, "BESZLAT_BI", "BESZLAT_BU")
        << Op::alter(trigger("KISZLAT_BI")) << Op::alter(trigger("KISZLAT_BU"))
        << Op::triggerPair(Verb::Alter, "VEGYEST_AU1", "VEGYEST_BI")
        << Op::triggerPair(Verb::Alter, "BNK_BI", "BNK_AU")
        << Op::triggerPair(Verb::Alter, "PZT_AU", "PZT_BI");
    return Step(1044, Generation::A, "0.35.6", ops);
}

Step step1046()
{
    // HIBA is created only when missing. YEARDEL is created plainly, so on a database that has it
    // the create fails and passes.
    QList<Op> ops = {
        Op::createIfAbsent(exception("HIBA")),
        Op::create(proc("YEARDEL")),
    };
    ops << invoiceListViews() << Op::dropIfPresent(view("KTGNTWSUMELT"))
        << Op::create(view("KTGNTWSUMELT")) << Op::triggerPair(Verb::Alter, "PZT_AU", "PZT_BI");
    return Step(1046, Generation::A, "0.37.1", ops);
}

// The procedures that step 1048 drops when present and creates again, each followed by a commit.
const char* const kRightsProcs[] = {
    "DOLGOZOKONYV_UPDATE", "DOLGOZO_DELETE", "DKSZUPDATE",        "DOLGOZO_INSERT",
    "SZEREP_DELETE",       "SZEREP_INSERT",  "SZEREP_JOG_DELETE", "SZEREP_JOG_INSERT",
};

Step step1048()
{
    // Each table is created only when the probe finds it without fields, and committed at once so
    // the later operations find it.
    QList<Op> ops;
    for (const char* t : {"JOG", "SZEREP", "SZEREP_JOG", "DOLGOZO", "DOLGOZO_THAZ"})
        ops << Op::create(table(t)).ifAbsent(Probe::fields(t)) << Op::commit();
    ops << Op::create(index("IX_DOLGOZO_LOGINNEV")) << Op::commit();
    for (const char* g : {"SZEREP_ID_GEN", "USER_ID_GEN"})
        ops << Op::createIfAbsent(generator(g)) << Op::commit();
    // The drop is required but conditional: a procedure that is present must go, and one that is
    // not is skipped.
    for (const char* p : kRightsProcs)
        ops << Op::dropIfPresent(proc(p)).required() << Op::create(proc(p)) << Op::commit();
    // The rights, then the roles with their rights and the administrator.
    ops << Op::create(seed("050_JOG")) << Op::commit() << Op::create(seed("060_SZEREP"))
        << Op::commit() << Op::create(seed("010_GLOBAL")).required();
    return Step(1048, Generation::A, "0.38.1", ops);
}

// Adds HOID with its index, fills it through a temporary index on the heads and drops that index.
// The seed rows of 050_JOG for this version are written again.
Step step1049()
{
    // Every charge posting looks its month's head up by condominium, month and number.
    const WorkIndex heads{"UPG1049_THO", "ALB_ELOIR_THO", "THAZID, THO, SZAMLASZAM"};
    return Step(1049, Generation::A, "0.38.4",
                {
                    Op::alter(proc("MEROORAFKV_UPD")),
                    Op::create(seed("050_JOG")),
                    Op::addColumn("ALB_ELOIR_FORG", "HOID"),
                    Op::create(index("IDX_ALB_ELOIR_FORG_HOID")),
                    createWorkIndex(heads),
                    Op::sql("Update Alb_Eloir_Forg Set Hoid = (Select id from alb_eloir_tho h "
                            "where h.thazid = Alb_Eloir_Forg.thazid "
                            "and h.tho = Alb_Eloir_Forg.Tho "
                            "and h.szamlaszam = Alb_Eloir_Forg.szamlaszam)"),
                    dropWorkIndex(heads),
                    Op::createOrAlterByProbe(proc("ALB_ELOIR_FORG_SELECT")),
                })
        .noTransaction();
}

Step step1050()
{
    // The view is dropped and created again through RUNSCRIPT, the drop passed as plain SQL text.
    QList<Op> ops = {Op::runScriptSql("DROP VIEW ALBLAKOKAPCS_VIEW"),
                     Op::runScript(Verb::Create, view("ALBLAKOKAPCS_VIEW"))};
    // The base form of ALBT_ELOIRAS_KONYV_INS goes through RUNSCRIPT, while that of
    // ALBT_ELOIRASONE_KONYV_INS is altered directly.
    ops << Op::dropIfPresent(view("ALB_NYITO")) << Op::dropIfPresent(view("LK_CIM")).required()
        << Op::create(view("LK_CIM")) << Op::create(view("ALB_NYITO"))
        << Op::alter(proc("ELOIRFKV_UPD"))
        << Op::runScript(Verb::Alter, baseForm(proc("ALBT_ELOIRAS_KONYV_INS")))
        << Op::alter(baseForm(proc("ALBT_ELOIRASONE_KONYV_INS")))
        << Op::runScript(Verb::Alter, proc("JOGVEG_INSERT")) << Op::alter(trigger("THAZ_BD"));
    return Step(1050, Generation::A, "0.39.1", ops).noTransaction();
}

Step step1052()
{
    QList<Op> ops = {Op::addColumn("THAZ", "KOZ_KEP_TEL"), Op::addColumn("LAKOK", "CEGVEZETO")};
    ops << dropCreate(view("THAZ_VIEW")) << Op::drop(view("ALBLAKOKAPCS_VIEW"))
        << Op::runScript(Verb::Create, view("ALBLAKOKAPCS_VIEW"))
        << alterProcs({"THAZ_INSERT", "LAKO_INSERT"});
    return Step(1052, Generation::A, "0.39.4", ops).noTransaction();
}

// A table with its two indexes when it has no constraint yet, its generator and triggers
// when they are missing themselves.
QList<Op> interestTable(const QString& t, const QString& gen, const QStringList& triggers)
{
    // Probes once, before anything is created, so the table and both indexes follow the state
    // found at the start. A table that already has a constraint keeps its indexes untouched,
    // although a live probe would change once the table is created. For KESKAM the key is "KESKAM
    // absent".
    const QString key = t + QStringLiteral(" absent");
    // The indexes are named IDX_ plus the table and IDX_ plus the table plus 1, so IDX_KESKAM and
    // IDX_KESKAM1.
    QList<Op> ops = {
        Op::probe(key, Probe::constraints(t)),
        Op::create(table(t)).ifWasAbsent(key).required(),
        Op::create(index(QStringLiteral("IDX_") + t)).ifWasAbsent(key).required(),
        Op::create(index(QStringLiteral("IDX_") + t + QLatin1Char('1')))
            .ifWasAbsent(key)
            .required(),
        Op::createIfAbsent(generator(gen)).required(),
    };
    // Each trigger is created only when missing, and failing that aborts the step.
    for (const QString& tr : triggers)
        ops << Op::createIfAbsent(trigger(tr)).required();
    return ops;
}

Step step1053()
{
    QList<Op> ops = interestTable("KESKAM", "GEN_KESKAM_ID", {"KESKAM_BI"});
    ops << interestTable("KESKANAL", "KESKANAL_ID_GEN", {"AI_KESKANAL_ID", "KESKANAL_AD0"});
    return Step(1053, Generation::A, "0.40.0", ops);
}

QList<Op> bankCloseProcs(bool withCheck2)
{
    // BNKZAR is dropped before the check procedures and created after them, enclosing their
    // replacement. BNKSUMCHECK2 is added only on request, as step 1077 asks.
    QList<Op> ops = {Op::drop(proc("BNKZAR")), Op::drop(proc("BNKSUMCHECK")),
                     Op::create(proc("BNKSUMCHECK"))};
    if (withCheck2)
        ops << Op::create(proc("BNKSUMCHECK2"));
    ops << Op::create(proc("BNKZAR"));
    return ops;
}

Step step1060()
{
    // PZTVIEW is created again through RUNSCRIPT, and failing that aborts the step.
    QList<Op> ops = {
        Op::drop(view("PZTVIEW")),
        Op::runScript(Verb::Create, view("PZTVIEW")).required(),
    };
    // Each view is dropped when present, with that drop required, and then created again.
    for (const char* v : {"KRT", "BESZLAALL", "BESZLA0", "KISZLAALL", "KISZLA0", "ALB_ELOIR_MIND",
                          "ALB_HAVI_ELOIRAS"})
        ops << Op::dropIfPresent(view(v)).required() << Op::create(view(v));
    ops << Op::addColumn("ALB_LAKO_KAPCS", "LOGINNEV") << Op::addColumn("ALB_LAKO_KAPCS", "JELSZO");
    return Step(1060, Generation::A, "0.41.1", ops);
}

Step step1061()
{
    QList<Op> ops = dropCreate(view("LAKOKAPCS_DIJFIZ"));
    ops << Op::alter(trigger("VEGYEST_BI")) << Op::alter(trigger("VEGYEST_AU1"))
        << Op::alter(proc("PZT_DELETE"));
    return Step(1061, Generation::A, "0.41.2", ops);
}

Step step1063()
{
    QList<Op> ops;
    for (const char* v : {"KTGALB", "KTGALBLK", "KTGALBM2", "KTGALBTUL"})
        ops << dropCreate(view(v));
    return Step(1063, Generation::A, "0.42.2", ops);
}

Step step1064()
{
    QList<Op> ops = dropCreate(view("LAKOKAPCS_DIJFIZ"));
    ops << Op::alter(trigger("ALB_ORAK_ALLAS_BU")) << Op::alter(trigger("ALB_ORAK_ALLAS_BI"));
    return Step(1064, Generation::A, "0.43.1", ops);
}

Step step1066()
{
    // ELLENROVAT is committed before ROVAT_INSERT is replaced and before every ROVAT row gets 0 in
    // it.
    QList<Op> ops = {Op::addColumn("ROVAT", "ELLENROVAT"), Op::commit()};
    ops << dropCreate(proc("ROVAT_INSERT")) << Op::create(table("ZARAS"))
        << Op::create(index("IDX_ZARAS")) << Op::sql("UPDATE ROVAT SET ELLENROVAT=0");
    return Step(1066, Generation::A, "0.46.0", ops);
}

Step step1069()
{
    // Both tables are committed before the seed rows are written. BESOROLAS gets 0 in every row
    // after its own commit.
    QList<Op> ops = {
        Op::create(table("MERLEG")),
        Op::create(table("EREDKIM")),
        Op::commit(),
        Op::create(seed("070_MERLEG")),
        Op::addColumn("ROVAT", "BESOROLAS"),
        Op::commit(),
        Op::sql("UPDATE ROVAT SET BESOROLAS=0"),
    };
    ops << dropCreate(proc("ROVAT_INSERT"));
    return Step(1069, Generation::A, "0.46.3", ops);
}

// FIZETO reads LAKOKAPCS_DIJFIZ: dropped before it and created after it. The server checks
// what depends on a dropped view when the transaction commits, so a view that is dropped and
// created again gets its dependents only after a commit (here and wherever a step drops a
// view that another one it creates reads).
QList<Op> payerViews()
{
    return {Op::drop(view("FIZETO")), Op::drop(view("LAKOKAPCS_DIJFIZ")), Op::commit(),
            Op::create(view("LAKOKAPCS_DIJFIZ")), Op::create(view("FIZETO"))};
}

Step step1070()
{
    QList<Op> ops;
    for (const char* c : {"MENNYISEG", "ME", "EGYSEGAR", "KOMPENZACIO"})
        ops << Op::addColumn("BESZLAT", c);
    // atVersion(1070) limits the SZREND update to the first offer. At 1071 it is skipped while
    // every other operation runs again, the repeated column additions failing and passing.
    ops << Op::commit() << payerViews() << Op::commit() << Op::addColumn("SZREND", "BESOROLAS")
        << Op::commit() << Op::sql("UPDATE SZREND SET BESOROLAS=0").atVersion(1070)
        << dropCreate(view("SZRV")) << dropCreate(view("BESZLAT_VIEW")) << bankCloseProcs(false)
        << alterProcs(
               {"SZREND_INSERT", "ELOZO_NAPI_PENZKESZLET", "BESZLA_STORNO", "BESZLAT_INSERT"});
    Step s(1070, Generation::A, "0.46.4", ops);
    // The chain offers this step twice in a row: at 1070 it moves the version to 1071, and at 1071
    // to 1072.
    s.alsoAccepts(1071);
    return s;
}

Step step1072()
{
    QList<Op> ops = dropCreate(proc("BNKZAR"));
    ops << Op::alter(proc("ROVATNYITO_UPD"));
    Step s(1072, Generation::A, "0.46.5", ops);
    // The same twofold offer: 1072 moves to 1073, and 1073 to 1074.
    s.alsoAccepts(1073);
    return s;
}

Step step1074()
{
    // KTGH is committed before every SAJAT_BANKOK row gets 0 in it and the views over the table
    // are replaced.
    QList<Op> ops = {
        Op::addColumn("SAJAT_BANKOK", "KTGH"),
        Op::commit(),
        Op::sql("UPDATE SAJAT_BANKOK SET KTGH=0"),
    };
    ops << dropCreate(view("SAJAT_BANKOK_VIEW")) << dropCreate(view("PENZTARAK_VIEW"))
        << Op::createOrAlter(proc("BNKOPENUPD")) << Op::alter(proc("SAJAT_BANKOK_INSERT"));
    return Step(1074, Generation::A, "0.46.6", ops);
}

Step step1077()
{
    QList<Op> ops = bankCloseProcs(true);
    ops << Op::alter(proc("KARTON_INSERT"));
    return Step(1077, Generation::A, "0.46.9", ops);
}

Step step1079()
{
    // CEGVEZETO was already added by step 1052, so here the add fails and passes where it is
    // present.
    QList<Op> ops = {Op::addColumn("LAKOK", "CEGVEZETO"), Op::commit()};
    // All four views are dropped and the drops committed before any of them comes back;
    // ALBLAKOKAPCS_VIEW returns through RUNSCRIPT.
    ops << Op::drop(view("FIZETO")) << Op::drop(view("LAKOKAPCS_DIJFIZ"))
        << Op::drop(view("THAZ_VIEW")) << Op::drop(view("ALBLAKOKAPCS_VIEW")) << Op::commit()
        << Op::create(view("LAKOKAPCS_DIJFIZ")) << Op::create(view("FIZETO"))
        << Op::create(view("THAZ_VIEW")) << Op::runScript(Verb::Create, view("ALBLAKOKAPCS_VIEW"))
        << alterProcs({"THAZ_INSERT", "LAKO_INSERT"});
    return Step(1079, Generation::A, "0.47.1", ops);
}

Step step1080()
{
    // The two tables are committed before their generator, and the generator before the
    // procedures.
    QList<Op> ops = {
        Op::create(table("KIEGTIPS")),
        Op::create(table("THAZ_KIEG")),
        Op::commit(),
        Op::createIfAbsent(generator("THAZ_KIEG_REC_ID_GEN")),
        Op::commit(),
    };
    ops << dropCreate(proc("KIEGTIPS_INSERT")) << dropCreate(proc("THAZ_KIEG_INSERT"));
    return Step(1080, Generation::A, "0.47.2", ops);
}

Step step1081()
{
    QList<Op> ops;
    for (const char* c : {"M2", "TULH", "ALB", "LAKO"})
        ops << Op::addColumn("KTMP", c);
    ops << dropCreate(view("NFKKRT1"));
    Step s(1081, Generation::A, "0.47.3", ops);
    // Accepted twice in a row, so the four KTMP columns are attempted again at 1082 and fail and
    // pass.
    s.alsoAccepts(1082);
    return s;
}

Step step1083()
{
    QList<Op> ops;
    for (const char* t : {"BESZLAF_AU", "BESZLAF_BI", "KISZLAF_BI", "KISZLAF_AU"})
        ops << Op::alter(trigger(t));
    // What reversed cash items left behind.
    ops << Op::sql(deleteByKeys("KARTON", "KARTONID", "PZT", "STORNO = 1"))
               .label("delete from karton where id in (select kartonid from pzt where storno=1)")
        << Op::sql(deleteByKeys("PONT", "PONTID", "PZT", "STORNO = 1"))
               .label("DELETE from Pont   where id in (Select Pontid   from pzt where storno=1)");
    return Step(1083, Generation::A, "0.47.4", ops);
}

} // namespace

QList<Step> steps1030to1083()
{
    // In version order. Steps 1045, 1062 and 1065 have no operations, and 1071, 1073 and 1082 have
    // no entry of their own, being accepted by 1070, 1072 and 1081. Building the list reads the
    // table texts for the constraints of steps 1031 and 1047.
    return {
        step1030(),
        step1031(),
        step1032(),
        step1033(),
        step1034(),
        step1035(),
        step1036(),
        step1037(),
        step1038(),
        step1039(),
        step1040(),
        step1041(),
        step1042(),
        step1043(),
        step1044(),
        Step(1045, Generation::A, "0.35.7", {}),
        step1046(),
        Step(1047, Generation::A, "0.37.2",
             {addConstraint("ROVAT", "PK_ROVAT"),
              Op::triggerPair(Verb::Alter, "VEGYEST_AU1", "VEGYEST_BI")}),
        step1048(),
        step1049(),
        step1050(),
        Step(1051, Generation::A, "0.39.2", {Op::alter(proc("LAKO_INSERT"))}).noTransaction(),
        step1052(),
        step1053(),
        Step(1054, Generation::A, "0.40.1", dropCreate(view("ALB_ELOIR_MIND"))),
        Step(1055, Generation::A, "0.40.2", dropCreate(proc("ROVATNYITO_UPD"))).noTransaction(),
        Step(1056, Generation::A, "0.40.3", dropCreate(view("LIKVID"))).noTransaction(),
        Step(1057, Generation::A, "0.40.4",
             {Op::dropIfPresent(view("FIZETO")).required(), Op::create(view("FIZETO")),
              Op::drop(proc("ROVATNYITO_UPD")), Op::create(proc("ROVATNYITO_UPD"))})
            .noTransaction(),
        Step(1058, Generation::A, "0.40.5",
             {Op::addColumn("VEGYEST", "KTGH"), Op::addColumn("VEGYEST", "MSZ"), Op::commit(),
              Op::drop(proc("ALBOPENUPD")), Op::create(proc("ALBOPENUPD")),
              Op::drop(proc("VEGYEST_INSERT")), Op::create(proc("VEGYEST_INSERT"))}),
        Step(1059, Generation::A, "0.40.6",
             {Op::runScript(Verb::Alter, baseForm(proc("ALBT_ELOIRAS_KONYV_INS")))}),
        step1060(),
        step1061(),
        Step(1062, Generation::A, "0.42.1", {}),
        step1063(),
        step1064(),
        Step(1065, Generation::A, "0.45.0", {}).noTransaction(),
        step1066(),
        Step(1067, Generation::A, "0.46.1", {Op::alter(proc("VEGYESFKV_UPD"))}),
        Step(1068, Generation::A, "0.46.2", bankCloseProcs(false)),
        step1069(),
        step1070(),
        step1072(),
        step1074(),
        Step(1075, Generation::A, "0.46.7", dropCreate(view("FIZETO"))),
        Step(1076, Generation::A, "0.46.8", {Op::alter(proc("SZREND_INSERT"))}),
        step1077(),
        Step(1078, Generation::A, "0.46.9", bankCloseProcs(false)),
        step1079(),
        step1080(),
        step1081(),
        step1083(),
    };
}

} // namespace UpgradeSteps

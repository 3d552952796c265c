#include "schema/upgrade/steptable.h"

#include "core/session.h"
#include "schema/dbbuilder.h"
#include "schema/upgrade/postingmend.h"
#include "schema/upgrade/updlog.h"

#include <QRegularExpression>

// Steps 1084 to 1105. From 1084 every failing statement is logged and keeps the version, so
// the step runs again at the next start: its additions are guarded so that it can. From 1090
// each statement (or named group) commits by itself. Object texts come from schema/sql; only
// the data fixes carry SQL here.
namespace UpgradeSteps
{

using namespace Upgrade;

namespace
{

// A plain drop of an object that an earlier step may have left out (its final text reads
// columns of a later step): only when it is there, so that the step does not fail on it.
QList<Op> replace(const Obj& o)
{
    return {Op::dropIfPresent(o), Op::create(o)};
}

// A view in the form it has at an earlier version: its final text with the parts that read
// columns of later steps replaced (each part must be found). The later step that brings the
// columns creates the view from its final text.
Op createEarlierForm(const QString& name, const QList<QPair<QString, QString>>& replacements)
{
    const QString label = QStringLiteral("CREATE VIEW ") + name;
    return Op::code(label, [name, replacements](Session& s) {
        QString text =
            withVerb(DbBuilder::objectText(QStringLiteral("views/") + name), Verb::Create);
        for (const auto& r : replacements) {
            if (!text.contains(r.first))
                throw StepFault(QStringLiteral("No \"%1\" in the text of view %2")
                                    .arg(r.first, name));
            text.replace(r.first, r.second);
        }
        s.exec(text);
    });
}

// ALBLAKOKAPCS_VIEW before step 1093 links ended relationships by person and unit alone.
const QPair<QString, QString> kNoAlkid = {QStringLiteral(" AND J.ALKID = A.ID"), QString()};

// The payer views: FIZETO and KRT read LAKOKAPCS_DIJFIZ. Each guarded drop commits by itself
// (the server checks the dependents of a dropped view at commit).
QList<Op> payerViewDrops()
{
    return {Op::dropBlock(view("FIZETO")), Op::commit(), Op::dropBlock(view("KRT")),
            Op::commit(), Op::dropBlock(view("LAKOKAPCS_DIJFIZ")), Op::commit()};
}

// One attribute of a column's field (RDB$FIELDS), null when the column is absent.
QVariant fieldAttribute(Session& s, const char* attribute, const QString& table,
                        const QString& column)
{
    return s.scalar(QStringLiteral("SELECT F.%1 FROM RDB$RELATION_FIELDS R "
                                   "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                   "WHERE R.RDB$RELATION_NAME = ? AND R.RDB$FIELD_NAME = ?")
                        .arg(QLatin1String(attribute)),
                    {table, column});
}

// A text column to the length of its table file, when it is shorter; a longer one stays.
Op widenText(const QString& table, const QString& column)
{
    const QString type = ObjectTexts().columnDefinition(table, column);
    const QString statement =
        QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3").arg(table, column, type);
    return Op::code(statement, [table, column, type, statement](Session& s) {
        static const QRegularExpression len(QStringLiteral("^VARCHAR\\((\\d+)\\)"));
        const auto m = len.match(type);
        if (!m.hasMatch())
            throw StepFault(QStringLiteral("Not a text column: ") + table + '.' + column);
        const QVariant now = fieldAttribute(s, "RDB$CHARACTER_LENGTH", table, column);
        if (now.isNull() || now.toInt() >= m.captured(1).toInt())
            return;
        s.exec(statement);
    });
}

Step step1085()
{
    QList<Op> ops;
    for (const char* t : {"AFA", "BESZLAT", "KISZLAT"})
        ops << Op::addColumnIfAbsent(t, "AFAJEL");
    ops << Op::commit() << Op::alter(proc("AFA_INSERT"))
        << Op::sql("update afa set afajel=cast(cast(kulcs as integer) as varchar(2))")
        << replace(view("AFA_VIEW"))
        << Op::sql("UPDATE SEGED SET nev='Adómentes' where kod=3 and tabla='AFA'");
    for (const char* v : {"KISZLAT_VIEW", "BESZLAT_VIEW", "FIZETO", "KRT"})
        ops << replace(view(v));
    ops << alterProcs({"KISZLAT_INSERT", "KISZLA_STORNO", "BESZLAT_INSERT", "BESZLA_STORNO"});
    return Step(1085, Generation::B, "0.47.6", ops);
}

Step step1086()
{
    QList<Op> ops;
    for (const char* c : {"FELOSZTAS", "EGYSEGAR", "ME", "MENNYISEG"})
        ops << Op::addColumnIfAbsent("ALB_ELOIR", c);
    ops << Op::commit()
        << alterProcs({"KSZL_PLD", "BNKOPENUPD", "ROVATNYITO_UPD", "ALB_ELOIRAS_KONYV_DEL"})
        << Op::dropIfPresent(trigger("ALB_ELOIR_FORG_BD")) << Op::alter(proc("ALB_ELOIR_INSERT"))
        // The rules of the units' charges take division, unit and unit price from their
        // condominium rule; a rule of its own is one unit of its amount.
        << Op::sql("update alb_eloir set felosztas=(select felosztas from THAZ_ELOIR "
                   "where THAZ_ELOIR.THAZ_ID=ALB_ELOIR.THAZ_ID "
                   "and THAZ_ELOIR.ID=ALB_ELOIR.PARENT_ID and ALB_ELOIR.PARENT_ID>0)")
        << Op::sql("update alb_eloir set egysegar=(select egysegar from THAZ_ELOIR "
                   "where THAZ_ELOIR.THAZ_ID=ALB_ELOIR.THAZ_ID "
                   "and THAZ_ELOIR.ID=ALB_ELOIR.PARENT_ID and ALB_ELOIR.PARENT_ID>0)")
        << Op::sql("update alb_eloir set me=case when felosztas=0 then 'm2' "
                   "when felosztas in (1,2,3) then 'db' when felosztas=4 then 'm3' "
                   "when felosztas in (5,7,9,11,13) then 'db' "
                   "when felosztas in (6,8,10,12,14) then 'm2' else 'db' end")
        // A unit price of 0 gives no quantity (the division would fail the whole fill).
        << Op::sql("update ALB_ELOIR set mennyiseg=ROUND(osszeg/egysegar,2) where egysegar<>0")
        << Op::sql("update alb_eloir set egysegar=osszeg,mennyiseg=1 where parent_id=0")
        << replace(view("ALB_ELOIR_VIEW"));
    return Step(1086, Generation::B, "0.47.7", ops);
}

Step step1088()
{
    QList<Op> ops = payerViewDrops();
    ops << Op::create(view("LAKOKAPCS_DIJFIZ")) << Op::commit() << Op::create(view("FIZETO"))
        << Op::create(view("KRT"));
    return Step(1088, Generation::B, "0.47.8", ops);
}

Step step1089()
{
    Step s = step1088();
    s.versions = {1089};
    return s;
}

Step step1090()
{
    const QString jogstart = QStringLiteral("JOGSTART absent");
    return Step(
        1090, Generation::C, "1.48.0",
        {
            Op::probe(jogstart, Probe::column("ALB_LAKO_KAPCS", "JOGSTART")),
            Op::addColumn("ALB_LAKO_KAPCS", "JOGSTART", "DATE").ifWasAbsent(jogstart),
            Op::sql("UPDATE ALB_LAKO_KAPCS ALK SET ALK.JOGSTART = "
                    "(Select Lakok.Jogstart FROM LAKOK WHERE ALK.LAKO_ID = LAKOK.ID)")
                .ifWasAbsent(jogstart)
                .label("UPDATE ALB_LAKO_KAPCS JOGSTART DATE FROM LAKOK"),
            Op::dropBlock(view("ALBLAKOKAPCS_VIEW")),
            // Without the e-mail address of step 1092.
            createEarlierForm(
                "ALBLAKOKAPCS_VIEW",
                {kNoAlkid, {QStringLiteral("L.EMAIL"),
                            QStringLiteral("CAST(NULL AS VARCHAR(100) CHARACTER SET WIN1250)")}}),
            Op::alter(proc("LAKO_INSERT")),
            // The charge building reads the end rows by their relationship (step 1093).
            Op::alter(baseForm(proc("ALBT_ELOIRASONE_KONYV_INS"))),
            Op::alter(baseForm(proc("ALBT_ELOIRAS_KONYV_INS"))),
            Op::createIfAbsent(exception("JC_DEL_ALBMERO_ERR")),
            Op::createIfAbsent(exception("JC_DEL_ALBELOIR_ERR")),
            Op::alter(proc("JOGCIM_DELETE")),
            Op::alter(trigger("ALB_ORAK_ALLAS_BI")),
            Op::dropBlock(view("AFSZLA")),
            Op::dropBlock(view("BEFIZKONYV")),
            Op::create(view("BEFIZKONYV")),
            Op::create(view("AFSZLA")),
            Op::alter(proc("ALB_ELOIR_FORG_KARTON")),
            Op::alter(trigger("ALB_ELOIR_FORG_BI")),
        });
}

Step step1092()
{
    QList<Op> ops = {
        Op::addColumnIfAbsent("LAKOK", "EMAIL").label("ALTER TABLE LAKOK ADD EMAIL"),
        Op::dropBlock(view("ALBLAKOKAPCS_VIEW")),
        createEarlierForm("ALBLAKOKAPCS_VIEW", {kNoAlkid}),
    };
    ops << alterProcs({"LAKO_INSERT", "ALBETET_DELETE", "JOGVEG_DELETE"});
    for (const char* v : {"FIZETO", "KRT", "LAKOKAPCS_DIJFIZ"})
        ops << Op::dropBlock(view(v));
    ops << Op::create(view("LAKOKAPCS_DIJFIZ"))
        << Op::group({Op::create(view("FIZETO")), Op::create(view("KRT"))});
    return Step(1092, Generation::C, "1.48.2", ops);
}

Step step1093()
{
    // The link of an ended relationship to its relationship row. The column is NOT NULL,
    // which the server refuses to add to a table with rows: it is added nullable, filled
    // (0 where there is no relationship) and then made NOT NULL.
    const QString alkid = QStringLiteral("ALKID absent");
    QList<Op> ops = {
        Op::probe(alkid, Probe::column("JOGVEG", "ALKID")),
        Op::addColumn("JOGVEG", "ALKID", "INTEGER")
            .ifWasAbsent(alkid)
            .label("ALTER TABLE JOGVEG ADD ALKID"),
        Op::sql("UPDATE JOGVEG JV SET JV.ALKID = Coalesce((Select FIRST 1 ALK.ID "
                "FROM ALB_LAKO_KAPCS ALK WHERE ALK.LAKO_ID = JV.LAKOID and "
                "ALK.ALB_ID = JV.ALBID),0)")
            .ifWasAbsent(alkid)
            .label("UPDATE JOGVEG ALKID FROM ALB_LAKO_KAPCS"),
        Op::sql("ALTER TABLE JOGVEG ALTER COLUMN ALKID SET NOT NULL").ifWasAbsent(alkid),
        Op::dropBlock(view("ALBLAKOKAPCS_VIEW")),
        Op::create(view("ALBLAKOKAPCS_VIEW")),
    };
    ops << alterProcs({"LAKO_INSERT", "JOGVEG_DELETE", "JOGVEG_INSERT", "ROVAT_DELETE",
                       "ALB_ELOIR_HAVI_TETELEK", "ALBT_ELOIRASONE_KONYV_INS",
                       "ALBT_ELOIRAS_KONYV_INS"});
    return Step(1093, Generation::C, "1.48.2", ops);
}

Step step1095()
{
    QList<Op> ops = {
        Op::dropBlock(view("VIZELSZAMOLAS")),
        Op::create(view("VIZELSZAMOLAS")),
        Op::alter(trigger("PZT_AU")),
    };
    ops << alterProcs({"LAKO_DELETE", "KSZL_PLD", "BNKSUMCHECK", "BNKSUMCHECK2", "BESZLAFKV_UPD"})
        << Op::dropBlock(proc("SZREND_COPY")) << Op::dropBlock(table("SZREND_TEMP"))
        << Op::create(table("SZREND_TEMP")) << Op::create(proc("SZREND_COPY"))
        << Op::alter(proc("MEROORAFKV_UPD"));
    return Step(1095, Generation::C, "1.48.4", ops);
}

Step step1098()
{
    return Step(1098, Generation::C, "1.48.7",
                {
                    Op::drop(view("THAZ_ELOIR_VIEW")).logSeparator(QStringLiteral(" : ")),
                    Op::drop(view("THAZ_ELOIR_KIKNEK_VIEW")).logSeparator(QStringLiteral(" : ")),
                    Op::create(view("THAZ_ELOIR_KIKNEK_VIEW")),
                    Op::create(view("THAZ_ELOIR_VIEW")),
                });
}

Step step1102()
{
    const QString aktiv = QStringLiteral("AKTIV absent");
    return Step(1102, Generation::C, "1.49.1",
                {
                    Op::probe(aktiv, Probe::column("ALB_ORAK", "AKTIV")),
                    Op::addColumn("ALB_ORAK", "AKTIV", "SMALLINT DEFAULT 1").ifWasAbsent(aktiv),
                    // Whether the addition succeeded or not.
                    Op::group({Op::sql("UPDATE ALB_ORAK SET AKTIV = 1")
                                   .label(QStringLiteral("UPDATE ALB_ORAK SET AKTIV = 1;")),
                               Op::drop(view("MEROORAK")), Op::create(view("MEROORAK"))})
                        .ifWasAbsent(aktiv),
                    Op::alter(proc("DIJAK_INSERT")),
                })
        .logSeparator(QStringLiteral(" : "));
}

// The cost-plan objects, dropped in the order of their dependencies and created again in
// the reverse order.
QList<Op> recreateCostPlan()
{
    const QList<Obj> objects = {proc("KTGNT_INSERT_ALL"), view("KTGNTINSW"), proc("KTGNT_UPD"),
                                view("KW"), view("KWKH")};
    QList<Op> ops;
    for (const Obj& o : objects)
        ops << Op::drop(o);
    for (qsizetype i = objects.size() - 1; i >= 0; --i)
        ops << Op::create(objects[i]);
    return ops;
}

Step step1103()
{
    return Step(1103, Generation::C, "1.49.2", recreateCostPlan())
        .logSeparator(QStringLiteral(" : "));
}

// The single-entry posting rules carry each rule's own side (the row's only for a rule
// stored without one). The procedures that read the view keep their dependency on it.
QList<Op> ruleSides()
{
    return {Op::alter(view("JCFKV"))};
}

// Amounts, quantities and meter readings that a database keeps as FLOAT (about seven
// digits: 4 838.709677 reads back as 4 838.709473, 20 000 001.50 as 20 000 002) become
// DOUBLE PRECISION like the bank and invoice amounts; the percentages and VAT rates stay.
// A column that is one already is left alone. The writer procedures take the new type, and
// the views whose column is an expression of such a column are defined again for its type
// (a column taken as it stands follows the table by itself).
Op toDouble(const QString& table, const QString& column)
{
    const QString statement =
        QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE DOUBLE PRECISION").arg(table, column);
    return Op::code(statement, [table, column, statement](Session& s) {
        constexpr int kDouble = 27; // RDB$FIELD_TYPE
        if (fieldAttribute(s, "RDB$FIELD_TYPE", table, column).toInt() != kDouble)
            s.exec(statement);
    });
}

QList<Op> exactAmounts()
{
    const QList<QPair<QString, QStringList>> amounts = {
        {"KARTON", {"TFT", "KFT"}},
        {"FKVKARTON", {"FT"}},
        {"PZT", {"NETTOFT", "AFAFT", "BRUTTOFT"}},
        {"ALB_ELOIR", {"OSSZEG", "EGYSEGAR", "MENNYISEG"}},
        {"THAZ_ELOIR", {"EGYSEGAR"}},
        {"ALB_ORAK_ALLAS", {"ALLAS", "UTALLAS", "EGYSEGAR"}},
        {"THAZ_ORAK_ALLAS", {"ALLAS", "UTALLAS", "EGYSEGAR"}},
        {"DIJAK", {"AR"}},
        {"KISZLAT", {"AR", "DB"}},
        {"KESKAM", {"TFT", "KFT", "HALMTFT", "HALMKFT", "KAMATFT"}},
        {"KESKANAL", {"KAMATFT"}},
        {"JOGVEG", {"EGAL"}},
        {"MERLEG", {"EEVT", "EEVK", "TEVT", "TEVK", "REVT", "REVK"}},
        {"EREDKIM", {"NYITOT", "NYITOK", "ZAROT", "ZAROK", "REVIT", "REVIK"}},
        {"KTMP", {"M2", "TULH", "ALB", "LAKO"}},
    };
    QList<Op> ops;
    for (const auto& [table, columns] : amounts)
        for (const QString& c : columns)
            ops << toDouble(table, c);
    ops << alterProcs({"ALB_ELOIR_INSERT", "ALB_ORAK_ALLAS_INSERT", "DIJAK_INSERT",
                       "KISZLAT_INSERT", "PZTINSERT", "JOGVEG_INSERT"});
    for (const char* v : {"NFKKRT", "NFKKRT1"})
        ops << Op::alter(view(v));
    return ops;
}

// Office-scale lookups: the ledgers by condominium, date, owner and month, the month build's
// reads and the trial balance's scratch rows, each index only when it is not there yet; then
// the month build's lines and the chart copy in their indexed forms. An owner's year is read
// through the owner's index by date: a second owner index, by year, made every month's build
// write more index pages the longer the books were.
QList<Op> officeScaleOps()
{
    QList<Op> ops;
    for (const char* i :
         {"IX_ALB_LAKO_KAPCS_ALBLAKO", "IX_KARTON_THAZDATUM", "IX_KARTON_ALBLAKO",
          "IX_ALB_ELOIR_FORG_THAZTHO", "IX_ALB_ELOIR_THO_THAZTHO",
          "IX_FKVKARTON_THAZDATUM", "IX_ALB_ELOIR_THAZ", "IX_SZREND_TEMP_UID", "IX_ALBETETEK_THAZ",
          "IX_JOGVEG_ALKID", "IX_BNK_BNKID", "IX_PZT_PZTID", "IX_BNKSUM_THAZEV"})
        ops << Op::createIfAbsent(index(i));
    ops << alterProcs({"ALB_ELOIR_HAVI_TETELEK", "SZREND_COPY"});
    return ops;
}

// ---- Item numbers: one number once per head ---------------------------------------------
// Two desks could give two items of one head the same number. Every item after the first of
// a number takes the next free number of its head (no row is lost; each change is logged),
// then a unique index keeps the numbers apart.
Op renumberDuplicateItems(const QString& table, const QStringList& head)
{
    return Op::code(QStringLiteral("UPDATE %1 SET TETEL (duplicates)").arg(table),
                    [table, head](Session& s) {
        QStringList notNull, equal;
        for (const QString& c : head + QStringList{QStringLiteral("TETEL")}) {
            notNull << c + QStringLiteral(" IS NOT NULL");
            equal << c + QStringLiteral(" = ?");
        }
        const QString cols = head.join(QStringLiteral(", "));
        const QString ofHead = equal.mid(0, head.size()).join(QStringLiteral(" AND "));
        const RowSet dup = s.select(
            QStringLiteral("SELECT %1, TETEL FROM %2 WHERE %3 GROUP BY %1, TETEL "
                           "HAVING COUNT(*) > 1")
                .arg(cols, table, notNull.join(QStringLiteral(" AND "))));
        for (const QVariantList& g : dup.rows) {
            const RowSet ids = s.select(QStringLiteral("SELECT ID FROM %1 WHERE %2 ORDER BY ID")
                                            .arg(table, equal.join(QStringLiteral(" AND "))),
                                        g);
            const QVariantList headValues = g.mid(0, head.size());
            QString where;
            for (int c = 0; c < head.size(); ++c)
                where += QStringLiteral(" %1=%2").arg(head[c], g[c].toString());
            for (int i = 1; i < ids.size(); ++i) {
                const int next = s.scalar(QStringLiteral("SELECT COALESCE(MAX(TETEL), 0) + 1 "
                                                         "FROM %1 WHERE %2")
                                              .arg(table, ofHead),
                                          headValues)
                                     .toInt();
                s.exec(QStringLiteral("UPDATE %1 SET TETEL = ? WHERE ID = ?").arg(table),
                       {next, ids.rows[i][0]});
                UpdLog(QStringLiteral("1105"), QStringLiteral("%1 ID=%2%3 TETEL %4 -> %5")
                                                   .arg(table, ids.rows[i][0].toString(), where,
                                                        g.last().toString())
                                                   .arg(next));
            }
        }
    });
}

QList<Op> bankItemNumbersUnique()
{
    return {renumberDuplicateItems(QStringLiteral("BNK"), {QStringLiteral("BNKID")}),
            Op::createIfAbsent(index("UQ_BNK_TETEL"))};
}

// The items of mixed vouchers and of cash vouchers; the invoices' items have their key.
QList<Op> itemNumbersUnique()
{
    return {renumberDuplicateItems(QStringLiteral("VEGYEST"),
                                   {QStringLiteral("THAZID"), QStringLiteral("EV"),
                                    QStringLiteral("PARENTID")}),
            Op::createIfAbsent(index("UQ_VEGYEST_TETEL")),
            renumberDuplicateItems(QStringLiteral("PZT"),
                                   {QStringLiteral("PZTID"), QStringLiteral("PBIZ"),
                                    QStringLiteral("TKJEL")}),
            Op::createIfAbsent(index("UQ_PZT_TETEL"))};
}

// The saves that draw a document number lock the row they write first, inside the procedure.
QList<Op> numberRowsLockedFirst()
{
    return alterProcs({"PZTINSERT", "BESZLAF_INSERT", "KISZLAF_INSERT", "BESZLA_STORNO",
                       "KISZLA_STORNO"});
}
// ---- end of the item numbers -----------------------------------------------------------

// Lookups that every save of a cash item, an invoice or a payment makes, which read all
// rows of the condominium (or of the office) without these: a save got slower as the books
// filled, inside the locks that other desks wait for.
QList<Op> savesIndexed()
{
    QList<Op> ops;
    for (const char* i : {"IX_PZTNEV_PZTID", "IX_KARTON_NJBNKID", "IX_PONT_HBEV",
                          "IX_BESZLAF_ID", "IX_KISZLAF_ID"})
        ops << Op::createIfAbsent(index(i));
    return ops;
}

// ---- Invoice payments: a payment clears its invoice -------------------------------------
// A bank or cash item that pays an invoice posts its counter line to the invoice's partner
// account, not by its title; in single-entry books each line goes on the row of its own side.
// The helpers first, then the postings that call them.
QList<Op> invoicePaymentsClear()
{
    return {Op::createOrAlter(proc("FIZETES_ELLENSOR")), Op::createOrAlter(proc("ROVAT_OLDAL")),
            Op::createOrAlter(proc("FIZETES_SZABALY_HIBA")), Op::commit(),
            Op::alter(proc("BNKFKV_UPD")), Op::alter(proc("PZTFKV_UPD"))};
}
// ---- end of the invoice payments -------------------------------------------------------

// ---- Own books: a posting line only on an account of its condominium's books -----------
// Titles are shared by condominiums of both kinds of books; one check on every posting line
// refuses a key of the other kind, and a mixed voucher no longer leaves such an item out.
QList<Op> ownBooksAccounts()
{
    return {Op::createOrAlter(proc("KONYVSZAMLA_HIBA")),
            Op::createOrAlter(proc("FIZETES_SZAMLA_HIBA")), Op::commit(),
            Op::alter(proc("VEGYESFKV_UPD")), Op::createOrAlter(trigger("FKVKARTON_SZAMLA"))};
}
// ---- end of own books ------------------------------------------------------------------

// ---- One key, one meaning: new accounts and rows from one sequence ---------------------
// A title names bare keys, which a single-entry condominium reads as journal-ledger rows and a
// double-entry one as accounts of the chart. New accounts and rows take their keys from one
// sequence that starts above every key of both tables and of their former sequences, so a key
// an office adds is never an account of one kind of books and a row of the other.
QList<Op> sharedKeySequence()
{
    return {Op::createIfAbsent(generator("KONYVSZAMLA_ID_GEN")), Op::commit(),
            Op::sql(QStringLiteral(
                        "EXECUTE BLOCK AS DECLARE K BIGINT; BEGIN "
                        "K = MAXVALUE(COALESCE((SELECT MAX(ID) FROM SZREND), 0), "
                        "COALESCE((SELECT MAX(ID) FROM ROVAT), 0), GEN_ID(SZREND_ID_GEN, 0), "
                        "GEN_ID(ROVAT_ID_GEN, 0)); "
                        "K = GEN_ID(KONYVSZAMLA_ID_GEN, "
                        "MAXVALUE(K - GEN_ID(KONYVSZAMLA_ID_GEN, 0), 0)); END"))
                .label(QStringLiteral("SET GENERATOR KONYVSZAMLA_ID_GEN")),
            Op::alter(proc("SZREND_INSERT")), Op::alter(proc("ROVAT_INSERT"))};
}
// ---- end of one key, one meaning --------------------------------------------------------

// ---- Closed years: nothing is written into a closed year ------------------------------
// One check refuses every charge line, current-account row and posting dated in a closed
// year of its condominium, whoever writes it.
QList<Op> closedYearGuard()
{
    QList<Op> ops{Op::createIfAbsent(exception("LEZART_EV_ERR")), Op::commit(),
                  Op::createOrAlter(proc("LEZART_EV_CHECK")), Op::commit()};
    for (const char* t : {"KARTON_LEZART", "FKVKARTON_LEZART", "FKVBIZ_LEZART",
                          "ALB_ELOIR_FORG_LEZART", "ALB_ELOIR_THO_LEZART"})
        ops << Op::createOrAlter(trigger(t));
    return ops;
}
// ---- end of the closed years -----------------------------------------------------------

Step step1105()
{
    QList<Op> ops;
    for (const Obj& o : {view("FIZETO"), view("BESZLA0"), view("BESZLAALL"), view("KISZLA0"),
                         view("KISZLAALL"), view("LIKVID"), proc("KISZLA_STORNO"),
                         proc("PZT_TETEL_DELETE")})
        ops << Op::drop(o) << Op::create(o);
    // Document references built of ids outgrow 20 characters.
    for (const char* c : {"BIZSZ", "SZLASZAM"})
        ops << widenText("KARTON", c);
    // A view column made of an expression keeps the width it was created with.
    ops << Op::drop(view("ALBELOM")) << Op::create(view("ALBELOM")) << recreateCostPlan();
    ops << ruleSides() << exactAmounts() << officeScaleOps() << bankItemNumbersUnique();
    ops << itemNumbersUnique() << numberRowsLockedFirst() << savesIndexed();
    ops << invoicePaymentsClear() << ownBooksAccounts() << sharedKeySequence();
    // Last: the data fixes above may still write rows of a closed year.
    ops << closedYearGuard();
    return Step(1105, Generation::C, "1.49.4", ops).logSeparator(QStringLiteral(" : "));
}

// ---- Money the database computes, to the fillér ----------------------------------------
// A product or a share of an amount is rounded as the program rounds money (KEREKIT): a
// reading of 10 units at 520 charges 5 200, not 5 199.999999999993, and a payment of 5 200
// leaves a balance of 0. The meter charges written before keep their noise in no open year:
// their current-account rows are rounded once (a closed year's rows stay as they were).
Step step1106()
{
    QList<Op> ops{Op::createIfAbsent(function("KEREKIT")), Op::commit(),
                  Op::alter(trigger("ALB_ORAK_ALLAS_BI")), Op::alter(trigger("ALB_ORAK_ALLAS_BU"))};
    ops << alterProcs({"ALB_ELOIR_HAVI_TETELEK", "ELOIRFKV_UPD", "MEROORAFKV_UPD",
                       "BESZLAFKV_UPD", "KISZLAFKV_UPD", "VEGYEST_JCINSERT", "FIZETES_ELLENSOR",
                       "KTGNT_UPDATE"});
    ops << Op::sql(QStringLiteral(
                       "EXECUTE BLOCK AS DECLARE K INTEGER; BEGIN "
                       "FOR SELECT DISTINCT A.KARTONID FROM ALB_ORAK_ALLAS A "
                       "WHERE A.KARTONID IS NOT NULL INTO :K DO "
                       "UPDATE KARTON R SET R.TFT = KEREKIT(R.TFT, 2) "
                       "WHERE R.ID = :K AND R.TFT <> KEREKIT(R.TFT, 2) AND NOT EXISTS "
                       "(SELECT 1 FROM ZARAS Z WHERE Z.THAZ_ID = R.THAZID "
                       "AND Z.ZEV = EXTRACT(YEAR FROM R.BIZDATUM)); END"))
               .label(QStringLiteral("UPDATE KARTON TFT"));
    return Step(1106, Generation::C, "1.49.4", ops).logSeparator(QStringLiteral(" : "));
}
// ---- end of the money to the fillér -----------------------------------------------------

// ---- Closed years as they were written -------------------------------------------------
// The closed years hold amounts the rules before the rounding wrote (5 199.999999999993 for
// 5 200): a trigger that writes such a row again from its source, as the data check makes
// every one do, rounds it. The guard keeps the stored amount where the new one is the same
// to the fillér, and still refuses every other change.
Step step1107()
{
    QList<Op> ops{Op::createOrAlter(proc("LEZART_OSSZEG")), Op::commit()};
    for (const char* t :
         {"KARTON_LEZART", "FKVKARTON_LEZART", "ALB_ELOIR_FORG_LEZART", "ALB_ELOIR_THO_LEZART"})
        ops << Op::alter(trigger(t));
    return Step(1107, Generation::C, "1.49.4", ops).logSeparator(QStringLiteral(" : "));
}
// ---- end of the closed years as they were written --------------------------------------

// ---- Shares that add up: a posting's shares are running sums ---------------------------
// The rules of 1107 rounded each rule's share of an amount on its own, so shares of 50 + 50 %
// or of thirds missed the amount by a fillér and a document's sides differed. An open year's
// meter lines keep no noise (the current-account rows were rounded by 1106); then every open
// year's document whose sides differ is mended on its own lines by the mended rules, and one
// they cannot mend so (its title's rules changed since) stays as written and is named in the
// log. A closed year stays as it was written.
Step step1108()
{
    const QString openYear = QStringLiteral("NOT EXISTS (SELECT 1 FROM ZARAS Z WHERE Z.THAZ_ID = "
                                            "%1 AND Z.ZEV = EXTRACT(YEAR FROM %2))");
    QList<Op> ops{Op::createOrAlter(proc("MEROORAFKV_SOROK")), Op::commit()};
    ops << alterProcs({"BESZLAFKV_UPD", "KISZLAFKV_UPD", "ELOIRFKV_UPD", "MEROORAFKV_UPD"});
    ops << Op::commit();
    ops << Op::sql(QStringLiteral("UPDATE FKVKARTON K SET K.FT = KEREKIT(K.FT, 2) "
                                  "WHERE K.FT <> KEREKIT(K.FT, 2) AND EXISTS (SELECT 1 FROM "
                                  "ALB_ORAALLAS_THO M WHERE M.FKVBIZ = K.FKVBIZ "
                                  "AND M.THAZID = K.THAZID) AND ") +
                   openYear.arg(QStringLiteral("K.THAZID"), QStringLiteral("K.DATUM")))
               .label(QStringLiteral("UPDATE FKVKARTON FT"));
    ops << Op::code(QStringLiteral("UPDATE FKVKARTON FT (posted again)"),
                    [](Session& s) { mendPostedShares(s, 1108); });
    // A meter month shows the amount it posted once, not its debit and credit added; one left
    // as written keeps its total.
    ops << Op::sql(QStringLiteral("UPDATE ALB_ORAALLAS_THO M SET M.FT = COALESCE((SELECT "
                                  "KEREKIT(MAXVALUE(SUM(K.TFT), SUM(K.KFT)), 2) FROM FKVKARTON K "
                                  "WHERE K.FKVBIZ = M.FKVBIZ), 0) WHERE M.KONYVELT = 1 AND "
                                  "COALESCE((SELECT ABS(SUM(K.TFT) - SUM(K.KFT)) FROM FKVKARTON K "
                                  "WHERE K.FKVBIZ = M.FKVBIZ), 0) < 0.005 AND ") +
                   openYear.arg(QStringLiteral("M.THAZID"), QStringLiteral("M.KONYVDAT")))
               .label(QStringLiteral("UPDATE ALB_ORAALLAS_THO FT"));
    return Step(1108, Generation::C, "1.49.4", ops).logSeparator(QStringLiteral(" : "));
}
// ---- end of the shares that add up -----------------------------------------------------

} // namespace

QList<CatchUp> catchUps()
{
    const auto keeping = [](const QList<Op>& ops) {
        return Step(1109, Generation::C, "1.49.4", ops)
            .keepsVersion()
            .logSeparator(QStringLiteral(" : "));
    };
    return {{Probe::trigger(QStringLiteral("FKVKARTON_SZAMLA"), QStringLiteral("FKVKARTON")),
             keeping(ownBooksAccounts())},
            {Probe::of(generator("KONYVSZAMLA_ID_GEN")), keeping(sharedKeySequence())}};
}

QList<Step> steps1084to1105()
{
    return {
        Step(1084, Generation::B, "0.47.5",
             {Op::drop(view("ALBELOM")), Op::create(view("ALBELOM"))}),
        step1085(),
        step1086(),
        Step(1087, Generation::B, "0.47.8", {Op::triggerPair(Verb::Alter, "BNK_BI", "BNK_AU")}),
        step1088(),
        step1089(),
        step1090(),
        Step(1091, Generation::C, "1.48.1",
             {Op::alter(trigger("ALB_ORAK_ALLAS_BI")), Op::alter(trigger("ALB_ORAK_ALLAS_BU"))}),
        step1092(),
        step1093(),
        Step(1094, Generation::C, "1.48.3", {Op::alter(proc("KISZLAFKV_UPD"))}),
        step1095(),
        Step(1096, Generation::C, "1.48.5",
             {Op::create(trigger("BNKSUM_AD"))
                  .ifAbsent(Probe::trigger(QStringLiteral("BNKSUM_AD"), QStringLiteral("BNKSUM"))),
              Op::alter(proc("VEGYESF_DELETE")), Op::alter(proc("IS_PENZTAR_DUPLICATED"))}),
        Step(1097, Generation::C, "1.48.6",
             alterProcs({"ALB_ORAK_ALLAS_INSERT", "ALB_ORAK_ALLAS_DELETE"})),
        step1098(),
        Step(1099, Generation::C, "1.48.8", {}),
        Step(1100, Generation::C, "1.48.9", {}),
        Step(1101, Generation::C, "1.49.0", {}),
        step1102(),
        step1103(),
        Step(1104, Generation::C, "1.49.3", {Op::drop(view("LIKVID")), Op::create(view("LIKVID"))})
            .logSeparator(QStringLiteral(" : ")),
        step1105(),
        step1106(),
        step1107(),
        step1108(),
    };
}

} // namespace UpgradeSteps

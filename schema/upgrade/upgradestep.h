#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class Session;

// The upgrade steps are data: each step is a record of operations that the runner executes
// under its generation's transaction and failure rules. Object texts come from the object
// files under schema/sql (one text per object, final form); only data fixes carry SQL here.
namespace Upgrade
{

// Error policy of a step.
//  A: a failing statement is ignored unless marked required(); a required failure (or a
//     failing probe, commit or bump) rolls back the open transaction, shows the server's
//     text and stops the chain for this start.
//  B, C: every failing statement is logged ("label: message") and marks the step failed;
//     the work of the other statements is kept, the version stays, "Hiba a frissítés
//     közben! (NNNN)" is shown and the chain stops for this start.
// Transactions: A and B run in one transaction cut by commit() points (A: unless
// noTransaction()); C runs every operation in a transaction of its own, group() shares one.
enum class Generation { A, B, C };

// Object kinds and their folders under schema/sql.
enum class Kind { Table, View, Procedure, Trigger, Index, Generator, Exception, Function, Seed };

struct Obj {
    Kind kind;
    QString name;          // upper case; for seeds the file name without ".sql" ("048_JOG")
    bool baseText = false; // the text under base/<folder>: the form the base holds
};
Obj table(const QString& name);
Obj view(const QString& name);
Obj proc(const QString& name);
Obj trigger(const QString& name);
Obj index(const QString& name);
Obj generator(const QString& name);
Obj exception(const QString& name);
Obj function(const QString& name);
Obj seed(const QString& fileName);
// The object with the base's text (base/<folder>/NAME.sql): the earlier form that the steps
// install until the step that brings the columns of the final text.
Obj baseForm(Obj o);

// First word(s) put in front of an object text.
enum class Verb { Create, Alter, CreateOrAlter, Recreate };

// A probe of the server's system tables: is the object there?
struct Probe {
    enum class On {
        Column,     // rdb$RELATION_FIELDS by relation and field
        Fields,     // rdb$RELATION_FIELDS by relation: the table has columns
        Constraint, // rdb$RELATION_CONSTRAINTS by relation: the table has a constraint
        Relation,   // rdb$RELATIONS: table or view
        View,       // rdb$RELATIONS with a view definition
        Procedure,  // rdb$PROCEDURES
        Trigger,    // rdb$TRIGGERS (and the table when given)
        Index,      // rdb$INDICES
        Generator,  // rdb$GENERATORS
        Exception,  // rdb$EXCEPTIONS
        Function    // rdb$FUNCTIONS
    };
    On on = On::Relation;
    QString name;
    QString detail; // the column of Column, the table of Trigger

    static Probe column(const QString& table, const QString& column);
    static Probe fields(const QString& table);
    static Probe constraints(const QString& table);
    static Probe trigger(const QString& name, const QString& table = {});
    // The probe of an object's own catalogue (Table: rdb$RELATIONS; Seed has none).
    static Probe of(const Obj& o);

    // Throws DbError.
    bool present(Session& s) const;
};

struct OpData;

// One operation of a step. Build them with the factories; refine them with the modifiers
// (each returns a changed copy).
class Op
{
public:
    // --- statements ---
    // A statement as it stands (data fixes). Log label: the statement itself.
    static Op sql(const QString& statement, const QVariantList& binds = {});
    // The object's text from its file with the verb put in
    // front: create(view("KRT")) runs "CREATE VIEW KRT ...". Tables, indexes and generators
    // take their file's statements as they stand (final form); a seed file gives the rows
    // that come with the step's own version. Label: "CREATE VIEW KRT" (seed rows: the row).
    static Op create(const Obj& o);
    static Op alter(const Obj& o);
    static Op createOrAlter(const Obj& o);
    static Op recreate(const Obj& o);
    // "CREATE ..." when the object is absent, "ALTER ..." when present.
    static Op createOrAlterByProbe(const Obj& o);
    // Plain drop: "DROP VIEW KRT" (label the same).
    static Op drop(const Obj& o);
    // The guarded drop as one server-side block (views, tables, procedures):
    // "EXECUTE BLOCK AS BEGIN if (exists(select 1 from rdb$relations where rdb$relation_name =
    // 'FIZETO')) then execute statement 'DROP VIEW FIZETO;'; END". Label "DROP VIEW FIZETO".
    static Op dropBlock(const Obj& o);
    // "ALTER TABLE T ADD C <type>"; without a type the column's definition is taken from the
    // table's file. Label: the statement.
    static Op addColumn(const QString& table, const QString& column, const QString& type = {});
    // The first trigger from its file, then the second made from the same text by replacing
    // the first one's header phrase ("BNK_BI ACTIVE BEFORE INSERT" -> "BNK_AU ACTIVE BEFORE
    // UPDATE"; with the table in CREATE texts). The second's firing clause is secondEvent
    // ("AFTER INSERT"), else the one the pair's file ("-- pair" tag) gives it.
    static Op triggerPair(Verb v, const QString& first, const QString& second,
                          const QString& secondEvent = {});
    // The object's text (or a statement) executed by the procedure RUNSCRIPT, bound as its
    // argument (at most 4096 characters).
    static Op runScript(Verb v, const Obj& o);
    static Op runScriptSql(const QString& statement);
    // Drops the table's unique key constraint under whatever name it has (none: nothing).
    static Op dropUniqueKey(const QString& table);
    // Computed data work; a DbError it throws is the operation's failure.
    static Op code(const QString& label, std::function<void(Session&)> fn);

    // --- shorthands with their guard ---
    static Op createIfAbsent(const Obj& o); // create(o).ifAbsent(Probe::of(o))
    static Op dropIfPresent(const Obj& o);  // drop(o).ifPresent(Probe::of(o))
    static Op addColumnIfAbsent(const QString& table, const QString& column,
                                const QString& type = {});

    // --- structure ---
    // Commit point of a one-transaction step: commit and begin the next transaction.
    static Op commit();
    // Operations that share one transaction in a generation C step (run in order otherwise).
    static Op group(const QList<Op>& ops);
    // Records whether the object is present now, for later ifWasAbsent/ifWasPresent.
    static Op probe(const QString& key, const Probe& p);

    // --- modifiers ---
    Op required() const;               // generation A: a failure ends the step
    Op ifAbsent(const Probe& p) const; // run only when the probe finds nothing
    Op ifPresent(const Probe& p) const;
    Op ifWasAbsent(const QString& key) const; // by an earlier probe(key, ...)
    Op ifWasPresent(const QString& key) const;
    Op atVersion(int version) const;           // two-version steps: only at this version
    Op label(const QString& text) const;       // log label of a failure
    Op logSeparator(const QString& sep) const; // between label and message (": ")

    // The runner's view.
    const OpData& data() const { return *d; }
    static Op fromData(std::shared_ptr<OpData> data);

private:
    explicit Op(std::shared_ptr<OpData> data) : d(std::move(data)) {}
    Op with(const std::function<void(OpData&)>& change) const;
    std::shared_ptr<const OpData> d;
};

// "ALTER PROCEDURE" of each, in order.
QList<Op> alterProcs(const QStringList& names);

// One upgrade step: the versions it accepts, its generation, the version parts it writes
// (prgmain.prgmid.prgsub, e.g. "0.30.5") and its operations in order. The version bump
// ("dbver" = version + 1 and the three parts) closes every step and is always required.
struct Step {
    Step(int version, Generation gen, const QString& parts, const QList<Op>& ops);
    Step& alsoAccepts(int version);
    Step& noTransaction(); // generation A: every statement commits by itself
    Step& logSeparator(const QString& sep);
    // A catch-up of a database at the newest version: the version stays.
    Step& keepsVersion();

    QList<int> versions;
    Generation gen;
    QString prgmain;
    QString prgmid;
    QString prgsub;
    QList<Op> ops;
    bool transaction = true;
    bool bumps = true;
    QString separator = QStringLiteral(": ");
};

// Texts of the objects: schema/sql/<folder>/<NAME>.sql. Tests give a folder of their own.
class ObjectTexts
{
public:
    explicit ObjectTexts(const QString& root = QStringLiteral(":/schema/sql/"));
    // The statements of the object's file in their final form ("-- base only" lines left
    // out); throws StepFault when there is none.
    QStringList statements(const Obj& o) const;
    // The rows of a seed file that come with the step of `version`: the lines tagged
    // "-- since <version>", or every untagged line of a file whose first line carries it.
    QStringList seedRows(const QString& fileName, int version) const;
    // The one statement that defines a view, procedure, trigger, exception or function.
    QString definition(const Obj& o) const;
    // The same as the step of `version` takes it: the lines of later steps left out.
    QString definition(const Obj& o, int version) const;
    // The definition of a table's column as the table's file has it ("INTEGER DEFAULT 0").
    QString columnDefinition(const QString& table, const QString& column) const;

private:
    QString m_root;
    mutable QHash<QString, QStringList> m_cache;
};

// A step refers to an object text that does not exist, or names an object in a way that
// cannot be written into SQL: a fault of the program, never ignored by a step's policy.
class StepFault : public std::runtime_error
{
public:
    explicit StepFault(const QString& what);
    QString text;
};

// Puts the verb in front of a definition ("CREATE OR ALTER VIEW X" -> "ALTER VIEW X";
// ALTER TRIGGER drops the "FOR table" part).
QString withVerb(const QString& definition, Verb v);

} // namespace Upgrade

/*
 * Runs one upgrade step on the program's connection for the one version it accepted. runStep picks
 * that version, builds a StepRun and turns its outcome into the version value for the next step.
 * StepRun walks the step's operations in order: it filters each by version, recorded probe, guard
 * or presence, turns it into statements through resolve and executes them. Failures go through
 * fail, whose effect depends on the generation, and a thrown DbError or StepFault aborts the step
 * with a rollback. Commits go through commit, so a failed commit cannot leave the server
 * transaction open.
 */
#include "schema/upgrade/steprunner.h"

#include "core/applog.h"
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "core/trydb.h"
#include "schema/upgrade/opdata.h"
#include "schema/upgrade/updlog.h"

#include <QRegularExpression>

namespace Upgrade
{

namespace
{

// The hook lives in a function-local static, so setQuietFailureHook and fail share one instance
// from first use; it starts empty, and fail calls it only when it is set.
QuietFailureHook& quietFailureHook()
{
    static QuietFailureHook hook;
    return hook;
}

// One statement ready to run: its SQL, the values bound to its placeholders, and the label that
// logs and failure messages name it by (often the SQL itself).
struct Stmt {
    QString sql;
    QVariantList binds;
    QString label;
};

// The text of the dialog that run shows when statements failed; it carries the accepted version so
// the failed step can be told apart.
QString failureMessage(int version)
{
    return QStringLiteral("Hiba a frissítés közben! (%1)").arg(version);
}

// A readable name for an object operation: the verb words, the kind word and the name joined by
// single spaces. It serves as a statement label.
QString objectLabel(Verb v, const Obj& o)
{
    return verbWords(v) + QLatin1Char(' ') + kindWord(o.kind) + QLatin1Char(' ') + o.name;
}

// The two statements of a trigger pair: the first trigger's text with a normalised header,
// then the same text with the header phrase of the second. The text is the step's: lines of
// later steps left out. The second's firing clause is the given one, else the one its file
// (the pair's one file) gives it.
QList<Stmt> triggerPairStatements(const OpData& d, const ObjectTexts& texts, int version)
{
    // Reads a trigger header, case-insensitively and with optional quotes. Group 1 is the verb, 2
    // the name, 3 the table after FOR (optional, as an ALTER TRIGGER has none), 4 ACTIVE or
    // INACTIVE, 5 BEFORE or AFTER, and 6 the event. Being static, the pattern is compiled once for
    // all calls.
    static const QRegularExpression head(
        QStringLiteral("^(CREATE\\s+OR\\s+ALTER|RECREATE|CREATE|ALTER)\\s+TRIGGER\\s+\"?"
                       "([A-Za-z0-9_$]+)\"?(?:\\s+FOR\\s+\"?([A-Za-z0-9_$]+)\"?)?\\s+"
                       "(?:(ACTIVE|INACTIVE)\\s+)?(BEFORE|AFTER)\\s+(INSERT|UPDATE|DELETE)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    // The firing clause in upper case, built from groups 5 and 6; a header reading "after update"
    // gives "AFTER UPDATE".
    const auto firing = [](const QRegularExpressionMatch& m) {
        return m.captured(5).toUpper() + QLatin1Char(' ') + m.captured(6).toUpper();
    };
    // A firing clause given on the operation wins. Only without one is the second trigger's own
    // definition read, and only its header is used.
    QString event2 = d.secondEvent;
    if (event2.isEmpty()) {
        const auto m2 = head.match(texts.definition(trigger(d.second), version));
        if (m2.hasMatch())
            event2 = firing(m2);
    }
    // Without a firing clause the second statement cannot be written, so the step aborts.
    if (event2.isEmpty())
        throw StepFault(QStringLiteral("Unknown trigger pair %1 / %2").arg(d.text, d.second));
    const QString name2 = checkedName(d.second);
    const QString text = texts.definition(trigger(d.text), version);
    const auto m = head.match(text);
    // An ALTER pair writes no FOR clause, so it needs no table. Any other verb restates the table
    // and so needs the header to name one.
    if (!m.hasMatch() || (m.captured(3).isEmpty() && d.verb != Verb::Alter))
        throw StepFault(QStringLiteral("Cannot read the header of trigger ") + d.text);
    const QString table = m.captured(3).toUpper();
    // Both phrases are built the same way and both say ACTIVE, whatever ACTIVE or INACTIVE the
    // file had. The two statements therefore differ only in name and firing clause.
    const QString forTable = d.verb == Verb::Alter ? QString() : QStringLiteral(" FOR ") + table;
    const QString event1 = firing(m);
    const QString phrase1 = d.text + forTable + QStringLiteral(" ACTIVE ") + event1;
    const QString phrase2 = name2 + forTable + QStringLiteral(" ACTIVE ") + event2;
    const QString first =
        verbWords(d.verb) + QStringLiteral(" TRIGGER ") + phrase1 + text.mid(m.capturedEnd(0));
    // The body after the header is shared. Take a header "CREATE TRIGGER BESZLAF_AU FOR BESZLAF
    // AFTER UPDATE" whose partner's file gives BEFORE INSERT: phrase1 is "BESZLAF_AU FOR BESZLAF
    // ACTIVE AFTER UPDATE" and phrase2 is "BESZLAF_BI FOR BESZLAF ACTIVE BEFORE INSERT", and the
    // second statement swaps one for the other.
    QString second = first;
    second.replace(phrase1, phrase2);
    return {Stmt{first, {}, objectLabel(d.verb, trigger(d.text))},
            Stmt{second, {}, objectLabel(d.verb, trigger(name2))}};
}

// Builds an EXECUTE BLOCK that drops the object only when the system catalogue lists it, so the
// statement succeeds whether or not the object exists. Views and tables share rdb$relations; any
// kind without a catalogue here throws StepFault.
QString dropBlockText(const Obj& o)
{
    QString catalogue;
    QString column;
    switch (o.kind) {
    case Kind::View:
    case Kind::Table:
        catalogue = QStringLiteral("rdb$relations");
        column = QStringLiteral("rdb$relation_name");
        break;
    case Kind::Procedure:
        catalogue = QStringLiteral("rdb$procedures");
        column = QStringLiteral("rdb$procedure_name");
        break;
    case Kind::Trigger:
        catalogue = QStringLiteral("rdb$triggers");
        column = QStringLiteral("rdb$trigger_name");
        break;
    default:
        throw StepFault(QStringLiteral("No guarded drop block for ") + kindWord(o.kind));
    }
    // The name is compared in a quoted literal with the catalogue, which holds unquoted names in
    // upper case, so the checked upper-case form is used. For view fizeto this gives
    // rdb$relation_name = 'FIZETO' and 'DROP VIEW FIZETO;'.
    const QString name = checkedName(o.name);
    return QStringLiteral("EXECUTE BLOCK AS BEGIN if (exists(select 1 from %1 where %2 = '%3')) "
                          "then execute statement 'DROP %4 %3;'; END")
        .arg(catalogue, column, name, kindWord(o.kind));
}

// One offer of a step at one accepted version, built by runStep for a single run. It keeps the
// run's state: whether a statement failed, and the probe results recorded by key.
class StepRun
{
public:
    StepRun(const Step& step, int accepted, const ObjectTexts& texts)
        : m_step(step), m_version(accepted), m_texts(texts), m_s(Session::conn())
    {
    }

    // true: finished and the version raised; false: statements failed (B, C).
    // Throws DbError or StepFault when the step aborts.
    bool run();
    // Rolls back whatever transaction is open; runStep calls it after an abort, before the error
    // is shown.
    void abort();

private:
    // Generation A and B steps run in one transaction split by Commit operations, unless the step
    // turns its transaction off. Generation C never runs in one.
    bool oneTransaction() const { return m_step.gen != Generation::C && m_step.transaction; }
    // Generation C gives each top-level operation a transaction of its own.
    bool perOperation() const { return m_step.gen == Generation::C; }
    // Generation A writes no START and END lines to the upgrade log.
    bool logs() const { return m_step.gen != Generation::A; }
    QString versionText() const { return QString::number(m_version); }

    void runOps(const QList<Op>& ops, bool topLevel, bool required);
    void runOp(const Op& op, bool topLevel, bool required);
    bool applies(const OpData& d);
    void execute(const OpData& d, bool required);
    QList<Stmt> resolve(const OpData& d);
    void fail(const DbError& e, const OpData& d, const QString& label, bool required);
    void commitOwn(const OpData& d, bool required);
    void commit();
    void endFailedTransaction(const QVariant& attachment);
    void bump();

    // Held by reference: the step must outlive the run.
    const Step& m_step;
    const int m_version;
    const ObjectTexts& m_texts;
    // The program's shared connection; endFailedTransaction may close and reopen it in place.
    Session& m_s;
    // Set by fail in generations B and C only. run then keeps the work done, shows the failure and
    // leaves the version where it was.
    bool m_failed = false;
    // Probe answers by key, written by Probe operations and read by applies. Probing a key again
    // overwrites its answer.
    QHash<QString, bool> m_flags;
};

bool StepRun::run()
{
    if (logs())
        UpdLog(versionText(), QStringLiteral("START"));
    // The one transaction is opened up front; each Commit operation inside runOps commits it and
    // opens the next.
    if (oneTransaction())
        m_s.begin();
    runOps(m_step.ops, true, false);
    if (m_failed) {
        // The work of the statements that succeeded stays; the version does not move, so
        // the step runs again at the next start.
        if (m_s.inTransaction())
            commit();
        Dialogs::info(nullptr, failureMessage(m_version));
        UpdLog(versionText(), QStringLiteral("END"));
        return false;
    }
    // The bump needs a transaction. In generation C every operation has already committed its own,
    // so nothing is open here.
    if (!m_s.inTransaction() && (perOperation() || oneTransaction()))
        m_s.begin();
    // A step that does not bump still commits and returns true; runStep then hands on the received
    // value.
    if (m_step.bumps)
        bump();
    if (m_s.inTransaction())
        commit();
    if (logs())
        UpdLog(versionText(), QStringLiteral("END"));
    return true;
}

void StepRun::abort()
{
    if (m_s.inTransaction())
        m_s.rollback();
}

void StepRun::runOps(const QList<Op>& ops, bool topLevel, bool required)
{
    for (const Op& op : ops)
        runOp(op, topLevel, required);
}

void StepRun::runOp(const Op& op, bool topLevel, bool required)
{
    const OpData& d = op.data();
    // A required group makes every operation inside it required, however deep.
    required = required || d.required;
    // Ties an operation to one version of a step that accepts two: an UPDATE marked 1070 is
    // skipped when the same step runs again at 1071.
    if (d.atVersion != 0 && d.atVersion != m_version)
        return;
    switch (d.type) {
    // Outside the one-transaction mode a Commit does nothing, since generation C commits per
    // operation.
    case OpData::Type::Commit:
        if (oneTransaction()) {
            commit();
            m_s.begin();
        }
        return;
    // A probe is recorded before the applies check, so it runs whenever its version matches. Later
    // operations read the stored answer, not the live state.
    case OpData::Type::Probe:
        m_flags.insert(d.key, d.probe.present(m_s));
        return;
    default:
        break;
    }
    if (!applies(d))
        return;
    // Only top-level operations own a transaction; the children of a group run inside the group's.
    const bool own = perOperation() && topLevel;
    if (own)
        m_s.begin();
    if (d.type == OpData::Type::Group)
        runOps(d.children, false, required);
    else
        execute(d, required);
    if (own)
        commitOwn(d, required);
}

bool StepRun::applies(const OpData& d)
{
    // The checks run in order: first a recorded probe answer, then an explicit guard, which
    // decides alone. Only without a guard do generations B and C skip work already done.
    if (!d.wasKey.isEmpty()) {
        auto it = m_flags.constFind(d.wasKey);
        // A condition on a probe that has not run yet breaks the step's order, so the step aborts
        // rather than guess.
        if (it == m_flags.constEnd())
            throw StepFault(QStringLiteral("No probe recorded under ") + d.wasKey);
        if (*it != d.wasWantsPresent)
            return false;
    }
    // A guard replaces the presence checks below even in generations B and C.
    if (d.guard)
        return d.guard->present(m_s) == d.guardWantsPresent;
    // A step that a kill stopped runs again from its beginning over what it committed: its
    // drops of what is gone and its creations of what is there are done already. Generation
    // A lets such failures pass by itself.
    if (m_step.gen != Generation::A && d.obj.kind != Kind::Seed) {
        if (d.type == OpData::Type::Drop)
            return Probe::of(d.obj).present(m_s);
        if (d.type == OpData::Type::Object && d.verb == Verb::Create)
            return !Probe::of(d.obj).present(m_s);
    }
    // For AddColumn the table name sits in text.
    if (m_step.gen != Generation::A && d.type == OpData::Type::AddColumn)
        return !Probe::column(d.text, d.column).present(m_s);
    return true;
}

void StepRun::execute(const OpData& d, bool required)
{
    // A code operation's DbError is handled like a statement's, under the operation's label. Any
    // other exception leaves the step.
    if (d.type == OpData::Type::Code) {
        try {
            d.fn(m_s);
        } catch (const DbError& e) {
            fail(e, d, d.label, required);
        }
        return;
    }
    // resolve runs before any statement, so its StepFault aborts before anything of this operation
    // runs. Within the loop each statement still runs after an earlier one failed, unless fail
    // throws.
    for (const Stmt& st : resolve(d)) {
        try {
            m_s.exec(st.sql, st.binds);
        } catch (const DbError& e) {
            fail(e, d, st.label, required);
        }
    }
}

QList<Stmt> StepRun::resolve(const OpData& d)
{
    using T = OpData::Type;
    // Turns an operation into statements without running them. Only ObjectByProbe and
    // DropUniqueKey read the database to decide; types without statements give an empty list.
    switch (d.type) {
    case T::Sql:
        return {Stmt{d.text, d.binds, d.text}};
    case T::Object:
    case T::ObjectByProbe: {
        const Obj& o = d.obj;
        // Every name except a seed's must be writable as an identifier, and is checked before any
        // text is read; a seed is checked under a fixed word, not its name.
        checkedName(o.kind == Kind::Seed ? QStringLiteral("SEED") : o.name);
        QList<Stmt> out;
        if (o.kind == Kind::Seed) {
            for (const QString& sql : m_texts.seedRows(o.name, m_version))
                out << Stmt{sql, {}, sql};
            return out;
        }
        // Tables, indexes and generators come as one or more statements from their text, each
        // labelled as a creation whatever the operation's verb.
        if (o.kind == Kind::Table || o.kind == Kind::Index || o.kind == Kind::Generator) {
            const QString label = objectLabel(Verb::Create, o);
            for (const QString& sql : m_texts.statements(o))
                out << Stmt{sql, {}, label};
            return out;
        }
        Verb v = d.verb;
        // ObjectByProbe alters an object that is present and creates one that is not; the label
        // follows the chosen verb.
        if (d.type == T::ObjectByProbe)
            v = Probe::of(o).present(m_s) ? Verb::Alter : Verb::Create;
        return {Stmt{withVerb(m_texts.definition(o, m_version), v), {}, objectLabel(v, o)}};
    }
    case T::Drop: {
        const QString sql = QStringLiteral("DROP ") + kindWord(d.obj.kind) + QLatin1Char(' ') +
                            checkedName(d.obj.name);
        if (d.obj.kind == Kind::Seed)
            throw StepFault(QStringLiteral("A seed file cannot be dropped"));
        return {Stmt{sql, {}, sql}};
    }
    case T::DropBlock:
        // The label names a plain DROP, not the block, so logs read alike for both drop kinds.
        return {
            Stmt{dropBlockText(d.obj),
                 {},
                 QStringLiteral("DROP ") + kindWord(d.obj.kind) + QLatin1Char(' ') + d.obj.name}};
    case T::AddColumn: {
        // An empty columnType means the table's text supplies the column's definition.
        const QString type =
            d.columnType.isEmpty() ? m_texts.columnDefinition(d.text, d.column) : d.columnType;
        const QString sql = QStringLiteral("ALTER TABLE %1 ADD %2 %3")
                                .arg(checkedName(d.text), checkedName(d.column), type);
        return {Stmt{sql, {}, sql}};
    }
    case T::TriggerPair:
        return triggerPairStatements(d, m_texts, m_version);
    case T::RunScript:
        // The definition, with its verb set, is passed as a bound parameter to the RUNSCRIPT
        // procedure rather than executed directly.
        return {Stmt{QStringLiteral("EXECUTE PROCEDURE RUNSCRIPT(?)"),
                     {withVerb(m_texts.definition(d.obj, m_version), d.verb)},
                     objectLabel(d.verb, d.obj)}};
    case T::RunScriptSql:
        return {Stmt{QStringLiteral("EXECUTE PROCEDURE RUNSCRIPT(?)"), {d.text}, d.text}};
    case T::DropUniqueKey: {
        // The table is bound in upper case to match the catalogue. The query finds the constraints
        // behind every unique index of the table, primary keys included, and trim removes the
        // padding of the catalogue's CHAR columns.
        const QString table = checkedName(d.text);
        const RowSet rs = m_s.select(
            QStringLiteral("select trim(c.rdb$constraint_name) from rdb$indices i "
                           "join rdb$relation_constraints c on c.rdb$index_name = i.rdb$index_name "
                           "where i.rdb$relation_name = ? and i.rdb$unique_flag = 1"),
            {table});
        // A table without such constraints yields no statements, and the operation does nothing.
        QList<Stmt> out;
        for (const QVariantList& r : rs.rows) {
            const QString sql = QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT %2")
                                    .arg(table, checkedName(r.value(0).toString()));
            out << Stmt{sql, {}, sql};
        }
        return out;
    }
    case T::Code:
    case T::Commit:
    case T::Group:
    case T::Probe:
        break;
    }
    return {};
}

void StepRun::fail(const DbError& e, const OpData& d, const QString& label, bool required)
{
    // The operation's own label wins over the statement's. Every failure is logged here, and
    // generation A marks the ones it lets pass.
    qCWarning(zbUpgrade, "version %s, %s: %s%s", qUtf8Printable(versionText()),
              qUtf8Printable(d.label.isEmpty() ? label : d.label),
              qUtf8Printable(dbErrorLogLine(e)),
              m_step.gen == Generation::A && !required ? " (allowed to fail)" : "");
    // In generation A a required failure is rethrown, so runStep rolls back, shows it and returns
    // "0". Any other failure only reaches the hook, and the step goes on.
    if (m_step.gen == Generation::A) {
        if (required)
            throw e;
        if (quietFailureHook())
            quietFailureHook()(m_version, d.label.isEmpty() ? label : d.label, e.userText());
        return; // allowed to fail
    }
    // Generations B and C note the failure and carry on; run decides at the end.
    m_failed = true;
    // The separator between label and server text is the operation's own, else the step's.
    const QString sep = d.separator.isEmpty() ? m_step.separator : d.separator;
    UpdLog(versionText(), (d.label.isEmpty() ? label : d.label) + sep + e.userText());
}

void StepRun::commitOwn(const OpData& d, bool required)
{
    // Firebird does part of the DDL work at commit: its errors belong to the operation.
    try {
        commit();
    } catch (const DbError& e) {
        // Without a label of its own, a group is named by its first child's label and any other
        // operation by its last statement's.
        QString label = d.label;
        if (label.isEmpty() && d.type == OpData::Type::Group && !d.children.isEmpty())
            label = d.children.first().data().label;
        if (label.isEmpty() && d.type != OpData::Type::Group) {
            const QList<Stmt> st = resolve(d);
            label = st.isEmpty() ? QString() : st.last().label;
        }
        fail(e, d, label, required);
    }
}

void StepRun::commit()
{
    // The attachment id is read before committing, because ending a failed transaction needs it.
    // If even this read fails, the error is rethrown with nothing to clean up.
    QVariant attachment;
    try {
        attachment = m_s.scalar(QStringLiteral("select current_connection from rdb$database"));
        m_s.commit();
    } catch (const DbError&) {
        if (attachment.isValid())
            endFailedTransaction(attachment);
        throw;
    }
}

void StepRun::endFailedTransaction(const QVariant& attachment)
{
    // The driver forgets a transaction whose commit failed, while the server keeps it open
    // with its locks (and the attachment cannot be closed under it). A fresh attachment ends
    // the old one, which rolls that transaction back.
    const QString source = m_s.dataSource();
    // The connection is reopened with the same data source and the program's credentials, and the
    // old attachment is deleted from the new one.
    m_s.close();
    m_s.open(source, dbUser(), dbPassword());
    m_s.exec(QStringLiteral("delete from mon$attachments where mon$attachment_id = ?"),
             {attachment});
}

// Writes dbver as the accepted version plus one, as text, then the step's prgmain, prgmid and
// prgsub values. Step 1070 run at 1071 writes '1072'.
void StepRun::bump()
{
    const QString t = QLatin1String(kGlobalTable);
    m_s.exec(QStringLiteral("UPDATE %1 SET ertek = ? Where nev = 'dbver'").arg(t),
             {QString::number(m_version + 1)});
    // The keys come from this fixed list, so formatting them into the SQL writes only these three
    // names.
    const QList<QPair<const char*, QString>> parts = {
        {"prgmain", m_step.prgmain}, {"prgmid", m_step.prgmid}, {"prgsub", m_step.prgsub}};
    for (const auto& p : parts)
        m_s.exec(QStringLiteral("UPDATE %1 SET ertek = ? Where nev = '%2'")
                     .arg(t, QLatin1String(p.first)),
                 {p.second});
}

} // namespace

// Replaces the hook for every later run; an empty function turns it off.
void setQuietFailureHook(QuietFailureHook hook)
{
    quietFailureHook() = std::move(hook);
}

QString runStep(const Step& step, const QString& received, const ObjectTexts& texts)
{
    // Versions are matched as decimal text, and if several match the last wins. Received "1071"
    // against versions 1070 and 1071 accepts 1071.
    int accepted = 0;
    for (int v : step.versions)
        if (received == QString::number(v))
            accepted = v;
    // A step that does not accept the value passes it on untouched.
    if (accepted == 0)
        return received;
    StepRun run(step, accepted, texts);
    try {
        // Only a bumping step that finished moves the version on. A step that does not bump, or
        // whose statements failed, hands back what it received, so it runs again at the next
        // start.
        return run.run() && step.bumps ? QString::number(accepted + 1) : received;
    } catch (const DbError& e) {
        // After an abort the open transaction is rolled back, the error is shown, and "0" is
        // handed on.
        run.abort();
        showDbError(nullptr, e);
    } catch (const StepFault& f) {
        run.abort();
        Dialogs::error(nullptr, f.text);
    }
    return QStringLiteral("0");
}

} // namespace Upgrade

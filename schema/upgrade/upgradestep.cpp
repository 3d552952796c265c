/*
 * Builds the records that upgrade steps are made of: kinded object names, catalogue probes,
 * operations and steps, and reads object texts from the SQL files. Factories and modifiers fill an
 * OpData held through a shared pointer; each modifier changes a copy, so the Op it is called on
 * keeps its data. A probe becomes a count query on the Firebird system tables, run through a
 * Session. ObjectTexts reads a file's statements once per relative path and caches them, and its
 * other methods pick single statements or parts out of them; withVerb rewrites a definition's
 * leading verb.
 */
#include "schema/upgrade/upgradestep.h"

#include "core/session.h"
#include "schema/dbbuilder.h"
#include "schema/upgrade/opdata.h"

#include <QFile>
#include <QRegularExpression>

namespace Upgrade
{

namespace
{

Obj make(Kind k, const QString& name)
{
    // Seed names keep their case because they are file names; other names are upper-cased to match
    // the catalogue, where unquoted identifiers are stored in upper case.
    return Obj{k, k == Kind::Seed ? name : name.toUpper()};
}

QString folder(Kind k)
{
    // The folder names match those in relPath; the empty string after the switch is reached only
    // for a value outside the enum.
    switch (k) {
    case Kind::Table:
        return QStringLiteral("tables");
    case Kind::View:
        return QStringLiteral("views");
    case Kind::Procedure:
        return QStringLiteral("procedures");
    case Kind::Trigger:
        return QStringLiteral("triggers");
    case Kind::Index:
        return QStringLiteral("indexes");
    case Kind::Generator:
        return QStringLiteral("generators");
    case Kind::Exception:
        return QStringLiteral("exceptions");
    case Kind::Function:
        return QStringLiteral("functions");
    case Kind::Seed:
        return QStringLiteral("seeds");
    }
    return {};
}

// The object's file under schema/sql: base/<folder>/NAME.sql for the base's text.
QString relPath(const Obj& o)
{
    // Example: view("KRT") gives "views/KRT.sql" and baseForm(view("KRT")) gives
    // "base/views/KRT.sql"; the result is relative to the ObjectTexts root.
    return (o.baseText ? QStringLiteral("base/") : QString()) + folder(o.kind) + QLatin1Char('/')
           + o.name + QStringLiteral(".sql");
}

// Comments in front of a statement are not part of its header.
QString stripLeadingComments(const QString& text)
{
    static const QRegularExpression lead(
        QStringLiteral("^(\\s*(--[^\\n]*(\\n|$)|/\\*.*?\\*/))*\\s*"),
        QRegularExpression::DotMatchesEverythingOption);
    QString t = text;
    t.remove(lead);
    return t;
}

// The verbs a header may start with; definedName and withVerb splice this into their patterns as
// capture group 1.
const QString kVerbs = QStringLiteral("CREATE\\s+OR\\s+ALTER|RECREATE|CREATE|ALTER");

// The name that a definition's header gives its object ("CREATE OR ALTER VIEW KRT" -> KRT).
QString definedName(const QString& statement, const QString& kindWord)
{
    // One compiled pattern per kind word, built on first use and kept for the rest of the run.
    static QHash<QString, QRegularExpression> cache;
    auto it = cache.find(kindWord);
    if (it == cache.end()) {
        // Group 2 is the name: an opening quote may precede it, and the name ends at the first
        // character outside [A-Za-z0-9_$]. Example: "RECREATE TABLE \"Foo\" (" gives FOO.
        it = cache.insert(
            kindWord,
            QRegularExpression(
                QStringLiteral("^(%1)\\s+%2\\s+\"?([A-Za-z0-9_$]+)").arg(kVerbs, kindWord),
                QRegularExpression::CaseInsensitiveOption));
    }
    const auto m = it->match(stripLeadingComments(statement));
    // Upper-casing makes the comparison with Obj names, which are upper case, blind to the case
    // written in the file.
    return m.hasMatch() ? m.captured(2).toUpper() : QString();
}

} // namespace

// The returned word goes into definedName's pattern after the verb and into fault messages.
QString kindWord(Kind k)
{
    switch (k) {
    case Kind::Table:
        return QStringLiteral("TABLE");
    case Kind::View:
        return QStringLiteral("VIEW");
    case Kind::Procedure:
        return QStringLiteral("PROCEDURE");
    case Kind::Trigger:
        return QStringLiteral("TRIGGER");
    case Kind::Index:
        return QStringLiteral("INDEX");
    case Kind::Generator:
        return QStringLiteral("GENERATOR");
    case Kind::Exception:
        return QStringLiteral("EXCEPTION");
    case Kind::Function:
        return QStringLiteral("FUNCTION");
    case Kind::Seed:
        return QStringLiteral("SEED");
    }
    return {};
}

QString verbWords(Verb v)
{
    switch (v) {
    case Verb::Create:
        return QStringLiteral("CREATE");
    case Verb::Alter:
        return QStringLiteral("ALTER");
    case Verb::CreateOrAlter:
        return QStringLiteral("CREATE OR ALTER");
    case Verb::Recreate:
        return QStringLiteral("RECREATE");
    }
    return {};
}

QString checkedName(const QString& name)
{
    // A letter, then at most 62 letters, digits, '_' or '$': 63 characters at most. Example:
    // "ix_work" gives "IX_WORK"; "1X" and "A-B" throw.
    static const QRegularExpression ident(QStringLiteral("^[A-Z][A-Z0-9_$]{0,62}$"));
    const QString n = name.toUpper();
    if (!ident.match(n).hasMatch())
        throw StepFault(QStringLiteral("Invalid object name in an upgrade step: ") + name);
    return n;
}

// toStdString gives what() the UTF-8 form; text keeps the QString for Qt callers.
StepFault::StepFault(const QString& what) : std::runtime_error(what.toStdString()), text(what) {}

Obj table(const QString& name)
{
    return make(Kind::Table, name);
}
Obj view(const QString& name)
{
    return make(Kind::View, name);
}
Obj proc(const QString& name)
{
    return make(Kind::Procedure, name);
}
Obj trigger(const QString& name)
{
    return make(Kind::Trigger, name);
}
Obj index(const QString& name)
{
    return make(Kind::Index, name);
}
Obj generator(const QString& name)
{
    return make(Kind::Generator, name);
}
Obj exception(const QString& name)
{
    return make(Kind::Exception, name);
}
Obj function(const QString& name)
{
    return make(Kind::Function, name);
}
// o is taken by value, so the caller's Obj keeps baseText unchanged.
Obj baseForm(Obj o)
{
    o.baseText = true;
    return o;
}
Obj seed(const QString& fileName)
{
    return make(Kind::Seed, fileName);
}

// --- probes ---

Probe Probe::column(const QString& table, const QString& column)
{
    // Both parts are upper-cased here because these probes take plain strings, not an Obj already
    // upper-cased by make.
    return Probe{On::Column, table.toUpper(), column.toUpper()};
}

Probe Probe::fields(const QString& table)
{
    return Probe{On::Fields, table.toUpper(), {}};
}

Probe Probe::constraints(const QString& table)
{
    return Probe{On::Constraint, table.toUpper(), {}};
}

Probe Probe::trigger(const QString& name, const QString& table)
{
    return Probe{On::Trigger, name.toUpper(), table.toUpper()};
}

// Table maps to On::Relation, which also matches a view of that name; only On::View adds the
// view-definition test.
Probe Probe::of(const Obj& o)
{
    switch (o.kind) {
    case Kind::Table:
        return Probe{On::Relation, o.name, {}};
    case Kind::View:
        return Probe{On::View, o.name, {}};
    case Kind::Procedure:
        return Probe{On::Procedure, o.name, {}};
    case Kind::Trigger:
        return Probe{On::Trigger, o.name, {}};
    case Kind::Index:
        return Probe{On::Index, o.name, {}};
    case Kind::Generator:
        return Probe{On::Generator, o.name, {}};
    case Kind::Exception:
        return Probe{On::Exception, o.name, {}};
    case Kind::Function:
        return Probe{On::Function, o.name, {}};
    case Kind::Seed:
        break;
    }
    // Reached only for Kind::Seed: a seed has no catalogue entry, so building the probe fails at
    // once with a StepFault.
    throw StepFault(QStringLiteral("A seed file cannot be probed: ") + o.name);
}

// The query is "select count(*) from <where>", with name always bound first and detail second
// where the condition has a second placeholder. Example: Probe::column("UGYF", "NEV") binds
// {"UGYF", "NEV"}; any count above zero means present.
bool Probe::present(Session& s) const
{
    QString where;
    QVariantList binds{name};
    switch (on) {
    case On::Column:
        where = QStringLiteral("rdb$relation_fields where rdb$relation_name = ? "
                               "and rdb$field_name = ?");
        binds << detail;
        break;
    case On::Fields:
        where = QStringLiteral("rdb$relation_fields where rdb$relation_name = ?");
        break;
    case On::Constraint:
        where = QStringLiteral("rdb$relation_constraints where rdb$relation_name = ?");
        break;
    case On::Relation:
        where = QStringLiteral("rdb$relations where rdb$relation_name = ?");
        break;
    case On::View:
        where = QStringLiteral("rdb$relations where rdb$relation_name = ? "
                               "and rdb$view_blr is not null");
        break;
    case On::Procedure:
        where = QStringLiteral("rdb$procedures where rdb$procedure_name = ?");
        break;
    case On::Trigger:
        where = QStringLiteral("rdb$triggers where rdb$trigger_name = ?");
        // Without a table the trigger name matches on any relation; with one, that relation is
        // required too.
        if (!detail.isEmpty()) {
            where += QStringLiteral(" and rdb$relation_name = ?");
            binds << detail;
        }
        break;
    case On::Index:
        where = QStringLiteral("rdb$indices where rdb$index_name = ?");
        break;
    case On::Generator:
        where = QStringLiteral("rdb$generators where rdb$generator_name = ?");
        break;
    case On::Exception:
        where = QStringLiteral("rdb$exceptions where rdb$exception_name = ?");
        break;
    case On::Function:
        where = QStringLiteral("rdb$functions where rdb$function_name = ?");
        break;
    }
    return s.scalar(QStringLiteral("select count(*) from ") + where, binds).toInt() > 0;
}

// --- operations ---

namespace
{

// The callers' lambdas capture their arguments by reference; fill runs before makeOp returns,
// while those arguments still exist.
Op makeOp(OpData::Type t, const std::function<void(OpData&)>& fill)
{
    auto d = std::make_shared<OpData>();
    d->type = t;
    fill(*d);
    return Op::fromData(std::move(d));
}

} // namespace

// The Op keeps the pointer it is given rather than copying the data.
Op Op::fromData(std::shared_ptr<OpData> data)
{
    return Op(std::move(data));
}

Op Op::with(const std::function<void(OpData&)>& change) const
{
    // The OpData is copied before the change, so the Op this is called on, and any Op sharing its
    // data, keep the old values. Example: base.required() leaves base itself not required.
    auto copy = std::make_shared<OpData>(*d);
    change(*copy);
    return Op(std::move(copy));
}

Op Op::sql(const QString& statement, const QVariantList& binds)
{
    return makeOp(OpData::Type::Sql, [&](OpData& d) {
        d.text = statement;
        d.binds = binds;
    });
}

static Op objectOp(const Obj& o, Verb v)
{
    // No file is read here; the Op records only the object and the verb.
    return makeOp(OpData::Type::Object, [&](OpData& d) {
        d.obj = o;
        d.verb = v;
    });
}

Op Op::create(const Obj& o)
{
    return objectOp(o, Verb::Create);
}
Op Op::alter(const Obj& o)
{
    return objectOp(o, Verb::Alter);
}
Op Op::createOrAlter(const Obj& o)
{
    return objectOp(o, Verb::CreateOrAlter);
}
Op Op::recreate(const Obj& o)
{
    return objectOp(o, Verb::Recreate);
}

Op Op::createOrAlterByProbe(const Obj& o)
{
    // Only the object is stored; the verb comes later from a probe.
    return makeOp(OpData::Type::ObjectByProbe, [&](OpData& d) { d.obj = o; });
}

Op Op::drop(const Obj& o)
{
    return makeOp(OpData::Type::Drop, [&](OpData& d) { d.obj = o; });
}

Op Op::dropBlock(const Obj& o)
{
    return makeOp(OpData::Type::DropBlock, [&](OpData& d) { d.obj = o; });
}

Op Op::addColumn(const QString& table, const QString& column, const QString& type)
{
    // Table and column are upper-cased and the table goes into text; the type stays as written,
    // and an empty one stays empty.
    return makeOp(OpData::Type::AddColumn, [&](OpData& d) {
        d.text = table.toUpper();
        d.column = column.toUpper();
        d.columnType = type;
    });
}

Op Op::triggerPair(Verb v, const QString& first, const QString& second, const QString& secondEvent)
{
    // Both trigger names and the event are upper-cased; the first trigger's name goes into text.
    return makeOp(OpData::Type::TriggerPair, [&](OpData& d) {
        d.verb = v;
        d.text = first.toUpper();
        d.second = second.toUpper();
        d.secondEvent = secondEvent.toUpper();
    });
}

Op Op::runScript(Verb v, const Obj& o)
{
    return makeOp(OpData::Type::RunScript, [&](OpData& d) {
        d.verb = v;
        d.obj = o;
    });
}

Op Op::runScriptSql(const QString& statement)
{
    return makeOp(OpData::Type::RunScriptSql, [&](OpData& d) { d.text = statement; });
}

Op Op::dropUniqueKey(const QString& table)
{
    // Only the table is stored, upper-cased, in text; no constraint name is recorded.
    return makeOp(OpData::Type::DropUniqueKey, [&](OpData& d) { d.text = table.toUpper(); });
}

Op Op::code(const QString& label, std::function<void(Session&)> fn)
{
    return makeOp(OpData::Type::Code, [&](OpData& d) {
        d.label = label;
        d.fn = std::move(fn);
    });
}

// Probe::of throws for a seed, so createIfAbsent(seed(...)) fails when the step list is built, not
// when it runs.
Op Op::createIfAbsent(const Obj& o)
{
    return create(o).ifAbsent(Probe::of(o));
}

Op Op::dropIfPresent(const Obj& o)
{
    return drop(o).ifPresent(Probe::of(o));
}

Op Op::addColumnIfAbsent(const QString& table, const QString& column, const QString& type)
{
    // Probe::column upper-cases both names, so the guard checks the same column that addColumn
    // stores.
    return addColumn(table, column, type).ifAbsent(Probe::column(table, column));
}

Op Op::commit()
{
    // A commit carries only its type.
    return makeOp(OpData::Type::Commit, [](OpData&) {});
}

Op Op::group(const QList<Op>& ops)
{
    // The children are stored as given, each with its own guards and modifiers.
    return makeOp(OpData::Type::Group, [&](OpData& d) { d.children = ops; });
}

Op Op::probe(const QString& key, const Probe& p)
{
    return makeOp(OpData::Type::Probe, [&](OpData& d) {
        d.key = key;
        d.probe = p;
    });
}

Op Op::required() const
{
    return with([](OpData& d) { d.required = true; });
}

// ifAbsent and ifPresent share one guard slot: a later call replaces the earlier guard. Example:
// createIfAbsent(o).ifPresent(p) keeps only p, wanted present.
Op Op::ifAbsent(const Probe& p) const
{
    return with([&](OpData& d) {
        d.guard = p;
        d.guardWantsPresent = false;
    });
}

Op Op::ifPresent(const Probe& p) const
{
    return with([&](OpData& d) {
        d.guard = p;
        d.guardWantsPresent = true;
    });
}

// ifWasAbsent and ifWasPresent likewise share one slot, so the last call decides.
Op Op::ifWasAbsent(const QString& key) const
{
    return with([&](OpData& d) {
        d.wasKey = key;
        d.wasWantsPresent = false;
    });
}

Op Op::ifWasPresent(const QString& key) const
{
    return with([&](OpData& d) {
        d.wasKey = key;
        d.wasWantsPresent = true;
    });
}

Op Op::atVersion(int version) const
{
    return with([&](OpData& d) { d.atVersion = version; });
}

Op Op::label(const QString& text) const
{
    return with([&](OpData& d) { d.label = text; });
}

Op Op::logSeparator(const QString& sep) const
{
    return with([&](OpData& d) { d.separator = sep; });
}

// Names are upper-cased through proc(); an empty list gives no operations.
QList<Op> alterProcs(const QStringList& names)
{
    QList<Op> ops;
    for (const QString& n : names)
        ops << Op::alter(proc(n));
    return ops;
}

// --- steps ---

Step::Step(int version, Generation g, const QString& parts, const QList<Op>& operations)
    : versions{version}, gen(g), ops(operations)
{
    // Exactly three dot-separated parts are required, kept as text: "0.30.5" stores "0", "30",
    // "5", while "1.2" throws.
    const QStringList p = parts.split(QLatin1Char('.'));
    if (p.size() != 3)
        throw StepFault(QStringLiteral("Version parts must read main.mid.sub: ") + parts);
    prgmain = p[0];
    prgmid = p[1];
    prgsub = p[2];
}

Step& Step::alsoAccepts(int version)
{
    // The constructor's version comes first; versions added here follow in call order. The
    // returned reference lets calls chain on the new Step.
    versions << version;
    return *this;
}

Step& Step::noTransaction()
{
    transaction = false;
    return *this;
}

Step& Step::logSeparator(const QString& sep)
{
    separator = sep;
    return *this;
}

Step& Step::keepsVersion()
{
    bumps = false;
    return *this;
}

// --- object texts ---

ObjectTexts::ObjectTexts(const QString& root) : m_root(root)
{
    // The trailing slash lets a relative path be appended directly; the default resource root
    // already ends with one.
    if (!m_root.endsWith(QLatin1Char('/')))
        m_root += QLatin1Char('/');
}

// The cache key is the relative path, so an object's base and final texts are cached apart. Only
// successful reads are cached; a missing file or one that yields no statements throws on every
// call.
QStringList ObjectTexts::statements(const Obj& o) const
{
    const QString rel = relPath(o);
    auto it = m_cache.constFind(rel);
    if (it != m_cache.constEnd())
        return *it;
    QStringList out;
    const QString path = DbBuilder::objectPath(m_root, rel);
    if (!path.isEmpty())
        out = DbBuilder::statements(path, DbBuilder::Kind::New);
    if (out.isEmpty())
        throw StepFault(QStringLiteral("Missing object text: ") + rel);
    m_cache.insert(rel, out);
    return out;
}

// The file is read twice: statements() gives the rows and a raw read finds the tags. A row matches
// a tag when its trimmed text equals the tagged line's text without the trailing semicolons.
QStringList ObjectTexts::seedRows(const QString& fileName, int version) const
{
    const Obj o = seed(fileName);
    const QStringList all = statements(o);
    // The version of each row: its line's "-- since NNNN", else the file's first-line tag.
    QFile f(m_root + QStringLiteral("seeds/") + o.name + QStringLiteral(".sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw StepFault(QStringLiteral("Missing object text: seeds/") + o.name);
    // Group 1 lazily takes the text before the tag, group 2 the four-digit version. Example:
    // "INSERT INTO JOG VALUES (1); -- since 1090" maps "INSERT INTO JOG VALUES (1)" to 1090.
    static const QRegularExpression tag(QStringLiteral("^(.*?)\\s*--\\s*since\\s+(\\d{4})\\s*$"));
    int fileVersion = 0;
    QHash<QString, int> lineVersion;
    bool first = true;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.isEmpty())
            continue;
        const auto m = tag.match(t);
        if (m.hasMatch()) {
            QString stmt = m.captured(1).trimmed();
            // Only a first non-empty line holding nothing but the tag sets the file version; first
            // is cleared after the first non-empty line, tagged or not.
            if (first && stmt.isEmpty())
                fileVersion = m.captured(2).toInt();
            while (stmt.endsWith(QLatin1Char(';')))
                stmt.chop(1);
            if (!stmt.isEmpty())
                lineVersion.insert(stmt.trimmed(), m.captured(2).toInt());
        }
        first = false;
    }
    QStringList out;
    for (const QString& st : all)
        if (lineVersion.value(st.trimmed(), fileVersion) == version)
            out << st;
    return out;
}

// The first statement whose header names the object with its kind's word wins; its leading
// comments are removed.
QString ObjectTexts::definition(const Obj& o) const
{
    const QString word = kindWord(o.kind);
    for (const QString& st : statements(o))
        if (definedName(st, word) == o.name)
            return stripLeadingComments(st);
    throw StepFault(QStringLiteral("No definition of %1 %2 in its file").arg(word, o.name));
}

QString ObjectTexts::definition(const Obj& o, int version) const
{
    // Without a file at that path this falls back to definition(o); otherwise statementsAt reads
    // the text for that version, and the result is not cached.
    const QString path = DbBuilder::objectPath(m_root, relPath(o));
    if (path.isEmpty())
        return definition(o);
    const QString word = kindWord(o.kind);
    for (const QString& st : DbBuilder::statementsAt(path, version))
        if (definedName(st, word) == o.name)
            return stripLeadingComments(st);
    throw StepFault(QStringLiteral("No definition of %1 %2 in its file").arg(word, o.name));
}

QString ObjectTexts::columnDefinition(const QString& table, const QString& column) const
{
    const QString col = column.toUpper();
    for (const QString& st : statements(Obj{Kind::Table, table.toUpper()})) {
        QString t = st;
        // Line comments are removed first so that commas or parentheses inside them do not split
        // the column list.
        t.remove(QRegularExpression(QStringLiteral("--[^\\n]*")));
        if (definedName(t, QStringLiteral("TABLE")) != table.toUpper())
            continue;
        // The first '(' after the header opens the column list; a table statement without one ends
        // the search, which then throws.
        const qsizetype open = t.indexOf(QLatin1Char('('));
        if (open < 0)
            break;
        // The column list, split at the commas outside parentheses.
        int depth = 0;
        QString cur;
        QStringList defs;
        // depth keeps nested parentheses such as NUMERIC(15,2) in one definition; a ')' at depth 0
        // closes the list and its last definition. Top-level commas are not added to any
        // definition.
        for (qsizetype i = open + 1; i < t.size(); ++i) {
            const QChar c = t[i];
            if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')')) {
                if (depth == 0) {
                    defs << cur;
                    break;
                }
                --depth;
            } else if (c == QLatin1Char(',') && depth == 0) {
                defs << cur;
                cur.clear();
                continue;
            }
            cur += c;
        }
        for (const QString& def : defs) {
            // simplified() collapses whitespace, so the name ends at the first space, and quotes
            // are removed from the name only. Example: "\"NEV\"  VARCHAR(40)  NOT NULL" gives
            // "VARCHAR(40) NOT NULL".
            const QString d = def.simplified();
            const qsizetype sp = d.indexOf(QLatin1Char(' '));
            if (sp > 0 && d.left(sp).remove(QLatin1Char('"')).toUpper() == col)
                return d.mid(sp + 1);
        }
    }
    // Reached when no statement of the table's file holds the column in its list.
    throw StepFault(QStringLiteral("No column %1 in the text of table %2").arg(col, table));
}

QString withVerb(const QString& definition, Verb v)
{
    static const QRegularExpression head(
        QStringLiteral("^(%1)\\s+(VIEW|PROCEDURE|TRIGGER|EXCEPTION|FUNCTION)\\b").arg(kVerbs),
        QRegularExpression::CaseInsensitiveOption);
    // Only these five kinds match, so a table, index or generator text throws; the fault shows the
    // text's first 60 characters.
    QString t = stripLeadingComments(definition);
    const auto m = head.match(t);
    if (!m.hasMatch())
        throw StepFault(QStringLiteral("Not a definition: ") + t.left(60));
    // Only the matched verb is replaced, and the whitespace after it stays. Example: "CREATE OR
    // ALTER VIEW KRT AS ..." with Verb::Alter becomes "ALTER VIEW KRT AS ...".
    t.replace(0, m.capturedLength(1), verbWords(v));
    if (v == Verb::Alter &&
        m.captured(2).compare(QStringLiteral("TRIGGER"), Qt::CaseInsensitive) == 0) {
        // ALTER TRIGGER takes no table.
        static const QRegularExpression forTable(
            QStringLiteral(
                "^(ALTER\\s+TRIGGER\\s+\"?[A-Za-z0-9_$]+\"?)\\s+FOR\\s+\"?[A-Za-z0-9_$]+\"?"),
            QRegularExpression::CaseInsensitiveOption);
        // The pattern is anchored at the rewritten start. Example: "ALTER TRIGGER BNK_BI FOR BNK
        // ACTIVE ..." becomes "ALTER TRIGGER BNK_BI ACTIVE ...".
        t.replace(forTable, QStringLiteral("\\1"));
    }
    return t;
}

} // namespace Upgrade

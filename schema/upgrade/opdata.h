#pragma once

#include "schema/upgrade/upgradestep.h"

// What an operation holds; read by the step runner only.
namespace Upgrade
{

struct OpData {
    enum class Type {
        Sql,
        Object,
        ObjectByProbe,
        Drop,
        DropBlock,
        AddColumn,
        TriggerPair,
        RunScript,
        RunScriptSql,
        DropUniqueKey,
        Code,
        Commit,
        Group,
        Probe
    };
    Type type = Type::Sql;
    Obj obj{Kind::Table, {}};
    Verb verb = Verb::Create;
    QString text; // the statement, the table, the first trigger
    QVariantList binds;
    QString column;
    QString columnType;
    QString second;
    QString secondEvent;
    std::function<void(Session&)> fn;
    QList<Op> children;
    QString key;
    Upgrade::Probe probe;

    bool required = false;
    std::optional<Upgrade::Probe> guard;
    bool guardWantsPresent = false;
    QString wasKey;
    bool wasWantsPresent = false;
    int atVersion = 0;
    QString label;
    QString separator;
};

QString kindWord(Kind k);  // "VIEW"
QString verbWords(Verb v); // "CREATE OR ALTER"
// The name in upper case when it can be written into SQL as an identifier; StepFault if not.
QString checkedName(const QString& name);

} // namespace Upgrade

// Document-number ranges: creating a year's ranges and the checks of an edited range.
#include "core/aktctx.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "core/saveretry.h"
#include "core/session.h"
#include "core/trydb.h"

// The transaction is built inside the retried block, so each attempt starts its own and commits
// only after NEW_BIZS has returned.
void Tdm::NewBz(int ev, const QString& tipus, const QString& precode, int firstId, int lastId)
{
    Session& s = Session::conn();
    tryDb(nullptr, [&] {
        retrySave([&] {
            Transaction tr(s);
            s.callProc(QStringLiteral("NEW_BIZS"), {{QStringLiteral("EV"), ev},
                                                    {QStringLiteral("TIPUS"), tipus},
                                                    {QStringLiteral("PRECODE"), precode},
                                                    {QStringLiteral("FIRSTID"), firstId},
                                                    {QStringLiteral("LASTID"), lastId}});
            tr.commit();
        });
    });
}

void Tdm::OpenBizs(const QString& tipus)
{
    // Rows are limited to the current condominium and year from AktThazId and AktEv; a tipus of
    // "P" returns both the PB and the PK range.
    QString sql = QStringLiteral("select THAZID, EV, TIPUS, PRECODE, FIRSTID, LASTID, CURRENTID "
                                 "from BIZS where THAZID = ? and EV = ?");
    QVariantList binds{AktThazId, AktEv};
    if (!tipus.isEmpty()) {
        sql += QStringLiteral(" and TIPUS = ?");
        binds << tipus;
    }
    // The dataset is closed before its command changes, and the new command takes effect when it
    // opens.
    Bizs->close();
    Bizs->setSql(sql + QStringLiteral(" order by THAZID, EV, TIPUS, PRECODE"), binds);
    Bizs->open();
}

void Tdm::NewBzStandard(int ev)
{
    // B and N both use 0 to 1000; the two P ranges share the type and differ only by prefix.
    NewBz(ev, QStringLiteral("S"), QStringLiteral("S"), 100000, 199999);
    NewBz(ev, QStringLiteral("K"), QStringLiteral("K"), 200000, 299999);
    NewBz(ev, QStringLiteral("B"), QStringLiteral("B"), 0, 1000);
    NewBz(ev, QStringLiteral("P"), QStringLiteral("PB"), 10000, 19999);
    NewBz(ev, QStringLiteral("P"), QStringLiteral("PK"), 20000, 29999);
    NewBz(ev, QStringLiteral("V"), QStringLiteral("V"), 30000, 39999);
    NewBz(ev, QStringLiteral("N"), QStringLiteral("N"), 0, 1000);
}

QString Tdm::BizsDesc(const QString& precode)
{
    // Only five prefixes are described; B and N get an empty description.
    if (precode == QLatin1String("S"))
        return QStringLiteral("Beérkezett számlák");
    if (precode == QLatin1String("K"))
        return QStringLiteral("Kimenő számlák");
    if (precode == QLatin1String("PB"))
        return QStringLiteral("Bevételi pénztárbiz.");
    if (precode == QLatin1String("PK"))
        return QStringLiteral("Kiadási pénztárbiz.");
    if (precode == QLatin1String("V"))
        return QStringLiteral("Vegyes bizonylatok");
    return {};
}

QString Tdm::BizsCheck(const QString& tipus, qint64 firstId, qint64 lastId, qint64 currentId)
{
    // The checks run in order and the first failing one is returned. The six-digit limit holds
    // only for types S and K.
    const bool invoice = tipus == QLatin1String("S") || tipus == QLatin1String("K");
    if (invoice && lastId > 999999)
        return QStringLiteral("Csak max. hat jegyű számot adhat meg!");
    if (lastId < firstId)
        return QStringLiteral("Rossz intervallum megadás!");
    // currentId may be one below firstId, meaning no number has been used yet: first 100000 with
    // current 99999 passes, 99998 is refused. A current equal to the last number is allowed.
    if (currentId < firstId - 1)
        return QStringLiteral("A számozás kezdete nem lehet nagyobb az aktuális sorszámnál!");
    if (lastId < currentId)
        return QStringLiteral("A számozás vége nem lehet Kisebb az aktuális sorszámnál!");
    return {};
}

void Tdm::BizsPost(int row, qint64 firstId, qint64 lastId, qint64 currentId)
{
    // The type comes from the stored row, not from the caller, so the check uses the range's real
    // type.
    const QString tipus = Bizs->value(row, QStringLiteral("TIPUS")).toString();
    const QString refusal = BizsCheck(tipus, firstId, lastId, currentId);
    if (!refusal.isEmpty())
        throw BizsRefused(refusal);
    Session& s = Session::conn();
    retrySave([&] {
        Transaction tr(s);
        s.exec(QStringLiteral("update BIZS set FIRSTID = ?, LASTID = ?, CURRENTID = ? "
                              "where THAZID = ? and EV = ? and TIPUS = ? and PRECODE = ?"),
               {firstId, lastId, currentId, Bizs->value(row, QStringLiteral("THAZID")),
                Bizs->value(row, QStringLiteral("EV")), tipus,
                Bizs->value(row, QStringLiteral("PRECODE"))});
        tr.commit();
    });
    // The row is updated only after the commit succeeds; when the save throws, the dataset keeps
    // its old numbers.
    Bizs->setValue(row, QStringLiteral("FIRSTID"), firstId);
    Bizs->setValue(row, QStringLiteral("LASTID"), lastId);
    Bizs->setValue(row, QStringLiteral("CURRENTID"), currentId);
}

/*
 * Brings the open database up to date. It reads the 'dbver' row of the global table and records
 * the program version as 'prgver'. Then it runs the upgrade steps in version order, passing the
 * version each step returns to the next. After that, catch-up steps run for any version they cover
 * whose marker is still missing.
 */
#include "schema/upgrade/dbrestructure.h"

#include "core/dialogs.h"
#include "core/session.h"
#include "schema/upgrade/steprunner.h"
#include "schema/upgrade/steptable.h"

#include <QApplication>
#include <algorithm>

namespace
{

// The hourglass while the steps run, also when an error escapes.
class WaitCursor
{
public:
    // Only a QApplication has a cursor, so m_on also keeps the destructor from restoring a cursor
    // it never set.
    WaitCursor() : m_on(qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~WaitCursor()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
    }

private:
    bool m_on;
};

} // namespace

void DbRestructure::run(const QString& appVersion)
{
    static const QList<Upgrade::Step> steps = UpgradeSteps::all();
    run(appVersion, steps);
    // Catch-ups run after the chain and read the version the chain left.
    catchUp(UpgradeSteps::catchUps());
}

void DbRestructure::catchUp(const QList<UpgradeSteps::CatchUp>& catchUps,
                            const Upgrade::ObjectTexts& texts)
{
    Session& s = Session::conn();
    if (!s.isOpen())
        return;
    const QString version =
        s.scalar(QStringLiteral("SELECT ertek From %1 Where nev = 'dbver'")
                     .arg(QLatin1String(kGlobalTable)))
            .toString();
    // A catch-up runs only when its step lists the current version and its done marker is absent,
    // so running this again skips finished ones.
    for (const UpgradeSteps::CatchUp& c : catchUps)
        if (c.step.versions.contains(version.toInt()) && !c.done.present(s)) {
            WaitCursor wait;
            Upgrade::runStep(c.step, version, texts);
        }
}

QList<const Upgrade::Step*> DbRestructure::chain(const QList<Upgrade::Step>& steps)
{
    QList<const Upgrade::Step*> sorted;
    for (const Upgrade::Step& s : steps)
        sorted << &s;
    // Each step needs at least one version; the stable sort keeps list order among steps with the
    // same first version.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Upgrade::Step* a, const Upgrade::Step* b) {
                         return a->versions.first() < b->versions.first();
                     });
    QList<const Upgrade::Step*> calls;
    // A step is called once per version it lists: versions {1031, 1032} give two calls in a row,
    // the second taking the first's result.
    for (const Upgrade::Step* s : sorted)
        for (qsizetype i = 0; i < s->versions.size(); ++i)
            calls << s;
    return calls;
}

void DbRestructure::run(const QString& appVersion, const QList<Upgrade::Step>& steps,
                        const Upgrade::ObjectTexts& texts)
{
    Session& s = Session::conn();
    const QString global = QLatin1String(kGlobalTable);
    const RowSet ver =
        s.select(QStringLiteral("SELECT ertek From %1 Where nev = 'dbver'").arg(global));
    if (ver.isEmpty())
        throw DbError(QStringLiteral("No 'dbver' row in GLOBAL"));
    const QString version = ver.rows[0][0].toString();
    // An empty version stops before 'prgver' is written or any step runs.
    if (version.isEmpty()) {
        Dialogs::error(nullptr, QStringLiteral("Rossz Adatbázis verzió"));
        return;
    }

    // The statement commits by itself: no transaction of the upgrade is open here.
    const RowSet prg =
        s.select(QStringLiteral("SELECT ertek From %1 Where nev = 'prgver'").arg(global));
    // Inserts the 'prgver' row when missing, otherwise updates it.
    if (prg.isEmpty())
        s.exec(QStringLiteral("INSERT into %1 (nev,ertek) VALUES ('prgver', ?)").arg(global),
               {appVersion});
    else
        s.exec(QStringLiteral("UPDATE %1 SET ertek = ? WHERE nev = 'prgver'").arg(global),
               {appVersion});

    {
        WaitCursor wait;
        QString value = version;
        for (const Upgrade::Step* step : chain(steps))
            value = Upgrade::runStep(*step, value, texts);
    }

    // A step may leave the session closed; the queued quit then runs once control is back in the
    // event loop.
    if (!s.isOpen())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
}

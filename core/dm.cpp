/*
 * Runs the program's start against the database and holds the hooks that start can be given.
 * DataModuleCreate reads the start configuration and lets the user pick among several configured
 * databases. It then opens the shared session and runs the installed upgrade unless the first
 * argument is -NOUPDATE. Next it reads the rights switch and asks for a login when that is on,
 * opens the start datasets, reads two numeric settings and asks before a second copy runs on the
 * same database. The upgrade, database-choice and instance-name hooks live in function-local
 * statics set through Tdm's static setters, so they can be installed before any Tdm exists.
 * Database errors at start set StartFailed instead of leaving DataModuleCreate.
 */
#include "core/dm.h"

#include "core/aktctx.h"
#include "core/appdirs.h"
#include "core/applog.h"
#include "core/dataset.h"
#include "core/deskcontext.h"
#include "core/dialogs.h"
#include "core/fbenv.h"
#include "core/frmdbval.h"
#include "core/frmsend.h"
#include "core/ownprocesses.h"
#include "core/session.h"
#include "core/startconfig.h"
#include "core/trydb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <unistd.h>

namespace {
// Each accessor returns a function-local static that the matching setter writes and the start
// reads; an empty function means no hook is installed.
std::function<void()>& upgradeFunction()
{
    static std::function<void()> f;
    return f;
}
std::function<int(const QStringList&)>& chooseFunction()
{
    static std::function<int(const QStringList&)> f;
    return f;
}
QString& instanceName()
{
    static QString n;
    return n;
}

// Without a scripted chooser the dialog is shown modally and its SelectedIndex returned; the
// caller range-checks it, so a negative or too large index keeps the first database.
int chooseDatabase(const QStringList& items)
{
    if (chooseFunction())
        return chooseFunction()(items);
    TfrmDBVal dlg(items);
    dlg.exec();
    return dlg.SelectedIndex;
}

// A whole number as the start-up reads it from a setting; anything else fails the start.
int settingAsInt(const QString& name, const QString& text)
{
    bool ok = false;
    // Surrounding blanks are allowed, so " 12 " gives 12; "12a" or an empty text throws, and the
    // start's outer catch reports it as an open failure.
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw DbError(QStringLiteral("'%1' is not a valid integer value (%2)").arg(text, name));
    return v;
}

} // namespace

Tdm::Tdm(QObject* parent) : QObject(parent) {}

Tdm::~Tdm()
{
    DataModuleDestroy();
}

void Tdm::setUpgradeFunction(std::function<void()> f)
{
    upgradeFunction() = std::move(f);
}

void Tdm::setChooseDatabaseFunction(std::function<int(const QStringList&)> f)
{
    chooseFunction() = std::move(f);
}

void Tdm::setInstanceName(const QString& name)
{
    instanceName() = name;
}

void Tdm::DbRestructure()
{
    if (upgradeFunction())
        upgradeFunction()();
}

QString Tdm::GetAppVersion() const
{
    // The product version without its leading "0." and the closing parenthesis.
    const QString v = QStringLiteral(ZB_VERSION_TEXT).trimmed();
    // mid(2, size - 3) drops two leading characters and the last one, so a text of the form "0.X)"
    // gives "X".
    return v.mid(2, v.size() - 3);
}

namespace
{

// The ids of this user's processes whose executable has the given name (any case).
QSet<qint64> ownProcesses(const QString& name)
{
    QSet<qint64> pids;
    for (const OwnProcesses::Process& p : OwnProcesses::list())
        if (!p.name.isEmpty() && p.name.compare(name, Qt::CaseInsensitive) == 0)
            pids.insert(p.pid);
    return pids;
}

} // namespace

int Tdm::CountRunningProcesses(const QString& name)
{
    return int(ownProcesses(name).size());
}

int Tdm::CountRunningOnDatabase(const QString& name)
{
    const QSet<qint64> own = ownProcesses(name);
    // Every program names its process in a context variable of its attachment (embedded and
    // over the network alike); a process of the same name elsewhere is on another database.
    try {
        const RowSet rs = Session::conn().select(
            QStringLiteral("select distinct mon$variable_value from mon$context_variables "
                           "where mon$variable_name = ?"),
            {QString::fromLatin1(kDeskContext)});
        // Each own process counts at most once: the break stops at its first matching attachment
        // row, even when several rows carry its value.
        int n = 0;
        for (qint64 pid : own) {
            for (const QVariantList& r : rs.rows) {
                if (r[0].toString() == deskContextValue(pid)) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    } catch (const DbError& e) {
        logDbError(e, nullptr, "Tdm::CountRunningOnDatabase");
        // When the monitoring query fails, every own process of that name is counted, so the
        // "already running" question can still be asked.
        return int(own.size());
    }
}

void Tdm::DataModuleCreate(const QStringList& args)
{
    StartFailed = false;
    // value(0) gives an empty string when there are no arguments, so the upgrade then runs.
    const QString firstArg = args.value(0);
    // The start has a busy window of its own; the shared one belongs to the main window.
    auto* busy = new TFrmsend;
    busy->setDesc(QStringLiteral("Dolgozom..."));
    // busy is captured by reference and nulled after delete, so a later call deletes nothing.
    auto closeBusy = [&busy] {
        delete busy;
        busy = nullptr;
    };
    try {
        busy->showBusy();

        StartConfig cfg = StartConfig::read(AppDirs::iniPath());
        // A non-empty problem text ends the start before any connection is made; the busy window
        // is closed before the two error boxes appear.
        if (const QString why = cfg.problem(AppDirs::iniPath()); !why.isEmpty()) {
            qCWarning(zbApp, "no database configured: %s", qUtf8Printable(AppDirs::iniPath()));
            StartFailed = true;
            closeBusy();
            Dialogs::error(nullptr, QStringLiteral("Adatbázis nyitási hiba!"));
            Dialogs::error(nullptr, why);
            return;
        }
        QString root = cfg.root;
        DbSavePath = cfg.savePath;
        SavePathDay = cfg.savePathDay;
        SavePathWeek = cfg.savePathWeek;
        SavePathMonth = cfg.savePathMonth;
        DbPath = root;

        if (!cfg.roots.isEmpty()) {
            // The primary root, save path and description go first, so index 0 is the configured
            // database: with roots [B, C] the list becomes [A, B, C] and choosing 2 opens C. A
            // chosen root without its own save path keeps the primary one.
            cfg.roots.prepend(root);
            cfg.savePaths.prepend(DbSavePath);
            cfg.descriptions.prepend(cfg.description);
            const int i = chooseDatabase(cfg.descriptions.isEmpty() ? cfg.roots : cfg.descriptions);
            if (i >= 0 && i < cfg.roots.size()) {
                root = cfg.roots[i];
                if (i < cfg.savePaths.size())
                    DbSavePath = cfg.savePaths[i];
            }
        }

        Session& s = Session::conn();
        s.close();
        setupFirebirdEnvironment();
        // DbPath first holds the configured root and is replaced here by the data source built for
        // the chosen root, after the environment setup.
        DbPath = dataSourceFor(root);
        s.open(DbPath, dbUser(), dbPassword());

        // The log is removed on every start, with -NOUPDATE as well; the switch itself is matched
        // in any case.
        QFile::remove(AppDirs::filePath(QStringLiteral("dbupd.log")));
        if (firstArg.toUpper() != QLatin1String("-NOUPDATE"))
            DbRestructure();

        JogKellBe = false;
        try {
            const RowSet rs = s.select(QStringLiteral("SELECT ertek From ") + QLatin1String(kGlobalTable)
                                       + QStringLiteral(" Where nev = 'jogkell'"));
            bool ok = false;
            if (!rs.isEmpty())
                JogKellBe = rs.rows[0][0].toString().trimmed().toDouble(&ok) == 1 && ok;
        } catch (const DbError& e) {
            logDbError(e, nullptr, "Tdm::DataModuleCreate");
            JogKellBe = false;
        }
        AktUserId = 1;

        // A refused or cancelled login closes the connection and ends the start without a message
        // here.
        if (JogKellBe && !LoginCheck()) {
            s.close();
            StartFailed = true;
            closeBusy();
            return;
        }

        try {
            openStartDatasets();
        } catch (const DbError& e) {
            logDbError(e, nullptr, "Tdm::DataModuleCreate");
            // A failure of the start datasets marks the start failed but still reads the settings
            // and runs the instance check.
            StartFailed = true;
        }

        // A missing setting is inserted with its default; a failed insert is ignored.
        auto intSetting = [&s](const QString& name, int def) {
            const QString g = QLatin1String(kGlobalTable);
            const RowSet rs = s.select(QStringLiteral("select ertek from ") + g + QStringLiteral(" where nev=?"), {name});
            // A stored value that is not a whole number throws from settingAsInt and fails the
            // whole start through the outer catch.
            if (!rs.isEmpty())
                return settingAsInt(name, rs.rows[0][0].toString());
            try {
                s.exec(QStringLiteral("insert into ") + g + QStringLiteral(" (nev,ertek) values(?,?)"),
                       {name, QString::number(def)});
            } catch (const DbError& e) {
                logDbError(e, nullptr, "default of a setting");
            }
            return def;
        };
        RepBalMargo = intSetting(QStringLiteral("balmargo"), 10);
        // A left margin up to 10 gives a right margin of 10; above that, 20 minus the left, not
        // below 0: left 14 gives 6, left 25 gives 0.
        RepJobbMargo = RepBalMargo <= 10 ? 10 : std::max(0, 20 - RepBalMargo);
        KerekitesBe = intSetting(QStringLiteral("kerekites"), 0);
    } catch (const DbError& e) {
        logDbError(e, nullptr, "database opened at start");
        StartFailed = true;
        closeBusy();
        Dialogs::error(nullptr, QStringLiteral("Adatbázis nyitási hiba!"));
        Dialogs::error(nullptr, dbFailureText(e.serverText()));
        return;
    }
    closeBusy();

    const QString self = instanceName().isEmpty()
                             ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                             : instanceName();
    // The count includes this process, so more than one means another copy on this database;
    // answering No fails the start and closes the connection.
    if (CountRunningOnDatabase(self) > 1) {
        if (!Dialogs::yesNo(nullptr, QStringLiteral("A ZEMBOLITE program már fut! El akarja indítani mégegyszer?"))) {
            StartFailed = true;
            Session::conn().close();
        }
    }
}

void Tdm::DataModuleDestroy()
{
    // Also runs from the destructor, so it may run twice: closing the session and clearing the
    // login name and password again is repeated work.
    if (tblZevek)
        tblZevek->close();
    Session::conn().close();
    AktLoginNev.clear();
    AktJelszo.clear();
}

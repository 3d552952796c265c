#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class Dataset;
class QWidget;

// The data module: start-up of the program, the one connection, the shared datasets and
// the data-module services (rights check, number ranges...). One instance, `dm`.
class Tdm : public QObject
{
    Q_OBJECT
public:
    explicit Tdm(QObject* parent = nullptr);
    ~Tdm() override;

    // --- start-up ---
    // Runs the whole start (configuration, connection, upgrade, login, start datasets,
    // settings, single instance). args: the command line without the program name.
    void DataModuleCreate(const QStringList& args);
    void DataModuleDestroy();
    QString GetAppVersion() const;
    static int CountRunningProcesses(const QString& name);

    bool StartFailed = false;
    QString DbPath;
    QString DbSavePath;
    QString SavePathDay;
    QString SavePathWeek;
    QString SavePathMonth;

    // The schema upgrade of subsystem 2, installed by the program entry (the core does not
    // link the schema library). Errors it does not handle itself escape as exceptions.
    static void setUpgradeFunction(std::function<void()> f);
    void DbRestructure();

    // --- login and rights ---
    // Shows the login dialog and checks the employee; false when refused or cancelled.
    bool LoginCheck();
    bool get_all_jog(int n);

    // --- shared datasets ---
    void openStartDatasets();
    Dataset* Tbl = nullptr;       // current condominiums
    Dataset* Years = nullptr;     // business years
    Dataset* tblZevek = nullptr;  // closed years

    // The database choice at start: shows TfrmDBVal and returns its SelectedIndex. Tests
    // replace the dialog.
    static void setChooseDatabaseFunction(std::function<int(const QStringList& items)> f);
    // Executable name the single-instance check counts (the program's own by default).
    static void setInstanceName(const QString& name);
};

// The data module of the running program.
inline Tdm* dm = nullptr;

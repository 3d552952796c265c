#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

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
    // This user's processes of the program's name; of them, those attached to the open
    // database (the "already running" question counts these).
    static int CountRunningProcesses(const QString& name);
    static int CountRunningOnDatabase(const QString& name);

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

    // Shared datasets on the connection (created closed; windows open and re-query them).
    Dataset* qryTemp = nullptr; // scratch query: each user sets its own command
    Dataset *Szrend_View = nullptr, *Nfk_view = nullptr, *Afa_view = nullptr, *Me_View = nullptr,
            *Termek_View = nullptr, *Jogcim_view = nullptr, *Seged = nullptr, *Bankok = nullptr,
            *Kamatlab = nullptr, *Sajat_Bankok_View = nullptr, *Bankszamlatipus_View = nullptr,
            *Rovat = nullptr, *Penztarak_View = nullptr, *Dijtipus_View = nullptr,
            *Partnerek = nullptr, *tevekenyseg = nullptr, *JogcimTipus = nullptr, *Tkjel = nullptr,
            *Ktgnem = nullptr, *KtgNTip = nullptr, *KtgTip = nullptr;
    Dataset* Bizs = nullptr; // number ranges: edited through BizsPost only

    // --- number ranges (dm_bizs.cpp) ---
    // Creates the range for every condominium that lacks it; errors are shown, not raised.
    void NewBz(int ev, const QString& tipus, const QString& precode, int firstId, int lastId);
    // The seven ranges every year gets (S, K, B, PB, PK, V, N), each call on its own; a
    // failing one is shown and the rest still run.
    void NewBzStandard(int ev);
    // Description of a prefix ("Beérkezett számlák"...), empty for others.
    static QString BizsDesc(const QString& precode);
    // The checks of an edited range: empty when it may be written, else the refusal.
    static QString BizsCheck(const QString& tipus, qint64 firstId, qint64 lastId,
                             qint64 currentId);
    // Writes the edited numbers of the row of Bizs; throws BizsRefused with the refusal
    // text, DbError when the database refuses.
    void BizsPost(int row, qint64 firstId, qint64 lastId, qint64 currentId);
    // Points Bizs at the ranges of the current condominium and year, only those of `tipus`
    // when one is given, and opens it; throws DbError.
    void OpenBizs(const QString& tipus = {});
    // Ranges are never added or removed through the dataset.
    bool BizsBeforeInsert() const { return false; }
    bool BizsBeforeDelete() const { return false; }

    // The database choice at start: shows TfrmDBVal and returns its SelectedIndex. Tests
    // replace the dialog.
    static void setChooseDatabaseFunction(std::function<int(const QStringList& items)> f);
    // Executable name the single-instance check counts (the program's own by default).
    static void setInstanceName(const QString& name);

private:
    // The shared datasets exist from construction on; declared last so that it runs after
    // the members above are initialised.
    bool createDatasets();
    bool m_datasetsCreated = createDatasets();
};

// A refused post of an edited number range; text() is what the user sees.
class BizsRefused : public std::runtime_error
{
public:
    explicit BizsRefused(const QString& text)
        : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// The data module of the running program.
inline Tdm* dm = nullptr;

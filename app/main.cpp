#include "cashbank/cashbankcommands.h"
#include "core/applog.h"
#include "core/controls/windowrules.h"
#include "core/dberror.h"
#include "core/dm.h"
#include "core/fbenv.h"
#include "core/frmmain.h"
#include "core/qttranslations.h"
#include "core/reconnect.h"
#include "core/termination.h"
#include "documents/documentscommands.h"
#include "importexport/importcommands.h"
#include "maintenance/maintwindows.h"
#include "maintenance/workfolder.h"
#include "masterdata/masterdatacommands.h"
#include "register/frmfelugro.h"
#include "register/registercommands.h"
#include "reports/reportcommands.h"
#include "schema/upgrade/dbrestructure.h"

#include <QApplication>
#include <QLocale>

namespace
{

int run(QApplication& app)
{
    Tdm::setUpgradeFunction([] { DbRestructure::run(dm->GetAppVersion()); });
    // Before the first connection: a database a killed maintenance moved aside goes back.
    WorkFolder::removeLeftoversAtStart();
    dm = new Tdm;
    dm->DataModuleCreate(app.arguments().mid(1));
    // A termination signal during the start (the upgrade, the login) ends it without error.
    if (dm->StartFailed || Termination::requested()) {
        delete dm;
        dm = nullptr;
        return Termination::requested() ? 0 : 1;
    }
    int rc = 0;
    {
        TFrmMain::registerCoreWindows();
        TFrmMain frm;
        frmFelugro = new TfrmFelugro;
        frm.show();
        rc = app.exec();
        delete frmFelugro;
    }
    delete dm;
    dm = nullptr;
    return Termination::requested() ? 0 : rc;
}

} // namespace

int main(int argc, char** argv)
{
    Termination::install();
    useHungarianSystemDates();
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Zembolite"));
    app.setOrganizationName(QStringLiteral("ZEMBOLITE"));
    AppLog::install();
    qCInfo(zbApp, "program started, version %s", ZB_VERSION_TEXT);
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    installQtTranslations(app);
    WindowRules::install();
    qCInfo(zbApp, "window rules: %s",
           qPrintable(WindowRules::installed().join(QStringLiteral(", "))));
    // Before the first connection: the embedded engine's configuration.
    setupFirebirdEnvironment();
    registerMasterdataCommands();
    registerRegisterCommands();
    registerMaintenanceWindows();
    registerReportCommands();
    registerSchemaImportCommands();
    registerCashbankCommands();
    registerDocumentsCommands();
    Reconnect::install();
    try {
        return run(app);
    } catch (const DbError&) {
        // A job that the end of the program stopped, unwinding past its window.
        if (!Termination::requested())
            throw;
        Termination::finish();
        return 0;
    }
}

// zembolite-setup: installs the program from the folder it is started from.
#include "core/applog.h"
#include "core/qttranslations.h"
#include "setup/frmmain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    useHungarianSystemDates();
    QApplication app(argc, argv);
    AppLog::install();
    qCInfo(zbApp, "setup started, version %s", ZB_VERSION_TEXT);
    installQtTranslations(app);
    Setup::TfrmMain w;
    w.show();
    return app.exec();
}

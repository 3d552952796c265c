// Creates a new database file from the object files:
//   zembolite-mkdb --new [--bare] FILE | --base FILE
// A new database holds no condominium: the program asks for the first one at its start. It
// comes with the code lists a new office starts with (chart of accounts, legal titles, VAT
// keys...); --bare leaves them out (the template of the tests).
#include "core/dberror.h"
#include "core/fbenv.h"
#include "schema/dbbuilder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

namespace {

QtMessageHandler previousHandler = nullptr;

// The driver reports every DDL statement as of unknown type; that is noise here.
void quietHandler(QtMsgType type, const QMessageLogContext& ctx, const QString& msg)
{
    if (msg.startsWith(QLatin1String("numRowsAffected:")))
        return;
    if (previousHandler)
        previousHandler(type, ctx, msg);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    previousHandler = qInstallMessageHandler(quietHandler);
    QStringList args = app.arguments();
    QTextStream err(stderr);
    const bool bare =
        args.size() == 4 && args[1] == QLatin1String("--new") && args[2] == QLatin1String("--bare");
    if (bare)
        args.removeAt(2);
    if (args.size() != 3
        || (args[1] != QLatin1String("--new") && args[1] != QLatin1String("--base"))) {
        err << "usage: zembolite-mkdb --new [--bare] FILE | --base FILE\n";
        return 2;
    }
    if (QFile::exists(args[2])) {
        err << "file exists: " << args[2] << "\n";
        return 2;
    }
    const bool base = args[1] == QLatin1String("--base");
    setupFirebirdEnvironment();
    try {
        DbBuilder::createDatabase(args[2], base ? DbBuilder::Kind::Base : DbBuilder::Kind::New,
                                  !base && !bare);
    } catch (const DbError& e) {
        err << "error: " << e.serverText() << "\n";
        QFile::remove(args[2]);
        return 1;
    }
    return 0;
}

// Creates a new database file from the object files:
//   zembolite-mkdb --new|--base FILE [--starter NAME]
// --starter adds one managed condominium, so a new installation can open its main window
// before the condominium window exists.
#include "core/dberror.h"
#include "core/fbenv.h"
#include "core/session.h"
#include "core/workdate.h"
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
    const QStringList args = app.arguments();
    QTextStream err(stderr);
    const bool starter = args.size() == 5 && args[3] == QLatin1String("--starter");
    if ((args.size() != 3 && !starter)
        || (args[1] != QLatin1String("--new") && args[1] != QLatin1String("--base"))) {
        err << "usage: zembolite-mkdb --new|--base FILE [--starter NAME]\n";
        return 2;
    }
    if (QFile::exists(args[2])) {
        err << "file exists: " << args[2] << "\n";
        return 2;
    }
    setupFirebirdEnvironment();
    try {
        DbBuilder::createDatabase(args[2], args[1] == QLatin1String("--base") ? DbBuilder::Kind::Base
                                                                              : DbBuilder::Kind::New);
        if (starter) {
            Session& s = Session::conn();
            s.open(args[2], dbUser(), dbPassword());
            Transaction tr(s);
            s.exec(QStringLiteral("insert into THAZ (ID, KOD, NEV, FKV_TIPUS, KEZELES_KEZD, KEZELES_VEGE, LKSZ) "
                                  "values (gen_id(THAZ_ID_GEN, 1), '001', ?, 0, ?, '1899.12.30', 0)"),
                   {args[4], WorkDate::today()});
            tr.commit();
            s.close();
        }
    } catch (const DbError& e) {
        err << "error: " << e.serverText() << "\n";
        QFile::remove(args[2]);
        return 1;
    }
    return 0;
}

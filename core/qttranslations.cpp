#include "core/qttranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

namespace
{

Q_LOGGING_CATEGORY(lcTranslations, "zembolite.translations")

} // namespace

bool installQtTranslations(QCoreApplication& app)
{
    auto* t = new QTranslator(&app);
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!t->load(QLocale(QLocale::Hungarian, QLocale::Hungary), QStringLiteral("qtbase"),
                 QStringLiteral("_"), dir)) {
        qCWarning(lcTranslations) << "no Hungarian Qt translations in" << dir;
        delete t;
        return false;
    }
    return app.installTranslator(t);
}

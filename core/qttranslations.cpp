#include "core/qttranslations.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTranslator>

#include <optional>

namespace
{

Q_LOGGING_CATEGORY(lcTranslations, "zembolite.translations")

// The texts of Qt's dialogs that Qt's Hungarian catalogue leaves in English.
class MissingQtTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* = nullptr,
                      int = -1) const override
    {
        struct Text {
            const char* context;
            const char* source;
            const char* hungarian;
        };
        static const Text texts[] = {
            {"QPrintSettingsOutput", "Pages", "Oldalak"},
            {"QPrintSettingsOutput",
             "Specify pages or ranges separated by commas. Ranges are specified by two numbers "
             "separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
             "Oldalak vagy tartományok vesszővel elválasztva; a tartomány két, kötőjellel "
             "elválasztott szám. Pl. a 3,5-7,9 a 3., 5., 6., 7. és 9. oldalt nyomtatja."},
            {"QPrintSettingsOutput", "Double Sided Printing", "Kétoldalas nyomtatás"},
            {"QPrintSettingsOutput", "Off", "Nincs"},
            {"QPrintSettingsOutput", "Long side binding", "Kötés a hosszú oldalon"},
            {"QPrintSettingsOutput", "Short side binding", "Kötés a rövid oldalon"},
            {"QPrintPropertiesWidget", "Advanced", "Speciális"},
            {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
             "Egyes beállítások ütköznek egymással. Kérjük, javítsa ki őket."},
            {"QAbstractFileIconProvider", "Folder", "Mappa"},
            {"QAbstractFileIconProvider", "Drive", "Meghajtó"},
        };
        if (!context || !sourceText)
            return {};
        for (const Text& t : texts)
            if (qstrcmp(t.context, context) == 0 && qstrcmp(t.source, sourceText) == 0)
                return QString::fromUtf8(t.hungarian);
        return {};
    }

    bool isEmpty() const override { return false; }
};

} // namespace

bool installQtTranslations(QCoreApplication& app)
{
    // Installed first, asked last: Qt's own catalogue answers what it has.
    app.installTranslator(new MissingQtTexts(&app));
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

void useHungarianSystemDates()
{
    // Qt reads the system locale from these variables, LC_ALL first, at its first use. They
    // are set for that one reading only: the application object gives the C library the
    // machine's own.
    const char* const names[] = {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MONETARY",
                                 "LC_MESSAGES"};
    QList<std::optional<QByteArray>> saved;
    for (const char* n : names)
        saved << (qEnvironmentVariableIsSet(n) ? std::optional(qgetenv(n)) : std::nullopt);
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        // Everything but the time as LC_ALL gave it.
        for (const char* n : {"LC_NUMERIC", "LC_MONETARY", "LC_MESSAGES"})
            qputenv(n, all);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", "hu_HU.UTF-8");
    QLocale::system(); // read now, kept for the program's life
    for (int i = 0; i < saved.size(); ++i) {
        if (saved[i])
            qputenv(names[i], *saved[i]);
        else
            qunsetenv(names[i]);
    }
}

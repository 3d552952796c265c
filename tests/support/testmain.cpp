#include "tests/support/testmain.h"
#include "core/controls/windowrules.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace TestMain
{
namespace
{

// Inherited by the processes a test starts, so they find their test again.
constexpr char kTestVar[] = "ZB_TEST_NAME";
// The home of a test and of the processes it starts (settings, log, data, the engine's
// configuration): never the user's own folders.
constexpr char kHomeVar[] = "ZB_TEST_HOME";

struct Test {
    std::string name; // <area>_tst_<unit>
    Entry entry;
};

// By test name and by class name; filled before main() by the test files.
std::map<std::string, Test>& tests()
{
    static std::map<std::string, Test> all;
    return all;
}

} // namespace

bool add(const char* file, const char* className, Entry entry)
{
    const QFileInfo src(QString::fromLocal8Bit(file));
    const std::string name =
        (src.dir().dirName() + QLatin1Char('_') + src.completeBaseName()).toStdString();
    tests().emplace(name, Test{name, entry});
    tests().emplace(className, Test{name, entry});
    return true;
}

int run(int argc, char** argv)
{
    std::string wanted;
    if (argc > 1 && tests().count(argv[1])) {
        wanted = argv[1];
        std::memmove(argv + 1, argv + 2, sizeof(char*) * (argc - 1)); // argv[argc] is null
        --argc;
    } else {
        wanted = qgetenv(kTestVar).toStdString();
    }
    const auto it = tests().find(wanted);
    if (it == tests().end()) {
        std::fprintf(stderr, "usage: %s <test> [QtTest arguments]\ntests:\n", argv[0]);
        for (const auto& [key, t] : tests())
            if (key == t.name)
                std::fprintf(stderr, "  %s\n", key.c_str());
        return 2;
    }
    const Test& t = it->second;
    qputenv(kTestVar, QByteArray::fromStdString(t.name));
    std::optional<QTemporaryDir> home;
    if (!qEnvironmentVariableIsSet(kHomeVar)) {
        // A process a test starts keeps what the test gave it.
        home.emplace(QDir::tempPath() + QStringLiteral("/zbtest-XXXXXX"));
        const QByteArray h = QFile::encodeName(home->path());
        qputenv(kHomeVar, h);
        qputenv("HOME", h);
        qputenv("XDG_CONFIG_HOME", h + "/config");
        qputenv("XDG_DATA_HOME", h + "/data");
        qputenv("XDG_STATE_HOME", h + "/state");
        qputenv("XDG_CACHE_HOME", h + "/cache");
    }
    // The name the test's own program had: temporary folders and settings are named after it.
    QCoreApplication::setApplicationName(QString::fromStdString(t.name));
    // The windows a test drives behave as the program's do.
    WindowRules::install();
    return t.entry(argc, argv);
}

} // namespace TestMain

int main(int argc, char** argv)
{
    return TestMain::run(argc, argv);
}

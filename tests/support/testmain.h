#pragma once

#include <QTest>

// The tests of one folder are one program (linking a program per test took most of a build);
// each test file adds its test class under its own name, `<area>_tst_<unit>`, and the first
// argument picks it: `core_tests core_tst_grid -v2` runs what `core_tst_grid -v2` ran before.
namespace TestMain
{

using Entry = int (*)(int argc, char** argv);

// Adds a test under the name made of its file's folder and name (and under its class name).
bool add(const char* file, const char* className, Entry entry);

// Runs the test named by argv[1] with the rest of the arguments; a process a test starts
// again without arguments (e.g. a desk) runs the same test's entry.
int run(int argc, char** argv);

} // namespace TestMain

// What QTEST_MAIN / QTEST_GUILESS_MAIN did, as an entry of the folder's program.
#define ZB_TEST_ENTRY(TestObject, ...)                                                             \
    namespace                                                                                      \
    {                                                                                              \
    int zbTestEntry(int argc, char* argv[])                                                        \
    {                                                                                              \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    [[maybe_unused]] const bool zbTestAdded = TestMain::add(__FILE__, #TestObject, zbTestEntry);   \
    }

#define ZB_TEST_MAIN(TestObject) ZB_TEST_ENTRY(TestObject, QTEST_MAIN_SETUP())
#define ZB_TEST_GUILESS_MAIN(TestObject)                                                           \
    ZB_TEST_ENTRY(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
// A test with a main of its own: int entry(int argc, char** argv).
#define ZB_TEST_CUSTOM_MAIN(TestObject, entry)                                                     \
    namespace                                                                                      \
    {                                                                                              \
    [[maybe_unused]] const bool zbTestAdded = TestMain::add(__FILE__, #TestObject, entry);         \
    }

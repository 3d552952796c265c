#pragma once

#include <QString>
#include <QTemporaryDir>

// A private copy of a template database, opened as the program's connection for one test.
// The folder also serves as the program folder (zembolite.ini, dbupd.log).
class TestDb
{
public:
    // DayOne: a new database with the code lists an office starts with.
    enum Template { New, Base, DayOne };
    explicit TestDb(Template t = New, bool openSession = true);
    ~TestDb();
    TestDb(const TestDb&) = delete;
    TestDb& operator=(const TestDb&) = delete;

    QString path() const { return m_path; }    // the database file
    QString dir() const { return m_dir.path(); } // DBROOT (ends without '/')
    void open();
    void close();

    static QString templatePath(Template t);

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// Common set-up for every test program: offscreen, scripted dialogs, the Firebird
// environment, the fixed date format.
void initTestEnvironment();

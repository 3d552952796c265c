#pragma once

#include <QString>

class QProcess;

// The program itself, built beside the tests (ZB_APP names another).
QString programPath();

// Starts the program on the database in the folder dir, offscreen: a zembolite.ini there names
// the folder as DBROOT, and the program runs as a copy named `name` in it, so that no other
// running copy makes it ask at the start. A failure fails the calling test.
void startProgram(QProcess& app, const QString& dir, const QString& name);

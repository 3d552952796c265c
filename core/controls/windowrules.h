#pragma once

#include <QStringList>

// The rules every window of the program keeps, installed once for the application: what a
// field refuses (FieldGuard), where the keys go after the mouse (FieldFocus), Enter on a
// button (ButtonKeys) and the keys of radio groups (RadioKeys). The program's start and the
// tests' start both install them here, so that a rule the program lacks the tests lack too.
namespace WindowRules
{

// For the whole application, whether its application object exists yet or not.
void install();

// The names of the rules install() installed in this process (none before it ran), for the
// program's log: a test reads there that the program's start installed the tests' rules.
QStringList installed();

} // namespace WindowRules

#pragma once

// Attaches the windows of the master data to their main-menu items. Called by the program
// entry before the main window exists.
void registerMasterdataCommands();

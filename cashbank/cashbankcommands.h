#pragma once

// Attaches the windows of the bank, cash desk and owners' accounts to their main-menu
// items. Called by the program entry before the main window exists.
void registerCashbankCommands();

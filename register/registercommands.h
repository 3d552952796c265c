#pragma once

// Attaches the windows of the condominium register to their main-menu items and the
// condominium window to the main window's first start. Called by the program entry before
// the main window exists.
void registerRegisterCommands();

#pragma once

// Attaches the list commands of the reports to the main menu and the report frame to the
// program's services (masks of the grids). app/main.cpp calls it before the main window
// exists.
void registerReportCommands();

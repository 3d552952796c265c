#pragma once

// Attaches the maintenance, backup, table export and group-collection windows to the main
// menu. Called by the program entry before the main window exists.
void registerMaintenanceWindows();

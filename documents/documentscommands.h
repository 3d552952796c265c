#pragma once

// Attaches the windows of the documents library to their main-menu items.
void registerDocumentsCommands();

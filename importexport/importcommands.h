#pragma once

// Attaches the spreadsheet imports and the Word balance notice to their menu commands.
void registerSchemaImportCommands();

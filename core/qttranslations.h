#pragma once

class QCoreApplication;

// Qt's own texts (the buttons and captions of the print, page setup, file and message
// dialogs) in Hungarian, from the translations installed with Qt. False when they are not
// installed: those dialogs then stay English.
bool installQtTranslations(QCoreApplication& app);

// The dates of Qt's file dialogs (modified, "2026. 12. 15. 10:30") in Hungarian whatever the
// machine's locale: they follow the system locale's time part, read once. Called before the
// application object is made; the C library's locale stays the environment's.
void useHungarianSystemDates();

#pragma once

class QCoreApplication;

// Qt's own texts (the buttons and captions of the print, page setup, file and message
// dialogs) in Hungarian, from the translations installed with Qt. False when they are not
// installed: those dialogs then stay English.
bool installQtTranslations(QCoreApplication& app);

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// Every message box and file dialog of the program goes through here, so tests can script
// the answers and read what was shown.
class Dialogs
{
public:
    static void info(QWidget* parent, const QString& text, const QString& title = {});
    static void warning(QWidget* parent, const QString& text, const QString& title = {});
    static void error(QWidget* parent, const QString& text, const QString& title = {});
    // Yes/No confirmation; true for Yes.
    static bool yesNo(QWidget* parent, const QString& text, const QString& title = {});
    // The one question before a record is deleted; true for Yes.
    static bool askDelete(QWidget* parent);
    // The question's text, for a window that says more before it.
    static QString deleteQuestion();
    // A question with two buttons of its own; true for the first (scripted like yesNo).
    static bool choose(QWidget* parent, const QString& text, const QString& first,
                       const QString& second, const QString& title = {});
    // "Igen", "Nem" and "Mégsem"; Esc and the box's own close answer "Mégsem".
    enum class Answer { Yes, No, Cancel };
    static Answer yesNoCancel(QWidget* parent, const QString& text, const QString& title = {});

    // Asks for one line of text; false when cancelled. value holds the text shown first
    // and, on OK, the typed text.
    static bool inputQuery(QWidget* parent, const QString& caption, const QString& prompt,
                           QString& value);

    // selectedFilter: in, the filter offered first; out, the one the user chose (tests
    // leave it as it was).
    static QString getSaveFileName(QWidget* parent, const QString& caption, const QString& path,
                                   const QString& filter = {}, QString* selectedFilter = nullptr);
    static QString getOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                   const QString& filter = {});
    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& dir);

    // Test seam: no window is shown; messages are recorded, questions take the scripted
    // answers (No when none is left), file dialogs the scripted names (empty: cancelled),
    // input queries the scripted texts (cancelled when none is left).
    static void setTestMode(bool on);
    static bool testMode();
    static void pushAnswer(bool yes);
    // "Mégsem" for the next yes / no / cancel question (No for a yes / no one).
    static void pushCancel();
    static void pushFileName(const QString& name);
    static void pushText(const QString& text);
    // Runs with "kind: text" while each message or question is up (scripted or not): a test
    // looks at the screen behind it. Empty: none.
    static void setShowingHook(std::function<void(const QString&)> hook);
    // "kind: text" for every message and question shown so far.
    static QStringList shown();
    static QString lastShown();
    static void clearShown();
};

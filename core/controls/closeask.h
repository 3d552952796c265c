#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QAbstractButton;
class QDialog;
class QWidget;

// A window closed by its title bar or Alt+F4 while its edit panel holds typed changes asks
// first: "Igen" saves (a refused save keeps the window open in its edit), "Nem" drops the
// changes and closes, "Mégsem" keeps the window open in its edit. A window that is not
// editing, or whose panel holds nothing typed, closes without a word. Esc is no close here:
// it stays the window's own cancel.
//
// Typed means: the panel's values differ from what they were when the user first pressed a
// key or a mouse button in the window after the edit began (the fill of the edit is not
// typing, nor is typing a value back).
//
// The edit machinery of the program owns one each (the code-table window, the register
// windows' editor, the accept / cancel row of a dialog); a window with an edit state of its
// own makes one with its hooks.
class CloseAsk : public QObject
{
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool()> editing; // an edit is open
        std::function<bool()> save;    // writes the edit; true when it is over (saved)
        std::function<void()> drop;    // ends the edit without writing
        // Changes the panel's values do not show (ticks in a tree); optional.
        std::function<bool()> changed;
    };
    // Watches the window's close; panel holds the edit controls (the window when null).
    CloseAsk(QWidget* window, QWidget* panel, Hooks hooks);
    ~CloseAsk() override;

    void setPanel(QWidget* panel);
    // An edit began: what the panel holds at the user's next key or click is its start. The
    // machinery calls it when it enters an edit; a window that keeps its own edit state needs
    // not, as its first input while browsing does the same.
    void begin();
    // Whether the panel holds typed changes now.
    bool changed() const;
    // The question of a close; true when the window may close.
    bool mayClose();

    // An edit ended by an accept / cancel pair: "Igen" clicks ok (the save went through when
    // the edit is over), "Nem" clicks cancel.
    static CloseAsk* forEditBar(QWidget* window, QWidget* panel, std::function<bool()> editing,
                                QAbstractButton* ok, QAbstractButton* cancel,
                                std::function<bool()> changed = {});
    // The edit of a dialog with an accept / cancel pair: editing while the accept button is
    // shown and enabled, which saves and closes the dialog; the cancel button drops.
    static CloseAsk* forDialog(QDialog* dlg, QAbstractButton* ok, QAbstractButton* cancel);
    // What the input controls under a widget hold, in a fixed order.
    static QStringList values(const QWidget* panel);
    static QString question();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void arm(bool on);
    void inputSeen(QObject* watched);

    QPointer<QWidget> m_window;
    QPointer<QWidget> m_panel;
    QObject* m_watch = nullptr; // the application's input, while the window is shown
    Hooks m_hooks;
    QStringList m_start;
    bool m_started = false; // m_start holds the edit's start
    bool m_armed = false;   // watching the user's input (while the window is shown)
    bool m_asking = false;
};

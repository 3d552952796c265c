#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QWidget;

// Mode guards of a menu command, checked before its right.
namespace CmdGuard {
enum : unsigned {
    None = 0,
    SingleEntry = 1 << 0,       // refused for double-entry books
    DoubleEntry = 1 << 1,       // refused for single-entry books
    SingleEntryOwnMsg = 1 << 2, // refused for double-entry books, with its own text
    TaxNumber = 1 << 3,         // the current condominium needs a tax number
    Residents = 1 << 4,         // the current condominium needs residents (after the right)
    LoginOn = 1 << 5,           // login and rights must be on
    Confirmation = 1 << 6,      // a Yes/No question after the right
    Silent = 1 << 7,            // a failed right check shows nothing
    ByBooks = 1 << 8,           // the opener chooses its window by the bookkeeping kind
};
}

// How a command checks its right.
enum class RightKind {
    None,      // no check
    Standard,  // right n or right 1
    AdminOnly, // right 1 alone
};

// One row of the main menu: where it sits, what it checks and what it opens.
struct Command
{
    QString menu;    // top-level item name ("Kdtrak1", "Listk1"...)
    QStringList path; // captions of the sub-menus below the top-level item, then the caption
    QString item;    // menu item name ("Djtpusok1"); the action's object name
    RightKind rightKind = RightKind::None;
    int right = 0;
    unsigned guards = CmdGuard::None;
    QString opens;     // the window, list or action it starts
    bool plusThaz = false; // the window's caption gets " - " and the condominium's list name
    bool hidden = false;
    QString refusal;   // the text of a failed administrator check

    QString caption() const { return path.value(path.size() - 1); }
};

// Top-level items of the main menu, in order.
struct TopMenu
{
    QString item;
    QString caption;
};

// What an opener gets: the owner window and the command that runs.
class CommandContext
{
public:
    CommandContext(QWidget* owner, const Command& cmd) : m_owner(owner), m_cmd(cmd) {}
    QWidget* owner() const { return m_owner; }
    const Command& command() const { return m_cmd; }
    // " - " + the current condominium's list name for the commands that extend the caption,
    // otherwise empty.
    QString captionSuffix() const;
    // The menu item's caption without '&' (list name of exports).
    QString listName() const;
    // Extends the window's caption as the command asks, shows it modally and returns when it
    // has closed. The caller keeps ownership.
    void showModal(QWidget* w) const;

private:
    QWidget* m_owner;
    const Command& m_cmd;
};

// The main menu as data. Windows of later libraries attach to it by item name through the
// registration functions that app/main.cpp calls before the main window exists; a command
// without an opener stays in the menu, disabled.
class CommandTable
{
public:
    using Opener = std::function<void(const CommandContext&)>;

    static const QVector<TopMenu>& topMenus();
    static const QVector<Command>& commands();
    static const Command* find(const QString& item);

    // Replaces any earlier opener of the item. Unknown item names are a programming error.
    static void registerOpener(const QString& item, Opener fn);
    // The usual opener: create W with the owner, extend its caption when the command says so,
    // let setup set its public values, show it modally and release it.
    template <class W>
    static void registerWindow(const QString& item, std::function<void(W&)> setup = {})
    {
        registerOpener(item, [setup](const CommandContext& ctx) {
            W w(ctx.owner());
            if (setup)
                setup(w);
            ctx.showModal(&w);
        });
    }
    static void unregisterOpener(const QString& item);
    static bool hasOpener(const QString& item);
    static Opener opener(const QString& item);

    // Checks the guards and the right of the command, shows the refusal when one fails and
    // runs the opener when all pass. Returns true when the opener ran.
    static bool run(const QString& item, QWidget* owner);
    // The checks alone: true when the command may run; otherwise the refusal has been shown
    // (nothing for a silent refusal or a declined question).
    static bool check(const Command& cmd, QWidget* owner);

    // Menu item name from a caption by the designer's rule: the caption without blanks,
    // accented letters and other signs, followed by a number (1 or the next free one).
    static QString itemNameFor(const QString& caption, QStringList& used);

    // The residents of the current condominium (sum of LAKOK_SZAMA of its units); the main
    // window points this at its own dataset.
    static void setResidentsCounter(std::function<qint64()> fn);
};

// Refusal texts of the menu.
namespace CmdText {
inline const char* const kAdminOnlyImport = "Nincs Joga a művelethez";
inline const char* const kSingleOnly = "Csak egyszeres könyvelés esetén használható";
inline const char* const kDoubleOnly = "Csak kettős könyvelés esetén használható";
inline const char* const kNotForDouble
    = "Ez a funkció kettős könyvelésű házaknál jelenleg nem elérhető!";
inline const char* const kTaxNumber
    = "Kimenő számla csak adószámmal rendelkező társasház állíthat ki!\n"
      "Kérem adja meg előbb a társasház adószámát!\n"
      "Ezt követően a kimenő számla könyvelés használható!";
inline const char* const kResidents
    = "Az adatbázis szerint van olyan társasház, amelynek nincseken lakói.\n"
      "Amennyiben ennek nem így kellene lennie, kérem, nézze meg az albetétek adatainál a "
      "lakók számát!\n"
      "A menüpont nem használható";
inline const char* const kLoginOn
    = "Ehhez a menüponthoz a jogosultság kezelést be kell kapcsolni.";
inline const char* const kLongJob = "Ez a folyamat hosszabb ideig is eltarthat.\n"
                                    "Biztosan elindítsam?";
} // namespace CmdText

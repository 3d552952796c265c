#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

// What a test puts in the desktop's place: a callable taking the file's path that returns
// nothing (the file counts as opened) or whether it opened the file.
class OpenHook
{
public:
    OpenHook() = default;
    OpenHook(std::nullptr_t) {}
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, const QString&>>>
    OpenHook(F f)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, const QString&>>)
            m_fn = [f = std::move(f)](const QString& path) mutable {
                f(path);
                return true;
            };
        else
            m_fn = [f = std::move(f)](const QString& path) mutable { return bool(f(path)); };
    }
    explicit operator bool() const { return bool(m_fn); }
    bool operator()(const QString& path) const { return m_fn(path); }

private:
    std::function<bool(const QString&)> m_fn;
};

// Hands a written file to the desktop's program for its kind (QDesktopServices; with
// xdg-utils installed, first asks xdg-mime whether a program takes the kind, as xdg-open
// starts all the same). A test sets a hook in its place so that nothing is started.
class DesktopOpener
{
public:
    // False when nothing opened the file: the failure report then names the file, which
    // stays where it was written.
    bool open(const QString& path) const;
    void setHook(OpenHook hook) { m_hook = std::move(hook); }

    // Whether the desktop gives the file's kind to a program. xdg-open starts even where no
    // program takes the kind, and then fails where nobody sees it: xdg-mime is asked first.
    // Without xdg-mime (or without its answer) the desktop services answer for themselves.
    static bool hasProgramFor(const QString& path);

    // Tells the user where a written file is that no program opened (the program's message
    // service sets it; none: nothing is said).
    static void setFailureReport(std::function<void(const QString& path)> report);

private:
    OpenHook m_hook;
};

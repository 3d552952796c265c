#pragma once

#include <QString>
#include <functional>

// Hands a written file to the desktop's program for its kind (QDesktopServices). A test sets
// a hook in its place so that nothing is started.
class DesktopOpener
{
public:
    void open(const QString& path) const;
    void setHook(std::function<void(const QString&)> hook) { m_hook = std::move(hook); }

private:
    std::function<void(const QString&)> m_hook;
};

#pragma once

#include <QObject>
#include <functional>

class QListWidget;

// The side bar of a register window opens its current item by Enter or Space as by a click,
// so that every page and window it offers can be reached by keys (Tab to it, Up and Down to
// the item).
class SideBarKeys : public QObject
{
public:
    SideBarKeys(QListWidget* bar, std::function<void(int)> open);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QListWidget* m_bar;
    std::function<void(int)> m_open;
};

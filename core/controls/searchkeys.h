#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QDialog;
class QWidget;

// The keys of a search dialog while it is shown: Esc presses its return button; Enter and
// Down move to the next field, Up to the previous one (Shift reverses), outside its grids
// (Enter inside them too when asked); nothing while Ctrl and Alt are held together or a
// pop-up is open.
class SearchDialogKeys : public QObject
{
public:
    SearchDialogKeys(QDialog* dialog, QAbstractButton* back, QList<QWidget*> grids,
                     bool enterInGrids);
    ~SearchDialogKeys() override;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool keyDown(QWidget* target, int key, Qt::KeyboardModifiers mods);
    void move(bool forward);
    QPointer<QDialog> m_dialog;
    QPointer<QAbstractButton> m_back;
    QList<QPointer<QWidget>> m_grids;
    bool m_enterInGrids;
    bool m_installed = false;
};

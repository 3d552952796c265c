#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QRadioButton;

// A group of radio buttons of which at most one is chosen, laid out in columns; itemIndex()
// is -1 while none is chosen.
class RadioGroup : public QWidget
{
    Q_OBJECT
public:
    RadioGroup(const QStringList& items, int columns, QWidget* parent = nullptr);

    int itemIndex() const;
    // -1 chooses none.
    void setItemIndex(int index);
    QRadioButton* button(int index) const;
    int count() const { return m_buttons.size(); }
    // A titled frame around the group, in the group's parent.
    QGroupBox* boxed(const QString& title);

private:
    QButtonGroup* m_group;
    QList<QRadioButton*> m_buttons;
};

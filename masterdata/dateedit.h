#pragma once

#include <QDateEdit>

// The date field of the edit panels: "yyyy.mm.dd" with a calendar that F2 opens. In a code
// table window Enter and Down move to the next control and Up to the previous one (Shift
// reverses), as in every other field.
class DateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);
    void showCalendar();

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

#pragma once

#include <QDate>
#include <QDateEdit>

// The date field of the edit panels: "yyyy.mm.dd" with a calendar that F2 opens. In a code
// table window Enter and Down move to the next control and Up to the previous one (Shift
// reverses), as in every other field. The empty date 1899.12.30 shows as an empty field.
class DateEdit : public QDateEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);
    void showCalendar();

    static QDate emptyDate() { return QDate(1899, 12, 30); }
    // The date shown; a null QDate when the field is empty.
    QDate value() const;
    // A null or invalid date (or the empty date) empties the field.
    void setValue(const QDate& d);
    bool isEmpty() const { return !value().isValid(); }
    // The date as a procedure parameter: NULL when the field is empty.
    QVariant param() const { return isEmpty() ? QVariant() : QVariant(value()); }

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

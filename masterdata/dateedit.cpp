/*
 * Sets up a year-first dotted date edit whose minimum date means "no date" and shows as a blank.
 * F2 opens its calendar.
 */
#include "masterdata/dateedit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    setCalendarPopup(true);
    // The minimum stands for "no date".
    setMinimumDate(emptyDate());
    setSpecialValueText(QStringLiteral(" "));
}

QDate DateEdit::value() const
{
    const QDate d = date();
    // Any date at or below the minimum reads back as a null QDate, so the empty state never leaves
    // the control as a real date.
    return d <= emptyDate() ? QDate() : d;
}

void DateEdit::setValue(const QDate& d)
{
    // An invalid date or one at or before the minimum is stored as the minimum, which the special
    // value text shows as a blank.
    setDate(d.isValid() && d > emptyDate() ? d : emptyDate());
}

void DateEdit::showCalendar()
{
    // The date edit opens its calendar only from a press on its arrow: give it one.
    QStyleOptionComboBox opt;
    opt.initFrom(this);
    opt.editable = true;
    opt.subControls = QStyle::SC_All;
    const QRect arrow
        = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this);
    const QPointF at = arrow.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // A made-up left press at the arrow's centre is passed straight to the press handler, with no
    // real mouse involved.
    mousePressEvent(&press);
}

void DateEdit::keyPressEvent(QKeyEvent* e)
{
    // F2 without Alt is consumed even on a read-only field, so it never travels on to the window.
    if (e->key() == Qt::Key_F2 && !(e->modifiers() & Qt::AltModifier)) {
        if (!isReadOnly())
            showCalendar();
        e->accept();
        return;
    }
    QDateEdit::keyPressEvent(e);
}

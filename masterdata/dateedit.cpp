#include "masterdata/dateedit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    setCalendarPopup(true);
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
    mousePressEvent(&press);
}

void DateEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2 && !(e->modifiers() & Qt::AltModifier)) {
        showCalendar();
        e->accept();
        return;
    }
    QDateEdit::keyPressEvent(e);
}

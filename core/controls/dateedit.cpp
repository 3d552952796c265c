#include "core/controls/dateedit.h"

#include "core/dialogs.h"
#include "core/workdate.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace
{

const QString kFormat = QStringLiteral("yyyy.MM.dd");
constexpr int kWidth[3] = {4, 2, 2};
constexpr int kStart[3] = {0, 5, 8};

bool isSeparator(const QString& t)
{
    return t == QLatin1String(".") || t == QLatin1String(",") || t == QLatin1String("-") ||
           t == QLatin1String("/");
}

} // namespace

DateEdit::DateEdit(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(kFormat);
    setCalendarPopup(true);
    // The minimum stands for "no date".
    setMinimumDate(emptyDate());
    setSpecialValueText(QStringLiteral(" "));
    connect(this, &QDateEdit::dateChanged, this, [this] {
        // A date set from outside ends what was being typed.
        if (!m_committing) {
            m_typing = false;
            m_pending = false;
        }
    });
}

DateEdit::DateEdit(const QDate& d, QWidget* parent) : DateEdit(parent)
{
    setValue(d);
}

QDate DateEdit::value() const
{
    const QDate d = date();
    return d <= emptyDate() ? QDate() : d;
}

void DateEdit::setValue(const QDate& d)
{
    const bool fromOutside = !m_committing;
    if (fromOutside) {
        // A date set from outside ends what was being typed, also when it is the date held.
        m_typing = false;
        m_pending = false;
    }
    setDate(d.isValid() && d > emptyDate() ? d : emptyDate());
    if (fromOutside)
        showValue();
}

void DateEdit::showCalendar()
{
    // The date edit opens its calendar only from a press on its arrow: give it one.
    QStyleOptionComboBox opt;
    opt.initFrom(this);
    opt.editable = true;
    opt.subControls = QStyle::SC_All;
    const QRect arrow =
        style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this);
    const QPointF at = arrow.center();
    QMouseEvent press(QEvent::MouseButtonPress, at, mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    mousePressEvent(&press);
}

void DateEdit::calendarAtToday()
{
    if (!calendarPopup() || !isEmpty())
        return;
    // An empty field would show the calendar at its minimum, December 1899.
    QCalendarWidget* cal = calendarWidget();
    if (cal && cal->isVisible()) {
        const QDate today = WorkDate::today();
        cal->setCurrentPage(today.year(), today.month());
    }
}

// --- typing by parts ---

bool DateEdit::partTyping() const
{
    return displayFormat() == kFormat && !isReadOnly();
}

int DateEdit::partAt(int pos) const
{
    return pos < kStart[1] ? 0 : pos < kStart[2] ? 1 : 2;
}

int DateEdit::partUnderCursor() const
{
    const QLineEdit* le = lineEdit();
    if (isEmpty() && !m_typing)
        return 0;
    return partAt(le->hasSelectedText() ? le->selectionStart() : le->cursorPosition());
}

bool DateEdit::userMovedCursor() const
{
    const QLineEdit* le = lineEdit();
    const int pos = le->hasSelectedText() ? le->selectionStart() : le->cursorPosition();
    const int len = le->hasSelectedText() ? int(le->selectedText().size()) : 0;
    return pos != m_leftPos || len != m_leftLen;
}

void DateEdit::beginTyping()
{
    const QLineEdit* le = lineEdit();
    const bool all = le->hasSelectedText() && le->selectedText() == le->text();
    const QDate d = value();
    if (d.isValid() && !all) {
        m_part[0] = d.toString(QStringLiteral("yyyy"));
        m_part[1] = d.toString(QStringLiteral("MM"));
        m_part[2] = d.toString(QStringLiteral("dd"));
    } else {
        for (QString& p : m_part)
            p.clear();
    }
    m_before = d;
    m_cur = all ? 0 : partUnderCursor();
    restartAt(m_cur);
    m_typing = true;
    m_fresh = true;
    m_advanced = false;
}

void DateEdit::restartAt(int part)
{
    m_start = part;
    m_keys.clear();
    m_pastEnd = false;
}

void DateEdit::typeWhole(QString keys)
{
    // Everything typed since the cursor was put into the field, read as a whole date.
    for (QString& p : m_part)
        p.clear();
    m_cur = 0;
    m_fresh = true;
    m_advanced = false;
    restartAt(0);
    m_replaying = true;
    for (const QChar c : keys) {
        if (c.isDigit())
            typeDigit(c);
        else
            typeSeparator();
    }
    m_replaying = false;
    apply();
}

void DateEdit::typeDigit(QChar c)
{
    // typeWhole feeds the keys again: no cursor to follow then.
    if (!m_replaying && !m_typing) {
        beginTyping();
    } else if (!m_replaying && userMovedCursor()) {
        m_cur = partUnderCursor();
        m_fresh = true;
        restartAt(m_cur);
    }
    m_keys += c;
    if (m_pastEnd) {
        // A digit after the day was filled: typed from the month or the day, the keys were
        // a whole date from its year; typed from the year, the date is full and the digit
        // has no place.
        if (m_start > 0)
            typeWhole(m_keys);
        else
            m_keys.chop(1);
        return;
    }
    QString& p = m_part[m_cur];
    if (m_fresh)
        p.clear();
    m_fresh = false;
    p += c;
    bool full = p.size() >= kWidth[m_cur];
    // A month above 1 or a day above 3 cannot take a second digit.
    if (!full && p.size() == 1 &&
        ((m_cur == 1 && c > QLatin1Char('1')) || (m_cur == 2 && c > QLatin1Char('3')))) {
        p.prepend(QLatin1Char('0'));
        full = true;
    }
    m_advanced = full;
    if (full)
        moveToPart(m_cur + 1);
    if (!m_replaying)
        apply();
}

void DateEdit::completePart()
{
    QString& p = m_part[m_cur];
    if (p.isEmpty())
        return;
    if (m_cur == 0 && p.size() <= 2)
        p = QString::number(2000 + p.toInt()); // "26" is 2026
    else if (m_cur > 0 && p.size() == 1)
        p.prepend(QLatin1Char('0'));
}

void DateEdit::typeSeparator()
{
    if (!m_replaying && !m_typing) {
        beginTyping();
    } else if (!m_replaying && userMovedCursor()) {
        m_cur = partUnderCursor();
        m_fresh = true;
        m_advanced = false;
        restartAt(m_cur);
    }
    m_keys += QLatin1Char('.');
    if (m_pastEnd) {
        // A closing dot after the day ("2026. 02. 01.") changes nothing.
        m_advanced = false;
        return;
    }
    if (m_advanced) {
        // The part before was full and typing already moved on.
        m_advanced = false;
        return;
    }
    if (!m_fresh)
        completePart();
    moveToPart(m_cur + 1);
    if (!m_replaying)
        apply();
}

void DateEdit::clearPart(bool backspace)
{
    const QLineEdit* le = lineEdit();
    const bool all = le->hasSelectedText() && le->selectedText() == le->text();
    if (all || (isEmpty() && !m_typing)) {
        m_committing = true;
        setValue(QDate());
        m_committing = false;
        m_typing = false;
        m_pending = false;
        return;
    }
    if (!m_typing) {
        beginTyping();
    } else if (userMovedCursor()) {
        m_cur = partUnderCursor();
        m_fresh = true;
    }
    // Keys typed before a deletion are no whole date any more.
    restartAt(m_cur);
    QString& p = m_part[m_cur];
    if (backspace && !m_fresh && !p.isEmpty())
        p.chop(1);
    else
        p.clear();
    m_fresh = false;
    m_advanced = false;
    apply();
}

void DateEdit::moveToPart(int part)
{
    m_pastEnd = part > 2;
    m_cur = std::min(part, 2);
    m_fresh = true;
}

void DateEdit::apply()
{
    const bool empty = m_part[0].isEmpty() && m_part[1].isEmpty() && m_part[2].isEmpty();
    const bool full = m_part[0].size() == 4 && m_part[1].size() == 2 && m_part[2].size() == 2;
    const QDate d = full ? QDate(m_part[0].toInt(), m_part[1].toInt(), m_part[2].toInt()) : QDate();
    if (empty || (d.isValid() && d > emptyDate())) {
        // The parts make a date (or none): the field holds it at once.
        m_committing = true;
        setValue(d);
        m_committing = false;
        m_pending = false;
        showValue();
    } else {
        m_pending = true;
        showParts();
    }
    if (!empty)
        selectPart(m_cur);
}

QString DateEdit::partsText() const
{
    QString t;
    for (int i = 0; i < 3; ++i) {
        if (i)
            t += QLatin1Char('.');
        t += m_part[i].leftJustified(kWidth[i], QLatin1Char(' '), true);
    }
    return t;
}

void DateEdit::showParts()
{
    // The spin box must neither read this text as a date nor mend it while it is typed.
    const QSignalBlocker block(lineEdit());
    m_raw = true;
    lineEdit()->setText(partsText());
    m_raw = false;
}

QValidator::State DateEdit::validate(QString& input, int& pos) const
{
    return m_raw ? QValidator::Intermediate : QDateEdit::validate(input, pos);
}

void DateEdit::showValue()
{
    // The spin box keeps the text of an unchanged date as it last showed it.
    const QString shown = isEmpty() ? specialValueText() : date().toString(kFormat);
    if (lineEdit()->text() != shown) {
        const QSignalBlocker block(lineEdit());
        lineEdit()->setText(shown);
    }
}

void DateEdit::selectPart(int part)
{
    QLineEdit* le = lineEdit();
    const QSignalBlocker block(le);
    if (m_pastEnd) {
        // The day is filled: the cursor stands at the end of the date.
        le->setCursorPosition(int(le->text().size()));
        m_leftPos = le->cursorPosition();
        m_leftLen = 0;
    } else if (m_fresh) {
        le->setSelection(kStart[part], kWidth[part]);
        m_leftPos = kStart[part];
        m_leftLen = kWidth[part];
    } else {
        // The cursor stands after what was typed into the part.
        le->setCursorPosition(kStart[part] + int(m_part[part].size()));
        m_leftPos = le->cursorPosition();
        m_leftLen = 0;
    }
}

void DateEdit::finishTyping(bool report)
{
    if (!m_typing)
        return;
    if (m_pending && !m_fresh) {
        // A part typed short counts as ended ("2026.2.1").
        completePart();
        apply();
    }
    m_typing = false;
    if (!m_pending)
        return;
    m_pending = false;
    if (lineEdit()->text() != partsText()) {
        // The text was mended by another road than the parts: it is judged as it stands.
        const QDate shown = QDate::fromString(lineEdit()->text().trimmed(), kFormat);
        if (shown.isValid() && shown > emptyDate()) {
            m_committing = true;
            setValue(shown);
            m_committing = false;
            showValue();
            return;
        }
    }
    const QString typed = lineEdit()->text().trimmed();
    // The date held before typing comes back: parts typed on the way may have made a date
    // ("2026.02" of "2026.02.30") that the impossible one must not leave behind.
    if (value() != m_before) {
        m_committing = true;
        setValue(m_before);
        m_committing = false;
    }
    showValue();
    if (report)
        Dialogs::error(window(), QStringLiteral("Hibás dátum: %1").arg(typed));
}

void DateEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F2 && !(e->modifiers() & Qt::AltModifier)) {
        finishTyping(true);
        if (!isReadOnly())
            showCalendar();
        e->accept();
        return;
    }
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (partTyping() && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        const QString t = e->text();
        if (t.size() == 1 && t[0].isDigit() && t[0].unicode() < 128) {
            typeDigit(t[0]);
            e->accept();
            return;
        }
        if (isSeparator(t)) {
            typeSeparator();
            e->accept();
            return;
        }
        if (mods == Qt::NoModifier &&
            (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete)) {
            clearPart(e->key() == Qt::Key_Backspace);
            e->accept();
            return;
        }
        if (mods == Qt::NoModifier && m_typing &&
            (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right)) {
            // Parts being typed: the arrows step from part to part.
            m_cur = std::clamp(partUnderCursor() + (e->key() == Qt::Key_Left ? -1 : 1), 0, 2);
            m_fresh = true;
            m_advanced = false;
            restartAt(m_cur);
            selectPart(m_cur);
            e->accept();
            return;
        }
    }
    // Enter, Down and Up move between the fields as in every other field (Shift reverses);
    // the date is not stepped by them.
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if ((enter || e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) &&
        (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        finishTyping(true);
        const bool forward = (e->key() != Qt::Key_Up) != (mods == Qt::ShiftModifier);
        focusNextPrevChild(forward);
        e->accept();
        return;
    }
    // Any other key ends the typing; Esc drops what was typed without a word.
    finishTyping(e->key() != Qt::Key_Escape);
    QDateEdit::keyPressEvent(e);
    calendarAtToday();
}

void DateEdit::focusOutEvent(QFocusEvent* e)
{
    // A pop-up (the calendar, a menu) or another application does not leave the field.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason)
        finishTyping(true);
    QDateEdit::focusOutEvent(e);
}

void DateEdit::mousePressEvent(QMouseEvent* e)
{
    finishTyping(true);
    QDateEdit::mousePressEvent(e);
    calendarAtToday();
}

bool DateEdit::focusNextPrevChild(bool next)
{
    // Tab leaves the field: the date spin box would step through its parts, and the keys meant
    // for the next field would land in the date.
    return QWidget::focusNextPrevChild(next);
}

void DateEdit::wheelEvent(QWheelEvent* e)
{
    finishTyping(true);
    QDateEdit::wheelEvent(e);
}

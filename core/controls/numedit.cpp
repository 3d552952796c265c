/*
 * A line edit that holds one number in binary, float, currency, hex or integer form, or a text
 * limited to one character class. Typed keys pass keyPressEvent's filter into insert() with
 * m_typing set, so textChanged only marks the text as typed. A change from outside runs
 * CheckAndFormat: check() tests the text, SetValue and writeText write it back in the type's
 * format (m_writing stops the recursion), and the colours follow. Focus-in selects the text until
 * the first click or key. A focus taken by hovering is dropped by an application-wide event filter
 * when a press lands on a widget that takes no click focus.
 */
#include "core/controls/numedit.h"

#include "core/controls/fieldfocus.h"

#include "core/dialogs.h"
#include "core/valuecheck.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace
{

// Blank, no-break space and narrow no-break space all count as grouping, so grouped text passes
// accepts(), and keyPressEvent turns any of them, when typed, into the decimal separator.
bool isThousandSeparator(QChar c)
{
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
}

QChar decimalSeparator()
{
    return NumberFormat::kDecimalSeparator;
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent)
{
    setText(QStringLiteral("0"));
    setAlignment(m_noFocusAlignment);
    updateColors();
    // Three sources of change: typing only marks m_typed, writeText's text is already formatted,
    // and anything else (a setText by the program) is checked and reformatted at once.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_typing)
            m_typed = true;
        else if (!m_writing)
            CheckAndFormat();
    });
}

void TNumEdit::setNoFocusAlignment(Qt::Alignment a)
{
    m_noFocusAlignment = a;
    // While the field has the focus FocusAlignment stays; the new alignment applies at focus-out.
    if (!hasFocus())
        setAlignment(a);
}

void TNumEdit::setFocusColor(const QColor& c)
{
    m_focusColor = c;
    updateColors();
}

void TNumEdit::setNoFocusColor(const QColor& c)
{
    m_noFocusColor = c;
    updateColors();
}

void TNumEdit::setErrorColor(const QColor& c)
{
    m_errorColor = c;
    updateColors();
}

void TNumEdit::setMaxLength(int n)
{
    // Zero or negative means no limit, stored as QLineEdit's own 32767.
    m_limit = n <= 0 ? 32767 : n;
    applyLimit();
}

void TNumEdit::applyLimit()
{
    // Float and currency text carries separators, decimals and the currency symbol, so the line
    // edit's own limit is lifted and keyPressEvent counts the typed characters against m_limit
    // instead.
    QLineEdit::setMaxLength(isFormattedNumber() ? 32767 : m_limit);
}

void TNumEdit::setKind(NumberFormat::Kind kind)
{
    // Switching to etFloat at the end reformats the current value with the new decimals.
    Decimals = NumberFormat::decimals(kind);
    m_shownDecimals = NumberFormat::shownDecimals(kind);
    setEditType(etFloat);
}

QString TNumEdit::numberMask() const
{
    // E.g. Decimals 4 and m_shownDecimals 2 give 2 always-shown and 2 further decimals in the
    // mask; -1 shows all 4.
    const int shown = m_shownDecimals < 0 ? Decimals : std::min(m_shownDecimals, Decimals);
    return NumberFormat::groupedMask(shown, Decimals - shown);
}

void TNumEdit::setEditType(TEditType t)
{
    m_editType = t;
    applyLimit();
    if (t != etString) {
        FocusAlignment = Qt::AlignRight | Qt::AlignVCenter;
        // A text invalid for the new type is replaced by 0 before reformatting, so a hex "FF"
        // switched to integer becomes 0 rather than being read.
        if (check() == Invalid)
            writeText(QStringLiteral("0"));
        CheckAndFormat();
    }
    setAlignment(m_noFocusAlignment);
}

bool TNumEdit::accepts(QChar c) const
{
    switch (m_editType) {
    case etBinary:
        return c == QLatin1Char('0') || c == QLatin1Char('1');
    case etFloat:
    case etCurrency:
        // keyPressEvent uppercases letters before this test, so a typed "e" reaches it as "E".
        return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('E') ||
               isThousandSeparator(c) || c == decimalSeparator() || c == QLatin1Char('.');
    case etHex:
        return c.isDigit() || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    case etInteger:
        return c.isDigit() || c == QLatin1Char('-');
    case etString:
        switch (m_charSet) {
        case scFull:
            return true;
        case scAlpha:
            return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                   (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        case scDigit:
            return c.isDigit();
        case scTime:
            return c.isDigit() || c == QLatin1Char(':');
        case scDate:
            return c.isDigit() || c == QLatin1Char('.');
        }
    }
    return false;
}

// The width that binary and hex output is padded or cut to: the field's limit, or the fallback
// when unlimited (8 bits, 4 hex digits in SetValue).
int TNumEdit::digitsWidth(int whenUnlimited) const
{
    // QLineEdit's "no limit" is 32767.
    return maxLength() >= 32767 || maxLength() == 0 ? whenUnlimited : maxLength();
}

qint64 TNumEdit::wholeValue(bool* ok) const
{
    if (ok)
        *ok = true;
    const QString t = text().trimmed();
    if (t.isEmpty() || m_editType == etString)
        return 0;
    if (m_editType == etBinary) {
        // More than 32 binary digits give 0 rather than a partial value.
        if (t.size() > 32)
            return 0;
        qint64 v = 0;
        qint64 weight = 1;
        // Reads from the right, doubling the weight for each digit; a character other than 0 or 1
        // stops the scan, so "1x01" gives 1.
        for (int i = t.size() - 1; i >= 0; --i, weight <<= 1) {
            if (t[i] != QLatin1Char('0') && t[i] != QLatin1Char('1'))
                break;
            if (t[i] == QLatin1Char('1'))
                v += weight;
        }
        return v;
    }
    if (m_editType == etHex) {
        bool good = false;
        const qint64 v = t.toLongLong(&good, 16);
        if (ok)
            *ok = good;
        return good ? v : 0;
    }
    // Decimal: an optional sign, then digits up to the first non-digit, so "-12,5" gives -12 and
    // "+" alone gives 0, with *ok left true.
    int i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+')))
        neg = t[i++] == QLatin1Char('-');
    qint64 v = 0;
    for (; i < t.size() && t[i].isDigit(); ++i)
        v = v * 10 + t[i].digitValue();
    return neg ? -v : v;
}

double TNumEdit::GetValue(bool* ok) const
{
    if (ok)
        *ok = true;
    const QString t = text().trimmed();
    if (t.isEmpty() || m_editType == etString)
        return 0;
    if (m_editType == etBinary || m_editType == etHex)
        return double(wholeValue(ok));
    QString s = t;
    // The locale's currency symbol is removed first, so the text SetValue writes (number, blank,
    // symbol) parses back as a number.
    if (m_editType == etCurrency)
        s.remove(QLocale().currencySymbol());
    return NumberFormat::parseNumber(s, ok);
}

void TNumEdit::SetValue(double v)
{
    const QLocale l;
    switch (m_editType) {
    case etBinary: {
        const int n = digitsWidth(8);
        // E.g. 5 with no limit: n is 8 and the text is "00000101"; bits at or above n are dropped,
        // and the bit < 64 test keeps the shift in range.
        const quint64 x = quint64(std::llround(v));
        QString s;
        for (int bit = n - 1; bit >= 0; --bit)
            s += (bit < 64 && (x >> bit) & 1) ? QLatin1Char('1') : QLatin1Char('0');
        writeText(s);
        break;
    }
    case etFloat: {
        writeText(NumberFormat::formatFloat(numberMask(), shownValue(v)));
        break;
    }
    case etCurrency: {
        const double r = shownValue(v);
        writeText(NumberFormat::formatFloat(numberMask(), r) + QLatin1Char(' ') +
                  l.currencySymbol());
        break;
    }
    case etHex: {
        const int n = digitsWidth(4);
        QString s = QString::number(qint64(std::llround(v)), 16).toUpper();
        // E.g. 255 with width 4 gives "00FF"; a longer result keeps only its last n digits.
        s = s.size() > n ? s.right(n) : s.rightJustified(n, QLatin1Char('0'));
        writeText(s);
        break;
    }
    case etInteger:
        writeText(QString::number(std::llround(v)));
        break;
    case etString:
        return;
    }
    // The value as the field now reads it back, which CheckAndFormat restores after a refusal.
    m_held = isFormattedNumber() ? GetValue() : double(wholeValue());
}

double TNumEdit::shownValue(double v) const
{
    // A value the field keeps exactly is shown as it is; others lose their binary noise
    // before the mask rounds them.
    return ValueCheck::keepsDecimals(v, Decimals) ? v
                                                  : QString::number(v, 'g', Precision).toDouble();
}

void TNumEdit::writeText(const QString& t)
{
    // An unchanged text is not rewritten, so the selection and cursor are left alone.
    if (t == text())
        return;
    // Keeps textChanged from running CheckAndFormat again on text that is already formatted.
    m_writing = true;
    setText(t);
    m_writing = false;
    if (hasFocus() && !m_typed) {
        // A value the program proposes while the clerk is here, before she typed: what she
        // types replaces it, wherever her first click lands, as when the focus came.
        selectAll();
        m_keepSelection = true;
    }
}

TNumEdit::CheckResult TNumEdit::check()
{
    // Text fields are not tested here; CheckAndFormat only cuts them to the limit.
    if (m_editType == etString)
        return Valid;
    const QString t = text().trimmed();
    // Surrounding blanks are dropped in the field itself, not only in the copy tested.
    if (t != text())
        writeText(t);
    bool valid = !t.isEmpty();
    QString tested = t;
    if (m_editType == etCurrency) {
        const int at = t.indexOf(QLocale().currencySymbol());
        // Only the number before the currency symbol is filtered character by character; what
        // follows the symbol is not tested.
        tested = at < 0 ? QString() : t.left(at).trimmed();
    }
    for (const QChar c : tested)
        if (!accepts(c))
            valid = false;
    if (m_editType == etFloat || m_editType == etCurrency || m_editType == etInteger) {
        // A minus anywhere but first, or a lone minus, is invalid: "-5" passes, while "5-" and "-"
        // do not.
        if (t.lastIndexOf(QLatin1Char('-')) > 0 || t == QLatin1String("-"))
            valid = false;
    }
    if (!valid) {
        Q_EMIT OnInvalidValue();
        return Invalid;
    }
    // Numbers are tested against what the column can store; a refusal keeps its reason in
    // m_refusal for the message and returns NotKept before the limits are checked.
    if (isFormattedNumber() || m_editType == etInteger) {
        const double v = isFormattedNumber() ? GetValue() : NumberFormat::parseNumber(t);
        const int decimals = m_editType == etInteger ? 0 : Decimals;
        m_refusal = ColumnMost > 0 ? ValueCheck::problemInColumn(v, decimals, ColumnMost)
                                   : ValueCheck::problem(v, decimals);
        if (!m_refusal.isEmpty())
            return NotKept;
    }
    if (LimitCheck) {
        // Binary, hex and integer fields compare their whole value with Min and Max.
        const double v =
            (m_editType == etFloat || m_editType == etCurrency) ? GetValue() : double(wholeValue());
        if (v < Min) {
            Q_EMIT OnLimitMin();
            return OutOfLimits;
        }
        if (v > Max) {
            Q_EMIT OnLimitMax();
            return OutOfLimits;
        }
    }
    return Valid;
}

bool TNumEdit::CheckAndFormat()
{
    const CheckResult r = check();
    // The refused text is saved for the message before SetValue puts back m_held, and the field is
    // not marked in error, since it again holds an accepted value.
    if (r == NotKept) {
        const QString typed = text();
        SetValue(m_held);
        m_error = false;
        updateColors();
        Dialogs::error(window(),
                       QStringLiteral("A(z) %1 érték nem adható meg: %2.").arg(typed, m_refusal));
        return false;
    }
    m_error = r != Valid;
    switch (m_editType) {
    case etBinary:
    case etHex:
    case etInteger:
        SetValue(double(wholeValue()));
        break;
    case etFloat:
    case etCurrency:
        // An invalid number becomes 0; a valid or out-of-limit one is rewritten in the mask's
        // format, and an out-of-limit one keeps m_error set.
        SetValue(r == Invalid ? 0 : GetValue());
        break;
    case etString:
        // A text longer than the limit, as the program may set it, is cut to it.
        if (maxLength() < 32767 && text().size() > maxLength())
            writeText(text().left(maxLength()));
        break;
    }
    updateColors();
    return !m_error;
}

void TNumEdit::updateColors()
{
    // The focus colour comes first, then the error colour, then the plain one; an invalid colour
    // falls back to the palette's Base.
    QColor c = hasFocus() ? m_focusColor : (m_error ? m_errorColor : m_noFocusColor);
    if (!c.isValid())
        c = QPalette().color(QPalette::Base);
    QPalette p = palette();
    p.setColor(QPalette::Base, c);
    // A disabled field shows what the program worked out (an invoice head's totals): in the
    // faint grey of disabled text its decimal comma reads as a point. It keeps the text colour
    // of the others, on the background of a field that takes no input.
    const QPalette app;
    p.setColor(QPalette::Disabled, QPalette::Base, app.color(QPalette::Disabled, QPalette::Base));
    p.setColor(QPalette::Disabled, QPalette::Text, app.color(QPalette::Active, QPalette::Text));
    setPalette(p);
}

void TNumEdit::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    // Modifier keys alone end neither the kept selection nor the hover focus.
    if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt &&
        key != Qt::Key_Meta) {
        // Something typed: the field was meant, and a click now places the cursor.
        m_keepSelection = false;
        const bool passedOver = m_hovered;
        setHoverFocus(false);
        // Leaving the field the focus came from may have taken the focus back there.
        if (passedOver && !hasFocus())
            return;
    }
    // These run before the read-only test, so Enter and Up/Down still move on from a read-only
    // field.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && NextDialogOnEnter) {
        focusNextChild();
        return;
    }
    if (DialogOnCursorKeys && (key == Qt::Key_Up || key == Qt::Key_Down)) {
        if (key == Qt::Key_Up)
            focusPreviousChild();
        else
            focusNextChild();
        return;
    }
    const bool printable = e->text().size() == 1 && e->text()[0].isPrint() &&
                           !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (isReadOnly() && (key == Qt::Key_PageUp || key == Qt::Key_PageDown || printable)) {
        // What the program put there stays: no step, no character.
        e->accept();
        return;
    }
    // PageUp/PageDown step by NextPriorStep and count as typing; the bound is tested on the value
    // before the step, e.g. step 1 turns 4 into 5.
    if (m_editType != etString && (key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
        m_typed = true;
        const bool fl = m_editType == etFloat || m_editType == etCurrency;
        const double v = fl ? GetValue() : double(wholeValue());
        if (key == Qt::Key_PageUp && v < Max)
            SetValue(v + NextPriorStep);
        else if (key == Qt::Key_PageDown && v > Min)
            SetValue(v - NextPriorStep);
        return;
    }
    const QString typed = e->text();
    // Non-printing keys, Backspace and Ctrl/Alt shortcuts go to QLineEdit unfiltered, with
    // m_typing set so the change counts as typed and is not reformatted mid-edit.
    if (typed.size() != 1 || !typed[0].isPrint() || key == Qt::Key_Backspace ||
        (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        m_typing = true;
        QLineEdit::keyPressEvent(e);
        m_typing = false;
        return;
    }
    QChar c = typed[0];
    // For numbers a typed "e" or hex "a" is tested as "E" or "A".
    if (m_editType != etString)
        c = c.toUpper();
    if (m_editType == etFloat || m_editType == etCurrency || m_editType == etInteger) {
        const bool sel = hasSelectedText();
        // With any text selected the whole field is cleared first; otherwise a minus goes only at
        // the start of a text that has none.
        if (c == QLatin1Char('-')) {
            if (sel)
                clearTyped();
            else if (text().contains(c) || cursorPosition() != 0)
                return;
        }
        // The thousand separator typed, or a point (the decimal key of some keypads), is the
        // decimal comma.
        if (isThousandSeparator(c) || c == QLatin1Char('.'))
            c = decimalSeparator();
        // Only one decimal separator per number; with text selected the field is cleared before it
        // is inserted.
        if (c == decimalSeparator()) {
            if (sel)
                clearTyped();
            else if (text().contains(c))
                return;
        }
    }
    if (!accepts(c))
        return;
    // For float and currency the limit counts every character but grouping blanks in what would
    // remain after replacing the selection; e.g. limit 4 with "1 234" unselected counts 4, so a
    // fifth character is refused.
    if (isFormattedNumber() && m_limit < 32767) {
        const QString rest =
            text().remove(selectionStart() < 0 ? 0 : selectionStart(), selectedText().size());
        int typed = 0;
        for (const QChar ch : rest)
            typed += isThousandSeparator(ch) ? 0 : 1;
        if (typed >= m_limit)
            return;
    }
    m_typing = true;
    insert(QString(c));
    m_typing = false;
}

void TNumEdit::clearTyped()
{
    // Part of what is being typed: the emptied text is not checked yet.
    m_typing = true;
    clear();
    m_typing = false;
}

void TNumEdit::focusInEvent(QFocusEvent* e)
{
    m_error = false;
    // The field widens by FocusWidthInc while focused; focusOutEvent takes the same amount back.
    resize(width() + FocusWidthInc, height());
    setAlignment(FocusAlignment);
    QLineEdit::focusInEvent(e);
    // Cleared so that a value the program writes before any typing is selected too (writeText).
    m_typed = false;
    selectAll();
    m_keepSelection = true;
    updateColors();
}

void TNumEdit::focusOutEvent(QFocusEvent* e)
{
    m_keepSelection = false;
    m_pressKept = false;
    m_typed = false;
    // A focus taken by hovering ends here too, which removes the application-wide filter.
    setHoverFocus(false);
    QLineEdit::focusOutEvent(e);
    resize(width() - FocusWidthInc, height());
    setAlignment(m_noFocusAlignment);
    // Leaving the field formats the text; an invalid or out-of-limit value keeps the error colour
    // now that the focus is gone.
    CheckAndFormat();
}

void TNumEdit::enterEvent(QEnterEvent* e)
{
    QLineEdit::enterEvent(e);
    // No hover focus for a disabled, read-only or non-click-focus field, for one already focused,
    // or while FieldFocus holds refocusing.
    if (!AutoFocus || !isEnabled() || isReadOnly() || !(focusPolicy() & Qt::ClickFocus) ||
        hasFocus() || FieldFocus::refocusHeld())
        return;
    // Marked before the focus comes, so that the field that had it is not left yet.
    setHoverFocus(true);
    setFocus(Qt::MouseFocusReason);
    // If the focus was refused, the hover mark and the event filter are taken back.
    if (!hasFocus())
        setHoverFocus(false);
}

void TNumEdit::mousePressEvent(QMouseEvent* e)
{
    const bool passedOver = m_hovered;
    setHoverFocus(false);
    if (passedOver && !hasFocus()) {
        // Leaving the field the focus came from took the focus back there.
        e->accept();
        return;
    }
    // The first plain left click after the focus came keeps the whole text selected instead of
    // placing the cursor; its position is kept so that a drag can still start from it.
    const bool keep = m_keepSelection && e->button() == Qt::LeftButton &&
                      !(e->modifiers() & Qt::ShiftModifier) && hasSelectedText();
    m_keepSelection = false;
    if (!keep) {
        QLineEdit::mousePressEvent(e);
        return;
    }
    selectAll();
    m_pressKept = true;
    m_pressAt = e->position().toPoint();
    e->accept();
}

void TNumEdit::mouseMoveEvent(QMouseEvent* e)
{
    if (m_pressKept && (e->buttons() & Qt::LeftButton)) {
        // Moves shorter than the drag distance keep the selection.
        if ((e->position().toPoint() - m_pressAt).manhattanLength() <
            QApplication::startDragDistance()) {
            e->accept();
            return;
        }
        // A drag after all: it selects from where the button went down.
        m_pressKept = false;
        // A press made up at the held point lets QLineEdit start the drag selection there.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(m_pressAt), e->globalPosition(),
                          Qt::LeftButton, Qt::LeftButton, e->modifiers());
        QLineEdit::mousePressEvent(&press);
    }
    QLineEdit::mouseMoveEvent(e);
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* e)
{
    // The release of a kept click ends it without reaching QLineEdit.
    if (m_pressKept) {
        m_pressKept = false;
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TNumEdit::changeEvent(QEvent* e)
{
    QLineEdit::changeEvent(e);
    if (e->type() != QEvent::ReadOnlyChange)
        return;
    // Read-only takes the field out of focus; the previous policy is remembered, unless it was
    // already NoFocus, and is restored when writing is allowed again.
    if (isReadOnly()) {
        if (focusPolicy() != Qt::NoFocus)
            m_writablePolicy = focusPolicy();
        setFocusPolicy(Qt::NoFocus);
    } else {
        setFocusPolicy(m_writablePolicy);
    }
}

void TNumEdit::setHoverFocus(bool on)
{
    // Repeated calls with the same state do nothing, so the filter is installed and removed once
    // each.
    if (on == m_hovered)
        return;
    m_hovered = on;
    FieldFocus::setPassedOver(this, on);
    // Only while the focus came by hovering: the presses of the whole application are watched
    // for the one that lands elsewhere.
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

namespace
{

// Whether a press on `w` gives a widget the focus (as the application decides it).
bool takesClickFocus(const QWidget* w)
{
    // Walks from the pressed widget up to its window; a widget counts when it is enabled and both
    // it and the end of its focus-proxy chain take click focus.
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        const QWidget* f = w;
        while (f->focusProxy())
            f = f->focusProxy();
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) &&
            (f->focusPolicy() & Qt::ClickFocus))
            return true;
    }
    return false;
}

} // namespace

bool TNumEdit::eventFilter(QObject* watched, QEvent* e)
{
    if (m_hovered && e->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        // Only presses elsewhere in this field's own window count; presses on the field or its
        // children are handled by mousePressEvent.
        if (w != this && !isAncestorOf(w) && w->window() == window()) {
            // Pressed on a widget that takes the focus, the focus moves there anyway.
            if (!takesClickFocus(w) && hasFocus())
                clearFocus();
            // Any such press ends the hover state, whether or not the focus stays.
            setHoverFocus(false);
        }
    }
    return QLineEdit::eventFilter(watched, e);
}

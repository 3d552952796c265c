#include "core/controls/maskedtext.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVector>

namespace MaskedText
{

namespace
{

// For every position of the mask: the literal it shows, or a null QChar where the user
// types.
QVector<QChar> positions(const QString& inputMask)
{
    static const QString typed = QStringLiteral("AaNnXx90Dd#HhBb");
    const QString mask = inputMask.section(QLatin1Char(';'), 0, 0);
    QVector<QChar> out;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask[i];
        if (c == QLatin1Char('\\') && i + 1 < mask.size())
            out << mask[++i];
        else if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!'))
            continue;
        else
            out << (typed.contains(c) ? QChar() : c);
    }
    return out;
}

// Entering the field from the keyboard, or a click behind what was typed, puts the cursor on
// the first free position, so typing lands in the field instead of being swallowed after the
// mask's end or going into a later group. A click into what was typed stays there (to
// correct it); the focus coming back with its window leaves the cursor alone.
class MaskedEdit : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* e) override
    {
        QLineEdit::focusInEvent(e);
        switch (e->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::OtherFocusReason: {
            const int free = firstFree(this);
            if (free >= 0 && !hasSelectedText())
                setCursorPosition(free);
            break;
        }
        case Qt::MouseFocusReason:
            toFirstFree();
            break;
        default:
            break;
        }
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        QLineEdit::mousePressEvent(e);
        toFirstFree();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLineEdit::mouseReleaseEvent(e);
        toFirstFree();
    }

private:
    void toFirstFree()
    {
        if (hasSelectedText())
            return;
        const int free = firstFree(this);
        if (free >= 0 && cursorPosition() > free)
            setCursorPosition(free);
    }
};

} // namespace

int firstFree(const QLineEdit* e)
{
    const QVector<QChar> pos = positions(e->inputMask());
    const QString shown = e->displayText();
    const QString blank = e->inputMask().section(QLatin1Char(';'), 1, 1);
    const QChar fill = blank.isEmpty() ? QLatin1Char(' ') : blank[0];
    for (int i = 0; i < pos.size(); ++i)
        if (pos[i].isNull() && (i >= shown.size() || shown[i] == fill))
            return i;
    return -1;
}

bool incomplete(const QLineEdit* e)
{
    const QString s = stored(e);
    return !s.isEmpty() && firstFree(e) >= 0;
}

QLineEdit* makeEdit(const char* mask, QWidget* parent)
{
    auto* e = new MaskedEdit(parent);
    e->setInputMask(QString::fromLatin1(mask));
    return e;
}

QString stored(const QLineEdit* e)
{
    const QVector<QChar> pos = positions(e->inputMask());
    const QString shown = e->displayText();
    QString out;
    for (int i = 0; i < pos.size(); ++i)
        if (pos[i].isNull())
            out += i < shown.size() ? shown[i] : QLatin1Char(' ');
    while (out.endsWith(QLatin1Char(' ')))
        out.chop(1);
    return out;
}

void setStored(QLineEdit* e, const QString& value)
{
    const QVector<QChar> pos = positions(e->inputMask());
    QString shown;
    int k = 0;
    for (const QChar c : pos)
        shown += c.isNull() ? (k < value.size() ? value[k++] : QLatin1Char(' ')) : c;
    e->setText(shown);
    // Typing starts at the first position, as in an empty field.
    e->setCursorPosition(0);
}

QString shown(const char* mask, const QString& value)
{
    QString out;
    int k = 0;
    for (const QChar c : positions(QString::fromLatin1(mask))) {
        if (k >= value.size())
            break;
        out += c.isNull() ? value[k++] : c;
    }
    return out;
}

} // namespace MaskedText

#include "masterdata/maskedtext.h"

#include <QLineEdit>
#include <QVector>

namespace MaskedText {

namespace {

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

} // namespace

QLineEdit* makeEdit(const char* mask, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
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

} // namespace MaskedText

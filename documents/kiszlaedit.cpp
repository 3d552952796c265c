#include "documents/kiszlaedit.h"

#include "core/controls/numedit.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace KiszlaEdit
{

namespace
{

// Enter and the arrow keys of a text field move the focus as Tab and Shift+Tab do.
class MoveKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        const bool shift = k->modifiers() & Qt::ShiftModifier;
        bool forward;
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down)
            forward = !shift;
        else if (k->key() == Qt::Key_Up)
            forward = shift;
        else
            return false;
        QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                      forward ? Qt::NoModifier : Qt::ShiftModifier);
        QCoreApplication::sendEvent(o, &tab);
        return true;
    }
};

} // namespace

TNumEdit* numEdit(QWidget* parent, int decimals)
{
    auto* e = new TNumEdit(parent);
    e->setEditType(decimals > 0 ? etFloat : etInteger);
    e->Decimals = decimals;
    e->SetValue(0);
    return e;
}

QLineEdit* textEdit(QWidget* parent, int maxLength)
{
    auto* e = new QLineEdit(parent);
    e->setMaxLength(maxLength);
    e->installEventFilter(new MoveKeys(e));
    return e;
}

QVariant keyOrNull(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QVariant() : v;
}

} // namespace KiszlaEdit

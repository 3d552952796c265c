#include "core/controls/fieldguard.h"

#include "core/controls/numedit.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>

namespace
{

bool isValueField(const QObject* o)
{
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o) ||
           qobject_cast<const TNumEdit*>(o);
}

class Guard : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Polish && isValueField(watched)) {
            // Combo and spin boxes take the focus by the wheel; the wheel must not choose
            // the field it changes.
            auto* w = static_cast<QWidget*>(watched);
            if (w->focusPolicy() == Qt::WheelFocus)
                w->setFocusPolicy(Qt::StrongFocus);
        } else if (e->type() == QEvent::Wheel && watched->isWidgetType() &&
                   !FieldGuard::wheelMayChange(static_cast<QWidget*>(watched))) {
            // Handled and ignored: the turn goes on to the field's parent.
            e->ignore();
            return true;
        }
        return false;
    }
};

void installNow()
{
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new Guard(app));
}

} // namespace

namespace FieldGuard
{

void install()
{
    // Runs now when the application exists, else as it is created.
    qAddPreRoutine(installNow);
}

QWidget* valueField(QWidget* w)
{
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (isValueField(w))
            return w;
    return nullptr;
}

QAbstractItemView* itemViewOf(QWidget* w)
{
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
        auto* view = qobject_cast<QAbstractItemView*>(w);
        if (view && !qobject_cast<QHeaderView*>(view))
            return view;
    }
    return nullptr;
}

bool wheelMayChange(const QWidget* w)
{
    const QWidget* field = valueField(const_cast<QWidget*>(w));
    return !field || field->hasFocus();
}

} // namespace FieldGuard

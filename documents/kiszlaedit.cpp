#include "documents/kiszlaedit.h"

#include "core/controls/numedit.h"

namespace KiszlaEdit
{

TNumEdit* numEdit(QWidget* parent, int decimals)
{
    auto* e = new TNumEdit(parent);
    e->setEditType(decimals > 0 ? etFloat : etInteger);
    e->Decimals = decimals;
    e->SetValue(0);
    return e;
}

QVariant keyOrNull(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QVariant() : v;
}

} // namespace KiszlaEdit

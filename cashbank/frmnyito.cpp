#include "cashbank/frmnyito.h"

#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>

TFrmNyito::TFrmNyito(QWidget* parent) : TCodeTableForm(parent)
{
    setLocked([] { return !Openings::editable(Kezeles(), AktEv); });
}

TFrmNyito::~TFrmNyito() = default;

ThazManagement TFrmNyito::Kezeles()
{
    return ThazManagement::read(AktThazId);
}

void TFrmNyito::useList(const std::function<void(Dataset&)>& prepare)
{
    auto* ds = new Dataset(this);
    prepare(*ds);
    setList(ds, QStringLiteral("ID"));
}

TNumEdit* TFrmNyito::amountEdit(int decimals, bool readOnly)
{
    auto* e = new TNumEdit(GroupBox2);
    e->setEditType(decimals > 0 ? etFloat : etInteger);
    e->Decimals = decimals;
    e->SetValue(0);
    e->setReadOnly(readOnly);
    if (readOnly)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}

DbLookupCombo* TFrmNyito::lookup(Dataset* source, const QString& key, const QString& text)
{
    auto* c = new DbLookupCombo(GroupBox2);
    c->setListSource(source, key, text);
    return c;
}

DateEdit* TFrmNyito::dateEdit(bool readOnly)
{
    auto* e = new DateEdit(GroupBox2);
    e->setReadOnly(readOnly);
    if (readOnly)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}

bool TFrmNyito::noKey(const DbLookupCombo* c)
{
    return !c->hasValue() || !(c->keyValue().toString() > QStringLiteral("0"));
}

bool TFrmNyito::eventFilter(QObject* watched, QEvent* e)
{
    // Enter on "Elfogad" or "Mégsem" presses it, as in every dialog, rather than moving on.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        auto* b = qobject_cast<QPushButton*>(watched);
        if ((b == OKbtn || b == Cancelbtn) && b->isEnabled() &&
            (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            k->modifiers() == Qt::NoModifier && !QApplication::activePopupWidget()) {
            b->click();
            return true;
        }
    }
    return TCodeTableForm::eventFilter(watched, e);
}

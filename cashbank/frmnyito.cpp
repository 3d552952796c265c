/*
 * Provides the shared base of the opening-balance windows: the lock rule, the management data, the
 * list setup and field makers that place each field in GroupBox2.
 */
#include "cashbank/frmnyito.h"

#include "core/aktctx.h"
#include "core/controls/dateedit.h"
#include "core/controls/dblookupcombo.h"
#include "core/controls/numedit.h"
#include "core/dataset.h"

#include <QGroupBox>

TFrmNyito::TFrmNyito(QWidget* parent) : TCodeTableForm(parent)
{
    // The lock rule reads the management data afresh at each call of the lambda, and
    // Openings::editable decides from that data and the working year.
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
    // Zero decimals give an integer edit, as for cash amounts; any positive count gives a float
    // edit.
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
    // The key is compared as text: "5" passes, while "0", "-1" and an empty value fail because
    // they do not sort above "0".
    return !c->hasValue() || !(c->keyValue().toString() > QStringLiteral("0"));
}

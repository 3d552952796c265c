/*
 * Opens the fee-type and unit windows as pickers, re-reads the shared dm list that a lookup shows,
 * and sets the lookup to what was picked. It also builds the buttons and rows that sit beside such
 * lookups. Each picker window lives in a block of its own, so it is destroyed before the list is
 * read again and the lookup is reloaded.
 */
#include "masterdata/lookuppickers.h"

#include "core/controls/dblookupcombo.h"
#include "core/dataset.h"
#include "core/dm.h"
#include "core/trydb.h"
#include "masterdata/frmdijtipus.h"
#include "masterdata/frmme.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace LookupPickers {

namespace {

void requery(Dataset* ds)
{
    // A failed re-read is only logged, not shown to the user.
    try {
        ds->open();
    } catch (const DbError& e) {
        // the lookup keeps what it showed
        logDbError(e, ds, "lookup list");
    }
}

} // namespace

void pickFeeType(QWidget* owner, DbLookupCombo* target)
{
    int chosen = 0;
    {
        TFrmDijtipus w(owner);
        w.setPickerMode();
        w.exec();
        chosen = w.SelectedId;
    }
    requery(dm->Dijtipus_View);
    // The lookup is reloaded after the list is re-read, so a row just added in the picker can be
    // found by the key set below.
    target->reload();
    // 0: the picker closed on an empty list, nothing was chosen.
    target->setKeyValue(chosen != 0 ? QVariant(chosen) : QVariant());
}

void pickUnit(QWidget* owner, DbLookupCombo* target)
{
    QString chosen;
    {
        TFrmMe w(owner);
        w.setPickerMode();
        w.exec();
        chosen = w.SelectedMe;
    }
    requery(dm->Me_View);
    target->reload();
    // An empty code, as when the picker closed on an empty list, clears the lookup instead of
    // setting it.
    target->setKeyValue(chosen.isEmpty() ? QVariant() : QVariant(chosen));
}

bool mayOpen(int right)
{
    try {
        // Either the right itself or right 1 is enough; a database error while asking counts as no
        // right.
        return dm->get_all_jog(right) || dm->get_all_jog(1);
    } catch (const DbError& e) {
        logDbError(e, nullptr, "mayOpen");
        return false;
    }
}

namespace {

QToolButton* textButton(const QString& caption, const QString& hint)
{
    // Made without a parent; fieldRow or the caller's layout gives it one when the button is
    // placed.
    auto* b = new QToolButton;
    b->setText(caption);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

QToolButton* newFeeTypeButton()
{
    return textButton(QStringLiteral("Új típus"),
                      QStringLiteral("Új Díjtípus felvétele, vagy egy létező módosítása"));
}

QToolButton* newUnitButton()
{
    return textButton(QStringLiteral("Új egység"),
                      QStringLiteral("Új Mérési Egység felvétele, vagy egy létező módosítása"));
}

QWidget* fieldRow(QWidget* parent, std::initializer_list<QWidget*> widgets)
{
    auto* box = new QWidget(parent);
    auto* lay = new QHBoxLayout(box);
    lay->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets) {
        w->setParent(box);
        lay->addWidget(w);
    }
    // The closing stretch keeps the widgets packed to the left at their own widths.
    lay->addStretch(1);
    // The list must hold at least one widget, because the first one becomes the row's focus proxy.
    box->setFocusProxy(*widgets.begin());
    return box;
}

} // namespace LookupPickers

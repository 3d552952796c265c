#include "masterdata/lookuppickers.h"

#include "core/dataset.h"
#include "core/dm.h"
#include "masterdata/dblookupcombo.h"
#include "masterdata/frmdijtipus.h"
#include "masterdata/frmme.h"

namespace LookupPickers {

namespace {

void requery(Dataset* ds)
{
    try {
        ds->open();
    } catch (const DbError&) {
        // the lookup keeps what it showed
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
    target->setKeyValue(chosen.isEmpty() ? QVariant() : QVariant(chosen));
}

bool mayOpen(int right)
{
    try {
        return dm->get_all_jog(right) || dm->get_all_jog(1);
    } catch (const DbError&) {
        return false;
    }
}

} // namespace LookupPickers

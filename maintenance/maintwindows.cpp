/*
 * Maps each menu command name to the dialog class it opens; the call must come before the menu is
 * built.
 */
#include "maintenance/maintwindows.h"

#include "core/commands.h"
#include "importexport/frmexport.h"
#include "maintenance/frmdbkarb.h"
#include "maintenance/frmotpcsop.h"
#include "maintenance/frmsavecab.h"

void registerMaintenanceWindows()
{
    CommandTable::registerWindow<TFrmDbKarb>(QStringLiteral("Karbantarts1"));
    CommandTable::registerWindow<TFrmSaveCab>(QStringLiteral("Adatokmentse1"));
    CommandTable::registerWindow<TfrmExport>(QStringLiteral("Export1"));
    CommandTable::registerWindow<TfrmOTPCsop>(QStringLiteral("OTP1"));
}

/*
 * Registers four maintenance window types with the command table, each under the command name that
 * opens that window.
 */
#include "schema/maint/maintwindows.h"

#include "core/commands.h"
#include "schema/maint/frmdbkarb.h"
#include "schema/maint/frmexport.h"
#include "schema/maint/frmotpcsop.h"
#include "schema/maint/frmsavecab.h"

void registerMaintenanceWindows()
{
    CommandTable::registerWindow<TFrmDbKarb>(QStringLiteral("Karbantarts1"));
    CommandTable::registerWindow<TFrmSaveCab>(QStringLiteral("Adatokmentse1"));
    CommandTable::registerWindow<TfrmExport>(QStringLiteral("Export1"));
    CommandTable::registerWindow<TfrmOTPCsop>(QStringLiteral("OTP1"));
}

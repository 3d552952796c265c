#include "core/controls/windowrules.h"

#include "core/controls/dialogkeys.h"
#include "core/controls/fieldfocus.h"
#include "core/controls/fieldguard.h"
#include "core/controls/radiogroup.h"

namespace
{

QStringList s_installed;

} // namespace

namespace WindowRules
{

void install()
{
    if (!s_installed.isEmpty())
        return;
    FieldGuard::install();
    FieldFocus::install();
    ButtonKeys::install();
    RadioKeys::install();
    s_installed = {QStringLiteral("FieldGuard"), QStringLiteral("FieldFocus"),
                   QStringLiteral("ButtonKeys"), QStringLiteral("RadioKeys")};
}

QStringList installed()
{
    return s_installed;
}

} // namespace WindowRules

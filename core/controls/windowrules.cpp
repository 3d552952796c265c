#include "core/controls/windowrules.h"

#include "core/controls/dialogkeys.h"
#include "core/controls/fieldfocus.h"
#include "core/controls/fieldguard.h"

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
    s_installed = {QStringLiteral("FieldGuard"), QStringLiteral("FieldFocus"),
                   QStringLiteral("ButtonKeys")};
}

QStringList installed()
{
    return s_installed;
}

} // namespace WindowRules

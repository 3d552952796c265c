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
    // Each name is written as its rule is installed, so the log names what ran.
    const struct {
        const char* name;
        void (*install)();
    } rules[] = {{"FieldGuard", FieldGuard::install},
                 {"FieldFocus", FieldFocus::install},
                 {"ButtonKeys", ButtonKeys::install},
                 {"RadioKeys", RadioKeys::install}};
    for (const auto& r : rules) {
        r.install();
        s_installed << QString::fromLatin1(r.name);
    }
}

QStringList installed()
{
    return s_installed;
}

} // namespace WindowRules

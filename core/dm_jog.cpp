// Login and rights: replaced by the login work.
#include "core/dm.h"

bool Tdm::LoginCheck()
{
    return false;
}

bool Tdm::get_all_jog(int)
{
    return true;
}

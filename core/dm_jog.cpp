/*
 * Tdm's login check and right query only forward to Login::run and Jog::held.
 */
#include "core/dm.h"
#include "core/jog.h"
#include "core/login.h"

bool Tdm::LoginCheck()
{
    return Login::run();
}

bool Tdm::get_all_jog(int n)
{
    return Jog::held(n);
}

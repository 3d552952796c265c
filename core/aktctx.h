#pragma once

#include <QString>

// The working context: process-wide values every window reads (current condominium, year,
// user, report margins...). Written by the start-up and the main window's switches.
inline int AktThazId = 0;
inline int AktEv = 0;
inline bool AktEvLezart = false;
inline int AktFkvTipus = 0;     // 1: double-entry books, otherwise single-entry
inline int AktLksz = 0;
inline int AktUserId = 0;
inline QString AktLoginNev;
inline QString AktJelszo;
inline bool JogKellBe = false;  // login and rights on
inline int RepBalMargo = 0;
inline int RepJobbMargo = 0;
inline int KerekitesBe = 0;     // 5-forint cash rounding of owners' charges

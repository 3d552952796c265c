#pragma once

// The date field is a shared control of the core; windows of every subsystem use it.
#include "core/controls/dateedit.h"

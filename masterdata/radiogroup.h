#pragma once

// The radio group moved to the shared controls, where the report dialogs reach it too.
#include "core/controls/radiogroup.h"

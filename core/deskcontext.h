#pragma once

#include <QString>

// The attachment's context variable that names its program ("host:pid"), so that the programs
// on one database can be told apart (MON$CONTEXT_VARIABLES); the session sets it at each open.
inline constexpr char kDeskContext[] = "ZB_DESK";
QString deskContextValue(qint64 pid);

#pragma once

#include <QString>

class QWidget;

// The rights guard of every command and operation. Rights are numbered (table JOG); right 1
// is the administrator's and passes every check. With login off every check passes.
namespace Jog
{

inline constexpr int kRendszergazda = 1;

// Refusal texts.
inline constexpr char kMenuRefused[] = "A menüponthoz nincs joga";
inline constexpr char kOperationRefused[] = "Nincs joga a művelethez";
inline constexpr char kAdminOnly[] = "Csak rendszergazda használhatja!";
inline constexpr char kAdminOnlyMenu[] = "A menüpontot csak a rendszergazda használhatja";

// Does the logged-in user hold right n in the current condominium, through the base role or
// the role for the condominium? Throws DbError (e.g. two roles for one condominium).
bool held(int n);

} // namespace Jog

// The standard guard: right n or right 1. A database error of the check is shown in an
// error box and counts as a refusal, so the command does not run.
bool jogOk(int n, QWidget* parent = nullptr);
// The same, telling the user `refusal` (e.g. Jog::kMenuRefused) when it refuses.
bool jogOk(int n, const QString& refusal, QWidget* parent = nullptr);
// Administrator-only commands: right 1 alone.
bool adminOk(QWidget* parent = nullptr);
bool adminOk(const QString& refusal, QWidget* parent = nullptr);

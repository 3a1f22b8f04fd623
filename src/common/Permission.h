// Shared: the permission gate (CheckPermission, RequireSuperUser) run first by guarded commands.
#pragma once
#include <QString>

namespace common {

// The permission gate, run first by every guarded command. Returns true when
// the current operator holds the function; otherwise shows the function's
// refusal message (error icon) and returns false, and the command ends.
bool CheckPermission(const QString& functionName);

// Returns true for "超级用户"; otherwise "只有超级用户可执行此功能！" (warning).
bool RequireSuperUser();

}  // namespace common

#pragma once
// Forwarding header: the permission gate moved to common/Permission.h.
#include "common/Permission.h"

namespace shell {
using common::CheckPermission;
using common::RequireSuperUser;
}  // namespace shell

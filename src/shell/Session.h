#pragma once
// Forwarding header: the session moved to common/Session.h.
#include "common/Session.h"

namespace shell {
using common::currentOperator;
using common::kSuperUser;
using common::setCurrentOperator;
}  // namespace shell

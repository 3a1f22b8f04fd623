#pragma once
// Forwarding header: the form keys moved to common/formkeys.h.
#include "common/formkeys.h"

namespace sales {
using common::moneyEdit;
using common::numberOf;
using common::onLeave;
}  // namespace sales

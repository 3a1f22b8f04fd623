#pragma once
// Forwarding header: the refusal moved to common/Refusal.h.
#include "common/Refusal.h"

namespace members {
using common::Check;
using common::Refusal;
using common::refuse;
using common::show;
}  // namespace members

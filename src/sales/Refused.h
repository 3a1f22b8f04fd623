#pragma once
// Forwarding header: refusals raised at commit are common::Refused.
#include "common/Refusal.h"

namespace sales {
using Refused = common::Refused;
}  // namespace sales

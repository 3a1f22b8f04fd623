#pragma once
// Forwarding header: the screen fixture moved to support/screenfixture.h.
#include "support/screenfixture.h"

namespace members_test {
using ScreenTest = support::ScreenTest;
}  // namespace members_test

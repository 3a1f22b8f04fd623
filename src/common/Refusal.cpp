/*
 * Shows a refusal as a one-button box with its own icon.
 */
#include "common/Refusal.h"

namespace common {

void show(const Refusal& r) { messages().show(kCaption, r.text, r.icon, false); }

}  // namespace common

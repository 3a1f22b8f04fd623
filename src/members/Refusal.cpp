/*
 * Shows a refusal's text and icon in the common message box.
 */
#include "members/Refusal.h"

namespace members {

void show(const Refusal& r) {
    common::messages().show(common::kCaption, r.text, r.icon, false);
}

}  // namespace members

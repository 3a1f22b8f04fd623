#pragma once
#include <functional>

namespace common {

// The one place a database error inside a command is caught: the command's
// transaction guard has already rolled back on the way out, the engine's text
// is shown in an error box, and the caller leaves its window as it was.
// A refusal the command raises (Refused) is shown with its own icon.
// Returns false when the command failed or was refused.
bool runCommand(const std::function<void()>& body);

}  // namespace common

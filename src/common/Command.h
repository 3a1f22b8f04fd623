// Shared: runCommand, the one place a command's database error is caught and shown.
#pragma once
#include <QString>
#include <exception>
#include <functional>

namespace common {

// The one place a database error inside a command is caught: the command's
// transaction guard has already rolled back on the way out, an error box says
// in Chinese what could not be done (failureText), and the caller leaves its
// window as it was.
// A refusal the command raises (Refused) is shown with its own icon.
// Returns false when the command failed or was refused.
bool runCommand(const std::function<void()>& body);

// The error box's text for a command that failed: what could not be done and
// that nothing was changed, in Chinese, with the engine's own words as the
// detail ("本次操作未能完成：磁盘空间已满。没有更改任何数据。").
QString failureText(const std::exception& e);

}  // namespace common

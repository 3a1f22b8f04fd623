// 系统维护 menu commands of the main window.
#pragma once

class TmainForm;

namespace shell {

// The "系统维护" menu items and the tool button "用户信息": their dialogs,
// parented to the main window, behind the commands' permission checks.
void connectMaintenance(TmainForm* main);

}  // namespace shell

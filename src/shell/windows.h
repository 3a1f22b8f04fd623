// Creating and destroying every window of the program, in the fixed order.
#pragma once

namespace shell {

// Creates every window of the program once, in the fixed order: the login
// window first (the principal window), the main window second, then the rest.
void createWindows();
void destroyWindows();

}  // namespace shell

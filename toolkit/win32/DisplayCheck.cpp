// Before the application object exists: whether a display can be reached,
// and the environment the program needs. Windows always has a desktop, and
// the program writes nothing and starts nothing there by itself.
#include "toolkit/Application.h"

namespace toolkit {

void Application::prepareProcessEnvironment() {}

bool Application::displayReachable() { return true; }

} // namespace toolkit

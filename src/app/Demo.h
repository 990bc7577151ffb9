#pragma once
// The program playing by itself, headless or in a window, writing a PNG of every screen shown.

#include <string>

#include "app/Program.h"
#include "platform/app/Application.h"

namespace app {

// Returns the process exit code: 0 when the whole script ran.
int runDemo(platform::app::Application& application, Program& program, const std::string& screenshotDir);

}  // namespace app

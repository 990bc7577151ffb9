#pragma once
// The program playing by itself, headless or in a window, writing a PNG of every screen shown.

#include <string>

#include "app/Program.h"
#include "app/ScreenDriver.h"
#include "platform/app/Application.h"
#include "platform/core/Clock.h"
#include "platform/native/headless/ScriptedAlertDialog.h"

namespace app {

// Returns the process exit code: 0 when the whole script ran. `alerts` is the program's dialog,
// which the demo answers itself: a saved game of the mode it plays is replaced by a new one.
// `wallClock`: the application's wall clock, moved with every frame the demo plays, so the
// game's clock and every wall timer follow the frames and the screenshots are the same on a
// fast and a slow machine; null: the application keeps real time (a window).
int runDemo(platform::app::Application& application, Program& program, const std::string& screenshotDir,
            platform::native::ScriptedAlertDialog& alerts, platform::ManualClock* wallClock = nullptr);
// The same script through a driver of the caller's (tests move the clocks their own way).
int runDemo(ScreenDriver& demo, platform::native::ScriptedAlertDialog& alerts);

}  // namespace app

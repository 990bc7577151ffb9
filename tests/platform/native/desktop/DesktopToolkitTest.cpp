#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/native/desktop/DesktopToolkitLoader.h"
#include "platform/native/desktop/GtkAlertDialog.h"
#include "platform/native/desktop/GtkPump.h"
#include "platform/native/desktop/WebKitWebViews.h"
#include "platform/native/services/NativeServices.h"
#include "platform/testing/LogCapture.h"
#include "support/TempFolder.h"

using namespace platform::native;
namespace fs = std::filesystem;

// Each case runs in a fresh process (the toolkit is opened once per process), which reports
// through its exit code; the parent has only to look at that.
class DesktopToolkitTest : public ::testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

namespace {

bool mapped(const std::string& part) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find(part) != std::string::npos) return true;
  }
  return false;
}

// Why a child failed, on its standard error, where the death test shows it.
[[noreturn]] void childResult(const std::vector<std::string>& failures) {
  for (const auto& failure : failures) fprintf(stderr, "child: %s\n", failure.c_str());
  std::_Exit(failures.empty() ? 0 : 1);
}

}  // namespace

TEST_F(DesktopToolkitTest, TheBuildTreesModuleIsACandidateAndLoadsWithEverySymbolResolved) {
  const auto candidates = desktopToolkitCandidates();
  ASSERT_EQ(candidates.size(), 2u);
  EXPECT_EQ(candidates[0].filename(), kDesktopToolkitModule);
  EXPECT_EQ(candidates[0].parent_path(), fs::read_symlink("/proc/self/exe").parent_path());
  ASSERT_TRUE(fs::exists(candidates[1])) << candidates[1];
  EXPECT_EXIT(
      {
        std::vector<std::string> failures;
        // (This test program links GTK itself, to press the dialogs' buttons; WebKit it does not.)
        if (mapped("libwebkit2gtk")) failures.push_back("WebKit was there before the module");
        // As the loader opens it: a symbol the module needs and nobody defines fails here.
        void* handle = dlopen(desktopToolkitCandidates()[1].c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) failures.push_back(dlerror());
        if (handle && !dlsym(handle, kDesktopToolkitFactory)) failures.push_back("no factory");
        if (!mapped("libwebkit2gtk")) failures.push_back("the module brought no WebKit");
        childResult(failures);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(DesktopToolkitTest, TheModulesLogLinesReachTheProgramsLog) {
  // Without a display the toolkit's own start fails, and says so through the program's log.
  EXPECT_EXIT(
      {
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        std::vector<std::string> failures;
        platform::testing::LogCapture log{platform::log::Level::Info};
        GtkPump pump;
        if (pump.init()) failures.push_back("GTK started without a display");
        if (!loadedDesktopToolkit()) failures.push_back("the module was not opened");
        if (!log.has("[GtkPump] no display for GTK; native dialogs are not shown")) {
          failures.push_back("the module's line was not captured");
        }
        if (log.countContaining("[DesktopToolkit]") != 0) failures.push_back("the module was said missing");
        childResult(failures);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(DesktopToolkitTest, AMissingOrBrokenModuleIsSaidOnceAndTheDesktopFallsBack) {
  const test_support::TempFolder temp("toolkit");
  const fs::path missing = temp.path() / "nothing" / kDesktopToolkitModule;
  const fs::path broken = temp.path() / kDesktopToolkitModule;
  std::ofstream(broken) << "not a shared object";
  EXPECT_EXIT(
      {
        std::vector<std::string> failures;
        setDesktopToolkitCandidates({missing, broken});
        platform::testing::LogCapture log{platform::log::Level::Info};
        GtkPump pump;
        // The alert is answered with its last button from the pump, as without a display.
        GtkAlertDialog dialog(pump);
        std::vector<int> answers;
        dialog.show("Quit Game", "Are you sure?", {"No", "Yes"}, [&](int i) { answers.push_back(i); });
        if (!answers.empty()) failures.push_back("answered before the pump");
        pump.pump();
        if (answers != std::vector<int>{1}) failures.push_back("not answered with the last button");
        if (dialog.isShowing()) failures.push_back("still showing");
        if (!log.has("[AlertDialog] no display for the alert 'Quit Game'; answered with its last button")) {
          failures.push_back("no line for the alert");
        }
        // Pages only record.
        auto services = makeNativeServices({false, nullptr, nullptr});
        if (services->webViews().rendersPages()) failures.push_back("pages claimed to render");
        if (!log.has("[WebViews] no web engine here; pages will not show")) failures.push_back("no line for pages");
        if (WebKitWebViews::canShowIn(nullptr) || WebKitWebViews::canDrawOffscreen()) {
          failures.push_back("views claimed to show");
        }
        // Once, naming both places tried and why each failed.
        dialog.show("Again", "", {}, nullptr);
        pump.pump();
        if (log.countContaining("[DesktopToolkit] cannot load libsudoku-desktop-gtk.so") != 1) {
          failures.push_back("the missing module was not said exactly once");
        }
        for (const auto& line : log.lines()) {
          if (line.starts_with("[DesktopToolkit]") &&
              (line.find(missing.string() + ": not there") == std::string::npos ||
               line.find(broken.string()) == std::string::npos)) {
            failures.push_back("the line does not say why: " + line);
          }
        }
        if (mapped("libwebkit2gtk")) failures.push_back("WebKit was loaded");
        childResult(failures);
      },
      ::testing::ExitedWithCode(0), "");
}

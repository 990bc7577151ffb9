#include "platform/native/desktop/DesktopToolkitLoader.h"

#include <dlfcn.h>

#include <optional>
#include <string>
#include <system_error>

#include "platform/core/Log.h"

namespace platform::native {
namespace {

enum class LoadState { Untried, Loaded, Missing };

struct Loader {
  LoadState state = LoadState::Untried;
  DesktopToolkit* toolkit = nullptr;
  bool x11Only = false;
  std::optional<std::vector<std::filesystem::path>> candidates;
};

Loader& loader() {
  static Loader instance;
  return instance;
}

std::string lastDlError() {
  const char* error = dlerror();
  return error ? error : "unknown error";
}

// One candidate: the toolkit, or null with why not in `why`.
DesktopToolkit* openModule(const std::filesystem::path& path, std::string& why) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    why += "\n  " + path.string() + ": not there";
    return nullptr;
  }
  // Every symbol resolved now: a module that does not fit this program fails here, not later.
  // Our own code in it resolves to the program's, so both share one main queue and one log.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    why += "\n  " + lastDlError();
    return nullptr;
  }
  auto factory = reinterpret_cast<DesktopToolkitFactory>(dlsym(handle, kDesktopToolkitFactory));
  DesktopToolkit* toolkit = factory ? factory() : nullptr;
  if (!toolkit) {
    why += "\n  " + path.string() + ": no " + kDesktopToolkitFactory;
    dlclose(handle);
    return nullptr;
  }
  // Kept open for the rest of the run: GTK cannot be unloaded.
  return toolkit;
}

}  // namespace

std::vector<std::filesystem::path> desktopToolkitCandidates() {
  if (loader().candidates) return *loader().candidates;
  std::vector<std::filesystem::path> candidates;
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) candidates.push_back(self.parent_path() / kDesktopToolkitModule);
#ifdef SUDOKU_BUILD_DESKTOP_TOOLKIT
  candidates.emplace_back(SUDOKU_BUILD_DESKTOP_TOOLKIT);
#endif
  return candidates;
}

void setDesktopToolkitCandidates(std::vector<std::filesystem::path> candidates) {
  loader().candidates = std::move(candidates);
}

DesktopToolkit* loadDesktopToolkit() {
  Loader& state = loader();
  if (state.state != LoadState::Untried) return state.toolkit;
  std::string why;
  for (const auto& path : desktopToolkitCandidates()) {
    state.toolkit = openModule(path, why);
    if (state.toolkit) break;
  }
  if (!state.toolkit) {
    state.state = LoadState::Missing;
    log::warn("DesktopToolkit",
              std::string("cannot load ") + kDesktopToolkitModule + "; native dialogs and pages are not shown:" + why);
    return nullptr;
  }
  state.state = LoadState::Loaded;
  if (state.x11Only) state.toolkit->useX11Only();
  return state.toolkit;
}

DesktopToolkit* loadedDesktopToolkit() { return loader().toolkit; }

void desktopToolkitUsesX11Only() {
  loader().x11Only = true;
  if (auto* toolkit = loadedDesktopToolkit()) toolkit->useX11Only();
}

}  // namespace platform::native

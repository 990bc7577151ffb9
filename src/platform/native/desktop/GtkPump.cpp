#include "platform/native/desktop/GtkPump.h"

#include "platform/native/desktop/DesktopToolkitLoader.h"

namespace platform::native {

bool GtkPump::init() {
  // The toolkit module is opened here, on GTK's first need.
  DesktopToolkit* toolkit = loadDesktopToolkit();
  return toolkit && toolkit->start();
}

bool GtkPump::isReady() const {
  const DesktopToolkit* toolkit = loadedDesktopToolkit();
  return toolkit && toolkit->isReady();
}

void GtkPump::pump() {
  if (isReady()) loadedDesktopToolkit()->pumpEvents();
  // Tasks posted by these tasks wait for the next pump.
  std::vector<std::function<void()>> tasks;
  tasks.swap(_tasks);
  for (auto& task : tasks) task();
}

void GtkPump::post(std::function<void()> task) { _tasks.push_back(std::move(task)); }

bool GtkPump::ownsFocus() const { return isReady() && loadedDesktopToolkit()->ownsFocus(); }

}  // namespace platform::native

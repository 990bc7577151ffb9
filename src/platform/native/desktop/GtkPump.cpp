#include "platform/native/desktop/GtkPump.h"

#include <gtk/gtk.h>

#include "platform/core/Log.h"

namespace platform::native {
namespace {

enum class GtkState { Untried, Ready, Unavailable };
GtkState g_state = GtkState::Untried;

// A busy GTK (a dialog being resized, say) must not hold up a frame for long.
constexpr int kMaxIterationsPerPump = 200;

}  // namespace

bool GtkPump::init() {
  if (g_state == GtkState::Untried) {
    g_state = gtk_init_check(nullptr, nullptr) ? GtkState::Ready : GtkState::Unavailable;
    if (g_state == GtkState::Unavailable) {
      log::warn("GtkPump", "no display for GTK; native dialogs are not shown");
    }
  }
  return g_state == GtkState::Ready;
}

bool GtkPump::isReady() const { return g_state == GtkState::Ready; }

void GtkPump::pump() {
  if (isReady()) {
    for (int i = 0; i < kMaxIterationsPerPump && gtk_events_pending(); ++i) {
      gtk_main_iteration_do(FALSE);
    }
  }
  // Tasks posted by these tasks wait for the next pump.
  std::vector<std::function<void()>> tasks;
  tasks.swap(_tasks);
  for (auto& task : tasks) task();
}

void GtkPump::post(std::function<void()> task) { _tasks.push_back(std::move(task)); }

bool GtkPump::ownsFocus() const {
  if (!isReady()) return false;
  GList* windows = gtk_window_list_toplevels();
  bool focused = false;
  for (GList* item = windows; item && !focused; item = item->next) {
    focused = gtk_window_is_active(GTK_WINDOW(item->data));
  }
  g_list_free(windows);
  return focused;
}

}  // namespace platform::native

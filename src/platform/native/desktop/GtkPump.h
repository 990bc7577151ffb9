#pragma once
// Runs GTK inside our own main loop: GTK is initialised once for the process and its pending
// events are handled on each loop iteration, never blocking. GTK itself lives in the toolkit
// module, opened by the first init().

#include <functional>
#include <vector>

namespace platform::native {

class GtkPump {
 public:
  // Initialises GTK for the process; false without a display or without the toolkit module
  // (logged once).
  bool init();
  bool isReady() const;

  // Handles GTK's pending events, then runs the tasks posted so far. Called by the main loop
  // on every iteration.
  void pump();
  // Runs `task` at the end of the next pump(), on the event thread.
  void post(std::function<void()> task);

  // True while one of our GTK windows (a dialog) has the keyboard focus: the game window
  // losing the focus to it is no deactivation of the application.
  bool ownsFocus() const;

 private:
  std::vector<std::function<void()>> _tasks;
};

}  // namespace platform::native

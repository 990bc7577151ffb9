#pragma once
// Work posted to run on the main loop's next turn, on the one event thread. Used for
// completions that must not run inside the caller (asynchronous reads, loaders).

#include <functional>
#include <vector>

namespace platform {

class TaskQueue {
 public:
  void post(std::function<void()> task) { _tasks.push_back(std::move(task)); }
  // Runs the tasks posted before this call; tasks they post wait for the next turn.
  void runPending() {
    std::vector<std::function<void()>> now;
    now.swap(_tasks);
    for (auto& task : now) task();
  }
  bool empty() const { return _tasks.empty(); }

 private:
  std::vector<std::function<void()>> _tasks;
};

// The queue of the main loop.
TaskQueue& mainQueue();

}  // namespace platform

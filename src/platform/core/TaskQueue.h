#pragma once
// Work posted to run on the main loop's next turn, on the one event thread. Used for
// completions that must not run inside the caller (asynchronous reads, loaders), and for the
// results of work done on another thread (decoding a picture), handed in with deliver().

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

class TaskQueue {
 public:
  // Event thread only.
  void post(std::function<void()> task) { _tasks.push_back(std::move(task)); }
  // Runs the tasks posted (and delivered) before this call; tasks they post wait for the next turn.
  void runPending();
  bool empty() const;

  // Work on another thread that will hand its result in with deliver(): counted, so that a host
  // turning the loop by hand can wait for it (waitForWork). Event thread.
  void workBegins();
  // Any thread: `task` runs on the event thread's next turn; ends one work begun. Wakes the loop.
  void deliver(std::function<void()> task);
  // Waits up to `seconds` until all work begun has been delivered. False when some is still out.
  bool waitForWork(double seconds);
  // Waits up to `seconds` until a task has been delivered and not yet run (a loop with no
  // system events to wait for sleeps here). True when one is waiting.
  bool waitForDelivery(double seconds);
  // How a loop asleep in its wait for events is woken when a task is delivered (called on the
  // delivering thread). Empty: nobody waits.
  void setWakeUp(std::function<void()> wake);

 private:
  std::vector<std::function<void()>> _tasks;
  mutable std::mutex _mutex;  // guards the members below
  std::condition_variable _delivered;
  std::vector<std::function<void()>> _incoming;
  int _working = 0;
  std::function<void()> _wake;
};

// The queue of the main loop.
TaskQueue& mainQueue();

}  // namespace platform

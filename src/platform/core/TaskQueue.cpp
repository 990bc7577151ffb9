/*
 * Runs tasks in batches: runPending() takes the posted ones, then the delivered ones, and calls
 * them in that order. The posted list has no lock and belongs to the event thread; the delivered
 * list, the work count and the wake-up function share the mutex.
 */
#include "platform/core/TaskQueue.h"

#include <chrono>

namespace platform {

void TaskQueue::runPending() {
  std::vector<std::function<void()>> now;
  now.swap(_tasks);
  {
    std::lock_guard lock(_mutex);
    for (auto& task : _incoming) now.push_back(std::move(task));
    _incoming.clear();
  }
  // Called with the mutex released and from a local list, so a task may itself post() or
  // deliver().
  for (auto& task : now) task();
}

bool TaskQueue::empty() const {
  if (!_tasks.empty()) return false;
  std::lock_guard lock(_mutex);
  return _incoming.empty();
}

void TaskQueue::workBegins() {
  std::lock_guard lock(_mutex);
  ++_working;
}

void TaskQueue::deliver(std::function<void()> task) {
  std::function<void()> wake;
  {
    std::lock_guard lock(_mutex);
    _incoming.push_back(std::move(task));
    if (_working > 0) --_working;
    // Copied here and called after unlocking, so the wake-up function may use the queue.
    wake = _wake;
  }
  _delivered.notify_all();
  if (wake) wake();
}

bool TaskQueue::waitForWork(double seconds) {
  std::unique_lock lock(_mutex);
  return _delivered.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _working == 0; });
}

bool TaskQueue::waitForDelivery(double seconds) {
  std::unique_lock lock(_mutex);
  return _delivered.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !_incoming.empty(); });
}

void TaskQueue::setWakeUp(std::function<void()> wake) {
  std::lock_guard lock(_mutex);
  _wake = std::move(wake);
}

TaskQueue& mainQueue() {
  // Never destroyed: a worker finishing during the program's exit still finds it.
  static auto* queue = new TaskQueue;
  return *queue;
}

}  // namespace platform

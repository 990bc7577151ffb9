#include "platform/core/TaskQueue.h"

namespace platform {

TaskQueue& mainQueue() {
  static TaskQueue queue;
  return queue;
}

}  // namespace platform

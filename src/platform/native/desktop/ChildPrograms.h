#pragma once
// The desktop's helper programs (xdg-open, xdg-email) run as children: started without a shell,
// each argument passed as it is, reaped in poll() without blocking. A child's exit code 0 is
// success; results reach their callers only from poll(), never from start().

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::native {

class ChildPrograms {
 public:
  using Result = std::function<void(bool ok)>;

  // `component` names the log lines; `goal` says what a failed child could not do ("open the link").
  ChildPrograms(std::string_view component, std::string goal);

  // Runs arguments[0] with the rest as its arguments.
  void start(const std::vector<std::string>& arguments, Result onResult);
  // A result known at once (a refused request), handed out by the next poll() like the others.
  void finishLater(Result onResult, bool ok);
  // Reaps the children that ended, then hands out every known result.
  void poll();

  std::size_t running() const { return _running.size(); }

 private:
  struct Child {
    pid_t pid;
    std::string program;
    Result onResult;
  };
  struct Finished {
    Result onResult;
    bool ok;
  };

  void reap();

  std::string _component;
  std::string _goal;
  std::vector<Child> _running;
  std::vector<Finished> _finished;
};

}  // namespace platform::native

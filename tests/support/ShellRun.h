#pragma once
// Runs a shell command line to its end and keeps what it printed, for tests of the built
// programs.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace test_support {

struct ShellRun {
  int status = -1;     // the exit status; 128 + the signal when one ended it
  std::string output;  // what the command wrote to the pipe
};

inline ShellRun runShell(const std::string& command) {
  ShellRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
  const int raw = ::pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return run;
}

}  // namespace test_support

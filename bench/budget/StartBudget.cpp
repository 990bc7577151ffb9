// The start-up budget: how soon the game's first frame is on screen, against a bare SDL window
// program's (at most 1.5 times), and the private memory of the real program in a 16 x 16 game
// over the bare window's (at most 40 MB). Both run the real binaries in real windows: under
// xvfb-run or on a desktop.

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/Budget.h"

extern char** environ;

namespace {

// Runs `program` with `args` and `extraEnvironment`; the first line of its output starting with
// `prefix`, parsed as a number, and the moment the program was started (monotonic seconds).
struct Run {
  std::optional<double> value;
  double startedAt = 0;
};

// The environment the bench was started with, copied before any benchmark runs: the in-process
// ones set SDL's dummy drivers for themselves, and a child must open a real window.
std::vector<std::string> startEnvironment() {
  std::vector<std::string> copy;
  for (char** e = environ; *e; ++e) copy.emplace_back(*e);
  return copy;
}
const std::vector<std::string> kStartEnvironment = startEnvironment();

Run runFor(const std::string& program, const std::vector<std::string>& args,
           const std::vector<std::string>& extraEnvironment, const std::string& prefix) {
  Run run;
  int out[2];
  if (pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> envStrings(extraEnvironment);
  envStrings.insert(envStrings.end(), kStartEnvironment.begin(), kStartEnvironment.end());
  std::vector<char*> env, argv;
  for (auto& s : envStrings) env.push_back(s.data());
  env.push_back(nullptr);
  std::vector<std::string> argStrings{program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  for (auto& s : argStrings) argv.push_back(s.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  run.startedAt = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return run;
  }
  std::string output;
  char buffer[4096];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (const size_t at = output.find(prefix); at != std::string::npos) {
    run.value = std::strtod(output.c_str() + at + prefix.size(), nullptr);
  }
  return run;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

bool haveDisplay(benchmark::State& state) {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((x11 && *x11) || (wayland && *wayland)) return true;
  state.SkipWithError("no display: run under xvfb-run or on a desktop");
  return false;
}

// A folder of its own for the game's record and window settings, so no player's are touched.
struct ScratchFolder {
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sudoku-start-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

constexpr int kStarts = 7;
const std::string kFirstFrame = "first frame presented at ";
const std::string kPrivate = "private bytes ";

void BM_FirstFrameAgainstABareWindow(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  ScratchFolder scratch;
  const std::vector<std::string> gameArgs{"--data-dir", (scratch.path / "data").string(), "--lang", "en", "--seed",
                                          "7"};
  const std::vector<std::string> gameEnv{"SUDOKU_FIRST_FRAME=1", "XDG_CONFIG_HOME=" + scratch.path.string()};
  std::vector<double> game, bare;
  for (auto _ : state) {
    // Taken in turns, so both meet the same machine; the median drops the odd slow start.
    for (int i = 0; i < kStarts; ++i) {
      const Run g = runFor(SUDOKU_GAME_BINARY, gameArgs, gameEnv, kFirstFrame);
      const Run b = runFor(SUDOKU_BARE_WINDOW_BINARY, {}, {}, kFirstFrame);
      if (!g.value || !b.value) {
        state.SkipWithError("a program did not report its first frame");
        return;
      }
      game.push_back(*g.value - g.startedAt);
      bare.push_back(*b.value - b.startedAt);
    }
  }
  const double gameSeconds = median(game), bareSeconds = median(bare);
  state.counters["game_ms"] = gameSeconds * 1000;
  state.counters["bare_ms"] = bareSeconds * 1000;
  bench::reportBudget(state, gameSeconds / bareSeconds, 1.5);
}
BENCHMARK(BM_FirstFrameAgainstABareWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PrivateMemoryIn16x16GameOverABareWindow(benchmark::State& state) {
  if (!haveDisplay(state)) return;
  ScratchFolder scratch;
  const std::vector<std::string> env{"XDG_CONFIG_HOME=" + scratch.path.string()};
  double gameBytes = 0, bareBytes = 0;
  for (auto _ : state) {
    const Run g = runFor(SUDOKU_GAME_WINDOW_BINARY, {}, env, kPrivate);
    const Run b = runFor(SUDOKU_BARE_WINDOW_BINARY, {"--memory"}, {}, kPrivate);
    if (!g.value || !b.value) {
      state.SkipWithError("a program did not report its memory");
      return;
    }
    gameBytes = *g.value;
    bareBytes = *b.value;
  }
  constexpr double MB = 1024.0 * 1024.0;
  state.counters["game_MB"] = gameBytes / MB;
  state.counters["bare_MB"] = bareBytes / MB;
  bench::reportBudget(state, (gameBytes - bareBytes) / MB, 40);
}
BENCHMARK(BM_PrivateMemoryIn16x16GameOverABareWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

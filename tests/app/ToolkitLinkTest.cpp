// The built game links neither GTK nor WebKit: they come with the toolkit module, opened only when
// an alert or a page is asked for.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "support/TempFolder.h"

// After GoogleTest: Xlib defines names GoogleTest uses.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern char** environ;

namespace {

// Turns of 50 ms a test waits for the started game at most: a sanitizer build on a loaded
// machine takes many seconds to open its window and lobby.
constexpr int kWaitTurns = 1200;

// The libraries GTK and WebKit bring; none may come with the game itself.
const std::vector<std::string> kToolkitLibraries = {"libgtk-3", "libgdk-3", "libwebkit2gtk", "libjavascriptcoregtk"};

// The shared libraries the game names in its dynamic section.
std::vector<std::string> neededOf(const std::string& program) {
  std::vector<std::string> needed;
  FILE* pipe = ::popen(("readelf -d '" + program + "' 2>/dev/null").c_str(), "r");
  if (!pipe) return needed;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    const std::string line = buffer;
    if (line.find("(NEEDED)") == std::string::npos) continue;
    const auto open = line.find('['), close = line.find(']');
    if (open != std::string::npos && close > open) needed.push_back(line.substr(open + 1, close - open - 1));
  }
  ::pclose(pipe);
  return needed;
}

bool containsAny(const std::string& text, const std::vector<std::string>& prefixes) {
  for (const auto& p : prefixes) {
    if (text.find(p) != std::string::npos) return true;
  }
  return false;
}

// The files mapped into process `pid` now.
std::vector<std::string> mappedFiles(pid_t pid) {
  std::vector<std::string> files;
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::string line;
  while (std::getline(maps, line)) {
    const auto slash = line.find('/');
    if (slash != std::string::npos) files.push_back(line.substr(slash));
  }
  return files;
}

// The game started in a window on the test display, its standard output into `out`, its
// standard error (the log) into `err`.
class WindowedGame {
 public:
  WindowedGame(const std::filesystem::path& folder, int out, int err, std::vector<std::string> extraEnv) {
    std::vector<std::string> args{
        SUDOKU_BINARY, "--data-dir", (folder / "data").string(), "--lang", "en", "--seed", "7", "--log-level", "warn"};
    std::vector<std::string> envStrings{"SDL_VIDEODRIVER=x11", "XDG_CONFIG_HOME=" + folder.string()};
    envStrings.insert(envStrings.end(), extraEnv.begin(), extraEnv.end());
    for (char** e = environ; *e; ++e) {
      if (!std::string(*e).starts_with("SDL_VIDEODRIVER=")) envStrings.emplace_back(*e);
    }
    std::vector<char*> argv, env;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : envStrings) env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    if (posix_spawn(&_pid, SUDOKU_BINARY, &actions, nullptr, argv.data(), env.data()) != 0) _pid = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~WindowedGame() {
    if (_pid > 0 && !_ended) {
      kill(_pid, SIGKILL);
      waitpid(_pid, nullptr, 0);
    }
  }
  pid_t pid() const { return _pid; }
  bool ended() {
    if (!_ended && waitpid(_pid, nullptr, WNOHANG) == _pid) _ended = true;
    return _ended;
  }

 private:
  pid_t _pid = 0;
  bool _ended = false;
};

bool anyContaining(const std::vector<std::string>& files, const std::string& part) {
  return std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.find(part) != std::string::npos; });
}

std::string drain(int fd) {
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  return text;
}

bool haveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

}  // namespace

TEST(ToolkitLink, TheGameNamesNeitherGtkNorWebKitAmongItsLibraries) {
  const auto needed = neededOf(SUDOKU_BINARY);
  // Read at all: SDL is always there.
  ASSERT_TRUE(std::any_of(needed.begin(), needed.end(), [](const auto& n) { return n.starts_with("libSDL2-2.0"); }))
      << "no dynamic section read from " << SUDOKU_BINARY;
  for (const auto& library : needed) EXPECT_FALSE(containsAny(library, kToolkitLibraries)) << library;
}

TEST(ToolkitLink, TheGamesFirstFrameInAWindowIsOnScreenWithNeitherGtkNorWebKitLoaded) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  const test_support::TempFolder temp("toolkit-first-frame");
  // The game's first write to its output blocks on a pipe already full: it is held there, at the
  // line saying its first frame is on screen, while its mappings are read.
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  fcntl(out[1], F_SETFL, O_NONBLOCK);
  const std::string filler(4096, '.');
  std::size_t filled = 0;
  for (ssize_t n; (n = write(out[1], filler.data(), filler.size())) > 0;) filled += static_cast<std::size_t>(n);
  fcntl(out[1], F_SETFL, 0);
  const int err = ::open("/dev/null", O_WRONLY);
  WindowedGame game(temp.path(), out[1], err, {"SUDOKU_FIRST_FRAME=1"});
  close(out[1]);
  close(err);
  ASSERT_GT(game.pid(), 0);

  // Blocked in its write: its output's buffer stays full and it has not ended.
  std::vector<std::string> files;
  for (int i = 0; i < kWaitTurns && !game.ended(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream wchan("/proc/" + std::to_string(game.pid()) + "/wchan");
    std::string waiting;
    wchan >> waiting;
    if (waiting.find("pipe") != std::string::npos) {
      files = mappedFiles(game.pid());
      break;
    }
  }
  ASSERT_FALSE(files.empty()) << "the game never waited on its output";
  const std::string output = drain(out[0]);
  close(out[0]);
  ASSERT_GE(output.size(), filled);
  // What it was writing when held: the first frame's line, nothing before it.
  EXPECT_TRUE(output.substr(filled).starts_with("first frame presented at ")) << output.substr(filled);
  EXPECT_TRUE(anyContaining(files, "libSDL2-2.0"));
  for (const auto& file : files) EXPECT_FALSE(containsAny(file, kToolkitLibraries)) << file;
}

TEST(ToolkitLink, TheGameOpensTheToolkitModuleWhenItsRulesPageIsMade) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  const test_support::TempFolder temp("toolkit-loaded");
  const auto log = temp.path() / "log.txt";
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(out, 0);
  WindowedGame game(temp.path(), out, out, {});
  close(out);
  ASSERT_GT(game.pid(), 0);
  // The lobby makes the rules screen's page, hidden, ahead of its first opening: the module comes
  // with it, GTK and WebKit with the module.
  std::vector<std::string> files;
  for (int i = 0; i < kWaitTurns && !game.ended() && !anyContaining(files, "libwebkit2gtk"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    files = mappedFiles(game.pid());
  }
  EXPECT_FALSE(game.ended());
  EXPECT_TRUE(anyContaining(files, "libsudoku-desktop-gtk.so"));
  EXPECT_TRUE(anyContaining(files, "libgtk-3"));
  EXPECT_TRUE(anyContaining(files, "libwebkit2gtk"));
  std::ifstream read(log);
  const std::string said((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
  EXPECT_EQ(said.find("[DesktopToolkit]"), std::string::npos) << said;
  EXPECT_EQ(said.find("pages will not show"), std::string::npos) << said;
}

namespace {

// The process that made X window `window`, as its _NET_WM_PID says; 0 when it does not say.
long pidOfWindow(Display* display, ::Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long pid = 0;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL, &type,
                         &format, &count, &after, &data) == Success &&
      data && count == 1 && format == 32) {
    pid = *reinterpret_cast<long*>(data);
  }
  if (data) XFree(data);
  return pid;
}

// The title of a dialog window of process `pid` kept over another of its windows; empty when none.
std::string dialogOf(Display* display, pid_t pid) {
  ::Window root = 0, parent = 0;
  ::Window* children = nullptr;
  unsigned count = 0;
  std::string title;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return title;
  for (unsigned i = 0; i < count && title.empty(); ++i) {
    ::Window over = 0;
    if (!XGetTransientForHint(display, children[i], &over) || !over) continue;
    if (pidOfWindow(display, children[i]) != pid || pidOfWindow(display, over) != pid) continue;
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) title = name;
    if (name) XFree(name);
  }
  if (children) XFree(children);
  return title;
}

}  // namespace

TEST(ToolkitLink, TheGameShowsItsAlertAsAGtkDialogOverItsWindowThroughTheModule) {
  if (!haveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
  Display* display = XOpenDisplay(nullptr);
  ASSERT_NE(display, nullptr);
  // A data folder that cannot be made: the first start's save fails and the game says so in an alert.
  const test_support::TempFolder temp("toolkit-alert");
  const auto file = temp.path() / "afile";
  std::ofstream(file) << "not a folder";
  const auto log = temp.path() / "log.txt";
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(out, 0);
  WindowedGame game(file, out, out, {});
  close(out);
  ASSERT_GT(game.pid(), 0);
  std::string title;
  for (int i = 0; i < kWaitTurns && !game.ended() && title.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    title = dialogOf(display, game.pid());
  }
  XCloseDisplay(display);
  EXPECT_FALSE(title.empty()) << "no dialog of the game's over its window";
  EXPECT_TRUE(anyContaining(mappedFiles(game.pid()), "libsudoku-desktop-gtk.so"));
  std::ifstream read(log);
  const std::string said((std::istreambuf_iterator<char>(read)), std::istreambuf_iterator<char>());
  EXPECT_NE(said.find("progress is not being saved"), std::string::npos) << said;
  EXPECT_EQ(said.find("[DesktopToolkit]"), std::string::npos) << said;
  EXPECT_EQ(said.find("no display for the alert"), std::string::npos) << said;
}

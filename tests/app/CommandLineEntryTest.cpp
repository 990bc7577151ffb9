/*
 * Tests what the command line leads to at the start of the game. The screenshot test runs the
 * built program through the shell and reads its exit status and output; the others call the demo's
 * folder handling and the option parser in process. DemoDataFolder writes the folder it makes into
 * the options and removes it when it is destroyed, so those tests close an inner block before they
 * look at what is left on disk.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "platform/testing/LogCapture.h"
#include "support/ShellRun.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using GameRun = test_support::ShellRun;

// Runs the built game with `arguments` (already quoted for the shell).
GameRun runGame(const std::string& arguments) {
  // Error output is folded into the captured text, so the checks see a message whichever stream it
  // went to.
  return test_support::runShell(std::string("'") + SUDOKU_BINARY + "' " + arguments + " 2>&1");
}

// Sets an environment variable for one scope and puts the old value back.
struct EnvVar {
  // Only the pointer to the name is kept, so the name must outlive this object, as a string
  // literal does.
  EnvVar(const char* name, const std::string& value) : _name(name) {
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned.
    if (const char* old = std::getenv(name)) _old = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~EnvVar() {
    // A variable that was not set before is removed again, since an empty value is not the same as
    // none.
    if (_old) ::setenv(_name, _old->c_str(), 1);
    else ::unsetenv(_name);
  }
  const char* _name;
  std::optional<std::string> _old;
};

}  // namespace

TEST(CommandLineEntry, AScreenshotFolderThatCannotBeMadeIsAClearErrorNotACrash) {
  const test_support::TempFolder temp("entry-screenshots");
  const fs::path& dir = temp.path();
  const fs::path file = dir / "afile";
  std::ofstream(file) << "not a folder";
  // Three ways to fail: the target is itself a file, a file stands where its parent should be, and
  // a place where the kernel lets nobody make a folder, not even root.
  for (const std::string& target : {file.string(), (file / "sub").string(), std::string("/proc/sys/x")}) {
    SCOPED_TRACE(target);
    const GameRun run = runGame("--headless --demo --screenshots '" + target + "'");
    EXPECT_EQ(run.status, 2) << run.output;
    const std::string expected = "sudoku: cannot create the screenshot folder '" + target + "': ";
    const auto at = run.output.find(expected);
    ASSERT_NE(at, std::string::npos) << run.output;
    const std::string reason = run.output.substr(at + expected.size());
    // A line break at position 0 would mean that nothing follows the colon.
    EXPECT_GT(reason.find('\n'), 0u) << "the message gives the reason: " << run.output;
    // The C++ runtime prints this word when an exception is left uncaught.
    EXPECT_EQ(run.output.find("terminate"), std::string::npos) << run.output;
  }
  EXPECT_TRUE(fs::is_regular_file(file)) << "the file in the way is left alone";
}

TEST(CommandLineEntry, TheDemoGetsAFolderOfItsOwnUnderTheTemporaryDirectoryAndItGoesAfterwards) {
  const test_support::TempFolder temp("entry-demo-folder");
  const fs::path& dir = temp.path();
  const fs::path tmp = dir / "tmp";
  fs::create_directories(tmp);
  const fs::path file = dir / "afile";
  std::ofstream(file) << "not a folder";
  struct Case {
    std::string tmpdir;
    fs::path expectedBase;
    bool warns;
  };
  // A usable TMPDIR is taken without a warning; one that is missing or names a file gives way to
  // /tmp with a warning.
  for (const Case& c : {Case{tmp.string(), tmp, false}, Case{(dir / "missing").string(), "/tmp", true},
                        Case{file.string(), "/tmp", true}}) {
    SCOPED_TRACE(c.tmpdir);
    // Declared outside the inner block, so TMPDIR keeps this value until the demo's folder has
    // been removed.
    EnvVar env("TMPDIR", c.tmpdir);
    platform::testing::LogCapture logs;
    // Outlives the folder object, so the path can still be checked after the removal.
    std::string made;
    {
      app::CommandLine options;
      options.demo = true;
      app::DemoDataFolder folder;
      folder.assign(options);
      made = options.dataDir;
      EXPECT_EQ(folder.path(), made);
      EXPECT_EQ(fs::path(made).parent_path(), c.expectedBase);
      // rfind with start 0 tests for a prefix: it gives 0 only when the name begins with the text.
      EXPECT_EQ(fs::path(made).filename().string().rfind("sudoku-demo-", 0), 0u) << made;
      EXPECT_EQ(logs.contains("[Main] no temporary folder ("), c.warns);
      // What the game leaves there: its record and a sub-folder.
      fs::create_directories(fs::path(made) / "sub");
      // With contents inside, the folder can only go by a recursive removal, as a plain one fails
      // on a folder that is not empty.
      std::ofstream(fs::path(made) / "savegame.bin") << "record";
      ASSERT_TRUE(fs::exists(fs::path(made) / "savegame.bin"));
    }
    EXPECT_FALSE(fs::exists(made)) << "the demo's folder goes with it";
  }
  EXPECT_TRUE(fs::is_directory(tmp)) << "only the demo's own folder is removed";
  EXPECT_TRUE(fs::is_regular_file(file));
}

TEST(CommandLineEntry, AFolderThePlayerNamedOrARunThatIsNoDemoIsLeftAlone) {
  const test_support::TempFolder temp("entry-demo-given");
  const fs::path& dir = temp.path();
  std::ofstream(dir / "savegame.bin") << "record";
  struct Case {
    bool demo;
    std::string dataDir;
  };
  // A demo with a named folder and runs that are no demo: assign must hand the options back
  // unchanged, and the end of the block must remove nothing.
  for (const Case& c : {Case{true, dir.string()}, Case{false, dir.string()}, Case{false, ""}}) {
    SCOPED_TRACE(std::to_string(c.demo) + " '" + c.dataDir + "'");
    {
      app::CommandLine options;
      options.demo = c.demo;
      options.dataDir = c.dataDir;
      app::DemoDataFolder folder;
      folder.assign(options);
      EXPECT_EQ(options.dataDir, c.dataDir);
      EXPECT_EQ(folder.path(), "");
    }
    EXPECT_TRUE(fs::is_regular_file(dir / "savegame.bin"));
  }
}

TEST(CommandLineEntry, TheServerIsAPlainWebAddressWithoutATrailingSlash) {
  struct Case {
    const char* given;
    const char* kept;  // nullptr: refused
  };
  // Trailing slashes are all dropped while a path before them stays, so "/api//" is kept as
  // "/api". Refused are a missing or different scheme, a missing host, a query, a fragment and a
  // space.
  const Case cases[] = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"", ""},
      {"/", nullptr},
      {"http://127.0.0.1:8080/", "http://127.0.0.1:8080"},
      {"https://maker.example/api//", "https://maker.example/api"},
      {"127.0.0.1:8080", nullptr},
      {"ftp://maker.example", nullptr},
      {"http://", nullptr},
      {"http:///site", nullptr},
      {"http://maker.example/?x=1", nullptr},
      {"http://maker.example/#top", nullptr},
      {"http://maker example", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    app::CommandLine options;
    std::string error;
    const bool accepted = app::CommandLine::parse({"--server", c.given}, options, error);
    if (c.kept) {
      EXPECT_TRUE(accepted) << error;
      EXPECT_EQ(options.server, c.kept);
    } else {
      EXPECT_FALSE(accepted);
      EXPECT_NE(error.find("--server wants an http or https address"), std::string::npos) << error;
      // The options are new for each row, so this shows that a refused address was not stored.
      EXPECT_TRUE(options.server.empty());
    }
  }
}

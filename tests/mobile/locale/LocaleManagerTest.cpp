/*
 * Drives the locale manager with real bundle files in a temporary application directory and checks
 * what it returns, logs and reports to its callbacks. A typical test writes a file, makes a
 * request, drains the main queue and then compares completions, log lines and texts. Checks placed
 * before the drain pin down what happens inside the call itself; those after it see the outcome.
 * The manager and the main queue are shared by the whole process, so the fixture resets the one
 * and drains the other between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mobile/locale/LocaleManager.h"
#include "platform/core/Log.h"
#include "platform/core/TaskQueue.h"
#include "platform/io/AppDirectory.h"
#include "platform/testing/LogCapture.h"
#include "support/TempFolder.h"

using mobile::locale::LocaleManager;

namespace {

namespace fs = std::filesystem;

struct Completion {
  std::string locale;
  std::string bundleName;
  bool success = false;
  friend bool operator==(const Completion&, const Completion&) = default;
};

// Found by googletest through argument-dependent lookup, so a failed comparison prints
// "en/resources ok" instead of raw bytes.
void PrintTo(const Completion& c, std::ostream* os) {
  *os << c.locale << "/" << c.bundleName << (c.success ? " ok" : " failed");
}

// Each test gets its own application directory in the output folder, an empty manager and
// the manager's log lines.
class LocaleManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    // The folder is made before AppDirectory is built on it, and the reset comes before init so
    // that no language or bundle from an earlier test remains.
    fs::create_directories(_root);
    _directory = std::make_unique<platform::io::AppDirectory>(_root);
    LocaleManager::reset();
    LocaleManager::init(_directory.get());
  }

  void TearDown() override {
    // Reset comes first so that loads under way are dropped; the drain then runs out tasks still
    // queued. In the other order, those loads would complete into the recorder of a test that is
    // ending.
    LocaleManager::reset();
    drainMainQueue();
  }

  void writeBundle(const std::string& language, const std::string& text, const std::string& bundle = "resources") {
    const fs::path folder = _root / "locale" / language;
    fs::create_directories(folder);
    // Binary mode keeps the bytes as given, which the size and broken UTF-8 tests depend on.
    std::ofstream(folder / (bundle + ".txt"), std::ios::binary) << text;
  }

  // Runs turns of the main loop until nothing is left to do.
  static void drainMainQueue() {
    // The cap of 100 turns keeps a task that queues itself again from hanging the test run.
    for (int turn = 0; turn < 100 && !platform::mainQueue().empty(); ++turn) {
      platform::mainQueue().runPending();
    }
  }

  LocaleManager::CompleteCallback recorder() {
    // Captures this, so the callback must not run after the fixture is gone.
    return [this](const std::string& locale, const std::string& bundleName, bool success) {
      _completions.push_back({locale, bundleName, success});
    };
  }

  bool logged(const std::string& line) const { return std::find(_lines.begin(), _lines.end(), line) != _lines.end(); }
  // A line that was not logged gives the number of lines, which is larger than any real index.
  std::ptrdiff_t lineIndex(const std::string& line) const {
    return std::find(_lines.begin(), _lines.end(), line) - _lines.begin();
  }

  // One level down, so that a file "above the directory" stays in the test's folder too.
  test_support::TempFolder _folder{"locale"};
  // Built from _folder, so it must stay declared after it. Destruction runs in reverse, so the
  // directory object goes before the folder beneath it.
  const fs::path _root = _folder / "app";
  std::unique_ptr<platform::io::AppDirectory> _directory;
  platform::testing::LogCapture _log;
  // A reference to the capture's own list, so lines logged later show up here without another
  // call. It must be declared after _log.
  const std::vector<std::string>& _lines = _log.lines();
  std::vector<Completion> _completions;
};

TEST_F(LocaleManagerTest, LoadsTheBundleAndCompletesOnALaterTurn) {
  writeBundle("en", "game.endgame.time = Time: {0} : {1}\ngame.name = Sudoku\n");
  LocaleManager::initDeviceLocaleManager("en", true, recorder());

  EXPECT_TRUE(_completions.empty()) << "the callback ran inside the call";
  EXPECT_EQ(LocaleManager::getLanguage(), "en");
  // Logged before the drain: loading starts inside the call, and just the completion waits for a
  // later turn.
  EXPECT_TRUE(logged("[LocaleManager] Loading resource bundle en/resources."));
  drainMainQueue();

  EXPECT_EQ(_completions, (std::vector<Completion>{{"en", "resources", true}}));
  EXPECT_EQ(LocaleManager::getString("game.endgame.time", {"05", "07"}), "Time: 05 : 07");
  EXPECT_EQ(LocaleManager::getString("game.name"), "Sudoku");
}

TEST_F(LocaleManagerTest, ArabicPlacesTheParametersInItsOwnOrder) {
  writeBundle("ar", "game.endgame.time = الوقت: {1} : {0}\n");
  LocaleManager::initDeviceLocaleManager("ar", true, recorder());
  drainMainQueue();

  // The caller passes the same parameters in the same order as for English; the markers in the
  // text decide the places, so {1} puts "07" first.
  EXPECT_EQ(LocaleManager::getString("game.endgame.time", {"05", "07"}), "الوقت: 07 : 05");
  EXPECT_FALSE(LocaleManager::isLeftToRightLayout());
}

TEST_F(LocaleManagerTest, MissingFileCompletesWithFailureAndTextsShowTheirKey) {
  LocaleManager::initDeviceLocaleManager("fi", true, recorder());

  // The existence check runs inside the call, while its failure is still reported on a later turn,
  // as a success is.
  EXPECT_TRUE(logged("[LocaleManager] File locale/fi/resources.txt does not exist."));
  EXPECT_TRUE(_completions.empty()) << "the callback ran inside the call";
  drainMainQueue();

  EXPECT_EQ(_completions, (std::vector<Completion>{{"fi", "resources", false}}));
  EXPECT_EQ(LocaleManager::getString("game.lobby.title"), "!-game.lobby.title-!");
  EXPECT_TRUE(
      logged("[LocaleManager] getString(resources, game.lobby.title): No matching "
             "resource found."));
}

TEST_F(LocaleManagerTest, EmptyValueShowsTheKeyFormButTheBundleLookupGivesEmpty) {
  writeBundle("en", "game.lobby.title =   \ngame.name = Sudoku\n");
  LocaleManager::initDeviceLocaleManager("en", true, recorder());
  drainMainQueue();

  // The value is nothing but spaces and is trimmed to empty. The key lookup treats that as no
  // text, while the bundle lookup returns it as it is, so the two calls can't stand in for each
  // other.
  EXPECT_EQ(LocaleManager::getString("game.lobby.title"), "!-game.lobby.title-!");
  EXPECT_EQ(LocaleManager::getStringFromBundle("resources", "game.lobby.title"), "");
  EXPECT_EQ(LocaleManager::getStringFromBundle("other", "game.name"), "");
}

TEST_F(LocaleManagerTest, LanguageOutsideTheDirectoryIsRefusedLikeAMissingFile) {
  // "locale/../../resources.txt" names a real file one level above the directory.
  std::ofstream(_root.parent_path() / "resources.txt") << "game.name = outside\n";
  LocaleManager::initDeviceLocaleManager("../..", true, recorder());
  drainMainQueue();

  EXPECT_TRUE(logged("[LocaleManager] File locale/../../resources.txt does not exist."));
  EXPECT_EQ(_completions, (std::vector<Completion>{{"../..", "resources", false}}));
  EXPECT_EQ(LocaleManager::getString("game.name"), "!-game.name-!");
}

TEST_F(LocaleManagerTest, BundleQueuedAgainCompletesWithoutReadingTheFile) {
  writeBundle("en", "game.name = Sudoku\n");
  LocaleManager::initDeviceLocaleManager("en", true, recorder());
  drainMainQueue();
  // The changed text makes a second read visible: had the file been read again, the last check
  // would see "Changed".
  writeBundle("en", "game.name = Changed\n");
  // Without this, the loading line of the first request would still be there and the EXPECT_FALSE
  // below would fail.
  _log.clear();

  LocaleManager::addBundle("en", true, recorder());
  EXPECT_EQ(_completions.size(), 1u) << "the callback ran inside the call";
  drainMainQueue();

  EXPECT_TRUE(logged("[LocaleManager] loadBundle: Bundle en/resources is already available."));
  EXPECT_FALSE(logged("[LocaleManager] Loading resource bundle en/resources."));
  EXPECT_EQ(_completions.back(), (Completion{"en", "resources", true}));
  EXPECT_EQ(LocaleManager::getString("game.name"), "Sudoku");
}

TEST_F(LocaleManagerTest, RequestsLoadOneAfterAnotherInTheOrderQueued) {
  writeBundle("en", "a = en\n");
  writeBundle("de", "a = de\n");
  LocaleManager::initDeviceLocaleManager("en", true, recorder());
  LocaleManager::addBundle("de", true, recorder());
  // Affects requests made from here on. The "de" request already queued keeps "resources", as the
  // completions below show, though it hasn't started loading yet.
  LocaleManager::setBundleName("extra");
  LocaleManager::addBundle("de", true, recorder());
  EXPECT_FALSE(logged("[LocaleManager] Loading resource bundle de/resources."));
  // Counts the load under way as well as the two that wait.
  EXPECT_EQ(LocaleManager::pendingLoads(), 3u);
  drainMainQueue();

  EXPECT_EQ(_completions,
            (std::vector<Completion>{{"en", "resources", true}, {"de", "resources", true}, {"de", "extra", false}}));
  EXPECT_LT(lineIndex("[LocaleManager] Loading resource bundle en/resources."),
            lineIndex("[LocaleManager] Loading resource bundle de/resources."));
  EXPECT_TRUE(logged("[LocaleManager] File locale/de/extra.txt does not exist."));
  EXPECT_EQ(LocaleManager::pendingLoads(), 0u);
  // The chain holds the current language only: German texts are loaded but not searched.
  LocaleManager::setBundleName("resources");
  EXPECT_EQ(LocaleManager::getString("a"), "en");
  // Switches at once to the German bundle loaded earlier; no drain is needed.
  LocaleManager::setLanguage("de");
  EXPECT_EQ(LocaleManager::getString("a"), "de");
}

TEST_F(LocaleManagerTest, CallbackMayQueueTheNextBundle) {
  writeBundle("en", "a = en\n");
  writeBundle("sv", "a = sv\n");
  // The first callback records nothing, so the single completion expected below belongs to the
  // request made from inside it.
  LocaleManager::initDeviceLocaleManager("en", true, [this](const std::string&, const std::string&, bool) {
    LocaleManager::addBundle("sv", true, recorder());
  });
  drainMainQueue();

  EXPECT_EQ(_completions, (std::vector<Completion>{{"sv", "resources", true}}));
  EXPECT_TRUE(LocaleManager::hasBundle("sv", "resources"));
}

TEST_F(LocaleManagerTest, LineBreakConversionFollowsTheRequest) {
  writeBundle("en", "two = x\\ny\n");
  for (const bool useLineBreak : {true, false}) {
    // The second round reads the unchanged file again and gets a different text, so this call
    // starts afresh with the language, unlike addBundle, which keeps a loaded bundle.
    LocaleManager::initDeviceLocaleManager("en", useLineBreak, recorder());
    drainMainQueue();
    EXPECT_EQ(LocaleManager::getString("two"), useLineBreak ? "x\ny" : "x\\ny");
  }
}

TEST_F(LocaleManagerTest, BrokenUtf8IsLoggedAndReadWithReplacementCharacters) {
  // One bad byte becomes the three bytes of U+FFFD, and the load still counts as a success.
  writeBundle("en", "game.name = Sud\xFFku\n");
  LocaleManager::initDeviceLocaleManager("en", true, recorder());
  drainMainQueue();

  EXPECT_EQ(_completions, (std::vector<Completion>{{"en", "resources", true}}));
  EXPECT_EQ(LocaleManager::getString("game.name"), "Sud\xEF\xBF\xBDku");
  EXPECT_TRUE(
      logged("[LocaleManager] locale/en/resources.txt is not valid UTF-8; the bad bytes "
             "read as U+FFFD."));
}

TEST_F(LocaleManagerTest, ResetDropsLoadsThatWereUnderWay) {
  writeBundle("en", "a = en\n");
  LocaleManager::initDeviceLocaleManager("en", true, recorder());
  // The request is queued but not completed at this point. The directory is set again afterwards,
  // so a load that survived the reset could still finish and would be noticed.
  LocaleManager::reset();
  LocaleManager::init(_directory.get());
  drainMainQueue();

  EXPECT_TRUE(_completions.empty());
  EXPECT_FALSE(LocaleManager::hasBundle("en", "resources"));
  EXPECT_EQ(LocaleManager::getLanguage(), "");
}

TEST_F(LocaleManagerTest, UnreadableFileCompletesWithFailure) {
  // A folder where the file should be exists but cannot be read as a file.
  fs::create_directories(_root / "locale" / "en" / "resources.txt");
  LocaleManager::initDeviceLocaleManager("en", true, recorder());
  drainMainQueue();

  EXPECT_EQ(_completions, (std::vector<Completion>{{"en", "resources", false}}));
  // Compares the start of the line alone, because the reason after it depends on the platform.
  const bool openFailureLogged = std::any_of(_lines.begin(), _lines.end(), [](const auto& line) {
    return line.starts_with(
        "[LocaleManager] Opening the file stream of "
        "locale/en/resources.txt failed: ");
  });
  EXPECT_TRUE(openFailureLogged);
}

TEST_F(LocaleManagerTest, AFileLargerThanAnyLanguageFileIsNotReadAndFailsAsAMissingOneDoes) {
  const std::string head = "game.name = Sudoku\nlong = ";
  // Pads the file to the exact limit: head takes 26 bytes, so 1048550 "y" characters bring it to
  // 1048576. One more gives the 1048577 of the refusal message.
  const std::string atLimit = head + std::string(LocaleManager::MAX_BUNDLE_BYTES - head.size(), 'y');
  // The good file comes first, so the second round also shows that its text doesn't remain after
  // the refused load.
  for (const bool tooLarge : {false, true}) {
    SCOPED_TRACE(tooLarge ? "a byte too large" : "as large as may be");
    _log.clear();
    _completions.clear();
    writeBundle("en", tooLarge ? atLimit + "y" : atLimit);
    LocaleManager::initDeviceLocaleManager("en", true, recorder());
    drainMainQueue();

    EXPECT_EQ(_completions, (std::vector<Completion>{{"en", "resources", !tooLarge}}));
    EXPECT_EQ(LocaleManager::getString("game.name"), tooLarge ? "!-game.name-!" : "Sudoku");
    const std::string refusal = "[LocaleManager] Opening the file stream of locale/en/resources.txt failed: '" +
                                (_root / "locale/en/resources.txt").string() +
                                "' is too large: 1048577 bytes (a language file may hold at most 1048576 bytes)";
    EXPECT_EQ(logged(refusal), tooLarge);
  }
}

TEST_F(LocaleManagerTest, DirectoryWithdrawnBeforeTheReadStillCompletesTheRequest) {
  writeBundle("en", "a = en\n");
  LocaleManager::initDeviceLocaleManager("en", true, recorder());
  LocaleManager::addBundle("en", true, recorder());
  // Takes the directory away after the first load has begun but before its bytes are read. Both
  // requests must still complete, with failure, so that no caller waits forever and the queue of
  // loads empties.
  LocaleManager::init(nullptr);
  drainMainQueue();

  EXPECT_EQ(_completions, (std::vector<Completion>{{"en", "resources", false}, {"en", "resources", false}}));
  EXPECT_TRUE(
      logged("[LocaleManager] Opening the file stream of locale/en/resources.txt "
             "failed: no application directory"));
  EXPECT_EQ(LocaleManager::pendingLoads(), 0u);
}

}  // namespace

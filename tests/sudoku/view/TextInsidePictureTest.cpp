// Every text the menus write on a picture (plates, paper buttons, back tabs, the sound switch)
// stays inside the drawn shape of that picture, in each of the sixteen shipped languages.
//
// Each control is moved onto an empty stage and drawn over black and over white. The pixels
// its texts change are the text; the pixels the picture covers (opacity read from the two
// backgrounds) in the colour of its face, less a rim, are the room the text may use. Objects that lie over the
// picture (the switch's thumb) take their pixels out of the room. A case's picture, with the
// text pixels outside the room in red, goes to the test output folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "mobile/locale/LocaleManager.h"
#include "mobile/locale/SharedTextRenderer.h"
#include "mobile/locale/TLFSprite.h"
#include "mobile/util/BannerUtils.h"
#include "platform/core/TaskQueue.h"
#include "platform/io/AppDirectory.h"
#include "platform/testing/TestHost.h"
#include "platform/text/TextRenderer.h"
#include "sudoku/view/BaseView.h"
#include "sudoku/view/ConfigView.h"
#include "sudoku/view/EndGameView.h"
#include "sudoku/view/LevelView.h"
#include "sudoku/view/LobbyView.h"
#include "sudoku/view/PauseGameView.h"
#include "support/AtlasOnce.h"

namespace {

namespace fs = std::filesystem;
namespace scene = platform::scene;
using mobile::locale::LocaleManager;
using mobile::locale::TLFSprite;
using namespace sudoku::view;

// The controls are drawn at twice their design size, from this corner of the stage.
constexpr double kBenchScale = 2;
constexpr double kBenchMargin = 40;
// Text keeps this far (stage pixels: 4 design pixels) inside the picture's face.
constexpr int kRim = 8;
// Pixels this close to the face's colour (largest channel difference) are face.
constexpr int kFaceTolerance = 40;
// A pixel whose colour a text changes by this much on either background is text.
constexpr int kTextChange = 64;
// Changes this small under an obstacle are antialiasing, not the obstacle.
constexpr int kObstacleChange = 16;

// Made before any texture is loaded, so it is torn down after all of them; large enough for
// the widest control at the bench scale.
platform::testing::TestHost& sharedHost() {
  static platform::testing::TestHost host(1280, 1280);
  return host;
}

// Building a font map is slow; one serves every case, as one serves the program.
platform::text::TextRenderer& sharedRenderer() {
  static platform::text::TextRenderer renderer;
  return renderer;
}

// One text-bearing control: the pictures and texts drawn together, and what lies over the
// picture and is no room for text.
struct Control {
  std::vector<scene::DisplayObjectPtr> parts;
  std::vector<scene::DisplayObjectPtr> obstacles;
};

// Every screen of the menus, built with the texts of the current language.
struct Screens {
  explicit Screens(platform::anim::Juggler& juggler) : config(juggler) { config.postConstruct(); }
  LobbyView lobby;
  LevelView level;
  PauseGameView pause;
  EndGameView end;
  ConfigView config;
};

struct Row {
  const char* name;
  std::function<std::vector<Control>(Screens&)> pick;
};

std::vector<Control> each(std::initializer_list<scene::DisplayObjectPtr> parts) {
  std::vector<Control> controls;
  for (const auto& part : parts) controls.push_back({{part}, {}});
  return controls;
}

std::vector<Control> levelButtons(Screens& s) {
  std::vector<Control> controls;
  for (int n = 1; n <= LevelView::LEVEL_COUNT; ++n) controls.push_back({{s.level.levelBtn(n)}, {}});
  return controls;
}

// The switch in one state: the label of that state is the one shown, and the thumb covers
// the other end of the track.
Control soundSwitch(Screens& s, bool on) {
  s.config.soundToggle()->setSelectedSilently(on);
  return {{s.config.soundToggle()}, {s.config.soundToggle()->thumb()}};
}

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"LobbyModeCards",
       [](Screens& s) {
         return each({s.lobby.boardBt3x3(), s.lobby.boardBt4x4()});
       }},
      {"LevelBackTag", [](Screens& s) { return each({s.level.backBtn()}); }},
      {"LevelModePlateClassic",
       [](Screens& s) {
         s.level.showBoard3x3();
         return std::vector<Control>{{{s.level.modePlate(), s.level.modeLabel()}, {}}};
       }},
      {"LevelModePlateAdvanced",
       [](Screens& s) {
         s.level.showBoard4x4();
         return std::vector<Control>{{{s.level.modePlate(), s.level.modeLabel()}, {}}};
       }},
      {"LevelButtons", levelButtons},
      {"PauseButtons",
       [](Screens& s) {
         return each({s.pause.continueBtn(), s.pause.menuBtn()});
       }},
      {"EndTimePlates",
       [](Screens& s) {
         // Three-digit minutes: the longest times a player is likely to see.
         s.end.updateTime(6000 + 59, 5999);
         // The two plates read alike: one size of text, neither shrunk further to its box.
         EXPECT_EQ(s.end.timeLine()->format().fontSize, s.end.bestTimeLine()->format().fontSize);
         for (const auto& line : {s.end.timeLine(), s.end.bestTimeLine()}) {
           EXPECT_DOUBLE_EQ(line->image()->scaleX(), 1) << line->text();
         }
         return std::vector<Control>{{{s.end.timePlate(), s.end.timeLine()}, {}},
                                     {{s.end.bestTimePlate(), s.end.bestTimeLine()}, {}}};
       }},
      {"EndButtons",
       [](Screens& s) {
         return each({s.end.continueBtn(), s.end.menuBtn()});
       }},
      {"EndClock",
       [](Screens& s) {
         s.end.updateTime(6000 + 59, 5999);
         return std::vector<Control>{{{s.end.header()->childAt(0), s.end.timeText()}, {}}};
       }},
      {"SettingsTitle",
       [](Screens& s) {
         return std::vector<Control>{{{s.config.headerImage(), s.config.titleText()}, {}}};
       }},
      {"SettingsBackTag", [](Screens& s) { return each({s.config.backButton()}); }},
      {"SettingsSwitchOn", [](Screens& s) { return std::vector<Control>{soundSwitch(s, true)}; }},
      {"SettingsSwitchOff", [](Screens& s) { return std::vector<Control>{soundSwitch(s, false)}; }},
  };
  return table;
}

void collectTexts(const scene::DisplayObjectPtr& object, std::vector<std::shared_ptr<TLFSprite>>& out) {
  if (auto text = std::dynamic_pointer_cast<TLFSprite>(object)) {
    out.push_back(text);
    return;
  }
  if (auto container = std::dynamic_pointer_cast<scene::DisplayObjectContainer>(object)) {
    for (int i = 0; i < container->numChildren(); ++i) collectTexts(container->childAt(i), out);
  }
}

int channelChange(const platform::Image& a, const platform::Image& b, int x, int y) {
  const auto* p = a.at(x, y);
  const auto* q = b.at(x, y);
  return std::max({std::abs(p[0] - q[0]), std::abs(p[1] - q[1]), std::abs(p[2] - q[2])});
}

// Opacity of what was drawn, from the same scene over black and over white.
double coverage(const platform::Image& overBlack, const platform::Image& overWhite, int x, int y) {
  const auto* b = overBlack.at(x, y);
  const auto* w = overWhite.at(x, y);
  const double through = ((w[0] - b[0]) + (w[1] - b[1]) + (w[2] - b[2])) / (3.0 * 255);
  return 1 - through;
}

// `area` of `image` and a few pixels around it.
platform::Image cropped(const platform::Image& image, const platform::Rect& area) {
  constexpr int kBorder = 8;
  const int left = std::max(0, static_cast<int>(area.x) - kBorder),
            top = std::max(0, static_cast<int>(area.y) - kBorder);
  const int right = std::min(image.width, static_cast<int>(area.right()) + kBorder);
  const int bottom = std::min(image.height, static_cast<int>(area.bottom()) + kBorder);
  platform::Image out(std::max(1, right - left), std::max(1, bottom - top));
  for (int y = 0; y < bottom - top; ++y) {
    for (int x = 0; x < right - left; ++x) std::copy_n(image.at(left + x, top + y), 4, out.at(x, y));
  }
  return out;
}

// The scene over both backgrounds.
struct Pair {
  platform::Image black, white;
};

class TextInsidePicture : public ::testing::TestWithParam<std::tuple<std::string, int>> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test_support::loadAtlasOnce(host)) << "the atlas in " << SUDOKU_ASSET_DIR << " did not load";
    mobile::util::BannerUtils::reset();
    mobile::util::BannerUtils::init(640, 960);
    mobile::locale::initSharedTextRenderer(&sharedRenderer());
    LocaleManager::reset();
    LocaleManager::init(&_directory);
    bool loaded = false;
    LocaleManager::initDeviceLocaleManager(std::get<0>(GetParam()), true,
                                           [&](const std::string&, const std::string&, bool ok) { loaded = ok; });
    for (int turn = 0; turn < 100 && !platform::mainQueue().empty(); ++turn) platform::mainQueue().runPending();
    ASSERT_TRUE(loaded) << "the bundle of " << std::get<0>(GetParam());
  }

  void TearDown() override {
    host.stage().removeChildren();
    host.stage().setColor(_stageColour);
    LocaleManager::reset();
    mobile::locale::initSharedTextRenderer(nullptr);
    mobile::util::BannerUtils::reset();
  }

  Pair draw() {
    host.pump();
    Pair pair;
    host.stage().setColor(0x000000);
    pair.black = host.frame();
    host.stage().setColor(0xFFFFFF);
    pair.white = host.frame();
    return pair;
  }

  // The number of text pixels outside the room of `control`; its picture is saved as `name`.
  int strayTextPixels(const Control& control, const std::string& name, std::string& where) {
    auto bench = std::make_shared<scene::Sprite>();
    for (const auto& part : control.parts) {
      if (part->parent()) part->parent()->removeChild(part.get());
      bench->addChild(part);
    }
    bench->setScale(kBenchScale);
    const platform::Rect local = bench->getBounds(bench.get());
    bench->setPosition(kBenchMargin - local.x * kBenchScale, kBenchMargin - local.y * kBenchScale);
    host.stage().removeChildren();
    host.stage().addChild(bench);

    std::vector<std::shared_ptr<TLFSprite>> texts;
    for (const auto& part : control.parts) collectTexts(part, texts);
    EXPECT_FALSE(texts.empty()) << name << ": no text on the control";
    std::vector<bool> shown;
    for (const auto& text : texts) shown.push_back(text->visible());

    const Pair withText = draw();
    for (const auto& text : texts) text->setVisible(false);
    const Pair bare = draw();
    for (const auto& obstacle : control.obstacles) obstacle->setVisible(false);
    const Pair unobstructed = draw();
    for (const auto& obstacle : control.obstacles) obstacle->setVisible(true);
    for (size_t i = 0; i < texts.size(); ++i) texts[i]->setVisible(shown[i]);

    const int w = withText.white.width, h = withText.white.height;
    auto covered = [&](int x, int y) { return coverage(unobstructed.black, unobstructed.white, x, y) >= 0.5; };
    auto obstructed = [&](int x, int y) {
      return channelChange(bare.black, unobstructed.black, x, y) > kObstacleChange ||
             channelChange(bare.white, unobstructed.white, x, y) > kObstacleChange;
    };
    // The face is the picture's commonest colour; its outline, shadow and whatever lies on it
    // in another colour are no room for text.
    std::map<std::uint32_t, int> colours;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        if (!covered(x, y)) continue;
        const auto* p = unobstructed.white.at(x, y);
        ++colours[(std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2]];
      }
    }
    const auto commonest = std::max_element(colours.begin(), colours.end(),
                                            [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_NE(commonest, colours.end()) << name << ": the picture drew nothing";
    const std::uint32_t face = commonest == colours.end() ? 0 : commonest->first;
    auto onFace = [&](int x, int y) {
      const auto* p = bare.white.at(x, y);
      return std::max({std::abs(p[0] - static_cast<int>(face >> 16)),
                       std::abs(p[1] - static_cast<int>((face >> 8) & 255)),
                       std::abs(p[2] - static_cast<int>(face & 255))}) <= kFaceTolerance;
    };
    std::vector<char> room(static_cast<size_t>(w) * h, 0);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x)
        room[static_cast<size_t>(y) * w + x] = covered(x, y) && !obstructed(x, y) && onFace(x, y);
    }
    auto inRoom = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < w && y < h && room[static_cast<size_t>(y) * w + x];
    };

    platform::Image picture = withText.white;
    int stray = 0, textPixels = 0;
    int left = w, top = h, right = -1, bottom = -1;
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const bool text = channelChange(withText.black, bare.black, x, y) > kTextChange ||
                          channelChange(withText.white, bare.white, x, y) > kTextChange;
        if (!text) continue;
        ++textPixels;
        bool inside = true;
        for (int dy = -kRim; dy <= kRim && inside; ++dy) {
          for (int dx = -kRim; dx <= kRim && inside; ++dx) {
            if (dx * dx + dy * dy <= kRim * kRim && !inRoom(x + dx, y + dy)) inside = false;
          }
        }
        if (inside) continue;
        ++stray;
        left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
        auto* p = picture.at(x, y);
        p[0] = 255, p[1] = 0, p[2] = 0, p[3] = 255;
      }
    }
    EXPECT_GT(textPixels, 0) << name << ": the text drew nothing";
    if (stray > 0) {
      std::ostringstream box;
      box << "x " << left << ".." << right << ", y " << top << ".." << bottom << " (stage pixels)";
      where = box.str();
    }

    const fs::path out = fs::path(SUDOKU_TEST_OUTPUT_DIR) / "text-inside-picture";
    fs::create_directories(out);
    std::string error;
    EXPECT_TRUE(platform::savePng(cropped(picture, bench->getBounds(nullptr)), (out / (name + ".png")).string(), error))
        << error;
    host.stage().removeChildren();
    return stray;
  }

  platform::testing::TestHost& host = sharedHost();
  std::uint32_t _stageColour = host.stage().color();
  // The built application directory: its bundles are the shipped ones.
  platform::io::AppDirectory _directory{SUDOKU_ASSET_DIR};
};

TEST_P(TextInsidePicture, NoTextPixelFallsOutsideItsPicture) {
  const auto& [language, rowIndex] = GetParam();
  const Row& row = rows().at(static_cast<size_t>(rowIndex));
  Screens screens(host.app().juggler());
  const auto controls = row.pick(screens);
  for (size_t i = 0; i < controls.size(); ++i) {
    const std::string name = language + "-" + row.name + "-" + std::to_string(i + 1);
    std::string where;
    EXPECT_EQ(strayTextPixels(controls[i], name, where), 0) << name << ": text outside its picture at " << where;
  }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<std::string, int>>& info) {
  return std::get<0>(info.param) + "_" + rows().at(static_cast<size_t>(std::get<1>(info.param))).name;
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndControls, TextInsidePicture,
                         ::testing::Combine(::testing::Values("ar", "de", "en", "es", "fi", "fr", "it", "ja", "ko",
                                                              "nl", "pl", "pt", "ru", "sv", "tr", "zh"),
                                            ::testing::Range(0, static_cast<int>(rows().size()))),
                         caseName);

}  // namespace

// The stage changes size while the real program runs (a window resized, maximised or put in
// full screen): every screen, shown or hidden, lays itself out again for the new size.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ProgramRun.h"
#include "extensions/ads/AdViews.h"
#include "mobile/util/BannerPresence.h"
#include "mobile/util/BannerUtils.h"
#include "platform/core/Image.h"
#include "platform/scene/Stage.h"
#include "sudoku/mediator/RulesMediator.h"
#include "sudoku/utils/ZoomSteps.h"
#include "sudoku/view/ConfigView.h"
#include "sudoku/view/EndGameView.h"
#include "sudoku/view/PageFlip.h"
#include "sudoku/view/PauseGameView.h"
#include "support/MakerServerProcess.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using e2e::ProgramRun;
using platform::Rect;
using platform::scene::DisplayObject;
using platform::scene::DisplayObjectContainer;
using sudoku::view::BaseView;
using sudoku::view::GameView;

namespace {

struct Shape {
  int width, height;
};

// Portrait shapes from a small phone to a large one, the tall 9:20 phones and a 2:3 stage as the
// window makes it beside the desk.
const std::vector<Shape> kShapes = {{360, 640},  {540, 960},   {640, 960}, {720, 1280},
                                    {540, 1200}, {1080, 1920}, {533, 800}};

constexpr double kEps = 0.01;
// The design sets a few header pieces a little above the top edge (buttons at -2, the clock's
// box at -8): design units, scaled with the screen.
constexpr double kDesignSlack = 8;

std::string text(const Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}

// The drawn pieces of `object` that show: a clipped container counts as one piece, since
// nothing of it shows outside its clip.
void visiblePieces(const DisplayObject& object, std::vector<const DisplayObject*>& out) {
  if (!object.visible()) return;
  const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object);
  if (!container || container->clipRect() || container->numChildren() == 0) {
    out.push_back(&object);
    return;
  }
  for (const auto& child : container->children()) visiblePieces(*child, out);
}

// Where every part of the screen lies on the stage, hidden parts too: two layouts are the same
// exactly when these are.
void fingerprint(const DisplayObject& object, const DisplayObject& stage, std::vector<Rect>& out) {
  out.push_back(object.getBounds(&stage));
  if (const auto* container = dynamic_cast<const DisplayObjectContainer*>(&object)) {
    for (const auto& child : container->children()) fingerprint(*child, stage, out);
  }
}

void expectSameLayout(const std::vector<Rect>& a, const std::vector<Rect>& b, const std::string& what) {
  ASSERT_EQ(a.size(), b.size()) << what;
  int differing = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const bool same = std::abs(a[i].x - b[i].x) < 1e-6 && std::abs(a[i].y - b[i].y) < 1e-6 &&
                      std::abs(a[i].width - b[i].width) < 1e-6 && std::abs(a[i].height - b[i].height) < 1e-6;
    if (!same && differing++ < 3) ADD_FAILURE() << what << ": part " << i << " " << text(a[i]) << " vs " << text(b[i]);
  }
  EXPECT_EQ(differing, 0) << what;
}

class Resizing : public ProgramRun {
 public:
  // The headless surface keeps the stage's first size: a run for screenshots starts large.
  explicit Resizing(const fs::path& data, Shape first = {640, 960}, const std::string& server = "")
      : ProgramRun(data, 5, "en", server, first.width, first.height) {}

  void resize(const Shape& shape) {
    host.stage().setSize(shape.width, shape.height);
    host.advance(FRAME);
  }

  std::vector<Rect> layoutOf(const BaseView& screen) {
    std::vector<Rect> out;
    fingerprint(screen, host.stage(), out);
    return out;
  }

  // The frame cut to the stage, which lies in its top-left corner.
  void saveStage(const std::string& name) {
    const platform::Image frame = host.frame();
    const int w = std::min(frame.width, host.stage().stageWidth());
    const int h = std::min(frame.height, host.stage().stageHeight());
    platform::Image cut(w, h);
    for (int y = 0; y < h; ++y) {
      std::copy_n(frame.at(0, y), static_cast<std::size_t>(w) * 4, cut.pixels.begin() + std::ptrdiff_t(y) * w * 4);
    }
    fs::create_directories(e2e::kShots);
    std::string error;
    EXPECT_TRUE(platform::savePng(cut, (fs::path(e2e::kShots) / (name + ".png")).string(), error)) << error;
  }

  // What the player sees of `screen` at this size: everything shown lies on the stage; header,
  // content and footer follow each other without overlapping; the room of the banner is kept
  // below them; the banner strip spans the bottom.
  void expectLaidOut(const BaseView& screen, const std::string& what) {
    const auto& stage = host.stage();
    const double w = stage.stageWidth(), h = stage.stageHeight();
    const double slack = kDesignSlack * w / BaseView::currentStageWidth + kEps;
    std::vector<const DisplayObject*> pieces;
    for (const auto& band : {screen.header(), screen.content(), screen.footer()}) visiblePieces(*band, pieces);
    for (const DisplayObject* piece : pieces) {
      const Rect b = piece->getBounds(&stage);
      if (b.width <= 0 || b.height <= 0) continue;
      EXPECT_TRUE(b.x >= -slack && b.y >= -slack && b.right() <= w + slack && b.bottom() <= h + slack)
          << what << ": " << piece->name() << " at " << text(b) << " leaves the stage";
    }
    std::vector<Rect> bands;
    for (const auto& band : {screen.header(), screen.content(), screen.footer()}) {
      std::vector<const DisplayObject*> parts;
      visiblePieces(*band, parts);
      // Empty containers draw nothing.
      std::erase_if(parts, [&stage](const DisplayObject* part) {
        const Rect b = part->getBounds(&stage);
        return b.width <= 0 || b.height <= 0;
      });
      if (parts.empty()) continue;
      Rect drawn = parts.front()->getBounds(&stage);
      for (const DisplayObject* part : parts) {
        const Rect b = part->getBounds(&stage);
        const double l = std::min(drawn.x, b.x), t = std::min(drawn.y, b.y);
        drawn = {l, t, std::max(drawn.right(), b.right()) - l, std::max(drawn.bottom(), b.bottom()) - t};
      }
      bands.push_back(drawn);
    }
    for (std::size_t i = 1; i < bands.size(); ++i) {
      EXPECT_LE(bands[i - 1].bottom(), bands[i].y + kEps) << what << ": band " << i - 1 << " " << text(bands[i - 1])
                                                          << " runs into band " << i << " " << text(bands[i]);
    }
    if (!bands.empty()) {
      const double room = mobile::util::BannerUtils::getCurrentBannerSize().height;
      EXPECT_LE(bands.back().bottom(), h - room + kEps) << what << ": the banner's room is taken";
    }
    // The settings list hangs from the screen itself, under the header.
    if (const auto* config = dynamic_cast<const sudoku::view::ConfigView*>(&screen)) {
      const Rect list = config->groupList()->getBounds(&stage);
      EXPECT_GE(list.y, screen.header()->getBounds(&stage).bottom() - kEps)
          << what << ": the list starts under the header";
      EXPECT_NEAR(list.x, 0, kEps) << what;
      EXPECT_NEAR(list.width, w, 1) << what << ": the list spans the stage";
      EXPECT_LE(list.bottom(), h + kEps) << what;
    }
    const auto& strip = screen.adBlackBkg();
    if (strip->parent() == &screen) {
      const Rect b = strip->getBounds(&stage);
      EXPECT_NEAR(b.x, 0, kEps) << what;
      EXPECT_NEAR(b.width, w, kEps) << what << ": the strip spans the stage";
      EXPECT_NEAR(b.bottom(), h, kEps) << what << ": the strip lies on the bottom edge";
    }
  }
};

enum class Screen { Lobby, Level, Classic, Advanced, Pause, End, Settings };

struct ScreenRow {
  const char* name;
  Screen screen;
};

std::string rowName(const ::testing::TestParamInfo<ScreenRow>& row) { return row.param.name; }

class EveryScreen : public ::testing::TestWithParam<ScreenRow> {};

// Brings the run to the screen of the row; returns its name.
std::string reach(Resizing& run, Screen screen) {
  auto lobby = run.screen<sudoku::view::LobbyView>("lobby");
  switch (screen) {
    case Screen::Lobby: EXPECT_TRUE(run.runUntilShown("lobby")); return "lobby";
    case Screen::Level:
      EXPECT_TRUE(run.runUntilShown("lobby"));
      run.driver->tap(*lobby->boardBt3x3());
      EXPECT_TRUE(run.runUntilShown("level"));
      return "level";
    case Screen::Classic:
    case Screen::Advanced:
      run.startNewGame(screen == Screen::Advanced, 1);
      EXPECT_TRUE(run.runUntilShown("game"));
      return "game";
    case Screen::Pause:
      run.startNewGame(false, 1);
      run.driver->tap(*run.game().pauseButton());
      EXPECT_TRUE(run.runUntilShown("pause"));
      return "pause";
    case Screen::End:
      run.startNewGame(false, 1);
      for (const auto& c : run.blanks(9)) run.enter(c, c->number);
      EXPECT_TRUE(run.runUntilShown("endgame", 5));
      return "endgame";
    case Screen::Settings:
      EXPECT_TRUE(run.runUntilShown("lobby"));
      run.driver->tap(*lobby->configButton());
      EXPECT_TRUE(run.runUntilShown("config"));
      return "config";
  }
  return "";
}

TEST_P(EveryScreen, FollowsEveryShapeOfTheStageAndComesBackToItsFirstLayout) {
  const test_support::TempFolder data("relayout");
  Resizing run(data.path());
  ASSERT_TRUE(run.driver->waitFor("lobby", 10));
  const std::string name = reach(run, GetParam().screen);
  ASSERT_FALSE(HasFailure());
  const auto screen = run.navigation().screen(name);
  ASSERT_TRUE(screen);
  const auto first = run.layoutOf(*screen);

  for (const Shape& shape : kShapes) {
    const std::string what = name + " at " + std::to_string(shape.width) + " x " + std::to_string(shape.height);
    run.resize(shape);
    run.expectLaidOut(*screen, what);
    // Laid out again at the same size: nothing moves.
    const auto once = run.layoutOf(*screen);
    screen->relayout();
    expectSameLayout(once, run.layoutOf(*screen), what + ", laid out twice");
  }
  // Back to the first size: exactly the first layout.
  run.resize({640, 960});
  expectSameLayout(first, run.layoutOf(*screen), name + " back at 640 x 960");
}

INSTANTIATE_TEST_SUITE_P(Relayout, EveryScreen,
                         ::testing::Values(ScreenRow{"lobby", Screen::Lobby}, ScreenRow{"level", Screen::Level},
                                           ScreenRow{"classic_game", Screen::Classic},
                                           ScreenRow{"advanced_game", Screen::Advanced},
                                           ScreenRow{"pause", Screen::Pause}, ScreenRow{"end", Screen::End},
                                           ScreenRow{"settings", Screen::Settings}),
                         rowName);

}  // namespace

TEST(Relayout, HiddenScreensAreLaidOutForTheSizeTheyComeUpAt) {
  const test_support::TempFolder data("hidden");
  Resizing run(data.path(), {1080, 1920});
  ASSERT_TRUE(run.driver->waitFor("lobby", 10));
  ASSERT_TRUE(run.runUntilShown("lobby"));
  // Every screen but the lobby is hidden while the stage changes.
  run.resize({360, 640});
  run.resize({540, 1200});
  const auto lobby = run.screen<sudoku::view::LobbyView>("lobby");
  run.expectLaidOut(*lobby, "lobby at 540 x 1200");
  run.saveStage("relayout-lobby-540x1200");

  // A tap at the card's new place reaches it.
  run.driver->tap(*lobby->boardBt4x4());
  ASSERT_TRUE(run.runUntilShown("level"));
  run.expectLaidOut(*run.navigation().screen("level"), "level, hidden during the resize");
}

TEST(Relayout, NumbersAreEnteredAtTheButtonsAndCellsNewPlaces) {
  const test_support::TempFolder data("taps");
  Resizing run(data.path());
  ASSERT_NO_FATAL_FAILURE(run.startNewGame(false, 1));
  run.resize({360, 640});
  auto& game = run.game();
  run.expectLaidOut(game, "classic game at 360 x 640");

  const auto target = run.blanks(9).front();
  const auto& button = game.selectButtons()[static_cast<std::size_t>(target->number - 1)];
  run.driver->tap(*button->image());
  EXPECT_EQ(run.driver->gameMediator().selectedNumberButton(), button);
  run.driver->tap(*target);
  EXPECT_EQ(target->putNumber, target->number);
}

TEST(Relayout, AZoomedAdvancedBoardKeepsItsStepAndStaysInBounds) {
  const test_support::TempFolder data("zoom");
  Resizing run(data.path());
  ASSERT_NO_FATAL_FAILURE(run.startNewGame(true, 1));
  auto& game = run.game();
  auto& board = *game.board();

  // Two steps in (scale 2), then a pan towards the bottom-right corner.
  run.driver->tap(*game.zoomInButton());
  run.driver->tap(*game.zoomInButton());
  ASSERT_DOUBLE_EQ(board.scaleX(), 2 * GameView::BOARD_BASE_SCALE);
  const platform::Point middle = run.centreOf(*game.boardClip());
  run.host.drag(middle.x, middle.y, middle.x - 150, middle.y - 150);
  run.host.advance(0.1);
  const double panX = board.x(), panY = board.y();
  const auto first = run.layoutOf(game);
  ASSERT_TRUE(game.zoomOutButton()->visible());

  for (const Shape& shape : {Shape{360, 640}, Shape{540, 1200}, Shape{1080, 1920}}) {
    const std::string what = "zoomed board at " + std::to_string(shape.width) + " x " + std::to_string(shape.height);
    run.resize(shape);
    EXPECT_DOUBLE_EQ(board.scaleX(), 2 * GameView::BOARD_BASE_SCALE) << what;
    EXPECT_DOUBLE_EQ(board.x(), panX) << what;
    EXPECT_DOUBLE_EQ(board.y(), panY) << what;
    EXPECT_TRUE(game.zoomOutButton()->visible()) << what;
    EXPECT_FALSE(game.zoomInButton()->visible()) << what;
    // The board covers its clipped area whole.
    const Rect clip = game.boardClip()->getBounds(&run.host.stage());
    const Rect drawn = board.getBounds(&run.host.stage());
    EXPECT_LE(drawn.x, clip.x + kEps) << what;
    EXPECT_LE(drawn.y, clip.y + kEps) << what;
    EXPECT_GE(drawn.right(), clip.right() - kEps) << what;
    EXPECT_GE(drawn.bottom(), clip.bottom() - kEps) << what;
    run.expectLaidOut(game, what);
  }
  run.resize({640, 960});
  expectSameLayout(first, run.layoutOf(game), "zoomed board back at 640 x 960");

  // The next step goes on from where it was: past the largest, back to the base scale.
  run.driver->tap(*game.zoomOutButton());
  EXPECT_DOUBLE_EQ(board.scaleX(), GameView::BOARD_BASE_SCALE);
  EXPECT_TRUE(game.zoomInButton()->visible());
}

TEST(Relayout, ScreenshotsOfTheAdvancedGameAtSmallAndTallPhones) {
  const test_support::TempFolder data("shots");
  Resizing run(data.path(), {1080, 1920});
  ASSERT_NO_FATAL_FAILURE(run.startNewGame(true, 1));
  run.resize({360, 640});
  run.expectLaidOut(run.game(), "advanced game at 360 x 640");
  run.saveStage("relayout-advanced-360x640");
  run.resize({540, 1200});
  run.expectLaidOut(run.game(), "advanced game at 540 x 1200");
  run.saveStage("relayout-advanced-540x1200");
  run.navigate(sudoku::events::ScreenNavigationEvent::NAVIGATE_TO_LOBBY_SCREENS);
  ASSERT_TRUE(run.runUntilShown("lobby"));
  run.resize({360, 640});
  run.saveStage("relayout-lobby-360x640");
}

TEST(Relayout, AResizeDuringAPageTurnEndsInTheNewLayout) {
  const test_support::TempFolder data("turn");
  Resizing run(data.path());
  ASSERT_TRUE(run.runUntilShown("lobby"));
  auto lobby = run.screen<sudoku::view::LobbyView>("lobby");
  // Settings open over the lobby with a turn of the lobby's page.
  run.driver->tap(*lobby->configButton());
  const auto flip = run.navigation().pageflip();
  ASSERT_TRUE(flip && !flip->completed());
  run.host.advance(0.3);
  run.resize({540, 1200});
  EXPECT_DOUBLE_EQ(flip->page()->width(), 540);
  EXPECT_DOUBLE_EQ(flip->page()->height(), 1200);
  // The page goes on from the middle of its way, over the new width.
  EXPECT_GT(flip->page()->x(), -540);
  EXPECT_LT(flip->page()->x(), 540);
  ASSERT_TRUE(run.runUntilShown("config", 2));
  EXPECT_FALSE(lobby->clipRect()) << "the turned screen is whole again";
  const auto config = run.navigation().screen("config");
  run.expectLaidOut(*config, "settings after a resize mid-turn");
  const auto after = run.layoutOf(*config);
  config->relayout();
  expectSameLayout(after, run.layoutOf(*config), "settings laid out again");
}

TEST(Relayout, AnOpenRulesPageTakesItsNewArea) {
  const test_support::TempFolder data("rules");
  Resizing run(data.path());
  ASSERT_TRUE(run.runUntilShown("lobby"));
  run.navigate(sudoku::events::ScreenNavigationEvent::NAVIGATE_TO_RULES_SCREENS, nullptr, true, false);
  ASSERT_TRUE(run.runUntilShown("rules"));
  const auto& rules = *run.mediators().rules;
  ASSERT_TRUE(rules.pageShown());
  run.resize({360, 640});
  const Rect area = rules.placedArea();
  EXPECT_EQ(area, rules.webArea());
  EXPECT_DOUBLE_EQ(area.width, 360);
  EXPECT_EQ(rules.webView()->viewport(), area);
  // The page starts under the header, laid out for the new width, and ends above the banner.
  const auto header = run.navigation().screen("rules")->header()->getBounds(&run.host.stage());
  EXPECT_NEAR(area.y, header.bottom(), 1);
  EXPECT_NEAR(area.bottom(), 640 - mobile::util::BannerUtils::getCurrentBannerSize().height, kEps);
}

TEST(Relayout, TheBannerIsMadeAgainInTheSizeThatFitsTheNewWidthAndAnchoredAtTheBottom) {
  test_support::MakerServerProcess server;
  const test_support::TempFolder data("banner");
  Resizing run(data.path(), {640, 960}, server.url());
  ASSERT_TRUE(run.runUntilShown("lobby"));
  const auto bannerShows = [&run] {
    for (int turn = 0; turn < 600 && !mobile::util::BannerPresence::onScreen(); ++turn) {
      run.host.advance(ProgramRun::FRAME);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return mobile::util::BannerPresence::onScreen();
  };
  ASSERT_TRUE(bannerShows()) << server.report();
  // The placed ads of the test network lie on the native layer, above the scene.
  const auto bannerBounds = [&run] {
    std::vector<Rect> found;
    std::function<void(const DisplayObject&)> visit = [&](const DisplayObject& o) {
      if (!o.visible()) return;
      if (dynamic_cast<const extensions::ads::AdPictureView*>(&o)) found.push_back(o.getBounds(nullptr));
      if (const auto* c = dynamic_cast<const DisplayObjectContainer*>(&o)) {
        for (const auto& child : c->children()) visit(*child);
      }
    };
    visit(run.host.app().nativeLayer());
    return found;
  };
  ASSERT_EQ(bannerBounds().size(), 1u);
  EXPECT_DOUBLE_EQ(bannerBounds().front().width, 468) << "a 640-wide stage takes the IAB banner";

  // 468 no longer fits 360: the standard banner, 320 x 50, in the bottom centre.
  run.host.stage().setSize(360, 640);
  ASSERT_TRUE(bannerShows()) << server.report();
  const auto placed = bannerBounds();
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_DOUBLE_EQ(placed.front().width, 320);
  EXPECT_DOUBLE_EQ(placed.front().height, 50);
  EXPECT_DOUBLE_EQ(placed.front().x, (360 - 320) / 2.0);
  EXPECT_DOUBLE_EQ(placed.front().bottom(), 640);
  const auto lobby = run.screen<sudoku::view::LobbyView>("lobby");
  EXPECT_TRUE(lobby->adBlackBkg()->visible());
  EXPECT_DOUBLE_EQ(lobby->adBlackBkg()->getBounds(nullptr).bottom(), 640);
  run.saveStage("relayout-lobby-banner-360x640");
}

TEST(Relayout, TheOpenInvitePopupIsBuiltAgainForTheNewStageAndStaysUp) {
  const test_support::TempFolder data("invite");
  Resizing run(data.path(), {1080, 1920});
  ASSERT_TRUE(run.runUntilShown("lobby"));
  run.driver->tap(*run.screen<sudoku::view::LobbyView>("lobby")->shareButton());
  run.host.advance(0.5);
  auto& invite = *run.controllers().invitations;
  ASSERT_TRUE(invite.isShowing());

  for (const Shape& shape : {Shape{360, 640}, Shape{540, 1200}}) {
    const std::string what = "invite popup at " + std::to_string(shape.width) + " x " + std::to_string(shape.height);
    run.resize(shape);
    ASSERT_TRUE(invite.isShowing()) << what;
    const Rect overlay = invite.popupRoot()->getBounds(nullptr);
    EXPECT_NEAR(overlay.width, shape.width, kEps) << what << ": the shade covers the stage";
    EXPECT_NEAR(overlay.height, shape.height, kEps) << what;
    const Rect box = invite.background()->getBounds(nullptr);
    EXPECT_NEAR(box.x + box.width / 2, shape.width / 2.0, 1) << what << ": centred";
    EXPECT_NEAR(box.y + box.height / 2, shape.height / 2.0, 1) << what;
    EXPECT_NEAR(box.width, shape.width * 0.9, 1) << what;
    for (int row = 0; row < 3; ++row) {
      const Rect b = invite.rowButton(row)->getBounds(nullptr);
      EXPECT_GE(b.y, box.y - kEps) << what << ": row " << row;
      EXPECT_LE(b.bottom(), box.bottom() + kEps) << what << ": row " << row;
    }
  }
  run.saveStage("relayout-invite-540x1200");
  // A tap on the close button at its new place takes the popup down.
  run.driver->tap(*invite.closeButton());
  EXPECT_FALSE(invite.isShowing());
}

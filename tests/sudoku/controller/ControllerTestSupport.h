#pragma once
// The game controller inside a real container, wired like the start-up does: the engine and the
// controller, the record store on a fresh folder, a stand-in for the game screen's mediator
// registered after them, and the two models. The board is 16 x 16 real cells on a headless
// stage whose frame clock runs the timed steps and the cells' signals.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/context/Context.h"
#include "platform/core/Random.h"
#include "platform/io/PrivateStorage.h"
#include "platform/scene/BitmapFont.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "platform/scene/EventDispatcher.h"
#include "platform/testing/TestHost.h"
#include "sudoku/configuration/AssetsLoader.h"
#include "sudoku/configuration/fonts/BitmapFonts.h"
#include "sudoku/controller/GameController.h"
#include "sudoku/events/EventPackages.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/events/SoundEvent.h"
#include "sudoku/model/GameConfig.h"
#include "sudoku/model/GameStatus.h"
#include "sudoku/utils/LocalFilePlayerInfo.h"
#include "sudoku/view/BaseView.h"
#include "sudoku/view/game/Block.h"
#include "sudoku/view/game/GameEngine.h"
#include "support/AtlasOnce.h"
#include "support/TempFolder.h"

namespace gamectltest {

using sudoku::controller::GameController;
using sudoku::events::Blocks;
using sudoku::events::GameEvent;
using sudoku::view::game::Block;
using sudoku::view::game::BlockPtr;
using sudoku::view::game::GameEngine;

using test_support::loadAtlasOnce;

// The atlas pictures must go while the registry of live textures still exists, that is before
// the program's static objects are destroyed.
class AtlasRelease : public ::testing::Environment {
 public:
  void TearDown() override {
    sudoku::view::BaseView::tex().clear();
    sudoku::configuration::AssetsLoader::reset();
    platform::scene::BitmapFont::unregisterAll();
  }
};
inline ::testing::Environment* const atlasRelease = ::testing::AddGlobalTestEnvironment(new AtlasRelease);

// One event as a listener after the controller saw it.
struct Sent {
  std::string type;
  int number = 0;
  BlockPtr block;
};

// Stands for the screens' mediators: records what the bus carries and, like the game screen,
// writes a hinted number into its cell and marks it given.
class MediatorStandIn : public platform::context::Component {
 public:
  void wire(platform::context::Wiring& wiring) override {
    const char* types[] = {GameEvent::START_GAME,       GameEvent::MARK_NUMBER,        GameEvent::MARK_WRONG_NUMBER,
                           GameEvent::MARK_HINT_NUMBER, GameEvent::SELECT_NUMBER,      GameEvent::UNDO_ENABLED,
                           GameEvent::UNDO_DISABLED,    GameEvent::REDO_ENABLED,       GameEvent::REDO_DISABLED,
                           GameEvent::NUMBER_DISABLED,  GameEvent::NUMBER_ENABLED,     GameEvent::SAVE_GAME,
                           GameEvent::PAUSE_GAME,       GameEvent::PAUSE_GAME_FROM_AD, GameEvent::END_GAME,
                           GameEvent::LEAVE_GAME};
    for (const char* type : types) {
      wiring.handle(type, [this](platform::scene::Event& event) { record(event); });
    }
  }

  std::vector<Sent> sent;

  std::vector<std::string> types() const {
    std::vector<std::string> out;
    for (const auto& s : sent) out.push_back(s.type);
    return out;
  }
  int count(const std::string& type) const {
    int n = 0;
    for (const auto& s : sent) n += s.type == type;
    return n;
  }
  // The last availability announced for `number`: "enabled", "disabled" or "" for none.
  std::string availability(int number) const {
    for (auto it = sent.rbegin(); it != sent.rend(); ++it) {
      if (it->number != number) continue;
      if (it->type == GameEvent::NUMBER_ENABLED) return "enabled";
      if (it->type == GameEvent::NUMBER_DISABLED) return "disabled";
    }
    return "";
  }

 private:
  void record(platform::scene::Event& event) {
    const auto& game = dynamic_cast<const GameEvent&>(event);
    sent.push_back({game.type(), game.number, game.block});
    if (game.type() == GameEvent::MARK_HINT_NUMBER && game.block) {
      game.block->putNumber = game.number;
      game.block->isFixed = true;
      game.block->showFixed();
      game.block->showHint();
    }
  }
};

// The components of one run of the program over one storage folder.
struct World {
  std::shared_ptr<platform::scene::Sprite> root = std::make_shared<platform::scene::Sprite>();
  std::unique_ptr<platform::context::Context> context;
  std::unique_ptr<platform::Xoshiro256Source> random;
  std::shared_ptr<GameEngine> engine;
  std::shared_ptr<GameController> controller;
  std::shared_ptr<sudoku::utils::LocalFilePlayerInfo> store;
  std::shared_ptr<MediatorStandIn> screen = std::make_shared<MediatorStandIn>();
  std::shared_ptr<sudoku::model::GameStatus> status = std::make_shared<sudoku::model::GameStatus>();
  std::shared_ptr<sudoku::model::GameConfig> config = std::make_shared<sudoku::model::GameConfig>();

  // A new store instance reads the record file as a restart would.
  World(std::uint64_t seed, platform::app::Application& application, platform::io::PrivateStorage& storage)
      : random(std::make_unique<platform::Xoshiro256Source>(seed)),
        engine(std::make_shared<GameEngine>(*random)),
        controller(std::make_shared<GameController>(application.juggler(), application)) {
    sudoku::utils::LocalFilePlayerInfo::resetForTests();
    store = sudoku::utils::LocalFilePlayerInfo::create(storage);
    context = std::make_unique<platform::context::Context>(*root, sudoku::events::eventCatalog(),
                                                           [](const platform::scene::DisplayObject&) { return false; });
    // The start-up's order: controllers (the store among them), mediators, models.
    context->add(engine);
    context->add(controller);
    context->add(store);
    context->add(screen);
    context->add(status);
    context->add(config);
    context->start();
  }
  World(const World&) = delete;
  World& operator=(const World&) = delete;
};

inline std::shared_ptr<Blocks> makeBoard(platform::scene::DisplayObjectContainer& layer,
                                         platform::anim::Juggler& juggler) {
  auto board = std::make_shared<Blocks>();
  for (int i = 0; i < GameEngine::SIDE; ++i) {
    for (int j = 0; j < GameEngine::SIDE; ++j) {
      auto cell = std::make_shared<Block>(juggler);
      cell->initialize(i, j);
      layer.addChild(cell);
      (*board)[i][j] = cell;
    }
  }
  return board;
}

// Helpers are public so that the cases of a table can drive the fixture.
class ControllerTest : public ::testing::Test {
 public:
  static constexpr std::uint64_t SEED = 20240611;

  void SetUp() override {
    ASSERT_TRUE(loadAtlasOnce(host)) << "the atlas in " << SUDOKU_ASSET_DIR << " did not load";
    storage = std::make_unique<platform::io::PrivateStorage>(folder.path());
    layer = std::make_shared<platform::scene::Sprite>();
    host.stage().addChild(layer);
    blocks = makeBoard(*layer, host.app().juggler());
    restart();
  }

  void TearDown() override {
    world.reset();
    sudoku::utils::LocalFilePlayerInfo::resetForTests();
  }

  // A new run of the program over the same folder.
  void restart(std::uint64_t seed = SEED) {
    world.reset();
    world = std::make_unique<World>(seed, host.app(), *storage);
  }

  // The record as the file holds it, read by a store of its own.
  sudoku::utils::PlayerInfoStoredData recordOnDisk() {
    sudoku::utils::LocalFilePlayerInfo::resetForTests();
    auto data = sudoku::utils::LocalFilePlayerInfo::create(*storage)->getInfoData();
    sudoku::utils::LocalFilePlayerInfo::resetForTests();
    return data;
  }

  void send(const char* type) {
    GameEvent event(type);
    world->context->dispatcher().dispatchEvent(event);
  }
  void sendCell(const char* type, const BlockPtr& block, int number = 0) {
    GameEvent event(type);
    event.block = block;
    event.number = number;
    world->context->dispatcher().dispatchEvent(event);
  }
  void sendBoard(const char* type, const Blocks& board) {
    GameEvent event(type);
    event.blocks = &board;
    world->context->dispatcher().dispatchEvent(event);
  }
  void sendSoundSetting() {
    sudoku::events::SoundEvent event(sudoku::events::SoundEvent::UPDATE_AUDIOCONFIG);
    world->context->dispatcher().dispatchEvent(event);
  }

  // A new game with every timed step run; the screen's log starts empty afterwards.
  void startNewGame(int mode, int level) {
    world->status->currentGameMode = mode;
    world->status->currentGameLevel = level;
    sendBoard(GameEvent::CREATE_GAME, *blocks);
    host.advance(3);
    world->screen->sent.clear();
  }

  int side() const { return world->status->currentGameMode * world->status->currentGameMode; }
  BlockPtr cell(int i, int j) const { return (*blocks)[i][j]; }

  std::vector<BlockPtr> emptyCells() const {
    std::vector<BlockPtr> out;
    for (int i = 0; i < side(); ++i) {
      for (int j = 0; j < side(); ++j) {
        if (cell(i, j)->putNumber == 0) out.push_back(cell(i, j));
      }
    }
    return out;
  }

  bool boardIsFull() const { return emptyCells().empty(); }

  void enter(const BlockPtr& block, int number) { sendCell(GameEvent::MARK_NUMBER_VERIFY, block, number); }

  platform::testing::TestHost host;
  test_support::TempFolder folder{"gamectl"};
  std::unique_ptr<platform::io::PrivateStorage> storage;
  std::shared_ptr<platform::scene::Sprite> layer;
  std::shared_ptr<Blocks> blocks;
  std::unique_ptr<World> world;
};

}  // namespace gamectltest

#pragma once
// The root of the scene: loads the atlas, starts the component container, shows the loading
// screen and then the lobby, and handles suspend and resume of the application.

#include <memory>
#include <string>

#include "app/AtlasChoice.h"
#include "platform/app/Services.h"
#include "platform/context/Context.h"
#include "platform/scene/DisplayObjectContainer.h"
#include "sudoku/configuration/AndroidControllerConfig.h"
#include "sudoku/configuration/AndroidMediatorsConfig.h"
#include "sudoku/configuration/ModelConfig.h"
#include "sudoku/configuration/ViewManager.h"
#include "sudoku/utils/ProgressBar.h"

namespace app {

class GameRoot : public platform::scene::Sprite {
 public:
  explicit GameRoot(const platform::app::Services& services);
  ~GameRoot() override;

  // Loads the atlas; the rest of the start follows its completion.
  void start();

  platform::context::Context* context() const { return _context.get(); }
  const sudoku::configuration::AndroidControllerConfig* controllers() const { return _controllers.get(); }
  const sudoku::configuration::AndroidMediatorsConfig* mediators() const { return _mediators.get(); }
  const sudoku::configuration::ModelConfig* models() const { return _models.get(); }
  sudoku::utils::ProgressBar* progressBar() const { return _progressBar.get(); }
  // Why the start stopped (the program has been asked to quit); empty while all is well.
  const std::string& startFailure() const { return _startFailure; }

 private:
  void loadAtlas(const AtlasChoice& atlas);
  bool atlasLoaded() const;
  void failStart(const std::string& reason);
  void startRegistry();
  void showFirstScreens();
  void startRatePrompt();
  void suspend();
  void resume();

  const platform::app::Services& _services;
  std::shared_ptr<sudoku::utils::ProgressBar> _progressBar;
  std::unique_ptr<sudoku::configuration::AndroidControllerConfig> _controllers;
  std::unique_ptr<sudoku::configuration::AndroidMediatorsConfig> _mediators;
  std::unique_ptr<sudoku::configuration::ModelConfig> _models;
  std::shared_ptr<sudoku::configuration::ViewManager> _viewManager;
  std::unique_ptr<platform::context::Context> _context;
  platform::scene::ListenerId _activateId = 0, _deactivateId = 0;
  platform::app::TimerId _resumeTimer = 0;
  std::string _startFailure;
  double _atlasScale = 1;
};

}  // namespace app

#pragma once
// The entry of the program: chooses the language, shows the splash, starts the outside
// services, reads the language bundle and, once it has been read, starts the scene with the
// game root.

#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/Desk.h"
#include "app/GameRoot.h"
#include "platform/app/Services.h"

namespace app {

class Main {
 public:
  // The services must outlive the start-up and the scene.
  explicit Main(const platform::app::Services& services) : _services(services) {}
  // Takes the scene off the stage, so that it ends with the run while the services it uses
  // still exist (the stage belongs to the application, which outlives the program).
  ~Main();
  Main(const Main&) = delete;
  Main& operator=(const Main&) = delete;

  // The start-up sequence; `language` empty: from the device's preferred languages.
  void start(const std::string& language);
  const std::shared_ptr<GameRoot>& root() const { return _root; }
  const std::string& language() const { return _language; }
  // Why the start stopped; empty while it goes on or went well.
  std::string startFailure() const { return _root ? _root->startFailure() : std::string(); }

 private:
  void startScene();

  const platform::app::Services& _services;
  std::unique_ptr<Desk> _desk;
  std::shared_ptr<GameRoot> _root;
  std::string _language;
};

}  // namespace app

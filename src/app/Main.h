#pragma once
// The entry of the program: chooses the language, shows the splash, starts the outside
// services, reads the language bundle and, once it has been read, starts the scene with the
// game root.

#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/GameRoot.h"
#include "app/Runtime.h"

namespace app {

class Main {
 public:
  // The runtime must be filled in (application, directories, services) before start().
  explicit Main(Runtime& runtime) : _runtime(runtime) {}

  // The start-up sequence; `language` empty: from the device's preferred languages.
  void start(const std::string& language);
  const std::shared_ptr<GameRoot>& root() const { return _root; }
  const std::string& language() const { return _language; }

 private:
  void startScene();

  Runtime& _runtime;
  std::shared_ptr<GameRoot> _root;
  std::string _language;
};

}  // namespace app

#pragma once
// One run of the game on the desktop or headless: the platform services, the start-up, the
// loop. Tests build one around a headless test host.

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/LookChoice.h"
#include "app/Main.h"
#include "app/Runtime.h"
#include "app/StaticFacades.h"
#include "extensions/analytics/ReportSender.h"
#include "platform/app/Services.h"
#include "platform/core/EpochClock.h"
#include "platform/native/services/NativeServices.h"

namespace app {

// What a test, a bench or the demo puts in place of the program's own choices.
struct ProgramHooks {
  // Null: GTK dialogs on a display, scripted ones without.
  platform::native::AlertDialog* alerts = nullptr;
  // Empty: the one beside the binary (or installed).
  std::string applicationDirectory;
  // Null: the system's date and time (tests drive their own; it must outlive the program).
  const platform::Clock* calendar = nullptr;
  // Off: web views that only record what they are asked, whatever the display.
  bool webEngine = true;
  // Null: the look of --look, else of the player's remembered choice, else light (the desktop
  // is not asked). It must outlive the program.
  LookController* look = nullptr;
};

class Program {
 public:
  // `application` is already initialised.
  Program(platform::app::Application& application, const CommandLine& options, ProgramHooks hooks = {});
  ~Program();
  // The desktop's stand-ins for the native sides of the outside services.
  void registerExtensions();

  void start() { _main->start(_options.language); }
  Runtime& runtime() { return _runtime; }
  platform::native::NativeServices& native() { return *_native; }
  const platform::app::Services& services() const { return *_services; }
  Main& main() { return *_main; }
  LookController& look() { return *_look; }

  // The per-user data folder the system gives, made when missing; empty when it gives none
  // (no home named, or one where the folder cannot be made).
  static std::string defaultDataDirectory();
  // Where that folder would be, for saying so when the system gives none.
  static std::string intendedDataDirectory();

 private:
  CommandLine _options;
  Runtime _runtime;
  std::unique_ptr<LookController> _ownLook;
  LookController* _look = nullptr;
  std::unique_ptr<platform::native::NativeServices> _native;
  platform::EpochClock _epochClock;
  std::unique_ptr<platform::app::Services> _services;
  std::unique_ptr<StaticFacades> _facades;
  std::unique_ptr<Main> _main;
  // The analytics stand-ins' way to the server, shared by the three of them.
  std::shared_ptr<extensions::ReportSender> _reports;
  int _layoutListener = 0;
};

}  // namespace app

#pragma once
// The static facades of the game (texts, device facts, banner sizes, descriptor settings, the
// atlas loader, alerts) initialised from the services of one run, all in this one place; they
// forget the services again when the run ends, as the services do not outlive it. The texts'
// content scale follows the stage's width from here.

#include "platform/app/Services.h"
#include "platform/scene/Stage.h"

namespace app {

class StaticFacades {
 public:
  explicit StaticFacades(const platform::app::Services& services);
  ~StaticFacades();
  StaticFacades(const StaticFacades&) = delete;
  StaticFacades& operator=(const StaticFacades&) = delete;

 private:
  platform::scene::Stage& _stage;
  platform::scene::ListenerId _resizeListener = 0;
};

}  // namespace app

#pragma once
// The list of the maker's other games, ready for a screen that offers it.
//
// Still a shell: it is registered with the other controllers but does nothing yet.

#include <memory>

#include "platform/context/Component.h"
#include "platform/context/Context.h"

namespace mobile::moregames {

class MoreGamesController : public platform::context::Component {
 public:
  MoreGamesController(bool landscapeMode, bool portraitMode);
  void wire(platform::context::Wiring& wiring) override;
  void postConstruct() override;

  bool landscapeMode() const { return _landscapeMode; }
  bool portraitMode() const { return _portraitMode; }

 private:
  bool _landscapeMode;
  bool _portraitMode;
};

}  // namespace mobile::moregames

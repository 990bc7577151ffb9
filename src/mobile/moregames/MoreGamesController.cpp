#include "mobile/moregames/MoreGamesController.h"

#include <utility>

namespace mobile::moregames {

MoreGamesController::MoreGamesController(bool landscapeMode, bool portraitMode)
    : _landscapeMode(landscapeMode), _portraitMode(portraitMode) {}

void MoreGamesController::wire(platform::context::Wiring& wiring) { (void)wiring; }

void MoreGamesController::postConstruct() {}

}  // namespace mobile::moregames

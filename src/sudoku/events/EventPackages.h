#pragma once
// The event classes the container looks up by name, in the order it searches them: the game's
// events, the engine's own event, then the cross-promotion events.

#include "platform/context/EventCatalog.h"

namespace sudoku::events {

platform::context::EventCatalog eventCatalog();

}  // namespace sudoku::events

#pragma once
// The advertising library's own bus notices, under the game's event package.

#include "mobile/ads/events/CustomAdEvent.h"

namespace sudoku::events {

using CustomAdEvent = mobile::ads::events::CustomAdEvent;

}  // namespace sudoku::events

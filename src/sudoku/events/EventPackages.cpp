/*
 * Builds the table through which an event class's name and a constant's name lead to the event's
 * type string, filled as three packages whose order of adding matters.
 */
#include "sudoku/events/EventPackages.h"

#include "mobile/crosspromotion/events/CrosspromotionEvent.h"
#include "platform/scene/Event.h"
#include "sudoku/events/AssetsLoaderEvent.h"
#include "sudoku/events/CustomAdEvent.h"
#include "sudoku/events/GameEvent.h"
#include "sudoku/events/ScreenNavigationEvent.h"
#include "sudoku/events/SoundEvent.h"

namespace sudoku::events {

platform::context::EventCatalog eventCatalog() {
  using platform::context::eventClass;
  platform::context::EventCatalog catalog;
  // Listed by hand: a new event class of the game has to be added here before it can be found by
  // name.
  catalog.addPackage({eventClass<GameEvent>("GameEvent"), eventClass<ScreenNavigationEvent>("ScreenNavigationEvent"),
                      eventClass<SoundEvent>("SoundEvent"), eventClass<AssetsLoaderEvent>("AssetsLoaderEvent"),
                      eventClass<CustomAdEvent>("CustomAdEvent")});
  namespace se = platform::scene::events;
  // The engine's constants are paired with their names one by one, so through this package "Event"
  // offers these eight and no others.
  catalog.addPackage({{"Event",
                       {{"ADDED", se::ADDED},
                        {"ADDED_TO_STAGE", se::ADDED_TO_STAGE},
                        {"REMOVED", se::REMOVED},
                        {"REMOVED_FROM_STAGE", se::REMOVED_FROM_STAGE},
                        {"TRIGGERED", se::TRIGGERED},
                        {"CHANGE", se::CHANGE},
                        {"COMPLETE", se::COMPLETE},
                        {"RESIZE", se::RESIZE}}}});
  catalog.addPackage({eventClass<mobile::crosspromotion::events::CrosspromotionEvent>("CrosspromotionEvent")});
  return catalog;
}

}  // namespace sudoku::events

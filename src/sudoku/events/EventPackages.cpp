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
  using G = GameEvent;
  using N = ScreenNavigationEvent;
  using S = SoundEvent;
  using A = AssetsLoaderEvent;
  platform::context::EventCatalog catalog;
  catalog.addPackage({
      {"GameEvent",
       {{"NEW_GAME", G::NEW_GAME}, {"CREATE_GAME", G::CREATE_GAME}, {"START_GAME", G::START_GAME},
        {"CONTINUE_GAME", G::CONTINUE_GAME}, {"SHOW_GAME", G::SHOW_GAME},
        {"UPDATE_GAME_MODE", G::UPDATE_GAME_MODE}, {"MARK_NUMBER_VERIFY", G::MARK_NUMBER_VERIFY},
        {"MARK_NUMBER", G::MARK_NUMBER}, {"MARK_WRONG_NUMBER", G::MARK_WRONG_NUMBER},
        {"UNMARK_NUMBER", G::UNMARK_NUMBER}, {"HINT_NUMBER", G::HINT_NUMBER},
        {"MARK_HINT_NUMBER", G::MARK_HINT_NUMBER}, {"SELECT_NUMBER", G::SELECT_NUMBER}, {"UNDO", G::UNDO},
        {"REDO", G::REDO}, {"UNDO_ENABLED", G::UNDO_ENABLED}, {"UNDO_DISABLED", G::UNDO_DISABLED},
        {"REDO_ENABLED", G::REDO_ENABLED}, {"REDO_DISABLED", G::REDO_DISABLED},
        {"VERIFY_DISABLED_NUMBERS", G::VERIFY_DISABLED_NUMBERS}, {"NUMBER_DISABLED", G::NUMBER_DISABLED},
        {"NUMBER_ENABLED", G::NUMBER_ENABLED}, {"SAVE_GAME", G::SAVE_GAME}, {"PAUSE_GAME", G::PAUSE_GAME},
        {"PAUSE_GAME_FROM_AD", G::PAUSE_GAME_FROM_AD}, {"RESUME_GAME", G::RESUME_GAME},
        {"LEAVE_GAME", G::LEAVE_GAME}, {"END_GAME", G::END_GAME}, {"DISPOSE_GAME", G::DISPOSE_GAME},
        {"SAVE_TIMER_AD", G::SAVE_TIMER_AD}}},
      {"ScreenNavigationEvent",
       {{"NAVIGATE_TO_LOADING_SCREENS", N::NAVIGATE_TO_LOADING_SCREENS},
        {"NAVIGATE_TO_LOBBY_SCREENS", N::NAVIGATE_TO_LOBBY_SCREENS},
        {"NAVIGATE_TO_LEVEL_SCREENS", N::NAVIGATE_TO_LEVEL_SCREENS},
        {"NAVIGATE_TO_GAME_SCREENS", N::NAVIGATE_TO_GAME_SCREENS},
        {"NAVIGATE_TO_END_GAME_SCREENS", N::NAVIGATE_TO_END_GAME_SCREENS},
        {"NAVIGATE_TO_PAUSE_SCREENS", N::NAVIGATE_TO_PAUSE_SCREENS},
        {"NAVIGATE_TO_SETTINGS_SCREENS", N::NAVIGATE_TO_SETTINGS_SCREENS},
        {"NAVIGATE_TO_RULES_SCREENS", N::NAVIGATE_TO_RULES_SCREENS},
        {"NAVIGATE_TO_FEEDBACK_SCREENS", N::NAVIGATE_TO_FEEDBACK_SCREENS},
        {"NAVIGATE_TO_POPUP_AD_SCREENS", N::NAVIGATE_TO_POPUP_AD_SCREENS},
        {"ADD_VIEW_SCREENS", N::ADD_VIEW_SCREENS}, {"REMOVE_VIEW_SCREENS", N::REMOVE_VIEW_SCREENS},
        {"ADD_POPUP_SCREENS", N::ADD_POPUP_SCREENS}, {"REMOVE_POPUP_SCREENS", N::REMOVE_POPUP_SCREENS},
        {"GO_BACK_SCREEN", N::GO_BACK_SCREEN}}},
      {"SoundEvent",
       {{"PLAY_NEW_MUSIC", S::PLAY_NEW_MUSIC}, {"PLAY_EFFECT", S::PLAY_EFFECT}, {"PLAY_VOICE", S::PLAY_VOICE},
        {"CHANGE_VOLUME", S::CHANGE_VOLUME}, {"UPDATE_AUDIOCONFIG", S::UPDATE_AUDIOCONFIG}}},
      {"AssetsLoaderEvent",
       {{"ASSETS_STARTED", A::ASSETS_STARTED}, {"ASSETS_PROGRESS", A::ASSETS_PROGRESS},
        {"ASSETS_COMPLETED", A::ASSETS_COMPLETED}}},
      {"CustomAdEvent",
       {{"REOPEN_BANNER_AD", CustomAdEvent::REOPEN_BANNER_AD}, {"SHOW_INTERSTICIAL", CustomAdEvent::SHOW_INTERSTICIAL}}},
  });
  namespace se = platform::scene::events;
  catalog.addPackage({{"Event",
                       {{"ADDED", se::ADDED}, {"ADDED_TO_STAGE", se::ADDED_TO_STAGE}, {"REMOVED", se::REMOVED},
                        {"REMOVED_FROM_STAGE", se::REMOVED_FROM_STAGE}, {"TRIGGERED", se::TRIGGERED},
                        {"CHANGE", se::CHANGE}, {"COMPLETE", se::COMPLETE}, {"RESIZE", se::RESIZE}}}});
  using C = mobile::crosspromotion::events::CrosspromotionEvent;
  catalog.addPackage({{"CrosspromotionEvent", {{"SHOWED", C::SHOWED}, {"CLOSED", C::CLOSED}, {"CLICKED", C::CLICKED}}}});
  return catalog;
}

}  // namespace sudoku::events

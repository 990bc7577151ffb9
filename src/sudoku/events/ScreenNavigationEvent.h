/*
 * Asks for a change of screen by event type, with an optional view and two switches as payload.
 * The sender picks a constant, adjusts the members after construction and dispatches; receivers
 * use the members or look them up by name. Both switches start as true, so a sender that sets
 * nothing asks for a forced, animated change.
 */
#pragma once
// Requests to change the screen shown, and the go-back event of the device's back key.

#include <array>
#include <string>

#include "platform/context/BusEvent.h"

namespace sudoku::view {
// Only a pointer to the view is held, so the declaration suffices here; using the view needs its
// full definition.
class BaseView;
}

namespace sudoku::events {

class ScreenNavigationEvent : public platform::context::BusEvent {
 public:
  // For the ten NAVIGATE_TO types the destination lies in the type itself; no member names it. A
  // new destination therefore needs a new constant and its entry in the table below.
  static constexpr const char* NAVIGATE_TO_LOADING_SCREENS = "navigate_to_loading_screens";
  static constexpr const char* NAVIGATE_TO_LOBBY_SCREENS = "navigate_to_lobby_screens";
  static constexpr const char* NAVIGATE_TO_LEVEL_SCREENS = "navigate_to_level_screens";
  static constexpr const char* NAVIGATE_TO_GAME_SCREENS = "navigate_to_game_screens";
  static constexpr const char* NAVIGATE_TO_END_GAME_SCREENS = "navigate_to_end_game_screens";
  static constexpr const char* NAVIGATE_TO_PAUSE_SCREENS = "navigate_to_pause_screens";
  static constexpr const char* NAVIGATE_TO_SETTINGS_SCREENS = "navigate_to_settings_screens";
  static constexpr const char* NAVIGATE_TO_RULES_SCREENS = "navigate_to_rules_screens";
  static constexpr const char* NAVIGATE_TO_FEEDBACK_SCREENS = "navigate_to_feedback_screens";
  static constexpr const char* NAVIGATE_TO_POPUP_AD_SCREENS = "navigate_to_popup_ad_screens";
  // Views and popups have separate add and remove types, so a handler for one pair does not see
  // the other.
  static constexpr const char* ADD_VIEW_SCREENS = "add_view_screens";
  static constexpr const char* REMOVE_VIEW_SCREENS = "remove_view_screens";
  static constexpr const char* ADD_POPUP_SCREENS = "add_popup_screens";
  static constexpr const char* REMOVE_POPUP_SCREENS = "remove_popup_screens";
  // The text ends in "screen", where the other types here end in "screens".
  static constexpr const char* GO_BACK_SCREEN = "go_back_screen";
  // Every constant above: a new one goes here too, or handlers cannot name it.
  static constexpr auto CONSTANTS =
      std::to_array<platform::context::EventConstant>({{"NAVIGATE_TO_LOADING_SCREENS", NAVIGATE_TO_LOADING_SCREENS},
                                                       {"NAVIGATE_TO_LOBBY_SCREENS", NAVIGATE_TO_LOBBY_SCREENS},
                                                       {"NAVIGATE_TO_LEVEL_SCREENS", NAVIGATE_TO_LEVEL_SCREENS},
                                                       {"NAVIGATE_TO_GAME_SCREENS", NAVIGATE_TO_GAME_SCREENS},
                                                       {"NAVIGATE_TO_END_GAME_SCREENS", NAVIGATE_TO_END_GAME_SCREENS},
                                                       {"NAVIGATE_TO_PAUSE_SCREENS", NAVIGATE_TO_PAUSE_SCREENS},
                                                       {"NAVIGATE_TO_SETTINGS_SCREENS", NAVIGATE_TO_SETTINGS_SCREENS},
                                                       {"NAVIGATE_TO_RULES_SCREENS", NAVIGATE_TO_RULES_SCREENS},
                                                       {"NAVIGATE_TO_FEEDBACK_SCREENS", NAVIGATE_TO_FEEDBACK_SCREENS},
                                                       {"NAVIGATE_TO_POPUP_AD_SCREENS", NAVIGATE_TO_POPUP_AD_SCREENS},
                                                       {"ADD_VIEW_SCREENS", ADD_VIEW_SCREENS},
                                                       {"REMOVE_VIEW_SCREENS", REMOVE_VIEW_SCREENS},
                                                       {"ADD_POPUP_SCREENS", ADD_POPUP_SCREENS},
                                                       {"REMOVE_POPUP_SCREENS", REMOVE_POPUP_SCREENS},
                                                       {"GO_BACK_SCREEN", GO_BACK_SCREEN}});

  // Stays with its target unless bubbling is requested; the view and the switches are set
  // afterwards.
  explicit ScreenNavigationEvent(std::string type, bool bubbles = false) : BusEvent(std::move(type), bubbles) {}

  // Not owned: the event neither keeps the view alive nor deletes it, so it must live as long as
  // anyone reads this. Null until set.
  view::BaseView* view = nullptr;
  // True by default, so a sender must clear it explicitly to ask for the unforced case.
  bool forceRemove = true;
  bool withAnimation = true;

  // Each member is matched by its exact name, and a member added above must be added here too. An
  // unset view still yields a result, holding null, while an unknown name yields none.
  std::optional<platform::context::FieldValue> field(std::string_view name) const override {
    if (name == "view") return platform::context::FieldValue(view);
    if (name == "forceRemove") return platform::context::FieldValue(forceRemove);
    if (name == "withAnimation") return platform::context::FieldValue(withAnimation);
    return std::nullopt;
  }
};

}  // namespace sudoku::events

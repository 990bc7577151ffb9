/*
 * Carries one step of the game flow over the bus: the type string says what happens, and up to
 * three payload members say to which number, cell and board. A sender constructs the event with
 * one of the constants, fills in the members that this type needs and dispatches it. Handlers read
 * the members directly or ask for them by name through the field lookup. Nothing ties a type to
 * its payload, so a member the sender did not set arrives with its default.
 */
#pragma once
// The events of the game flow, with the cell, the number and the board they carry.

#include <array>
#include <memory>
#include <string>

#include "platform/context/BusEvent.h"

namespace sudoku::view::game {
// Declared only, which is enough for a shared_ptr member; code that reaches into a cell must
// include the full definition itself.
class Block;
}

namespace sudoku::events {

// The 16 x 16 cells of the board; the first index is the matrix row.
using Blocks = std::array<std::array<std::shared_ptr<view::game::Block>, 16>, 16>;

// One class serves all the types below, so a handler registered for several of them has to look at
// the type to tell them apart.
class GameEvent : public platform::context::BusEvent {
 public:
  // The constant's name and its text are two separate keys: the table below is searched by the
  // name, while the event itself carries the text. The "_g" ending is part of that text, so the
  // bare "new_game" would be a different type.
  static constexpr const char* NEW_GAME = "new_game_g";
  static constexpr const char* CREATE_GAME = "create_game_g";
  static constexpr const char* START_GAME = "start_game_g";
  static constexpr const char* CONTINUE_GAME = "continue_game_g";
  // The text is not just the name in lower case: a handler names SHOW_GAME, and the event's type
  // is "continue_show_game_g". Use the constant rather than spelling the text out.
  static constexpr const char* SHOW_GAME = "continue_show_game_g";
  static constexpr const char* UPDATE_GAME_MODE = "update_game_mode_g";
  static constexpr const char* MARK_NUMBER_VERIFY = "mark_number_verify_g";
  static constexpr const char* MARK_NUMBER = "mark_number_g";
  static constexpr const char* MARK_WRONG_NUMBER = "mark_wrong_number_g";
  static constexpr const char* UNMARK_NUMBER = "unmark_number_g";
  static constexpr const char* HINT_NUMBER = "hint_number_g";
  static constexpr const char* MARK_HINT_NUMBER = "mark_hint_number_g";
  static constexpr const char* SELECT_NUMBER = "select_number_g";
  // UNDO, UNDO_ENABLED and UNDO_DISABLED are three independent types; the state is told by the
  // type and not by a flag in the event. REDO follows the same pattern.
  static constexpr const char* UNDO = "undo_g";
  static constexpr const char* REDO = "redo_g";
  static constexpr const char* UNDO_ENABLED = "undo_enabled_g";
  static constexpr const char* UNDO_DISABLED = "undo_disabled_g";
  static constexpr const char* REDO_ENABLED = "redo_enabled_g";
  static constexpr const char* REDO_DISABLED = "redo_disabled_g";
  static constexpr const char* VERIFY_DISABLED_NUMBERS = "verufy_disabled_number_g";
  static constexpr const char* NUMBER_DISABLED = "number_disabled_g";
  static constexpr const char* NUMBER_ENABLED = "number_enabled_g";
  static constexpr const char* SAVE_GAME = "save_game_g";
  static constexpr const char* PAUSE_GAME = "pause_game_g";
  // A type of its own, so listening for PAUSE_GAME alone does not cover it.
  static constexpr const char* PAUSE_GAME_FROM_AD = "pause_game_from_ad_g";
  static constexpr const char* RESUME_GAME = "resume_game_g";
  static constexpr const char* LEAVE_GAME = "leave_game_g";
  static constexpr const char* END_GAME = "end_game_g";
  static constexpr const char* DISPOSE_GAME = "dispose_game_g";
  static constexpr const char* SAVE_TIMER_AD = "save_timer_ad_g";
  // The player toggles pencil mark `number` in the empty cell `block`.
  static constexpr const char* TOGGLE_MARK = "toggle_mark_g";
  // Every constant above: a new one goes here too, or handlers cannot name it.
  static constexpr auto CONSTANTS =
      std::to_array<platform::context::EventConstant>({{"NEW_GAME", NEW_GAME},
                                                       {"CREATE_GAME", CREATE_GAME},
                                                       {"START_GAME", START_GAME},
                                                       {"CONTINUE_GAME", CONTINUE_GAME},
                                                       {"SHOW_GAME", SHOW_GAME},
                                                       {"UPDATE_GAME_MODE", UPDATE_GAME_MODE},
                                                       {"MARK_NUMBER_VERIFY", MARK_NUMBER_VERIFY},
                                                       {"MARK_NUMBER", MARK_NUMBER},
                                                       {"MARK_WRONG_NUMBER", MARK_WRONG_NUMBER},
                                                       {"UNMARK_NUMBER", UNMARK_NUMBER},
                                                       {"HINT_NUMBER", HINT_NUMBER},
                                                       {"MARK_HINT_NUMBER", MARK_HINT_NUMBER},
                                                       {"SELECT_NUMBER", SELECT_NUMBER},
                                                       {"UNDO", UNDO},
                                                       {"REDO", REDO},
                                                       {"UNDO_ENABLED", UNDO_ENABLED},
                                                       {"UNDO_DISABLED", UNDO_DISABLED},
                                                       {"REDO_ENABLED", REDO_ENABLED},
                                                       {"REDO_DISABLED", REDO_DISABLED},
                                                       {"VERIFY_DISABLED_NUMBERS", VERIFY_DISABLED_NUMBERS},
                                                       {"NUMBER_DISABLED", NUMBER_DISABLED},
                                                       {"NUMBER_ENABLED", NUMBER_ENABLED},
                                                       {"SAVE_GAME", SAVE_GAME},
                                                       {"PAUSE_GAME", PAUSE_GAME},
                                                       {"PAUSE_GAME_FROM_AD", PAUSE_GAME_FROM_AD},
                                                       {"RESUME_GAME", RESUME_GAME},
                                                       {"LEAVE_GAME", LEAVE_GAME},
                                                       {"END_GAME", END_GAME},
                                                       {"DISPOSE_GAME", DISPOSE_GAME},
                                                       {"SAVE_TIMER_AD", SAVE_TIMER_AD},
                                                       {"TOGGLE_MARK", TOGGLE_MARK}});

  // Does not bubble unless the sender asks for it, unlike AssetsLoaderEvent, which passes true.
  // The payload is not taken here and must be set before dispatch.
  explicit GameEvent(std::string type, bool bubbles = false) : BusEvent(std::move(type), bubbles) {}

  // 0 until set; the numbers entered on the board start at 1.
  int number = 0;
  // Shares ownership, so the cell stays alive as long as the event does. Null until the sender
  // sets it.
  std::shared_ptr<view::game::Block> block;
  // Borrowed: the board must outlive every use of the event, and a handler that keeps the event
  // must not count on it. Const protects the array's slots from being replaced, but the cells they
  // point to can still be changed. Null until set.
  const Blocks* blocks = nullptr;

  // Matches the exact, case-sensitive member name. A new payload member needs its own line here,
  // or a lookup by name will not find it.
  std::optional<platform::context::FieldValue> field(std::string_view name) const override {
    if (name == "number") return platform::context::FieldValue(number);
    if (name == "block") return platform::context::FieldValue(block);
    if (name == "blocks") return platform::context::FieldValue(blocks);
    // An empty result means an unknown name, not an unset member: "number" gives 0 when nobody set
    // it, while "Number" gives nothing.
    return std::nullopt;
  }
};

}  // namespace sudoku::events

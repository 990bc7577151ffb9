#pragma once
// The events of the game flow, with the cell, the number and the board they carry.

#include <array>
#include <memory>
#include <string>

#include "platform/context/BusEvent.h"

namespace sudoku::view::game {
class Block;
}

namespace sudoku::events {

// The 16 x 16 cells of the board; the first index is the matrix row.
using Blocks = std::array<std::array<std::shared_ptr<view::game::Block>, 16>, 16>;

class GameEvent : public platform::context::BusEvent {
 public:
  static constexpr const char* NEW_GAME = "new_game_g";
  static constexpr const char* CREATE_GAME = "create_game_g";
  static constexpr const char* START_GAME = "start_game_g";
  static constexpr const char* CONTINUE_GAME = "continue_game_g";
  static constexpr const char* SHOW_GAME = "continue_show_game_g";
  static constexpr const char* UPDATE_GAME_MODE = "update_game_mode_g";
  static constexpr const char* MARK_NUMBER_VERIFY = "mark_number_verify_g";
  static constexpr const char* MARK_NUMBER = "mark_number_g";
  static constexpr const char* MARK_WRONG_NUMBER = "mark_wrong_number_g";
  static constexpr const char* UNMARK_NUMBER = "unmark_number_g";
  static constexpr const char* HINT_NUMBER = "hint_number_g";
  static constexpr const char* MARK_HINT_NUMBER = "mark_hint_number_g";
  static constexpr const char* SELECT_NUMBER = "select_number_g";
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
  static constexpr const char* PAUSE_GAME_FROM_AD = "pause_game_from_ad_g";
  static constexpr const char* RESUME_GAME = "resume_game_g";
  static constexpr const char* LEAVE_GAME = "leave_game_g";
  static constexpr const char* END_GAME = "end_game_g";
  static constexpr const char* DISPOSE_GAME = "dispose_game_g";
  static constexpr const char* SAVE_TIMER_AD = "save_timer_ad_g";

  explicit GameEvent(std::string type, bool bubbles = false) : BusEvent(std::move(type), bubbles) {}

  int number = 0;
  std::shared_ptr<view::game::Block> block;
  const Blocks* blocks = nullptr;

  std::optional<platform::context::FieldValue> field(std::string_view name) const override {
    if (name == "number") return platform::context::FieldValue(number);
    if (name == "block") return platform::context::FieldValue(block);
    if (name == "blocks") return platform::context::FieldValue(blocks);
    return std::nullopt;
  }
};

}  // namespace sudoku::events

#pragma once
// Progress of the atlas loading.

#include <array>
#include <string>

#include "platform/context/BusEvent.h"

namespace sudoku::events {

class AssetsLoaderEvent : public platform::context::BusEvent {
 public:
  static constexpr const char* ASSETS_STARTED = "start_assets";
  static constexpr const char* ASSETS_PROGRESS = "progress_assets";
  static constexpr const char* ASSETS_COMPLETED = "complete_assets";
  // Every constant above: a new one goes here too, or handlers cannot name it.
  static constexpr auto CONSTANTS =
      std::to_array<platform::context::EventConstant>({{"ASSETS_STARTED", ASSETS_STARTED},
                                                       {"ASSETS_PROGRESS", ASSETS_PROGRESS},
                                                       {"ASSETS_COMPLETED", ASSETS_COMPLETED}});

  explicit AssetsLoaderEvent(std::string type) : BusEvent(std::move(type), true) {}
  double value = 0;

  std::optional<platform::context::FieldValue> field(std::string_view name) const override {
    if (name == "value") return platform::context::FieldValue(value);
    return std::nullopt;
  }
};

}  // namespace sudoku::events

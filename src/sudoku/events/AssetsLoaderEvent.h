#pragma once
// Progress of the atlas loading.

#include <string>

#include "platform/context/BusEvent.h"

namespace sudoku::events {

class AssetsLoaderEvent : public platform::context::BusEvent {
 public:
  static constexpr const char* ASSETS_STARTED = "start_assets";
  static constexpr const char* ASSETS_PROGRESS = "progress_assets";
  static constexpr const char* ASSETS_COMPLETED = "complete_assets";

  explicit AssetsLoaderEvent(std::string type) : BusEvent(std::move(type), true) {}
  double value = 0;

  std::optional<platform::context::FieldValue> field(std::string_view name) const override {
    if (name == "value") return platform::context::FieldValue(value);
    return std::nullopt;
  }
};

}  // namespace sudoku::events

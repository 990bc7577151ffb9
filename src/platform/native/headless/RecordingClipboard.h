#pragma once
// The clipboard of headless runs and tests: keeps the text and every text set.

#include <vector>

#include "platform/native/Clipboard.h"

namespace platform::native {

class RecordingClipboard final : public Clipboard {
 public:
  bool setText(const std::string& text) override {
    _history.push_back(text);
    _text = text;
    return true;
  }
  std::string text() const override { return _text; }
  const std::vector<std::string>& history() const { return _history; }

 private:
  std::string _text;
  std::vector<std::string> _history;
};

}  // namespace platform::native

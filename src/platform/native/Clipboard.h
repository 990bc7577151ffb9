#pragma once
// The system clipboard, for texts only.

#include <string>

namespace platform::native {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual bool setText(const std::string& text) = 0;
  // The clipboard's text; empty when it holds none.
  virtual std::string text() const = 0;
};

}  // namespace platform::native

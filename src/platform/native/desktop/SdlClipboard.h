#pragma once
// The clipboard through SDL; needs SDL's video subsystem.

#include "platform/native/Clipboard.h"

namespace platform::native {

class SdlClipboard final : public Clipboard {
 public:
  bool setText(const std::string& text) override;
  std::string text() const override;
};

}  // namespace platform::native

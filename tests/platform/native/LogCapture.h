#pragma once

#include "platform/testing/LogCapture.h"

namespace platform::native::fixtures {

// At the logger's current level: these tests count only what it lets through.
struct LogCapture : platform::testing::LogCapture {
  LogCapture() : platform::testing::LogCapture(log::level()) {}
};

}  // namespace platform::native::fixtures

#pragma once

#include "platform/testing/LogCapture.h"

namespace nettest {

using LogCapture = platform::testing::LogCapture;

}  // namespace nettest

#pragma once
// Drives a client the way the main loop does, until a condition holds or time runs out.

#include <chrono>
#include <functional>

#include "platform/net/HttpClient.h"

namespace nettest {

inline bool pumpUntil(platform::net::HttpClient& client, const std::function<bool()>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    client.poll();
    if (done()) return true;
    client.waitForActivity(20);
  }
  return done();
}

}  // namespace nettest

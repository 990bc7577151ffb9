/*
 * Reads and writes the rate box's counts, times and choices in a key-value store, and flushes
 * after each change. Without a store, reads give defaults and writes do nothing, so callers need
 * no check of their own. Readers test an entry's type before converting it, so a damaged entry
 * acts like a missing one.
 */
#include "extensions/review/RateBoxMemory.h"

#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace extensions {
namespace {
constexpr std::string_view kComponent = "RateBox";

// The stored count comes from a file: at its largest it stays there rather than overflow.
long long plusOne(long long count) { return count < std::numeric_limits<long long>::max() ? count + 1 : count; }
}  // namespace

RateBoxMemory::RateBoxMemory(platform::io::PrivateStorage& storage)
    : _store(platform::io::KeyValueStore::open(storage, STORE_NAME)) {}

std::optional<double> RateBoxMemory::timeEntry(const std::string& key) const {
  if (!_store) return std::nullopt;
  const auto value = _store->get(key);
  // The type test comes first because get throws on a value that is not a number. Whole numbers
  // are accepted as times too.
  if (!value.is_number() || !std::isfinite(value.get<double>())) return std::nullopt;
  return value.get<double>();
}

long long RateBoxMemory::countEntry(const std::string& key) const {
  if (!_store) return 0;
  const auto value = _store->get(key);
  // A stored 3.5, "4" or -2 reads as 0, so the next count writes 1.
  if (!value.is_number_integer() || value.get<long long>() < 0) return 0;
  return value.get<long long>();
}

std::string RateBoxMemory::ratedVersion() const {
  if (!_store) return {};
  const auto value = _store->get("ratedVersion");
  return value.is_string() ? value.get<std::string>() : std::string();
}

bool RateBoxMemory::neverAsk() const {
  if (!_store) return false;
  const auto value = _store->get("neverAsk");
  return value.is_boolean() && value.get<bool>();
}

void RateBoxMemory::rememberInstall(double now) {
  // The first readable time is kept on later runs; an unreadable one is replaced by `now`.
  if (!_store || installedAt()) return;
  _store->set("installedAt", now);
  save();
}

void RateBoxMemory::countLaunch() {
  if (!_store) return;
  _store->set("launchCount", plusOne(launchCount()));
  save();
}

void RateBoxMemory::countEvent() {
  if (!_store) return;
  _store->set("eventCount", plusOne(eventCount()));
  save();
}

void RateBoxMemory::rememberPrompt(double now) {
  if (!_store) return;
  _store->set("lastPromptAt", now);
  save();
}

void RateBoxMemory::rememberRating(const std::string& version) {
  if (!_store) return;
  _store->set("ratedVersion", version);
  save();
}

void RateBoxMemory::rememberNeverAsk() {
  if (!_store) return;
  _store->set("neverAsk", true);
  save();
}

void RateBoxMemory::resetCounters(double now) {
  if (!_store) return;
  _store->set("launchCount", 0);
  _store->set("eventCount", 0);
  // With no last prompt the cool-down no longer applies, while the new install time makes the
  // minimum days start again.
  _store->remove("lastPromptAt");
  _store->set("installedAt", now);
  save();
}

// Needs a store, which each caller has checked. A failed flush is only logged; the caller is not
// told.
void RateBoxMemory::save() {
  std::string error;
  if (!_store->flush(error)) {
    platform::log::warn(kComponent, "the rate box's counters were not saved: " + error);
  }
}

}  // namespace extensions

#include "sudoku/utils/LocalFilePlayerInfo.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/context/Context.h"
#include "platform/core/Log.h"
#include "sudoku/utils/PlayerRecordCodec.h"

namespace sudoku::utils {

namespace {

constexpr std::string_view kLog = "LocalFilePlayerInfo";

std::shared_ptr<LocalFilePlayerInfo> g_instance;

}  // namespace

std::shared_ptr<LocalFilePlayerInfo> LocalFilePlayerInfo::instance() {
  if (!g_instance) platform::log::error(kLog, "the record store is used before it was created");
  return g_instance;
}

std::shared_ptr<LocalFilePlayerInfo> LocalFilePlayerInfo::create(platform::io::PrivateStorage& storage) {
  if (g_instance) throw std::logic_error(std::string(SINGLETON_MESSAGE));
  g_instance = std::shared_ptr<LocalFilePlayerInfo>(new LocalFilePlayerInfo(storage));
  return g_instance;
}

void LocalFilePlayerInfo::resetForTests() { g_instance.reset(); }

LocalFilePlayerInfo::LocalFilePlayerInfo(platform::io::PrivateStorage& storage) : _storage(storage) {
  try {
    load();
  } catch (const std::exception& e) {
    // The game must start whatever the file holds.
    _data = PlayerInfoStoredData{};
    platform::log::warn(kLog, std::string("loading failed (") + e.what() + "); starting from a default record");
  }
  platform::log::info(kLog, "PlayerInfo initialized");
}

void LocalFilePlayerInfo::wire(platform::context::Wiring& wiring) { _dispatcher = &wiring.dispatcher(); }

void LocalFilePlayerInfo::load() {
  platform::io::ReadFailure failure;
  const auto bytes = _storage.readBytes(FILE_NAME, MAX_FILE_BYTES, failure);
  if (!bytes) {
    switch (failure.kind) {
      case platform::io::ReadFailure::Kind::Missing: startFirstRun(); return;
      case platform::io::ReadFailure::Kind::NotAFile: keepUnreadable("it cannot be read: " + failure.message); return;
      case platform::io::ReadFailure::Kind::TooLarge: keepUnreadable(failure.message); return;
      case platform::io::ReadFailure::Kind::System: keepUnopened(failure.message); return;
    }
  }
  if (bytes->empty()) {
    startFirstRun();
    return;
  }
  std::string error;
  auto record = PlayerRecordCodec::decode(*bytes, error);
  if (!record) {
    keepUnreadable(error);
    return;
  }
  _data = std::move(*record);
}

void LocalFilePlayerInfo::startFirstRun() {
  _data = PlayerInfoStoredData{};
  platform::log::info(kLog,
                      "[first run, creating PlayerInfo data - unlocking only difficulty easy, "
                      "level 1 ");
  saveData();
}

// The file may well be intact and the fault a passing one (permissions, a disk error): it stays
// where it is for a later start to read, and nothing is saved over it in this session.
void LocalFilePlayerInfo::keepUnopened(std::string_view reason) {
  _data = PlayerInfoStoredData{};
  _keepFileAsIs = true;
  _keepFileReason = "the file there could not be read and is kept as it is";
  platform::log::error(kLog, std::string(FILE_NAME) + " cannot be read (" + std::string(reason) +
                                 "); it is left as it is, and this session starts from a default "
                                 "record that is not saved");
}

// The file may be the only copy of the player's results: move it aside instead of letting the
// next save replace it.
void LocalFilePlayerInfo::keepUnreadable(std::string_view reason) {
  _data = PlayerInfoStoredData{};
  const std::string problem = std::string(FILE_NAME) + " is unusable (" + std::string(reason) + ")";
  std::string error;
  if (const auto kept = _storage.keepAside(FILE_NAME, error)) {
    platform::log::warn(kLog, problem + "; kept as " + *kept + ", starting from a default record");
  } else {
    _keepFileAsIs = true;
    _keepFileReason = "the unusable file there is kept as it is";
    platform::log::error(kLog, problem + "; it could not be kept as " + std::string(UNREADABLE_FILE_NAME) + " (" +
                                   error + "), starting from a default record that is not saved");
  }
}

void LocalFilePlayerInfo::saveData() {
  if (_keepFileAsIs) {
    reportUnsaved(_keepFileReason);
    return;
  }
  try {
    const auto bytes = PlayerRecordCodec::encode(_data);
    if (bytes.empty()) {
      reportUnsaved("the record could not be encoded");
      return;
    }
    std::string error;
    if (!_storage.writeAtomic(FILE_NAME, bytes, error)) reportUnsaved(error);
  } catch (const std::exception& e) {
    reportUnsaved(e.what());
  }
}

void LocalFilePlayerInfo::reportUnsaved(const std::string& reason) {
  platform::log::warn(kLog, "cannot save " + std::string(FILE_NAME) + ": " + reason);
  if (!_unsaved) {
    _unsaved = true;
    platform::log::error(kLog, "progress is not being saved in " + _storage.root().string());
  }
  tellUnsaved();
}

void LocalFilePlayerInfo::onFirstUnsavedSave(UnsavedListener listener) {
  _unsavedListener = std::move(listener);
  tellUnsaved();
}

// The player would otherwise play on and lose every result at the end of the run. Once is
// enough: nothing is saved from then on.
void LocalFilePlayerInfo::tellUnsaved() {
  if (!_unsaved || !_unsavedListener || _unsavedTold) return;
  _unsavedTold = true;
  _unsavedListener(_storage.root().string());
}

}  // namespace sudoku::utils

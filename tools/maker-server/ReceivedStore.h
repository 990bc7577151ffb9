#pragma once
// What the server receives (feedback submissions, collector reports), kept in one SQLite file so
// that a tester can look at it after the game has gone, with --report or /report. Every value
// goes in and out through prepared statements with bound values.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "WebText.h"

struct sqlite3;

namespace maker_server {

struct Received {
  struct Value {
    std::string origin;  // "query" or "form"
    std::string name;
    std::string value;
  };
  long long id = 0;
  std::string receivedAt;  // UTC, "2026-12-30T16:18:25.123Z"
  std::string kind;        // "feedback" or "report"
  std::string method;
  std::string service;  // reports only
  std::string hit;      // reports only
  std::vector<Value> values;
};

class ReceivedStore {
 public:
  // Opens (and with `create` makes, folders included) the file; none with `error` set when it
  // cannot be opened.
  static std::unique_ptr<ReceivedStore> open(const std::filesystem::path& file, bool create, std::string& error);
  ~ReceivedStore();
  ReceivedStore(const ReceivedStore&) = delete;
  ReceivedStore& operator=(const ReceivedStore&) = delete;

  bool addFeedback(const std::string& method, const Fields& query, const Fields& form, std::string& error);
  bool addReport(const std::string& service, const std::string& hit, const Fields& query, std::string& error);
  // Oldest first.
  std::vector<Received> all(std::string& error) const;

 private:
  explicit ReceivedStore(sqlite3* db);
  bool add(const Received& item, std::string& error);

  mutable std::mutex _mutex;
  sqlite3* _db;
};

}  // namespace maker_server

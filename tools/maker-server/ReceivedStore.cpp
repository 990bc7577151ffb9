/*
 * Writes feedback submissions and collector reports to SQLite and reads them back in order of
 * arrival. open() is the one way to get a store: it opens the file, sets the busy timeout and,
 * when creating, lays out the tables. addFeedback() and addReport() turn their arguments into one
 * Received and pass it to add(), which writes the item and its values in one transaction. all()
 * rebuilds the same structure from both tables. One connection is shared by all threads, so add()
 * and all() hold _mutex for their whole run.
 */
#include "ReceivedStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <ctime>

namespace maker_server {
namespace {

// AUTOINCREMENT never hands out an id twice, so sorting by id gives the order of arrival. The key
// (received_id, position) keeps an item's values in order and lets the same name occur more than
// once in an item.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS received ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " received_at TEXT NOT NULL,"
    " kind TEXT NOT NULL,"
    " method TEXT NOT NULL,"
    " service TEXT NOT NULL DEFAULT '',"
    " hit TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE IF NOT EXISTS received_value ("
    " received_id INTEGER NOT NULL REFERENCES received(id),"
    " position INTEGER NOT NULL,"
    " origin TEXT NOT NULL,"
    " name TEXT NOT NULL,"
    " value TEXT NOT NULL,"
    " PRIMARY KEY (received_id, position));";

// The milliseconds are the remainder of the total count: 1700000000123 ms leaves 123, printed as
// ".123". The fields have fixed widths, so the texts sort by time.
std::string nowText() {
  const auto now = std::chrono::system_clock::now();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(ms));
  return text;
}

// One prepared statement, finalised however the scope is left.
class Statement {
 public:
  // When preparing fails, _statement stays null and ok() is false; finalising a null statement
  // does nothing, so the destructor needs no check.
  Statement(sqlite3* db, const char* sql) { _ok = sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr) == SQLITE_OK; }
  ~Statement() { sqlite3_finalize(_statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  bool ok() const { return _ok; }
  bool bind(int index, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes at once, which a temporary such as the result
    // of nowText() needs. Parameter indexes start at 1, while the column numbers of integer() and
    // text() start at 0.
    return sqlite3_bind_text(_statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) ==
           SQLITE_OK;
  }
  bool bind(int index, long long value) { return sqlite3_bind_int64(_statement, index, value) == SQLITE_OK; }
  int step() { return sqlite3_step(_statement); }
  // A statement that has been stepped must be reset before it takes new bindings; SQLite refuses
  // the bind otherwise.
  void reset() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  long long integer(int column) { return sqlite3_column_int64(_statement, column); }
  std::string text(int column) {
    // The text is fetched before its length, so that the length is that of the UTF-8 form. A NULL
    // column gives a null pointer and is returned as an empty string.
    const auto* bytes = sqlite3_column_text(_statement, column);
    return bytes ? std::string(reinterpret_cast<const char*>(bytes), sqlite3_column_bytes(_statement, column)) : "";
  }

 private:
  sqlite3_stmt* _statement = nullptr;
  bool _ok = false;
};

// Runs SQL without parameters, several statements in a row if need be. SQLite allocates the
// message, so it is copied into `error` and then released with sqlite3_free, which accepts null.
bool execute(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

}  // namespace

std::unique_ptr<ReceivedStore> ReceivedStore::open(const std::filesystem::path& file, bool create, std::string& error) {
  // A bare file name has no parent folder to make. Folders that already exist are no error.
  if (create && file.has_parent_path()) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
      error = "cannot make " + file.parent_path().string() + ": " + ec.message();
      return nullptr;
    }
  }
  sqlite3* db = nullptr;
  // Without `create` the file is opened read-only and the schema is not run, so a missing file is
  // an error here, and missing tables show up later as an error from all().
  const int flags = (create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY) |
                    SQLITE_OPEN_FULLMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails: it holds the reason and must
    // still be closed. It is null only when there was no memory for it.
    error = "cannot open " + file.string() + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return nullptr;
  }
  // Two servers (two runs of the game) may share the default file.
  sqlite3_busy_timeout(db, 2000);
  // The tables are made only if they do not exist, so opening an older file keeps its rows.
  if (create && !execute(db, SCHEMA, error)) {
    error = "cannot prepare " + file.string() + ": " + error;
    sqlite3_close(db);
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot call it. From here on the store owns
  // the handle and closes it.
  return std::unique_ptr<ReceivedStore>(new ReceivedStore(db));
}

ReceivedStore::ReceivedStore(sqlite3* db) : _db(db) {}

// sqlite3_close refuses while statements are open; each Statement here is local to a method, so
// none is left by now.
ReceivedStore::~ReceivedStore() { sqlite3_close(_db); }

// Query fields come before form fields, and add() numbers them in that order. The id and the time
// stay unset, because add() takes them from the database and the clock.
bool ReceivedStore::addFeedback(const std::string& method, const Fields& query, const Fields& form,
                                std::string& error) {
  Received item;
  item.kind = "feedback";
  item.method = method;
  for (const auto& [name, value] : query) item.values.push_back({"query", name, value});
  for (const auto& [name, value] : form) item.values.push_back({"form", name, value});
  return add(item, error);
}

// The method is fixed as GET. The query is stored whole, so a service or hit that came in it also
// appears among the values.
bool ReceivedStore::addReport(const std::string& service, const std::string& hit, const Fields& query,
                              std::string& error) {
  Received item;
  item.kind = "report";
  item.method = "GET";
  item.service = service;
  item.hit = hit;
  for (const auto& [name, value] : query) item.values.push_back({"query", name, value});
  return add(item, error);
}

// Stores the item with all its values or nothing. BEGIN IMMEDIATE takes the write lock at the
// start, so waiting for another process happens there, for up to the busy timeout of 2000 ms. If
// it fails, no transaction is open and there is nothing to roll back.
bool ReceivedStore::add(const Received& item, std::string& error) {
  std::lock_guard lock(_mutex);
  if (!execute(_db, "BEGIN IMMEDIATE", error)) return false;
  auto fail = [&] {
    // The message is read before ROLLBACK, which would replace the connection's last error with
    // its own result.
    error = sqlite3_errmsg(_db);
    std::string ignored;
    execute(_db, "ROLLBACK", ignored);
    return false;
  };
  long long id = 0;
  {
    Statement insert(_db, "INSERT INTO received (received_at, kind, method, service, hit) VALUES (?, ?, ?, ?, ?)");
    if (!insert.ok() || !insert.bind(1, nowText()) || !insert.bind(2, item.kind) || !insert.bind(3, item.method) ||
        !insert.bind(4, item.service) || !insert.bind(5, item.hit) || insert.step() != SQLITE_DONE) {
      return fail();
    }
    // Must be read before the values are inserted, since each of those inserts changes the last
    // row id. The lock keeps other threads' inserts out.
    id = sqlite3_last_insert_rowid(_db);
  }
  long long position = 0;
  for (const auto& value : item.values) {
    Statement insert(_db,
                     "INSERT INTO received_value (received_id, position, origin, name, value) VALUES (?, ?, ?, ?, ?)");
    // Positions count from 0 across both origins: two query fields and one form field get 0, 1 and
    // 2.
    if (!insert.ok() || !insert.bind(1, id) || !insert.bind(2, position++) || !insert.bind(3, value.origin) ||
        !insert.bind(4, value.name) || !insert.bind(5, value.value) || insert.step() != SQLITE_DONE) {
      return fail();
    }
  }
  // A failed COMMIT can leave the transaction open; fail() rolls it back, so that the next BEGIN
  // does not run into it.
  return execute(_db, "COMMIT", error) || fail();
}

// Reads the items first and their values in a second pass. On failure `error` is set but the list
// may already hold items without values, so callers must check `error` and not the list. It is not
// cleared on success and should be passed in empty.
std::vector<Received> ReceivedStore::all(std::string& error) const {
  std::lock_guard lock(_mutex);
  std::vector<Received> items;
  Statement select(_db, "SELECT id, received_at, kind, method, service, hit FROM received ORDER BY id");
  if (!select.ok()) {
    error = sqlite3_errmsg(_db);
    return items;
  }
  while (select.step() == SQLITE_ROW) {
    Received item;
    item.id = select.integer(0);
    item.receivedAt = select.text(1);
    item.kind = select.text(2);
    item.method = select.text(3);
    item.service = select.text(4);
    item.hit = select.text(5);
    items.push_back(std::move(item));
  }
  // Prepared once and reused for each item; the reset at the end of each round makes it ready for
  // the next id.
  Statement values(_db, "SELECT origin, name, value FROM received_value WHERE received_id = ? ORDER BY position");
  if (!values.ok()) {
    error = sqlite3_errmsg(_db);
    return items;
  }
  for (auto& item : items) {
    if (!values.bind(1, item.id)) break;
    while (values.step() == SQLITE_ROW) item.values.push_back({values.text(0), values.text(1), values.text(2)});
    values.reset();
  }
  return items;
}

}  // namespace maker_server

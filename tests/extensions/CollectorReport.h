#pragma once
// Reads back what the maker's server received at its collector, from the text that
// `maker-server --report` prints: a heading "#<id> <time> report <service> <hit>" per report,
// then one indented "<origin> <name>=<value>" line per field.

#include <chrono>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace reports_test {

struct Received {
  std::string service;
  std::string hit;
  // Every field of the query as the server decoded it, "service" and "hit" among them.
  std::map<std::string, std::string> fields;

  // The field's value, or "(absent)" so that a missing field shows in a failed comparison.
  std::string field(const std::string& name) const {
    const auto found = fields.find(name);
    return found == fields.end() ? "(absent)" : found->second;
  }
};

inline std::vector<Received> receivedReports(const std::string& reportText) {
  std::vector<Received> found;
  std::istringstream lines(reportText);
  std::string line;
  bool inReport = false;
  while (std::getline(lines, line)) {
    if (line.rfind('#', 0) == 0) {
      std::istringstream heading(line);
      std::string id, time, kind;
      Received received;
      heading >> id >> time >> kind >> received.service >> received.hit;
      inReport = kind == "report";
      if (inReport) found.push_back(std::move(received));
    } else if (inReport && line.rfind("  ", 0) == 0) {
      const auto blank = line.find(' ', 2);
      const auto equals = line.find('=', blank);
      if (blank == std::string::npos || equals == std::string::npos) continue;
      found.back().fields[line.substr(blank + 1, equals - blank - 1)] = line.substr(equals + 1);
    }
  }
  return found;
}

inline std::vector<Received> reportsOfHit(const std::vector<Received>& all, const std::string& service,
                                          const std::string& hit) {
  std::vector<Received> found;
  for (const auto& received : all) {
    if (received.service == service && received.hit == hit) found.push_back(received);
  }
  return found;
}

// Drives the client as the main loop does until `done` holds; false when the time ran out.
inline bool pumpUntil(platform::net::HttpClient& http, const std::function<bool()>& done, double seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    http.poll();
    http.waitForActivity(10);
  }
  return true;
}

}  // namespace reports_test

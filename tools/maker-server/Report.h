#pragma once
// What was received, written out for people: plain text for --report, an HTML page for /report.

#include <string>
#include <vector>

#include "ReceivedStore.h"

namespace maker_server {

// One heading line per item ("#3 2026-12-30T16:18:25.123Z report usage-analytics session" or
// "#4 ... feedback POST"), then one indented line per value: "  query name=value". Values are
// printed with control characters escaped, so every value stays on its line.
std::string reportText(const std::vector<Received>& items);
// A page with a table per item; every value HTML-escaped.
std::string reportHtml(const std::vector<Received>& items);

}  // namespace maker_server

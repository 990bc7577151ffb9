/*
 * Renders received items for people, as plain text or as an HTML page. Both forms take the items
 * in the order given and build their caption with heading(), which returns raw text; each caller
 * then escapes it for its own output, with printable() or htmlEscape(). Nothing is read from the
 * store here.
 */
#include "Report.h"

#include "WebText.h"

namespace maker_server {
namespace {

// A report is told apart by service and hit, anything else by its HTTP method. The result is not
// escaped, because the two callers need different escaping.
std::string heading(const Received& item) {
  std::string line = "#" + std::to_string(item.id) + " " + item.receivedAt + " " + item.kind;
  if (item.kind == "report") {
    line += " " + item.service + " " + item.hit;
  } else {
    line += " " + item.method;
  }
  return line;
}

}  // namespace

std::string reportText(const std::vector<Received>& items) {
  // The count decides the noun: 0 gives "0 items received", 1 gives "1 item received".
  std::string out = std::to_string(items.size()) + (items.size() == 1 ? " item" : " items") + " received\n";
  for (const auto& item : items) {
    out += printable(heading(item)) + "\n";
    for (const auto& value : item.values) {
      // The origin is printed as it is, since the store's add methods write only "query" or
      // "form"; name and value are the client's text.
      out += "  " + value.origin + " " + printable(value.name) + "=" + printable(value.value) + "\n";
    }
  }
  return out;
}

std::string reportHtml(const std::vector<Received>& items) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0\">\n"
      "<title>Received</title>\n<style>\n"
      "body { font-family: sans-serif; margin: 1em; color: #222; }\n"
      "table { border-collapse: collapse; margin-bottom: 1.5em; }\n"
      "th, td { border: 1px solid #ccc; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }\n"
      "td { white-space: pre-wrap; word-break: break-all; }\n"
      "caption { text-align: left; font-weight: bold; padding: 0.3em 0; }\n"
      "</style>\n</head>\n<body>\n<h1>Received</h1>\n<p>" +
      std::to_string(items.size()) + (items.size() == 1 ? " item" : " items") + "</p>\n";
  for (const auto& item : items) {
    out += "<table>\n<caption>" + htmlEscape(heading(item)) + "</caption>\n";
    out += "<tr><th>origin</th><th>name</th><th>value</th></tr>\n";
    // An item without values still gets its table, with the header row alone.
    for (const auto& value : item.values) {
      out += "<tr><td>" + htmlEscape(value.origin) + "</td><td>" + htmlEscape(value.name) + "</td><td>" +
             htmlEscape(value.value) + "</td></tr>\n";
    }
    out += "</table>\n";
  }
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace maker_server

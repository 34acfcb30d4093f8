/*
 * Writes JSON text by appending to the caller's string: quoted, escaped strings and numbers in
 * their shortest exact form.
 */
#include "foundation/tables/TableSchema.h"

#include <charconv>
#include <cmath>
#include <cstdio>

void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and
        // get escaped.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

// Kept per type: 0.1f gives 0.1 as a float but 0.10000000149011612 as a double.
template <class F>
static void AppendShortest(std::string& out, F value) {
  if (!std::isfinite(value)) {
    out += "0";  // JSON has no NaN or infinity; content never holds them
    return;
  }
  char buf[64];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  (void)ec;
  // to_chars writes no terminator, hence the end pointer.
  out.append(buf, end);
}

void AppendJsonNumber(std::string& out, double value) { AppendShortest(out, value); }
void AppendJsonNumber(std::string& out, float value) { AppendShortest(out, value); }

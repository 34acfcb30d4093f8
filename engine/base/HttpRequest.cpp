/*
 * Looks up response headers and builds form bodies in memory, with no state kept between calls.
 * The two encoders treat awkward bytes differently: the URL form escapes them, which a receiver
 * can reverse, while the multipart form replaces a few in part headers and copies values and file
 * data unchanged.
 */
#include "engine/base/HttpRequest.h"

namespace engine {
namespace {
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char c : text) {
    // Where char is signed, a byte such as 0xE9 is negative, and shifting it would index before
    // kHex. As unsigned it gives 14 and 9, so "%E9".
    auto byte = static_cast<unsigned char>(c);
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (unreserved || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    }
  }
}
}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
  for (const auto& h : headers)
    if (SameName(h.name, name)) return h.value;
  return std::nullopt;
}

std::string HttpFormEncode(const HttpFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    // Even an empty name and value leave '=' in out, so it is empty only before the first field.
    if (!out.empty()) out += '&';
    AppendEscaped(out, name);
    out += '=';
    AppendEscaped(out, value);
  }
  return out;
}

}  // namespace engine

namespace engine {
namespace {
std::string HeaderSafe(std::string text) {
  for (char& c : text)
    if (c == '"' || c == '\\' || c == '\r' || c == '\n') c = '_';
  return text;
}
}  // namespace

// Values and file bytes go in as they are, so the boundary must not occur in them.
std::string HttpMultipartEncode(const HttpFields& fields, const std::vector<HttpFile>& files,
                                const std::string& boundary) {
  std::string out;
  for (const auto& [name, value] : fields) {
    out += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + HeaderSafe(name) + "\"\r\n\r\n";
    out += value + "\r\n";
  }
  for (const HttpFile& file : files) {
    out += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + HeaderSafe(file.field) +
           "\"; filename=\"" + HeaderSafe(file.fileName) + "\"\r\nContent-Type: " + HeaderSafe(file.contentType) +
           "\r\n\r\n";
    out += file.data + "\r\n";
  }
  out += "--" + boundary + "--\r\n";
  return out;
}

}  // namespace engine

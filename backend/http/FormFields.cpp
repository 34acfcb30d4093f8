/*
 * Splits form text into pairs and undoes their escapes, refusing the whole input at the first
 * broken escape. Splitting comes before decoding, so an escaped "&" or "=" stays part of its name
 * or value.
 */
#include "backend/http/FormFields.h"

namespace backend {
namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<std::string> PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      out.push_back(text[i]);
      continue;
    }
    // Both digits must be there: "%41" gives "A", while "%4" at the end is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
    i += 2;
  }
  return out;
}

std::optional<FormFields> ParseFormFields(std::string_view text) {
  FormFields fields;
  auto decode = [](std::string_view part) {
    std::string plus(part);
    // Done before the escapes are undone, so that "%2B" still yields a real plus sign.
    for (char& c : plus)
      if (c == '+') c = ' ';
    return PercentDecode(plus);
  };
  while (!text.empty()) {
    size_t amp = text.find('&');
    std::string_view pair = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
    if (pair.empty()) continue;
    // Only the first "=" separates: "a=b=c" gives the value "b=c".
    size_t eq = pair.find('=');
    auto name = decode(pair.substr(0, eq));
    auto value = decode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
    if (!name || !value) return std::nullopt;
    fields.emplace_back(std::move(*name), std::move(*value));
  }
  return fields;
}

// The pointer refers into `fields` and lasts only while that vector is unchanged; null when the
// name is absent.
const std::string* FindField(const FormFields& fields, std::string_view name) {
  for (const auto& [n, v] : fields)
    if (n == name) return &v;
  return nullptr;
}

}  // namespace backend

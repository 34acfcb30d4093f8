// The request-body parser (the shared simdjson-based reader) against the general one: the same documents
// accepted, the same values built.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "backend/routes/JsonParse.h"

using nlohmann::json;

namespace {
std::optional<json> Reference(std::string_view text) {
  json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}

// Equal values of equal types all the way down (1, 1u and 1.0 compare equal but are not the same value here).
bool Same(const json& a, const json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !Same(it.value(), b.at(it.key()))) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  }
  return a == b;
}

void ExpectAgrees(const std::string& text) {
  auto ours = backend::ParseJson(text);
  auto reference = Reference(text);
  ASSERT_EQ(ours.has_value(), reference.has_value()) << "'" << text << "'";
  if (ours) {
    EXPECT_TRUE(Same(*ours, *reference)) << "'" << text << "': " << ours->dump() << " vs " << reference->dump();
  }
}

const std::vector<std::string> kDocuments = {
    R"({"Data":{"GameData_Part1":"{\"gold\":12.5}","Key":"value"},"KeysToRemove":["a","b"],"Permission":"Public"})",
    R"({"a":1,"b":-1,"c":18446744073709551615,"d":-9223372036854775808,"e":18446744073709551616,"f":1.5e3,"g":0})",
    R"({"s":"\u00e9\ud83d\ude00\n\t\"\\\/\b\f\r","k":"고양이","t":true,"u":false,"n":null,"e":{},"l":[]})",
    R"([1,[2,[3,{"x":[4.25,-0,-0.0,1E-2,2e+2]}]]])",
    " \t\r\n{ \"a\" : [ 1 , 2 ] , \"a\" : \"last wins\" } \n",
    "\xEF\xBB\xBF{\"bom\":1}",
    "\"top-level string\"",
    R"({"Time":"2026-01-02 09:00:00","n":-0,"l":[-0,1]})",     // dates beside the integer -0
    R"({"Time":"2026-01-02T09:00:00","d":-0.5,"e":-0e1,"z":0})",  // dates and -0 that is no integer
    "-0",
    "42",
};
}  // namespace

TEST(JsonParse, AcceptsAndRefusesWhatTheGeneralParserDoes) {
  const std::string cases[] = {
      "", " ", "{", "}", "{}", "[]", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a:1}", "'a'", "01", "-", "-01", "1.", ".5",
      "1e", "1e+", "+1", "1e400", "-1e400", "1e-400", "NaN", "Infinity", "tru", "true false", "nul", "[true,false,null]",
      "\"\\x\"", "\"\\u12\"", "\"\\u00zz\"", "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"\\u0000\"",
      std::string("\"a\0b\"", 5), "\"tab\there\"", "\"\x7f\"", "\"\xc3\xa9\"", "\"\xc0\xaf\"", "\"\xe0\x80\xaf\"",
      "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xf0\x9f\x98\x80\"", "\"\xe2\x82\"", "\"\xff\"", "\"unterminated",
      "{}\xEF\xBB\xBF", "\xEF\xBB", "{} {}", "99999999999999999999", "-99999999999999999999",
  };
  for (const std::string& text : cases) ExpectAgrees(text);
  for (const std::string& text : kDocuments) ExpectAgrees(text);
  // The one difference: the general parser takes a NUL byte for the end of its input and ignores what follows.
  EXPECT_FALSE(backend::ParseJson(std::string("{}\0{\"ignored\"", 13)));
}

// Bodies a byte or a few away from real ones: wherever the general parser accepts, the value is the same.
TEST(JsonParse, AgreesOnManyDamagedBodies) {
  std::mt19937 random(20261230);
  const std::string alphabet = "{}[]\",:\\/ \t\n0123456789-+.eEtrufalsn\xc3\xa9\xed\xa0\x80\xf0\x9f\x98\xff";
  for (int round = 0; round < 20000; ++round) {
    std::string text = kDocuments[random() % kDocuments.size()];
    for (int edits = 1 + static_cast<int>(random() % 3); edits > 0 && !text.empty(); --edits) {
      size_t at = random() % text.size();
      char c = alphabet[random() % alphabet.size()];
      switch (random() % 3) {
        case 0: text[at] = c; break;
        case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), c); break;
        default: text.erase(at, 1); break;
      }
    }
    ExpectAgrees(text);
    if (HasFatalFailure()) return;
  }
}

TEST(JsonParse, NestingBeyondTheDepthLimitIsRefused) {
  auto nested = [](int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); };
  EXPECT_TRUE(backend::ParseJson(nested(backend::kMaxJsonDepth)));
  EXPECT_FALSE(backend::ParseJson(nested(backend::kMaxJsonDepth + 1)));
  EXPECT_FALSE(backend::ParseJson(std::string(200000, '[')));  // a body of brackets cannot exhaust the stack
}

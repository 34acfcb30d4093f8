/*
 * Pins down the JSON reader that the tables are parsed with: which texts it refuses, how it
 * presents values, and what a read of the wrong kind gives. Each test parses a text into a
 * document and walks it from Root() through lightweight value objects. Failure shows as a false
 * value or an empty default.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/tables/TableJson.h"

namespace {

TEST(TableJson, RefusesWhatJsonForbids) {
  // One level past the limit and correctly closed, so depth is the only reason to refuse it.
  const std::string deep = std::string(TableJsonDoc::kMaxDepth + 1, '[') + std::string(TableJsonDoc::kMaxDepth + 1, ']');
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"cut short", R"({"a":[1,2)"},
      {"trailing text", R"({"a":1} x)"},
      {"trailing comma", R"([1,2,])"},
      {"leading plus", "+1"},
      {"leading zero", "01"},
      {"bare fraction dot", "1."},
      {"infinity word", "inf"},
      {"number beyond a double", "1e400"},
      {"unquoted key", "{a:1}"},
      {"control character in a string", "\"a\x01z\""},
      {"unknown escape", R"("\q")"},
      {"lone trail surrogate", R"("\udc00")"},
      {"lead surrogate without trail", R"("\ud800x")"},
      {"invalid UTF-8", "\"\xC3\x28\""},
      {"overlong UTF-8", "\"\xC0\xAF\""},
      {"nesting too deep", deep},
      {"a byte-order mark", "\xEF\xBB\xBF{}"},
  };
  // A new document for each case, so the missing root comes from this parse and not from an
  // earlier one.
  for (const Case& c : cases) {
    TableJsonDoc doc;
    EXPECT_FALSE(doc.Parse(c.text)) << c.what;
    EXPECT_FALSE(doc.Root()) << c.what << ": a failed parse leaves no value";
  }
}

TEST(TableJson, ReadsValuesMembersAndElementsInOrder) {
  const std::string text =
      R"( {"int":-42, "big":12345678901234567890, "real":2.5e3, "yes":true, "no":false, "none":null,)"
      R"( "plain":"초록 들판", "escaped":"a\"b\\c\n\u00e9\ud83d\ude00", "list":[1,[2,3],{"k":4}], "empty":{}, "int":7} )";
  TableJsonDoc doc;
  ASSERT_TRUE(doc.Parse(text));
  const TableJson root = doc.Root();
  ASSERT_TRUE(root.is_object());
  // "int" is written twice and both count: ten different keys make eleven members.
  EXPECT_EQ(root.size(), 11u);

  EXPECT_TRUE(root.find("int").is_number_integer());
  EXPECT_EQ(root.find("int").get_int(), -42) << "the first of a key written twice";
  EXPECT_FALSE(root.find("big").is_number_integer()) << "beyond 64 bits reads as a double";
  EXPECT_DOUBLE_EQ(root.find("big").get_double(), 12345678901234567890.0);
  EXPECT_FALSE(root.find("real").is_number_integer());
  EXPECT_DOUBLE_EQ(root.find("real").get_double(), 2500.0);
  EXPECT_TRUE(root.find("yes").get_bool());
  EXPECT_TRUE(root.find("no").is_boolean());
  EXPECT_FALSE(root.find("no").get_bool());
  EXPECT_TRUE(root.find("none").is_null());
  EXPECT_EQ(root.find("plain").str(), "초록 들판");
  EXPECT_EQ(root.find("escaped").str(), "a\"b\\c\n\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_FALSE(root.find("absent"));
  EXPECT_FALSE(root.find("absent").is_null()) << "a missing member is not a null one";
  EXPECT_EQ(root.find("empty").size(), 0u);

  const TableJson list = root.find("list");
  ASSERT_EQ(list.size(), 3u);
  // Built up as "1", then ",2,3" from the inner array, then ",k=4" from the object. Stepping into
  // a nested value instead of over it would add extra entries here.
  std::string seen;
  for (const TableJson e : list.elements()) {
    if (e.is_number()) seen += std::to_string(e.get_int());
    if (e.is_array())
      for (const TableJson inner : e.elements()) seen += "," + std::to_string(inner.get_int());
    if (e.is_object()) seen += ",k=" + std::to_string(e.find("k").get_int());
  }
  EXPECT_EQ(seen, "1,2,3,k=4") << "a sibling follows the whole of a nested value";

  std::string keys;
  for (const auto m : root.members()) keys += std::string(m.key) + " ";
  // Iteration keeps the order of the file and shows the repeated key again at the end, while find
  // stops at the first.
  EXPECT_EQ(keys, "int big real yes no none plain escaped list empty int ");
}

TEST(TableJson, ValuesOfTheWrongKindReadAsNothing) {
  TableJsonDoc doc;
  ASSERT_TRUE(doc.Parse(R"(["text", 3])"));
  size_t elements = 0;
  for (const TableJson e : doc.Root().elements()) {
    EXPECT_EQ(e.size(), 0u);
    EXPECT_FALSE(e.find("x"));
    // The body runs only if a scalar offers a member, so reaching it is the failure.
    for (const auto m : e.members()) ADD_FAILURE() << "a scalar has no members: " << m.key;
    ++elements;
  }
  EXPECT_EQ(elements, 2u);
  // A value that belongs to no document can still be read and gives the same empty defaults.
  const TableJson none;
  EXPECT_FALSE(none.is_object());
  EXPECT_EQ(none.str(), "");
  EXPECT_EQ(none.get_int(), 0);
}

}  // namespace

/*
 * Checks the content catalogue from end to end: it is built from authored files, written as
 * catalog.json beside copies of them, parsed back and compared with what is on disk. Addresses map
 * to file paths, and labels map to lists of addresses, so a label reaches a file in two steps.
 * Most tests start from SampleContent, which holds an authored folder and the served folder built
 * from it. The remaining tests cover hashing, path patterns, refusal of bad input and the layout
 * of remote addresses.
 */
#include <gtest/gtest.h>

#include "engine/assets/CatalogBuilder.h"
#include "engine/assets/ContentCatalog.h"
#include "engine/base/Sha256.h"
#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace engine::testing;

// Later tests compare recorded digests with Sha256Hex itself, so a wrong hash could agree with
// itself there. These fixed texts tie it to outside values, in lowercase hex.
TEST(Sha256, MatchesKnownDigests) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(ContentCatalogBuilder, CatalogueMatchesTheFilesOnDisk) {
  SampleContent content;
  ContentCatalog catalog;
  std::string error;
  ASSERT_TRUE(ContentCatalog::Parse(ReadFile(content.served.path() / "catalog.json"), catalog, error)) << error;

  EXPECT_EQ(catalog.version, "7");
  ASSERT_EQ(catalog.files.size(), 4u);  // notes.txt and the manifest have no address
  // Each entry is held against the authored original and the served copy, so a wrong size, a wrong
  // digest and a bad copy show up separately.
  for (const auto& [path, file] : catalog.files) {
    std::string bytes = ReadFile(content.authored.path() / path);
    EXPECT_EQ(file.size, bytes.size()) << path;
    EXPECT_EQ(file.sha256, Sha256Hex(bytes)) << path;
    EXPECT_EQ(ReadFile(content.served.path() / path), bytes) << path << " copied beside the catalogue";
  }
  EXPECT_EQ(catalog.addresses.at("a"), "art/a.png");
  EXPECT_EQ(catalog.addresses.at("Assets/Sound/b.wav"), "sound/sfx/b.wav");
  EXPECT_EQ(catalog.addresses.at("Entity_Test"), "tables/Entity_Test.json");
  // Lists hold addresses, not paths, and vector equality makes their order count. Uppercase sorts
  // before lowercase, so "Shared" comes before "a".
  EXPECT_EQ(catalog.labels.at("Art"), (std::vector<std::string>{"Shared", "a"}));
  EXPECT_EQ(catalog.labels.at("Sound"), (std::vector<std::string>{"Assets/Sound/b.wav", "Shared"}));
}

TEST(ContentCatalogBuilder, RebuildFollowsAChangedFile) {
  SampleContent content;
  // Only the authored file changes here; the served copy stays old until WriteContentFolder runs
  // again over the same output folder.
  WriteFile(content.authored.path() / "art/a.png", "\x89PNG\r\n\x1a\nchanged");
  std::string error;
  ASSERT_TRUE(WriteContentFolder(content.authored.path(), content.served.path(), error)) << error;
  ContentCatalog catalog;
  ASSERT_TRUE(ContentCatalog::Parse(ReadFile(content.served.path() / "catalog.json"), catalog, error));
  EXPECT_EQ(catalog.files.at("art/a.png").sha256, Sha256Hex("\x89PNG\r\n\x1a\nchanged"));
  EXPECT_EQ(ReadFile(content.served.path() / "art/a.png"), "\x89PNG\r\n\x1a\nchanged");
}

TEST(ContentCatalogBuilder, RejectsTwoFilesWithOneAddress) {
  ScratchDir dir;
  // The address comes from the file name alone, so x/same.txt and y/same.txt both claim one
  // address. The build must fail and name a file rather than let one entry replace the other.
  WriteFile(dir.path() / "addresses.json",
            R"({"version": "1", "entries": [{"pattern": "*/*.txt", "address": "{name}"}]})");
  WriteFile(dir.path() / "x/same.txt", "1");
  WriteFile(dir.path() / "y/same.txt", "2");
  ContentCatalog catalog;
  std::string error;
  EXPECT_FALSE(BuildContentCatalog(dir.path(), catalog, error));
  EXPECT_NE(error.find("same.txt"), std::string::npos) << error;
}

TEST(ContentCatalogBuilder, TheBuildsCatalogueMatchesTheRepositoryContent) {
  const std::filesystem::path built = std::filesystem::path(IDLECATS_BINARY_DIR) / "content";
  ContentCatalog catalog;
  std::string error;
  ASSERT_TRUE(ContentCatalog::Parse(ReadFile(built / "catalog.json"), catalog, error)) << error;
  ContentCatalog fresh;
  ASSERT_TRUE(BuildContentCatalog(std::filesystem::path(IDLECATS_SOURCE_DIR) / "content", fresh, error)) << error;
  // Both sides pass through ToJson, so the layout of the text on disk does not matter, only the
  // content it describes.
  EXPECT_EQ(catalog.ToJson(), fresh.ToJson()) << "the build step did not rerun after a content change";
  for (const auto& [path, file] : catalog.files) EXPECT_EQ(Sha256Hex(ReadFile(built / path)), file.sha256) << path;
}

TEST(ContentPattern, MatchesWithinAndAcrossFolders) {
  struct Case {
    const char* pattern;
    const char* path;
    bool matches;
  } cases[] = {
      {"art/*.png", "art/cat.png", true},      {"art/*.png", "art/sub/cat.png", false},
      {"art/**/*.png", "art/cat.png", true},   {"art/**/*.png", "art/a/b/cat.png", true},
      {"art/**", "art/a/b.txt", true},         {"sound/*", "sound/x.wav", true},
      {"*.json", "tables/x.json", false},      {"tables/x.json", "tables/x.json", true},
      {"tables/?.json", "tables/ab.json", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ContentPatternMatches(c.pattern, c.path), c.matches) << c.pattern << " " << c.path;
}

TEST(ContentCatalogParse, RejectsBrokenOrEscapingCatalogues) {
  // A well-formed digest of 64 hex digits, so the path cases fail because of their path and not
  // because of the hash.
  const std::string hash(64, 'a');
  struct Case {
    std::string text;
    const char* why;
  } cases[] = {
      {"{not json", "not valid JSON"},
      {R"({"files": {}, "addresses": {}, "labels": {}})", "version"},
      {R"({"version": "1", "files": {"../escape.txt": {"size": 1, "sha256": ")" + hash + R"("}}, "addresses": {}, "labels": {}})",
       "leaves the content folder"},
      {R"({"version": "1", "files": {"/etc/passwd": {"size": 1, "sha256": ")" + hash + R"("}}, "addresses": {}, "labels": {}})",
       "leaves the content folder"},
      {R"({"version": "1", "files": {"a/./b": {"size": 1, "sha256": ")" + hash + R"("}}, "addresses": {}, "labels": {}})",
       "leaves the content folder"},
      {R"({"version": "1", "files": {"a": {"size": 1, "sha256": "xyz"}}, "addresses": {}, "labels": {}})", "sha256"},
      {R"({"version": "1", "files": {}, "addresses": {"A": "missing"}, "labels": {}})", "does not list"},
      {R"({"version": "1", "files": {}, "addresses": {}, "labels": {"L": ["nowhere"]}})", "unknown address"},
  };
  for (const auto& c : cases) {
    ContentCatalog catalog;
    std::string error;
    EXPECT_FALSE(ContentCatalog::Parse(c.text, catalog, error)) << c.text;
    // Checking the reason keeps a case from passing because of some other error. The catalogue
    // must also stay empty, even when the text listed a file before the fault was found.
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    EXPECT_TRUE(catalog.files.empty());
  }
}

TEST(ContentCatalogParse, RoundTripsItsOwnText) {
  SampleContent content;
  ContentCatalog a, b;
  std::string error;
  ASSERT_TRUE(BuildContentCatalog(content.authored.path(), a, error));
  ASSERT_TRUE(ContentCatalog::Parse(a.ToJson(), b, error)) << error;
  EXPECT_EQ(a, b);
}

// An empty platform drops its whole segment, so no double slash appears. The base address already
// ends in a slash.
TEST(RemoteCatalogAddress, PutsPlatformAndVersionInThePath) {
  EXPECT_EQ(RemoteCatalogAddress("http://cdn/x/", "Android", "1.2.0"), "http://cdn/x/Android/1.2.0/catalog.json");
  EXPECT_EQ(RemoteCatalogAddress("http://cdn/x/", "iOS", "1.2.0"), "http://cdn/x/iOS/1.2.0/catalog.json");
  EXPECT_EQ(RemoteCatalogAddress("http://cdn/x/", "", "1.2.0"), "http://cdn/x/1.2.0/catalog.json");
}

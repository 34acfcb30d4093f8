// Content hosting: the catalogue and the files it lists, at the address the game builds, and nothing else.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "tests/backend/TestServer.h"

namespace fs = std::filesystem;
using nlohmann::json;
using testing_backend::Reply;
using testing_backend::TestClient;
using testing_backend::TestServer;

namespace {
// Builds a small content folder on disk, starts a server over it and compares what HTTP answers
// with what was written. The fixture writes the files first, then a catalogue naming some of them,
// and starts the server last. WriteCatalog keeps the exact text in catalogText_, so the tests can
// compare the served catalogue byte for byte. One test rewrites and then removes the catalogue
// under the running server, so the answers have to change without a restart.
void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class ContentHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = server_.db.dir();
    content_ = root_ / "content";
    Write(content_ / "art" / "cat.png", "PNG-BYTES");
    // The length is passed because the text starts with a zero byte: without it the string would
    // be empty, with it the file holds 3 bytes.
    Write(content_ / "sound" / "meow wav.bin", std::string("\0\1\2", 3));
    Write(content_ / "secret.txt", "not listed");
    Write(root_ / "outside.txt", "outside the content folder");
    // The last two entries are listed but lie outside the folder, so refusing them takes a check
    // of the path itself, not just of the list.
    WriteCatalog({"art/cat.png", "sound/meow wav.bin", "../outside.txt", "/etc/hostname"});
    server_.settings.contentDir = content_.string();
    ASSERT_TRUE(server_.Start());
    client_ = std::make_unique<TestClient>(server_.port());
  }
  void WriteCatalog(const std::vector<std::string>& paths) {
    json files = json::object();
    // Each entry gets size 1 whatever the file holds; the 9 bytes of "PNG-BYTES" must still arrive
    // whole.
    for (const auto& p : paths) files[p] = {{"size", 1}, {"sha256", std::string(64, '0')}};
    catalogText_ = json{{"version", "1"}, {"files", files}, {"addresses", json::object()}, {"labels", json::object()}}.dump();
    Write(content_ / "catalog.json", catalogText_);
  }
  // Sends no ticket, so content has to be served without a session.
  Reply Get(const std::string& target, const char* method = "GET") { return client_->Post(target, "", "", {}, method); }

  // Declared before client_, so the client is destroyed first, while the server still exists.
  TestServer server_{"sqlite"};
  fs::path root_, content_;
  std::string catalogText_;
  std::unique_ptr<TestClient> client_;
};
}  // namespace

TEST_F(ContentHostTest, ServesTheCatalogueAndListedFilesAtEveryPlatformFolder) {
  struct Case {
    const char* target;
    std::string body;
  } cases[] = {
      {"/Content/0.1.0/catalog.json", catalogText_},         // desktop: no platform folder
      {"/Content//0.1.0/catalog.json", catalogText_},        // an empty platform segment
      {"/Content/Android/0.1.0/catalog.json", catalogText_},
      {"/Content/iOS/2.3.4/art/cat.png", "PNG-BYTES"},
      {"/Content/0.1.0/art/cat.png?cache=1", "PNG-BYTES"},
      {"/Content/0.1.0/sound/meow%20wav.bin", std::string("\0\1\2", 3)},  // the client's escapes undone
  };
  for (const auto& c : cases) {
    Reply r = Get(c.target);
    EXPECT_EQ(r.status, 200) << c.target << ": " << r.body;
    EXPECT_EQ(r.body, c.body) << c.target;
  }
  // HEAD: the size the game measures before a download, and no body.
  for (const auto& c : cases) {
    Reply head = Get(c.target, "HEAD");
    EXPECT_EQ(head.status, 200) << c.target;
    // For the 3-byte sound file this expects "3" although no body follows.
    EXPECT_EQ(head.contentLength, std::to_string(c.body.size())) << c.target;
    EXPECT_EQ(head.body, "") << c.target;
  }
  // The connection is still usable after the HEAD answers.
  EXPECT_EQ(Get("/Content/0.1.0/art/cat.png").body, "PNG-BYTES");
}

TEST_F(ContentHostTest, RefusesEverythingTheCatalogueDoesNotListInside) {
  const char* refused[] = {
      "/Content/0.1.0/secret.txt",            // on disk, not listed
      "/Content/0.1.0/../outside.txt",        // listed, but leaves the folder
      "/Content/0.1.0/%2E%2E/outside.txt",
      "/Content/0.1.0/art/../secret.txt",
      "/Content/0.1.0//etc/hostname",
      "/Content/0.1.0/%2Fetc%2Fhostname",
      "/Content/0.1.0/art/cat.png%00",
      "/Content/0.1.0/art/cat.pn%g",
      "/Content/0.1.0/",
      "/Content/catalog.json",                // no version
      "/Content/",
      "/Content/0.1.0/art",                    // a folder
  };
  for (const char* target : refused) {
    Reply r = Get(target);
    EXPECT_EQ(r.status, 404) << target << ": " << r.body;
    EXPECT_EQ(r.error(), "RouteNotFound") << target;
    // These are the opening words of outside.txt, so a leak shows even in an answer that has the
    // right status.
    EXPECT_EQ(r.body.find("outside the content"), std::string::npos) << target;
  }
  // The same target answers 200 to GET, so the method alone causes this refusal.
  Reply post = Get("/Content/0.1.0/art/cat.png", "POST");
  EXPECT_EQ(post.status, 405);
  EXPECT_EQ(post.errorCode(), 1104);
}

TEST_F(ContentHostTest, FollowsTheCatalogueWhenTheBuildRewritesIt) {
  // Asked while the old catalogue is in force, so the later success can't come from a list that
  // already held the file.
  ASSERT_EQ(Get("/Content/0.1.0/secret.txt").status, 404);
  WriteCatalog({"secret.txt"});
  // A later write time, whatever the file system's time resolution.
  fs::last_write_time(content_ / "catalog.json", fs::last_write_time(content_ / "catalog.json") + std::chrono::seconds(5));
  EXPECT_EQ(Get("/Content/0.1.0/secret.txt").body, "not listed");
  // Still on disk but no longer listed: the new list replaces the old one instead of adding to it.
  EXPECT_EQ(Get("/Content/0.1.0/art/cat.png").status, 404);
  fs::remove(content_ / "catalog.json");
  // With the file gone, an earlier copy of the catalogue must not be served.
  EXPECT_EQ(Get("/Content/0.1.0/catalog.json").status, 404);
}

TEST(ContentHostWithoutContent, AnswersNotFound) {
  TestServer server("sqlite");
  ASSERT_TRUE(server.Start());
  TestClient client(server.port());
  Reply r = client.Post("/Content/0.1.0/catalog.json", "", "", {}, "GET");
  EXPECT_EQ(r.status, 404);
  EXPECT_EQ(r.errorCode(), 1103);
}

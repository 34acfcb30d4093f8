/*
 * Drives AssetSystem against a real loopback server: load a catalogue, download by label or
 * address, and look at the cache and the server's request counts afterwards. The fixture writes
 * the sample content under a version folder, and each test ticks the runtime until its operation
 * is done. Failure tests change the served files after the catalogue has loaded, so the catalogue
 * and the host disagree.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/HttpContentSource.h"
#include "engine/base/HttpClient.h"
#include "tests/engine/assets/AssetTestSupport.h"
#include "tests/engine/assets/ContentFileServer.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Content served over loopback HTTP from <root>/<version>/, the way the remote host lays it out.
class HttpContentTest : public ::testing::Test {
 protected:
  HttpContentTest() {
    std::filesystem::create_directories(root.path() / "1.0.0");
    std::string error;
    EXPECT_TRUE(WriteContentFolder(content.authored.path(), root.path() / "1.0.0", error)) << error;
    rt.AddHook(Phase::FrameStart, [this] { http.BeginFrame(); }, -100);
  }
  // Only checks that the operation ended; callers check success themselves. The empty platform
  // gives <server>/1.0.0/catalog.json, which matches the folder written in the constructor.
  std::shared_ptr<ReleasableOperation> LoadRemoteCatalog() {
    auto op = assets.LoadCatalog(RemoteCatalogAddress(server.url(), "", "1.0.0"));
    EXPECT_TRUE(TickUntilDone(rt, op));
    return op;
  }

  Runtime rt{std::make_unique<FixedStepClock>(0.1)};
  HttpClient http{rt.mainThread(), HttpDelivery::Deterministic};
  SampleContent content;
  ScratchDir root, data;
  // Members are built in this order and destroyed in reverse: the server needs root, and assets
  // holds a pointer to http, so both must come after what they use.
  ContentFileServer server{root.path()};
  AssetSystem assets{{data.path() / "content", IoMode::Inline, {}, &http}, rt.mainThread()};
};

TEST_F(HttpContentTest, DownloadsALabelAndLoadsFromTheCache) {
  auto catalog = LoadRemoteCatalog();
  ASSERT_TRUE(catalog->succeeded()) << catalog->error();
  // The label covers b.wav with 200 bytes and shared.bin with 300. After the download nothing is
  // left to fetch, so the size falls to 0.
  EXPECT_EQ(assets.DownloadSize({"Sound"}), 500);
  auto op = assets.Download({"Sound"});
  ASSERT_TRUE(TickUntilDone(rt, op));
  ASSERT_TRUE(op->succeeded()) << op->error();
  EXPECT_EQ(assets.DownloadSize({"Sound"}), 0);

  auto clip = assets.LoadAsync<AudioClipAsset>("Assets/Sound/b.wav");
  ASSERT_TRUE(TickUntilDone(rt, clip));
  ASSERT_TRUE(clip->succeeded()) << clip->error();
  // The single request is the one made by Download; a second would mean that the load went back to
  // the network.
  EXPECT_EQ(server.Requests("/1.0.0/sound/sfx/b.wav"), 1) << "the load used the cached file";
}

TEST_F(HttpContentTest, ATamperedFileFailsIsDeletedAndOnlyItIsFetchedAgain) {
  ASSERT_TRUE(LoadRemoteCatalog()->succeeded());
  const std::filesystem::path served = root.path() / "1.0.0" / "shared/shared.bin";
  const std::string good = ReadFile(served);
  // Keeping the size equal means a length check cannot notice the change, so only the digest can.
  WriteFile(served, std::string(good.size(), 'X'));  // same size, other bytes

  LogCapture log;
  auto op = assets.Download({"Art"});
  ASSERT_TRUE(TickUntilDone(rt, op));
  EXPECT_FALSE(op->succeeded());
  EXPECT_NE(op->error().find("does not match its SHA-256"), std::string::npos) << op->error();
  EXPECT_EQ(log.Count("Content download of Art failed"), 1u);
  EXPECT_FALSE(std::filesystem::exists(assets.cache().FilePath("shared/shared.bin")));
  EXPECT_EQ(FileCount(data.path() / "content" / "incoming"), 0u);
  // a.png arrived intact and stays cached, so only the 300 bytes of shared.bin remain. The retry
  // therefore leaves a.png at one request and brings shared.bin to two.
  EXPECT_EQ(assets.DownloadSize({"Art"}), 300);

  WriteFile(served, good);
  auto retry = assets.Download({"Art"});
  ASSERT_TRUE(TickUntilDone(rt, retry));
  EXPECT_TRUE(retry->succeeded()) << retry->error();
  EXPECT_EQ(server.Requests("/1.0.0/art/a.png"), 1);
  EXPECT_EQ(server.Requests("/1.0.0/shared/shared.bin"), 2);
}

TEST_F(HttpContentTest, ATruncatedDownloadLeavesNothingBehind) {
  ASSERT_TRUE(LoadRemoteCatalog()->succeeded());
  server.CutShort("/1.0.0/shared/shared.bin");
  // Nothing was downloaded beforehand, so the load itself has to fetch the file and meets the
  // early end of the connection.
  auto op = assets.LoadAsync<BytesAsset>("Shared");
  ASSERT_TRUE(TickUntilDone(rt, op));
  EXPECT_FALSE(op->succeeded());
  EXPECT_NE(op->error().find("shared/shared.bin"), std::string::npos) << op->error();
  EXPECT_FALSE(std::filesystem::exists(assets.cache().FilePath("shared/shared.bin")));
  EXPECT_EQ(FileCount(data.path() / "content" / "incoming"), 0u);
}

TEST_F(HttpContentTest, MissingOrUnreachableContentFailsClearly) {
  // A version the host does not have.
  auto missing = assets.LoadCatalog(RemoteCatalogAddress(server.url(), "Android", "9.9.9"));
  ASSERT_TRUE(TickUntilDone(rt, missing));
  EXPECT_NE(missing->error().find("HTTP 404"), std::string::npos) << missing->error();
  EXPECT_EQ(server.Requests("/Android/9.9.9/catalog.json"), 1);

  // A file the catalogue lists but the host lost.
  ASSERT_TRUE(LoadRemoteCatalog()->succeeded());
  // Removed after the catalogue was loaded, so the entry is still listed and the failure appears
  // only when the file is fetched.
  std::filesystem::remove(root.path() / "1.0.0" / "art/a.png");
  auto lost = assets.Download({"Art"});
  ASSERT_TRUE(TickUntilDone(rt, lost));
  EXPECT_NE(lost->error().find("HTTP 404"), std::string::npos) << lost->error();

  // A host nobody listens on: the catalogue already loaded stays usable.
  auto unreachable = assets.LoadCatalog("http://127.0.0.1:1/1.0.0/catalog.json");
  ASSERT_TRUE(TickUntilDone(rt, unreachable));
  EXPECT_FALSE(unreachable->succeeded());
  EXPECT_TRUE(assets.hasCatalog());
}

// Slashes must survive because they separate folders, while spaces, "&" and parentheses become
// %20, %26, %28 and %29. ContentFileServer reverses this before it looks up the file.
TEST(UrlEncodePath, EscapesEachSegmentAndKeepsSlashes) {
  EXPECT_EQ(UrlEncodePath("sound/Special & Powerup (1).wav"), "sound/Special%20%26%20Powerup%20%281%29.wav");
  EXPECT_EQ(UrlEncodePath("art/cat.png"), "art/cat.png");
}

}  // namespace

/*
 * Exercises the asset system from catalogue to loaded asset: download sizes, damaged and changed
 * files, typed loads, handles and failures. The fixture serves a small sample folder through a
 * source that counts fetches and can damage files, so tests can tell a cached file from a fetched
 * one. Inline IO and a fixed clock keep the number of ticks small and repeatable, and one last
 * test repeats the main path on a worker thread. Operations are ticked until done before their
 * results are read, except where a test expects the failure at once.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetSystem.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

// A folder source that counts fetches and can damage what it delivers, as a bad network or disk would.
class FlakySource final : public ContentSource {
 public:
  // Truncate and Tamper still report success, so the receiver has to notice the damage itself.
  // Tamper keeps the right length, which leaves the hash as the one thing that differs.
  // FailHalfway leaves half a file and reports the error as well.
  enum class Fault { None, Truncate, Tamper, FailHalfway };
  FlakySource(std::filesystem::path folder, IoWorker& worker) : inner_(folder, worker) {}
  std::string location() const override { return inner_.location(); }
  void FetchCatalog(CatalogDone done) override { inner_.FetchCatalog(std::move(done)); }
  void FetchFile(const std::string& path, const std::filesystem::path& target, uint64_t size, Progress progress,
                 FileDone done) override {
    ++fetches[path];
    // Read when the fetch is requested, so changing faults later doesn't affect a fetch already
    // under way.
    Fault fault = faults.count(path) ? faults[path] : Fault::None;
    // Captures by copy because target is a reference parameter that may be gone by the time the
    // callback runs.
    inner_.FetchFile(path, target, size, progress, [=](std::string error) {
      if (error.empty() && fault == Fault::Truncate) std::filesystem::resize_file(target, size / 2);
      if (error.empty() && fault == Fault::Tamper) WriteFile(target, std::string(size, 'X'));
      if (error.empty() && fault == Fault::FailHalfway) {
        std::filesystem::resize_file(target, size / 2);  // what a full disk leaves behind
        error = "No space left on device";
      }
      done(error);
    });
  }
  std::map<std::string, int> fetches;
  std::map<std::string, Fault> faults;

 private:
  FolderContentSource inner_;
};

class AssetSystemTest : public ::testing::Test {
 protected:
  // Uses EXPECT because the fatal ASSERT macros can't be used in a constructor. The local
  // shared_ptr ends here, so source stays valid only as long as the asset system holds on to the
  // object.
  AssetSystemTest() {
    auto src = std::make_shared<FlakySource>(content.served.path(), io);
    source = src.get();
    auto op = assets.LoadCatalog(src);
    EXPECT_TRUE(TickUntilDone(rt, op));
    EXPECT_TRUE(op->succeeded()) << op->error();
  }
  std::filesystem::path incoming() const { return data.path() / "content" / "incoming"; }

  // The order of these members matters. io and assets take the main thread from rt, assets works
  // in the folder of data, and the source held by assets refers to io. Destruction runs in
  // reverse, so assets goes first.
  Runtime rt{std::make_unique<FixedStepClock>(0.1)};
  IoWorker io{rt.mainThread(), IoMode::Inline};
  SampleContent content;
  ScratchDir data;
  AssetSystem assets{{data.path() / "content", IoMode::Inline, {}, nullptr}, rt.mainThread()};
  FlakySource* source = nullptr;
};

TEST_F(AssetSystemTest, DownloadSizeCountsWhatIsMissingAndSharedFilesOnce) {
  // Art is a.png with 100 bytes plus shared.bin with 300. Sound is b.wav with 200 plus the same
  // shared.bin.
  EXPECT_EQ(assets.DownloadSize({"Art"}), 400);
  EXPECT_EQ(assets.DownloadSize({"Sound"}), 500);
  EXPECT_EQ(assets.DownloadSize({"Art", "Sound"}), 600);  // shared.bin once

  auto sound = assets.Download({"Sound"});
  ASSERT_TRUE(TickUntilDone(rt, sound));
  ASSERT_TRUE(sound->succeeded()) << sound->error();
  EXPECT_EQ(sound->totalBytes(), 500u);

  EXPECT_EQ(assets.DownloadSize({"Sound"}), 0);
  EXPECT_EQ(assets.DownloadSize({"Art"}), 100);  // shared.bin came with the sound label
  EXPECT_EQ(assets.DownloadSize({"Art", "Sound"}), 100);

  // A new asset system over the same cache trusts its checked files.
  AssetSystem again{{data.path() / "content", IoMode::Inline, {}, nullptr}, rt.mainThread()};
  auto op = again.LoadCatalog(content.served.path().string());
  ASSERT_TRUE(TickUntilDone(rt, op));
  EXPECT_EQ(again.DownloadSize({"Art", "Sound"}), 100);

  EXPECT_TRUE(assets.ClearCache());
  EXPECT_EQ(assets.DownloadSize({"Art", "Sound"}), 600);
}

TEST_F(AssetSystemTest, DownloadReportsPerFileProgressTotalAndSpeed) {
  std::map<std::string, uint64_t> perFile;
  uint64_t lastTotal = 0, lastDownloaded = 0;
  double speed = 0;
  DownloadCallbacks callbacks;
  // Each report overwrites the last, so the map ends with the final byte count of each file.
  // Comparing the whole map also proves that no other file was fetched.
  callbacks.onFileProgress = [&](const std::string& path, uint64_t received, uint64_t) { perFile[path] = received; };
  callbacks.onProgress = [&](uint64_t downloaded, uint64_t total) {
    // Progress over the whole download may repeat a value but must never go back, even when one
    // file ends and the next begins.
    EXPECT_GE(downloaded, lastDownloaded);
    lastDownloaded = downloaded;
    lastTotal = total;
  };
  callbacks.onSpeed = [&](double bps) { speed = bps; };
  auto op = assets.Download({"Art", "Sound"}, callbacks);
  ASSERT_TRUE(TickUntilDone(rt, op));
  ASSERT_TRUE(op->succeeded()) << op->error();
  EXPECT_EQ(perFile, (std::map<std::string, uint64_t>{{"art/a.png", 100}, {"shared/shared.bin", 300},
                                                      {"sound/sfx/b.wav", 200}}));
  EXPECT_EQ(lastTotal, 600u);
  EXPECT_EQ(lastDownloaded, 600u);
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_GT(speed, 0.0);
  EXPECT_EQ(FileCount(incoming()), 0u);
}

TEST_F(AssetSystemTest, ADamagedFileFailsTheDownloadIsRemovedAndTheRetryFetchesOnlyIt) {
  using Fault = FlakySource::Fault;
  struct Case {
    Fault fault;
    const char* says;
  } cases[] = {{Fault::Tamper, "does not match its SHA-256"},
               {Fault::Truncate, "arrived with 150 bytes, 300 expected"},
               {Fault::FailHalfway, "No space left on device"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    // Each case has to start with nothing cached and no counted fetches, or the file kept by the
    // case before would change the sizes and counts below.
    assets.ClearCache();
    source->fetches.clear();
    source->faults = {{"shared/shared.bin", c.fault}};
    LogCapture log;
    // The order matters: a.png is already checked and stored when shared.bin fails, which leaves
    // 300 of the 400 bytes to download.
    auto op = assets.Download({"Art"});  // a.png, then shared.bin
    ASSERT_TRUE(TickUntilDone(rt, op));
    EXPECT_FALSE(op->succeeded());
    EXPECT_NE(op->error().find("shared/shared.bin"), std::string::npos) << op->error();
    EXPECT_NE(op->error().find(c.says), std::string::npos) << op->error();
    EXPECT_EQ(log.Count("shared/shared.bin"), 1u) << "logged once";
    EXPECT_FALSE(std::filesystem::exists(assets.cache().FilePath("shared/shared.bin")));
    EXPECT_EQ(FileCount(incoming()), 0u) << "nothing half-written stays";
    EXPECT_EQ(assets.DownloadSize({"Art"}), 300);  // a.png was checked and kept

    // From here the source delivers good files. The retry adds one fetch of shared.bin to the
    // failed one, making 2, while a.png stays at 1.
    source->faults.clear();
    auto retry = assets.Download({"Art"});
    ASSERT_TRUE(TickUntilDone(rt, retry));
    EXPECT_TRUE(retry->succeeded()) << retry->error();
    EXPECT_EQ(source->fetches["art/a.png"], 1) << "a good file is not fetched again";
    EXPECT_EQ(source->fetches["shared/shared.bin"], 2);
    EXPECT_EQ(assets.DownloadSize({"Art"}), 0);
  }
}

TEST_F(AssetSystemTest, ACachedFileChangedOnDiskIsNeverUsed) {
  auto op = assets.Download({"Art"});
  ASSERT_TRUE(TickUntilDone(rt, op));
  // The new content has the same PNG signature and the same length, 8 + 92 = 100 bytes, so neither
  // gives the change away.
  WriteFile(assets.cache().FilePath("art/a.png"), "\x89PNG\r\n\x1a\n" + std::string(92, 'Z'));
  // Asking for the size is enough to find the changed file and delete it, as the next check shows,
  // so its 100 bytes count as missing again.
  EXPECT_EQ(assets.DownloadSize({"Art"}), 100);
  EXPECT_FALSE(std::filesystem::exists(assets.cache().FilePath("art/a.png")));

  auto sprite = assets.LoadAsync<SpriteAsset>("a");  // fetched again, checked, then used
  ASSERT_TRUE(TickUntilDone(rt, sprite));
  ASSERT_TRUE(sprite->succeeded()) << sprite->error();
  EXPECT_EQ(ReadFile(sprite->asset()->file), ReadFile(content.authored.path() / "art/a.png"));
}

TEST_F(AssetSystemTest, TypedLoadsByAddressAndRelease) {
  // The first two loads ask for one address as two types, which gives two handles but needs one
  // fetch.
  auto table = assets.LoadAsync<JsonAsset>("Entity_Test");
  auto text = assets.LoadAsync<TextAsset>("Entity_Test");
  auto clip = assets.LoadAsync<AudioClipAsset>("Assets/Sound/b.wav");
  auto sprite = assets.LoadAsync<SpriteAsset>("a");
  auto bytes = assets.LoadAsync<BytesAsset>("Shared");
  // Waiting for the last load is enough with inline IO, because the ones requested before it are
  // done by then. The loop below still checks each of them.
  ASSERT_TRUE(TickUntilDone(rt, bytes));
  for (const std::shared_ptr<ReleasableOperation>& op :
       std::vector<std::shared_ptr<ReleasableOperation>>{table, text, clip, sprite, bytes})
    ASSERT_TRUE(op->succeeded()) << op->error();
  EXPECT_EQ(source->fetches["tables/Entity_Test.json"], 1) << "two loads of one file share one fetch";
  EXPECT_EQ(table->asset()->json["sheets"][0]["list"][1], 2);
  EXPECT_EQ(text->asset()->text, ReadFile(content.authored.path() / "tables/Entity_Test.json"));
  // The asset's name is the file's stem, not its address, and the cached file keeps its content
  // path rather than the address path.
  EXPECT_EQ(clip->asset()->name, "b");
  EXPECT_EQ(clip->asset()->file, assets.cache().FilePath("sound/sfx/b.wav"));
  EXPECT_EQ(sprite->asset()->name, "a");
  EXPECT_EQ(bytes->asset()->bytes.size(), 300u);
  // Handles are counted per load, not per file: five loads of four files give 5. Releasing the
  // table later leaves the text handle on the same file alone.
  EXPECT_EQ(assets.liveHandles(), 5u);

  assets.Release(table);
  assets.Release(table);  // twice is harmless
  EXPECT_EQ(table->result(), nullptr);
  EXPECT_EQ(assets.liveHandles(), 4u);
}

TEST_F(AssetSystemTest, WrongKindOfFileFailsTheTypedLoad) {
  auto clip = assets.LoadAsync<AudioClipAsset>("a");  // a PNG
  auto sprite = assets.LoadAsync<SpriteAsset>("Shared");
  // Both files arrive intact. It is the check of their kind that fails the loads, and a failed
  // load leaves no live handle.
  ASSERT_TRUE(TickUntilDone(rt, sprite));
  EXPECT_NE(clip->error().find("not a sound file"), std::string::npos) << clip->error();
  EXPECT_NE(sprite->error().find("not a PNG"), std::string::npos) << sprite->error();
  EXPECT_EQ(assets.liveHandles(), 0u);
}

TEST_F(AssetSystemTest, AMissingAddressFailsCleanlyAndLoadingGoesOn) {
  LogCapture log;
  // The last of these is the real path of a file in the content, but its address is Entity_Test,
  // so it must fail like the others.
  for (std::string address : {"Entity_Scout", "../../etc/passwd", "tables/Entity_Test.json"}) {
    auto op = assets.LoadAsync<TextAsset>(address);
    ASSERT_TRUE(TickUntilDone(rt, op));
    EXPECT_FALSE(op->succeeded());
    EXPECT_EQ(op->result(), nullptr);
    EXPECT_NE(op->error().find("no address \"" + address + "\""), std::string::npos) << op->error();
    EXPECT_EQ(log.Count(address), 1u);
  }
  EXPECT_TRUE(source->fetches.empty()) << "an address is never used as a path";
  auto next = assets.LoadAsync<TextAsset>("Entity_Test");
  ASSERT_TRUE(TickUntilDone(rt, next));
  EXPECT_TRUE(next->succeeded());
}

TEST_F(AssetSystemTest, AnUnknownLabelFailsSizeAndDownload) {
  std::string error;
  // One unknown label fails the whole request with -1. The 400 bytes of Art are not returned as a
  // partial answer.
  EXPECT_EQ(assets.DownloadSize({"Art", "Nope"}, &error), -1);
  EXPECT_NE(error.find("Nope"), std::string::npos);
  auto size = assets.GetDownloadSizeAsync({"Nope"});
  // Done without a single tick: an unknown label is found when the call is made.
  EXPECT_TRUE(size->isDone());
  EXPECT_FALSE(size->succeeded());
  auto op = assets.Download({"Nope"});
  EXPECT_FALSE(op->succeeded());
  std::vector<std::string> addresses;
  EXPECT_FALSE(assets.Locations("Nope", addresses));
  EXPECT_TRUE(assets.Locations("Sound", addresses));
  // The order follows the addresses. In the authored list Shared comes first.
  EXPECT_EQ(addresses, (std::vector<std::string>{"Assets/Sound/b.wav", "Shared"}));
}

TEST_F(AssetSystemTest, AnUnparsableCatalogueFailsAndTheLoadedOneStays) {
  ScratchDir broken;
  // Cut off after the version, so the parser fails before there is a catalogue to put in place of
  // version 7.
  WriteFile(broken.path() / "catalog.json", "{\"version\": 3,");
  LogCapture log;
  auto op = assets.LoadCatalog(broken.path().string());
  ASSERT_TRUE(TickUntilDone(rt, op));
  EXPECT_FALSE(op->succeeded());
  EXPECT_NE(op->error().find("does not parse"), std::string::npos) << op->error();
  EXPECT_EQ(log.lines().size(), 1u);
  ASSERT_TRUE(assets.hasCatalog());
  EXPECT_EQ(assets.catalog()->version, "7");

  // A folder that doesn't exist fails at reading, with a different message from text that doesn't
  // parse.
  auto missing = assets.LoadCatalog((broken.path() / "nowhere").string());
  ASSERT_TRUE(TickUntilDone(rt, missing));
  EXPECT_NE(missing->error().find("cannot be loaded"), std::string::npos) << missing->error();
}

TEST_F(AssetSystemTest, NoCatalogueMeansLoadsFailNotCrash) {
  assets.DropCatalogs();
  auto op = assets.LoadAsync<TextAsset>("Entity_Test");
  // Fails inside the call, so no tick is needed. The size query below gives -1 even for a label
  // the dropped catalogue knew.
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(op->error().find("no content catalogue"), std::string::npos);
  EXPECT_EQ(assets.DownloadSize({"Art"}), -1);
}

TEST_F(AssetSystemTest, LeftoverPartialFilesAreRemovedWhenTheCacheOpens) {
  // Written after the fixture has opened its own cache on this folder, so the clean-up must come
  // from the second ContentCache below.
  WriteFile(incoming() / "0123.part", "half");
  ContentCache reopened(data.path() / "content");
  EXPECT_EQ(FileCount(incoming()), 0u);
}

// A routine waits on a load the way a manager's init routine does.
struct Loader : Component {
  // Stays empty until the load has ended, and the test loop uses that as its sign to stop. A
  // failure stores its error text here, so it ends the loop too and shows up in the failed
  // comparison.
  std::string got;
  // The address is taken by value because the coroutine goes on after the call returns, when a
  // reference could point to a destroyed string.
  Routine IeLoad(std::string address) {
    auto op = AssetSystem::current()->LoadAsync<JsonAsset>(address);
    co_await op;
    got = op->succeeded() ? op->asset()->json["sheets"][0]["name"].get<std::string>() : "failed: " + op->error();
  }
};

TEST_F(AssetSystemTest, ARoutineWaitsOnALoad) {
  auto* loader = GameObject::Create("loader")->AddComponent<Loader>();
  loader->StartCoroutine(loader->IeLoad("Entity_Test"));
  for (int i = 0; i < 10 && loader->got.empty(); ++i) rt.Tick();
  EXPECT_EQ(loader->got, "main");
}

// Builds its own objects because the fixture is fixed to inline IO. As in the fixture, the runtime
// and the folders are declared before the asset system that uses them.
TEST(AssetSystemThreaded, DownloadsAndLoadsOnTheWorkerThread) {
  Runtime rt{std::make_unique<FixedStepClock>(0.1)};
  SampleContent content;
  ScratchDir data;
  AssetSystem assets{{data.path() / "content", IoMode::Threaded, {}, nullptr}, rt.mainThread()};
  auto catalog = assets.LoadCatalog(content.served.path().string());
  // Ticks don't wait for the worker thread, so a great many can pass before its IO is done. The
  // default limit of 200 could run out first.
  ASSERT_TRUE(TickUntilDone(rt, catalog, 1'000'000));
  auto op = assets.Download({"Art", "Sound"});
  ASSERT_TRUE(TickUntilDone(rt, op, 1'000'000));
  EXPECT_TRUE(op->succeeded()) << op->error();
  EXPECT_EQ(assets.DownloadSize({"Art", "Sound"}), 0);
}

}  // namespace

// The game's content through the server: the asset system loads the built catalogue from the address the
// game builds, measures a label and downloads it into its cache with every hash checked.

#include <gtest/gtest.h>

#include <filesystem>

#include "backend/Server.h"
#include "engine/assets/AssetSystem.h"
#include "engine/base/HttpClient.h"
#include "engine/core/Runtime.h"

namespace fs = std::filesystem;

// Starts a server over an empty temporary directory, points an asset system at its Content path,
// and ticks a runtime by hand until the catalogue and then the Demo download report done. The
// frame hook pumps the HTTP client, so answers arrive through the ticks. The inner scope destroys
// the assets, client, runtime and server, in that order, before the directory is deleted.
TEST(ContentThroughServer, BuiltCatalogueLoadsAndALabelDownloadsIntoTheCache) {
  fs::path dir = fs::temp_directory_path() / ("idlecats-content-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  backend::Settings settings;
  // Port 0 lets the system pick a free port, so the address below can be built only after Start.
  settings.port = 0;
  settings.threads = 2;
  settings.database = (dir / "server.db").string();
  settings.contentDir = std::string(IDLECATS_BINARY_DIR) + "/content";
  {
    backend::Server server(settings);
    server.Start();
    engine::Runtime runtime;
    engine::HttpClient http(runtime.mainThread(), engine::HttpDelivery::Deterministic);
    runtime.AddHook(engine::Phase::FrameStart, [&http] { http.BeginFrame(); });
    engine::AssetSystemOptions options;
    options.cacheDir = dir / "cache";
    options.io = engine::IoMode::Inline;
    options.http = &http;
    engine::AssetSystem assets(options, runtime.mainThread());

    std::string base = "http://127.0.0.1:" + std::to_string(server.port()) + "/Content/";
    auto catalog = assets.LoadCatalog(engine::RemoteCatalogAddress(base, "", "0.1.0"));
    for (int i = 0; i < 20 && !catalog->isDone(); ++i) runtime.Tick();
    ASSERT_TRUE(catalog->succeeded()) << catalog->error();
    ASSERT_TRUE(assets.hasCatalog());

    // A size above zero shows that the cache began without Demo, which gives the zero after the
    // download its meaning.
    int64_t missing = assets.DownloadSize({"Demo"});
    ASSERT_GT(missing, 0);
    auto download = assets.Download({"Demo"});
    for (int i = 0; i < 200 && !download->isDone(); ++i) runtime.Tick();
    ASSERT_TRUE(download->succeeded()) << download->error();
    EXPECT_EQ(assets.DownloadSize({"Demo"}), 0) << "every file is in the cache with its hash";
    assets.Release(download);
    assets.Release(catalog);
  }
  fs::remove_all(dir);
}

/*
 * Runs the asset demo coroutine from start to finish against the content folder of the build, with
 * an empty scratch folder as the cache. The coroutine reports through a shared result, which the
 * test polls tick by tick and then checks.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetDemo.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {
// Empty, because the test needs a component just to start the coroutine on.
struct Host : Component {};
}  // namespace

TEST(AssetDemo, MeasuresDownloadsLoadsAndInstantiatesTheBuildsContent) {
  Runtime rt{std::make_unique<FixedStepClock>(0.1)};
  ScratchDir data;
  AssetSystem assets{{data.path() / "content", IoMode::Inline, {}, nullptr}, rt.mainThread()};
  RegisterAssetDemoTemplates();
  GameObject* canvas = GameObject::Create("Canvas");
  auto* host = canvas->AddComponent<Host>();
  auto result = std::make_shared<AssetDemoResult>();
  LogCapture log;
  host->StartCoroutine(IeAssetDemo(&assets, std::string(IDLECATS_BINARY_DIR) + "/content", &canvas->transform(), result));
  // The limit turns a coroutine that never finishes into a failed assertion instead of an endless
  // loop.
  for (int i = 0; i < 100 && !result->done; ++i) rt.Tick();
  ASSERT_TRUE(result->done);
  EXPECT_EQ(result->error, "");
  EXPECT_GT(result->sizeBefore, 0);
  EXPECT_EQ(result->sizeAfter, 0);
  EXPECT_EQ(result->greeting, "Content arrived through the catalogue.\n");
  ASSERT_TRUE(result->instance);
  EXPECT_EQ(result->instance->transform().parent(), &canvas->transform());
  EXPECT_TRUE(log.Contains("bytes to download"));
  TemplateRegistry::Unregister("Popup_AssetDemo");
}

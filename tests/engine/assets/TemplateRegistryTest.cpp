/*
 * Tests building objects from named templates, both directly through TemplateRegistry and through
 * AssetSystem's asynchronous operations. The fixture registers one template that needs no content
 * and one that reads a JSON file through its address, then loads the sample catalogue from a local
 * folder. Direct instantiation can only use data that is already loaded, while the asynchronous
 * path loads it first. Instances are destroyed through the asset system, which takes effect on the
 * next tick.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "tests/engine/assets/AssetTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct PopupBody : Component {
  std::string title;
  // Recorded during Awake, so it shows whether the parent was already set at that moment and not
  // merely afterwards.
  bool awokeUnderParent = false;
  void Awake() override { awokeUnderParent = transform().parent() != nullptr; }
};

class TemplateTest : public ::testing::Test {
 protected:
  TemplateTest() {
    TemplateRegistry::Register("Popup_Test", [](Transform* parent) {
      GameObject* go = GameObject::Create("built", parent);
      GameObject::Create("Frame", &go->transform());
      go->AddComponent<PopupBody>();
      return go;
    });
    TemplateRegistry::Register("Popup_WithData", "Entity_Test", [](Transform* parent, const nlohmann::json& data) {
      GameObject* go = GameObject::Create("built", parent);
      go->AddComponent<PopupBody>()->title = data["sheets"][0]["name"].get<std::string>();
      return go;
    });
    auto op = assets.LoadCatalog(content.served.path().string());
    EXPECT_TRUE(TickUntilDone(rt, op));
  }
  // The registry is static and outlives the fixture, so the names are removed here and every test
  // can register them afresh.
  ~TemplateTest() override {
    TemplateRegistry::Unregister("Popup_Test");
    TemplateRegistry::Unregister("Popup_WithData");
  }

  Runtime rt{std::make_unique<FixedStepClock>(0.1)};
  SampleContent content;
  ScratchDir data;
  // No HTTP client is given, because the catalogue and its files come from a folder on disk.
  AssetSystem assets{{data.path() / "content", IoMode::Inline, {}, nullptr}, rt.mainThread()};
  GameObject* canvas = GameObject::Create("Canvas");
};

TEST_F(TemplateTest, InstantiatesByNameUnderAParentAtAWorldPlace) {
  canvas->transform().SetPosition({10, 0, 0});
  // The position is in world space: with the canvas at x = 10, a world x of 12 becomes a local x
  // of 2. The object also takes the template's name in place of "built".
  GameObject* a = TemplateRegistry::Instantiate("Popup_Test", &canvas->transform(), Vector3{12, 3, 0});
  GameObject* b = TemplateRegistry::Instantiate("Popup_Test", &canvas->transform());
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->name(), "Popup_Test");
  EXPECT_EQ(a->transform().parent(), &canvas->transform());
  EXPECT_TRUE(a->GetComponent<PopupBody>()->awokeUnderParent);
  EXPECT_EQ(a->transform().localPosition().x, 2);
  EXPECT_EQ(b->transform().position().x, 0) << "the origin by default";
  EXPECT_NE(a->transform().Find("Frame"), nullptr);
  EXPECT_TRUE(a->activeInHierarchy());
}

TEST_F(TemplateTest, AnUnknownNameGivesNothing) {
  LogCapture log;
  EXPECT_EQ(TemplateRegistry::Instantiate("Popup_Nope"), nullptr);
  EXPECT_TRUE(log.Contains("Popup_Nope"));
  // Finishes at once, without a tick, because there is nothing to load for an unknown name.
  auto op = assets.InstantiateAsync("Popup_Nope", &canvas->transform());
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->succeeded());
  EXPECT_EQ(op->result(), nullptr);
}

TEST_F(TemplateTest, AsyncInstantiationByAddressUnderAParentAndRelease) {
  auto op = assets.InstantiateAsync("Popup_Test", &canvas->transform(), Vector3{0, 0, 300});
  ASSERT_TRUE(TickUntilDone(rt, op));
  ASSERT_TRUE(op->succeeded()) << op->error();
  // A Ref turns false once its object is destroyed, so it can be tested after the tick, when a raw
  // pointer would dangle.
  Ref<GameObject> instance = op->result();
  EXPECT_EQ(instance->transform().parent(), &canvas->transform());
  EXPECT_EQ(instance->transform().position().z, 300);

  GameObject* stranger = GameObject::Create("stranger");
  EXPECT_FALSE(assets.ReleaseInstance(stranger)) << "only its own instances";
  EXPECT_TRUE(assets.ReleaseInstance(instance.get()));
  // The object still exists until the frame ends, yet a second release already reports false.
  EXPECT_FALSE(assets.ReleaseInstance(instance.get()));
  rt.Tick();
  EXPECT_FALSE(instance) << "destroyed at the end of the frame";
  EXPECT_TRUE(Ref<GameObject>(stranger));
}

TEST_F(TemplateTest, ATemplateWithAContentFileGetsItsData) {
  EXPECT_EQ(TemplateRegistry::Instantiate("Popup_WithData"), nullptr) << "its file is not loaded yet";
  auto op = assets.InstantiateAsync("Popup_WithData", &canvas->transform());
  ASSERT_TRUE(TickUntilDone(rt, op));
  ASSERT_TRUE(op->succeeded()) << op->error();
  EXPECT_EQ(op->result()->GetComponent<PopupBody>()->title, "main");
  // Works without waiting now, because the earlier asynchronous call left the JSON loaded.
  GameObject* again = TemplateRegistry::Instantiate("Popup_WithData", &canvas->transform());
  ASSERT_NE(again, nullptr) << "loaded once, kept for later instances";
  EXPECT_EQ(again->GetComponent<PopupBody>()->title, "main");

  auto viaRelease = assets.InstantiateAsync("Popup_Test");
  ASSERT_TRUE(TickUntilDone(rt, viaRelease));
  Ref<GameObject> made = viaRelease->result();
  // Releasing the operation also destroys the instance it made, with no call to ReleaseInstance.
  assets.Release(viaRelease);
  rt.Tick();
  EXPECT_FALSE(made);
}

TEST_F(TemplateTest, AParentGoneBeforeTheDataArrivedFailsTheInstance) {
  GameObject* parent = GameObject::Create("Doomed");
  auto op = assets.InstantiateAsync("Popup_WithData", &parent->transform());
  // Destroyed while the data is still pending. The operation must fail with a reason instead of
  // creating the popup without its parent.
  GameObject::Destroy(parent);
  ASSERT_TRUE(TickUntilDone(rt, op));
  EXPECT_FALSE(op->succeeded());
  EXPECT_NE(op->error().find("parent is gone"), std::string::npos) << op->error();
}

}  // namespace

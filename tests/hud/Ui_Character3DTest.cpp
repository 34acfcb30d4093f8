// The character preview: the equipped costume's model with its sword under the preview's parent, loaded
// again on a costume change, the old model given back.

#include <gtest/gtest.h>

#include "tests/ui/PopupTestScene.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/TemplateRegistry.h"
#include "ui/SwordPos.h"
#include "hud/Ui_Character3D.h"

namespace {

// Checks the character preview from loading to reload. Activating the preview loads the costume
// model under its tr transform, turned by 180 degrees, and hangs the sword on the model's SwordPos
// point; a PlayerCostume event then swaps the model for a new one. The fixture provides an asset
// system and simple templates for the two keys, but only where none are registered yet, so the
// test works with the game's own models as well as with these.
class Ui_Character3DTest : public PopupScene {
 protected:
  void SetUp() override {
    PopupScene::SetUp();
    // Built after the base set-up because it uses that scene's folder and main thread; TearDown
    // releases it before the base goes down for the same reason.
    assets_ = std::make_unique<engine::AssetSystem>(
        engine::AssetSystemOptions{dir_ / "content", engine::IoMode::Inline, {}, nullptr}, rt_->mainThread());
    for (const char* key : {kCostume, kSword})
      if (!engine::TemplateRegistry::Contains(key)) {
        // Remembers which keys were added here, so that TearDown removes those and leaves
        // templates registered elsewhere in place.
        registered_.push_back(key);
        engine::TemplateRegistry::Register(key, [key](engine::Transform* parent) {
          engine::GameObject* go = engine::GameObject::Create(key, parent);
          // Compared as strings, since comparing two char pointers would compare addresses. Only
          // the costume gets a hand, the point where the sword is attached.
          if (std::string(key) == kCostume) {
            engine::GameObject* hand = engine::GameObject::Create("Hand", &go->transform());
            go->AddComponent<SwordPos>()->SwordTr = &hand->transform();
          }
          return go;
        });
      }
  }
  void TearDown() override {
    for (const char* key : registered_) engine::TemplateRegistry::Unregister(key);
    assets_.reset();
    PopupScene::TearDown();
  }
  static constexpr const char* kCostume = "cha_costume_1000";
  static constexpr const char* kSword = "cha_sword_1000";
  std::unique_ptr<engine::AssetSystem> assets_;
  std::vector<const char*> registered_;
};

TEST_F(Ui_Character3DTest, ThePreviewShowsTheCostumeWithItsSwordAndReloadsOnACostumeChange) {
  engine::GameObject* go = engine::GameObject::Create("Preview");
  go->SetActive(false);
  engine::GameObject* holder = engine::GameObject::Create("tr", &go->transform());
  // tr has to be set before activation, because the preview loads its model under it.
  auto* preview = go->AddComponent<Ui_Character3D>();
  preview->tr = &holder->transform();
  go->SetActive(true);
  Seconds(0.1);
  ASSERT_EQ(holder->transform().childCount(), 1);
  engine::Transform* model = holder->transform().GetChild(0);
  EXPECT_EQ(model->gameObject()->name(), kCostume);
  EXPECT_NEAR(model->localEulerAngles().y, 180, 0.01f);
  // The model's own sword point (the game's model when the composed game registered one, else ours).
  auto* pos = model->gameObject()->GetComponentInChildren<SwordPos>();
  ASSERT_NE(pos, nullptr);
  engine::Transform* hand = pos->SwordTr.get();
  ASSERT_NE(hand, nullptr);
  ASSERT_GE(hand->childCount(), 1);
  // The sword is looked for as the last child, since a model may already have other objects under
  // its hand.
  EXPECT_EQ(hand->GetChild(hand->childCount() - 1)->gameObject()->name(), kSword);
  // The sword is a separate object and has to be on the preview's layer itself.
  EXPECT_EQ(hand->GetChild(hand->childCount() - 1)->gameObject()->layer(), Ui_Character3D::kUi3DLayer);
  // The id is kept, not the pointer: the model is given back on the reload, and its address may no
  // longer be valid or may be used again.
  const engine::ObjectId first = model->gameObject()->id();

  bus->PlayerCostume.Invoke();
  Seconds(0.1);
  // One child, not two: the reload must remove the old model as well as add the new one.
  ASSERT_EQ(holder->transform().childCount(), 1) << "the old model went back";
  EXPECT_NE(holder->transform().GetChild(0)->gameObject()->id(), first);
}

}  // namespace

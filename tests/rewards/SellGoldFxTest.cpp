// The coins of an equipment sale on the booted game screen: they burst at the slot machine's spin button
// and, half a second later, all fly at once into the gold label's coin, or to the gold counter when the
// label shows none; a burst with no coins left moves nothing; power saving shows none.

#include <gtest/gtest.h>

#include <cmath>

#include "combat/StatData.h"
#include "economy/SlotMachineManager.h"
#include "foundation/DataSoManager.h"
#include "engine/camera/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "rewards/SellGoldFx.h"
#include "tests/ui/ShellTestScene.h"
#include "ui/CameraSystem.h"
#include "ui/CanvasSystem.h"
#include "ui/PowerSavingMode.h"
#include "ui/RectAnchorExtensions.h"

namespace {

class SellGoldFxTest : public ShellAssetScene {
 protected:
  void TearDown() override {
    ShellAssetScene::TearDown();
    // The booted hero's stats live in the shared data holder: later tests start from none.
    *DataSoManager::Load(DataSoManager::kPath)->StatData = StatData();
    PowerSavingMode::isPowerSaving = false;
  }
  SellGoldFx* Sale() {
    SlotMachineManager* machine = SlotMachineManager::Instance();
    if (!machine) return nullptr;
    machine->GetReward(2);
    engine::GameObject* go = machine->sellGoldFx.get();
    rt_->Tick();  // the burst throws its coins in its first update
    return go ? go->GetComponent<SellGoldFx>() : nullptr;
  }
  static engine::Vector2 OnScreen(engine::Vector3 world) {
    const engine::Vector3 s = CameraSystem::Instance()->mainCamera->perspective().WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  static engine::Vector2 ScreenCentre(engine::RectTransform& rect) {
    return engine::RectTransformUtility::WorldToScreenPoint(nullptr, RectAnchorExtensions::WorldCentre(rect));
  }
};

TEST_F(SellGoldFxTest, ASalesCoinsBurstAtTheSpinButtonAndAllFlyAtOnceIntoTheGoldLabel) {
  SellGoldFx* fx = Sale();
  ASSERT_NE(fx, nullptr);
  const auto* spin = static_cast<engine::RectTransform*>(&SlotMachineManager::Instance()->slotBtn->transform());
  const engine::Vector2 button = ScreenCentre(*const_cast<engine::RectTransform*>(spin));
  EXPECT_NEAR(OnScreen(fx->transform().position()).x, button.x, 2);
  EXPECT_NEAR(OnScreen(fx->transform().position()).y, button.y, 2);
  const int coins = fx->ps->particleCount();
  ASSERT_GT(coins, 0);
  Seconds(0.45);
  EXPECT_EQ(fx->launched(), 0) << "they wait half a second";
  Seconds(0.1);
  EXPECT_EQ(fx->launched(), coins) << "then all fly together";
  EXPECT_FALSE(SlotMachineManager::Instance()->SellGoldFxDone());
  engine::Vector2 label;
  ASSERT_TRUE(GoldFx::FindTargetScreenPoint(nullptr, label));
  Seconds(1.1);
  EXPECT_TRUE(fx->landed());
  EXPECT_TRUE(SlotMachineManager::Instance()->SellGoldFxDone());
  EXPECT_NEAR(OnScreen(fx->currentTarget()).x, label.x, 1);
  EXPECT_NEAR(OnScreen(fx->currentTarget()).y, label.y, 1);
  EXPECT_EQ(fx->ps->particleCount(), 0) << "every coin landed";
}

TEST_F(SellGoldFxTest, WithoutTheLabelsCoinTheyFlyToTheGoldCounterAndABurstWithoutCoinsMovesNothing) {
  engine::Text* gold = Admin::Instance()->tmpsDic.at(GoldFx::kGoldLabelKey).get();
  gold->SetText("123");  // no inline coin
  SellGoldFx* fx = Sale();
  ASSERT_NE(fx, nullptr);
  const engine::Vector2 counter = ScreenCentre(*CanvasSystem::Instance()->goldUiPos);
  EXPECT_NEAR(OnScreen(fx->currentTarget()).x, counter.x, 1);
  EXPECT_NEAR(OnScreen(fx->currentTarget()).y, counter.y, 1);

  Seconds(2);
  SellGoldFx* empty = Sale();
  ASSERT_NE(empty, nullptr);
  empty->ps->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  Seconds(1);
  EXPECT_EQ(empty->launched(), 0);
  EXPECT_TRUE(SlotMachineManager::Instance()->SellGoldFxDone()) << "nothing to wait for";
}

TEST_F(SellGoldFxTest, PowerSavingShowsNoCoins) {
  PowerSavingMode::isPowerSaving = true;
  EXPECT_EQ(SellGoldFx::Spawn({100, 100}), nullptr);
  PowerSavingMode::isPowerSaving = false;
  EXPECT_NE(SellGoldFx::Spawn({100, 100}), nullptr);
}

}  // namespace

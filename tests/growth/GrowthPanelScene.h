#pragma once
// The growth panel's tests' scene: the booted game with the growth manager ready, the step choice back at
// one step afterwards, and the wallet and pointer helpers the panel tests share.

#include "engine/ui/UiSystem.h"
#include "foundation/GoodsManager.h"
#include "growth/GrowthPanel.h"
#include "growth/UpgradeManager.h"
#include "tests/ui/ShellTestScene.h"

class GrowthPanelScene : public ShellScene {
 protected:
  void SetUp() override {
    ShellScene::SetUp();
    Dev::upgradeValueType = Dev::UpgradeValueType::A;
    upgrades = UpgradeManager::Instance();
    ASSERT_TRUE(TickUntil([this] { return upgrades->isInit; }, 3));
  }
  void TearDown() override {
    Dev::upgradeValueType = Dev::UpgradeValueType::A;
    if (upgrades) upgrades->PopUpFullUpgradeMenu = PopUp_Full_Upgrade_Menu::Reinforce;
    ShellScene::TearDown();
  }
  void SetGoods(Dev::RewardType type, double amount) {
    GoodsManager::Instance()->goodsDatas[static_cast<size_t>(type)].SetValue(BigDouble(amount));
  }
  double Held(Dev::RewardType type) { return GoodsManager::Instance()->GetGoodsValue(type).ToDouble(); }
  // The panel opened by a tap on the HUD's growth button; null when it did not open.
  GrowthPanel* OpenPanel() {
    Tap("Growth");
    rt_->Tick();
    GrowthPanel* panel = engine::FindObjectOfType<GrowthPanel>();
    return panel && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
  }
  // A tap through the pointer, then one frame.
  void Click(engine::Component* target) {
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(engine::EventSystem::Click(*target));
    rt_->Tick();
  }

  UpgradeManager* upgrades = nullptr;
};

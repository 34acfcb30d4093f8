#pragma once
// The upgrade screen's tests' scene: the booted game with the growth manager ready, the step choice and the
// shown tab back at their first values afterwards, and the wallet, pointer and tab helpers the tests share.

#include "engine/ui/UiSystem.h"
#include "foundation/GoodsManager.h"
#include "growth/BtnSetAsLastSibling_Growth.h"
#include "growth/PopUp_Full_Upgrade.h"
#include "growth/UpgradeManager.h"
#include "tests/ui/ShellTestScene.h"

class UpgradeScreenScene : public ShellScene {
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
  // The screen opened by a tap on the HUD's growth button; null when it did not open.
  PopUp_Full_Upgrade* OpenPanel() {
    Tap("Growth");
    rt_->Tick();
    PopUp_Full_Upgrade* panel = engine::FindObjectOfType<PopUp_Full_Upgrade>();
    return panel && panel->gameObject()->activeInHierarchy() ? panel : nullptr;
  }
  // A tap through the pointer, then one frame.
  void Click(engine::Component* target) {
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(engine::EventSystem::Click(*target));
    rt_->Tick();
  }

  // The screen's tab button for `menu`.
  static BtnSetAsLastSibling_Upgrade_Active* Tab(const PopUp_Full_Upgrade* panel, PopUp_Full_Upgrade_Menu menu) {
    return panel ? dynamic_cast<BtnSetAsLastSibling_Upgrade_Active*>(panel->TabButton(menu)) : nullptr;
  }

  UpgradeManager* upgrades = nullptr;
};

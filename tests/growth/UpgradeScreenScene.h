#pragma once
// The upgrade screen's tests' scene: the booted game with the growth manager ready, the step choice and the
// shown tab back at their first values afterwards, and the wallet, pointer and tab helpers the tests share.

#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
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

  // Holds `button` three seconds through the pointer, then releases it: the times of the level changes
  // `level` reads, from the press; the level stays once released.
  template <class Level>
  std::vector<double> HoldAndTime(engine::Component& button, Level level) {
    const engine::Vector2 at = engine::EventSystem::ScreenCenterOf(static_cast<engine::RectTransform&>(button.transform()));
    auto& gestures = engine::UiSystem::Get().gestures();
    std::vector<double> buys;
    int lv = level();
    const double start = engine::Time::time();
    gestures.Press(at);
    for (int frame = 0; frame < 60 * 3; ++frame) {
      rt_->Tick();
      if (level() != lv) {
        lv = level();
        buys.push_back(engine::Time::time() - start);
      }
    }
    gestures.Release(at);
    rt_->Tick();
    const int held = level();
    Seconds(1);
    EXPECT_EQ(level(), held) << "no purchase after the release";
    return buys;
  }
  // A hold buys at once, then after 1.0, 0.7, 0.4 and 0.1 s and every 0.05 s (each plus the skipped frame).
  static void ExpectHoldCadence(const std::vector<double>& buys) {
    ASSERT_GE(buys.size(), 8u);
    const double expected[] = {0, 1.0, 1.7, 2.1, 2.2};
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(buys[i] - buys[0], expected[i], 0.1) << "buy " << i;
    for (size_t i = 5; i < buys.size(); ++i) EXPECT_NEAR(buys[i] - buys[i - 1], 0.05 + 1.0 / 60, 0.02) << "buy " << i;
  }
  // The screen's tab button for `menu`.
  static BtnSetAsLastSibling_Upgrade_Active* Tab(const PopUp_Full_Upgrade* panel, PopUp_Full_Upgrade_Menu menu) {
    return panel ? dynamic_cast<BtnSetAsLastSibling_Upgrade_Active*>(panel->TabButton(menu)) : nullptr;
  }

  UpgradeManager* upgrades = nullptr;
};

/*
 * Shows floating combat texts through UIEffectUtil and checks what appears under the canvas's
 * damage text anchor. A world point is derived from a wanted screen pixel, the text is taken from
 * its pool and placed, and the anchored position is compared with that pixel measured from the
 * screen's centre. The tests also cover the return to the pool, the two power saving switches and
 * a damage type that has no pool. They find the newest text as the anchor's last child, so they
 * rely on each shown text being placed last.
 */
#include "combat/UIEffectUtil.h"

#include <gtest/gtest.h>

#include <optional>

#include "combat/CombatTemplates.h"
#include "combat/DamageText.h"
#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/PoolSoManager.h"
#include "foundation/PoolingSystem.h"
#include "tests/foundation/GameDeviceFixture.h"
#include "ui/CanvasSystem.h"
#include "ui/PowerSavingMode.h"

namespace {

class FloatingNumbersTest : public GameDeviceFixture {
 protected:
  // The canvas gets the same 1920 x 1080 size as the screen, so one anchored unit equals one pixel
  // in the expected positions. The templates are registered and the UI pool's parent is set before
  // the pools are initialized.
  void SetUp() override {
    GameDeviceFixture::SetUp();
    engine::Screen::SetResolution(1920, 1080);
    engine::GameObject* cameraGo = engine::GameObject::Create("Main Camera");
    cameraGo->SetTag("MainCamera");
    camera = cameraGo->AddComponent<engine::Camera>();
    canvases = engine::GameObject::Create("CanvasSystem")->AddComponent<CanvasSystem>();
    engine::GameObject* canvasGo = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvasGo->AddComponent<engine::Canvas>()->UpdateForScreen({1920, 1080}, std::nullopt);
    canvases->canvas = &canvasGo->transform();
    canvases->DamageTextAnchor = &engine::GameObject::Create<engine::RectTransform>("DamageTextAnchor", &canvasGo->transform())->transform();
    pools = engine::GameObject::Create("PoolingSystem")->AddComponent<PoolingSystem>();
    pools->uiPoolTransform = &engine::GameObject::Create("UiPools")->transform();
    CombatTemplates::Register();
    PoolSoManager::Load(PoolSoManager::kPath)->Initialization();
    engine::PlayerPrefs::SetBool("Setting_PowerSaving", true);  // low-spec mode off: numbers shown
  }
  // The sleep screen flag is static and the power saving test ends with it set, so it must be
  // cleared for the tests that follow.
  void TearDown() override {
    PowerSavingMode::isPowerSaving = false;
    GameDeviceFixture::TearDown();
  }

  // Counts active children only: a text that is switched off no longer counts as shown, even if it
  // is still parented to the anchor.
  size_t Shown() const {
    size_t n = 0;
    for (const engine::Transform* child : canvases->DamageTextAnchor->children())
      if (child->gameObject()->activeSelf()) ++n;
    return n;
  }
  // Returns null when the anchor is empty. The cast holds only as long as everything under the
  // anchor has a RectTransform.
  engine::RectTransform* Last() const {
    const auto& children = canvases->DamageTextAnchor->children();
    return children.empty() ? nullptr : static_cast<engine::RectTransform*>(children.back());
  }
  // The point lies at depth 10 from the camera and projects back to the same pixel.
  engine::Vector3 WorldAtScreen(float x, float y) const { return camera->ScreenToWorldPoint({x, y, 10}); }

  engine::Camera* camera = nullptr;
  CanvasSystem* canvases = nullptr;
  PoolingSystem* pools = nullptr;
};

TEST_F(FloatingNumbersTest, NumbersComeFromTheirKindsPoolKeyPlacedOverTheWorldPoint) {
  // Anchored positions count from the centre of the screen, so each expected value is the pixel
  // minus (960, 540): (480, 810) becomes (-480, 270).
  struct Case {
    Dev::DamageType type;
    float sx, sy;
    engine::Vector2 anchored;
  } cases[] = {
      {Dev::DamageType::Normal, 960, 540, {0, 0}},
      {Dev::DamageType::Cri, 0, 0, {-960, -540}},
      {Dev::DamageType::SCri, 1920, 1080, {960, 540}},
      {Dev::DamageType::SSCri, 480, 810, {-480, 270}},
  };
  for (const Case& c : cases) {
    UIEffectUtil::ShowDamageText("1.23K", WorldAtScreen(c.sx, c.sy), static_cast<int>(c.type));
    engine::RectTransform* shown = Last();
    ASSERT_NE(shown, nullptr);
    // The pool key is the prefix plus the type's name, and the shown object carries the same name.
    const std::string key = "DamageTextUI_" + Dev::ToString(c.type);
    EXPECT_EQ(shown->gameObject()->name(), key);
    EXPECT_NEAR(shown->anchoredPosition().x, c.anchored.x, 0.5f) << key;
    EXPECT_NEAR(shown->anchoredPosition().y, c.anchored.y, 0.5f) << key;
    EXPECT_EQ(shown->gameObject()->GetComponent<DamageTextUI>()->thisTmpPro->text(), "1.23K");
  }
  EXPECT_EQ(Shown(), 4u);
  // Each returns to its pool after its delay and is handed out again for the next hit of its kind.
  rt_->TickFor(1.0);
  EXPECT_EQ(Shown(), 0u);
  // All four texts have gone back by now, so exactly one active child means that only the
  // requested kind was handed out.
  UIEffectUtil::ShowDamageText("7", WorldAtScreen(960, 540), static_cast<int>(Dev::DamageType::SSCri));
  EXPECT_EQ(Shown(), 1u);
  EXPECT_EQ(Last()->gameObject()->name(), "DamageTextUI_SSCri");
}

TEST_F(FloatingNumbersTest, PowerSavingSkipsNumbersAndTheDeathMarkButNotStatusTexts) {
  // The sleep screen saves power whatever the switch says. A stored true on the switch means
  // numbers are shown, and an absent key counts as false, so it saves power too.
  struct Case {
    bool sleepScreen;
    std::optional<bool> lowSpecSwitch;  // none: the key is absent
    bool saving;
  } cases[] = {{false, true, false}, {false, false, true}, {false, std::nullopt, true}, {true, true, true}};
  for (const Case& c : cases) {
    PowerSavingMode::isPowerSaving = c.sleepScreen;
    if (c.lowSpecSwitch) engine::PlayerPrefs::SetBool("Setting_PowerSaving", *c.lowSpecSwitch);
    else engine::PlayerPrefs::DeleteKey("Setting_PowerSaving");
    EXPECT_EQ(PowerSavingMode::PowerSaving(), c.saving);
    // No frames run inside this loop, so texts from earlier cases stay up. Each case therefore
    // compares differences, not totals.
    const size_t before = Shown();
    UIEffectUtil::ShowDamageText("5", WorldAtScreen(960, 540), 0);
    UIEffectUtil::ShowInstantDeathText(WorldAtScreen(960, 540));
    // Two stands for the damage number and the death mark. The status text then adds one in every
    // case, saving or not.
    EXPECT_EQ(Shown() - before, c.saving ? 0u : 2u);
    UIEffectUtil::ShowStatusText(Dev::StatusType::Evade, "회피성공", WorldAtScreen(960, 540));
    EXPECT_EQ(Shown() - before, c.saving ? 1u : 3u);
    EXPECT_EQ(Last()->gameObject()->name(), "StatusTextUI_Evade");
    EXPECT_EQ(Last()->localScale().x, 1);  // StatusTextUI.Init: scale 1, white
  }
}

TEST_F(FloatingNumbersTest, ADamageTypeOutsideTheEnumIsLoggedAndShowsNothing) {
  engine::LogCapture log;
  // There is no enum name for 9, so the number itself ends up in the key that is logged.
  UIEffectUtil::ShowDamageText("5", WorldAtScreen(960, 540), 9);
  EXPECT_EQ(Shown(), 0u);
  EXPECT_TRUE(log.Contains("DamageTextUI_9"));
}

}  // namespace

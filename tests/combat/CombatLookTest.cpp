// What the battle's feedback looks like: four targets taking a hit of every tier (one mid hit-flash), the
// instant-death mark, an HP bar, the hero's evade text and a projectile in flight, drawn off-screen into
// combat_look.png in the build folder (the README shows a copy from docs/).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <set>
#include <string>

#include "combat/CombatTemplates.h"
#include "combat/MonsterHpBar.h"
#include "combat/MoveFx.h"
#include "combat/SkillController.h"
#include "combat/UIEffectUtil.h"
#include "engine/base/PlayerPrefs.h"
#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "foundation/FormatHelper.h"
#include "foundation/PoolSoManager.h"
#include "foundation/PoolingSystem.h"
#include "tests/foundation/GameDeviceFixture.h"
#include "ui/CanvasSystem.h"
#include "ui/FxUtility.h"

namespace {

class CombatLookTest : public GameDeviceFixture {
 protected:
  void TearDown() override {
    engine::UiSystem::Get().SetRenderer(nullptr);
    GameDeviceFixture::TearDown();
  }

  engine::SpriteRenderer* Body(const std::string& name, engine::Vector3 at, engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* body = go->AddComponent<engine::SpriteRenderer>();
    body->sprite = name;
    body->size = size;
    return body;
  }
};

TEST_F(CombatLookTest, HitsOfEveryTierWithTheirNumbersBarsAndAProjectileInFlight) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  std::string error;
  std::shared_ptr<engine::SdlRenderer> shot(engine::SdlRenderer::CreateOffscreen({1920, 1080}, &error));
  if (!shot) GTEST_SKIP() << error;
  engine::Screen::SetResolution(1920, 1080);
  engine::UiSystem& ui = engine::UiSystem::Get();
  ui.SetFieldCameraProvider([]() -> std::optional<engine::PerspectiveCamera> {
    if (engine::Camera* main = engine::Camera::main()) return main->perspective();
    return std::nullopt;
  });

  // The battle camera, a little above and behind the field.
  engine::GameObject* cameraGo = engine::GameObject::Create("Main Camera");
  cameraGo->SetTag("MainCamera");
  cameraGo->AddComponent<engine::Camera>();
  cameraGo->transform().SetPosition({0, 3, -8.5f});
  cameraGo->transform().SetEulerAngles({14, 0, 0});

  // The canvas with the layers the numbers and bars sit on, and the pools holding their templates.
  auto* canvases = engine::GameObject::Create("CanvasSystem")->AddComponent<CanvasSystem>();
  engine::GameObject* canvasGo = engine::GameObject::Create<engine::RectTransform>("Canvas");
  canvasGo->AddComponent<engine::Canvas>();
  canvases->canvas = &canvasGo->transform();
  auto layer = [&](const char* name) {
    auto* rect = static_cast<engine::RectTransform*>(
        &engine::GameObject::Create<engine::RectTransform>(name, &canvasGo->transform())->transform());
    rect->SetAnchor(engine::AnchorPreset::StretchAll);
    rect->SetSizeDelta({0, 0});
    return rect;
  };
  canvases->hpHpBarTf = layer("HpBarTf");
  canvases->DamageTextAnchor = layer("DamageTextAnchor");
  auto* pools = engine::GameObject::Create("PoolingSystem")->AddComponent<PoolingSystem>();
  pools->uiPoolTransform = &engine::GameObject::Create("UiPools")->transform();
  CombatTemplates::Register();
  PoolSoManager::Load(PoolSoManager::kPath)->Initialization();
  engine::PlayerPrefs::SetBool("Setting_PowerSaving", true);
  rt_->Tick();

  // The hero, four targets and their hits.
  Body("Hero", {-7, 0, 0}, {1.6f, 2.0f});
  const Dev::DamageType tiers[] = {Dev::DamageType::Normal, Dev::DamageType::Cri, Dev::DamageType::SCri,
                                   Dev::DamageType::SSCri};
  const double damage[] = {987, 2468, 13579, 2.5e16};
  for (int i = 0; i < 4; ++i) {
    const engine::Vector3 at{-3.0f + 3.2f * static_cast<float>(i), 0, 2};
    engine::SpriteRenderer* target = Body("Slime_" + Dev::ToString(tiers[i]), at, {1.6f, 1.6f});
    target->materials.push_back({"Slime_FeedAtk", engine::SpriteMaterial::Blend::Overlay, {1, 1, 1, 0.004f}, {}});
    if (i == 2) FxUtility::ApplyAlphaEffect(target, "FeedAtk", 1, 0.1f, 0.004f, 0.25f);
    UIEffectUtil::ShowDamageText(FormatHelper::Format(BigDouble(damage[i]), 2, true), at + engine::Vector3{0, 2.2f, 0},
                                 static_cast<int>(tiers[i]));
  }
  UIEffectUtil::ShowInstantDeathText({6.6f, 3.4f, 2});
  UIEffectUtil::ShowStatusText(Dev::StatusType::Evade, "회피성공", {-7, 2.6f, 0});

  // An HP bar over the critical target, at 60 %.
  engine::GameObject* barGo = pools->UiInstantiate(MonsterHpBar::kKey);
  ASSERT_NE(barGo, nullptr);
  barGo->transform().SetParent(canvases->hpHpBarTf.get(), false);
  static_cast<engine::RectTransform&>(barGo->transform()).SetAnchoredPosition(UIEffectUtil::AnchoredPosition({0.2f, 1.75f, 2}));
  barGo->GetComponent<MonsterHpBar>()->gaugeImg->SetFillAmount(0.6f);
  barGo->SetActive(true);

  // A cat's projectile on its way from the hero's side toward the last target.
  engine::GameObject* projectile = engine::GameObject::Create("Skill_Projectile");
  projectile->SetActive(false);
  projectile->transform().SetPosition({-5, 1.2f, 0.5f});
  auto* skill = projectile->AddComponent<SkillController>();
  skill->targetDir = {6.6f, 1.2f, 2};
  projectile->AddComponent<MoveFx_LinearMovement>()->_spd = 6;
  auto* look = projectile->AddComponent<engine::SpriteRenderer>();
  look->sprite = "Skill_Projectile";
  look->size = {0.7f, 0.7f};
  projectile->SetActive(true);
  skill->Init();

  rt_->TickFor(0.08);  // the flash is at its height, the projectile on its way, the numbers still up
  EXPECT_GT(projectile->transform().position().x, -5.0f);
  ui.SetRenderer(shot);
  ui.RenderFrame();
  const std::string png = std::string(IDLECATS_BINARY_DIR) + "/combat_look.png";
  ASSERT_EQ(shot->SaveScreenshot(png), "");

  SDL_Surface* loaded = IMG_Load(png.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(s, nullptr);
  std::set<uint32_t> colours;
  for (int y = 0; y < s->h; y += 5)
    for (int x = 0; x < s->w; x += 5)
      colours.insert(static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x]);
  SDL_FreeSurface(s);
  EXPECT_GT(colours.size(), 20u) << "a drawn scene, not an empty frame";
}

}  // namespace

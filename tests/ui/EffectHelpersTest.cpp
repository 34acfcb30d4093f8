// The shared effect helpers (particle replays on the caller's tween slot, the result-card bounce, the image
// fade) and the mission pointer over the button of the mission pointed at.

#include <gtest/gtest.h>

#include <cmath>

#include "PopupTestScene.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "rewards/MissionPointerUtil.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/base/Log.h"
#include "engine/ui/UiSystem.h"
#include "ui/ClickEffectSpawner.h"
#include "ui/FxUtility.h"
#include "hud/Fx_indicatePointer.h"

namespace {

// Plays the effect helpers and the mission pointer in a popup scene, moves time on with Seconds
// and reads the state they leave. The particle and image helpers keep their tween in a TweenSlot
// the test owns, so the result of a second call depends on what the slot already holds. The
// pointer tests set up buttons by mission type, raise the bus's MissionPointer event and gather
// the pointers on show. Components that act on being enabled are given their fields while their
// object is inactive, then switched on.
class EffectHelpersTest : public PopupScene {
 protected:
  // At 50 particles a second, 0.2 s of play yields about ten, so a short wait is enough to tell a
  // running system from a cleared one.
  engine::ParticleSystem* Particles(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->rateOverTime = 50;
    return ps;
  }
};

TEST_F(EffectHelpersTest, AnUpgradeEffectRunsItsTimeThenClearsAndReplaysTheFirstCallsSequence) {
  engine::ParticleSystem* first = Particles("First");
  engine::ParticleSystem* second = Particles("Second");
  TweenSlot slot;
  FxUtility::PlayUpgradeFx(first, slot, false, 0.3f);
  ASSERT_TRUE(slot.has_value());
  // 0.2 s lies inside the 0.3 s run and the second wait brings the total to 0.4 s, so the timer is
  // read on both sides with 0.1 s to spare.
  Seconds(0.2);
  EXPECT_TRUE(first->isEmitting());
  EXPECT_GT(first->particleCount(), 0);
  Seconds(0.2);
  EXPECT_FALSE(first->isPlaying()) << "stopped and cleared after 0.3 s";
  EXPECT_EQ(first->particleCount(), 0);

  // The slot's sequence was built with the first system: a later call with another one replays it.
  FxUtility::PlayUpgradeFx(second, slot, false, 0.3f);
  // Started by hand so that the replayed sequence is sure to have a running system to stop; one
  // already stopped would pass the check below without proving anything.
  first->Play();
  Seconds(0.4);
  EXPECT_FALSE(first->isPlaying()) << "the first call's system is the one the sequence clears";
  // 0.4 s is past the timer, so this system would have stopped too had the sequence been rebuilt
  // around it.
  EXPECT_TRUE(second->isPlaying());
}

TEST_F(EffectHelpersTest, StopFxEmptiesItsSlotSoTheNextPlayBuildsAnew) {
  engine::ParticleSystem* ps = Particles("Loop");
  TweenSlot slot;
  FxUtility::StopFx(ps, slot);
  EXPECT_FALSE(slot.has_value()) << "an empty slot only stops the particles";
  FxUtility::PlayandRoopFx(ps, slot, false);
  ASSERT_TRUE(slot.has_value());
  // StopFx empties the slot, so a copy of the handle is kept: it shows the old tween ending and is
  // later compared with the new one.
  const engine::Tween built = *slot;
  Seconds(0.5);
  EXPECT_TRUE(ps->isEmitting()) << "the loop keeps running past its 0.3 s timer";
  FxUtility::StopFx(ps, slot);
  EXPECT_FALSE(slot.has_value());
  EXPECT_FALSE(built.IsActive());
  EXPECT_EQ(ps->particleCount(), 0);
  FxUtility::PlayandRoopFx(ps, slot, false);
  ASSERT_TRUE(slot.has_value());
  // A filled slot alone would not show a rebuild; the handle must also differ from the one ended
  // above.
  EXPECT_FALSE(*slot == built);
}

TEST_F(EffectHelpersTest, AnImageFlashFadesOutAndComesBackToItsColour) {
  auto* image = engine::GameObject::Create<engine::RectTransform>("Icon", canvases->canvas.get())->AddComponent<engine::Image>();
  // The start colour shares no red, green or blue value with the yellow flash, so coming back to
  // it cannot be confused with staying on the flash.
  image->SetColor(engine::Color{0.2f, 0.4f, 0.6f, 1});
  TweenSlot slot;
  FxUtility::PlayUpgradeFx(image, slot, engine::Color{1, 1, 0, 1}, true);
  // No frame has run yet: the call itself sets the flash colour, taking green from 0.4 to 1.
  EXPECT_FLOAT_EQ(image->color().g, 1);
  Seconds(0.32);
  EXPECT_NEAR(image->color().a, 0, 0.02f) << "faded after 0.1 + 0.2 s";
  // This makes 0.62 s in all. Red tells the two colours apart, 0.2 for the image's own against 1
  // for the flash, and alpha shows the image visible again.
  Seconds(0.3);
  EXPECT_NEAR(image->color().r, 0.2f, 0.01f);
  EXPECT_NEAR(image->color().a, 1, 0.01f);
}

TEST_F(EffectHelpersTest, ABouncedCardLandsAtScaleOneThenItsBackgroundFadesAndItsCallbacksRun) {
  engine::GameObject* card = engine::GameObject::Create<engine::RectTransform>("Card", canvases->canvas.get());
  auto* white = card->AddComponent<engine::CanvasGroup>();
  int fx = 0, last = 0;
  engine::Tween bounce = FxUtility::PlayBounceTween(&card->transform(), white, [&] { ++fx; }, [&] { ++last; });
  Seconds(0.5);
  EXPECT_EQ(fx, 0) << "paused until the caller plays it";
  engine::Time::SetTimeScale(0);  // independent of the game's time scale
  bounce.Restart();
  // The waits separate the stages: at 0.3 s the scale has landed, by 0.4 s the first callback has
  // run and the last has not, and by 0.9 s the last has run and the group has faded out.
  Seconds(0.3);
  EXPECT_NEAR(card->transform().localScale().x, 1, 1e-4f);
  Seconds(0.1);
  EXPECT_EQ(fx, 1);
  EXPECT_EQ(last, 0);
  Seconds(0.5);
  EXPECT_EQ(last, 1);
  EXPECT_NEAR(white->alpha(), 0, 1e-4f);
}

TEST_F(EffectHelpersTest, ADisabledColourFadeStartsAgainFromItsStartColour) {
  engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Fade", canvases->canvas.get());
  // Switched off while it is put together, so the fade has its image before activation starts it.
  go->SetActive(false);
  auto* image = go->AddComponent<engine::Image>();
  auto* fade = go->AddComponent<ImageColorTween>();
  fade->image = image;
  go->SetActive(true);
  Seconds(0.3);
  // Red must have dropped well below 1 before the switch-off, or finding it at 1 afterwards would
  // prove nothing.
  EXPECT_LT(image->color().r, 0.6f);
  go->SetActive(false);
  EXPECT_FALSE(fade->colorTween.IsActive());
  go->SetActive(true);
  // No time passes between activation and this read, so the start colour is set on enabling and
  // not by a later frame.
  EXPECT_FLOAT_EQ(image->color().r, 1);
  EXPECT_FLOAT_EQ(image->color().a, 1);
}

// ---- the mission pointer

class MissionPointerTest : public PopupScene {
 protected:
  // The object stays inactive until missionType is set, so the listener is first enabled with its
  // own type and not a default one. The position is an offset from the screen centre.
  engine::GameObject* Button(const char* name, Dev::MissionType type, engine::Vector2 at) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>(name, canvases->canvas.get());
    go->SetActive(false);
    auto& rect = static_cast<engine::RectTransform&>(go->transform());
    rect.SetSizeDelta({120, 80});
    rect.SetAnchoredPosition(at);
    go->AddComponent<IndicatorPointerListener>()->missionType = type;
    go->SetActive(true);
    return go;
  }
  // Keeps just the pointers active in the hierarchy, so one that was put away does not count even
  // if its object still exists.
  static std::vector<Fx_indicatePointer*> Pointers() {
    std::vector<Fx_indicatePointer*> out;
    for (Fx_indicatePointer* p : engine::FindObjectsOfType<Fx_indicatePointer>())
      if (p->gameObject()->activeInHierarchy()) out.push_back(p);
    return out;
  }
};

TEST_F(MissionPointerTest, APointerAppearsOnlyOverTheActiveButtonOfThatMission) {
  Button("Growth", Dev::MissionType::Growth_Atk_Lv, {-600, -300});
  engine::GameObject* hidden = Button("Chat", Dev::MissionType::Chat, {300, 200});
  hidden->SetActive(false);
  bus->MissionPointer.Invoke(Dev::MissionType::Post);
  bus->MissionPointer.Invoke(Dev::MissionType::Chat);
  Seconds(0.1);
  EXPECT_TRUE(Pointers().empty()) << "another mission, or an inactive button: nothing";

  bus->MissionPointer.Invoke(Dev::MissionType::Growth_Atk_Lv);
  Seconds(0.5);
  ASSERT_EQ(Pointers().size(), 1u);
  engine::Vector3 corners[4];
  static_cast<engine::RectTransform&>(Pointers()[0]->transform()).GetWorldCorners(corners);
  // Corners 0 and 2 are diagonal, so half their sum is the middle of the rect whatever its pivot.
  // With the screen centre at (960, 540), the button's offset of (-600, -300) gives (360, 240).
  const engine::Vector2 at = engine::RectTransformUtility::WorldToScreenPoint(nullptr, (corners[0] + corners[2]) * 0.5f);
  EXPECT_NEAR(at.x, 960 - 600, 0.5f);
  EXPECT_NEAR(at.y, 540 - 300, 0.5f);

  MissionPointerUtil::PointerPooling.Invoke();
  EXPECT_TRUE(Pointers().empty()) << "the mission's progress puts every pointer away";
}

TEST_F(MissionPointerTest, TheArrowSitsTowardTheScreenCentreAndOnThePointerAtTheCentre) {
  Button("Left", Dev::MissionType::Post, {-500, 0});
  bus->MissionPointer.Invoke(Dev::MissionType::Post);
  Seconds(0.3);
  ASSERT_EQ(Pointers().size(), 1u);
  Fx_indicatePointer* pointer = Pointers()[0];
  // The button is at x = -500, so the centre lies to its right: the arrow's offset is +100 on x
  // and 0 on y.
  EXPECT_NEAR(pointer->arrow->anchoredPosition().x, 100, 0.5f) << "100 px toward the centre";
  EXPECT_NEAR(pointer->arrow->anchoredPosition().y, 0, 0.5f);
  EXPECT_NEAR(pointer->arrow->localEulerAngles().z, 180, 0.5f);

  // Called on the pointer already placed, so Init must also replace the 100 px offset left from
  // before.
  pointer->Init({0, 0});  // at the exact centre: no direction, the arrow on the pointer
  EXPECT_NEAR(pointer->arrow->anchoredPosition().x, 0, 1e-3f);
  EXPECT_NEAR(pointer->arrow->anchoredPosition().y, 0, 1e-3f);

  ASSERT_TRUE(engine::EventSystem::Click(*pointer->thisBtn));
  EXPECT_TRUE(Pointers().empty()) << "a tap puts it away";
}

TEST_F(EffectHelpersTest, APressSpawnsTheClickEffectThereForTwoSeconds) {
  // The spawner gets its effect by name, so a bare RectTransform registered under that name is
  // enough to be found and measured.
  engine::TemplateRegistry::Register("TestClickFx", [](engine::Transform* parent) {
    return engine::GameObject::Create<engine::RectTransform>("TestClickFx", parent);
  });
  // Capturing starts before the component exists, so a message logged as it starts is caught.
  engine::LogCapture log;
  auto* spawner = engine::GameObject::Create("ClickFx")->AddComponent<ClickEffectSpawner>();
  spawner->effectPrefab = "TestClickFx";
  Seconds(0.04);
  EXPECT_TRUE(log.Contains("Canvas가 설정되지 않았습니다.")) << "no canvas is reported when it starts";
  EXPECT_EQ(spawner->SpawnEffect({0, 0}), nullptr);

  spawner->canvas = canvases->Canvas;
  // (1160, 640) less the screen centre (960, 540) is (200, 100), the anchored position expected
  // below.
  engine::EventSystem::ClickAt({1160, 640});  // pressed and released between two frames
  Seconds(0.02);
  engine::Transform* effect = canvases->canvas->Find("TestClickFx");
  ASSERT_NE(effect, nullptr);
  const engine::Vector2 at = static_cast<engine::RectTransform*>(effect)->anchoredPosition();
  EXPECT_NEAR(at.x, 200, 0.5f);
  EXPECT_NEAR(at.y, 100, 0.5f);
  Seconds(0.5);
  // The effect is one of the two children; a second spawn from the same click would make three.
  EXPECT_EQ(canvases->canvas->childCount(), 2) << "one press, one effect";
  // 0.02 + 0.5 + 1.6 puts this 2.12 s after the click, just past the effect's life.
  Seconds(1.6);
  EXPECT_EQ(canvases->canvas->Find("TestClickFx"), nullptr) << "gone after two seconds";
  engine::TemplateRegistry::Unregister("TestClickFx");
}

}  // namespace

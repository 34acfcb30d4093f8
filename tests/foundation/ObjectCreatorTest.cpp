/*
 * Exercises object creation from named templates through to the pools, then sound playback through
 * the asset system. Templates are registered and handed to the pool holder first. Creation then
 * takes a pooled object or makes one, places it, and passes it to a callback. Several creators are
 * coroutines, so their results are checked only after frames have run. The sound tests add a small
 * content folder with its own catalog, built before each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "foundation/AssetUtil.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/FxManager.h"
#include "foundation/ObjectCreator.h"
#include "tests/foundation/PoolTestScene.h"

using namespace engine;

namespace {

// Counts its Init calls, so a test can tell that the action ran once for each creation, reused
// objects included.
struct Popup_Reward : Component {
  int inits = 0;
  void Init() { ++inits; }
};
// A component that no template here carries, used to ask for something the created object lacks.
struct NotThere : Component {};

class ObjectCreatorTest : public PoolTestScene {};

TEST_F(ObjectCreatorTest, APopupCreatedTwiceWithoutClosingIsTwoObjects) {
  UiTemplate("Popup_Reward", [](GameObject& go) {
    go.AddComponent<Popup_Reward>();
    // The directory type goes on the template, so each object made from it carries the group it is
    // to be pooled under.
    go.AddComponent<Pooling>()->poolingDirectoryType = PoolingDirectoryType::UI;
  });
  Hold({"Popup_Reward"});
  Transform* canvas = canvases->canvas.get();
  auto init = [](Popup_Reward* p) { p->Init(); };
  GameObject* first = ObjectCreator::CreateUiWithAction<Popup_Reward>("Popup_Reward", canvas, Vector3{1, 2, 0},
                                                                      Vector3::one(), init);
  GameObject* second =
      ObjectCreator::CreateUiWithAction<Popup_Reward>("Popup_Reward", canvas, Vector3::zero(), Vector3::one(), init);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The first popup is still open, so it must not be handed out again. Only after SetPooling below
  // does it become available.
  EXPECT_NE(first, second);
  EXPECT_EQ(first->name(), "Popup_Reward");
  EXPECT_EQ(first->transform().parent(), canvas);
  EXPECT_EQ(first->transform().localPosition().y, 2);
  EXPECT_EQ(first->GetComponent<Popup_Reward>()->inits, 1);

  first->GetComponent<Pooling>()->SetPooling();  // closed
  GameObject* third =
      ObjectCreator::CreateUiWithAction<Popup_Reward>("Popup_Reward", canvas, Vector3::zero(), Vector3::one(), init);
  EXPECT_EQ(third, first) << "a closed popup is handed out again";
  EXPECT_TRUE(third->activeInHierarchy());
  EXPECT_EQ(third->transform().parent(), canvas);
  // The count is 2 because the component survived pooling and kept its first Init. State left in a
  // reused popup is therefore Init's job to reset.
  EXPECT_EQ(third->GetComponent<Popup_Reward>()->inits, 2);
}

TEST_F(ObjectCreatorTest, AMissingComponentSkipsTheActionAndAnUnknownNameCreatesNothing) {
  Template("Player", [](GameObject& go) { go.AddComponent<Pooling>(); });
  Hold({"Player"});
  bool called = false;
  GameObject* go = ObjectCreator::CreateWithAction<NotThere>("Player", nullptr, Vector3::zero(), Vector3::one(),
                                                             [&](NotThere*) { called = true; });
  EXPECT_NE(go, nullptr);
  // The object is still created and returned. Only the action is skipped, so a caller can't take a
  // non-null result as proof that its action ran.
  EXPECT_FALSE(called);
  EXPECT_EQ(ObjectCreator::CreateWithAction<GameObject>("Nobody", nullptr, Vector3::zero(), Vector3::one(),
                                                        [&](GameObject*) { called = true; }),
            nullptr);
  EXPECT_FALSE(called);
}

TEST_F(ObjectCreatorTest, ByKeyHandsOverInactiveTurnedLikeItsGuide) {
  Template("SellGoldFx", [](GameObject& go) { go.AddComponent<Pooling>(); });
  GameObject* guide = GameObject::Create("guide");
  // The guide is turned by a quarter about y and left at the origin, so the result shows that
  // rotation comes from the guide and position from the parent.
  guide->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  GameObject* parent = GameObject::Create("parent");
  parent->transform().SetPosition({10, 0, 0});
  std::vector<GameObject*> got;
  auto keep = [&](GameObject* go) { got.push_back(go); };
  pools->StartCoroutine(ObjectCreator::CreatorFromStringReturnGoCoroutine("SellGoldFx", &parent->transform(),
                                                                          &guide->transform(), Vector3{1, 0, 0},
                                                                          Vector3{2, 2, 2}, keep));
  // Both failing calls still run the callback, with null, so a caller waiting for it is not left
  // hanging. That is why three results are expected, and why a callback must check its argument.
  pools->StartCoroutine(ObjectCreator::CreatorFromStringReturnGoCoroutine("", nullptr, nullptr, Vector3::zero(),
                                                                          Vector3::one(), keep));
  pools->StartCoroutine(ObjectCreator::CreatorFromStringReturnGoCoroutine("NoSuchKey", nullptr, nullptr,
                                                                          Vector3::zero(), Vector3::one(), keep));
  Frames(2);
  ASSERT_EQ(got.size(), 3u);
  ASSERT_NE(got[0], nullptr);
  EXPECT_EQ(got[1], nullptr) << "an empty key";
  EXPECT_EQ(got[2], nullptr) << "a key the asset system does not know";
  GameObject* fx = got[0];
  EXPECT_EQ(fx->name(), "SellGoldFx");
  // The object arrives inactive, and switching it on is left to whoever receives it.
  EXPECT_FALSE(fx->activeSelf());
  EXPECT_EQ(fx->transform().parent(), &parent->transform());
  // The offset is local to the parent: 10 + 1 = 11 in world space.
  EXPECT_NEAR(fx->transform().position().x, 11, 1e-4);
  EXPECT_NEAR(fx->transform().eulerAngles().y, 90, 1e-3);
  EXPECT_EQ(fx->transform().localScale().x, 2);
}

// A cat effect waits its kind's delay, rounded to the shared 0.05 s waits; a delay of 0 waits nothing.
TEST_F(ObjectCreatorTest, CatEffectsWaitTheirKindsDelayRounded) {
  Template("Fx_Claw", [](GameObject& go) { go.AddComponent<Pooling>(); });
  Template("Fx_Cast", [](GameObject& go) { go.AddComponent<Pooling>(); });
  GameObject* cat = GameObject::Create("cat");
  auto* fx = cat->AddComponent<FxManager>();
  fx->atkFxKey = "Fx_Claw";
  fx->castFxKey = "Fx_Cast";
  fx->castFx_Position_offset = {0, 1, 0};
  fx->offset = {0, 0, 5};
  struct Case {
    Dev::PetFxType kind;
    float delay;
    double expectedWait;
    Vector3 expectedLocal;
  };
  const Case cases[] = {
      {Dev::PetFxType::atk, 0.12f, 0.10, {0, 0, 5}},
      {Dev::PetFxType::atk, 0.0f, 0.0, {0, 0, 5}},
      {Dev::PetFxType::cast, 0.5f, 0.0, {0, 1, 0}},  // the cast effect is never delayed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EnumToString(c.kind) + " " + std::to_string(c.delay));
    // 0.12 s is 2.4 waits of 0.05 s, which rounds to 2 and gives 0.10 s. The cast case sets 0.5 s
    // and still expects no wait, which shows that this delay belongs to the attack effect alone.
    fx->atkFxDelayTime = c.delay;
    const double start = Time::timeAsDouble();
    // Stays negative until the callback runs, which is what ends the tick loop below. The loop's
    // limit of 30 frames keeps a lost callback from hanging the test.
    double at = -1;
    Ref<GameObject> made;
    fx->StartCoroutine(ObjectCreator::FxCreatorFromStringReturnGoCoroutine(
        fx, c.kind, &cat->transform(), &cat->transform(), Vector3::zero(), Vector3::one(), [&](GameObject* go) {
          at = Time::timeAsDouble() - start;
          made = go;
        }));
    for (int i = 0; i < 30 && at < 0; ++i) rt.Tick();
    ASSERT_TRUE(made);
    EXPECT_NEAR(at, c.expectedWait, 0.005);
    EXPECT_EQ(made->name(), c.kind == Dev::PetFxType::cast ? "Fx_Cast" : "Fx_Claw");
    EXPECT_FALSE(made->activeSelf());
    // Each kind takes its own offset from the FxManager: offset for atk, z = 5, and
    // castFx_Position_offset for cast, y = 1.
    EXPECT_NEAR(made->transform().localPosition().y, c.expectedLocal.y, 1e-4);
    EXPECT_NEAR(made->transform().localPosition().z, c.expectedLocal.z, 1e-4);
    // Returning the effect lets the next case with the same key take it again, which the child
    // count after the loop relies on.
    pools->Pooling(made.get());
  }
  EXPECT_EQ(GroupOf("Fx_Claw")->childCount(), 1) << "the pooled effect was taken again, not made anew";
}

// Unlike the effects above, an actor arrives already active, and the creator returns it as the
// coroutine's result instead of through a callback. An unknown name gives null.
TEST_F(ObjectCreatorTest, CatActorsAreMadeActiveAndNeverPooled) {
  Template("Cat_01", [](GameObject& go) { go.AddComponent<Pooling>(); });
  GameObject* slot = GameObject::Create("slot");
  struct Host : Component {
    // A coroutine can't hand its result to the test body directly, so it writes through the two
    // pointers. They point at locals of the test, which stay alive through the frames run below.
    Routine Run(Ref<Transform> parent, GameObject** out, GameObject** missing) {
      *out = co_await ObjectCreator::PetCreatorFromStringReturnGo("Cat_01", parent, Vector3{0, 0, 1}, Vector3::one());
      *missing = co_await ObjectCreator::PetCreatorFromStringReturnGo("Cat_99", parent, Vector3::zero(), Vector3::one());
    }
  };
  GameObject* made = nullptr;
  // Starts non-null so that the final null check proves the second creation finished and didn't
  // merely leave the variable untouched.
  GameObject* missing = slot;  // overwritten by the second creation
  auto* host = slot->AddComponent<Host>();
  host->StartCoroutine(host->Run(&slot->transform(), &made, &missing));
  Frames(3);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->activeSelf());
  EXPECT_EQ(made->name(), "Cat_01");
  EXPECT_EQ(made->transform().parent(), &slot->transform());
  EXPECT_EQ(missing, nullptr);
}

TEST_F(ObjectCreatorTest, InstantiateAndGetNamesAMissingComponent) {
  Template("UpdateNews", [](GameObject&) {});
  std::string failure;
  GameObject* got = nullptr;
  pools->StartCoroutine(AssetUtil::InstantiateGO(
      "UpdateNews", nullptr, std::nullopt, [&](GameObject* go) { got = go; }, [](const std::string&) {}));
  // The same template succeeds as a plain object and fails only when a component it lacks is asked
  // for. The failure text must name both the template and the component, since that is what points
  // to the faulty template.
  pools->StartCoroutine(AssetUtil::InstantiateAndGet<Popup_Reward>(
      "UpdateNews", nullptr, std::nullopt, [](Popup_Reward*) { FAIL(); }, [&](const std::string& f) { failure = f; }));
  Frames(2);
  EXPECT_NE(got, nullptr);
  EXPECT_NE(failure.find("'UpdateNews'에 "), std::string::npos) << failure;
  EXPECT_NE(failure.find("Popup_Reward 컴포넌트가 없습니다."), std::string::npos) << failure;
}

// ---- sound

std::string SilentWav(int samples) {
  // Copies the number's bytes as they lie in memory, which matches WAV's little-endian order only
  // on a little-endian machine.
  auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  const uint32_t bytes = static_cast<uint32_t>(samples) * 2;
  return "RIFF" + u32(36 + bytes) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) + u32(22050) + u32(44100) + u16(2) +
         u16(16) + "data" + u32(bytes) + std::string(bytes, '\0');
}

class PlaySoundTest : public ObjectCreatorTest {
 protected:
  // EXPECT is used because gtest's ASSERT macros return from the function, which a constructor
  // doesn't allow. The folder must be written before the catalog is loaded from it.
  PlaySoundTest() {
    engine::testing::WriteFile(authored.path() / "addresses.json",
                       R"({"version": "1", "entries": [{"pattern": "sound/*.wav", "address": "Assets/Sound/{name}"}]})");
    // 22050 samples at 22050 Hz last one second, long enough for the first sound to be still
    // playing when a test starts the second.
    engine::testing::WriteFile(authored.path() / "sound/Bag 06.wav", SilentWav(22050));
    std::string error;
    EXPECT_TRUE(WriteContentFolder(authored.path(), served.path(), error)) << error;
    auto op = assets.LoadCatalog(served.path().string());
    EXPECT_TRUE(engine::testing::TickUntilDone(rt, op));
    EXPECT_TRUE(op->succeeded()) << op->error();
  }
  int Playing() const {
    int n = 0;
    for (const auto& s : sfx->audioSources) n += s->isPlaying() ? 1 : 0;
    return n;
  }
  // Source files go to authored, and the built content that the catalog is loaded from goes to
  // served.
  engine::testing::ScratchDir authored, served;
};

TEST_F(PlaySoundTest, WithTheSwitchOffNothingLoads) {
  settings->SettingData[static_cast<int>(SettingType::Setting_SfxSound)].isSetting = false;
  LogCapture log;
  ObjectCreator::PlaySound({"Bag 06"}, 0);
  Frames(5);
  // No handle means the switch is read before loading begins, not merely before playing.
  EXPECT_EQ(assets.liveHandles(), 0u);
  EXPECT_EQ(Playing(), 0);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(PlaySoundTest, TheSecondPlayComesFromTheCache) {
  LogCapture log;
  ObjectCreator::PlaySound({"Bag 06"}, 0);
  Frames(10);
  EXPECT_EQ(Playing(), 1);
  EXPECT_EQ(assets.liveHandles(), 1u);
  // The cache is keyed by the full address, while callers pass only the short name "Bag 06".
  ASSERT_EQ(assetManager->cachedSounds.count("Assets/Sound/Bag 06.wav"), 1u);
  bool keyLogged = false;
  for (const LogLine& line : log.lines())
    if (line.text == "생성된 키: Assets/Sound/Bag 06.wav") keyLogged = true;
  EXPECT_TRUE(keyLogged);

  ObjectCreator::PlaySound({"Bag 06"}, 0.05f);
  Frames(2);
  EXPECT_EQ(Playing(), 1) << "not before its delay";
  Frames(5);
  EXPECT_EQ(Playing(), 2) << "played on a second free source";
  // One handle with two sources playing shows that both share the cached clip.
  EXPECT_EQ(assets.liveHandles(), 1u) << "no second load";
  EXPECT_EQ(sfx->audioSources[1]->volume(), 0.5f);
}

TEST_F(PlaySoundTest, AMissingSoundPlaysNothing) {
  ObjectCreator::PlaySound({"Nope"}, 0);
  // An empty list of names must behave like an unknown name: nothing plays and nothing is cached.
  ObjectCreator::PlaySound({}, 0);
  Frames(5);
  EXPECT_EQ(Playing(), 0);
  EXPECT_TRUE(assetManager->cachedSounds.empty());
}

}  // namespace

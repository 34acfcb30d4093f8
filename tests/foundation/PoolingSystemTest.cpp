/*
 * Exercises the pooling system from creation to return, reuse and release. Objects come from
 * templates through ObjectCreator, a Pooling component decides when each one goes back, and
 * PoolingSystem keeps idle objects in a group per name. The tests step frames of 0.01 s and then
 * look at whether an object is idle, who its parent is and whether it still exists. Later tests
 * add the asset manager, which destroys idle asset objects at a stage transition, and monsters,
 * whose base and model are pooled separately.
 */
#include <gtest/gtest.h>

#include "app/idlecats/GameComposition.h"
#include "combat/Monster.h"
#include "engine/base/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "foundation/AssetReleaser.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling_AssetReleaser.h"
#include "foundation/TimeManager.h"
#include "tests/foundation/ObscuredPrefsTestFixture.h"
#include "tests/foundation/PoolTestScene.h"

using namespace engine;
using PoolingType = Pooling::PoolingType;

namespace {

class PoolingSystemTest : public PoolTestScene {};

// ---- return policies

struct PolicyCase {
  const char* label;
  PoolingType type;
  // Wait in seconds before the object returns by itself; the two types that wait for an outside
  // signal are given 0.
  float nextActTime;
  bool slider;
  // Game speed during the case; 0 pauses the game.
  float timeScale;
  int idleAfterFrames;  // frames after the enable frame until it is idle (0: in that frame); -1 never
};

TEST_F(PoolingSystemTest, ReturnPoliciesByType) {
  // At 0.01 s a frame, 0.05 s is five frames: Unscale is idle on the fifth tick, while Self
  // without a slider needs one more and is idle on the sixth.
  const PolicyCase cases[] = {
      {"ReceiveType waits for its owner", PoolingType::ReceiveType, 0, false, 1, -1},
      {"StageTransition waits for the transition", PoolingType::StageTransition, 0, false, 1, -1},
      {"Self with a slider and 0 s returns in the enable frame", PoolingType::Self, 0, true, 1, 0},
      {"Self without a slider and 0 s returns a frame after the zero wait", PoolingType::Self, 0, false, 1, 2},
      {"Self with 0.05 s", PoolingType::Self, 0.05f, false, 1, 6},
      {"Self with 0.05 s is held by a paused game", PoolingType::Self, 0.05f, false, 0, -1},
      {"Unscale with 0.05 s runs on while the game is paused", PoolingType::Unscale, 0.05f, false, 0, 5},
  };
  for (const PolicyCase& c : cases) {
    SCOPED_TRACE(c.label);
    // A name per case gives each one its own template and pool group, so no case is handed an
    // object left by an earlier one.
    const std::string name = std::string("Policy_") + c.label;
    Template(name, [&](GameObject& go) {
      auto* p = go.AddComponent<Pooling>();
      p->poolingType = c.type;
      p->nextActTime = c.nextActTime;
      p->isPoolingSlider = c.slider;
      if (c.slider) p->poolingSlider = go.AddComponent<Slider>();
    });
    Hold({name});
    // Set before creation, because the wait starts when the object is enabled.
    Time::SetTimeScale(c.timeScale);
    GameObject* go = ObjectCreator::CreateWithAction<GameObject>(name, nullptr, Vector3::zero(), Vector3::one());
    ASSERT_NE(go, nullptr);
    // Looked at before the first tick, so 0 means the object went back while it was being created.
    int idleAt = Idle(go) ? 0 : -1;
    // Twenty ticks are 0.2 s, four times the longest wait in the table, so an object still out
    // after them counts as never returning.
    for (int frame = 1; frame <= 20 && idleAt < 0; ++frame) {
      rt.Tick();
      if (Idle(go)) idleAt = frame;
    }
    // The time scale is global; without this a paused case would also freeze what follows.
    Time::SetTimeScale(1);
    EXPECT_EQ(idleAt, c.idleAfterFrames);
  }
}

TEST_F(PoolingSystemTest, SelfDrainsItsSliderAndRestartsOnEachEnable) {
  Slider* slider = nullptr;
  Template("Gauge", [&](GameObject& go) {
    auto* p = go.AddComponent<Pooling>();
    p->poolingType = PoolingType::Self;
    p->nextActTime = 0.1f;
    p->isPoolingSlider = true;
    // The slider pointer is also kept in the test's local, so its value can be read while the
    // object is out.
    p->poolingSlider = slider = go.AddComponent<Slider>();
  });
  Hold({"Gauge"});
  GameObject* go = ObjectCreator::CreateWithAction<GameObject>("Gauge", nullptr, Vector3::zero(), Vector3::one());
  Frames(4);
  // The enable itself already takes one step, so four ticks make five steps of 0.1 and the slider
  // stands near 0.5. The bounds leave room around that.
  const float midway = slider->value();
  EXPECT_GT(midway, 0.3f);
  EXPECT_LT(midway, 0.8f);
  go->SetActive(false);
  go->SetActive(true);  // a fresh timer
  // No tick has passed since the enable, yet one step is gone: 1 - 0.01 / 0.1 = 0.9.
  EXPECT_FLOAT_EQ(slider->value(), 1.0f - 0.01f / 0.1f);
  // Eight more steps bring 0.9 down to about 0.1, so the object is still out. Had the old timer
  // run on from about 0.5, it would have ended by now.
  Frames(8);
  EXPECT_FALSE(Idle(go));
  Frames(4);
  EXPECT_TRUE(Idle(go));
}

TEST_F(PoolingSystemTest, DestroyTypeDestroysAtOnceAndUnscaleSkipsTheSideEffects) {
  Template("Boom", [](GameObject& go) { go.AddComponent<Pooling>()->poolingType = PoolingType::Destroy; });
  Template("Quiet", [](GameObject& go) {
    auto* p = go.AddComponent<Pooling>();
    p->poolingType = PoolingType::Unscale;
    // Switched on so that a return with side effects would show up in the mission count.
    p->missionUpdate = true;
  });
  Hold({"Boom", "Quiet"});
  int missions = 0;
  bus->onMissionReceived.AddListener(nullptr, [&] { ++missions; });

  // Held in a Ref, which reads as false once the object is destroyed; a raw pointer could not be
  // tested after that.
  Ref<GameObject> boom = ObjectCreator::CreateWithAction<GameObject>("Boom", nullptr, Vector3::zero(), Vector3::one());
  GameObject* quiet = ObjectCreator::CreateWithAction<GameObject>("Quiet", nullptr, Vector3::zero(), Vector3::one());
  Frames(3);
  EXPECT_FALSE(boom);
  EXPECT_TRUE(Idle(quiet));
  EXPECT_EQ(missions, 0);

  // The object is already idle here, so the count shows that the side effects do not depend on it
  // being out of the pool.
  quiet->GetComponent<Pooling>()->SetPooling();
  EXPECT_EQ(missions, 1) << "an explicit return runs the side effects";
}

TEST_F(PoolingSystemTest, SetPoolingRaisesTheRedDotStateOfItsType) {
  Template("Badge", [](GameObject& go) {
    auto* p = go.AddComponent<Pooling>();
    p->isRedDotCheck = true;
    p->redDotType = RedDotType::Pet;
  });
  Hold({"Badge"});
  std::vector<std::pair<RedDotType, bool>> raised;
  // Each raise is recorded, so the size check below also catches a second raise from a single
  // return.
  bus->RedDot.AddListener(nullptr, [&](RedDotType t, bool on) { raised.emplace_back(t, on); });
  GameObject* go = ObjectCreator::CreateWithAction<GameObject>("Badge", nullptr, Vector3::zero(), Vector3::one());
  go->GetComponent<Pooling>()->SetPooling();
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].first, RedDotType::Pet);
  EXPECT_TRUE(Idle(go));
}

// ---- children first

TEST_F(PoolingSystemTest, FirstChildToProcessReturnsItsChildrenAndDetachesOneWithoutPooling) {
  Template("Row", [](GameObject& go) { go.AddComponent<Pooling>(); });
  Template("Board", [](GameObject& go) {
    auto* p = go.AddComponent<Pooling>();
    p->poolingType = PoolingType::FirstChildToProcess;
    p->nextActTime = 0.03f;
    // Content is the container whose children go back before the board does; it has to exist
    // before the board is first enabled.
    p->childTran = &GameObject::Create("Content", &go.transform())->transform();
  });
  Hold({"Row", "Board"});
  GameObject* board = ObjectCreator::CreateWithAction<GameObject>("Board", nullptr, Vector3::zero(), Vector3::one());
  Transform* content = board->GetComponent<Pooling>()->childTran.get();
  GameObject* rowA = ObjectCreator::CreateWithAction<GameObject>("Row", content, Vector3::zero(), Vector3::one());
  // Placed between the two rows, so a pass that stopped at the child without Pooling would leave
  // rowB behind.
  GameObject* stray = GameObject::Create("Stray", content);  // an authoring error: no Pooling
  GameObject* rowB = ObjectCreator::CreateWithAction<GameObject>("Row", content, Vector3::zero(), Vector3::one());
  ASSERT_NE(rowA, rowB);

  // The path is made of the board's name and the child's name; the Content container between them
  // is not part of it.
  EXPECT_EQ(Pooling::ChildrenWithoutPooling(*board), std::vector<std::string>{"Board/Stray"});

  LogCapture log;
  // The 0.03 s wait takes three frames, and the other three leave time for the children and then
  // the board to go back.
  Frames(6);
  EXPECT_TRUE(Idle(rowA));
  EXPECT_TRUE(Idle(rowB));
  EXPECT_TRUE(Idle(board));
  EXPECT_EQ(stray->transform().parent(), nullptr) << "detached, not left behind";
  // The rows have moved to their pool and the stray has no parent, so nothing is left to come
  // along when the board is reused.
  EXPECT_EQ(content->childCount(), 0);
  bool named = false;
  for (const LogLine& line : log.lines())
    if (line.level == LogLevel::Error && line.text.find("Stray") != std::string::npos) named = true;
  EXPECT_TRUE(named) << "the stray child is named in an error line";
}

// The content check over the templates the game's folders list in the holder at registration.
// A store for the saved choices: the title's templates read the player's language.
class PoolContent : public SaveLayerTest {};

TEST_F(PoolContent, EveryHeldTemplateCarriesPoolingOnTheChildrenItReturns) {
  ComposeGameScenes();  // every folder registers its templates
  const PoolSoManager& held = *PoolSoManager::Load(PoolSoManager::kPath);
  // With an empty list the loop below would pass without checking a single template.
  ASSERT_FALSE(held.gameObjects.empty());
  for (const auto* list : {&held.gameObjects, &held.fxGameObjects, &held.PlayerGameObjects})
    for (const std::string& name : *list) {
      GameObject* go = TemplateRegistry::Instantiate(name);
      // A listed name that yields no object is passed over, as this test looks at children only.
      if (!go) continue;
      EXPECT_EQ(Pooling::ChildrenWithoutPooling(*go), std::vector<std::string>{}) << name;
      GameObject::Destroy(go);
    }
  rt_->Tick();
  TimeManager::SetServerTimeSource(nullptr);  // set by the composition
}

// ---- storage

TEST_F(PoolingSystemTest, ReturningTwiceLeavesItOnceAndTakesHandItOutOnce) {
  Template("Toast", [](GameObject& go) { go.AddComponent<Pooling>(); });
  Hold({"Toast"});
  GameObject* go = ObjectCreator::CreateWithAction<GameObject>("Toast", nullptr, Vector3::zero(), Vector3::one());
  pools->Pooling(go);
  // The second return must change nothing: an object stored twice could later be handed to two
  // owners at once.
  pools->Pooling(go);
  ASSERT_NE(GroupOf("Toast"), nullptr);
  EXPECT_EQ(GroupOf("Toast")->childCount(), 1);
  // Groups of ordinary objects sit directly under the pooling system, unlike those of screen
  // objects, which go under uiPoolTransform.
  EXPECT_EQ(GroupOf("Toast")->parent(), &pools->transform());

  GameObject* again = ObjectCreator::CreateWithAction<GameObject>("Toast", nullptr, Vector3::zero(), Vector3::one());
  EXPECT_EQ(again, go);
  EXPECT_TRUE(again->activeSelf());
  // The group held one object and it is out again, so this request has to make a new one.
  GameObject* fresh = ObjectCreator::CreateWithAction<GameObject>("Toast", nullptr, Vector3::zero(), Vector3::one());
  EXPECT_NE(fresh, go);
}

TEST_F(PoolingSystemTest, AMissIsNoneAndScreenObjectsPoolUnderTheUiPools) {
  // An unknown name gives null from both lookups, so callers have to check the result.
  EXPECT_EQ(pools->GameObjectsInstantiate("Nowhere"), nullptr);
  EXPECT_EQ(pools->PlayerGameObjectsInstantiate("Nowhere"), nullptr);
  UiTemplate("Popup_Reward", [](GameObject& go) { go.AddComponent<Pooling>(); });
  Hold({"Popup_Reward"});
  GameObject* made = pools->UiInstantiate("Popup_Reward");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().parent(), canvases->canvas.get()) << "a new screen object is made under the canvas";
  pools->Pooling(made);
  // The template sets no directory type, yet its group still goes under the UI pools.
  EXPECT_EQ(GroupOf("Popup_Reward")->parent(), pools->uiPoolTransform.get());
}

TEST_F(PoolingSystemTest, CloseUiReturnsActiveScreenObjectsOnly) {
  // The directory type is set while the object is still inactive, so it is in place at the first
  // enable.
  UiTemplate("Popup_A", [](GameObject& go) { go.AddComponent<Pooling>()->poolingDirectoryType = PoolingDirectoryType::UI; });
  UiTemplate("Field_B", [](GameObject& go) { go.AddComponent<Pooling>(); });
  Hold({"Popup_A", "Field_B"});
  Transform* canvas = canvases->canvas.get();
  GameObject* open1 = ObjectCreator::CreateUiWithAction<GameObject>("Popup_A", canvas, Vector3::zero(), Vector3::one());
  GameObject* open2 = ObjectCreator::CreateUiWithAction<GameObject>("Popup_A", canvas, Vector3::zero(), Vector3::one());
  GameObject* hidden = ObjectCreator::CreateUiWithAction<GameObject>("Popup_A", canvas, Vector3::zero(), Vector3::one());
  hidden->SetActive(false);
  GameObject* notUi = ObjectCreator::CreateUiWithAction<GameObject>("Field_B", canvas, Vector3::zero(), Vector3::one());

  bus->CloseUi.Invoke();
  EXPECT_TRUE(Idle(open1));
  EXPECT_TRUE(Idle(open2));
  EXPECT_EQ(hidden->transform().parent(), canvas) << "an inactive popup is untouched";
  EXPECT_TRUE(notUi->activeSelf()) << "only UI-directory objects hear CloseUi";
  // The second call finds both open popups idle already. The count of 2 also shows that the hidden
  // popup was never added to the group.
  bus->CloseUi.Invoke();
  EXPECT_EQ(GroupOf("Popup_A")->childCount(), 2) << "an idle popup is not returned again";
}

// ---- the release set

TEST_F(PoolingSystemTest, TransitionReleasesIdleAssetObjectsAndSparesThoseInUse) {
  Template("StageFx", [](GameObject& go) {
    go.AddComponent<Pooling>();
    go.AddComponent<AssetReleaser>();
  });
  Ref<GameObject> first, second;
  // The coroutine delivers its object through the callback in a later frame and writes to the
  // caller's Ref, so that Ref must live until the frames have run.
  auto make = [&](Ref<GameObject>& out) {
    pools->StartCoroutine(ObjectCreator::CreatorFromStringReturnGoCoroutine(
        "StageFx", nullptr, nullptr, Vector3::zero(), Vector3::one(), [&out](GameObject* go) { out = go; }));
  };
  make(first);
  make(second);
  Frames(2);
  ASSERT_TRUE(first && second);
  ASSERT_NE(first.get(), second.get());
  // The test activates the objects itself, since the coroutine's callback only hands them over.
  first->SetActive(true);
  second->SetActive(true);
  // The order of the returns matters: first goes in before second, and the later request is
  // expected to get first back.
  pools->Pooling(first.get());
  pools->Pooling(second.get());
  // Going back to the pool puts an asset object into the release set, which the next transition
  // empties.
  EXPECT_TRUE(assetManager->Contains(first.get()));
  EXPECT_TRUE(assetManager->Contains(second.get()));

  // Taken out again: it is in use, so it leaves the release set.
  Ref<GameObject> reused;
  make(reused);
  Frames(2);
  ASSERT_EQ(reused.get(), first.get());
  first->SetActive(true);
  EXPECT_FALSE(assetManager->Contains(first.get()));

  // At this point first is in use and second is idle, so one transition shows both outcomes. The
  // tick after it lets the release finish before the Refs are read.
  Transition();
  rt.Tick();
  EXPECT_TRUE(first) << "the object in use survives the transition";
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(second) << "the idle one is released";
  EXPECT_TRUE(assetManager->assetObjects.empty());

  // Back in its pool it joins again and goes at the next transition.
  pools->Pooling(first.get());
  Transition();
  rt.Tick();
  EXPECT_FALSE(first);
}

TEST_F(PoolingSystemTest, StageTransitionTypeIsReleasedAtTheNextTransition) {
  Template("Ground", [](GameObject& go) {
    go.AddComponent<AssetReleaser>();
    // This type stays out until the transition; here it is then destroyed rather than kept for
    // reuse.
    go.AddComponent<Pooling_AssetReleaser>()->poolingType = PoolingType::StageTransition;
  });
  Ref<GameObject> ground;
  pools->StartCoroutine(ObjectCreator::CreatorFromStringReturnGoCoroutine(
      "Ground", nullptr, nullptr, Vector3::zero(), Vector3::one(), [&](GameObject* go) { ground = go; }));
  Frames(2);
  ASSERT_TRUE(ground);
  ground->SetActive(true);
  EXPECT_EQ(flow->OnStageTransition().listenerCount(), 2) << "the asset manager and the ground";
  Transition();
  rt.Tick();
  EXPECT_FALSE(ground);
  // Only the asset manager's listener remains, so a destroyed ground is not called at later
  // transitions.
  EXPECT_EQ(flow->OnStageTransition().listenerCount(), 1);
}

// ---- monsters

TEST_F(PoolingSystemTest, MonsterBasesAndModelsReturnAndAreTakenAgain) {
  // The name has to match the one the creator forms for MonsterType::Normal. Neither template is
  // put in the holder with Hold.
  Template("Monster_Normal", [](GameObject& go) { go.AddComponent<Monster>(); go.AddComponent<Pooling>(); });
  Template("Slime", [](GameObject& go) { go.AddComponent<Animator>(); go.AddComponent<Pooling>(); });
  Ref<GameObject> base;
  Ref<Monster> monster;
  pools->StartCoroutine(ObjectCreator::CreateMonsterBase<Monster>(
      Dev::MonsterType::Normal, nullptr, Vector3::zero(), Vector3{5, 0, 0}, Vector3::one(),
      [&](GameObject* go) { base = go; }, [&](Monster* m) { monster = m; }));
  Frames(3);
  ASSERT_TRUE(base && monster);
  EXPECT_TRUE(base->activeSelf());
  EXPECT_EQ(base->name(), "Monster_Normal");
  // The second vector passed above is the position, so {5, 0, 0} gives x = 5.
  EXPECT_EQ(base->transform().position().x, 5);

  Ref<GameObject> model;
  pools->StartCoroutine(ObjectCreator::CreateMonster3DModel(0, Dev::MonsterType::Normal, "Slime", &base->transform(),
                                                            {}, Vector3{0, -90, 0}, Vector3::zero(), Vector3::one(),
                                                            [&](GameObject* go) { model = go; }));
  Frames(2);
  ASSERT_TRUE(model);
  EXPECT_FALSE(model->activeSelf()) << "handed over inactive";
  model->SetActive(true);
  // This link is how the return finds the model; without it only the base is stored, as the next
  // test shows.
  monster->_3dAnimator = model->GetComponent<Animator>();

  // True means that both parts went back: the model to its own pool and the base to the list for
  // its monster type. The link to the animator is cleared, so the stored base no longer points at
  // a model that others may take.
  EXPECT_TRUE(base->GetComponent<Pooling>()->SetMonsterPooling(0, Dev::MonsterType::Normal, monster.get()));
  EXPECT_FALSE(base->activeSelf());
  EXPECT_TRUE(Idle(model.get()));
  EXPECT_FALSE(monster->_3dAnimator);
  EXPECT_TRUE(pools->MonsterPoolCheck(Dev::MonsterType::Normal));
  EXPECT_EQ(base->transform().parent(), pools->monsterBasePools.get());
  pools->MonsterPooling(base.get(), Dev::MonsterType::Normal, monster.get());
  EXPECT_EQ(pools->MonsterBaseTr[Dev::MonsterType::Normal].size(), 1u) << "a base returned twice waits once";

  Ref<GameObject> again;
  // The monster callback is left empty here, which the creator accepts.
  pools->StartCoroutine(ObjectCreator::CreateMonsterBase<Monster>(Dev::MonsterType::Normal, nullptr, Vector3::zero(),
                                                                  Vector3::zero(), Vector3::one(),
                                                                  [&](GameObject* go) { again = go; }, {}));
  // A single frame is enough this time, because the base is waiting in the pool.
  Frames(1);
  EXPECT_EQ(again.get(), base.get());
  EXPECT_TRUE(base->activeSelf());
  EXPECT_FALSE(pools->MonsterPoolCheck(Dev::MonsterType::Normal));
}

TEST_F(PoolingSystemTest, AMonsterWhoseModelHasNoAnimatorStoresItsBaseButReportsFalse) {
  GameObject* base = GameObject::Create("Monster_Normal");
  auto* monster = base->AddComponent<Monster>();
  auto* pooling = base->AddComponent<Pooling>();
  // The model has neither an Animator nor a Pooling component, and the monster's _3dAnimator is
  // never set.
  GameObject* model = GameObject::Create("Rock", &base->transform());

  EXPECT_FALSE(pooling->SetMonsterPooling(0, Dev::MonsterType::Normal, nullptr));
  EXPECT_TRUE(base->activeSelf()) << "nothing happens without a monster";

  // False reports that no model was returned, not that the call did nothing: the base is stored
  // all the same.
  EXPECT_FALSE(pooling->SetMonsterPooling(0, Dev::MonsterType::Normal, monster));
  EXPECT_TRUE(pools->MonsterPoolCheck(Dev::MonsterType::Normal));
  EXPECT_EQ(model->transform().parent(), &base->transform()) << "the model stays where it is";
  EXPECT_FALSE(pools->ContainsPoolGroup("Rock"));
}

}  // namespace

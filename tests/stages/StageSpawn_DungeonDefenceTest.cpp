// The defence dungeon: exactly 100 monsters in waves of the run's size, the weighted pick of a kind, the
// clear that waits 5 s and then pays and records the gold dungeon's reward, a time-out that pays nothing,
// and a monster from the pool keeping its model while its HP and level follow the new draw.

#include "stages/StageSpawn_DungeonDefence.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "stages/DungeonManager.h"
#include "stages/Monster_DungeonDefence.h"
#include "stages/StageSpawn_DungeonGold.h"
#include "stages/TimeGauge_DungeonDefence.h"
#include "tests/stages/DungeonBattleScene.h"

namespace {

TEST(DefencePick, TheFirstIndexWhoseRunningSumReachesTheDraw) {
  struct Case {
    std::vector<float> weights;
    float r;
    int index;
  } cases[] = {
      {{6, 3, 1}, 0.0f, 0},  {{6, 3, 1}, 0.59f, 0}, {{6, 3, 1}, 0.61f, 1},
      {{6, 3, 1}, 0.9f, 1},  {{6, 3, 1}, 0.95f, 2}, {{6, 3, 1}, 1.0f, 2},
      {{-4, 0, 2}, 0.0f, 0},  // a sum of 0 already reaches a draw of 0
      {{-4, 0, 2}, 0.5f, 2},  // negatives count as nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(Monster_DungeonDefence::IndexAtDraw(c.weights, c.r), c.index) << c.r;
}

TEST(DefencePick, ArraysWithoutAPositiveWeightLogAndTakeTheFirst) {
  engine::LogCapture log;
  EXPECT_EQ(Monster_DungeonDefence::RandomMonsterIndexWithWeight({}), 0);
  EXPECT_TRUE(log.Contains("weights 배열이 비어있습니다."));
  EXPECT_EQ(Monster_DungeonDefence::RandomMonsterIndexWithWeight({0, -1}), 0);
  EXPECT_TRUE(log.Contains("weights 배열의 총합이 0 이하입니다. 첫 번째 인덱스를 반환합니다."));
}

class DefenceDungeonTest : public ::testing::Test {
 protected:
  void Make(std::uint64_t seed = 3) {
    battle.reset();  // one scene at a time
    battle = std::make_unique<DungeonBattleScene>(Dev::StageType::DungeonDefence, seed);
    Entity_Stage::Param& row = Row();
    row.time = 10'000;  // the runs below are not timed out unless a test says so
    row.monsterKey = {"Mob_SproutSlime", "Mob_FieldMouse"};
    row.monsterWeights = {1, 1};
    row.monsterLvWeights = {1, 2};
    for (int level : {1, 2}) battle->Row(Dev::StageType::Normal, level).mobAtk = 0;
  }
  void TearDown() override { battle.reset(); }
  Entity_Stage::Param& Row() {
    return battle->Row(Dev::StageType::DungeonDefence, battle->scene->stages->currentStage);
  }
  int Spawned() const { return battle->scene->spawns->mobSpawnCount; }
  void KillAll() {
    std::vector<engine::Ref<Monster>> live = battle->scene->spawns->monsters;
    for (const engine::Ref<Monster>& m : live)
      if (Monster* monster = m.get()) DungeonBattleScene::Hit(*monster, 1e30);
  }
  // Spawns frame by frame until the 100th, killing the field as it fills; the sizes of the waves seen.
  std::vector<int> RunWaves() {
    std::vector<int> waves;
    int last = 0;
    int quiet = 0;
    for (int frame = 0; frame < 20'000 && Spawned() < 100; ++frame) {
      battle->scene->Frames(1);
      if (Spawned() == last) {
        ++quiet;
        continue;
      }
      if (waves.empty() || quiet * BattleScene::kStep > 1) waves.push_back(0);
      waves.back() += Spawned() - last;
      last = Spawned();
      quiet = 0;
      if (battle->scene->spawns->monsters.size() > 20) KillAll();
    }
    return waves;
  }
  engine::LogCapture log;  // each monster logs its draw
  std::unique_ptr<DungeonBattleScene> battle;
};

TEST_F(DefenceDungeonTest, ExactlyAHundredComeInWavesOfTheRunsSizeTheLastCutShort) {
  // The wave size is drawn once per run; seeds are probed for the sizes wanted.
  for (int wanted : {5, 7, 9}) {
    SCOPED_TRACE(wanted);
    StageSpawn_DungeonDefence* spawner = nullptr;
    for (std::uint64_t seed = 1; seed < 200; ++seed) {
      Make(seed);
      spawner = battle->Start<StageSpawn_DungeonDefence>();
      battle->scene->Seconds(1.2);
      if (spawner->waveSize == wanted) break;
      spawner = nullptr;
    }
    ASSERT_NE(spawner, nullptr);
    EXPECT_GE(spawner->spawnInterval, 2);
    EXPECT_LE(spawner->spawnInterval, 5);
    const std::vector<int> waves = RunWaves();
    battle->scene->Seconds(10);
    EXPECT_EQ(Spawned(), 100);
    std::vector<int> expected(100 / wanted, wanted);
    if (100 % wanted) expected.push_back(100 % wanted);  // 7: fourteen of 7, then 2
    EXPECT_EQ(waves, expected);
    EXPECT_EQ(battle->scene->spawns->MobLimitCount(), StageSpawn_DungeonDefence::kMobLimit);
  }
}

TEST_F(DefenceDungeonTest, TheClearWaitsFiveSecondsThenPaysAndRecordsTheGoldStagesReward) {
  Make();
  auto* manager = engine::GameObject::Create("DungeonManager")->AddComponent<DungeonManager>();
  battle->scene->stages->SetStage(Dev::StageType::DungeonGold, 6);
  const int defenceStage = battle->scene->stages->GetStage(Dev::StageType::DungeonDefence);
  battle->Start<StageSpawn_DungeonDefence>();
  RunWaves();
  ASSERT_EQ(Spawned(), 100);
  battle->scene->Seconds(0.2);  // the hundredth is out
  KillAll();                    // the field is empty long before the 5 s are out
  battle->scene->Seconds(4.2);
  EXPECT_EQ(DungeonBattleScene::Result(), nullptr) << "the clear waits 5 s";
  battle->scene->Seconds(1.2);
  ui_Popup_DungeonReward* popup = DungeonBattleScene::Result();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->stageFlowType, Dev::StageFlowType::DungeonGold_Success);
  EXPECT_EQ(popup->tiketType, Dev::RewardType::GoldDungeonTicket);
  EXPECT_EQ(popup->text, "골드던전보상");
  ASSERT_TRUE(popup->itemResultData);
  EXPECT_EQ(popup->itemResultData->rewardType, Dev::RewardType::Gold);
  EXPECT_EQ(popup->itemResultData->rewardValue, StageSpawn_DungeonGold::Reward(6, false));
  EXPECT_EQ(manager->NewServerData["DungeonGold"].value, 6);
  EXPECT_EQ(battle->scene->stages->GetStage(Dev::StageType::DungeonDefence), defenceStage);
  EXPECT_TRUE(engine::FindObjectsOfType<TimeGauge_DungeonDefence>().empty() ||
              !engine::FindObjectsOfType<TimeGauge_DungeonDefence>()[0]->gameObject()->activeInHierarchy());
}

TEST_F(DefenceDungeonTest, ATimeOutPaysNothing) {
  Make();
  Row().time = 3;
  battle->Start<StageSpawn_DungeonDefence>();
  battle->scene->Seconds(2);
  auto gauges = engine::FindObjectsOfType<TimeGauge_DungeonDefence>();
  ASSERT_EQ(gauges.size(), 1u);
  EXPECT_EQ(gauges[0]->damageText->text(), TimeGauge_DungeonGold::LeftLine(100 - Spawned() +
                                                                           static_cast<int>(battle->scene->spawns->monsters.size()),
                                                                           false));
  battle->scene->Seconds(3);
  EXPECT_FALSE(Dev::IsPlay) << "timed out";
  battle->scene->Seconds(10);
  EXPECT_EQ(DungeonBattleScene::Result(), nullptr);
}

TEST_F(DefenceDungeonTest, AMonsterWithAModelKeepsItWhileHpAndLevelFollowTheNewDraw) {
  Make();
  auto spawn = [this] {
    auto made = std::make_shared<engine::Ref<Monster_DungeonDefence>>();
    std::function<void(Monster_DungeonDefence*)> init = [made](Monster_DungeonDefence* m) {
      m->Init(Dev::MonsterType::DungeonDefence, Dev::StageType::DungeonDefence);
      *made = m;
    };
    CoroutineRunner::Instance()->RunCoroutine(ObjectCreator::CreateMonsterBase<Monster_DungeonDefence>(
        Dev::MonsterType::DungeonDefence, nullptr, engine::Vector3::zero(), {20, 0, 0}, engine::Vector3::one(), {},
        init));
    battle->scene->Until([&] { return made->get() && made->get()->_3dAnimator; }, 50);
    return engine::Ref<Monster_DungeonDefence>(made->get());
  };
  const double hp2 = battle->Row(Dev::StageType::Normal, 2).mobHp;
  Row().monsterWeights = {1, 0};  // the slime at level 1
  engine::Ref<Monster_DungeonDefence> first = spawn();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->monsterName, "Mob_SproutSlime");
  EXPECT_EQ(first->stageNum, 1);
  const engine::Ref<engine::Animator> model = first->_3dAnimator;

  Row().monsterWeights = {0, 1};  // now the mouse at level 2
  first->Init(Dev::MonsterType::DungeonDefence, Dev::StageType::DungeonDefence);
  battle->scene->Frames(2);
  EXPECT_EQ(first->_3dAnimator, model) << "the model it wears stays";
  EXPECT_EQ(first->stageNum, 2);
  EXPECT_EQ(first->hp, engine::BigDouble(hp2));
  EXPECT_EQ(first->originhp, first->hp);

  // Dying hands the model back to the pools with the base: the base comes back wearing the new draw's.
  DungeonBattleScene::Hit(*first, 1e30);
  battle->scene->Frames(1);
  ASSERT_TRUE(first->isDie);
  first->_3dAnimator->Play(KeyUtil::MovementStateName);  // a death clip that never ends
  battle->scene->Seconds(4);  // the death waits 3 s at most
  ASSERT_FALSE(first->gameObject()->activeInHierarchy()) << "back in its pool";
  engine::Ref<Monster_DungeonDefence> second = spawn();
  ASSERT_TRUE(second);
  EXPECT_EQ(second, first) << "the pooled base came back";
  EXPECT_EQ(second->monsterName, "Mob_FieldMouse");
  ASSERT_TRUE(second->_3dAnimator);
  EXPECT_EQ(second->_3dAnimator->gameObject()->name(), "Mob_FieldMouse");
  EXPECT_EQ(second->hp, engine::BigDouble(hp2));
  EXPECT_FALSE(second->isDie);

  // A level past the normal sheet reads its last row (logged), and arrays of unequal length stop at the
  // shorter.
  Row().monsterKey = {"Mob_SproutSlime"};
  Row().monsterWeights = {0, 1};
  Row().monsterLvWeights = {1'000'000, 2};
  second->Init(Dev::MonsterType::DungeonDefence, Dev::StageType::DungeonDefence);
  battle->scene->Frames(1);
  const auto& normal = battle->scene->tables->entityStage->GetSheet(0)->list;
  EXPECT_EQ(second->stageNum, 1'000'000);
  EXPECT_EQ(second->hp, engine::BigDouble(normal.back().mobHp));
  EXPECT_TRUE(log.Contains("has no stage 1000000"));
}

}  // namespace

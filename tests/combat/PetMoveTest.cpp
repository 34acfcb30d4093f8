// The older cat component: it walks to the monster nearest the hero and computes its hit's record, which it
// keeps and never delivers.

#include "combat/PetMove.h"

#include <gtest/gtest.h>

#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "tests/combat/BattleScene.h"

namespace {
StatData& Stats() { return *DataSoManager::Load(DataSoManager::kPath)->StatData; }

// The ratios multiply in turn: 40 x 1.5 = 60 for a critical, then 60 x 2 = 120 for a
// super-critical. Rates of 0 and 100 take chance out of the result.
TEST(PetMoveTest, ItsAttackComputesTheRecordAndLeavesTheMonsterWhole) {
  struct Case {
    const char* what;
    double critRate, ssRate;
    double expected;  // with attack 40, critical ratio 50 %, super-critical ratio 100 %
  } cases[] = {
      {"no critical", 0, 0, 40},
      {"a critical", 100, 0, 60},
      {"a super-critical takes the critical ratio too", 100, 100, 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BattleScene scene;
    scene.SpawnHero(0);
    Monster_Normal* monster = scene.SpawnMonster(Dev::MonsterType::Normal, {2, 0, Player_Normal::kStartZ});
    ASSERT_NE(monster, nullptr);
    // Stops the monster's own walk, so the cat has a target that stays where it was put.
    monster->_moveToTarget->StopAll();
    // Well above the largest expected hit of 120, so a delivered hit would show as lost HP and not
    // as a death.
    monster->hp = 1000;
    CriticalData& critical = Stats().criticalData;
    Stats().atkData.growthAtk = 40;
    critical._growthCriticalRate = c.critRate;
    critical._growthSsCriticalRate = c.ssRate;
    critical._growthCriticalDamageRatio = 50;
    critical._growthSsCriticalDamageRatio = 100;
    engine::GameObject* go = engine::GameObject::Create("OldCat");
    go->transform().SetPosition({1, 0, Player_Normal::kStartZ});
    auto* move = go->AddComponent<PetMove>();
    scene.Frames(1);
    move->SearchNearMonsters();
    // The wait is bounded by 300, so a cat that never attacks fails the case instead of hanging
    // it.
    ASSERT_TRUE(scene.Until([&] { return move->attackCount > 0; }, 300));
    EXPECT_EQ(move->lastAttackData.ResultData, engine::BigDouble(c.expected));
    EXPECT_EQ(move->lastAttackData.isCri, c.critRate > 0);
    EXPECT_EQ(move->lastAttackData.isSuperCri, c.ssRate > 0);
    EXPECT_EQ(monster->hp, engine::BigDouble(1000));  // never delivered
  }
}

}  // namespace

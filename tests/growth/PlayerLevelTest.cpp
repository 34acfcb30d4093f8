// The player level: a fresh save, gains below, at and far over the need, the last level, the chat levels
// and the gains dropped while the server save is restored.

#include <gtest/gtest.h>

#include "foundation/Admin.h"
#include "foundation/GoodsManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "growth/LvManager.h"
#include "server/GameDataSync.h"
#include "tests/foundation/GameDeviceFixture.h"

namespace {
// Feeds experience through the event bus and checks the level, the leftover experience, the points
// paid and the two saved keys. The small level table ends at level 3, so two level-ups reach the
// last level. Loading waits for the first-start flag that Start sets, so saves meant to be read
// are written before Start and gains are sent after it.
class PlayerLevelTest : public GameDeviceFixture {
 protected:
  void SetUp() override {
    GameDeviceFixture::SetUp();
    engine::LogCapture quiet;
    tables = AddTables();
    // Row level + 1 holds the need to leave a level: 100 to leave level 1, 200 to leave level 2, and
    // level 3 is the last one.
    tables->entityCharacterLevel = std::make_shared<Entity_CharacterLevel>();
    tables->entityCharacterLevel->sheets.push_back({"Level", {{0, 0}, {1, 0}, {2, 100}, {3, 200}}});
    engine::GameObject* go = engine::GameObject::Create("Managers");
    goods = go->AddComponent<GoodsManager>();
    admin = go->AddComponent<Admin>();
    levels = go->AddComponent<LvManager>();
    levels->LvTextEvent.AddListener(levels, [this](std::string text) { lastText = std::move(text); });
    rt_->Tick();
    goods->Load();
  }
  void TearDown() override {
    // The flag is static and would stay on for the tests that follow, dropping their gains.
    GameDataSync::IsGameDataSync = false;
    GameDeviceFixture::TearDown();
  }
  void Start() {
    // The level manager does not load until this flag is set. Afterwards a few frames are enough.
    admin->SetFirstStartCompleted(true);
    for (int i = 0; i < 5 && !levels->isInit; ++i) rt_->Tick();
    ASSERT_TRUE(levels->isInit);
  }
  double Points() const { return goods->GetGoodsValue(Dev::RewardType::LevelUpPoint).ToDouble(); }

  TableManager* tables = nullptr;
  GoodsManager* goods = nullptr;
  Admin* admin = nullptr;
  LvManager* levels = nullptr;
  std::string lastText;
};

TEST_F(PlayerLevelTest, AFreshSaveLoadsAfterTheFirstStartAtLevelOneAndWritesBothKeys) {
  // A frame without the first-start flag must neither load the level nor write its keys.
  rt_->Tick();
  EXPECT_FALSE(levels->isInit);
  EXPECT_FALSE(ObscuredPrefsManager::HasKey(KeyUtil::PlayerlvKey));
  Start();
  EXPECT_EQ(levels->Lv, 1);
  EXPECT_FLOAT_EQ(levels->exp, 0);
  EXPECT_TRUE(ObscuredPrefsManager::HasKey(KeyUtil::PlayerlvKey));
  EXPECT_TRUE(ObscuredPrefsManager::HasKey(KeyUtil::PlayerExpKey));
  EXPECT_EQ(lastText, "Lv.1");
}

TEST_F(PlayerLevelTest, GainsBelowAtAndFarOverTheNeedRaiseOneLevelAndDropTheSurplus) {
  Start();
  float progress = -1;
  int levelUps = 0;
  levels->LvExpUp.AddListener(levels, [&](float p) { progress = p; });
  levels->LvUpEvent.AddListener(levels, [&] { ++levelUps; });
  // 60 / 100 reaches the progress listeners as 0.6, and the unfinished amount is saved at once.
  bus_->expEvent.Invoke(60);  // below: 60 of 100
  EXPECT_EQ(levels->Lv, 1);
  EXPECT_FLOAT_EQ(progress, 0.6f);
  EXPECT_FLOAT_EQ(static_cast<float>(ObscuredPrefsManager::Get(KeyUtil::PlayerExpKey, ObscuredFloat(0))), 60);
  // 60 + 40 meets the need of 100 exactly, which already counts as enough.
  bus_->expEvent.Invoke(40);  // at the need
  EXPECT_EQ(levels->Lv, 2);
  EXPECT_FLOAT_EQ(levels->exp, 0);
  EXPECT_EQ(lastText, "Lv.2");
  EXPECT_EQ(Points(), 1);
  // Leaving level 2 needs 200. The other 4800 are dropped, and a single level-up pays a single
  // point.
  bus_->expEvent.Invoke(5000);  // far over: one level, nothing carried
  EXPECT_EQ(levels->Lv, 3);
  EXPECT_FLOAT_EQ(levels->exp, 0);
  EXPECT_EQ(Points(), 2);
  EXPECT_EQ(levelUps, 2);
  EXPECT_EQ(static_cast<int>(ObscuredPrefsManager::Get(KeyUtil::PlayerlvKey, ObscuredInt(0))), 3);
}

TEST_F(PlayerLevelTest, TheLastLevelKeepsItsGainsWithoutALevelUpAndLogsOnce) {
  // Written before Start, because that is when the level and experience are read.
  ObscuredPrefsManager::Set(KeyUtil::PlayerlvKey, ObscuredInt(3));
  ObscuredPrefsManager::Set(KeyUtil::PlayerExpKey, ObscuredFloat(7));
  Start();
  EXPECT_EQ(levels->Lv, 3);
  EXPECT_FLOAT_EQ(levels->exp, 7);
  engine::LogCapture log;
  bus_->expEvent.Invoke(1e6f);
  bus_->expEvent.Invoke(1);
  EXPECT_EQ(levels->Lv, 3);
  // 7 + 1000000 + 1. A float still holds whole numbers of this size exactly, so the last 1 is not
  // lost.
  EXPECT_FLOAT_EQ(levels->exp, 1e6f + 8);
  // Two gains arrive, but the notice about the last level is logged only for the first.
  EXPECT_EQ(log.Count("마지막 레벨"), 1);
}

TEST_F(PlayerLevelTest, GainsWhileTheServerSaveIsRestoredAreDropped) {
  Start();
  GameDataSync::IsGameDataSync = true;
  // Five times the need of level 1, so a gain that slipped through would show as a level-up.
  bus_->expEvent.Invoke(500);
  EXPECT_EQ(levels->Lv, 1);
  EXPECT_FLOAT_EQ(levels->exp, 0);
}

// Both conditions matter: 150 is in range but no multiple of 100, while 10100 and 20000 are
// multiples past the upper end.
TEST(PlayerLevelChatTest, EveryHundredthLevelFromOneHundredToTenThousandIsAnnounced) {
  for (int lv : {100, 200, 9900, 10000}) EXPECT_TRUE(LvManager::IsChatLevel(lv)) << lv;
  for (int lv : {1, 99, 150, 10100, 20000}) EXPECT_FALSE(LvManager::IsChatLevel(lv)) << lv;
}
}  // namespace

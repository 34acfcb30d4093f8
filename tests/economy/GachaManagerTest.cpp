// The draw level records: a fresh install writes every type's three numbers as 0; a saved record loads
// with its next level's need; a ladder reward waits while fewer are claimed than levels reached, never for
// the transcendent draw.

#include "economy/GachaManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/CatTables.h"
#include "tests/foundation/GameDeviceFixture.h"

namespace {

class GachaManagerTest : public GameDeviceFixture {
 protected:
  GachaManager* Start() {
    TableManager* tables = AddTables();
    tables->entityGachaDataCat = std::make_shared<Entity_GachaDataCat>();
    Entity_GachaDataCat::Sheet sheet;
    for (int lv = 0; lv < 4; ++lv) {
      Entity_GachaDataCat::Param row;
      row.index = lv + 1;
      row.gachaNeedPoint = 10 * (lv + 1);
      sheet.list.push_back(row);
    }
    tables->entityGachaDataCat->sheets.push_back(sheet);
    auto* gacha = engine::GameObject::Create("GachaManager")->AddComponent<GachaManager>();
    for (int i = 0; i < 5 && !gacha->isInit; ++i) rt_->Tick();
    return gacha;
  }
};

TEST_F(GachaManagerTest, AFreshInstallWritesEveryTypesNumbersAsZero) {
  GachaManager* gacha = Start();
  ASSERT_TRUE(gacha->isInit);
  ASSERT_EQ(gacha->gachaDatas.size(), 3u);
  for (const char* type : {"Pet", "Artifact", "TranscendentArtifacts"})
    for (const char* field : {"_Exp", "_Lv", "_RewardIndex"}) {
      const std::string key = std::string(type) + field;
      EXPECT_TRUE(ObscuredPrefsManager::HasKey(key)) << key;
      EXPECT_EQ(static_cast<int>(ObscuredPrefsManager::Get(key, ObscuredInt(-1))), 0) << key;
    }
  EXPECT_EQ(gacha->gachaDatas[0].NextExp(), 10);
  EXPECT_FALSE(gacha->HasDrawLevelReward(0));
}

TEST_F(GachaManagerTest, ASavedRecordLoadsAndItsLadderRewardWaits) {
  for (const char* type : {"Pet", "TranscendentArtifacts"}) {
    ObscuredPrefsManager::Set(std::string(type) + "_Exp", ObscuredInt(4));
    ObscuredPrefsManager::Set(std::string(type) + "_Lv", ObscuredInt(3));
    ObscuredPrefsManager::Set(std::string(type) + "_RewardIndex", ObscuredInt(1));
  }
  GachaManager* gacha = Start();
  const GachaData* cats = gacha->Record(Dev::GachaType::Pet);
  ASSERT_NE(cats, nullptr);
  EXPECT_EQ(cats->Exp(), 4);
  EXPECT_EQ(cats->Lv(), 3);
  EXPECT_EQ(cats->RewardIndex(), 1);
  EXPECT_EQ(cats->NextExp(), 40);
  EXPECT_TRUE(gacha->HasDrawLevelReward(0));
  EXPECT_FALSE(gacha->Record(Dev::GachaType::TranscendentArtifacts)->HasRedDot()) << "no ladder there";
  EXPECT_FALSE(gacha->HasDrawLevelReward(1));
}

}  // namespace

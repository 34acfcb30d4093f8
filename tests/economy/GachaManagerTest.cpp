// The draw level records: a fresh install writes every type's three numbers as 0; a saved record loads
// with its next level's need; a ladder reward waits while fewer are claimed than levels reached, never for
// the transcendent draw; every drawn item is one exp and levels up at most once, never past the last row;
// a ladder claim reaches the mail box even when the first send finds no server, and a claim past the
// catalogue's cap is refused and not kept.

#include "economy/GachaManager.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "engine/core/GameObject.h"
#include "foundation/ObscuredPrefsManager.h"
#include "foundation/tables/CatTables.h"
#include "platform/PlayFabSettings.h"
#include "rewards/KeptGrants.h"
#include "tests/foundation/GameDeviceFixture.h"
#include "tests/server/EmbeddedServerFixture.h"

namespace {

// Four levels needing 10, 20, 30, 40 items; the shown level numbers from `firstIndex`; every ladder
// reward an E cat.
template <class Base>
class LevelsOf : public Base {
 protected:
  // Builds the four-row table, creates the manager and ticks up to five times until it reports
  // itself initialised. Any saved numbers a test wants loaded must be written before this call.
  GachaManager* Start(int firstIndex = 1) {
    // The base class depends on the template parameter, so its members are reachable only through
    // this->.
    TableManager* tables = this->AddTables();
    tables->entityGachaDataCat = std::make_shared<Entity_GachaDataCat>();
    Entity_GachaDataCat::Sheet sheet;
    for (int lv = 0; lv < 4; ++lv) {
      Entity_GachaDataCat::Param row;
      row.index = lv + firstIndex;
      // A record at level n needs the points of row n: level 0 needs 10, level 3 needs 40.
      row.gachaNeedPoint = 10 * (lv + 1);
      sheet.list.push_back(row);
    }
    tables->entityGachaDataCat->sheets.push_back(sheet);
    auto* gacha = engine::GameObject::Create("GachaManager")->AddComponent<GachaManager>();
    for (int i = 0; i < 5 && !gacha->isInit; ++i) this->rt_->Tick();
    return gacha;
  }
};
using GachaManagerTest = LevelsOf<GameDeviceFixture>;

TEST_F(GachaManagerTest, AFreshInstallWritesEveryTypesNumbersAsZero) {
  GachaManager* gacha = Start();
  ASSERT_TRUE(gacha->isInit);
  ASSERT_EQ(gacha->gachaDatas.size(), 3u);
  for (const char* type : {"Pet", "Artifact", "TranscendentArtifacts"})
    for (const char* field : {"_Exp", "_Lv", "_RewardIndex"}) {
      const std::string key = std::string(type) + field;
      EXPECT_TRUE(ObscuredPrefsManager::HasKey(key)) << key;
      // The fallback of -1 tells a stored 0 from a number that was never written.
      EXPECT_EQ(static_cast<int>(ObscuredPrefsManager::Get(key, ObscuredInt(-1))), 0) << key;
    }
  EXPECT_EQ(gacha->gachaDatas[0].NextExp(), 10);
  EXPECT_FALSE(gacha->HasDrawLevelReward(0));
}

TEST_F(GachaManagerTest, ASavedRecordLoadsAndItsLadderRewardWaits) {
  // Only two types are given a record; the artifact draw is left without one and should start from
  // zeros.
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
  // One reward is claimed against three levels reached, so two are still waiting.
  EXPECT_TRUE(gacha->HasDrawLevelReward(0));
  EXPECT_FALSE(gacha->Record(Dev::GachaType::TranscendentArtifacts)->HasRedDot()) << "no ladder there";
  // Nothing was saved for this type, so no level is reached and nothing can wait.
  EXPECT_FALSE(gacha->HasDrawLevelReward(1));
}

TEST_F(GachaManagerTest, EachItemIsOneExpAndLevelsUpOnceAtMost) {
  GachaManager* gacha = Start();
  GachaData& cats = gacha->gachaDatas[0];
  // Nine items against a need of 10 stop one short of the first level.
  for (int i = 0; i < 9; ++i) cats.Exp(123);  // the value given is ignored
  EXPECT_EQ(cats.Lv(), 0);
  EXPECT_EQ(cats.Exp(), 9);
  cats.Exp(0);
  EXPECT_EQ(cats.Lv(), 1) << "the tenth item";
  EXPECT_EQ(cats.Exp(), 0);
  EXPECT_EQ(cats.NextExp(), 20);
  for (int i = 0; i < 17; ++i) cats.Exp(0);
  // The 17 items before leave 3 missing of the 20 needed. The third item of this draw levels up
  // and resets exp to 0, and the other eight give the 8 expected below.
  for (int i = 0; i < 11; ++i) cats.Exp(0);  // an 11-item draw 3 short of the next level
  EXPECT_EQ(cats.Lv(), 2);
  EXPECT_EQ(cats.Exp(), 8);
  EXPECT_EQ(static_cast<int>(ObscuredPrefsManager::Get("Pet_Exp", ObscuredInt(-1))), 8) << "saved";
  EXPECT_EQ(static_cast<int>(ObscuredPrefsManager::Get("Pet_Lv", ObscuredInt(-1))), 2);
}

TEST_F(GachaManagerTest, AWholeDrawCountedAtOnceLevelsAndSavesAsItemByItem) {
  GachaManager* gacha = Start();
  GachaData& cats = gacha->gachaDatas[0];
  // Reads the stored numbers, so that the comparison covers what was saved as well as what the
  // record holds in memory.
  const auto saved = [] {
    return std::pair{static_cast<int>(ObscuredPrefsManager::Get("Pet_Lv", ObscuredInt(-1))),
                     static_cast<int>(ObscuredPrefsManager::Get("Pet_Exp", ObscuredInt(-1)))};
  };
  // From level 0 with 7 exp, 1 item gives 8 exp and no level; 11 make 18, so level 1 with 8 left;
  // 30 make 37, so level 2 with 7 left. 110 make 117, which passes 10, 20 and 30 and leaves 57 at
  // the last level. The sizes thus cover no level, one, several and the stop at the end.
  for (int items : {1, 11, 30, 110, 1000}) {
    SCOPED_TRACE(items);
    ObscuredPrefsManager::Set("Pet_Lv", ObscuredInt(0));
    ObscuredPrefsManager::Set("Pet_Exp", ObscuredInt(7));
    // Init loads the numbers just stored back into the record; without it the second run would go
    // on from where the first ended.
    cats.Init(0);
    for (int i = 0; i < items; ++i) cats.Exp(0);
    const auto oneByOne = std::tuple{cats.Lv(), cats.Exp(), cats.NextExp(), saved()};
    ObscuredPrefsManager::Set("Pet_Lv", ObscuredInt(0));
    ObscuredPrefsManager::Set("Pet_Exp", ObscuredInt(7));
    cats.Init(0);
    cats.GainItems(items);
    EXPECT_EQ(std::tuple(cats.Lv(), cats.Exp(), cats.NextExp(), saved()), oneByOne);
  }
}

TEST_F(GachaManagerTest, TheLevelStopsAtTheLastRowWhateverTheTableCountsFrom) {
  GachaManager* gacha = Start();
  auto& rows = TableManager::Instance()->entityGachaDataCat->sheets[0].list;
  for (int firstIndex : {1, 0}) {
    SCOPED_TRACE(firstIndex);
    // The rows are renumbered in place in the table the manager uses, so the same record is tried
    // with indexes from 1 and from 0.
    for (size_t r = 0; r < rows.size(); ++r) rows[r].index = static_cast<int>(r) + firstIndex;
    GachaData& artifacts = gacha->gachaDatas[1];
    // The second pass has to start from nothing again, as the first leaves the record at its last
    // level.
    artifacts.lv = artifacts.exp = 0;
    // The three level-ups use 10 + 20 + 30 = 60 items, and the other 440 pile up as exp on the
    // last row.
    for (int i = 0; i < 500; ++i) artifacts.Exp(0);
    EXPECT_EQ(artifacts.Lv(), 3) << "the last row";
    EXPECT_GT(artifacts.Exp(), 40) << "exp grows on";
    EXPECT_EQ(artifacts.NextExp(), 40);
  }
}

using LadderClaims = LevelsOf<EmbeddedServerFixture>;

TEST_F(LadderClaims, AClaimReachesTheMailBoxAfterAFailedSendAndOnePastTheCapIsRefused) {
  // Level 3 with nothing claimed gives exactly three claims to spend in this test.
  ObscuredPrefsManager::Set("Pet_Exp", ObscuredInt(0));
  ObscuredPrefsManager::Set("Pet_Lv", ObscuredInt(3));
  ObscuredPrefsManager::Set("Pet_RewardIndex", ObscuredInt(0));
  GachaManager* gacha = Start();
  GachaData& cats = gacha->gachaDatas[0];
  ASSERT_EQ(cats.NextLadderItem(), "Cat_E_Random");

  // The working address is kept because the claim that failed has to be sent again to the real
  // test server.
  const std::string url = PlayFab::PlayFabSettings::serverUrl;
  PlayFab::PlayFabSettings::serverUrl = "http://127.0.0.1:1";
  EXPECT_TRUE(cats.GetReward(Dev::GachaType::Pet));
  EXPECT_EQ(cats.RewardIndex(), 1) << "counted before the answer";
  // The failed send needs time to give up before the kept list is read.
  Frames(200);
  ASSERT_EQ(KeptGrants::Kept().size(), 1u) << "no server: the claim waits";
  // The id ends in the claim's index counted from 0, so the third claim further down is number 2.
  EXPECT_EQ(KeptGrants::Kept()[0].grantId, "GachaLadder_Pet_0");
  PlayFab::PlayFabSettings::serverUrl = url;
  KeptGrants::ResendAll();
  Frames(30);
  EXPECT_TRUE(KeptGrants::Kept().empty());

  EXPECT_TRUE(cats.GetReward(Dev::GachaType::Pet));  // the second E cat the catalogue allows
  Frames(30);
  // The capture has to exist before the claim is made in order to catch the line logged by the
  // refusal.
  engine::LogCapture log;
  EXPECT_TRUE(cats.GetReward(Dev::GachaType::Pet));  // a third: past the cap
  Frames(30);
  EXPECT_EQ(log.Count("GachaLadder_Pet_2 refused"), 1u);
  EXPECT_TRUE(KeptGrants::Kept().empty()) << "a refusal is not sent again";
  // The refused claim was counted too, so three claims stand against three levels.
  EXPECT_FALSE(cats.GetReward(Dev::GachaType::Pet)) << "all three levels claimed";
  EXPECT_FALSE(cats.HasRedDot());

  // The mail box is fetched again from the server, so the count rests on what the server holds:
  // the resent first claim and the second, but not the refused third.
  inventory_->ReGetUserInventory();
  Frames(20);
  int cats_mailed = 0;
  for (const MyInvenData& mail : inventory_->MyInvenData) cats_mailed += mail.GoodsType == Dev::RewardType::CatItem;
  EXPECT_EQ(cats_mailed, 2);
}

}  // namespace

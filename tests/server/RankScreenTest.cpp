// The ranking screen's rows and own panel drawn from the shared ranking store and the shipped reward table:
// filled and empty rows, the live cat entry merged into the cached list, the damage value alike in row and
// panel, the reward labels, the empty forms and a reward taken today.

#include "server/Popup_Full_Rank.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/tables/Table.h"
#include "foundation/tables/TableManager.h"
#include "rewards/RankRewardManager.h"
#include "server/DamageScoreUtil.h"
#include "server/LeaderData.h"
#include "server/PlayFabLogin.h"
#include "tests/foundation/GameDeviceFixture.h"
#include "ui/UiBuilder.h"

namespace {

// Ranking rows and the player's own panel are drawn from hand-filled LeaderData and read back
// through their labels. SetUp loads the shipped reward table, builds a small stage table and logs
// in a player with the id ME. Tests fill LeaderData first and then call Make, because the panel
// draws itself on activation, while a row draws when UpdateItem names its slot. LeaderData is
// static, so it is cleared on both sides of a test.
class RankScreenTest : public GameDeviceFixture {
 protected:
  void SetUp() override {
    GameDeviceFixture::SetUp();
    LeaderData::Clear();
    TableManager* tables = AddTables();
    tables->entityRankReward = std::make_shared<EntityRankReward>();
    std::ifstream in(std::string(IDLECATS_SOURCE_DIR) + "/content/tables/EntityRankReward.json");
    std::ostringstream all;
    all << in.rdbuf();
    std::string error;
    ASSERT_TRUE(ParseTable(all.str(), "EntityRankReward.json", *tables->entityRankReward, error)) << error;
    tables->entityStage = std::make_shared<Entity_Stage>();
    Entity_Stage::Sheet normal{"Normal", {}};
    // The stage value is the index into this list: stage 6 reads 1-6, and stage 11 is past the ten
    // rows and reads as a dash.
    for (int i = 0; i < 10; ++i) {
      Entity_Stage::Param p;
      p.explain = "1-" + std::to_string(i);
      normal.list.push_back(p);
    }
    tables->entityStage->sheets.push_back(normal);
    auto* login = engine::GameObject::Create("PlayFabLogin")->AddComponent<PlayFabLogin>();
    login->displayId = "나";
    login->playfabId = "ME";
  }
  void TearDown() override {
    LeaderData::Clear();
    GameDeviceFixture::TearDown();
  }
  template <class Slot>
  Slot* Make(RankType type) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Slot");
    // The object stays inactive until its type and labels are set, since activation draws the
    // panel and would otherwise find null labels.
    go->SetActive(false);
    auto* slot = go->AddComponent<Slot>();
    slot->rankType = type;
    slot->idxTmp = UiBuilder::Label(&go->transform(), "", 20);
    slot->descTmp = UiBuilder::Label(&go->transform(), "", 20);
    slot->stageNumTmp = UiBuilder::Label(&go->transform(), "", 20);
    // The two slot classes name their reward label differently. The branch not taken is discarded
    // at compile time, so one template serves both.
    if constexpr (std::is_same_v<Slot, RankSlot>) slot->rankRewardTmp = UiBuilder::Label(&go->transform(), "", 20);
    else slot->rewardTmp = UiBuilder::Label(&go->transform(), "", 20);
    go->SetActive(true);
    return slot;
  }
  static RankingPlayerData Stage(int rank, const std::string& name, int stage) {
    RankingPlayerData p;
    p.rank = rank;
    // These ids never equal ME, so the listed players are not taken for the logged-in one by id.
    p.playFabId = "P" + std::to_string(rank);
    p.displayName = name;
    p.statisticValue = stage;
    return p;
  }
};

TEST_F(RankScreenTest, StageRowsFillFromTheListAndTheRestReadEmpty) {
  // The stage is the rank modulo 12: rank 30 gets stage 6, and rank 11 gets stage 11, which the
  // table lacks.
  for (int i = 1; i <= 30; ++i) LeaderData::RankingData.players.push_back(Stage(i, "p" + std::to_string(i), i % 12));
  RankSlot* row = Make<RankSlot>(RankType::Stage);
  struct Case {
    int slot;
    const char* idx;
    const char* name;
    const char* value;
    const char* reward;
  } cases[] = {
      {0, "1st", "p1", "Stage: 1-1", "<sprite name=Gem>\nGem x 5000"},
      {2, "3rd", "p3", "Stage: 1-3", "<sprite name=Gem>\nGem x 3000"},
      {10, "11th", "p11", "Stage: -", "<sprite name=Gem>\nGem x 1000"},  // stage 11 has no row
      {29, "30th", "p30", "Stage: 1-6", "<sprite name=Gem>\nGem x 1000"},
      {30, "", "-Empty-", "", ""},
      {99, "", "-Empty-", "", ""},
  };
  // One row is reused for the whole table, as a scrolling list would do. Slot 30 comes after a
  // filled slot 29, so it also shows that the old name, value and reward are cleared.
  for (const Case& c : cases) {
    row->UpdateItem(c.slot);
    EXPECT_EQ(row->idxTmp->text(), c.idx) << c.slot;
    EXPECT_EQ(row->descTmp->text(), c.name) << c.slot;
    EXPECT_EQ(row->stageNumTmp->text(), c.value) << c.slot;
    EXPECT_EQ(row->rankRewardTmp->text(), c.reward) << c.slot;
  }
}

TEST_F(RankScreenTest, RewardLabelsReadTheBandOfTheRank) {
  // Changes the second band, which rank 2 reads. The table is rebuilt in SetUp, so the change ends
  // with this test.
  TableManager::Instance()->entityRankReward->sheets[0].list[1].reward = "보석 3000";  // the old text form
  struct Case {
    RankType type;
    int rank;
    const char* text;
  } cases[] = {
      {RankType::Stage, 1, "<sprite name=Gem>\nGem x 5000"},
      {RankType::Damage, 1, "<sprite name=Gem> Gem x 5000"},
      {RankType::Stage, 2, "보상 데이터 오류"},
      {RankType::Stage, 1000, "<sprite name=Gem>\nGem x 200"},
      {RankType::Stage, 1001, "보상 없음"},
  };
  // Rank 1000 is the last one paid and 1001 gets the no-reward text. Stage labels break the line
  // after the sprite, while damage labels use a space.
  for (const Case& c : cases) EXPECT_EQ(RankView::RowRewardText(c.type, c.rank), c.text) << c.rank;
}

TEST_F(RankScreenTest, TheDamageRowAndPanelShowTheSameUnpackedValue) {
  // The ranking holds an int, so the damage is packed before it is stored, and both views must
  // unpack it in the same way.
  const int score = static_cast<int>(DamageScoreUtil::Compress(BigDouble(123456789)));
  LeaderData::DamageRankData = {{1, "ME", score, "나"}};
  LeaderData::MyDamageRankData = RankData{1, "ME", score, "나"};
  RankSlot* row = Make<RankSlot>(RankType::Damage);
  row->UpdateItem(0);
  MyRankSlot* panel = Make<MyRankSlot>(RankType::Damage);
  // Cuts the row's prefix by its length in bytes and keeps the number, so the two views are
  // compared with each other without fixing how the number is written.
  const std::string value = row->stageNumTmp->text().substr(std::string("총데미지: ").size());
  EXPECT_EQ(panel->stageNumTmp->text(), "데미지: " + value);
  EXPECT_EQ(panel->idxTmp->text(), "1위");
  EXPECT_EQ(panel->rewardTmp->text(), "보상받기\nGem x 5000");
  EXPECT_EQ(panel->myReward, BigDouble(5000));
}

// The player's live cat place is 120 while the cached list holds 100: merged in, cut to 100 and dropped
// again, while the panel still shows place 120 and its reward.
TEST_F(RankScreenTest, ALiveCatPlaceBelowTheCachedHundredStaysInThePanel) {
  for (int i = 1; i <= 100; ++i) {
    PetSlotRankingPlayerData p;
    p.rank = i;
    p.playFabId = "P" + std::to_string(i);
    p.displayName = "p" + std::to_string(i);
    p.statisticValue = 1000 - i;
    LeaderData::CatPetSlotRankingData.players.push_back(p);
  }
  LeaderData::MyCatRankData = RankData{120, "ME", 10, "나"};
  RankSlot* row = Make<RankSlot>(RankType::Cat);
  // Slot 99 is the last cached place. Its player has 900 points at place 100 against the own
  // entry's 10 at place 120, so the merged entry falls behind it and is the one cut.
  row->UpdateItem(99);
  EXPECT_EQ(LeaderData::CatPetSlotRankingData.players.size(), 100u);
  EXPECT_EQ(row->descTmp->text(), "p100");
  MyRankSlot* panel = Make<MyRankSlot>(RankType::Cat);
  EXPECT_EQ(panel->idxTmp->text(), "120위");
  EXPECT_EQ(panel->rewardTmp->text(), "보상받기\nGem x 200");
}

TEST_F(RankScreenTest, EmptyFormsAndARewardTakenToday) {
  struct Case {
    RankType type;
    const char* value;
    const char* reward;
  } cases[] = {
      {RankType::Stage, "스테이지: -", "보상 없음"},
      {RankType::Damage, "데미지: -", "던전플레이 후\n보상"},
      {RankType::Cat, "데미지: -", "보상 없음"},
  };
  for (const Case& c : cases) {
    MyRankSlot* panel = Make<MyRankSlot>(c.type);
    EXPECT_EQ(panel->idxTmp->text(), "-위");
    EXPECT_EQ(panel->descTmp->text(), "이름: 나");
    EXPECT_EQ(panel->stageNumTmp->text(), c.value);
    EXPECT_EQ(panel->rewardTmp->text(), c.reward);
    // With no own entry the claim must leave playerData empty and not invent a player.
    panel->GetReward();  // nothing to claim without a place
    EXPECT_FALSE(panel->playerData);
  }
  auto* rewards = engine::GameObject::Create("RankRewardManager")->AddComponent<RankRewardManager>();
  // Set before Make, because the panel picks its reward text while it is being activated.
  rewards->isStageRankReward = true;
  LeaderData::MyStageRankData = RankData{2, "ME", 5, "나"};
  LeaderData::RankingData.players = {Stage(1, "p1", 3), Stage(2, "나", 5)};
  MyRankSlot* panel = Make<MyRankSlot>(RankType::Stage);
  EXPECT_EQ(panel->rewardTmp->text(), "금일보상\n완료");
  EXPECT_EQ(panel->stageNumTmp->text(), "스테이지: 1-5");
  RankSlot* row = Make<RankSlot>(RankType::Stage);
  // Slot 1 is rank 2, the player's own place. The row shows the band's 3000 gems although the
  // panel already reads as claimed.
  row->UpdateItem(1);
  EXPECT_EQ(row->rankRewardTmp->text(), "<sprite name=Gem>\nGem x 3000") << "the rows still show the reward";
}

// At 23:55:00 the wait is zero. At 23:59:59 the target is the next day's run: one second to
// midnight plus 23:55:00 gives 23:55:01.
TEST_F(RankScreenTest, TheTimerAimsAtTheNextRunAt2355) {
  struct Case {
    int h, m, s;
    const char* text;
  } cases[] = {
      {12, 0, 0, "남은시간: 11:55:00 보상은 우편으로 발송됩니다."},
      {23, 55, 0, "남은시간: 00:00:00 보상은 우편으로 발송됩니다."},
      {23, 59, 59, "남은시간: 23:55:01 보상은 우편으로 발송됩니다."},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RewardTimer::TextAt(*engine::DateTime::FromParts(2026, 1, 1, c.h, c.m, c.s)), c.text) << c.h << ":" << c.m;
}

}  // namespace

// The chapter and level ladders against the server in-process: which row can be claimed at which stage or
// level, the badge, the claim in order, the mail each claim sends, the saved indexes across a restart, the
// cat rows, a grant the server did not answer, and the chapter screen's two lists and filter.

#include "rewards/ChapterManager.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "growth/LvManager.h"
#include "platform/PlayFabSettings.h"
#include "rewards/ChapterSlot.h"
#include "rewards/KeptGrants.h"
#include "rewards/PopUp_Full_Chapter.h"
#include "server/LeaderData.h"
#include "stages/StageManager.h"
#include "tests/rewards/RewardScene.h"
#include "tests/server/EmbeddedServerFixture.h"
#include "ui/AlarmPopup.h"
#include "ui/UiBuilder.h"

namespace {

// Builds small chapter and level ladders and plays claims on them against a live server. A claim
// goes from a slot to ChapterManager, which advances and saves the ladder's index at once, while
// the grant travels to the server over later frames and comes back as mail. Hence the tests check
// indexes right away but run frames before counting mail. The saved stage, the level and several
// static members are shared state, which the fixture sets before the manager starts and partly
// clears at the end.
Entity_chapterReward::Param Row(int index, int at, int type, int count, std::string itemName = "") {
  Entity_chapterReward::Param p;
  p.index = index;
  p.stageIndex = at;
  p.chaterReward = {type, count, std::move(itemName)};
  return p;
}

class ChapterRewardTest : public RewardScene<EmbeddedServerFixture> {
 protected:
  static constexpr int kGem = static_cast<int>(Dev::RewardType::Gem);

  void SetUp() override {
    RewardScene<EmbeddedServerFixture>::SetUp();
    AlarmPopup::ClearLastShown();
    // These counters are static and outlive the managers, so without the reset a test would see
    // the grants of the one before.
    ChapterManager::chapterGranted = ChapterManager::levelGranted = 0;
    tables = TableManager::Instance() ? TableManager::Instance() : AddTables();
    tables->entityChapterReward = std::make_shared<Entity_chapterReward>();
    // Chapter rows open at stages 50, 100 and 150 for 100, 110 and 120 gems; level rows open at
    // levels 10 and 20 for 50 and 60. The expected mails and messages below come from these
    // numbers.
    tables->entityChapterReward->sheets = {
        {"Chapter", {Row(0, 50, kGem, 100), Row(1, 100, kGem, 110), Row(2, 150, kGem, 120)}},
        {"Level", {Row(0, 10, kGem, 50), Row(1, 20, kGem, 60)}}};
    tables->entityChapterReward->sheets[1].list[0].lvRewardList = {{0, 0.01f}};
    tables->entityStage = std::make_shared<Entity_Stage>();
    Entity_Stage::Sheet normal{"Normal", {}};
    // Starts at 0 so that the list position equals the stage number: entry 50 reads "1-50", the
    // text row 0 shows while it is closed.
    for (int i = 0; i <= 200; ++i) {
      Entity_Stage::Param p;
      p.explain = "1-" + std::to_string(i);
      normal.list.push_back(p);
    }
    tables->entityStage->sheets.push_back(normal);
    engine::GameObject::Create("StageManager")->AddComponent<StageManager>();
    level = engine::GameObject::Create("LvManager")->AddComponent<LvManager>();
    level->Lv = 1;
    // Stage and level are set below the first row of either ladder before the manager starts, so a
    // test begins with nothing to claim.
    Stage(1);
    StartChapters();
  }
  void TearDown() override {
    // The filter and the rank data are static too and would otherwise carry over into the next
    // test.
    ChapterSlot::hideCompletedItems = false;
    LeaderData::Clear();
    RewardScene<EmbeddedServerFixture>::TearDown();
  }
  void StartChapters() {
    chapters = engine::GameObject::Create("ChapterManager")->AddComponent<ChapterManager>();
    Frames(2);
    ASSERT_TRUE(chapters->isInit);
  }
  // Writes just the saved value and tells no slot, so the tests set the stage before they make a
  // slot.
  static void Stage(int stage) { ObscuredPrefsManager::Set("Stage_Normal", ObscuredInt(stage)); }
  int Items(const std::string& itemId) {
    int n = 0;
    // Counts in the server's own storage, so the result does not depend on what the client has
    // loaded.
    for (const auto& item : server_->storage().GetInventory(playerId_, kStartMs)) n += item.itemId == itemId;
    return n;
  }
  // A chapter or level slot on row n, awake under the canvas.
  template <class Slot>
  Slot* MakeSlot(int n) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Row", canvases->canvas.get());
    // Kept inactive while the labels and button are filled in, so the slot wakes with its fields
    // set; UpdateItem then gives it its row.
    go->SetActive(false);
    auto* slot = go->AddComponent<Slot>();
    slot->idxTmp = UiBuilder::Label(&go->transform(), "", 20);
    slot->desc = UiBuilder::Label(&go->transform(), "", 20);
    slot->rewardTmp = UiBuilder::Label(&go->transform(), "", 20);
    slot->getBtn = UiBuilder::Button(&go->transform(), "getBtn", "", engine::AnchorPreset::MiddleCenter, {10, 10}, {0, 0},
                                     engine::Color::white(), 0);
    slot->redDotGo = engine::GameObject::Create("RedDot", &go->transform());
    go->SetActive(true);
    slot->UpdateItem(n);
    return slot;
  }
  static bool Button(const RewardLadderSlot* slot) { return slot->getBtn->gameObject()->activeSelf(); }

  TableManager* tables = nullptr;
  LvManager* level = nullptr;
  ChapterManager* chapters = nullptr;
};

TEST_F(ChapterRewardTest, AFirstStartWritesBothIndexesAsZero) {
  EXPECT_EQ(chapters->ChapterIndex(), 0);
  EXPECT_EQ(chapters->LvIndex(), 0);
  // The index getters would read 0 for a missing key as well, so the keys themselves are checked.
  EXPECT_TRUE(ObscuredPrefsManager::HasKey(KeyUtil::ChapterSaveIndexKey));
  EXPECT_TRUE(ObscuredPrefsManager::HasKey(KeyUtil::LvRewardSaveIndexKey));
}

// The claim button and the badge show together, from the stage equal to the row's on.
TEST_F(ChapterRewardTest, TheRowAndTheBadgeShowFromTheRowsStageOn) {
  struct Case {
    int stage;
    bool row0Button, row1Button, badge;
    const char* row0Desc;
  };
  // Stage 49 is one short of row 0, 50 meets it exactly and 100 meets row 1, which pins the
  // comparison as "at or above".
  const Case cases[] = {
      {49, false, false, false, "스테이지 1-50"},
      {50, true, false, true, "보상 받기"},
      {51, true, false, true, "보상 받기"},
      {100, true, true, true, "보상 받기"},
  };
  for (const Case& c : cases) {
    Stage(c.stage);
    ChapterSlot* row0 = MakeSlot<ChapterSlot>(0);
    ChapterSlot* row1 = MakeSlot<ChapterSlot>(1);
    EXPECT_EQ(Button(row0), c.row0Button) << c.stage;
    EXPECT_EQ(row0->redDotGo->activeSelf(), c.row0Button) << c.stage;
    // Row 1 shows its button at stage 100 although row 0 is still unclaimed; the order is enforced
    // at the claim, not in the display.
    EXPECT_EQ(Button(row1), c.row1Button) << c.stage;
    EXPECT_EQ(chapters->HasRedDot(), c.badge) << c.stage;
    EXPECT_EQ(row0->desc->text(), c.row0Desc) << c.stage;
    EXPECT_EQ(row0->idxTmp->text(), "00");
    EXPECT_EQ(row0->rewardTmp->text(), "보상:100");
  }
}

TEST_F(ChapterRewardTest, OnlyTheNextRowReactsAndItsGemsComeByMail) {
  // Stage 120 reaches the rows at 50 and 100 but not the one at 150.
  Stage(120);
  ChapterSlot* row0 = MakeSlot<ChapterSlot>(0);
  ChapterSlot* row1 = MakeSlot<ChapterSlot>(1);
  row1->Claim();
  EXPECT_EQ(chapters->ChapterIndex(), 0) << "a later row waits for the one before it";
  row0->Claim();
  EXPECT_EQ(chapters->ChapterIndex(), 1);
  // Checked before any frame has run: the index is saved by the claim itself and does not wait for
  // the mail.
  EXPECT_EQ(ObscuredPrefsManager::Get<int>(KeyUtil::ChapterSaveIndexKey, -1), 1);
  Frames(30);
  EXPECT_EQ(MailCount("1챕터보상 x 100"), 1);
  EXPECT_EQ(ChapterManager::chapterGranted, 1);
  EXPECT_EQ(row0->desc->text(), "완료");
  EXPECT_FALSE(Button(row0));
  row1->Init();
  EXPECT_TRUE(Button(row1));
  EXPECT_FALSE(chapters->Claimable(ChapterManager::Ladder::Chapter, 2)) << "stage 120 has not come to 150";
  // Row 0 lies behind the index now, so pressing it again must neither advance the ladder nor pay.
  row0->Claim();
  EXPECT_EQ(chapters->ChapterIndex(), 1) << "a claimed row does nothing";
}

TEST_F(ChapterRewardTest, ARowNotReachedSaysWhereItOpens) {
  Stage(10);
  MakeSlot<ChapterSlot>(0)->Claim();
  ASSERT_TRUE(AlarmPopup::LastShown());
  // The chapter message takes the stage's text from the stage table, while the level message uses
  // the row's number directly.
  EXPECT_EQ(AlarmPopup::LastShown()->text, "스테이지1-50에 가능합니다.");
  MakeSlot<LvRewardSlot>(0)->Claim();
  EXPECT_EQ(AlarmPopup::LastShown()->text, "lv.10에 가능합니다.");
  EXPECT_EQ(chapters->ChapterIndex() + chapters->LvIndex(), 0);
}

// A level claim mails "lv.{level}보상", and its index is read back after a restart.
TEST_F(ChapterRewardTest, ALevelClaimSurvivesARestart) {
  level->Lv = 12;
  LvRewardSlot* row = MakeSlot<LvRewardSlot>(0);
  EXPECT_EQ(row->idxTmp->text(), "lv.10");
  EXPECT_NE(row->desc->text().find(": 0.01\n"), std::string::npos) << row->desc->text();
  row->Claim();
  Frames(30);
  EXPECT_EQ(MailCount("lv.10보상 x 50"), 1);
  // A level claim must not go out under the chapter wording, which for this row would count from
  // 0.
  EXPECT_EQ(MailCount("0챕터보상 x 50"), 0);
  EXPECT_EQ(ChapterManager::levelGranted, 1);
  engine::GameObject::Destroy(chapters->gameObject());
  // The frame lets the old manager's destruction finish before a new one starts and reads the
  // saved indexes.
  Frames(1);
  StartChapters();
  EXPECT_EQ(chapters->LvIndex(), 1);
  EXPECT_EQ(chapters->ChapterIndex(), 0);
  EXPECT_FALSE(Button(MakeSlot<LvRewardSlot>(0)));
}

// A chapter claim tells the chat; a level claim does not (the level ladder once posted the chapter line).
TEST_F(ChapterRewardTest, OnlyAChapterClaimPostsAChatLine) {
  LeaderData::StageRankData = {RankData{1, playerId_, 120, "Tester"}};
  LeaderData::MyStageRankData = RankData{1, playerId_, 120, "Tester"};
  ASSERT_EQ(server_->storage().SetDisplayName(playerId_, "Tester"), backend::DisplayNameOutcome::Ok);
  auto lines = [this] { return server_->storage().LoadChatLines(0, false, 50); };
  Stage(120);
  level->Lv = 12;
  // The level claim goes first, while the chat is still empty, so a line found after it could only
  // be its own.
  MakeSlot<LvRewardSlot>(0)->Claim();
  Frames(30);
  EXPECT_EQ(ChapterManager::levelGranted, 1);
  // The message is streamed only on failure, when there is a first line to read.
  EXPECT_TRUE(lines().empty()) << lines().front().message;
  MakeSlot<ChapterSlot>(0)->Claim();
  Frames(30);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_NE(lines()[0].message.find("챕터"), std::string::npos) << lines()[0].message;
}

TEST_F(ChapterRewardTest, ALevelRowShowsOnTheLevelUpThatReachesIt) {
  level->Lv = 9;
  LvRewardSlot* row = MakeSlot<LvRewardSlot>(0);
  EXPECT_FALSE(Button(row));
  level->Lv = 10;
  // The row was made at level 9 and the test does not call its Init, so the button has to appear
  // through this event.
  level->LvUpEvent.Invoke();
  EXPECT_TRUE(Button(row));
}

TEST_F(ChapterRewardTest, ACatRowGrantsTheRandomCatOfItsGrade) {
  // The three known grades map to their random cat; "None", an unknown letter and an empty grade
  // map to an empty item id.
  const std::pair<const char*, const char*> grades[] = {
      {"SR", "Cat_SR_Random"}, {"E", "Cat_E_Random"}, {"UR", "Cat_UR_Random"}, {"None", ""}, {"X", ""}, {"", ""}};
  for (const auto& [grade, item] : grades) EXPECT_EQ(ChapterManager::CatItemIdOf(grade), item) << grade;

  const int cat = static_cast<int>(Dev::RewardType::CatItem);
  tables->entityChapterReward->sheets[0].list[0].chaterReward = {cat, 1, "SR"};
  // "Q" is not a known grade, so this row takes the path that logs and grants nothing.
  tables->entityChapterReward->sheets[0].list[1].chaterReward = {cat, 1, "Q"};
  Stage(100);
  std::vector<bool> results;
  // GetItem is called without a slot, and its callback runs twice, so the answers are collected in
  // a list instead of one flag.
  chapters->GetItem(ChapterManager::Rows(ChapterManager::Ladder::Chapter)[0].chaterReward,
                    [&](bool ok) { results.push_back(ok); });
  Frames(30);
  EXPECT_EQ(Items("Cat_SR_Random"), 1);
  EXPECT_EQ(results.size(), 2u) << "once at once, once when the grant ends";
  {
    engine::LogCapture log;
    chapters->GetItem(ChapterManager::Rows(ChapterManager::Ladder::Chapter)[1].chaterReward, {});
    Frames(30);
    EXPECT_EQ(log.Count("a cat row of unknown grade"), 1u);
  }
  // Both rows moved the index, but only the SR row counts as granted: an unknown grade does not
  // block the ladder behind it.
  EXPECT_EQ(chapters->ChapterIndex(), 2);
  EXPECT_EQ(ChapterManager::chapterGranted, 1);
}

// The server out of reach: the row counts as claimed, its grant is kept and sent once when it answers again.
TEST_F(ChapterRewardTest, AGrantTheServerDidNotAnswerIsResentOnce) {
  // Stage 60 opens row 0 alone, so a single grant is in play.
  Stage(60);
  const std::string url = PlayFab::PlayFabSettings::serverUrl;
  PlayFab::PlayFabSettings::serverUrl = "http://127.0.0.1:1";
  MakeSlot<ChapterSlot>(0)->Claim();
  // Waits, within a bound, until the failed grant is kept; the further frames would reveal a
  // second copy.
  for (int i = 0; i < 200 && KeptGrants::Kept().empty(); ++i) rt_->Tick();
  Frames(100);
  ASSERT_EQ(KeptGrants::Kept().size(), 1u);
  // The id is built from player, ladder and row, so it names this one claim however often it is
  // sent.
  EXPECT_EQ(KeptGrants::Kept()[0].grantId, playerId_ + "-chapter-0");
  EXPECT_EQ(chapters->ChapterIndex(), 1);
  PlayFab::PlayFabSettings::serverUrl = url;
  KeptGrants::ResendAll();
  Frames(30);
  EXPECT_TRUE(KeptGrants::Kept().empty());
  // The kept list is already empty, so a second resend must leave the mail count at one.
  KeptGrants::ResendAll();
  Frames(30);
  EXPECT_EQ(MailCount("1챕터보상 x 100"), 1);
}

// The screen: a list per ladder as long as its rows; the filter shortens the chapter list only.
TEST_F(ChapterRewardTest, TheFilterHidesClaimedChaptersAndLeavesTheLevelList) {
  Stage(120);
  level->Lv = 30;
  // Row 0 is claimed before the screen exists, and the list still shows three rows because the
  // filter is off.
  chapters->GetItem(ChapterManager::Rows(ChapterManager::Ladder::Chapter)[0].chaterReward, {});
  Frames(30);
  engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("PopUp_Full_Chapter", canvases->canvas.get());
  go->SetActive(false);
  PopUp_Full_Chapter::Build(*go);
  go->SetActive(true);
  Frames(2);
  auto* screen = go->GetComponent<PopUp_Full_Chapter>();
  ItemControllerLimited* chapterList = screen->List(ChapterManager::Ladder::Chapter);
  EXPECT_EQ(chapterList->FilteredCount(), 3);
  screen->ShowTab(ChapterManager::Ladder::Level);
  Frames(2);
  ItemControllerLimited* levelList = screen->List(ChapterManager::Ladder::Level);
  EXPECT_EQ(levelList->FilteredCount(), 2);
  screen->ShowTab(ChapterManager::Ladder::Chapter);
  Frames(1);
  // No frame runs between the switch and the counts, so the open list has to refilter at once:
  // three rows less the claimed one leaves two.
  ChapterSlot::SetHideCompletedItems(true);
  EXPECT_EQ(chapterList->FilteredCount(), 2);
  EXPECT_EQ(levelList->FilteredCount(), 2) << "the level rows are not chapters";
  auto* view = chapterList->GetComponent<engine::RecyclingListView>();
  // Under the filter, position in the view and row number differ: position 0 holds row 1, and once
  // the filter is off it holds row 0 again.
  EXPECT_EQ(view->items()[0]->GetComponent<ChapterSlot>()->slotIdx, 1) << "the first row shown is the next chapter";
  ChapterSlot::SetHideCompletedItems(false);
  EXPECT_EQ(chapterList->FilteredCount(), 3);
  EXPECT_EQ(view->items()[0]->GetComponent<ChapterSlot>()->slotIdx, 0);
}

}  // namespace

// The equipment slot machine: one roll (type, grade and level in order; kept or sold against the worn
// item), a press of several spins against the coins it finds, the pending items and the level; the chat
// line of a kept item of grade R and up, against the server in-process.

#include "tests/economy/SlotMachineScene.h"

#include "foundation/tables/RewardTables.h"
#include "rewards/MissionPointerUtil.h"
#include "rewards/PassAchManager.h"
#include "server/LeaderData.h"
#include "tests/server/EmbeddedServerFixture.h"

namespace {
using namespace slot_machine_scene;
class SlotMachineTest : public SlotMachineScene {};

// The script's three values: type (x 7), grade (up to 0.5 is E), level (x (player level - 1), from 1).
TEST_F(SlotMachineTest, ARollDrawsTypeGradeAndLevelThenKeepsWhatBeatsTheWornItemAndSellsTheRest) {
  // The draws sit mid-range to stay clear of rounding: 1.5 / 7 * 7 = 1.5 gives type 1, the hat. At
  // player level 11 a level draw of 0.35 gives 0.35 * 10 = 3.5, cut to 3, plus 1 = level 4, and
  // 0.45 gives level 5.
  struct Case {
    const char* what;
    int playerLv;
    std::deque<double> script;
    std::optional<std::pair<Grade, int>> worn;  // the worn hat's grade and level
    Dev::EquipType type;
    Grade grade;
    int level;
    bool kept;
    // The sale depends on the grade and not on the level: the level 4 E hat brings 2 * 10 = 20 and
    // the level 1 S hat 5 * 10 = 50.
    double gold;
  } cases[] = {
      {"an empty slot keeps", 1, {3.5 / 7, 0.9, 0.99}, std::nullopt, Dev::EquipType::ItemTop, Grade::S, 1, true, 0},
      {"player level 1 gives level 1", 1, {1.5 / 7, 0.1, 0.7}, std::nullopt, Dev::EquipType::ItemHat, Grade::E, 1, true, 0},
      {"level from [1, player level)", 11, {1.5 / 7, 0.1, 0.35}, std::nullopt, Dev::EquipType::ItemHat, Grade::E, 4, true, 0},
      {"an equal worn item sells", 11, {1.5 / 7, 0.1, 0.35}, std::pair{Grade::E, 4}, Dev::EquipType::ItemHat, Grade::E, 4,
       false, 20},
      {"a better worn item sells at the roll's grade", 11, {1.5 / 7, 0.9, 0.0}, std::pair{Grade::E, 9},
       Dev::EquipType::ItemHat, Grade::S, 1, false, 50},
      {"one stat higher keeps", 11, {1.5 / 7, 0.1, 0.45}, std::pair{Grade::E, 4}, Dev::EquipType::ItemHat, Grade::E, 5,
       true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    player->Lv = c.playerLv;
    // One scene serves all cases, so the worn hat, the pending list and the gold are set anew each
    // time; otherwise a case would be judged against what the one before it left.
    Wear(Dev::EquipType::ItemHat, c.worn ? c.worn->first : Grade::None, c.worn ? c.worn->second : 0);
    machine->slotItemList.clear();
    SetWallet(RT::Gold, 0);
    Rolls(c.script);
    Gacha::EquipQueue rolled;
    ASSERT_TRUE(Gacha::RouletteInit([&](Gacha::EquipQueue& q) { rolled = q; }));
    ASSERT_EQ(rolled.size(), 1u);
    // The pair holds the grade first and the type second.
    EXPECT_EQ(rolled.front(), std::pair(static_cast<int>(c.grade), static_cast<int>(c.type)));
    ASSERT_EQ(machine->slotItemList.size(), c.kept ? 1u : 0u);
    EXPECT_EQ(Wallet(RT::Gold), BigDouble(c.gold));
    if (c.kept) {
      const EquipItem& item = machine->slotItemList.front();
      EXPECT_EQ(item.equipItemType, c.type);
      EXPECT_EQ(item.equipItemGradeType, c.grade);
      // The sheet's Atk equals the level, so this checks the level drawn.
      EXPECT_EQ(item.equipItemStatData->keyValue.at(ES::Atk), c.level);
      EXPECT_EQ(item.equipItemStatData->keyValue.at(ES::MaxHP), 0) << "a stat the row lacks stays at 0";
      EXPECT_EQ(item.equipItemStatData->data.size(), 13u);
    }
  }
  // Six cases ran, and a sold roll counts just like a kept one.
  EXPECT_EQ(ObscuredPrefsManager::Get<int>("SlotMachineCoin_Count", 0), 6) << "one count a roll";
}

// The pass table gets one row for each pass before Init, and then two scripted rolls must move the
// slot coin pass by exactly two while the other passes stay at 0.
TEST_F(SlotMachineTest, EveryRollIsAStepOfTheSlotCoinPassOnly) {
  tables->entityPass = std::make_shared<EntityPass>();
  for (int i = 0; i < PassAchManager::kPassCount; ++i) tables->entityPass->sheets.push_back({"Pass", {EntityPass::Param{}}});
  auto* passes = engine::GameObject::Create("PassAchManager")->AddComponent<PassAchManager>();
  passes->Init();
  Rolls({1.5 / 7, 0.1, 0.7, 1.5 / 7, 0.1, 0.7});
  // An empty callback is accepted: the roll still counts and still keeps or sells its item.
  ASSERT_TRUE(Gacha::RouletteInit({}));
  ASSERT_TRUE(Gacha::RouletteInit({}));
  EXPECT_EQ(passes->Pass(Dev::PassAchType::Pass_Ach_SlotMachineCoin_Count)->Count(), 2);
  for (Dev::PassAchType other : {Dev::PassAchType::Pass_Ach_Stage_Count, Dev::PassAchType::Pass_Ach_CharacterLevel_Count,
                                 Dev::PassAchType::Pass_Ach_Hunt_Count})
    EXPECT_EQ(passes->Pass(other)->Count(), 0);
}

TEST_F(SlotMachineTest, AKeptItemIsACopyTheNextRollDoesNotChange) {
  // Both rolls land on the sword, whose slot is empty, so both are kept. The grade draws 0.9 and
  // 0.1 fall on either side of 0.5 and give S, then E.
  Rolls({0, 0.9, 0, 0, 0.1, 0});
  ASSERT_TRUE(Gacha::RouletteInit({}));
  ASSERT_TRUE(Gacha::RouletteInit({}));
  ASSERT_EQ(machine->slotItemList.size(), 2u);
  EXPECT_EQ(machine->slotItemList[0].equipItemGradeType, Grade::S);
  EXPECT_EQ(machine->slotItemList[1].equipItemGradeType, Grade::E);
  // The stats are held by shared pointer, so copying the item alone would leave both entries
  // pointing at the same stats. The pointers must differ for the first item to keep its own
  // values.
  EXPECT_NE(machine->slotItemList[0].equipItemStatData, machine->slotItemList[1].equipItemStatData);
}

TEST_F(SlotMachineTest, ALevelWithoutWeightsRollsNothingAndAnUnknownGradeSellsAtGradeEsFactor) {
  // The scene fills sheets for levels 1 and 2, so level 5 has no weights to draw from and the roll
  // reports false.
  machine->lv = 5;
  engine::LogCapture log;
  EXPECT_FALSE(Gacha::RouletteInit({}));
  EXPECT_EQ(Gacha::SellFactor(Grade::G), 2.0f);
  // A second grade without a factor of its own gets the same fallback of 2, but the log must still
  // hold a single line for both.
  EXPECT_EQ(Gacha::SellFactor(Grade::SSR), 2.0f);
  EXPECT_EQ(log.Count("EquipSellCost"), 1u) << "logged once";
  // The result is the index picked, or -1 when all weights are zero. No draws are scripted in this
  // test, so {0, 1, 0} must give 1 whatever the random value is.
  EXPECT_EQ(Gacha::RuletteInit({0, 0}), -1);
  EXPECT_EQ(Gacha::RuletteInit({0, 1, 0}), 1);
}

TEST_F(SlotMachineTest, ARollFollowsTheWeightsOfTheLevelAndOfAChangedSheet) {
  // Sheets are stored by level minus one, so index 1 is level 2.
  Entity_SlotGacha::Sheet& level2 = tables->entitySlotGacha->sheets[1];
  level2.list[static_cast<size_t>(Grade::E)].per = 0.1;
  level2.list[static_cast<size_t>(Grade::S)].per = 0.9;
  struct Roll {
    const char* what;
    int lv;
    double draw;  // the grade's draw
    Grade grade;
  } rolls[] = {{"level 1: up to 0.5 is E", 1, 0.3, Grade::E},
               {"level 2: up to 0.1 is E", 2, 0.3, Grade::S},
               {"level 1 again", 1, 0.3, Grade::E}};
  // The same draw of 0.3 is used throughout: at level 1 it is within E's 0.5, at level 2 it is
  // past E's 0.1 and reaches S. The return to level 1 shows that the weights of level 2 do not
  // stay behind.
  for (const Roll& r : rolls) {
    SCOPED_TRACE(r.what);
    machine->lv = r.lv;
    Rolls({0, r.draw, 0});
    Gacha::EquipQueue rolled;
    ASSERT_TRUE(Gacha::RouletteInit([&](Gacha::EquipQueue& q) { rolled = q; }));
    EXPECT_EQ(rolled.front().first, static_cast<int>(r.grade));
  }
  // With E at 0, S is the one grade left with a weight. The draw of 0.3 gave E from this sheet a
  // moment ago, so S proves that the edited weights are the ones in use.
  tables->entitySlotGacha->sheets[0].list[static_cast<size_t>(Grade::E)].per = 0;  // the sheet changed under the machine
  Rolls({0, 0.3, 0});
  Gacha::EquipQueue rolled;
  ASSERT_TRUE(Gacha::RouletteInit([&](Gacha::EquipQueue& q) { rolled = q; }));
  EXPECT_EQ(rolled.front().first, static_cast<int>(Grade::S));
}

TEST_F(SlotMachineTest, APressOfTenWithFourCoinsRollsFourAlertsSixAndHoldsUntilTheReelEnds) {
  machine->SpawnGachaNum(10);
  SetWallet(RT::SlotMachineCoin, 4);
  Wear(Dev::EquipType::ItemSword, Grade::S, 99);  // every roll lands on the sword and sells
  std::deque<double> script;
  // Twelve rolls of sword, E, level 1, more than the six this test makes, so each one loses to the
  // worn sword and sells for 20.
  for (int i = 0; i < 12; ++i) script.insert(script.end(), {0.0, 0.1, 0.0});
  Rolls(script);
  // Ten spins meet four coins: four roll, and each of the six others raises one alert, all within
  // the first half second.
  machine->Press();
  EXPECT_EQ(machine->State(), SlotMachineState::Rolling);
  Seconds(0.5);
  EXPECT_EQ(machine->spins, 4);
  EXPECT_EQ(alerts, 6);
  EXPECT_EQ(Wallet(RT::SlotMachineCoin), BigDouble(0));
  EXPECT_EQ(machine->State(), SlotMachineState::Rolling) << "a shortage mid-press does not end it";

  SetWallet(RT::SlotMachineCoin, 1);  // a coin arrives while the reel turns
  // Both ways of starting a spin are tried while the reel turns. The coin just added would pay for
  // one, so an unchanged spin count shows that the running press blocks them, not a lack of coins.
  machine->Press();
  machine->GachaSlotMachine();
  Seconds(1);
  EXPECT_EQ(machine->spins, 4) << "no second press over the first";
  Seconds(2);
  EXPECT_EQ(machine->State(), SlotMachineState::Idle) << "all sold";
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(4 * 20));

  // The coin added during the first press is still unspent and pays for the fifth spin. The coin
  // set further down pays for the sixth, which brings the count from 4 to 6.
  machine->isSlotMachineLoop = true;
  machine->SpawnGachaNum(1);
  machine->Press();
  Seconds(3.02);
  EXPECT_EQ(machine->State(), SlotMachineState::Idle);
  SetWallet(RT::SlotMachineCoin, 1);
  machine->Press();
  Seconds(3.0);
  rt_->Tick();
  EXPECT_EQ(machine->spins, 6);
  EXPECT_EQ(machine->State(), SlotMachineState::Idle) << "loop mode stops when the coins run out";
}

TEST_F(SlotMachineTest, LoopModePressesAgainTheFrameAfterAPressThatSoldEverything) {
  machine->isSlotMachineLoop = true;
  // Two coins, because the repeated press needs one of its own to spin again.
  SetWallet(RT::SlotMachineCoin, 2);
  Wear(Dev::EquipType::ItemSword, Grade::S, 99);
  Rolls({0, 0.1, 0, 0, 0.1, 0});
  machine->Press();
  // Waits on the state and not on a fixed time, to stop on the very frame the press ends; the next
  // single tick must then start the second press. The bound keeps a reel that does not stop from
  // hanging the test.
  for (int i = 0; i < 1000 && machine->State() == SlotMachineState::Rolling; ++i) rt_->Tick();
  EXPECT_EQ(machine->State(), SlotMachineState::Idle);
  rt_->Tick();
  EXPECT_EQ(machine->State(), SlotMachineState::Rolling);
  EXPECT_EQ(machine->spins, 2);
}

TEST_F(SlotMachineTest, KeptItemsEndInResultAndEachAnswerMovesToTheNextTheLastResets) {
  machine->SpawnGachaNum(3);
  SetWallet(RT::SlotMachineCoin, 10);
  Wear(Dev::EquipType::ItemHat, Grade::E, 1);
  // A hat equal to the worn one, a sword for the empty slot, the equal hat again.
  Rolls({1.5 / 7, 0.1, 0.0, 0.0, 0.9, 0.0, 1.5 / 7, 0.1, 0.0});
  // At player level 1 a roll cannot exceed level 1, so both hats have Atk 1 like the worn one and
  // sell. The S sword finds its slot empty and is the one item kept.
  player->Lv = 1;
  machine->Press();
  Seconds(3.1);
  EXPECT_EQ(machine->State(), SlotMachineState::Result);
  ASSERT_EQ(machine->slotItemList.size(), 1u) << "the equal hats sold";
  // Seven of the ten coins are left, so the waiting item is what refuses this press.
  machine->Press();
  EXPECT_EQ(machine->spins, 3) << "no press while items wait";

  player->Lv = 11;
  Wear(Dev::EquipType::ItemHat, Grade::None, 0);
  machine->slotItemList.clear();
  // At player level 11 the hat's level draw of 0.9 gives 9 + 1 = level 10. These rolls go through
  // Gacha directly, so the machine's state stays at Result from the press before.
  Rolls({1.5 / 7, 0.9, 0.9, 0.0, 0.9, 0.0});
  ASSERT_TRUE(Gacha::RouletteInit({}));
  ASSERT_TRUE(Gacha::RouletteInit({}));
  // Put on after the rolls, so that the S sword was judged against an empty slot and is waiting,
  // while its answer now has a worn item to sell.
  Wear(Dev::EquipType::ItemSword, Grade::E, 1);
  SetWallet(RT::Gold, 0);
  // Opened once: the answer to the hat must bring up the sword by itself, because EquipAndSell
  // looks for a window with an item and fails if there is none.
  machine->OpenItemMenu();
  EquipAndSell();  // the S hat on an empty slot: nothing to sell
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(0));
  // The worn items are indexed by type: 0 is the sword, 1 is the hat.
  EXPECT_EQ(equips->equipItem[1].equipItemGradeType, Grade::S);
  ASSERT_EQ(machine->slotItemList.size(), 1u);
  EquipAndSell();  // the S sword: the worn E sword is sold at E's factor
  EXPECT_EQ(Wallet(RT::Gold), BigDouble(20));
  EXPECT_EQ(equips->equipItem[0].equipItemGradeType, Grade::S);
  EXPECT_TRUE(machine->slotItemList.empty());
  EXPECT_EQ(machine->State(), SlotMachineState::Result) << "until the next spin";
  // Two equips and one sale that paid make 3. The sell press with nothing to sell adds nothing,
  // and neither do Wear's direct calls to the manager.
  EXPECT_EQ(ObscuredPrefsManager::Get<int>("EquipItemSet", 0), 3) << "each equip and the paid sale";
}

TEST_F(SlotMachineTest, TheLevelStartsAtOneIsBoughtAndStopsAtOneHundred) {
  EXPECT_EQ(ObscuredPrefsManager::Get<int>("slotMachineLv", 0), 1);
  EXPECT_FALSE(machine->HasRedDot());
  // With no gems the purchase is refused, and the player is told by one toast.
  EXPECT_FALSE(machine->Upgrade());
  EXPECT_EQ(alerts, 1);
  // Level 1 costs 100 gems, so 150 is enough for one step and leaves 50.
  SetWallet(RT::Gem, 150);
  EXPECT_TRUE(machine->HasRedDot());
  int raised = 0;
  machine->OnSlotInitEvent.AddListener(machine, [&raised] { ++raised; });
  EXPECT_TRUE(machine->Upgrade());
  EXPECT_EQ(machine->lv, 2);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Wallet(RT::Gem), BigDouble(50));
  EXPECT_EQ(ObscuredPrefsManager::Get<int>("slotMachineLv", 0), 2);

  // The gems would cover any price in the table, so it is the top level itself that hides the red
  // dot and stops the purchase.
  machine->lv = 100;
  SetWallet(RT::Gem, 1e9);
  EXPECT_FALSE(machine->HasRedDot());
  EXPECT_FALSE(machine->Upgrade()) << "only clears the pointer";
  EXPECT_EQ(machine->lv, 100);
  EXPECT_EQ(Wallet(RT::Gem), BigDouble(1e9));
}

TEST_F(SlotMachineTest, TheChooserStoresAtMostTenAndShowsTheArrowOnlyInLoopMode) {
  machine->SpawnGachaNum(12);
  EXPECT_EQ(machine->spawnGachaNum, 10);
  EXPECT_EQ(machine->ChooserText(), "10");
  machine->isSlotMachineLoop = true;
  machine->SpawnGachaNum(3);
  EXPECT_EQ(machine->ChooserText(), "▶3");
}

TEST_F(SlotMachineTest, ASavedLevelOutsideTheRangeIsClampedAndLogged) {
  // The scene's own machine has already read its level, so the saved value is changed first and a
  // second machine is created to load it. The log capture has to exist before that load as well.
  ObscuredPrefsManager::Set<int>("slotMachineLv", 150);
  engine::LogCapture log;
  auto* again = engine::GameObject::Create("SlotMachineManager2")->AddComponent<SlotMachineManager>();
  for (int i = 0; i < 20 && !again->isInit; ++i) rt_->Tick();
  EXPECT_EQ(again->lv, 100);
  EXPECT_EQ(log.Count("slotMachineLv"), 1u);
}

TEST_F(SlotMachineTest, ThePanelsChooserAndSpinButtonDriveTheMachineAndTheResultCellShowsTheRoll) {
  ASSERT_NE(SlotMachinePanel::Build(canvases->canvas.get()), nullptr);
  // False when the object is missing, has no button or does not take the click, so a renamed or
  // hidden control fails the assertion at its own step.
  auto click = [](const char* name) {
    engine::GameObject* go = engine::GameObject::Find(name);
    engine::Button* button = go ? go->GetComponent<engine::Button>() : nullptr;
    return button && engine::EventSystem::Click(*button);
  };
  ASSERT_TRUE(click(SlotMachinePanel::kChooserButton));
  ASSERT_TRUE(engine::GameObject::Find(SlotMachinePanel::kChooser)->activeSelf());
  ASSERT_TRUE(click("Count10"));
  ASSERT_TRUE(click("Btn_Auto"));
  EXPECT_EQ(machine->spawnGachaNum, 10);
  EXPECT_EQ(machine->slotChooserBtnTmp->text(), "▶10");

  // Ten spins are chosen but one coin is there, so a single roll is made: an S sword for an empty
  // slot. Although loop mode is on, the press ends in Result because that item waits for an
  // answer.
  SetWallet(RT::SlotMachineCoin, 1);
  Rolls({0, 0.9, 0});
  ASSERT_TRUE(click(SlotMachinePanel::kSpinButton));
  EXPECT_EQ(machine->State(), SlotMachineState::Rolling);
  Seconds(3.1);
  EXPECT_EQ(machine->State(), SlotMachineState::Result);
  EXPECT_FLOAT_EQ(machine->scrollPivotPos->localPosition().y, SlotMachineManager::kReelEndY);
  SlotMachineItem* result = nullptr;
  for (SlotMachineItem* cell : canvases->canvas->gameObject()->GetComponentsInChildren<SlotMachineItem>())
    if (cell->index == SlotMachineManager::kResultCell) result = cell;
  ASSERT_NE(result, nullptr);
  // The grade is looked for between > and <, the ends of text tags, so that an S elsewhere in the
  // markup does not match.
  EXPECT_NE(result->gradeTmp->text().find(">S<"), std::string::npos) << result->gradeTmp->text();
  EXPECT_TRUE(machine->itemNotiGo->activeSelf());
}

TEST_F(SlotMachineTest, TheChanceAndUpgradeLinesShowPercentsAndPricesAndLvMaxAtTheTop) {
  // All hundred levels get a copy of level 1's sheet, so that the lines can also be read at levels
  // 99 and 100.
  tables->entitySlotGacha->sheets.resize(100, tables->entitySlotGacha->sheets[0]);
  // Level 2 gets another chance for S than level 1's 0.5; otherwise the texts for this level and
  // the next would be equal and a mix-up would go unseen.
  tables->entitySlotGacha->sheets[1].list[static_cast<size_t>(Grade::S)].per = 0.125;
  engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("Lines", canvases->canvas.get());
  // Kept inactive until all labels are assigned, because activation is what makes the two
  // components fill them in.
  go->SetActive(false);
  auto* chance = go->AddComponent<RouletteGachaInfoReceiver>();
  chance->gradeType = Grade::S;
  auto* upgrade = go->AddComponent<SlotMachineUpgrade>();
  auto label = [go](const char* name) {
    return engine::GameObject::Create<engine::RectTransform>(name, &go->transform())->AddComponent<engine::Text>();
  };
  chance->lvTmp = label("lv");
  chance->nextlvTmp = label("nextLv");
  chance->thisTmp = label("this");
  chance->nextTmp = label("next");
  upgrade->nextGoodsTmp = label("price");
  go->SetActive(true);
  EXPECT_EQ(chance->thisTmp->text(), RouletteGachaInfoReceiver::ChanceText(1, Grade::S));
  EXPECT_EQ(chance->nextTmp->text(), RouletteGachaInfoReceiver::ChanceText(2, Grade::S));
  EXPECT_NE(chance->thisTmp->text(), chance->nextTmp->text());
  EXPECT_EQ(chance->thisTmp->text().back(), '%');
  EXPECT_EQ(chance->nextlvTmp->text(), "Lv.2");
  EXPECT_EQ(upgrade->nextGoodsTmp->text(), FormatHelper::FormatGoodsAmount(RT::Gem, "100"));

  // The step from 99 costs 9900 gems, well within the wallet, and reaches the level where there is
  // no next chance or price to show.
  machine->lv = 99;
  SetWallet(RT::Gem, 1e6);
  upgrade->Upgrade();
  EXPECT_EQ(machine->lv, 100);
  EXPECT_EQ(upgrade->nextGoodsTmp->text(), "lv.Max");
  EXPECT_EQ(chance->nextlvTmp->text(), "lv.Max");
  EXPECT_EQ(chance->nextTmp->text(), "lv.Max");
  EXPECT_EQ(chance->thisTmp->text(), RouletteGachaInfoReceiver::ChanceText(100, Grade::S)) << "a percent, not the fraction";

  // At the top the button only puts the mission pointer away, as a press short of gems does.
  int pointerCleared = 0;
  const EventSubscription sub = MissionPointerUtil::PointerPooling.AddListener(nullptr, [&] { ++pointerCleared; });
  struct Press {
    const char* what;
    int lv;
    double gems;
    int lvAfter;
    double gemsAfter;
  } presses[] = {
      {"at the top: nothing paid", 100, 1e6, 100, 1e6},
      {"short of gems: nothing bought", 50, 0, 50, 0},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.what);
    machine->lv = p.lv;
    SetWallet(RT::Gem, p.gems);
    // Reset for each case, so that the count of 1 belongs to this press alone.
    pointerCleared = 0;
    upgrade->Upgrade();
    EXPECT_EQ(machine->lv, p.lvAfter);
    EXPECT_EQ(Wallet(RT::Gem), BigDouble(p.gemsAfter));
    EXPECT_EQ(pointerCleared, 1);
  }
  // The event outlives the test while the listener refers to a local counter, so it has to be
  // removed before the function returns.
  MissionPointerUtil::PointerPooling.RemoveListener(sub);
}

// ---- the draw line on the chat, against the server in-process

class SlotMachineChatTest : public SlotMachineSceneOn<EmbeddedServerFixture> {
 protected:
  // The player needs a stored display name and a stage rank before a roll's line can go out, so
  // both are set once the machine's scene is up.
  void SetUp() override {
    SlotMachineSceneOn<EmbeddedServerFixture>::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_EQ(server_->storage().SetDisplayName(playerId_, "Tester"), backend::DisplayNameOutcome::Ok);
    LeaderData::StageRankData = {RankData{1, playerId_, 30, "Tester"}};  // a line waits for the stage rank
    LeaderData::MyStageRankData = RankData{1, playerId_, 30, "Tester"};
  }
  void TearDown() override {
    // The rank data is static, so it is cleared to keep it from reaching later tests.
    LeaderData::Clear();
    SlotMachineSceneOn<EmbeddedServerFixture>::TearDown();
  }
  void Configure(backend::Settings& s) override { s.chatLinesPerSecond = 0; }  // one line a roll, however quick
  // The machine's level-1 sheet gives only `grade`, and every type has a row of it.
  void OnlyGrade(Grade grade) {
    // With one weight at 1 and the others at 0, any grade draw gives the wanted grade. The missing
    // equipment rows are added because the scene's sheets hold just E and S, and the check before
    // adding keeps repeated calls from making duplicates.
    Entity_SlotGacha::Sheet& sheet = tables->entitySlotGacha->sheets[0];
    for (auto& row : sheet.list) row.per = 0;
    sheet.list[static_cast<size_t>(grade)].per = 1;
    for (auto& typeSheet : tables->entityEquipItem->sheets) {
      auto& rows = typeSheet.list;
      if (std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.equipItemGradeType == static_cast<int>(grade); }))
        continue;
      Entity_EquipItem::Param row;
      row.grade = EnumToString(grade);
      row.equipItemGradeType = static_cast<int>(grade);
      row.equipStatData = {{static_cast<int>(ES::Atk), 1, 1, 0, 0}};
      rows.push_back(row);
    }
  }
  std::vector<backend::ChatLineRecord> Stored() { return server_->storage().LoadChatLines(0, false, 50); }
};

TEST_F(SlotMachineChatTest, AKeptItemOfGradeRAndUpPostsItsTypeAndGradeAndOtherRollsPostNothing) {
  struct Case {
    const char* what;
    Grade grade;
    bool wornBetter;  // the worn sword beats the roll: it is sold
    bool posts;
  } cases[] = {
      {"A kept", Grade::A, false, false},     {"S kept", Grade::S, false, false},
      {"R kept", Grade::R, false, true},      {"SSR kept", Grade::SSR, false, true},
      {"G, the top, kept", Grade::G, false, true}, {"R sold", Grade::R, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnlyGrade(c.grade);
    // A worn S sword with Atk 99 beats any level 1 roll, so the item is sold; Grade::None leaves
    // the slot empty, so it is kept.
    Wear(Dev::EquipType::ItemSword, c.wornBetter ? Grade::S : Grade::None, c.wornBetter ? 99 : 0);
    machine->slotItemList.clear();
    // Lines from earlier cases stay in the storage, so each case compares with the count taken
    // just before its roll.
    const size_t before = Stored().size();
    Rolls({0.5 / 7, 0.5, 0});  // the sword, the only grade, level 1
    ASSERT_TRUE(Gacha::RouletteInit({}));
    ASSERT_EQ(machine->slotItemList.size(), c.wornBetter ? 0u : 1u);
    // Gives the line time to reach the server. The silent cases need the wait too, or a line
    // posted by mistake could arrive after the check.
    Frames(30);
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), before + (c.posts ? 1 : 0));
    // Without a new line, the last stored one would belong to an earlier case.
    if (!c.posts) continue;
    EXPECT_EQ(stored.back().message, "ItemSword");
    EXPECT_EQ(stored.back().type, "gacha");
    EXPECT_EQ(stored.back().grade, EnumToString(c.grade));
  }
}

}  // namespace

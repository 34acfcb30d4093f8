/*
 * Checks the two damage displays against recorded hits: the viewer screen, whose rows follow the
 * hero and the deck slots, and the ranking board, which creates rows as attackers enter its top
 * list. Deck data comes from the PetManager of the base scene, damage from the static DpsService,
 * and ticks bring the texts and gauges up to date. A deck change reaches the rows through the bus
 * event, so data must be written before the event is raised.
 */
#include "combat/DpsViewer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/TemplateRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/combat/CombatTestScene.h"

namespace {

// The viewer screen on a canvas, with the hero's row and six deck-slot rows.
class DpsViewerTest : public CombatScene {
 protected:
  // The base scene comes first because the screen is built on its runtime and managers. The meters
  // are cleared before the build, so no row starts with another test's damage.
  void SetUp() override {
    CombatScene::SetUp();
    DpsService::ResetRun();
    canvas = &engine::GameObject::Create<engine::RectTransform>("Canvas")->transform();
    viewer = DpsViewerScreen::Build(canvas);
  }
  void TearDown() override {
    DpsService::ResetRun();
    CombatScene::TearDown();
  }
  // Searches inactive children as well, and gives null for an unknown name, so callers check the
  // result before using it.
  DpsRowForAttacker* Row(const std::string& name) {
    for (DpsRowForAttacker* row : viewer->GetComponentsInChildren<DpsRowForAttacker>(true))
      if (row->gameObject()->name() == name) return row;
    return nullptr;
  }

  engine::Transform* canvas = nullptr;
  engine::GameObject* viewer = nullptr;
};

TEST_F(DpsViewerTest, TheScreenShowsTheTeamAndEachDeckSlotsAttacker) {
  // Slot 1 holds species 4, two different numbers, so the check on attackerId can tell a species
  // from a slot index.
  pets->petSlotDic[1] = PetSlotData(4, Dev::PetGradeType::C);
  viewer->SetActive(true);
  DpsRowForAttacker* hero = Row("DpsRow_Hero");
  DpsRowForAttacker* cat = Row("DpsRow_Slot1");
  DpsRowForAttacker* empty = Row("DpsRow_Slot0");
  ASSERT_TRUE(hero && cat && empty);
  EXPECT_EQ(hero->attackerId, -1);
  EXPECT_EQ(cat->attackerId, 4) << "a cat row shows its species";
  EXPECT_TRUE(empty->isEmpty);
  EXPECT_EQ(empty->attackerId, DpsRowForAttacker::kEmptyId);
  EXPECT_EQ(empty->nameText->text(), "-");
  EXPECT_EQ(hero->nameText->text(), "공격자 -1");

  // Over the 5 s window 1000 and 500 damage read as 200 and 100 per second, and the team gauge
  // shows their sum, 300.
  DpsService::Record(-1, 1000);
  DpsService::Record(4, 500);
  rt_->Tick();
  EXPECT_EQ(hero->dpsText->text(), "200.00 DPS  (5s)");
  EXPECT_EQ(cat->dpsText->text(), "100.00 DPS  (5s)");
  EXPECT_EQ(empty->dpsText->text(), "");
  EXPECT_FLOAT_EQ(empty->gauge->value(), 0);
  EXPECT_GT(hero->gauge->value(), cat->gauge->value());
  DpsGauge* team = DpsGauge::Instance();
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->dpsText->text(), "300 DPS");

  // The deck changes: the rows follow.
  pets->petSlotDic.erase(1);
  pets->petSlotDic[0] = PetSlotData(2, Dev::PetGradeType::E);
  // Writing to petSlotDic alone tells nobody; this event makes the rows read the deck again. Slot
  // 1 is now empty and slot 0 takes species 2.
  bus_->PetDeckInit.Invoke();
  EXPECT_TRUE(cat->isEmpty);
  EXPECT_EQ(empty->attackerId, 2);

  // A hard reset removes the meters themselves and empties even the hero's row, which does not
  // depend on a deck slot.
  viewer->GetComponent<DpsViewer>()->OnHardReset();
  EXPECT_EQ(DpsService::MeterCount(), 0u);
  EXPECT_TRUE(hero->isEmpty);
}

TEST_F(DpsViewerTest, TheBoardRanksAttackersAndKeepsItsRows) {
  engine::TemplateRegistry::Register("DpsBoardRow", [](engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create<engine::RectTransform>("DpsBoardRow", parent);
    auto* row = go->AddComponent<DpsRowUI>();
    row->dpsText = go->AddComponent<engine::Text>();
    return go;
  });
  auto* board = engine::GameObject::Create("Board")->AddComponent<DpsBoardUI>();
  board->content = canvas;
  board->rowTemplate = "DpsBoardRow";
  board->topN = 2;
  // Totals are 100, 300 and 200, so with topN at 2 attackers 3 and 5 get rows and the hero gets
  // none.
  for (auto [id, damage] : {std::pair{-1, 100}, {3, 300}, {5, 200}}) DpsService::Record(id, damage);
  rt_->TickFor(0.2);
  ASSERT_EQ(board->rows.size(), 2u);
  EXPECT_TRUE(board->rows[3] && board->rows[5]) << "the two highest";
  // The hero now leads with 10100, ahead of 300 and 200, which pushes attacker 5 out.
  DpsService::Record(-1, 10000);
  rt_->TickFor(0.2);
  // topN limits the rows on show, not the rows kept: three exist while two are visible, and each
  // stays with its attacker.
  EXPECT_EQ(board->rows.size(), 3u);
  EXPECT_TRUE(board->rows[-1]->gameObject()->activeSelf());
  EXPECT_FALSE(board->rows[5]->gameObject()->activeSelf()) << "dropped out of the top two: hidden, kept";
  EXPECT_EQ(board->rows[3]->AttackerId(), 3);
  // The registry is reached through static calls, so the entry is taken out again rather than left
  // for later tests.
  engine::TemplateRegistry::Unregister("DpsBoardRow");
}

}  // namespace

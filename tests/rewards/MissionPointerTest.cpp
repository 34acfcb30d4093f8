// The mission pointer: where each mission type leads, one pointer at a time for a second, the artifact draw
// that counts once nothing is left to draw, and a name that is no mission type.

#include "rewards/MissionPointerUtil.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/PlayerPrefs.h"
#include "growth/UpgradeManager.h"
#include "tests/foundation/GameDeviceFixture.h"
#include "tests/rewards/RewardScene.h"

namespace {

using MT = Dev::MissionType;
using Tab = PopUp_Full_Upgrade_Menu;

// Records what the pointer code announces: a PointerPooling event as a pointer starts and a
// MissionPointer event, with the type, when it points. The tests call OpenMissionPointer by name,
// step time with Frames and compare the two counts, since the first event comes at once and the
// second after a short delay. IsRunning tells whether a new call would be accepted.
class MissionPointer : public RewardScene<GameDeviceFixture> {
 protected:
  void SetUp() override {
    RewardScene<GameDeviceFixture>::SetUp();
    AddTables();
    pooled = MissionPointerUtil::PointerPooling.AddListener(nullptr, [this] { ++pools; });
    pointed = bus_->MissionPointer.AddListener(nullptr, [this](MT type) { points.push_back(type); });
  }
  void TearDown() override {
    // PointerPooling is static and its listener captures this fixture, so leaving it registered
    // would let a later test call into a destroyed object.
    MissionPointerUtil::PointerPooling.RemoveListener(pooled);
    RewardScene<GameDeviceFixture>::TearDown();
  }
  void Frames(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) rt_->Tick();
  }
  EventSubscription pooled, pointed;
  int pools = 0;
  std::vector<MT> points;
};

// Checks the lookup alone, so it needs no scene. An empty screen means nothing is opened; tab and
// row are set just where the screen has to be positioned. The two flags are independent: some
// types point without counting, and others, such as Stage_Normal, do neither.
TEST(MissionPointerTargets, EachTypeLeadsToItsScreenTabAndRow) {
  struct Case {
    MT type;
    const char* screen;
    std::optional<Tab> tab;
    std::optional<float> rowY;
    bool points, counts;
  } cases[] = {
      {MT::Growth_Atk_Lv, "PopUp_Full_Upgrade", Tab::Reinforce, 0, true, false},
      {MT::Growth_Def_Lv, "PopUp_Full_Upgrade", Tab::Reinforce, 260, true, false},
      {MT::Growth_GoldObtain_Lv, "PopUp_Full_Upgrade", Tab::Reinforce, 1560, true, false},
      {MT::MissionStoneUpgrade, "PopUp_Full_Upgrade", Tab::Ring, 1560, true, false},
      {MT::Costume, "PopUp_Full_Upgrade", Tab::Reinforce, std::nullopt, true, false},
      {MT::MissionEvolution, "PopUp_Full_Upgrade", Tab::Evolve, std::nullopt, true, true},
      {MT::MissionDungeonClass, "PopUp_Full_Upgrade", Tab::Classup, std::nullopt, true, true},
      {MT::MissionArtifacts, "PopUp_Full_Upgrade", Tab::Artifact, std::nullopt, true, true},
      {MT::GachaDataCat_Count, "PopUp_Full_GachaMain", std::nullopt, std::nullopt, true, false},
      {MT::MissionPetUpgrade, "PopUp_Full_PetMain", std::nullopt, std::nullopt, true, false},
      {MT::DungeonRank_Count, "PopUp_Full_DungeonMain", std::nullopt, std::nullopt, false, false},
      {MT::Post, "", std::nullopt, std::nullopt, true, false},
      {MT::AutoEquipCat, "", std::nullopt, std::nullopt, true, false},
      {MT::Stage_Normal, "", std::nullopt, std::nullopt, false, false},
      {MT::MissionCollPetUpgrade, "", std::nullopt, std::nullopt, false, false},
      {MT::DailyQuest, "", std::nullopt, std::nullopt, false, false},
  };
  for (const Case& c : cases) {
    const MissionPointerUtil::Target t = MissionPointerUtil::TargetOf(c.type);
    const std::string name = EnumToString(c.type);
    EXPECT_EQ(t.screen, c.screen) << name;
    EXPECT_EQ(t.tab, c.tab) << name;
    // Only the row's y is compared. A row at 0 and no row are different answers: attack growth has
    // a row at 0, while Costume has none.
    EXPECT_EQ(t.row ? std::optional<float>(t.row->y) : std::nullopt, c.rowY) << name;
    EXPECT_EQ(t.points, c.points) << name;
    EXPECT_EQ(t.counts, c.counts) << name;
  }
}

// The second call at 0.5 s falls within the first pointer's run and is dropped, so both counts
// stay at 1. At 1.1 s the run is over, and a third call starts a new one.
TEST_F(MissionPointer, TwoClicksWithinASecondStartOnePointerThatPointsAfterATenthAndEndsASecondLater) {
  MissionPointerUtil::OpenMissionPointer("Post", true);
  Frames(0.5);
  MissionPointerUtil::OpenMissionPointer("Post", true);
  EXPECT_EQ(pools, 1);
  EXPECT_EQ(points, std::vector<MT>{MT::Post});
  EXPECT_TRUE(MissionPointerUtil::IsRunning());
  Frames(0.6);
  EXPECT_FALSE(MissionPointerUtil::IsRunning());
  MissionPointerUtil::OpenMissionPointer("Post", true);
  EXPECT_EQ(pools, 2);
}

// With nothing left to draw the mission could not be finished in play, so the request itself sets
// the counter to 1 and no pointer is shown. The run still takes its usual time: the flag has to
// clear by 1.3 s, or later requests would be blocked.
TEST_F(MissionPointer, WithEveryArtifactFinishedTheDrawMissionCountsOnceAndOpensNothing) {
  auto* upgrades = engine::GameObject::Create("UpgradeManager")->AddComponent<UpgradeManager>();
  upgrades->isArtifactAllClear = true;
  MissionPointerUtil::OpenMissionPointer("GachaDataArtifacts_Count", true);
  Frames(0.3);
  // The default of -1 makes sure the 1 was really stored.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("GachaDataArtifacts_Count", -1), 1);
  EXPECT_TRUE(points.empty());
  Frames(1);
  EXPECT_FALSE(MissionPointerUtil::IsRunning());
}

// An unknown name must fail softly: it is logged, nothing is added to the canvas, and the running
// state ends as for a valid name, so the next request is not locked out.
TEST_F(MissionPointer, ANameThatIsNoMissionTypeIsLoggedAndOpensNothing) {
  engine::LogCapture log;
  const int before = canvases->canvas->childCount();
  MissionPointerUtil::OpenMissionPointer("NoSuchMission", true);
  Frames(0.3);
  EXPECT_TRUE(log.Contains("enum 파싱 실패"));
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(canvases->canvas->childCount(), before);
  Frames(1);
  EXPECT_FALSE(MissionPointerUtil::IsRunning());
}

}  // namespace

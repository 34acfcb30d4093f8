// The cat manager: usable slots by stage, the recommended deck, the starting deck from a preset or the
// recommendation, bad presets, the option totals and cat buff, and what the cat ranking reads.

#include "pets/PetManager.h"

#include <gtest/gtest.h>

#include "engine/base/PlayerPrefs.h"
#include "foundation/KeyUtil.h"
#include "server/RankingCombinedData.h"
#include "tests/pets/CatsFixture.h"
#include "ui/AlarmPopup.h"

namespace {
using Prefs = ObscuredPrefsManager;
using G = Dev::PetGradeType;

std::vector<std::pair<int, PetSlotData>> Deck(const PetManager& pets) {
  return {pets.petSlotDic.begin(), pets.petSlotDic.end()};
}
}  // namespace

class PetManagerTest : public CatsFixture {
 protected:
  void SetUp() override {
    CatsFixture::SetUp();
    AlarmPopup::ClearLastShown();
  }
  void TearDown() override {
    AlarmPopup::ClearLastShown();
    CatsFixture::TearDown();
  }
};

TEST_F(PetManagerTest, UsableSlotsFollowNormalStageProgress) {
  const std::pair<int, int> cases[] = {{1, 1}, {19, 1}, {20, 2}, {99, 2}, {300, 4}, {5000, 4}};
  Manager();
  for (auto [stage, slots] : cases) {
    Stage(stage);
    EXPECT_EQ(pets->GetAvailableSlotCount(), slots) << "stage " << stage;
  }
  tables->entityContentOpen->sheets[0].list.clear();
  EXPECT_EQ(pets->GetAvailableSlotCount(), 0);
}

TEST_F(PetManagerTest, TheRecommendationTakesEachSpeciesStrongestGradeInPowerOrder) {
  Stage(300);  // four slots
  Record(0, 1, Owned(1));  // species 0: grades 1 and 3 owned; 3 is stronger
  Record(0, 3, Owned(1));
  Record(1, 4, Owned(1));  // species 1: the strongest cat
  Record(2, 3, Owned(1));  // species 2: the same power as species 0's best
  Manager();
  pets->GetPowerValue();
  EXPECT_EQ(pets->petAttackRank, (std::vector<int>{1, 0, 2}));  // equal powers keep species order
  EXPECT_EQ(Deck(*pets), (std::vector<std::pair<int, PetSlotData>>{
                             {0, {1, G::A}}, {1, {0, G::B}}, {2, {2, G::B}}}));
  EXPECT_TRUE(Prefs::HasKey(KeyUtil::PetSlotPresetCurrentKey));
  EXPECT_EQ(Prefs::Get(KeyUtil::PetSlotPresetKey + "_0", ""),
            "{\"0\":{\"petGroupIdx\":1,\"petGradeType\":4},\"1\":{\"petGroupIdx\":0,\"petGradeType\":3},"
            "\"2\":{\"petGroupIdx\":2,\"petGradeType\":3}}");
  ASSERT_TRUE(AlarmPopup::LastShown());
  EXPECT_EQ(AlarmPopup::LastShown()->text, PetManager::kSlotChangedText);
}

TEST_F(PetManagerTest, EqualGradePowersKeepTheLowerGradeAndAFullDeckTakesNoMore) {
  Stage(1);  // one slot
  tables->entityNewCatList->sheets[0].list[5].startValue = 6;  // grade S as strong as grade D
  Record(0, 1, Owned(1));
  Record(0, 5, Owned(1));
  Record(1, 0, Owned(1));
  Manager();
  pets->GetPowerValue();
  EXPECT_EQ(pets->_selectedPets[0].first, G::D);
  EXPECT_EQ(Deck(*pets), (std::vector<std::pair<int, PetSlotData>>{{0, {0, G::D}}}));
  EXPECT_FALSE(pets->FindPetItem(1, 0)->isSet);
}

TEST_F(PetManagerTest, WithNoOwnedCatTheRecommendationEmptiesTheDeck) {
  Stage(300);
  Record(2, 0, Owned(1));
  Manager();
  pets->GetPowerValue();
  ASSERT_EQ(pets->petSlotDic.size(), 1u);
  pets->FindPetItem(2, 0)->isFirstOpen = false;  // no cat is owned now
  pets->GetPowerValue();
  EXPECT_TRUE(pets->petSlotDic.empty());
  EXPECT_EQ(pets->_selectedPets[2].first, G::None);
}

TEST_F(PetManagerTest, GameStartLoadsPresetZeroOrRecommends) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> presets;
    std::vector<std::pair<int, PetSlotData>> deck;
    bool toast;
  };
  const Case cases[] = {
      {"preset 0", {{"_0", "{\"1\":{\"petGroupIdx\":0,\"petGradeType\":2}}"}}, {{1, {0, G::C}}}, false},
      {"only preset 1: empty", {{"_1", "{\"0\":{\"petGroupIdx\":0,\"petGradeType\":2}}"}}, {}, false},
      {"no preset: the recommendation", {}, {{0, {1, G::E}}, {1, {0, G::C}}}, true},
  };
  for (const Case& c : cases) {
    engine::PlayerPrefs::DeleteAll();
    Prefs::LoadKeyTypeRegistry();
    AlarmPopup::ClearLastShown();
    Stage(20);
    Record(0, 2, Owned(1));
    Record(1, 0, Owned(7));  // attack 8: stronger than species 0's C at 7
    for (const auto& [suffix, text] : c.presets) Prefs::Set(KeyUtil::PetSlotPresetKey + suffix, text);
    if (pets) pets->petSlotDic.clear();
    Manager();
    pets->GameStart();
    EXPECT_EQ(Deck(*pets), c.deck) << c.what;
    // Without a preset the toast is shown and then the recommendation's own "slots changed" one.
    EXPECT_EQ(AlarmPopup::LastShown().has_value(), c.toast) << c.what;
    if (c.toast) {
      EXPECT_EQ(AlarmPopup::LastShown()->text, PetManager::kSlotChangedText) << c.what;
    }
  }
}

TEST_F(PetManagerTest, BadPresetEntriesAreSkippedAndTheRestLoad) {
  Stage(300);  // four slots
  Record(0, 2, Owned(1));
  Record(1, 1, Owned(1));
  Prefs::Set(KeyUtil::PetSlotPresetKey + "_0",
             "{\"0\":{\"petGroupIdx\":7,\"petGradeType\":1},"   // no such species
             "\"4\":{\"petGroupIdx\":0,\"petGradeType\":10},"   // no such grade
             "\"9\":{\"petGroupIdx\":0,\"petGradeType\":2},"    // no such slot
             "\"x\":{\"petGroupIdx\":0,\"petGradeType\":2},"    // not a slot
             "\"2\":{\"petGroupIdx\":0,\"petGradeType\":2},"
             "\"3\":{\"petGroupIdx\":0,\"petGradeType\":3},"    // the species is in the deck already
             "\"1\":{\"petGroupIdx\":1,\"petGradeType\":1}}");
  Manager();
  pets->GameStart();
  EXPECT_EQ(Deck(*pets), (std::vector<std::pair<int, PetSlotData>>{{1, {1, G::D}}, {2, {0, G::C}}}));
}

TEST_F(PetManagerTest, SettingAndUnsettingACat) {
  Stage(20);  // two slots
  Record(0, 0, Owned(1));
  Record(1, 0, Owned(1));
  Record(2, 0, Owned(1));
  Manager();
  for (int s = 0; s < 3; ++s) pets->FindPetItem(s, 0)->SetPet(true);
  EXPECT_EQ(pets->petSlotDic.size(), 2u);  // the third finds the deck full
  EXPECT_FALSE(pets->FindPetItem(2, 0)->isSet);
  pets->FindPetItem(0, 0)->SetPet(false);
  EXPECT_EQ(Deck(*pets), (std::vector<std::pair<int, PetSlotData>>{{1, {1, G::E}}}));
  EXPECT_FALSE(Prefs::Get("Pet_0_E_IsSet", true));
  // An unset does not rewrite the preset: the cat comes back at the next start.
  EXPECT_EQ(Prefs::Get(KeyUtil::PetSlotPresetKey + "_0", ""),
            "{\"0\":{\"petGroupIdx\":0,\"petGradeType\":0},\"1\":{\"petGroupIdx\":1,\"petGradeType\":0}}");
}

TEST_F(PetManagerTest, TheBuffAndOptionTotalsCoverEveryCat) {
  Record(0, 0, Owned(2));
  Record(2, 4, "{\"level\":1,\"count\":0,\"isFirstOpen\":false,\"killCount\":0,\"optionData\":{\"optionSlots\":["
               "{\"options\":[{\"optionKey\":0,\"statType\":0,\"gradeType\":3,\"value\":0.25},"
               "{\"optionKey\":1,\"statType\":0,\"gradeType\":3,\"value\":0.5}]},"
               "{\"options\":[{\"optionKey\":0,\"statType\":4,\"gradeType\":10,\"value\":0.0}]}]},\"dataVersion\":1}");
  Manager();
  pets->PetItemAllData();
  EXPECT_FLOAT_EQ(pets->petItemStatData.data[Dev::ClassStatType::AtkRatio], 0.75f);  // an unowned cat counts
  EXPECT_EQ(pets->petItemStatData.keyValue[Dev::ClassStatType::AtkRatio], 2);
  // Every cat but these two holds five empty slots (the owned one's record has none): each counts under None.
  EXPECT_EQ(pets->petItemStatData.keyValue[Dev::ClassStatType::None], 28 * 5 + 1);
  EXPECT_FLOAT_EQ(pets->GetPetBuffValue(), 0.01f);  // only the owned cat
  EXPECT_FLOAT_EQ(pets->buffEffectValue, 0.01f);
}

TEST_F(PetManagerTest, TheRankingReadsTheDeckAndEveryLevel) {
  Stage(20);
  Manager();
  pets->SavePetSlotsToServer();
  EXPECT_FALSE(Prefs::HasKey(KeyUtil::PetSlotRankDataKey));  // an empty deck writes nothing
  Record(0, 5, Owned(40));
  Record(2, 1, Owned(3));
  Manager();
  pets->GetPowerValue();
  pets->SavePetSlotsToServer();
  EXPECT_EQ(Prefs::Get(KeyUtil::PetSlotRankDataKey, ""),
            "{\"0\":{\"petGroupIdx\":0,\"petGradeIdx\":5,\"level\":40},"
            "\"1\":{\"petGroupIdx\":2,\"petGradeIdx\":1,\"level\":3}}");
  const std::vector<PetSlotInfo> slots = pets->GetMyPetSlotData();
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(slots[1].slotIndex, "1");
  EXPECT_EQ(slots[1].petGroupIdx, 2);
  EXPECT_EQ(slots[1].petGradeIdx, 1);
  EXPECT_EQ(slots[1].level, 3);
  EXPECT_EQ(pets->AllGetStatisticPetLv(), 28 + 40 + 3);  // an unowned cat counts 1
}

TEST_F(PetManagerTest, AFindOutsideTheTableIsLoggedAndFindsNothing) {
  Manager();
  pets->petSlotDic[0] = PetSlotData(0, G::E);
  engine::LogCapture log;
  EXPECT_EQ(PetManager::FindKeyByValue(pets->petSlotDic, 0, G::E), 0);
  EXPECT_EQ(PetManager::FindKeyByValue(pets->petSlotDic, 9, G::E), -1);
  EXPECT_EQ(PetManager::FindKeyByValue(pets->petSlotDic, 0, G::None), -1);
  EXPECT_EQ(log.lines().size(), 2u);
}

/*
 * Checks the Korean and English texts that the LocalizationUtil functions return. The fixture
 * installs a LocalizationManager as the current one, and the functions take no language argument,
 * so each test switches language on that shared manager between calls. A text is fixed when the
 * call is made, not when it is compared, so every expectation depends on which side of the
 * language switch its call stands. One test walks a table of enum names, the other covers
 * sentences built from a name and numbers.
 */
#include "ui/LocalizationUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/LocalizationManager.h"

namespace {

class LocalizationUtilTest : public ::testing::Test {
 protected:
  // The current manager is process-wide, so it is set before each test and cleared afterwards.
  // Otherwise it would stay installed for tests outside this fixture.
  void SetUp() override { LocalizationManager::SetCurrent(manager); }
  void TearDown() override { LocalizationManager::SetCurrent(nullptr); }
  void Language(LanguageType language) { manager->SetCurrentLanguage(language); }

  // GoogleTest builds a new fixture object for each test, so a switch to English in one test does
  // not reach the next, which starts in Korean again.
  std::shared_ptr<LocalizationManager> manager = std::make_shared<LocalizationManager>();
};

TEST_F(LocalizationUtilTest, StatNamesFollowTheLanguageAndUnknownsStayKorean) {
  struct Case {
    // Filled while the array is being initialised, so it holds the Korean result even after the
    // language changes.
    std::string name;
    const char* ko;
    const char* en;
  } cases[] = {
      {LocalizationUtil::GetKoreanStatName(Dev::RingStoneType::GoldStone), "골드석", "GoldStone"},
      {LocalizationUtil::GetKoreanStatName(Dev::RingType::RING_HEAVEN), "천상의 여신 엔젤링", "RING_HEAVEN"},
      {LocalizationUtil::GetKoreanStatName(Dev::EquipItemEstatType::Evade), "회피확률(%)", "Evasion Chance(%)"},
      {LocalizationUtil::GetKoreanStatName(Dev::CatStatDetailType::None), "에러", "Error"},
      {LocalizationUtil::GetKoreanStatName(Dev::ClassStatType::CriticalAtkRatio), "크리티컬 데미지 증가", "Critical Damage"},
      {LocalizationUtil::GetKoreanStatName(Dev::EStatType::IncreasedHP), "체력회복(초당 회복)", "Health Recovery (per second)"},
      {LocalizationUtil::GetKoreanStatName(EvolveType::CriticalUUAtkRatio), "진화 신의심판 공격력", "Evolved Divine Judgment"},
      {LocalizationUtil::GetKoreanStatName(Dev::StageType::DungeonGold), "골드 던전", "Gold Dungeon"},
      {LocalizationUtil::GetKoreanStatName(Dev::CostumeStatType::HpRatio), "체력 증가", "HP"},
      {LocalizationUtil::GetKoreanStatName(Dev::CallPetType::None), "", ""},
      {LocalizationUtil::GetKoreanStatName(Dev::EStatType::None), "알 수 없음", "알 수 없음"},
      {LocalizationUtil::GetKoreanStatName(Dev::GachaType::Pet), "알 수 없음", "알 수 없음"},
      {LocalizationUtil::GetKoreanStatNameByEnum(static_cast<Dev::EquipItemEstatType>(40)), "알 수 없음", "Unknown"},
      {LocalizationUtil::GetRingStoneDescName(Dev::RingStoneType::GoldStone), "골드량 증가에 필요한 스톤",
       "\tStone required to increase Gold Amount"},
  };
  // The names above were taken in Korean; take them again in English.
  for (const Case& c : cases) EXPECT_EQ(c.name, c.ko);
  Language(LanguageType::En);
  // Must list the same calls in the same order as the table above, because the two are matched by
  // index alone. A new row there needs a new entry here at the same place, or the last loop reads
  // past the end.
  const std::string en[] = {
      LocalizationUtil::GetKoreanStatName(Dev::RingStoneType::GoldStone),
      LocalizationUtil::GetKoreanStatName(Dev::RingType::RING_HEAVEN),
      LocalizationUtil::GetKoreanStatName(Dev::EquipItemEstatType::Evade),
      LocalizationUtil::GetKoreanStatName(Dev::CatStatDetailType::None),
      LocalizationUtil::GetKoreanStatName(Dev::ClassStatType::CriticalAtkRatio),
      LocalizationUtil::GetKoreanStatName(Dev::EStatType::IncreasedHP),
      LocalizationUtil::GetKoreanStatName(EvolveType::CriticalUUAtkRatio),
      LocalizationUtil::GetKoreanStatName(Dev::StageType::DungeonGold),
      LocalizationUtil::GetKoreanStatName(Dev::CostumeStatType::HpRatio),
      LocalizationUtil::GetKoreanStatName(Dev::CallPetType::None),
      LocalizationUtil::GetKoreanStatName(Dev::EStatType::None),
      LocalizationUtil::GetKoreanStatName(Dev::GachaType::Pet),
      LocalizationUtil::GetKoreanStatNameByEnum(static_cast<Dev::EquipItemEstatType>(40)),
      LocalizationUtil::GetRingStoneDescName(Dev::RingStoneType::GoldStone),
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(en[i], cases[i].en) << cases[i].ko;
}

TEST_F(LocalizationUtilTest, ComposedTextsInBothLanguages) {
  // Starts non-empty to show that old content is dropped: the expected texts begin with the item's
  // name, not with these words.
  std::string builder = "left over";
  EXPECT_EQ(LocalizationUtil::GetUnlockDescription("던전", 30), "던전이\n<color=red>30</color>lv이상 오픈");
  // The price is shortened from the thousands, so 1500 reads 1.50K, while 300 further down is
  // written out in full.
  EXPECT_EQ(LocalizationUtil::GetGachaTypeDesc(builder, "고양이", 10, 1500),
            "고양이 <color=red>10</color>개 뽑기\n<size=80%><color=green><sprite name=Gem> x1.50K</color>");
  Language(LanguageType::En);
  EXPECT_EQ(LocalizationUtil::GetUnlockDescription("Dungeon", 30), "Dungeon\nLv <color=red>30+</color> to unlock");
  EXPECT_EQ(LocalizationUtil::GetGachaTypeDesc(builder, "Cat", 1, 300),
            "Cat 1 Draw\n<size=80%><color=green><sprite name=Gem> x300</color>");
  // English has a singular and a plural, 1 Draw and 10 Draws, and leaves the count uncoloured. The
  // first 12 characters are exactly the name, the count and the plural word.
  EXPECT_EQ(LocalizationUtil::GetGachaTypeDesc(builder, "Cat", 10, 300).substr(0, 12), "Cat 10 Draws");
  EXPECT_EQ(builder.substr(0, 12), "Cat 10 Draws") << "built in the caller's buffer";
}

}  // namespace

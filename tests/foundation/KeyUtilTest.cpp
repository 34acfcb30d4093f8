/*
 * Guards the texts of the save keys, which are plain strings that nothing else forces to differ.
 * The first test looks for two fields holding the same text, and the second pins how monster types
 * map to keys and that the stage type table matches its enum in size.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "foundation/KeyUtil.h"

// Two local save keys with one text would overwrite each other's value. Only the angel-ring pair names one
// stored flag on purpose.
TEST(KeyUtilNames, LocalSaveKeysAreDistinctExceptTheSharedAngelRingFlag) {
  // A key joins the check only by being listed here. AngelRingTimeKey is left out because it
  // repeats IsAngelRingKey and would be reported as a clash.
  const std::pair<const char*, const std::string*> keys[] = {
      {"AllKeyRegistry", &KeyUtil::AllKeyRegistry},
      {"PlayerlvKey", &KeyUtil::PlayerlvKey},
      {"PlayerExpKey", &KeyUtil::PlayerExpKey},
      {"MissionLvKey", &KeyUtil::MissionLvKey},
      {"BossbreakthroughKey", &KeyUtil::BossbreakthroughKey},
      {"ChapterSaveIndexKey", &KeyUtil::ChapterSaveIndexKey},
      {"LvRewardSaveIndexKey", &KeyUtil::LvRewardSaveIndexKey},
      {"AutoAngelRingKey", &KeyUtil::AutoAngelRingKey},
      {"IsAngelRingKey", &KeyUtil::IsAngelRingKey},
      {"DailyBannerKey", &KeyUtil::DailyBannerKey},
      {"PrologueKEY", &KeyUtil::PrologueKEY},
      {"LocaleKey", &KeyUtil::LocaleKey},
      {"PetSlotRankDataKey", &KeyUtil::PetSlotRankDataKey},
      {"PetSlotPresetKey", &KeyUtil::PetSlotPresetKey},
      {"PetSlotPresetCurrentKey", &KeyUtil::PetSlotPresetCurrentKey},
      {"LastNormalChatNoKey", &KeyUtil::LastNormalChatNoKey},
      {"AllAdClaimedDateKey", &KeyUtil::AllAdClaimedDateKey},
      {"CurrentGuidKey", &KeyUtil::CurrentGuidKey},
  };
  std::map<std::string, const char*> seen;
  // emplace leaves an existing entry alone, so on a clash the iterator still points at the first
  // field with that text and the message can name both.
  for (const auto& [field, text] : keys) {
    auto [it, fresh] = seen.emplace(*text, field);
    EXPECT_TRUE(fresh) << field << " and " << it->second << " share \"" << *text << "\"";
  }
  EXPECT_EQ(KeyUtil::AngelRingTimeKey, KeyUtil::IsAngelRingKey);
}

TEST(KeyUtilNames, MonsterKeysShareTheNormalBaseForBossesAndRejectUnknownTypes) {
  EXPECT_EQ(KeyUtil::GetMonsterKey(Dev::MonsterType::Boss), KeyUtil::GetMonsterKey(Dev::MonsterType::Normal));
  EXPECT_EQ(KeyUtil::GetMonsterKey(Dev::MonsterType::Special), "");
  // The cast makes a value outside the enum's named types. It must throw, unlike Special, which is
  // known and gives an empty key.
  EXPECT_THROW(KeyUtil::GetMonsterKey(static_cast<Dev::MonsterType>(9)), std::out_of_range);
  // Catches a stage type added to the enum without a translation entry, or the reverse.
  EXPECT_EQ(KeyUtil::StageTypeTranslations.size(), static_cast<size_t>(Dev::GetEnumCount<Dev::StageType>()));
}

#pragma once
// Value counts of the shared enums that table columns hold as numbers, for the range check at load.
// Counts of Dev's enums come from Dev; the few enums only the tables know are counted here.

#include "foundation/ShopPayType.h"
#include "foundation/Dev.h"

namespace TableEnumCount {
constexpr int RewardType = Dev::GetEnumCount<Dev::RewardType>();
constexpr int StageType = Dev::GetEnumCount<Dev::StageType>();
constexpr int EStatType = Dev::GetEnumCount<Dev::EStatType>();
constexpr int TStatType = Dev::GetEnumCount<Dev::TStatType>();
constexpr int AlarmStatType = Dev::GetEnumCount<Dev::AlarmStatType>();
constexpr int ArtifactsType = Dev::GetEnumCount<Dev::ArtifactsType>();
constexpr int TranscendentArtifactsType = Dev::GetEnumCount<Dev::TranscendentArtifactsType>();
constexpr int ArtifactsStoneType = Dev::GetEnumCount<Dev::ArtifactsStoneType>();
constexpr int EquipItemGradeType = Dev::GetEnumCount<Dev::EquipItemGradeType>();
constexpr int EquipItemEstatType = Dev::GetEnumCount<Dev::EquipItemEstatType>();
constexpr int EquipType = Dev::GetEnumCount<Dev::EquipType>();
constexpr int PetGradeType = Dev::GetEnumCount<Dev::PetGradeType>();
constexpr int GradeType = Dev::GetEnumCount<Dev::GradeType>();
constexpr int CallPetType = Dev::GetEnumCount<Dev::CallPetType>();
constexpr int CostumeStatType = Dev::GetEnumCount<Dev::CostumeStatType>();
constexpr int ShopPayType = Dev::GetEnumCount<::ShopPayType>();
constexpr int ShopBuyType = 5;
constexpr int ConsumableType = 3;
constexpr int MissionType = Dev::GetEnumCount<Dev::MissionType>();
constexpr int MissionProgressType = 2;
constexpr int ContentType = Dev::GetEnumCount<Dev::ContentType>();
constexpr int PassAchType = Dev::GetEnumCount<Dev::PassAchType>();
constexpr int RingStoneType = Dev::GetEnumCount<Dev::RingStoneType>();
constexpr int RingType = Dev::GetEnumCount<Dev::RingType>();
constexpr int AchievementType = Dev::GetEnumCount<Dev::AchievementType>();
constexpr int DailyQuestType = Dev::GetEnumCount<Dev::DailyQuestType>();
constexpr int AdProductType = EnumCount<::AdProductType>();
constexpr int RuletteType = 3;
constexpr int AffinityType = 4;
constexpr int CatAtkType = 2;
constexpr int ConfigValueType = 3;
}  // namespace TableEnumCount

// Values the tables' own rules name.
namespace TableEnumValue {
constexpr int RewardTypeNone = static_cast<int>(Dev::RewardType::None);
constexpr int ContentTypeNone = static_cast<int>(Dev::ContentType::None);
constexpr int EStatTypeNone = static_cast<int>(Dev::EStatType::None);
constexpr int TStatTypeNone = static_cast<int>(Dev::TStatType::None);
constexpr int ArtifactsTypeNone = static_cast<int>(Dev::ArtifactsType::None);
constexpr int TranscendentArtifactsTypeNone = static_cast<int>(Dev::TranscendentArtifactsType::None);
constexpr int CostumeStatTypeNone = static_cast<int>(Dev::CostumeStatType::None);
constexpr int CallPetTypeNone = static_cast<int>(Dev::CallPetType::None);
constexpr int PetGradeTypeNone = static_cast<int>(Dev::PetGradeType::None);
}  // namespace TableEnumValue

// The names of the stage types, the stage table's sheet names.
inline constexpr const char* kStageTypeNames[TableEnumCount::StageType] = {
    "Normal", "BossStage", "DungeonCandy", "DungeonSlotMachineCoin",
    "DungeonGold", "DungeonClass", "DungeonDamageRank", "DungeonDefence"};

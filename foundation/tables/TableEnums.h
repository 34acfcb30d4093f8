#pragma once
// Value counts of the shared enums that table columns hold as numbers, for the range check at load.
// The shared enums themselves live with Dev; these counts follow them.

namespace TableEnumCount {
constexpr int RewardType = 54;
constexpr int StageType = 8;
constexpr int EStatType = 14;
constexpr int TStatType = 9;
constexpr int AlarmStatType = 26;
constexpr int ArtifactsType = 10;
constexpr int TranscendentArtifactsType = 10;
constexpr int ArtifactsStoneType = 12;
constexpr int EquipItemGradeType = 16;
constexpr int EquipItemEstatType = 13;
constexpr int EquipType = 7;
constexpr int PetGradeType = 11;
constexpr int GradeType = 10;
constexpr int CallPetType = 4;
constexpr int CostumeStatType = 4;
constexpr int ShopPayType = 4;
constexpr int ShopBuyType = 5;
constexpr int ConsumableType = 3;
constexpr int MissionType = 65;
constexpr int MissionProgressType = 2;
constexpr int ContentType = 29;
constexpr int PassAchType = 4;
constexpr int RingStoneType = 4;
constexpr int RuletteType = 3;
constexpr int AffinityType = 4;
constexpr int CatAtkType = 2;
constexpr int ConfigValueType = 3;
}  // namespace TableEnumCount

// Values the tables' own rules name.
namespace TableEnumValue {
constexpr int RewardTypeNone = 53;
constexpr int ContentTypeNone = 28;
constexpr int EStatTypeNone = 13;
constexpr int TStatTypeNone = 8;
constexpr int ArtifactsTypeNone = 9;
constexpr int TranscendentArtifactsTypeNone = 9;
constexpr int CostumeStatTypeNone = 3;
constexpr int CallPetTypeNone = 3;
constexpr int PetGradeTypeNone = 10;
}  // namespace TableEnumValue

// The names of the stage types, the stage table's sheet names.
inline constexpr const char* kStageTypeNames[TableEnumCount::StageType] = {
    "Normal", "BossStage", "DungeonCandy", "DungeonSlotMachineCoin",
    "DungeonGold", "DungeonClass", "DungeonDamageRank", "DungeonDefence"};

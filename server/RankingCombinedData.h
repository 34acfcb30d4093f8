#pragma once
// The ranking documents the ranking job writes into title data, as the game reads them: the stage top 100
// with equipment ("RankingTop100Combined"), the cat top 100 with decks ("PetSlotRankingTop100Combined") and
// the top three stage players ("Top3StageRank"). Member names are the JSON names; a missing member keeps
// its default. A document that is not JSON, or has a member of the wrong type, does not read at all.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One entry of the whole save: the saved text and its type name.
struct ObscuredValue {
  std::string value;
  std::string type;
};

// Equipment grade per slot (EquipItemGradeType number); 0 or less, or 15, is an empty slot.
struct ItemLevels {
  int sword = 0;
  int hat = 0;
  int robe = 0;
  int top = 0;
  int bottom = 0;
  int gloves = 0;
  int shoes = 0;
};

struct RankingPlayerData {
  int rank = 0;  // from 1
  std::string playFabId;
  std::string displayName;
  std::optional<ObscuredValue> costume;
  std::optional<ObscuredValue> equip;
  ItemLevels itemLevels;
  int statisticValue = 0;

  std::string CostumeValue() const { return costume ? costume->value : std::string(); }
  std::string EquipValue() const { return equip ? equip->value : std::string(); }
};

struct RankingCombinedData {
  int totalPlayers = 0;
  std::string updatedAt;
  int successfulBatches = 0;
  int failedBatches = 0;
  std::vector<RankingPlayerData> players;  // best first

  static std::optional<RankingCombinedData> Parse(std::string_view text);  // nullopt: not readable
};

struct PetSlotInfo {
  std::string slotIndex;  // deck slot "0" … "5"
  int petGroupIdx = 0;
  int petGradeIdx = 0;
  int level = 0;
};

struct PetSlotRankingPlayerData {
  int rank = 0;
  std::string playFabId;
  std::string displayName;
  int statisticValue = 0;  // the summed cat level
  std::vector<PetSlotInfo> petSlots;
};

struct PetSlotRankingCombinedData {
  int totalPlayers = 0;
  std::string updatedAt;
  int successfulBatches = 0;
  int failedBatches = 0;
  std::vector<PetSlotRankingPlayerData> players;

  static std::optional<PetSlotRankingCombinedData> Parse(std::string_view text);
};

struct StageRankEntry {
  std::string PlayFabId;
  std::string DisplayName;
  int Rank = 0;
  int Score = 0;
};

// The top-three document is a bare array; it is read wrapped as {"list": <text>}.
struct Top3Wrapper {
  std::vector<StageRankEntry> list;

  static std::optional<Top3Wrapper> Parse(std::string_view text);
};

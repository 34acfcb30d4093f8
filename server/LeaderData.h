#pragma once
// The rankings as last read, shared by the HUD rank, the ranking screens and the chat. Every field is
// replaced whole by the loaders, never merged.

#include <optional>
#include <vector>

#include "server/RankData.h"
#include "server/RankingCombinedData.h"

class LeaderData {
 public:
  static inline std::vector<RankData> StageRankData;  // "StageRank" top list
  static inline std::optional<RankData> MyStageRankData;
  static inline std::vector<RankData> DamageRankData;  // "DamageRank"
  static inline std::optional<RankData> MyDamageRankData;
  static inline std::vector<RankData> CatRankData;  // "CatLvRank"
  static inline std::optional<RankData> MyCatRankData;
  static inline RankingCombinedData RankingData;                  // "RankingTop100Combined"
  static inline PetSlotRankingCombinedData CatPetSlotRankingData;  // "PetSlotRankingTop100Combined"

  static void Clear();  // back to the start: no lists, empty documents
};

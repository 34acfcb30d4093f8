/*
 * Resets the shared rankings together; ChatUtil::CorUpload then waits for a new stage rank.
 */
#include "server/LeaderData.h"

void LeaderData::Clear() {
  StageRankData.clear();
  MyStageRankData.reset();
  DamageRankData.clear();
  MyDamageRankData.reset();
  CatRankData.clear();
  MyCatRankData.reset();
  RankingData = {};
  CatPetSlotRankingData = {};
}

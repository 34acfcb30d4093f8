#pragma once
// The cats: the owned cats, the deck and its presets. For now no cat is owned, so the deck stays empty.
// Ready once the tables and then the costume, stage, equipment and growth managers are.

#include "foundation/Singleton.h"

class PetManager : public Singleton<PetManager> {
 public:
  static constexpr const char* kNoPresetText = "셋팅된 프리셋이 없습니다. 추천고양이로 장착합니다.";

  bool isInit = false;  // ready; never lowered while the game scene lives

  void Awake() override;  // starts IeInit
  // Deploys the deck when the game starts: deck preset 0 when preset 0 or 1 is stored; otherwise a toast
  // and the recommended cats by power (none while no cat is owned).
  void GameStart();

  // ---- the cat ranking
  // The "CatLvRank" score: the level of every cat of every species, owned or not (an unowned cat counts 1).
  int AllGetStatisticPetLv() const;
  // Stores the deck under "PetSlotRankData" for the ranking job; nothing while the deck is empty.
  void SavePetSlotsToServer();

 private:
  engine::Routine IeInit();
  void LoadPetSlotPreset(int preset);  // puts the preset's cats in the deck (only owned cats are placed)
  void GetPowerValue();                // puts the strongest owned cats in the deck
};

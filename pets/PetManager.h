#pragma once
// The cats: the owned cats, the deck and its presets. For now no cat is owned, so the deck stays empty and
// the cat bonuses are 0; the species and grades are those of the cat table, each cat at level 1.
// Ready once the tables and then the costume, stage, equipment and growth managers are.

#include <map>
#include <vector>

#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/SerializableDictionaries.h"
#include "foundation/Singleton.h"
#include "pets/AffinityType.h"
#include "pets/PetItem.h"

// The summed option values of every cat's options.
struct PetItemStatData {
  std::map<Dev::ClassStatType, float> data;  // every key present
};

class PetManager : public Singleton<PetManager> {
 public:
  static constexpr const char* kNoPresetText = "셋팅된 프리셋이 없습니다. 추천고양이로 장착합니다.";

  bool isInit = false;  // ready; never lowered while the game scene lives
  int MaxSpareCopies() const;  // the most spare copies any cat has
  std::vector<PetGroup> petGroups;          // index = species (a sheet of the cat table)
  PetSlotDic petSlotDic;                    // the deck: slot number to its cat
  PetItemStatData petItemStatData;          // cat option totals
  float buffEffectValue = 0;                // sum of buffAtk of every owned cat
  std::map<AffinityType, float> totalAffinityBonuses;  // the last deck-wide affinity sum
  GameEvent<int> killCountChanged;          // a cat of that species killed a monster

  // The deck slot holding the cat of that species and grade; -1 when none.
  static int FindKeyByValue(const PetSlotDic& slots, int petGroupIdx, Dev::PetGradeType grade);
  PetItem* FindPetItem(int petGroupIdx, int gradeIdx);  // none outside the groups
  void NotifyKillCountChanged(int petGroupIdx) { killCountChanged.Invoke(petGroupIdx); }

  void Awake() override;  // starts IeInit
  // Deploys the deck when the game starts: deck preset 0 when preset 0 or 1 is stored; otherwise a toast
  // and the recommended cats by power (none while no cat is owned).
  void GameStart();
  void InitPetGroups();    // one group per species of the cat table, one cat per grade, at level 1
  void PetItemAllData();   // rebuilds the option totals: every key 0 plus every cat's options (none yet)
  // Rebuilds and returns the sum over the species with affinity data of their current level's bonuses.
  const std::map<AffinityType, float>& GetTotalAffinityBonuses();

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

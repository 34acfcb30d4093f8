#pragma once
// The cats: every species and grade (owned or not), the deck of up to six slots (as many usable as the
// normal stages have opened), its two presets and the recommendation by power, the account-wide cat buff,
// the option and affinity totals that combat reads, the deck and levels the cat ranking uses, and the kill
// notification with the affinity badge. Ready once the tables and then the costume, stage, equipment and
// growth managers are.
//
// Sections: state, start-up, deck and presets, recommendation, totals, ranking

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/SerializableDictionaries.h"
#include "foundation/Singleton.h"
#include "pets/AffinityType.h"
#include "pets/PetGroup.h"
#include "pets/PetItem.h"
#include "pets/PetItemStatData.h"
#include "ui/IRedDotNotifier.h"

struct PetSlotInfo;
class PopUp_Full_PetMain;

// The cat waiting to enter the deck through a lit deck slot: set by the detail panel, taken by the slot.
class ChangePet {
 public:
  ChangePet(int group, Dev::PetGradeType petGradeType) : group(group), petGradeType(petGradeType) {}
  int Group() const { return group; }
  Dev::PetGradeType PetGradeType() const { return petGradeType; }

 private:
  int group;
  Dev::PetGradeType petGradeType;
};

class PetManager : public Singleton<PetManager> {
 public:
  static constexpr const char* kNoPresetText = "셋팅된 프리셋이 없습니다. 추천고양이로 장착합니다.";
  static constexpr const char* kSlotChangedText = "슬롯이 변경되었습니다.";
  static constexpr int kDeckKeys = 6;  // slot keys 0-5

  // The affinity badge: any species that may raise its affinity now.
  class PetAffinityGroupNotifier : public IRedDotNotifier {
   public:
    PetAffinityGroupNotifier(RedDotType type, PetManager* manager, std::function<bool()> check)
        : _type(type), _manager(manager), _checkFunction(std::move(check)) {}
    bool HasRedDot() override { return _manager && _checkFunction ? _checkFunction() : false; }
    RedDotType GetRedDotType() override { return _type; }

   private:
    RedDotType _type;
    PetManager* _manager;
    std::function<bool()> _checkFunction;
  };

  // ---- state
  std::vector<PetGroup> petGroups;   // index = species (a sheet of the cat table)
  PetItemStatData petItemStatData;   // option totals over every cat
  PetSlotDic petSlotDic;             // the deck: slot key to its cat
  std::map<int, std::pair<Dev::PetGradeType, double>> _selectedPets;  // the recommendation per species
  GameEvent<> PetOptionInit;
  GameEvent<> PetOptionDiceInit;
  float buffEffectValue = 0;         // sum of buffAtk of every owned cat
  std::vector<int> petAttackRank;    // species in recommendation order
  int petSlotPresetNum = 0;          // the preset deck changes are saved into
  bool isInit = false;               // ready; never lowered while the game scene lives
  std::unique_ptr<PetAffinityGroupNotifier> _petAffinityGroupNotifier;
  std::map<AffinityType, float> totalBonuses;  // the last affinity totals
  GameEvent<int> OnKillCountChanged;           // a cat of that species killed a monster
  engine::Ref<PopUp_Full_PetMain> popUpFullPetMain;  // the cat screen once it has started (weak)
  // The waiting cat lives here, not on the screen: a panel opened with the screen never opened sets it too.
  std::optional<::ChangePet> changePet;

  float BuffEffectValue() const { return buffEffectValue; }
  std::vector<int> PetLevelOptionOpenLevel() const;  // "CatOpenSlotLv" as numbers
  int MaxSpareCopies() const;                        // the most spare copies any cat has
  PetItem* FindPetItem(int petGroupIdx, int gradeIdx);  // none outside the groups
  const PetItem* FindPetItem(int petGroupIdx, int gradeIdx) const;

  // ---- start-up
  void Awake() override;  // starts IeInit
  void OnDestroy() override;
  void InitPetGroups();   // one group per species of the cat table, each cat loaded from its save
  void NotifyKillCountChanged(int petGroupIdx) { OnKillCountChanged.Invoke(petGroupIdx); }

  // ---- deck and presets
  // Deploys the deck when the game starts: preset 0 when preset 0 or 1 is stored; otherwise a toast and
  // the recommended cats.
  void GameStart();
  std::string DeckLine() const;  // "cat deck: slot 0 species 2 grade D level 5, ..." (logged at game start)
  int TotalKillCount() const;    // every cat's kills
  void LoadPetSlotPreset(int presetIndex);
  void SavePetSlotPreset() { SavePetSlotPreset(petSlotPresetNum); }  // the deck into the current preset
  void SavePetSlotPreset(int presetIndex);
  static bool HasPetSlotPreset(int presetIndex);
  void SavePetSlotCurrentPreset();  // the deck under "PetSlotPresetCurrent", with a toast
  int GetAvailableSlotCount() const;  // usable slots at the current normal stage
  int FindFirstEmptyKey(const PetSlotDic& deck) const;  // first free usable key, -1 when none
  static int FindKeyByValue(const PetSlotDic& deck, int petGroupIdx);
  // The deck slot holding the cat of that species and grade; -1 when none (logged when outside the table).
  static int FindKeyByValue(const PetSlotDic& deck, int petGroupIdx, Dev::PetGradeType grade);
  static const PetSlotData* FindPetSlotDataByKey(const PetSlotDic& deck, int key);

  // ---- recommendation
  void RecommendDeck();  // the recommend button: the recommendation, its mission, the views, the ranking deck
  void GetPowerValue();  // picks each species' strongest owned grade and fills the deck in power order
  void RankByPower();   // the choice per species and the species order, without touching the deck
  void SetPowerRank();  // the deck from that choice, then "PetSlotPresetCurrent"

  // ---- totals
  float GetPetBuffValue();  // recomputes the cat buff and shows its stat toast
  float PetBuffSum() const;  // the cat buff the owned cats give now, nothing recomputed or shown
  void PetItemAllData();    // recomputes the option totals
  const std::map<AffinityType, float>& GetTotalAffinityBonuses();
  void SaveAllPets();       // removes the earliest format's whole-collection key
  void AddKillCountToPet(const PetSlotData& cat);

  // ---- ranking
  // The "CatLvRank" score: the level of every cat of every species, owned or not (an unowned cat counts 1).
  int AllGetStatisticPetLv() const;
  void SavePetSlotsToServer();  // the deck with levels under "PetSlotRankData"; nothing for an empty deck
  std::vector<PetSlotInfo> GetMyPetSlotData() const;

 private:
  engine::Routine IeInit();
  engine::Routine IeRegisterRedDot();
  bool IsCat(int petGroupIdx, int gradeIdx) const;
};

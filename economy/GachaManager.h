#pragma once
// The draws. It holds the selected draw type and one level record per draw type (exp, level and claimed
// ladder rewards, saved), ready once the tables are and the records are loaded. Every drawn item is one
// exp; each level reached offers one random cat of the table's grade, granted through the back end.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "ui/IRedDotNotifier.h"

class PopUp_Full_Gacha;

// One draw type's level record: items drawn since the last level, the level and the ladder rewards claimed.
// It is the badge of its ladder: "GachaCatReward" for the cats, "GachaArtifactReward" for the artifacts.
class GachaData : public IRedDotNotifier {
 public:
  int idx = 0;
  Dev::GachaType type = Dev::GachaType::Pet;
  int exp = 0;
  int nextExp = 0;      // exp the next level needs
  int lv = 0;           // from 0; also the row of the draw tables
  int rewardIndex = 0;  // ladder rewards claimed
  std::string expKey, lvKey, getRewardKey;  // "{type}_Exp", "{type}_Lv", "{type}_RewardIndex"

  void Init(int index);  // keys, then the saved values (or zeros, written at once)
  void Save() const;
  int Lv() const { return lv; }
  int Exp() const { return exp; }
  // One drawn item: the given value is ignored. Exp + 1; reaching the level's need moves one level up
  // (exp back to 0), except at the last row of the level table or of the cat draw sheets. Saved.
  void Exp(int ignored);
  // `items` drawn items at once: the same levels as that many Exp calls, saved once.
  void GainItems(int items);
  int NextExp() const { return nextExp; }
  int RewardIndex() const { return rewardIndex; }
  bool HasRedDot() const;  // a ladder reward waits (never for the transcendent draw)
  bool HasRedDot() override { return static_cast<const GachaData&>(*this).HasRedDot(); }
  RedDotType GetRedDotType() override;  // None for the transcendent draw, which has no ladder
  int ShownLevel() const;  // the level number shown: `index` of the kind's level table at `lv`
  std::optional<Dev::PetGradeType> NextLadderGrade() const;  // the grade of the next ladder reward, if one waits
  // The catalogue item of the next ladder reward ("Cat_{grade}_Random"); empty without one to claim.
  std::string NextLadderItem() const;
  // Claims the next ladder reward: counted (and saved) at once, then granted through the kept grants under
  // "GachaLadder_{type}_{index}", so a grant the server never answered is sent again until it is. False
  // when nothing waits.
  bool GetReward(Dev::GachaType kind);

 private:
  void Load();
};

class GachaManager : public Singleton<GachaManager> {
 public:
  bool isInit = false;  // ready; never lowered while the game scene lives
  Dev::GachaType gachaType = Dev::GachaType::Pet;  // the selected draw type
  GameEvent<> MenuChange;                          // the selected draw type changed
  std::vector<GachaData> gachaDatas;               // one per GachaType, index = type value
  bool hasDoneGacha = false;                       // a result was shown since the popup last closed
  engine::Ref<PopUp_Full_Gacha> popUp_Full_Gacha;  // the popup, once created

  static inline int itemsDrawn = 0;  // items the draw buttons gave this run (the run report's "draws")

  // A draw-level reward waits on draw record 0 (cats) or 1 (artifacts); none before the records exist.
  bool HasDrawLevelReward(int record) const;
  const GachaData* Record(Dev::GachaType type) const;  // none before the records exist

  void Awake() override;  // starts IeInit

 private:
  engine::Routine IeInit();
};

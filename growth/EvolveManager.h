#pragma once
// The hero's evolutions: six stat tracks bought with level-up points, each from level 1 to its table
// maximum, and reset for gems (one track, or all of them) with their points given back. The levels are
// saved at once on every change; the hero's stat parts read them. The manager owns the evolution group's
// badge: lit while the points cover a track below its maximum.

#include <string>
#include <vector>

#include "foundation/Dev.h"
#include "foundation/EvolveType.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "foundation/tables/GrowthTables.h"
#include "ui/IRedDotNotifier.h"

// One evolution track's level.
struct EvolveData {
  int idx = 0;                          // row of the evolution table = type
  EvolveType type = EvolveType::Atk;
  int Lv = 1;                           // read freely; change it through SetLv (saves)
  float startValue = 0, levelUpValue = 0;  // the stat parts read the table's row instead
  std::string lvkey;                    // "Evolve_" + type name + "_Lv"

  EvolveType Type() const { return type; }
  const Entity_Evolve::Param* table() const;  // the track's row; null when the table lacks it
  int MaxLevel() const;                       // the row's maximum; 1 without a row

  void Init(int index);  // key and saved level
  void Load();           // the saved level (1 when none), brought within 1..maximum, and saved
  void Save();
  void ResetLv();        // level 1, saved
  void SetLv(int lv);    // stores and saves
};

class EvolveManager : public Singleton<EvolveManager>, public IRedDotNotifier {
 public:
  static constexpr int kDefaultResetGem = 999;  // gems per level removed, until the configuration is read

  bool isInit = false;  // ready; never lowered while the game scene lives
  std::vector<EvolveData> evolveData;  // index = EvolveType
  GameEvent<> evelveReset;             // a level changed or was reset: the views refresh
  int evolutionResetGem = kDefaultResetGem;

  void Awake() override;  // six tracks at level 1 until IeInit has loaded them
  void OnDestroy() override;

  EvolveData* Data(int type);          // null outside the six
  int ResetPrice(int type) const;      // gems for one track: (level - 1) x evolutionResetGem
  int ResetAllPrice() const;           // (sum of the six levels - 6) x evolutionResetGem
  int SpentPoints() const;             // what the tracks above level 1 cost in points
  int LevelsBought() const;            // sum of the six levels - 6

  // The rules the views and the reset-all button apply (each saves, raises evelveReset and recomputes the
  // hero's stats when it changes something).
  enum class Result { Done, AtMaximum, NoRow, TooFewPoints, TooLow, TooFewGems, AlreadyReset };
  Result Upgrade(int type);   // one level for its points
  Result Reset(int type);     // back to level 1 for gems, its points returned
  Result ResetAll();          // every track at once: the sum of the single resets

  bool HasRedDot() override;  // the points cover a track below its maximum
  RedDotType GetRedDotType() override { return RedDotType::UpgradeGroup_Evolve; }

 private:
  engine::Routine IeInit();
  engine::Routine IeRegisterRedDot();
  void Changed();  // the event, the hero's stats and the badges
  bool _registered = false;
};

#pragma once
// The hero's ring and its four stones. The ring type (one of twenty, only ever rising) and each stone's
// level (1 to 10) are saved; a stone's value follows (ring, level) from the ring table. Stone levels are
// bought on the upgrade screen's ring window; once all four are at 10 the ring advances and the stones
// restart at 1. The values act through the angel ring on the battle HUD, which sets `angelRing` when it
// starts. The manager owns the ring group's badge and each stone its own.

#include <string>
#include <utility>
#include <vector>

#include "engine/base/BigDouble.h"
#include "engine/core/Object.h"
#include "foundation/Dev.h"
#include "foundation/Singleton.h"
#include "ui/IRedDotNotifier.h"

class AngelRing;

// One stone's level and value.
struct StoneData : IRedDotNotifier {
  static constexpr int kMaxLv = 10;

  Dev::RingStoneType ringStoneType = Dev::RingStoneType::AttackStone;
  int lv = 1;           // read freely; raise it through SetLv
  std::string lvKey;    // "Ring_" + stone name + "_Lv"
  BigDouble value;      // the current bonus (percent; seconds for the recovery stone)
  float startValue = 0, levelUpValue = 0;  // from the ring table's row
  std::string valueText;                   // the value with two decimals and "%" or "s"

  int Lv() const { return lv; }
  const BigDouble& Value() const { return value; }
  BigDouble GetData() const { return value; }

  void Init(int index);  // key, saved level (1..10, written back when out of range or missing), value
  // Accepts only the next level (up to 10): saves it, counts the stone mission, raises the level-up event
  // and recomputes the value; anything else changes nothing (one log line). True when accepted.
  bool SetLv(int v);
  void ResetLv();    // level 1, saved, value recomputed (no mission, no level-up event)
  void Recompute();  // value and text from the current ring's row; raises the value labels' event
  // The value this stone would have at `level` on the current ring (the same rule as Recompute).
  BigDouble ValueAt(int level) const;
  std::string ValueTextAt(int level) const;
  bool RedDot() const;  // below 10, priced above 0, and the wallet covers both prices

  bool HasRedDot() override { return RedDot(); }
  RedDotType GetRedDotType() override;  // RingAttackStone + the stone's number
};

class RingManager : public Singleton<RingManager>, public IRedDotNotifier {
 public:
  static constexpr const char* kRingKey = "Ring";
  static constexpr const char* kBadRingText = "ringType 변환 실패, 기본값으로 설정됨 (버그 제보 요청)";
  static constexpr const char* kMaxRingText = "이미 최대 레벨입니다.";

  std::vector<StoneData> stoneData;                   // index = RingStoneType
  Dev::RingType ringType = Dev::RingType::RING_CLAW;  // the current ring: the row of the ring table
  std::string saveRingKey = kRingKey;
  bool isInit = false;           // ready; never lowered while the game scene lives
  engine::Ref<AngelRing> angelRing;  // the battle HUD's angel ring once it has started (weak)

  const std::vector<StoneData>& StoneDatas() const { return stoneData; }
  Dev::RingType RingType() const { return ringType; }
  const StoneData* Stone(Dev::RingStoneType type) const;  // null when there is no record of that type
  StoneData* Stone(Dev::RingStoneType type);
  int StoneLevels() const;  // the four levels summed
  bool AllStonesAtMax() const;
  // The prices of raising stone `type` from `level` on the current ring: (stones, magic powder), 0 without
  // a row. A type past LuckyBoxStone throws std::out_of_range naming "ringStoneType".
  static std::pair<BigDouble, BigDouble> Price(Dev::RingType ring, Dev::RingStoneType type, int level);
  static Dev::RewardType Currency(Dev::RingStoneType type);  // the stone's wallet goods

  void Awake() override;  // starts IeInit
  void OnDestroy() override;
  BigDouble GetStoneValue(Dev::RingStoneType type) const;  // the first stone of that type's value; -1 if none
  void LoadRing();    // the saved ring; a text that names no ring reads as RING_CLAW (logged, kept)
  void InitStones();  // the four stone records from their saved levels
  void Upgrade();     // the next ring (saved, event, sound); at the last ring only a log line
  void ResetStoneLv();  // every stone back to level 1

  bool HasRedDot() override;  // any stone's badge
  RedDotType GetRedDotType() override { return RedDotType::UpgradeGroup_Ring; }

 private:
  engine::Routine IeInit();
  engine::Routine IeRegisterRedDots();
  void RegisterStones();
  bool _stonesRegistered = false, _registered = false;
};

/*
 * Shows what a growth step did to the hero: one stat is read, the stats are recomputed, the stat
 * is read again and the difference becomes a toast. RowOf gives each kind its reader and number
 * format, StatText turns the two readings into text, and StatAnchor finds the spot on screen where
 * Show puts it. Call Init(kind) after the stat's source has changed but before anything else
 * recomputes the stats, or both readings are equal and no toast appears.
 */
#include "growth/Alarm.h"

#include <optional>

#include "combat/StatData.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveObjects.h"
#include "foundation/DataSoManager.h"
#include "foundation/EnumNames.h"
#include "foundation/FormatHelper.h"
#include "growth/PopUp_Full_Upgrade.h"
#include "growth/StatUpgradeSlot.h"
#include "pets/CallectManager.h"
#include "ui/GameScreenHooks.h"
#include "ui/InfoPopup.h"

namespace {
using AK = Dev::AlarmStatType;

// How one kind reads its stat and writes its difference.
struct StatRow {
  // Called once before and once after the recompute; it returns by value, so the first reading
  // survives the second.
  BigDouble (*quantity)(StatData&);
  const char* sprite;  // label picture; none for a bare number
  const char* suffix;
  int decimals;
  bool wholeBelow1000;
};

BigDouble Big(float v) { return BigDouble(v); }

// Empty for None, AtkRatio, the three summary kinds and unknown values; Init handles the summaries
// before it asks here.
std::optional<StatRow> RowOf(AK kind) {
  switch (kind) {
    case AK::Atk: return StatRow{[](StatData& s) { return s.atkData.GetDefaultAtk(); }, "Atk", "", 2, true};
    case AK::PetBuffAtkRatio: return StatRow{[](StatData& s) { return s.atkData.petBuffAtk; }, nullptr, "%", 2, false};
    case AK::CollPetAtkRatio:
      return StatRow{[](StatData& s) { return s.atkData.collPetAtkRatio; }, nullptr, "%", 2, false};
    case AK::CriticalRatio:
      return StatRow{[](StatData& s) { return s.criticalData._growthCriticalRate; }, nullptr, "%", 3, false};
    case AK::CriticalAtkRatio:
      return StatRow{[](StatData& s) { return s.criticalData.Get_CriticalAtkRatio(); }, "CriticalAtkRatio", "%", 2, false};
    case AK::CriticalSSRatio:
      return StatRow{[](StatData& s) { return s.criticalData._growthSsCriticalRate; }, nullptr, "%", 3, false};
    case AK::CriticalSSAtkRatio:
      return StatRow{[](StatData& s) { return s.criticalData.Get_CriticalSSAtkRatio(); }, "CriticalSSAtkRatio", "%", 3,
                     false};
    case AK::CriticalUURatio:
      return StatRow{[](StatData& s) { return s.criticalData._growthUuCriticalRate; }, "CriticalUURatio", "%", 3, false};
    case AK::CriticalUUAtkRatio:
      return StatRow{[](StatData& s) { return s.criticalData.Get_CriticalUUAtkRatio(); }, "CriticalUUAtkRatio", "%", 4,
                     false};
    case AK::HP: return StatRow{[](StatData& s) { return s.hpData._growthMaxHp; }, "MaxHP", "", 3, true};
    case AK::HpRatio: return StatRow{[](StatData& s) { return s.hpData.GetHpRatio(); }, "MaxHP", "%", 4, false};
    case AK::Def: return StatRow{[](StatData& s) { return Big(s.defData.GetDef()); }, "Def", "", 2, true};
    case AK::IncreasedHP:
      return StatRow{[](StatData& s) { return s.increasedHPStruct.GetIncreasedHP(); }, "IncreasedHP", "", 2, true};
    case AK::AtkSpd: return StatRow{[](StatData& s) { return Big(s.atkSpdData._growthAtkSpd); }, "AtkSpd", "%", 3, false};
    case AK::GoldObtain:
      return StatRow{[](StatData& s) { return s.goldObtainStruct.GetGoldObtain(); }, "GoldObtain", "%", 2, false};
    case AK::MoveSpd: return StatRow{[](StatData& s) { return s.moveSpdStruct.GetMoveSpd(); }, "MovSpd", "%", 2, false};
    case AK::LifeSteal:
      return StatRow{[](StatData& s) { return Big(s.lifeStealData.LifeSteal()); }, "LifeSteal", "", 2, false};
    case AK::Evade: return StatRow{[](StatData& s) { return s.evadeData.Evade(); }, "Evade", "", 2, false};
    case AK::Reduce: return StatRow{[](StatData& s) { return s.reduceData.NormalReduceRatio(); }, nullptr, "", 2, false};
    case AK::Exp: return StatRow{[](StatData& s) { return Big(s.expData.NormalExpRatio()); }, nullptr, "", 2, false};
    // Reads zero both times, so the stats are recomputed and Init returns true, but no toast is
    // shown.
    case AK::StageRank: return StatRow{[](StatData&) { return BigDouble::Zero(); }, nullptr, "", 2, true};
    default: return std::nullopt;
  }
}

StatData* HeroStats() {
  DataSoManager* data = DataSoManager::Load(DataSoManager::kPath);
  return data ? &*data->StatData : nullptr;
}
}  // namespace

namespace {
constexpr int kMostDecimals = 6;

// True when no digit from 1 to 9 occurs: "0", "0.00" and an empty text count as zero, "0.05" does
// not.
bool ReadsZero(const std::string& number) { return number.find_first_of("123456789") == std::string::npos; }

// Where a stat's toast belongs: over its row while the upgrade screen is open, else over the growth button.
const engine::RectTransform* StatAnchor(Dev::AlarmStatType kind) {
  // When the panel is open but no active slot holds this kind, the loop ends and the growth button
  // is tried next.
  if (const PopUp_Full_Upgrade* panel = engine::FindLiveObjectOfType<PopUp_Full_Upgrade>(); panel && panel->isActiveAndEnabled())
    for (const auto& slot : panel->slots) {
      const Entity_Growth::Param* row = slot ? slot->table() : nullptr;
      // The table keeps the kind as an int, hence the cast. A slot hidden with its parent is
      // passed over, since a toast placed there would point at nothing visible.
      if (row && row->alarmStatType == static_cast<int>(kind) && slot->gameObject()->activeInHierarchy())
        return dynamic_cast<const engine::RectTransform*>(&slot->transform());
    }
  // A missing or hidden button gives null, and Show then uses the popup's plain form without an
  // anchor.
  engine::GameObject* button = GameScreenHooks::FindMenuButton("Btn_Upgrade");
  return button && button->activeInHierarchy() ? dynamic_cast<const engine::RectTransform*>(&button->transform())
                                               : nullptr;
}

// The toast follows the screen that caused it, so it is drawn above that screen.
void Show(std::string text, const engine::RectTransform* near = nullptr) {
  if (near) InfoPopup::ShowNear(std::move(text), *near);
  else InfoPopup::Show(std::move(text));
  if (InfoPopup* popup = InfoPopup::_instance.get()) popup->transform().SetAsLastSibling();
}
}  // namespace

void Alarm::Init(const std::string& text) { Show(text); }

std::string Alarm::StatText(Dev::AlarmStatType kind, const BigDouble& before, const BigDouble& after) {
  const std::optional<StatRow> row = RowOf(kind);
  if (!row || before == after) return {};
  const BigDouble diff = after - before;
  // A change too small for the row's format would read "0": it gets the decimals it needs, and one that
  // rounds to nothing even then is no change worth a toast.
  std::string number = FormatHelper::Format(diff, row->decimals, row->wholeBelow1000);
  // Starts again at the row's own decimals because the first try may have asked for whole numbers.
  // An Atk gain of 0.004 reads zero as a whole number and at 2 decimals, then shows at 3.
  for (int decimals = row->decimals; ReadsZero(number) && decimals <= kMostDecimals; ++decimals)
    number = FormatHelper::Format(diff, decimals, false);
  if (ReadsZero(number)) return {};
  // Equal readings have already left, so a difference that is not negative is a rise.
  std::string text = FormatHelper::FormatSpriteName(diff < BigDouble::Zero() ? "StatusDown" : "StatusUp");
  if (row->sprite) text += FormatHelper::FormatSpriteName(row->sprite);
  // Appended piece by piece: g++ 12 at -O3 reads `" " + string` as an overlapping copy (-Wrestrict).
  text += ' ';
  text += number;
  text += row->suffix;
  return text;
}

// Returns true only when the stats were recomputed here; a caller that gets false cannot count on
// fresh stats.
bool Alarm::Init(Dev::AlarmStatType kind) {
  if (kind == AK::None) return false;
  StatData* stats = HeroStats();
  if (!stats) return false;
  // The comma shows the summary and then returns false. The summary kinds leave before the
  // recompute.
  if (kind == AK::EquipItemStat) return Show(stats->equipData.GetData()), false;
  if (kind == AK::ClassStat) return Show(stats->classStatData.GetData()), false;
  if (kind == AK::Collect) {
    const CallectManager* book = CallectManager::Instance();
    // Without a collection manager the popup is given an empty text.
    return Show(book ? book->GetAlarmData() : std::string()), false;
  }
  const std::optional<StatRow> row = RowOf(kind);
  // Refused before anything is recomputed, so an unsupported kind leaves the stats as they were.
  if (!row) {
    engine::Log::Error("[Alarm] 지원하지 않는 알람 종류: " + EnumToString(kind));
    return false;
  }
  const BigDouble before = row->quantity(*stats);
  stats->Init();
  const BigDouble after = row->quantity(*stats);
  if (std::string text = StatText(kind, before, after); !text.empty()) Show(std::move(text), StatAnchor(kind));
  return true;
}

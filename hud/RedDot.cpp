/*
 * Decides whether the badge of a given kind is lit. GetRedDot works some kinds out directly from
 * the managers' current state and passes the rest to the notifiers registered with RedDotManager.
 * Nothing is cached here, so each call reflects the state at that moment. A manager that does not
 * exist yet counts as no badge, which makes early calls during start-up harmless.
 */
#include "hud/RedDot.h"

#include "economy/GachaManager.h"
#include "economy/SlotMachineManager.h"
#include "foundation/GoodsManager.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableManager.h"
#include "pets/PetManager.h"
#include "rewards/AchManager.h"
#include "rewards/PassAchManager.h"
#include "rewards/RankRewardManager.h"
#include "ui/RedDotManager.h"

namespace {
using RT = Dev::RewardType;

// True as soon as one of the kinds reaches a whole unit: an amount of 0.5 does not count, 1 does.
bool HoldsAny(std::initializer_list<RT> kinds) {
  const GoodsManager* goods = GoodsManager::Instance();
  if (!goods) return false;
  for (RT kind : kinds)
    if (goods->GetGoodsValue(kind) >= engine::BigDouble(1)) return true;
  return false;
}

// The registry's notifier answer; only ever a manager's own notifier, so no kind comes back here.
bool Notifier(RedDotType type) {
  const RedDotManager* registry = RedDotManager::Instance();
  return registry && registry->CheckNotifierRedDot(type);
}

bool PetWithSpareCopies() {
  const PetManager* pets = PetManager::Instance();
  // Strictly more than the limit: a pet with exactly kPetSpareCopies spares does not light the
  // badge.
  return pets && pets->MaxSpareCopies() > RedDot::kPetSpareCopies;
}

bool SlotMachineUpgradable() {
  const SlotMachineManager* slots = SlotMachineManager::Instance();
  return slots && slots->HasRedDot();
}

bool PassTrackFlag(int track) {
  const PassAchManager* passes = PassAchManager::Instance();
  return passes && passes->PassRedDot(track);
}

// True once the free reward index has reached the last row of the track's sheet. With 30 rows that
// is index 29 or higher.
bool PassFreeTrackUsedUp(int track) {
  const PassAchManager* passes = PassAchManager::Instance();
  const TableManager* tables = TableManager::Instance();
  if (!passes || !tables || !tables->entityPass) return false;
  const auto& sheets = tables->entityPass->sheets;
  // A negative track turns into a huge unsigned number in the cast, so this one test rejects both
  // ends of the range.
  if (static_cast<size_t>(track) >= sheets.size()) return false;
  // The size is cast to int before subtracting, so an empty list gives -1 and not a wrapped
  // unsigned value.
  return passes->RewardFreeIdxKey(track) >= static_cast<int>(sheets[static_cast<size_t>(track)].list.size()) - 1;
}

bool DrawRewardWaiting() {
  const GachaManager* gacha = GachaManager::Instance();
  return gacha && (gacha->HasDrawLevelReward(0) || gacha->HasDrawLevelReward(1));
}
}  // namespace

bool RedDot::GetRedDot(RedDotType type) {
  switch (type) {
    // Lit when any of its four groups is. Each group is asked through its notifier, and the first
    // lit one ends the search.
    case RedDotType::Upgrade:
      return Notifier(RedDotType::UpgradeGroup_Growth) || Notifier(RedDotType::UpgradeGroup_Artifacts) ||
             Notifier(RedDotType::UpgradeGroup_Ring) || Notifier(RedDotType::UpgradeGroup_Evolve);
    case RedDotType::Artfacts:
    case RedDotType::Gacha:
      return DrawRewardWaiting();
    case RedDotType::Pet:
      return PetWithSpareCopies() || Notifier(RedDotType::PetAffinityGroup_All) || Notifier(RedDotType::Collect);
    case RedDotType::Dungeon:
      return HoldsAny({RT::DamageRankDungeonTicket, RT::CandyDungeonTicket, RT::GoldDungeonTicket,
                       RT::RankDungeonTicket});
    case RedDotType::Archivement: {
      const AchManager* ach = AchManager::Instance();
      return ach && ach->isRedDot;
    }
    case RedDotType::PassArchivement: {
      const PassAchManager* passes = PassAchManager::Instance();
      return passes && passes->IsRedDot();
    }
    case RedDotType::PassAchStage:
    case RedDotType::PassAchCharacterLevel:
    case RedDotType::PassAchRouletteCoin:
    case RedDotType::PassAchHunt:
      // The distance from the first pass kind is the track number: PassAchStage gives 0 and the
      // next enumerator 1. The four kinds must therefore stay consecutive in RedDotType and in the
      // order of the tracks.
      return PassTrackFlag(static_cast<int>(type) - static_cast<int>(RedDotType::PassAchStage));
    case RedDotType::Rulette:
      return HoldsAny({RT::RouletteGemTicket, RT::RouletteRewardTicket, RT::RouletteSlotMachineCoinTicket});
    case RedDotType::PetMerge:
      return PetWithSpareCopies();
    case RedDotType::SlotUpgrade:
      return SlotMachineUpgradable();
    case RedDotType::RankRewardGroup_StageRank:
    case RedDotType::RankRewardGroup_DamageRank:
    case RedDotType::RankRewardGroup_CatRank: {
      const RankRewardManager* rank = RankRewardManager::Instance();
      // Needed before the flags are read: they are negated below, so a missing manager must not be
      // mistaken for an unset flag.
      if (!rank) return false;
      // These flags work in reverse: the badge is lit while the flag is still false.
      if (type == RedDotType::RankRewardGroup_StageRank) return !rank->isStageRankReward;
      if (type == RedDotType::RankRewardGroup_DamageRank) return !rank->isDamageRankReward;
      return !rank->isCatRankReward;
    }
    case RedDotType::PassAchStage_Reset:
    case RedDotType::PassAchCharacterLevel_Reset:
    case RedDotType::PassAchRouletteCoin_Reset:
    case RedDotType::PassAchHunt_Reset:
      // The same arithmetic with its own base, so the _Reset kinds must keep the order of the
      // tracks too.
      return PassFreeTrackUsedUp(static_cast<int>(type) - static_cast<int>(RedDotType::PassAchStage_Reset));
    // These kinds are never lit from here. They are listed so that they don't fall through to the
    // notifiers.
    case RedDotType::Scout:
    case RedDotType::Recon:
    case RedDotType::AllArchivement:
    case RedDotType::ChapterReward:
    case RedDotType::Inventory:
    case RedDotType::Rank:
    case RedDotType::Evolve:
    case RedDotType::None:
      return false;
    default:
      break;
  }
  // The upgrade groups, growth stats, ring stones, draw rewards, quests, chat, rank rewards and affinity:
  // their managers' notifiers answer (false while none is registered, and for a value outside the kinds).
  const int value = static_cast<int>(type);
  // Guards against numbers cast to RedDotType. It relies on None being the last enumerator, so a
  // kind added after it would always answer false.
  if (value < 0 || value >= static_cast<int>(RedDotType::None)) return false;
  return Notifier(type);
}

// ---- what foundation asks of the badges: the state a returning pooled object raises
namespace {
// Hands GetRedDot to Pooling during static initialization, so foundation code can ask for a badge
// without depending on this file.
[[maybe_unused]] const bool kServesFoundation = (Pooling::redDotState = &RedDot::GetRedDot, true);
}  // namespace

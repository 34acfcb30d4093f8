/*
 * Maps a monster type to its pool key, returned as a reference to a static string.
 */
#include "foundation/KeyUtil.h"

#include <stdexcept>

const std::string& KeyUtil::GetMonsterKey(Dev::MonsterType monsterType) {
  using M = Dev::MonsterType;
  switch (monsterType) {
    case M::Normal:
    case M::Boss: return MonsterNormalKey;
    case M::Special: return EmptyKey;
    case M::DungeonCandy: return DungeonCandyKey;
    case M::DungeonSlotMachineCoin: return DungeonSlotCoinKey;
    case M::DungeonGold: return DungeonGoldKey;
    case M::DungeonClass: return DungeonClassKey;
    case M::DungeonDamageRank: return DungeonRankKey;
    case M::DungeonDefence: return DungeonDefenceKey;
  }
  // Reached only by a value cast from outside the enumeration; with no default case, compilers can
  // warn about an unmapped new type.
  throw std::out_of_range("Undefined MonsterType encountered. (Parameter 'monsterType')");
}

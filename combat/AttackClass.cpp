/*
 * Turns the current stats into the damage record of one hit. GetAttackData picks a critical tier
 * from the default attack, compounds the buffs on it, rolls instant death, derives the boss
 * damage, scales by the cat's level for pets and finally applies a random spread. The steps pass
 * their state through one AttackData, so their order matters: later ones read the type, group and
 * ring flag set by the first. ResultAtkValData is a shorter path with two critical tiers and no
 * buffs, and ResetAttackData rolls an existing record again.
 */
#include "combat/AttackClass.h"

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "combat/GetStat.h"
#include "combat/Percent.h"
#include "combat/StatData.h"
#include "engine/base/Log.h"
#include "foundation/DataSoManager.h"
#include "foundation/GameMath.h"
#include "foundation/tables/TableManager.h"
#include "growth/RingManager.h"
#include "pets/PetManager.h"

namespace {

// Each kind of bad reference is reported once per position and manager, so a bad deck does not flood the
// log while the deck of a new manager (a new scene's) is reported again. The manager is told apart by its
// handle: a new one may take a destroyed one's address.
void LogOnce(const engine::Component* manager, const char* what, int a, int b) {
  static std::set<std::tuple<uint32_t, uint32_t, std::string, int, int>> logged;
  // With no manager the default id is used, so reports made while none exists share one key.
  const engine::ObjectId id = manager ? manager->id() : engine::ObjectId{};
  // The insertion succeeds only the first time a combination is seen, and only then is the error
  // written.
  if (logged.emplace(id.index, id.generation, what, a, b).second)
    engine::Log::Error(std::string("AttackClass: ") + what + " " + std::to_string(a) + "/" + std::to_string(b));
}

BigDouble Raise(const BigDouble& x, const BigDouble& p) { return RaiseByPercent(x, p); }

// The holder lives for the process, so its record's address is taken once.
const StatData& Stats() {
  static const StatData& stats = *DataSoManager::Load(DataSoManager::kPath)->StatData;
  return stats;
}

// Gives null for a missing manager, a negative index or one past the end. The pointer leads into
// the manager's own vector, so use it at once and do not store it.
const PetGroup* Group(int groupIdx) {
  const PetManager* pets = PetManager::Instance();
  if (!pets || groupIdx < 0 || static_cast<size_t>(groupIdx) >= pets->petGroups.size()) return nullptr;
  return &pets->petGroups[static_cast<size_t>(groupIdx)];
}

// ---- the steps, in the order GetAttackData runs them

void InitializeAttackData(AttackData& data, PlayerType playerType, int groupIdx, int gradeIdx, bool angelRing) {
  data.playerType = playerType;
  data.isAngelAtk = angelRing;
  data.damageType = Dev::DamageType::Normal;
  // For other attackers the group and grade arguments are ignored and the record keeps its
  // defaults.
  if (playerType == PlayerType::pet) {
    data.groupIdx = groupIdx;
    data.gradeIdx = gradeIdx;
  }
}

BigDouble GetDefaultAttack() { return Stats().atkData.GetDefaultAtk(); }

void SetCriticalInfo(AttackData& data, Dev::DamageType type, bool cri, bool superCri, bool superSuperCri) {
  data.damageType = type;
  data.isCri = cri;
  data.isSuperCri = superCri;
  data.isSuperSuperCri = superSuperCri;
}

// The damage of the highest tier that hit; all three rolls are always made.
BigDouble CalculateCriticalDamage(AttackData& data, const BigDouble& a0, UniformSource random) {
  const CriticalData critical = Stats().criticalData;
  const bool crit = critical.Get_Critical(random);
  const bool ss = critical.Get_SSCritical(random);
  const bool uu = critical.Get_UUCritical(random);
  // Each tier builds on the one below, whatever the lower rolls gave: a hit where only uu succeeds
  // still gets all three ratios, since c3 comes from c2 and c2 from c1.
  const BigDouble c1 = Raise(a0, critical.Get_CriticalAtkRatio());
  const BigDouble c2 = Raise(c1, critical.Get_CriticalSSAtkRatio());
  const BigDouble c3 = Raise(c2, critical.Get_CriticalUUAtkRatio());
  if (uu) {
    // The lower flags keep their real rolls, so isCri can be false on a hit of the highest tier.
    // Use damageType to tell which tier was paid.
    SetCriticalInfo(data, Dev::DamageType::SSCri, crit, ss, true);
    return c3;
  }
  if (ss) {
    SetCriticalInfo(data, Dev::DamageType::SCri, crit, true, false);
    return c2;
  }
  if (crit) {
    SetCriticalInfo(data, Dev::DamageType::Cri, true, false, false);
    return c1;
  }
  SetCriticalInfo(data, Dev::DamageType::Normal, false, false, false);
  return a0;
}

BigDouble ApplyPetAffinityBuffs(BigDouble b, int groupIdx) {
  // The group's skill bonus is a fraction and becomes a percentage first, 0.25 turning into 25,
  // while the bonus over all pets is passed on as it is. Zero stands for no bonus and skips the
  // raise.
  const float skill = PetAffinityAtkExtensions::GetPetAffinityAtk(groupIdx, AffinityType::SkillAtk);
  if (skill != 0) b = Raise(b, BigDouble(skill * 100.0));
  const float all = PetAffinityAtkExtensions::GetAllPetAffinityAtk();
  return all != 0 ? Raise(b, BigDouble(all)) : b;
}

BigDouble ApplyAllBuffs(BigDouble b, const AttackData& data) {
  if (data.isAngelAtk) {
    // A ring hit uses the first stone's value. If there is none, the hit still goes ahead without
    // that raise and the log notes it.
    const RingManager* rings = RingManager::Instance();
    if (rings && !rings->stoneData.empty()) {
      b = Raise(b, rings->stoneData[0].value);
    } else {
      LogOnce(rings, "angel-ring hit without stones", 0, 0);
    }
  }
  const AtkData& atk = Stats().atkData;
  // The raises run one after another, each on the result of the one before, so the bonuses
  // multiply rather than add up. A new attack ratio joins the calculation by being listed here.
  for (const BigDouble* p : {&atk.classAtk, &atk.petBuffAtk, &atk.evolveAtkRatio, &atk.petLevelOptionAtkRatio,
                             &atk.artifactsArkRatio, &atk.costumeAtkRatio, &atk.collPetAtkRatio, &atk.adAtkUpRatio})
    b = Raise(b, *p);
  if (data.playerType == PlayerType::pet && data.groupIdx >= 0) b = ApplyPetAffinityBuffs(b, data.groupIdx);
  return b;
}

void CalculateInstantDeath(AttackData& data, UniformSource random) {
  // The stat acts as a percentage: 5 passes for about 5 draws in 100, and 0 never passes because
  // no draw is below 0.
  data.isArtifactsInstantDeath = random.Range(0, 100) < Stats().instantDeathData.GetInstantDeath();
}

// The boss bonus uses the transcendent artifact value as it is returned (already x 100) as a plain factor.
void CalculateBossDamage(AttackData& data) {
  const float v = GetStat::GetTArtifactValue(Dev::TranscendentArtifactsType::TranscendentArtifactsIncBossDamageRate);
  // With ResultData 100 and v = 20 the bonus is 2000 and the boss damage 2100. It is computed from
  // ResultData as it stands, so it must be called again after a step that changes the base.
  data.ResultBossData = v == 0 ? data.ResultData : data.ResultData + (data.ResultData * BigDouble(v)).Round();
}

void CalculatePetDamage(AttackData& data) {
  const TableManager* tables = TableManager::Instance();
  const Entity_NewCatList::Param* row =
      tables && tables->entityNewCatList ? &tables->entityNewCatList->Row(data.groupIdx, data.gradeIdx) : nullptr;
  // Stands in when the table is not loaded, so the scaling below needs no separate path; being
  // static, it stays valid for the pointer.
  static const Entity_NewCatList::Param defaults{};
  if (!row) row = &defaults;
  // Level 0 remains when the group or grade does not exist; the hit is then scaled as for an
  // unlevelled cat and the bad reference is logged.
  int level = 0;
  const PetGroup* group = Group(data.groupIdx);
  if (group && data.gradeIdx >= 0 && static_cast<size_t>(data.gradeIdx) < group->petItem.size()) {
    level = group->petItem[static_cast<size_t>(data.gradeIdx)].Lv;
  } else {
    LogOnce(PetManager::Instance(), "no cat of group/grade", data.groupIdx, data.gradeIdx);
  }
  const float f = GameMath::GetLevelScaledValue(row->startValue, row->levelUpValue, level);
  // Rounds down, unlike the other steps, which round to the nearest.
  data.ResultData = (data.ResultData * BigDouble(f)).Floor();
  // Replaces the boss damage that GetAttackData derived before the cat's level was applied.
  CalculateBossDamage(data);
}

void ApplyRandomMultiplier(AttackData& data, UniformSource random) {
  const float m = random.Range(AttackClass::MIN_DAMAGE_MULTIPLIER, AttackClass::MAX_DAMAGE_MULTIPLIER);
  data.ResultData = (data.ResultData * BigDouble(m)).Round();
}

}  // namespace

AttackData AttackClass::GetAttackData(PlayerType playerType, int groupIdx, int gradeIdx, bool angelRing,
                                      UniformSource random) {
  AttackData data;
  InitializeAttackData(data, playerType, groupIdx, gradeIdx, angelRing);
  const BigDouble a0 = GetDefaultAttack();
  const BigDouble chosen = CalculateCriticalDamage(data, a0, random);
  // The chosen critical value goes in as the base, so the buffs multiply the critical bonus as
  // well. Rounding waits until all of them are applied.
  data.ResultData = ApplyAllBuffs(chosen, data).Round();
  CalculateInstantDeath(data, random);
  CalculateBossDamage(data);
  if (playerType == PlayerType::pet) CalculatePetDamage(data);
  // Comes last and touches ResultData only; ResultBossData keeps the value it had before the
  // spread.
  ApplyRandomMultiplier(data, random);
  return data;
}

AttackData AttackClass::ResultAtkValData(UniformSource random) {
  AttackData data;
  const CriticalData critical = Stats().criticalData;
  const bool crit = critical.Get_Critical(random);
  const bool ss = critical.Get_SSCritical(random);
  BigDouble value = GetDefaultAttack();
  // A super critical gets both ratios even when the plain roll missed, and is then flagged isCri
  // too, whereas GetAttackData keeps the plain roll as it fell.
  if (crit || ss) value = Raise(value, critical.Get_CriticalAtkRatio());
  if (ss) value = Raise(value, critical.Get_CriticalSSAtkRatio());
  SetCriticalInfo(data, ss ? Dev::DamageType::SCri : crit ? Dev::DamageType::Cri : Dev::DamageType::Normal, crit || ss,
                  ss, false);
  data.ResultData = value.Round();
  // No boss bonus is applied on this path, so both results are equal.
  data.ResultBossData = data.ResultData;
  return data;
}

void AttackData::ResetAttackData(UniformSource random) {
  // Rolls anew for the same attacker from the stats as they are now. The ring argument is false,
  // so a record that began as a ring hit loses both that raise and its isAngelAtk flag. Type,
  // group and grade are inputs here and stay unchanged.
  const AttackData fresh = AttackClass::GetAttackData(playerType, groupIdx, gradeIdx, false, random);
  damageType = fresh.damageType;
  skillName = fresh.skillName;
  skillTime = fresh.skillTime;
  isSkill = fresh.isSkill;
  isCri = fresh.isCri;
  isSuperCri = fresh.isSuperCri;
  isSuperSuperCri = fresh.isSuperSuperCri;
  ResultData = fresh.ResultData;
  ResultBossData = fresh.ResultBossData;
  isArtifactsInstantDeath = fresh.isArtifactsInstantDeath;
  isAngelAtk = fresh.isAngelAtk;
}

float PetAffinityAtkExtensions::GetPetAffinityAtk(int group, AffinityType type) {
  const PetGroup* g = Group(group);
  // An unknown group and a type without an entry both give 0, which ApplyPetAffinityBuffs treats
  // as nothing to apply.
  if (!g) return 0;
  const auto& bonuses = g->GetAffinityBonusDict();
  auto it = bonuses.find(type);
  return it == bonuses.end() ? 0 : it->second;
}

float PetAffinityAtkExtensions::GetAllPetAffinityAtk() {
  PetManager* pets = PetManager::Instance();
  if (!pets) return 0;
  // Reads the manager's totals rather than one group's, so the result is the same for every cat.
  const auto& totals = pets->GetTotalAffinityBonuses();
  auto it = totals.find(AffinityType::AllSkillAtk);
  return it == totals.end() ? 0 : it->second;
}

/*
 * Collects the hero's stat numbers from the managers and tables, and combines them into totals,
 * rolls and text. Each part's Init copies its sources into fields, and the getters calculate from
 * those copies, so they are only as fresh as the last Init. The small helpers at the top stand
 * between the parts and the managers and turn a missing manager, table or key into 0.
 * StatData::Init refreshes the parts and only then raises the label events. At program start a
 * static initializer hands the data holder the functions that create and fill the record.
 */
#include "combat/StatData.h"

#include <cmath>
#include <limits>

#include "combat/GetStat.h"
#include "combat/Percent.h"
#include "economy/AdManager.h"
#include "economy/ShopManager.h"
#include "engine/base/TextFormat.h"
#include "engine/base/Log.h"
#include "foundation/DataSoManager.h"
#include "foundation/EventManager.h"
#include "foundation/LanguageLink.h"
#include "foundation/OwnedRecord.h"
#include "foundation/GameMath.h"
#include "foundation/tables/TableManager.h"
#include "growth/ClassManager.h"
#include "growth/CostumeManager.h"
#include "growth/EquipManager.h"
#include "growth/AngelRing.h"
#include "growth/RingManager.h"
#include "growth/UpgradeManager.h"
#include "pets/CallectManager.h"
#include "pets/PetManager.h"
#include "ui/LocalizationUtil.h"

using ES = Dev::EStatType;
using TS = Dev::TStatType;
using EQ = Dev::EquipItemEstatType;
using CS = Dev::ClassStatType;
using AT = Dev::ArtifactsType;
using TA = Dev::TranscendentArtifactsType;

namespace {

// One call with a summed percentage adds bonuses, while chained calls multiply them: 100 raised by
// 10 + 10 gives 120, raised by 10 twice gives 121. The getters below depend on this difference.
BigDouble Raise(const BigDouble& x, const BigDouble& p) { return RaiseByPercent(x, p); }

// Equipment values are used as stored, already in percent or as flat amounts, unlike costume and
// collection values, which are fractions and get multiplied by 100.
float Equip(EQ k) {
  const EquipManager* equips = EquipManager::Instance();
  if (!equips || !equips->equipItemStatData) return 0;
  auto it = equips->equipItemStatData->data.find(k);
  return it == equips->equipItemStatData->data.end() ? 0 : it->second;
}

float Costume(Dev::CostumeStatType k) {
  const CostumeManager* costumes = CostumeManager::Instance();
  if (!costumes) return 0;
  auto it = costumes->totalStats.find(k);
  // Stored as a fraction: 0.05 becomes 5, the percent form the getters expect.
  return it == costumes->totalStats.end() ? 0 : it->second * 100.0f;
}

float Collection(Dev::CallPetType k) {
  const CallectManager* book = CallectManager::Instance();
  if (!book) return 0;
  // Kept in a local so that find and end work on one and the same map.
  const auto totals = book->TotalStats();
  auto it = totals.find(k);
  return it == totals.end() ? 0 : it->second * 100.0f;
}

// Points into the loaded table and is null until that table exists, so callers test it on each use
// instead of keeping it.
const KeyValueManager* Config() {
  const TableManager* tables = TableManager::Instance();
  return tables && tables->entityGlobalConfig ? &tables->entityGlobalConfig->keyValueManager : nullptr;
}

float ConfigFloat(const char* key) {
  const KeyValueManager* config = Config();
  return config ? config->GetValue<float>(key) : 0;
}

// The timed ad buff's bonus: 0 unless it runs and its ad row exists; the all-buff value joins it while on.
float AdBuff(AdProductType type, int row) {
  AdManager* ads = AdManager::Instance();
  if (!ads || !ads->isInit) return 0;
  const AdData* data = ads->GetAdDataByType(type);
  if (!data || !data->IsAdTime()) return 0;
  const TableManager* tables = TableManager::Instance();
  const Entity_Ad::Param* param = tables && tables->entityAd ? tables->entityAd->TryRow(0, row) : nullptr;
  if (!param) return 0;
  // The two terms have different units: the configured value is added as percent, while addRatio
  // is a fraction. With angelAllBuffValue 20 and addRatio 0.5 the result is 70, or 50 without the
  // all-buff.
  return (ads->isAngelAllBuff ? ConfigFloat("angelAllBuffValue") : 0.0f) + param->addRatio * 100.0f;
}

// A hit makes up to five of these rolls, so the rate is read as a double without the general conversion:
// a draw lies in [0, 100], so only rates from 10^-6 to 999 need their digits.
bool Below(UniformSource random, const BigDouble& rate) {
  static constexpr double kPow10[] = {1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1, 10, 100};
  // Drawn before the rate is looked at, so each call uses up exactly one random number, even for a
  // rate of zero.
  const double draw = random.Range(0, 100);
  // NaN has to be caught before the exponent is read; a zero or negative rate never succeeds, even
  // on a draw of 0.
  if (rate.IsNaN() || rate <= BigDouble(0)) return false;
  // After the test above, a rate that is not finite can only be positive infinity; 3 stands for it
  // and leads to certain success on the next line.
  const std::int64_t e = rate.IsFinite() ? rate.Exponent() : 3;
  if (e > 2) return true;
  if (e < -6) return draw < rate.ToDouble();
  // The table starts at 10^-6, hence the offset of 6. A rate of 25 has mantissa 2.5 and exponent
  // 1, so it takes entry 7, which is 10, and the draw is compared with 25. The comparison is
  // strict, so a rate of 100 misses only on a draw of exactly 100.
  return draw < rate.Mantissa() * kPow10[e + 6];
}

}  // namespace

bool IsAngelRingTime() {
  // Before the HUD's angel ring has started (or once it is gone) the ring is not active.
  const RingManager* rings = RingManager::Instance();
  const AngelRing* ring = rings ? rings->angelRing.get() : nullptr;
  return ring && ring->IsAngelRingTime();
}

// ---- attack and critical

void AtkData::Init() {
  // GetDefaultAtk uses the growth, transcendent growth and equipment values; the remaining bonuses
  // are kept as separate fields and are not part of its result.
  growthAtk = GetStat::GetGrowthStatValue(ES::Atk);
  transcendentGrowthAtkRatio = GetStat::GetTGrowthStatValue(TS::AtkRatio);
  equipItemAtkRatio = Equip(EQ::Atk);
  classAtk = GetStat::GetClassStatValue(CS::AtkRatio);
  const PetManager* pets = PetManager::Instance();
  // The pet buff is a fraction, so 0.3 is stored as 30; without a pet manager it is 0.
  petBuffAtk = BigDouble(pets ? pets->buffEffectValue : 0.0f) * 100;
  evolveAtkRatio = GetStat::GetEvolveStatValue(EvolveType::Atk);
  adAtkUpRatio = AdBuff(AdProductType::AD_AtkUp, 1);
  petLevelOptionAtkRatio = GetStat::GetPetStatValue(CS::AtkRatio);
  artifactsArkRatio = GetStat::GetArtifactValue(AT::ArtifactsAtk);
  costumeAtkRatio = Costume(Dev::CostumeStatType::AtkRatio);
  collPetAtkRatio = Collection(Dev::CallPetType::AtkRatio);
}

// The two percentages are summed first: 1000 with 20 and 30 gives 1500, not the 1560 that two
// separate steps would give.
BigDouble AtkData::GetDefaultAtk() const { return Raise(growthAtk, equipItemAtkRatio + transcendentGrowthAtkRatio); }

void CriticalData::Init() {
  // The rates of all three tiers come from growth alone; equipment, class, evolution, pets,
  // artifacts and the collection raise only the damage ratios.
  _growthCriticalRate = GetStat::GetGrowthStatValue(ES::CriticalRatio);
  _equipItemCriAtkRatio = Equip(EQ::CriticalAtkRatio);
  _equipItemSsCriAtkRatio = Equip(EQ::CriticalSSAtkRatio);
  _equipItemUuCriAtkRatio = Equip(EQ::CriticalUUAtkRatio);
  _classCriticalDamageRatio = GetStat::GetClassStatValue(CS::CriticalAtkRatio);
  _petLevelOptionCriRatio = GetStat::GetPetStatValue(CS::CriticalAtkRatio);
  _artifactsArkCriRatio = GetStat::GetArtifactValue(AT::ArtifactsCriticalDamageRatio);
  _collPetCriAtkRatio = Collection(Dev::CallPetType::CriticalAtkRatio);
  _growthCriticalDamageRatio = GetStat::GetGrowthStatValue(ES::CriticalAtkRatio);
  _growthSsCriticalRate = GetStat::GetGrowthStatValue(ES::CriticalSSRatio);
  _growthSsCriticalDamageRatio = GetStat::GetGrowthStatValue(ES::CriticalSSAtkRatio);
  _evolveSsCriticalDamageRatio = GetStat::GetEvolveStatValue(EvolveType::CriticalSSAtkRatio);
  _growthUuCriticalDamageRatio = GetStat::GetGrowthStatValue(ES::CriticalUUAtkRatio);
  _growthUuCriticalRate = GetStat::GetGrowthStatValue(ES::CriticalUURatio);
  _evolveUuCriticalDamageRatio = GetStat::GetEvolveStatValue(EvolveType::CriticalUUAtkRatio);
}

BigDouble CriticalData::Get_CriticalAtkRatio() const {
  // Damage bonuses within a tier add up and do not compound: 100 from growth, 20 from equipment
  // and 30 from class make 150.
  return _growthCriticalDamageRatio + _equipItemCriAtkRatio + _classCriticalDamageRatio + _petLevelOptionCriRatio +
         _artifactsArkCriRatio + _collPetCriAtkRatio;
}
BigDouble CriticalData::Get_CriticalSSAtkRatio() const {
  return _growthSsCriticalDamageRatio + _equipItemSsCriAtkRatio + _evolveSsCriticalDamageRatio;
}
BigDouble CriticalData::Get_CriticalUUAtkRatio() const {
  return _growthUuCriticalDamageRatio + _equipItemUuCriAtkRatio + _evolveUuCriticalDamageRatio;
}

bool CriticalData::Get_Critical(UniformSource random) const { return Below(random, _growthCriticalRate); }
bool CriticalData::Get_SSCritical(UniformSource random) const {
  // Both rolls must succeed, so the real chance is the product: an SS rate of 50 with a critical
  // rate of 40 gives 20 %. The SS roll comes first, and when it fails no critical roll is drawn.
  return Below(random, _growthSsCriticalRate) && Get_Critical(random);
}
bool CriticalData::Get_UUCritical(UniformSource random) const {
  // This chains three draws: a UU rate of 10 on top of that 20 % leaves 2 %.
  return Below(random, _growthUuCriticalRate) && Get_SSCritical(random);
}

// ---- hit points, defence, speed, recovery

void HpData::Init() {
  _growthMaxHp = GetStat::GetGrowthStatValue(ES::MaxHP);
  _transcendentGrowthMaxHpRatio = GetStat::GetTGrowthStatValue(TS::MaxHPRatio);
  _equipItemHpRatio = Equip(EQ::MaxHP);
  _classHpRatio = GetStat::GetClassStatValue(CS::HpRatio);
  _evolveHpRatio = GetStat::GetEvolveStatValue(EvolveType::MaxHP);
  _petLevelOptionHpRatio = GetStat::GetPetStatValue(CS::HpRatio);
  _artifactsHpRatio = GetStat::GetArtifactValue(AT::ArtifactsMaxHP);
  _costumeHpRatio = Costume(Dev::CostumeStatType::HpRatio);
  _collPetHpRatio = Collection(Dev::CallPetType::HpRatio);
}

BigDouble HpData::GetHp() const {
  // Equipment and transcendent growth share one step, then each further bonus compounds on the
  // result so far. With 1000 HP, 10 + 10 from those two and 50 from class, it goes 1000, 1200,
  // 1800; a bonus of 0 leaves the value as it is.
  BigDouble hp = Raise(_growthMaxHp, _equipItemHpRatio + _transcendentGrowthMaxHpRatio);
  for (const BigDouble* p : {&_classHpRatio, &_evolveHpRatio, &_petLevelOptionHpRatio, &_artifactsHpRatio,
                             &_costumeHpRatio, &_collPetHpRatio})
    hp = Raise(hp, *p);
  return hp;
}

BigDouble HpData::GetHpRatio() const {
  return (_equipItemHpRatio + _classHpRatio + _evolveHpRatio + _petLevelOptionHpRatio + _artifactsHpRatio +
          _costumeHpRatio + _collPetHpRatio) *
         100;
}

void DefData::Init() {
  growthDef = GetStat::GetGrowthStatValue(ES::Def);
  transcendentGrowthDefRatio = GetStat::GetTGrowthStatValue(TS::DefRatio);
  equipItemDefRatio = Equip(EQ::Def);
  adDefUpRatio = AdBuff(AdProductType::AD_DefUp, 2);
  artifactsDefRatio = GetStat::GetArtifactValue(AT::ArtifactsDef);
}

float DefData::GetDef() {
  // Three steps that multiply: growth 100 with 20 + 30 becomes 150, an artifact bonus of 10 makes
  // it 165, and an ad bonus of 100 makes it 330.
  float def = GameMath::GetCustomPercentageValue(growthDef, equipItemDefRatio + transcendentGrowthDefRatio);
  def = GameMath::GetCustomPercentageValue(def, artifactsDefRatio);
  // Init does not touch resultValue, so it holds the outcome of the last GetDef call and can be
  // older than the other fields.
  resultValue = GameMath::GetCustomPercentageValue(def, adDefUpRatio);
  return resultValue;
}

void AtkSpdData::Init() {
  _growthAtkSpd = GetStat::GetGrowthStatValue(ES::AtkSpd);
  transcendentGrowthAtkSpdRatio = GetStat::GetTGrowthStatValue(TS::AtkSpdRatio);
  // Worked out here and not in the getter, so writing the two ratios later has no effect until the
  // next Init. Growth 25 and transcendent growth 5 give 1.3.
  _resultSpd = GameMath::GetCustomPercentageValue(1.0f, _growthAtkSpd + transcendentGrowthAtkSpdRatio);
}

void IncreasedHPStruct::Init() {
  increasedHp = GetStat::GetGrowthStatValue(ES::IncreasedHP);
  equipItemIncreasedHp = Equip(EQ::IncreasedHP);
  transcendentGrowthIncreasedHpRatio = GetStat::GetTGrowthStatValue(TS::IncreasedHPRatio);
}

BigDouble IncreasedHPStruct::GetIncreasedHP() const {
  // The flat amounts are joined before the percentage, so it raises the equipment's share too: 10
  // + 5 with 20 % gives 18.
  return Raise(increasedHp + equipItemIncreasedHp, transcendentGrowthIncreasedHpRatio);
}

// ---- gold, lucky box, idle, scout

void GoldObtainStruct::Init() {
  growthGoldObtainRatio = GetStat::GetGrowthStatValue(ES::GoldObtain);
  equipItemGoldObtainRatio = Equip(EQ::GoldObtain);
  classGoldObtainRatio = GetStat::GetClassStatValue(CS::GoldObtain);
  evolveGoldObtainRatio = GetStat::GetEvolveStatValue(EvolveType::GoldObtain);
  adGoldUpRatio = AdBuff(AdProductType::AD_GoldUp, 0);
  petGoldUpRatio = GetStat::GetPetStatValue(CS::GoldObtain);
  costumeGoldObtainRatio = Costume(Dev::CostumeStatType::GoldObtain);
  const RingManager* rings = RingManager::Instance();
  // Without a ring manager this holds -1. IsAngelRingTime is false as long as there is no manager,
  // so GetGoldObtain does not add the -1 during that time.
  stoneGoldObtainRatio = rings ? rings->GetStoneValue(Dev::RingStoneType::GoldStone) : BigDouble(-1);
  transcendentGrowthGoldObtainRatio = GetStat::GetTGrowthStatValue(TS::GoldObtainRatio);
}

BigDouble GoldObtainStruct::GetGoldObtain() const {
  // Gold bonuses are summed and never compounded: 10, 20 and 30 give 60, and a stone value of 40
  // lifts that to 100 while the ring runs.
  BigDouble sum = growthGoldObtainRatio + equipItemGoldObtainRatio + classGoldObtainRatio + evolveGoldObtainRatio +
                  adGoldUpRatio + petGoldUpRatio + costumeGoldObtainRatio + transcendentGrowthGoldObtainRatio;
  return IsAngelRingTime() ? sum + stoneGoldObtainRatio : sum;
}

std::shared_ptr<AngelRingObtainData> GoldObtainStruct::GetGoldObtainData() const {
  // A new object on each call, so a reward keeps the bonus and ring state it was created with even
  // after the ring has ended.
  auto data = std::make_shared<AngelRingObtainData>();
  data->Init(IsAngelRingTime(), GetGoldObtain());
  return data;
}

float GoldObtainStruct::DayGold200() const {
  const ShopManager* shop = ShopManager::Instance();
  if (!shop || !shop->isInit || !shop->IsGoldBuffActive()) return 0;
  // The configured value is a fraction of the base: 2 is returned as 200. A missing configuration
  // gives 0, the same as an inactive buff.
  return ConfigFloat("package_day_gold_200_001_Value") * 100.0f;
}

void LuckyBoxStruct::Init() {
  _evolveLuckyBoxRatio = GetStat::GetEvolveStatValue(EvolveType::LuckboxRatio);
  // Cleared before the early return below, so that a missing manager or table leaves 0 and not the
  // value of an earlier Init.
  _luckyBoxStoneRatio = 0;
  const RingManager* rings = RingManager::Instance();
  const TableManager* tables = TableManager::Instance();
  const auto stone = static_cast<size_t>(Dev::RingStoneType::LuckyBoxStone);
  // The size test has to precede the indexing further down, because the stone list may still be
  // shorter than the stone's position.
  if (!rings || rings->stoneData.size() <= stone || !tables || !tables->entityRingList) return;
  // The row is picked by the current ring type, so a change of ring shows in the stone's bonus
  // only after the next Init.
  const auto& row = tables->entityRingList->Row(3, static_cast<int>(rings->ringType));
  _luckyBoxStoneRatio =
      GameMath::GetLevelScaledValue(row.startValue, row.levelUpValue, rings->stoneData[stone].lv) * 100.0f;
}

float LuckyBoxStruct::GetLuckyBox() const {
  // The evolution value is added to a base of 1, and the stone then raises the sum by its
  // percentage: evolution 0.5 and stone 100 turn 1.5 into 3.
  const float chance = _evolveLuckyBoxRatio + 1;
  return IsAngelRingTime() ? GameMath::GetCustomPercentageValue(chance, _luckyBoxStoneRatio) : chance;
}

void IdleGoldObtainStruct::Init() {
  // Two of these three values come from the same sources that IdleRewardObtainStruct reads, so one
  // artifact upgrade moves both idle gold and idle rewards.
  _artifactGoldObtainRatio = GetStat::GetArtifactValue(AT::ArtifactsGoldObtain);
  _transcendentArtfactGoldObtainRatio = GetStat::GetTArtifactValue(TA::TranscendentArtifactsIdleRewardObtain);
  _artifactRewardObtainRatio = GetStat::GetArtifactValue(AT::ArtifactsIdleRewardObtain);
}

void IdleRewardObtainStruct::Init() {
  _artifactRewardObtainRatio = GetStat::GetArtifactValue(AT::ArtifactsIdleRewardObtain);
  _transcendentArtfactRewardObtainRatio = GetStat::GetTArtifactValue(TA::TranscendentArtifactsIdleRewardObtain);
}

void IdleRewardTimeStruct::Init() {
  transcendentGrowthIdleRewardTimeRatio = GetStat::GetTGrowthStatValue(TS::IdleRewardTimeRatio);
  // Both ratios start at 0, so a missing manager or table, or a list with fewer than nine entries,
  // means no bonus and not an old one.
  artifactTimeRatio = 0;
  t_ArtifactTimeRatio = 0;
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  const TableManager* tables = TableManager::Instance();
  if (!upgrades || !tables) return;
  // Position 8 of both lists is the idle-reward-time artifact.
  if (tables->entityArtifacts && upgrades->artfactsDatas.size() > 8)
    artifactTimeRatio = upgrades->artfactsDatas[8].GetData(*tables->entityArtifacts) * 100.0;
  // Tested apart from the ordinary artifacts, so either list can count when the other is not
  // available. Both values are fractions turned into percent.
  if (tables->entityTranscendentArtifacts && upgrades->transcendentArtifactsDatas.size() > 8)
    t_ArtifactTimeRatio = upgrades->transcendentArtifactsDatas[8].GetData(*tables->entityTranscendentArtifacts) * 100.0;
}

double IdleRewardTimeStruct::GetIdleRewardTime() const {
  // The three ratios are summed before they are applied: 25 + 15 + 10 raises 120 minutes by half,
  // to 180.
  return GameMath::GetCustomPercentageValue(120.0, artifactTimeRatio + t_ArtifactTimeRatio +
                                                       static_cast<double>(transcendentGrowthIdleRewardTimeRatio));
}

void ScoutTimeStruct::Init() {
  transcendentGrowthScoutRewardTimeRatio = GetStat::GetTGrowthStatValue(TS::ScoutRewardTimeRatio);
  defaultTime = ConfigFloat("ScoutTime");
}

float ScoutTimeStruct::GetScoutTime() {
  // Covers an Init that ran before the configuration table was there and so stored 0. The retry
  // refreshes the transcendent ratio as well and repeats on each call until a positive time is
  // found.
  if (defaultTime <= 0) Init();
  return GameMath::GetCustomPercentageValue(defaultTime, transcendentGrowthScoutRewardTimeRatio);
}

// ---- move, life steal, instant death, evade, reduce, experience

void MoveSpdStruct::Init() { _growthMovSpdRatio = GetStat::GetGrowthStatValue(ES::MovSpd); }

void LifeStealData::Init() {
  // Equipment and transcendent artifact values are kept apart here and simply added when read.
  _equipItemlifeStealRatio = Equip(EQ::LifeSteal);
  _artifactsLifeStealRatio = GetStat::GetTArtifactValue(TA::TranscendentArtifactsLifeSteal);
}

void InstantDeathData::Init() { _instantDeath = GetStat::GetTArtifactValue(TA::TranscendentArtifactsInstantDeath); }

void EvadeData::Init() { _evade = GetStat::GetTArtifactValue(TA::TranscendentArtifactsEvade); }

void ReduceData::Init() {
  _normalReduceRatio = GetStat::GetTArtifactValue(TA::TranscendentArtifactsReduceMonsterHP);
  _bossReduceRatio = GetStat::GetTArtifactValue(TA::TranscendentArtifactsReduceBossHP);
}

void ExpData::Init() {
  _normalExpRatio = GetStat::GetArtifactValue(AT::ArtifactsMonsterExp);
  _bossExpRatio = GetStat::GetArtifactValue(AT::ArtifactsBossExp);
}

// ---- change summaries

namespace {
template <class Key>
float Delta(const std::map<Key, float>& old, Key key, float now) {
  // A key the old map does not have counts as 0, so a stat gained for the first time is reported
  // with its full value.
  auto it = old.find(key);
  return now - (it == old.end() ? 0.0f : it->second);
}
// True for practically any difference above zero, not just for one large enough to show in two
// decimals. A NaN difference compares false and counts as unchanged.
bool Changed(float d) { return std::fabs(d) > std::numeric_limits<float>::denorm_min(); }
}  // namespace

void EquipData::Init() {
  const EquipManager* equips = EquipManager::Instance();
  // Shares the manager's object and copies nothing; without a manager the pointer becomes null.
  equipItemStatData = equips ? equips->equipItemStatData : nullptr;
}

std::string EquipData::GetData() {
  // The old values must be taken before Init swaps the pointer. The comparison relies on the
  // manager putting a new object in place: if the held one were altered directly, both sides would
  // show the same numbers and no line would appear.
  const std::map<EQ, float> old = equipItemStatData ? equipItemStatData->data : std::map<EQ, float>{};
  Init();
  std::string out;
  if (!equipItemStatData) return out;
  for (const auto& [key, value] : equipItemStatData->data) {
    const float d = Delta(old, key, value);
    if (!Changed(d)) continue;
    // A rise from 12 to 15 prints the up icon and 3.00%; a fall prints the down icon and the
    // number with its own minus sign.
    engine::FormatAppend(out, "<sprite name={0}> {1} : {2} {3:F2}%", EnumToString(key),
                         LocalizationUtil::GetKoreanStatNameByEnum(key),
                         d >= 0 ? "<sprite name=StatusUp>" : "<sprite name=StatusDown>", d);
    out += '\n';
  }
  return out;
}

void ClassStatData::Init() {
  const ClassManager* classes = ClassManager::Instance();
  // A real copy, unlike the shared pointer in EquipData, so the comparison in GetData still works
  // when the manager changes its totals in place.
  classStatData = classes ? classes->totalStatTypeCounts : std::map<CS, float>{};
}

std::string ClassStatData::GetData() {
  // Has to come before Init, which overwrites the held map. Since the new totals are then kept, a
  // second call with no change in between returns an empty text.
  const std::map<CS, float> old = classStatData;
  Init();
  std::string out;
  for (const auto& [key, value] : classStatData) {
    const float d = Delta(old, key, value);
    if (!Changed(d)) continue;
    // Only the plus is added by hand, because a negative number already prints its minus: 5
    // becomes +5.00% and -5 becomes -5.00%.
    engine::FormatAppend(out, "{0} : {1}{2:F2}%", LocalizationUtil::GetKoreanStatName(key), d >= 0 ? "+" : "", d);
    out += '\n';
  }
  return out;
}

// ---- the record

void StatData::Init() {
  atkData.Init();
  criticalData.Init();
  hpData.Init();
  defData.Init();
  atkSpdData.Init();
  increasedHPStruct.Init();
  goldObtainStruct.Init();
  idleGoldObtainStruct.Init();
  idleRewardObtainStruct.Init();
  idleRewardTimeStruct.Init();
  scoutTimeStruct.Init();
  moveSpdStruct.Init();
  lifeStealData.Init();
  instantDeathData.Init();
  evadeData.Init();
  reduceData.Init();
  expData.Init();
  luckyBoxStruct.Init();
  equipData.Init();
  classStatData.Init();
  // The events come after the last part, so a listener that reads this record when called finds
  // the new numbers. Without an event manager the values are still refreshed, only nobody is told.
  if (EventManager* bus = EventManager::Instance()) {
    bus->event_EStatInfoReceiver.Invoke();
    bus->event_ArtifactsInfoReceiver.Invoke();
  }
}

// ---- the stat information line

std::string StatData::FormatEStatTypeInfo(Dev::EStatType statType) {
  using S = Dev::EStatType;
  // As a static method it reads the shared record in the data holder, whichever StatData a caller
  // may have at hand, and shows the values of that record's last Init.
  const StatData& stats = *DataSoManager::Load(DataSoManager::kPath)->StatData;
  const CriticalData& cri = stats.criticalData;
  std::string value;
  const char* suffix = "%";
  switch (statType) {
    // Shows the bare growth value without equipment or other bonuses, so it can be lower than what
    // GetDefaultAtk returns. Flat amounts clear the suffix, ratios keep the percent sign.
    case S::Atk: value = stats.atkData.growthAtk.ToStringFixed(0); suffix = ""; break;
    case S::MaxHP: value = stats.hpData._growthMaxHp.ToStringFixed(0); suffix = ""; break;
    case S::Def: value = engine::Format("{0:F0}", stats.defData.growthDef); suffix = ""; break;
    case S::AtkSpd: value = engine::Format("{0:F3}", stats.atkSpdData._growthAtkSpd); break;
    case S::MovSpd: value = stats.moveSpdStruct._growthMovSpdRatio.ToStringFixed(2); break;
    case S::IncreasedHP: value = stats.increasedHPStruct.increasedHp.ToStringFixed(2); break;
    case S::CriticalRatio: value = cri._growthCriticalRate.ToStringFixed(3); break;
    case S::CriticalAtkRatio: value = cri._growthCriticalDamageRatio.ToStringFixed(3); break;
    case S::CriticalSSRatio: value = cri._growthSsCriticalRate.ToStringFixed(3); break;
    case S::CriticalSSAtkRatio: value = cri._growthSsCriticalDamageRatio.ToStringFixed(3); break;
    case S::CriticalUURatio: value = cri._growthUuCriticalRate.ToStringFixed(3); break;
    case S::CriticalUUAtkRatio: value = cri._growthUuCriticalDamageRatio.ToStringFixed(3); break;
    case S::GoldObtain: value = stats.goldObtainStruct.growthGoldObtainRatio.ToStringFixed(3); break;
    default:
      engine::Log::Warning(engine::Format("FormatHelper: Unhandled EStatType: {0}", Dev::ToString(statType)));
      value = "N/A";
      suffix = "";
  }
  std::string name;
  const TableManager* tables = TableManager::Instance();
  // The enum's number serves as the row index, so the rows of this sheet have to stay in the
  // enum's order. With no row the name stays empty and the value is still shown.
  const auto* row = tables && tables->entityGrowth ? tables->entityGrowth->TryRow(0, static_cast<int>(statType)) : nullptr;
  if (row) name = LanguageLink::Text(row->nameKey);
  std::string out;
  out += "<align=\"left\">";
  out += name;
  // The zero line height keeps the line break from moving down, so the right-aligned value lands
  // on the same visual line as the left-aligned name.
  out += "<line-height=0%>\n<align=\"right\"><color=#00F52E>";
  out += value;
  out += suffix;
  out += "</color>";
  return out;
}

// ---- what the data holder asks of the record: one made where its type is complete
namespace {
// The comma expression sets both hooks while the program's static objects are initialized, and the
// constant exists only to trigger that. The order between source files is not fixed, so static
// initializers elsewhere must not count on the hooks being set.
[[maybe_unused]] const bool kServesHolder =
    (OwnedRecord<StatData>::make = [] { return std::make_shared<StatData>(); },
     DataSoManager::initStatData = [](StatData& record) { record.Init(); }, true);
}  // namespace

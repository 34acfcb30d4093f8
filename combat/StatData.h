#pragma once
// The hero's combined stat parts; the one record the whole game uses lives in the data holder. Each part
// copies from the growth, equipment, artifact, class, evolution, costume, cat and ad services the numbers it
// needs (its Init) and offers combined results; StatData::Init recomputes all twenty and tells the stat
// labels. Readers never write the parts, so a source change shows only after the next Init (the angel
// ring's state alone is read at call time). Every bonus is a percentage: 5 means 5 %.
//
// Sections: attack and critical · hit points, defence, speed, recovery · gold, lucky box, idle, scout ·
// move, life steal, instant death, evade, reduce, experience · change summaries · the record

#include <map>
#include <memory>
#include <string>

#include "engine/base/BigDouble.h"
#include "combat/UniformSource.h"
#include "foundation/Dev.h"

struct EquipItemStatData;

// ---- attack and critical

class AtkData {
 public:
  BigDouble growthAtk, transcendentGrowthAtkRatio, equipItemAtkRatio, classAtk, petBuffAtk, evolveAtkRatio,
      adAtkUpRatio, petLevelOptionAtkRatio, artifactsArkRatio, costumeAtkRatio, collPetAtkRatio;

  void Init();
  // growthAtk raised by (equipItemAtkRatio + transcendentGrowthAtkRatio) %, one step.
  BigDouble GetDefaultAtk() const;
};

class CriticalData {
 public:
  BigDouble _growthCriticalRate, _equipItemCriAtkRatio, _equipItemSsCriAtkRatio, _equipItemUuCriAtkRatio,
      _classCriticalDamageRatio, _petLevelOptionCriRatio, _artifactsArkCriRatio, _collPetCriAtkRatio,
      _growthCriticalDamageRatio, _growthSsCriticalRate, _growthSsCriticalDamageRatio, _evolveSsCriticalDamageRatio,
      _growthUuCriticalDamageRatio, _growthUuCriticalRate, _evolveUuCriticalDamageRatio;

  void Init();
  BigDouble Get_CriticalAtkRatio() const;    // growth + equipment + class + cat option + artifact + collection
  BigDouble Get_CriticalSSAtkRatio() const;  // growth + equipment + evolution
  BigDouble Get_CriticalUUAtkRatio() const;  // growth + equipment + evolution
  // The three rolls: a draw in [0, 100] below the tier's rate; SS needs a fresh critical roll too, UU a
  // fresh SS roll (with its own critical roll).
  bool Get_Critical(UniformSource random) const;
  bool Get_SSCritical(UniformSource random) const;
  bool Get_UUCritical(UniformSource random) const;
};

// ---- hit points, defence, speed, recovery

class HpData {
 public:
  BigDouble _growthMaxHp, _transcendentGrowthMaxHpRatio, _equipItemHpRatio, _classHpRatio, _evolveHpRatio,
      _petLevelOptionHpRatio, _artifactsHpRatio, _costumeHpRatio, _collPetHpRatio;

  void Init();
  BigDouble GetHp() const;       // the hero's maximum HP
  BigDouble GetHpRatio() const;  // the summed HP ratios x 100, for display
};

class DefData {
 public:
  float growthDef = 0, transcendentGrowthDefRatio = 0, equipItemDefRatio = 0, resultValue = 0, adDefUpRatio = 0,
        artifactsDefRatio = 0;

  void Init();
  float GetDef();  // stored in resultValue and returned
};

class AtkSpdData {
 public:
  float _growthAtkSpd = 0, transcendentGrowthAtkSpdRatio = 0, _resultSpd = 0;

  void Init();
  float GetAtkSpd() const { return _resultSpd; }  // a multiplier: 1 is the base speed
};

class IncreasedHPStruct {
 public:
  BigDouble increasedHp, equipItemIncreasedHp;  // the equipment's is a flat amount
  float transcendentGrowthIncreasedHpRatio = 0;

  void Init();
  BigDouble GetIncreasedHP() const;  // HP regained per second
};

// ---- gold, lucky box, idle, scout

// The gold bonus of one reward with the angel ring's state at that moment.
class AngelRingObtainData {
 public:
  bool IsAngeling = false;
  BigDouble GoldObtain;
  void Init(bool isAngeling, const BigDouble& goldObtain) {
    IsAngeling = isAngeling;
    GoldObtain = goldObtain;
  }
};

class GoldObtainStruct {
 public:
  BigDouble growthGoldObtainRatio, equipItemGoldObtainRatio, classGoldObtainRatio, lvRewardGoldObtainRatio,
      evolveGoldObtainRatio, adGoldUpRatio, petGoldUpRatio, costumeGoldObtainRatio, stoneGoldObtainRatio;
  float transcendentGrowthGoldObtainRatio = 0;

  void Init();
  BigDouble GetGoldObtain() const;  // the gold bonus in %, the gold stone's only while the angel ring runs
  std::shared_ptr<AngelRingObtainData> GetGoldObtainData() const;
  float DayGold200() const;  // the daily gold package's bonus in % while it runs, else 0
};

class LuckyBoxStruct {
 public:
  float _evolveLuckyBoxRatio = 0, _luckyBoxStoneRatio = 0;

  void Init();
  float GetOnlyLuckyBox() const { return _evolveLuckyBoxRatio + 1; }
  float GetLuckyBox() const;  // the lucky-box chance in %, raised by the stone's while the angel ring runs
};

class IdleGoldObtainStruct {
 public:
  float _artifactGoldObtainRatio = 0, _transcendentArtfactGoldObtainRatio = 0, _artifactRewardObtainRatio = 0;

  void Init();
  float GetGoldObtain() const {
    return _artifactGoldObtainRatio + _transcendentArtfactGoldObtainRatio + _artifactRewardObtainRatio;
  }
};

class IdleRewardObtainStruct {
 public:
  float _artifactRewardObtainRatio = 0, _transcendentArtfactRewardObtainRatio = 0;

  void Init();
  BigDouble GetIdleRewardObtain() const {
    return BigDouble(_artifactRewardObtainRatio + _transcendentArtfactRewardObtainRatio);
  }
};

class IdleRewardTimeStruct {
 public:
  float transcendentGrowthIdleRewardTimeRatio = 0;
  double artifactTimeRatio = 0, t_ArtifactTimeRatio = 0;

  void Init();
  double GetIdleRewardTime() const;  // the idle-reward limit in minutes (120 raised by the ratios)
};

class ScoutTimeStruct {
 public:
  float transcendentGrowthScoutRewardTimeRatio = 0, defaultTime = 0;

  void Init();
  float GetScoutTime();  // re-reads the configuration first while defaultTime <= 0
};

// ---- move, life steal, instant death, evade, reduce, experience

class MoveSpdStruct {
 public:
  BigDouble _growthMovSpdRatio;
  void Init();
  BigDouble GetMoveSpd() const { return _growthMovSpdRatio; }
};

class LifeStealData {
 public:
  float _equipItemlifeStealRatio = 0, _artifactsLifeStealRatio = 0;
  void Init();
  float LifeSteal() const { return _equipItemlifeStealRatio + _artifactsLifeStealRatio; }
};

class InstantDeathData {
 public:
  float _instantDeath = 0;
  void Init();
  float GetInstantDeath() const { return _instantDeath; }
};

class EvadeData {
 public:
  BigDouble _evade;
  void Init();
  BigDouble Evade() const { return _evade; }
};

class ReduceData {
 public:
  BigDouble _normalReduceRatio, _bossReduceRatio;
  void Init();
  BigDouble NormalReduceRatio() const { return _normalReduceRatio; }
  BigDouble BossReduceRatio() const { return _bossReduceRatio; }
};

class ExpData {
 public:
  float _normalExpRatio = 0, _bossExpRatio = 0;
  void Init();
  float NormalExpRatio() const { return _normalExpRatio; }
  float BossExpRatio() const { return _bossExpRatio; }
};

// ---- change summaries (the stat alarm shows them after an equipment or class change)

class EquipData {
 public:
  std::shared_ptr<const EquipItemStatData> equipItemStatData;  // the equipment manager's object at the last Init

  void Init();
  // One line per changed stat against the object held now, which is then replaced by the current one.
  std::string GetData();
};

class ClassStatData {
 public:
  std::map<Dev::ClassStatType, float> classStatData;  // a copy of the class totals

  void Init();
  std::string GetData();  // the same comparison against a fresh copy, which becomes the held one
};

// ---- the record

class StatData {
 public:
  AtkData atkData;
  CriticalData criticalData;
  HpData hpData;
  DefData defData;
  AtkSpdData atkSpdData;
  IncreasedHPStruct increasedHPStruct;
  GoldObtainStruct goldObtainStruct;
  LuckyBoxStruct luckyBoxStruct;
  IdleGoldObtainStruct idleGoldObtainStruct;
  IdleRewardObtainStruct idleRewardObtainStruct;
  IdleRewardTimeStruct idleRewardTimeStruct;
  ScoutTimeStruct scoutTimeStruct;
  MoveSpdStruct moveSpdStruct;
  LifeStealData lifeStealData;
  InstantDeathData instantDeathData;
  EvadeData evadeData;
  ReduceData reduceData;
  ExpData expData;
  EquipData equipData;
  ClassStatData classStatData;

  // Recomputes every part from the sources, then raises the stat and artifact label events.
  void Init();

  // The stat information line: the stat's localized name left, the hero's growth value of it right (green,
  // with "%" for the ratios); "N/A" and a warning for a type without a value.
  static std::string FormatEStatTypeInfo(Dev::EStatType statType);
};

// The angel ring's time runs (false without a ring manager).
bool IsAngelRingTime();

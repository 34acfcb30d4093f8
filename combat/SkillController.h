#pragma once
// A cat's skill projectile: a pooled effect object with a trigger collider (tagged "Skill", by which the
// monsters recognise it and take the hit themselves), the hit record of the attack that launched it and a
// target point its mover flies to. This side decides when the collider is live, when the hit effect comes
// and when the projectile goes back to its pool; one in flight at a stage change goes back too.
//
// Base timing: harmless for waitColliderTime, live for colliderOnTime, back to the pool a little over 3 s
// after the wait. SkillCAT_130_01 flies to its point and bursts there (at the latest after 5 s);
// SkillCAT_310_01 bursts on every contact.

#include <string>

#include "combat/AttackData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/motion/AnimationCurve.h"
#include "engine/physics/Collider.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"

class Pooling;
class StageData;
class StageFlowManager;
class StageTransition;

class SkillController : public engine::Component {
 public:
  ::AttackData AttackData;                  // set by the launcher
  engine::Ref<::Pooling> pooling;           // found on the object when not set
  engine::Vector3 targetDir;                // the aimed world point, set by the launcher
  engine::Ref<engine::Collider> _collider;  // its trigger
  std::string hitFxKey;                     // the hit effect's key; empty for none
  float waitColliderTime = 0;
  float colliderOnTime = 0;
  bool isTrigger = true;                    // the base contact handling runs
  bool isStartCollider = false;             // the collider right after Init
  bool isSelfPooling = false;               // its template returns it, never itself
  StageTransition* stageTransitionEvent = nullptr;  // the stage flow's event while subscribed

  void Awake() override;  // the creation step
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;  // the contact handler

  virtual void Init();  // restarts its timing from the beginning
  virtual void StageMove(const StageData& stageData);  // back to the pool
  virtual void PlayerDie(Dev::StageType stageType);    // back to the pool
  virtual void GetAtkValue();                          // marks the record as a skill hit
  void NowPooling();                                    // back to the pool

 protected:
  virtual void OnContact(engine::Collider& other);
  virtual engine::Routine IePoolTime();
  virtual engine::Routine IeHitFx(engine::Vector3 hitPos);
  engine::Routine BaseIeHitFx(engine::Vector3 hitPos);
  void SetCollider(bool on);
  bool ColliderOn() const;
  void ReturnToPool();

  engine::WaitForSeconds _cachedWaitColliderTime{0};

 private:
  EventSubscription stageSubscription;
  engine::Ref<StageFlowManager> stageFlow;  // the event's owner: its end takes the subscription with it
};

// Flies to its target point and bursts there.
class SkillCAT_130_01 : public SkillController {
 protected:
  engine::Routine IePoolTime() override;
  engine::Routine IeHitFx(engine::Vector3 hitPos) override;
};

// An area that bursts on every contact with a monster.
class SkillCAT_310_01 : public SkillController {
 protected:
  void OnContact(engine::Collider& other) override;
  engine::Routine IeHitFx(engine::Vector3 hitPos) override;
};

// The settings of a homing missile; nothing in the game reads it.
class MissleConfigurationSO {
 public:
  float m_lifeTime = 0, m_launchIntensity = 0, m_searchRange = 0;
  int m_searchAngle = 0;
  bool m_canLooseTarget = false;
  float m_guidanceIntensity = 0;
  engine::AnimationCurve m_distanceInfluence1, m_distanceInfluence2, m_distanceInfluence3, m_selectedPreset;
  int m_selectedPresetNum = 0;
  engine::Vector3 m_targetOffset;
  float wallDistance = 0;

  float M_lifeTime() const { return m_lifeTime; }
  float M_launchIntensity() const { return m_launchIntensity; }
  float M_searchRange() const { return m_searchRange; }
  int M_searchAngle() const { return m_searchAngle; }
  bool M_canLooseTarget() const { return m_canLooseTarget; }
  float M_guidanceIntensity() const { return m_guidanceIntensity; }
  const engine::AnimationCurve& M_distanceInfluence1() const { return m_distanceInfluence1; }
  const engine::AnimationCurve& M_distanceInfluence2() const { return m_distanceInfluence2; }
  const engine::AnimationCurve& M_distanceInfluence3() const { return m_distanceInfluence3; }
  engine::Vector3 M_targetOffset() const { return m_targetOffset; }
  float WallDistance() const { return wallDistance; }
  // Curve 1, 2 or 3 for preset number 0, 1 or 2 (any other leaves it), then returns it.
  const engine::AnimationCurve& M_selectedPreset();
};

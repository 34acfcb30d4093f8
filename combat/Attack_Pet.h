#pragma once
// A cat's attack: its cool time (half the table's, stepped once per two frames), a search within reach 6,
// and either a direct strike after its attack effect or a volley of skill projectiles at the target. Its
// progress and each attack go to the cat's battle indicator.

#include <memory>

#include "combat/Attack.h"
#include "combat/FxData.h"
#include "engine/core/Math.h"

class FxManager;
class PetItem;

class Attack_Pet : public Attack {
 public:
  engine::Ref<FxManager> fxManager;  // the cat model's attack effect settings
  float coolTime = 20;               // seconds of one charge

  void Start() override;
  void GetAtkSpd() override;
  engine::Routine IeAtkTime() override;
  void SearchNearMonsters() override;  // only while the cat is active
  engine::Routine IeStart() override;
  engine::Routine IeAttack(engine::Ref<Monster> monster) override;

  void SetSlot();  // gives the cat's item its indicator event when it has none
  engine::Routine Ie_Indirect_Attack_Fx(FxData data);
  engine::Routine ElementIndirectAttack(engine::Ref<engine::GameObject> fx, AttackData record,
                                        engine::Vector3 targetPosition);
  engine::Routine Ie_Direct_Attack_Fx(FxData data);

 private:
  PetItem* Item() const;
  void Indicate(float time, const char* eventName) const;
  FxManager* FindFxManager();
};

// The cats' affinity bonuses as the attack reads them.
struct PetAffinityCoolTimeExtensions {
  static float GetPetAffinityCoolTime(int petGroup);  // the species' cool-time bonus, 0 when it has none
  static float GetAllPetAffinityAtk();                 // the deck's all-skill attack bonus, 0 when absent
};

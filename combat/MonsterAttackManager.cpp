/*
 * Prepares a monster's attack after each spawn and carries it out on the hero. Init starts a
 * routine that waits for the worn model, copies the monster's attack value and finds the effect
 * settings. The walk's call then reaches Attack, which hits at once without settings, or else
 * shows the effect and deals the damage afterwards if the attack is direct.
 */
#include "combat/MonsterAttackManager.h"

#include <memory>

#include "combat/Monster.h"
#include "combat/PlayerSystem.h"
#include "combat/Player_Normal.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/FxManager.h"
#include "foundation/ObjectCreator.h"

void MonsterAttackManager::Init() { StartCoroutine(IeInit(), "IeInit"); }

engine::Routine MonsterAttackManager::IeInit() {
  while (!monster) {
    monster = GetComponent<Monster>();
    if (!monster) co_await engine::WaitForNextFrame{};
  }
  // Another routine puts the model on, and the settings searched for below are looked up among
  // this object's children, so the search waits for the model.
  auto modelLoaded = engine::WaitUntil([this] { return monster && monster->_3dAnimator; });
  co_await modelLoaded;
  if (Monster* m = GetComponent<Monster>()) atk = m->atk;
  while (!fxManager) {
    fxManager = GetComponentInChildren<FxManager>(true);
    co_await engine::WaitForNextFrame{};
  }
}

engine::Routine MonsterAttackManager::IeHitFx(engine::Vector3 target) {
  FxManager* fx = fxManager.get();
  if (!fx || fx->atkHitFxKey.empty()) co_return;
  // The callback shares ownership of this holder, so it can be called validly even after this
  // routine has ended.
  auto made = std::make_shared<engine::Ref<engine::GameObject>>();
  auto callback = [made](engine::GameObject* go) { *made = go; };
  const engine::Vector3 at = target + fx->offset;
  co_await ObjectCreator::FxCreatorFromStringReturnGoCoroutine(fxManager, Dev::PetFxType::atk_Hit, nullptr,
                                                               &transform(), at, engine::Vector3::one(), callback);
  if (engine::GameObject* go = made->get()) {
    go->transform().SetPosition(at);
    go->transform().SetLocalRotation(engine::Quaternion::identity());
    go->SetActive(true);
    co_await engine::WaitForNextFrame{};
  } else {
    engine::Log::Error("Monster AttackFx 생성 실패.");
  }
}

void MonsterAttack_Normal::Attack() {
  FxManager* fx = fxManager.get();
  if (!fx) {
    Attacks();
    return;
  }
  // For an attack that is not direct, the routine shows the effect and deals no damage.
  CoroutineRunner::Instance()->RunCoroutine(Ie_Attack_Fx(fx->atkType == AtkType::directAttack));
}

void MonsterAttack_Normal::Attacks() {
  PlayerSystem* system = PlayerSystem::Instance();
  if (!system) return;
  if (Player_Normal* hero = system->player.get()) hero->FeedAtk(atk);
}

engine::Routine MonsterAttack_Normal::Ie_Attack_Fx(bool isdirectAttack) {
  // On the shared host: this component may be pooled or gone after a wait.
  engine::Ref<MonsterAttack_Normal> self(this);
  PlayerSystem* system = PlayerSystem::Instance();
  engine::Component* hero = system ? system->player.get() : nullptr;
  const engine::Vector3 target = hero ? hero->transform().position() : engine::Vector3::zero();
  engine::Routine hit = IeHitFx(target);
  co_await hit;
  // The component may have gone during the effect, so from here on only the re-resolved pointer is
  // used, not this.
  MonsterAttack_Normal* me = self.get();
  if (!me || !isdirectAttack) co_return;
  Monster* m = me->monster.get();
  // A monster that died while its effect was playing deals nothing.
  if (m && m->monsterAniType != MonsterAniType::Die) me->Attacks();
}

#include "combat/CombatRegistration.h"

#include <algorithm>

#include "combat/Attack_Pet.h"
#include "combat/Attack_Player.h"
#include "combat/CombatModels.h"
#include "combat/CombatTemplates.h"
#include "combat/DpsViewer.h"
#include "foundation/FxManager.h"
#include "combat/GameTimeSystem.h"
#include "combat/MonsterAttackManager.h"
#include "combat/Monster_Normal.h"
#include "combat/MoveManager.h"
#include "combat/MoveToTarget.h"
#include "combat/PetMove.h"
#include "combat/PlayerSystem.h"
#include "combat/Player_Normal.h"
#include "combat/Player_Pet.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/physics/Collider.h"
#include "foundation/KeyUtil.h"
#include "foundation/Pooling.h"
#include "foundation/PoolSoManager.h"
#include "foundation/SceneSteps.h"
#include "ui/CanvasSystem.h"

namespace {
constexpr float kMonsterRadius = 0.6f;    // the monster's trigger: what the attackers' reach must touch
constexpr float kWaitAttackTime = 1.5f;   // a monster's pause after each attack

// An object built inactive so that its components' fields are set before their creation steps run.
template <class Build>
engine::GameObject* Inactive(const char* name, engine::Transform* parent, Build build) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->SetActive(false);
  build(*go);
  go->SetActive(true);
  return go;
}

void RegisterHero() {
  engine::TemplateRegistry::Register(PlayerSystem::kPlayerTemplate, [](engine::Transform* parent) {
    return Inactive(PlayerSystem::kPlayerTemplate, parent, [](engine::GameObject& hero) {
      auto* actor = hero.AddComponent<Player_Normal>();
      auto* attack = hero.AddComponent<Attack_Player>();
      hero.AddComponent<Move_Player>()->player = actor;
      actor->attack = attack;
      engine::GameObject* fxObject = engine::GameObject::Create("FxManager", &hero.transform());
      auto* fx = fxObject->AddComponent<FxManager>();
      fx->atkFxKey = CombatModels::kHeroAtkFx;
      fx->atkHitFxKey = CombatModels::kHitFx;
      fx->position_offset = {0.6f, 0.9f, 0};
      fx->offset = {0.9f, 0.9f, 0};
      attack->fxManager = fx;
    });
  });
}

void RegisterCat() {
  engine::TemplateRegistry::Register(Player_Pet::kTemplate, [](engine::Transform* parent) {
    return Inactive(Player_Pet::kTemplate, parent, [](engine::GameObject& cat) {
      auto* actor = cat.AddComponent<Player_Pet>();
      auto* attack = cat.AddComponent<Attack_Pet>();
      cat.AddComponent<Move_Pet>()->player = actor;
      actor->attack = attack;
      cat.AddComponent<PetMove>();
      cat.AddComponent<Pooling>();
    });
  });
}

void RegisterMonsterBase() {
  engine::TemplateRegistry::Register(KeyUtil::MonsterNormalKey, [](engine::Transform* parent) {
    return Inactive(KeyUtil::MonsterNormalKey.c_str(), parent, [](engine::GameObject& base) {
      auto* monster = base.AddComponent<Monster_Normal>();
      monster->waitAttackTime = kWaitAttackTime;
      monster->monsterAttackManager = base.AddComponent<MonsterAttack_Normal>();
      monster->monsterAttackManager->monster = monster;
      monster->_moveToTarget = base.AddComponent<MoveToTarget>();
      monster->_moveToTarget->monster = monster;
      auto* trigger = base.AddComponent<engine::SphereCollider>(kMonsterRadius);
      trigger->isTrigger = true;
      trigger->SetCenter({0, 0.6f, 0});
      monster->_sphereCollider = trigger;
      monster->pooling = base.AddComponent<Pooling>();
    });
  });
}
}  // namespace

void RegisterCombat() {
  SceneSteps::AddManager<PlayerSystem>("Game", "PlayerSystem");
  SceneSteps::AddManager<GameTimeSystem>("Game", "GameTimeSystem");
  RegisterCombatTemplates();

  // ---- the DPS viewer: built inactive under the main canvas (the shell's step made it); the HUD's DPS
  // button shows it.
  SceneSteps::Add("Game", [](engine::Scene&) {
    CanvasSystem* canvases = CanvasSystem::Instance();
    if (!canvases || !canvases->canvas) return;
    canvases->DpsViewer = DpsViewerScreen::Build(canvases->canvas.get());
  });
}

void RegisterCombatTemplates() {
  // The floating numbers and HP bars go into the pool holder before any game scene's bootstrap builds its
  // dictionaries.
  CombatTemplates::Register();
  RegisterHero();
  RegisterCat();
  RegisterMonsterBase();
  CombatModels::Register();
  // The hero is made through the pools' general list.
  PoolSO& holder = *PoolSoManager::Load(PoolSoManager::kPath);
  if (std::find(holder.gameObjects.begin(), holder.gameObjects.end(), PlayerSystem::kPlayerTemplate) ==
      holder.gameObjects.end())
    holder.gameObjects.emplace_back(PlayerSystem::kPlayerTemplate);
  holder.pet = Player_Pet::kTemplate;
  // The field effects shown at once (by name from the effect pools).
  for (const std::string& key : CombatModels::EffectKeys())
    if (std::find(holder.fxGameObjects.begin(), holder.fxGameObjects.end(), key) == holder.fxGameObjects.end())
      holder.fxGameObjects.push_back(key);
}

/*
 * Hands out and takes back pooled objects by name. Pooling files a returned object in the group of
 * its current name and TakeIdle searches the group of the requested name, so the two must match
 * for an object to be reused. Synchronous takes go through Take and fall back to a template; the
 * routines load by key and report through their callback. Monster bases bypass the groups and
 * queue in MonsterBaseTr, filled by ResetMonsterPosition and drained by IeCreateMonsterBase.
 * AssetManager's release set follows along: a return adds objects that carry an AssetReleaser, and
 * TakeIdle removes what it hands out.
 */
#include "foundation/PoolingSystem.h"

#include <algorithm>
#include <memory>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/TemplateRegistry.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AssetManager.h"
#include "foundation/AssetReleaser.h"
#include "foundation/CachedYields.h"
#include "foundation/DebugUtil.h"
#include "foundation/FxManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/Pooling.h"
#include "foundation/PoolSoManager.h"

namespace {
constexpr engine::Vector3 kFarAway{0, 0, 300};  // where new monsters and models wait until placed

// Starts an instance by address under `parent`; a failed operation when there is no asset system.
std::shared_ptr<engine::InstantiateOperation> InstantiateByKey(const std::string& key, engine::Transform* parent,
                                                               engine::Vector3 position) {
  if (engine::AssetSystem* assets = engine::AssetSystem::current())
    return assets->InstantiateAsync(key, parent, position, engine::Quaternion::identity());
  // An operation that has already failed lets callers handle a missing asset system on the same
  // path as a failed load.
  auto op = std::make_shared<engine::InstantiateOperation>(key);
  op->Fail("no asset system");
  return op;
}

// An object leaving its pool is in use: it leaves the release set with it.
void LeavePool(engine::GameObject* go) {
  if (go)
    if (AssetManager* assets = AssetManager::Instance()) assets->Remove(go);
}

const std::string& PetFxKey(const FxManager& fx, Dev::PetFxType type) {
  switch (type) {
    case Dev::PetFxType::atk: return fx.atkFxKey;
    case Dev::PetFxType::cast: return fx.castFxKey;
    case Dev::PetFxType::projectile: return fx.projectileFxKey;
    case Dev::PetFxType::atk_Hit: return fx.atkHitFxKey;
  }
  // The function returns a reference, so the empty key needs static storage; a local string would
  // be gone by the time the caller reads it.
  static const std::string none;
  return none;
}
}  // namespace

const PoolSO* PoolingSystem::Holder() { return PoolSoManager::Load(PoolSoManager::kPath); }

// ---- takes

engine::Transform* PoolingSystem::Group(std::string_view name) const {
  // A group destroyed in the meantime reads as none through its Ref, and the next return of that
  // name then makes a new group and overwrites the entry.
  auto it = _poolGroups.find(std::string(name));
  return it == _poolGroups.end() ? nullptr : it->second.get();
}

// The object stays a child of its group even when activated. The caller has to move it elsewhere
// before the next take of the same name, or that take gets the same object.
engine::GameObject* PoolingSystem::TakeIdle(std::string_view name, bool activate) {
  engine::Transform* group = Group(name);
  if (!group || group->childCount() == 0) return nullptr;
  engine::GameObject* go = group->GetChild(0)->gameObject();
  LeavePool(go);
  if (activate) go->SetActive(true);
  return go;
}

// The parent applies only to a new instance; an idle object is returned still inside its group,
// and the caller places it. errorOnMiss changes only how a miss is logged, not the result.
engine::GameObject* PoolingSystem::Take(std::string_view poolName,
                                        const std::map<std::string, std::string>* templates,
                                        engine::Transform* parent, bool errorOnMiss) {
  if (engine::GameObject* idle = TakeIdle(poolName, false)) return idle;
  if (templates)
    if (auto it = templates->find(std::string(poolName)); it != templates->end())
      return engine::TemplateRegistry::Instantiate(it->second, parent);
  DebugUtil::DebugText("PoolingSystem: no pooled object or template named " + std::string(poolName),
                       errorOnMiss ? DebugUtil::LogType::Error : DebugUtil::LogType::Log);
  return nullptr;
}

engine::GameObject* PoolingSystem::GameObjectsInstantiate(std::string_view poolName) {
  const PoolSO* holder = Holder();
  return Take(poolName, holder ? &holder->objectsDic : nullptr, nullptr, false);
}

engine::GameObject* PoolingSystem::UiInstantiate(std::string_view poolName) {
  const PoolSO* holder = Holder();
  // Screen objects share objectsDic with the general ones and differ only in the parent. With no
  // uiCanvas filled in, a new one is made without a parent.
  return Take(poolName, holder ? &holder->objectsDic : nullptr, uiCanvas ? uiCanvas() : nullptr, false);
}

engine::GameObject* PoolingSystem::FxGameObjectsInstantiate(std::string_view poolName) {
  const PoolSO* holder = Holder();
  return Take(poolName, holder ? &holder->fxObjectsDic : nullptr, nullptr, false);
}

engine::GameObject* PoolingSystem::PlayerGameObjectsInstantiate(std::string_view poolName) {
  const PoolSO* holder = Holder();
  // The only synchronous take that logs a miss as an error instead of a plain log line.
  return Take(poolName, holder ? &holder->PlayerObjectsDic : nullptr, nullptr, true);
}

// ---- asynchronous takes

void PoolingSystem::GameObjectsInstantiateCoroutine(std::string keyName, ObjectCallback callback) {
  StartCoroutine(IeGameObjectsInstantiate(std::move(keyName), std::move(callback)));
}

// The key and callback are taken by value because the routine outlives the call that started it;
// references could dangle across the waits.
engine::Routine PoolingSystem::IeGameObjectsInstantiate(std::string keyName, ObjectCallback callback) {
  // The group is looked up by name wherever it lives (screen objects' groups sit under uiPoolTransform).
  if (engine::GameObject* idle = TakeIdle(keyName, true)) {
    callback(idle);
    co_return;
  }
  if (keyName.empty()) {
    DebugUtil::DebugText("PoolingSystem: empty key", DebugUtil::LogType::Error);
    callback(nullptr);
    co_return;
  }
  // New instances start under this object at the origin; the callback's owner moves them where
  // they belong.
  auto op = InstantiateByKey(keyName, &transform(), engine::Vector3::zero());
  while (!op->isDone()) co_await engine::WaitForNextFrame{};
  engine::GameObject* go = op->succeeded() ? op->result() : nullptr;
  if (!go) {
    DebugUtil::DebugText("PoolingSystem: failed to load " + keyName + ": " + op->error(), DebugUtil::LogType::Error);
    callback(nullptr);
    co_return;
  }
  // The name becomes the asset key, so that a later return files the object in the group the next
  // take with this key searches.
  go->SetName(keyName);
  callback(go);
}

void PoolingSystem::PetFxGameObjectsInstantiateCoroutine(engine::Ref<FxManager> fxManager, Dev::PetFxType petFxType,
                                                         ObjectCallback callback) {
  StartCoroutine(IePetFxGameObjectsInstantiate(fxManager, petFxType, std::move(callback)));
}

engine::Routine PoolingSystem::IePetFxGameObjectsInstantiate(engine::Ref<FxManager> fxManager,
                                                             Dev::PetFxType petFxType, ObjectCallback callback) {
  const FxManager* fx = fxManager.get();
  // The key is copied before the first wait, so the load no longer depends on the settings object,
  // which may be destroyed meanwhile.
  const std::string key = fx ? PetFxKey(*fx, petFxType) : std::string();
  // An idle effect is handed over still inactive, unlike idle objects in the other routines, so
  // the receiver has to activate it.
  if (engine::GameObject* idle = key.empty() ? nullptr : TakeIdle(key, false)) {
    callback(idle);
    co_return;
  }
  if (key.empty()) {
    DebugUtil::DebugText("PoolingSystem: no effect settings or an empty effect key", DebugUtil::LogType::Error);
    callback(nullptr);
    co_return;
  }
  auto op = InstantiateByKey(key, &transform(), engine::Vector3::zero());
  while (!op->isDone()) co_await CachedYields::OneTenthSecond;
  engine::GameObject* go = op->succeeded() ? op->result() : nullptr;
  if (!go) {
    DebugUtil::DebugText("PoolingSystem: failed to load effect " + key + ": " + op->error(), DebugUtil::LogType::Error);
    callback(nullptr);
    co_return;
  }
  go->SetName(key + "_" + EnumToString(petFxType));  // in transit; creation names it after the key
  callback(go);
}

void PoolingSystem::CreateMonsterBase(Dev::MonsterType monsterType, ObjectCallback callback) {
  StartCoroutine(IeCreateMonsterBase(monsterType, std::move(callback)));
}

engine::Routine PoolingSystem::IeCreateMonsterBase(Dev::MonsterType monsterType, ObjectCallback callback) {
  const std::string key = KeyUtil::GetMonsterKey(monsterType);
  // Bases are taken from the front while returns append at the back, so the one that has waited
  // longest goes out first.
  auto& idle = MonsterBaseTr[monsterType];
  while (!idle.empty()) {
    engine::Transform* base = idle.front().get();
    // The base leaves the list before the callback runs, so a take started from inside the
    // callback cannot receive the same one.
    idle.pop_front();
    if (!base) continue;  // destroyed while it waited
    base->gameObject()->SetActive(true);
    callback(base->gameObject());
    co_return;
  }
  auto op = InstantiateByKey(key, &transform(), kFarAway);
  while (!op->isDone()) co_await engine::WaitForNextFrame{};
  engine::GameObject* go = op->succeeded() ? op->result() : nullptr;
  if (!go) {
    DebugUtil::DebugText("PoolingSystem: failed to load monster base " + key + ": " + op->error(),
                         DebugUtil::LogType::Error);
    callback(nullptr);
    co_return;
  }
  // The base is named after its type's key, though its reuse depends on the type's list and not on
  // this name.
  go->SetName(key);
  callback(go);
}

void PoolingSystem::CreateMonster3DModel(std::string keyName, Dev::MonsterType /*monsterType*/,
                                         ObjectCallback callback) {
  StartCoroutine(IeCreateMonster3DModel(std::move(keyName), std::move(callback)));
}

// Models are pooled by name like ordinary objects, so one model can serve any monster that asks
// for its key, whatever the type.
engine::Routine PoolingSystem::IeCreateMonster3DModel(std::string keyName, ObjectCallback callback) {
  if (engine::GameObject* idle = TakeIdle(keyName, true)) {
    callback(idle);
    co_return;
  }
  auto op = InstantiateByKey(keyName, &transform(), kFarAway);
  while (!op->isDone()) co_await engine::WaitForNextFrame{};
  engine::GameObject* go = op->succeeded() ? op->result() : nullptr;
  if (!go) {
    DebugUtil::DebugText("PoolingSystem: failed to load monster model " + keyName + ": " + op->error(),
                         DebugUtil::LogType::Error);
    callback(nullptr);
    co_return;
  }
  // Without this name the model would return to a group that a take by keyName does not search.
  go->SetName(keyName);
  callback(go);
}

// Static and independent of the groups: each call makes a new actor at the origin without a
// parent. It returns the object to the awaiting caller instead of using a callback.
engine::Task<engine::GameObject*> PoolingSystem::PetGameObjectsInstantiate(std::string key) {
  engine::AssetSystem* assets = engine::AssetSystem::current();
  if (!assets) {
    DebugUtil::DebugText("PoolingSystem: no asset system for " + key, DebugUtil::LogType::Error);
    co_return nullptr;
  }
  auto op = assets->InstantiateAsync(key, nullptr, engine::Vector3::zero(), engine::Quaternion::identity());
  co_await op;
  engine::GameObject* go = op->succeeded() ? op->result() : nullptr;
  if (!go) {
    DebugUtil::DebugText("PoolingSystem: failed to load cat actor " + key, DebugUtil::LogType::Error);
    DebugUtil::DebugText(op->error().empty() ? "Unknown error" : op->error(), DebugUtil::LogType::Error);
    // The failed operation is released here because the caller receives only a null pointer and
    // has no handle to release it with.
    assets->Release(op);
    co_return nullptr;
  }
  go->SetName(key);
  co_return go;
}

// ---- queries

bool PoolingSystem::ContainsPoolGroup(std::string_view name) const { return Group(name) != nullptr; }

// Uses find because indexing the map would add an empty list for a type that was merely asked
// about.
bool PoolingSystem::MonsterPoolCheck(Dev::MonsterType monsterType) const {
  auto it = MonsterBaseTr.find(monsterType);
  return it != MonsterBaseTr.end() && !it->second.empty();
}

engine::Transform* PoolingSystem::FindChildTransform(std::string_view childName) const {
  for (engine::Transform* child : transform().children())
    if (child->gameObject()->name() == childName) return child;
  return nullptr;
}

// All three conditions count: an object that is inactive but sits elsewhere, or was renamed since
// its return, is not idle.
bool PoolingSystem::IsIdleInPool(const engine::GameObject* go) const {
  if (!go || go->activeSelf()) return false;
  engine::Transform* group = Group(go->name());
  return group && go->transform().parent() == group;
}

// ---- returns

void PoolingSystem::Pooling(engine::GameObject* target) {
  if (!target) {
    DebugUtil::DebugText("PoolingSystem: nothing to return");
    return;
  }
  target->SetActive(false);
  // Only objects with an AssetReleaser enter the release set; they stay in it until TakeIdle hands
  // them out again.
  if (target->GetComponent<AssetReleaser>())
    if (AssetManager* assets = AssetManager::Instance()) assets->Add(target);
  engine::Transform* groupParent = &transform();
  // A rectangle root marks a screen object, whose group goes under uiPoolTransform if that is set.
  // This matters only when the group is first made, since an existing one is reused wherever it
  // sits.
  if (dynamic_cast<engine::RectTransform*>(&target->transform()))
    if (engine::Transform* ui = uiPoolTransform.get()) groupParent = ui;
  engine::Transform* group = Group(target->name());
  if (!group) {
    engine::GameObject* made = engine::GameObject::Create(target->name());
    made->transform().SetParent(groupParent, false);
    group = &made->transform();
    // Recorded under the object's name at the time of return, the same text that Group looks up.
    _poolGroups[target->name()] = group;
  }
  // An object returned while still in its group, for example one taken but not moved, is not
  // parented again.
  if (target->transform().parent() != group) target->transform().SetParent(group, true);
}

bool PoolingSystem::MonsterPooling(engine::GameObject* target, Dev::MonsterType monsterType, Monster* monster) {
  if (!target || !monster) {
    DebugUtil::DebugText("PoolingSystem: MonsterPooling without a target or a monster");
    return false;
  }
  target->SetActive(false);
  // The hook also makes the monster forget its model, so the pointer returned here is the one left
  // to send it back with.
  engine::GameObject* model = detachMonsterModel ? detachMonsterModel(*monster) : nullptr;
  if (!model) {
    DebugUtil::DebugText("PoolingSystem: " + target->name() + " has no model animator", DebugUtil::LogType::Error);
    // The base is stored even without a model, so it is not lost to later spawns; false reports
    // only the missing model.
    ResetMonsterPosition(target, monsterType);
    return false;
  }
  // The model moves to its own group before the base is stored, so the next monster to use this
  // base can be given a different model.
  Pooling(model);
  DebugUtil::DebugText("PoolingSystem: model " + model->name() + " returned");
  ResetMonsterPosition(target, monsterType);
  return true;
}

void PoolingSystem::ResetMonsterPosition(engine::GameObject* target, Dev::MonsterType monsterType) {
  if (!target) return;
  // Indexing creates the type's list on its first return.
  auto& idle = MonsterBaseTr[monsterType];
  engine::Transform* base = &target->transform();
  engine::Transform* parent = monsterBasePools.get();
  // Falls back to this object when monsterBasePools is not set, so the base is still detached from
  // where it was in play.
  base->SetParent(parent ? parent : &transform(), true);
  // A base returned twice waits once: two spawns must never be handed the same base.
  if (std::none_of(idle.begin(), idle.end(), [base](const engine::Ref<engine::Transform>& r) { return r.get() == base; }))
    idle.emplace_back(base);
}

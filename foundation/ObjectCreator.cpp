/*
 * Turns text keys into placed game objects through PoolingSystem, and plays random sound effects.
 * The asynchronous routines share one pattern: they hand the pool a reporter, wait frame by frame
 * until it has written the result, then name, parent and place the object and pass it to the
 * callback, or pass null on failure. Cat actors come from an awaited task instead, and synchronous
 * effects go through CreateActive in the header. Sounds run on CoroutineRunner and depend on two
 * hooks that must be filled before anything can play.
 */
#include "foundation/ObjectCreator.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/assets/AssetSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "foundation/AssetManager.h"
#include "foundation/CachedYields.h"
#include "foundation/CoroutineRunner.h"
#include "foundation/FxManager.h"

namespace {
using Result = std::pair<bool, engine::Ref<engine::GameObject>>;  // reported, and the object (or none)

// The flag separates "not reported yet" from "reported without an object", which a null object
// alone could not tell apart. The pair is shared by the routine and the pool's callback, so a
// report that arrives after the routine was stopped still writes to live memory.
std::shared_ptr<Result> NewResult() { return std::make_shared<Result>(false, nullptr); }
PoolingSystem::ObjectCallback Reporter(const std::shared_ptr<Result>& result) {
  return [result](engine::GameObject* go) { *result = {true, go}; };
}

// An unfilled hook counts as switched off.
bool SfxSwitchOn() { return ObjectCreator::sfxSwitchOn && ObjectCreator::sfxSwitchOn(); }
}  // namespace

// ---- synchronous creation

void ObjectCreator::Place(engine::GameObject& go, std::string_view key, engine::Transform* parent, engine::Vector3 pos,
                          engine::Vector3 scale) {
  go.SetName(std::string(key));
  // The parent comes first because the local values below are relative to it. Set before it, they
  // would be recalculated as the parent change keeps the world placement.
  go.transform().SetParent(parent, true);
  go.transform().SetLocalPosition(pos);
  go.transform().SetLocalScale(scale);
}

void ObjectCreator::FxCreatorFromString(std::string_view name, engine::Transform* targetTransform, engine::Vector3 pos,
                                        engine::Vector3 scale) {
  PoolingSystem* pools = PoolingSystem::Instance();
  // Without a pool the object is null and CreateActive returns at once. The type is spelled out
  // because the empty action gives the compiler nothing to deduce it from.
  CreateActive<engine::GameObject>(pools ? pools->FxGameObjectsInstantiate(name) : nullptr, name, targetTransform, pos,
                                   scale, {});
}

std::string ObjectCreator::TypeName(const std::type_info& type) {
  int status = 0;
  // The demangler returns a buffer from malloc, so it must be released with free, not delete.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  // When demangling fails the raw name is used, so the error text still names something. A class
  // Foo has the raw name "3Foo" and comes back as "Foo".
  return status == 0 && demangled ? demangled.get() : type.name();
}

// ---- asynchronous creation

engine::Routine ObjectCreator::CreatorFromStringReturnGoCoroutine(std::string keyName,
                                                                  engine::Ref<engine::Transform> targetTransform,
                                                                  engine::Ref<engine::Transform> rotate,
                                                                  engine::Vector3 pos, engine::Vector3 scale,
                                                                  ObjectCallback callback) {
  PoolingSystem* pools = PoolingSystem::Instance();
  // Each way this routine can finish reports through the callback once, with null here, so a
  // caller waiting for the answer is not left hanging.
  if (keyName.empty() || !pools) {
    if (callback) callback(nullptr);
    co_return;
  }
  auto result = NewResult();
  // The pool may report before this call returns, in which case the loop below ends without
  // waiting a frame.
  pools->GameObjectsInstantiateCoroutine(keyName, Reporter(result));
  while (!result->first) co_await engine::WaitForEndOfFrame{};
  engine::GameObject* go = result->second.get();
  if (!go) {
    if (callback) callback(nullptr);
    co_return;
  }
  go->SetName(keyName);
  go->transform().SetParent(targetTransform.get(), true);
  go->transform().SetLocalPosition(pos);
  engine::Transform* turn = rotate.get();
  // Without a transform to copy, the rotation is reset to identity, so an object reused from the
  // pool does not keep the turn of its last use.
  go->transform().SetRotation(turn ? turn->rotation() : engine::Quaternion::identity());
  go->transform().SetLocalScale(scale);
  go->SetActive(false);
  if (callback) callback(go);
  // The object has already been handed over; the routine itself finishes one frame later, which
  // matters to callers that await it.
  co_await engine::WaitForNextFrame{};
}

engine::Routine ObjectCreator::FxCreatorFromStringReturnGoCoroutine(engine::Ref<FxManager> fxManager,
                                                                    Dev::PetFxType petFxType,
                                                                    engine::Ref<engine::Transform> targetTransform,
                                                                    engine::Ref<engine::Transform> rotate,
                                                                    engine::Vector3 pos, engine::Vector3 scale,
                                                                    ObjectCallback callback) {
  if (!fxManager) {
    if (callback) callback(nullptr);
    co_return;
  }
  // Key and delay are read before the wait, the position offset after it. A kind the switch does
  // not list leaves the key empty and ends in the failure branch below; cast has no delay of its
  // own.
  std::string key;
  float delay = 0;
  switch (petFxType) {
    case Dev::PetFxType::atk: key = fxManager->atkFxKey; delay = fxManager->atkFxDelayTime; break;
    case Dev::PetFxType::cast: key = fxManager->castFxKey; break;
    case Dev::PetFxType::projectile: key = fxManager->projectileFxKey; delay = fxManager->projectileFxDelayTime; break;
    case Dev::PetFxType::atk_Hit: key = fxManager->atkHitFxKey; delay = fxManager->atkHitFxDelayTime; break;
  }
  if (delay != 0) co_await CachedYields::WaitForSeconds(delay);
  // The pools are looked up after the delay and the settings are checked again, because either can
  // be gone by the time the wait ends.
  PoolingSystem* pools = PoolingSystem::Instance();
  if (key.empty() || !pools || !fxManager) {
    if (callback) callback(nullptr);
    co_return;
  }
  auto result = NewResult();
  pools->PetFxGameObjectsInstantiateCoroutine(fxManager, petFxType, Reporter(result));
  while (!result->first) co_await engine::WaitForEndOfFrame{};
  engine::GameObject* go = result->second.get();
  // The settings are needed once more for the offset, so losing them during the load counts as
  // failure even if the object arrived.
  if (!go || !fxManager) {
    if (callback) callback(nullptr);
    co_return;
  }
  // Cast effects have an offset of their own, the other kinds share one. With pos (0, 1, 0) and an
  // offset of (0, 0.5, 0) the effect sits at local (0, 1.5, 0).
  const engine::Vector3 offset =
      petFxType == Dev::PetFxType::cast ? fxManager->castFx_Position_offset : fxManager->offset;
  go->SetName(key);
  go->transform().SetParent(targetTransform.get(), true);
  go->transform().SetLocalPosition(pos + offset);
  // With no transform to copy, the rotation is left as it is, unlike in
  // CreatorFromStringReturnGoCoroutine, which resets it.
  if (engine::Transform* turn = rotate.get()) go->transform().SetRotation(turn->rotation());
  go->transform().SetLocalScale(scale);
  go->SetActive(false);
  if (callback) callback(go);
  co_await engine::WaitForNextFrame{};
}

engine::Routine ObjectCreator::CreateMonster3DModel(int /*mobNum*/, Dev::MonsterType monsterType, std::string keyName,
                                                    engine::Ref<engine::Transform> targetTransform,
                                                    engine::Vector3 /*vector3*/, engine::Vector3 eulerRotate,
                                                    engine::Vector3 pos, engine::Vector3 /*scale*/,
                                                    ObjectCallback callback) {
  PoolingSystem* pools = PoolingSystem::Instance();
  if (!pools) {
    if (callback) callback(nullptr);
    co_return;
  }
  auto result = NewResult();
  pools->CreateMonster3DModel(keyName, monsterType, Reporter(result));
  while (!result->first) co_await engine::WaitForEndOfFrame{};
  engine::GameObject* go = result->second.get();
  if (!go) {
    DebugUtil::DebugText("ObjectCreator: no monster model " + keyName);
    if (callback) callback(nullptr);
    co_return;
  }
  go->SetName(keyName);
  go->transform().SetParent(targetTransform.get(), true);
  go->transform().SetLocalPosition(pos);
  // The angles are relative to the parent, while CreateMonsterBase sets a world rotation from its
  // angles. The scale is not touched here, so the model keeps the one it arrived with.
  go->transform().SetLocalRotation(engine::Quaternion::Euler(eulerRotate));
  go->SetActive(false);
  if (callback) callback(go);
}

engine::Task<engine::GameObject*> ObjectCreator::PetCreatorFromStringReturnGo(
    std::string name, engine::Ref<engine::Transform> targetTransform, engine::Vector3 pos, engine::Vector3 scale) {
  engine::GameObject* go = co_await PoolingSystem::PetGameObjectsInstantiate(name);
  if (!go) {
    DebugUtil::DebugText("ObjectCreator: no cat actor " + name);
    co_return nullptr;
  }
  // Placing before activating means the actor is already in position when it first becomes active.
  // The parent is looked up only now, after the load.
  Place(*go, name, targetTransform.get(), pos, scale);
  go->SetActive(true);
  co_return go;
}

// ---- sound

void ObjectCreator::PlaySound(std::vector<std::string> soundNames, float delayTime) {
  // Checked before the runner is touched, so no routine is started when sound is off or the list
  // is empty.
  if (!SfxSwitchOn() || soundNames.empty()) return;
  CoroutineRunner::Instance()->RunCoroutine(IePlaySound(std::move(soundNames), delayTime));
}

engine::Routine ObjectCreator::IePlaySound(std::vector<std::string> soundNames, float delayTime) {
  if (!SfxSwitchOn() || soundNames.empty()) co_return;
  // Relies on Range leaving out its upper bound: three names give index 0, 1 or 2. The reference
  // stays valid across the waits because the list is a by-value parameter, which lives in the
  // coroutine's frame.
  const std::string& name =
      soundNames[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(soundNames.size())))];
  if (delayTime > 0) co_await engine::WaitForSeconds(delayTime);
  // The name "click" becomes "Assets/Sound/click.wav", so names are passed without folder or
  // extension.
  const std::string address = "Assets/Sound/" + name + ".wav";
  engine::Log::Info("생성된 키: " + address);

  if (!playSfxAddress) co_return;
  engine::Routine play = playSfxAddress(address, 0.5f);
  co_await play;
}

/*
 * Times an object's return to its pool and runs the side effects tied to it. OnEnable picks a
 * routine by poolingType, and the timed routines end either in SetPooling, which raises the side
 * effects first, or directly in PoolingSystem::Pooling, which skips them. Since OnEnable starts
 * the wait, an object reused from the pool gets a fresh one each time it is activated.
 */
#include "foundation/Pooling.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/DataSoManager.h"
#include "foundation/DebugUtil.h"
#include "foundation/EventManager.h"
#include "foundation/PoolingSystem.h"

void Pooling::Awake() { SetEvent(); }

void Pooling::SetEvent() {
  // An existing closeEvent means the object already listens. Without a bus closeEvent stays empty,
  // so a later call can still subscribe.
  if (poolingDirectoryType != PoolingDirectoryType::UI || closeEvent) return;
  EventManager* bus = EventManager::Instance();
  if (!bus) return;
  closeEvent = bus->CloseUi.AddListener(this, [this] {
    // The subscription outlasts the return to the pool, so an idle object has to ignore CloseUi or
    // its side effects would run again.
    if (gameObject()->activeInHierarchy()) SetPooling();
  });
}

void Pooling::OnEnable() {
  switch (poolingType) {
    case PoolingType::ReceiveType:
    case PoolingType::StageTransition:
      break;
    case PoolingType::Self:
      StopAllCoroutines();  // a pending return restarts with each enable
      StartCoroutine(isPoolingSlider ? IeSliderPooling() : IeSelfPooling());
      break;
    case PoolingType::Destroy:
      engine::GameObject::Destroy(gameObject());
      break;
    case PoolingType::Unscale:
      StartCoroutine(IeUnscalePooling());
      break;
    case PoolingType::FirstChildToProcess:
      StartCoroutine(IeChildPooling());
      break;
  }
}

engine::Routine Pooling::IeSelfPooling() {
  co_await engine::WaitForSeconds(nextActTime);
  // The extra frame keeps the object out for at least one frame more than the wait itself.
  co_await engine::WaitForNextFrame{};
  SetPooling();
}

engine::Routine Pooling::IeSliderPooling() {
  if (engine::Slider* slider = poolingSlider.get()) slider->SetValue(1);
  float t = 0;
  // With nextActTime 2 the slider shows 0.75 once t reaches 0.5. A nextActTime of 0 skips the
  // loop, and with it the division by zero.
  while (t < nextActTime) {
    t += engine::Time::deltaTime();
    if (engine::Slider* slider = poolingSlider.get()) slider->SetValue(1 - t / nextActTime);
    co_await engine::WaitForNextFrame{};
  }
  SetPooling();
}

engine::Routine Pooling::IeUnscalePooling() {
  co_await engine::WaitForSecondsRealtime(nextActTime);
  // Goes to the pools directly, because SetPooling would also run the side effects.
  if (PoolingSystem* pools = PoolingSystem::Instance()) pools->Pooling(gameObject());
}

engine::Routine Pooling::IeChildPooling() {
  co_await engine::WaitForSecondsRealtime(nextActTime);
  if (engine::Transform* parent = childTran.get()) {
    // A snapshot: each return moves its child out of childTran, and a child that cannot return must not
    // keep the loop going.
    std::vector<engine::Ref<engine::Transform>> children(parent->children().begin(), parent->children().end());
    for (const auto& ref : children) {
      engine::Transform* child = ref.get();
      // An earlier child's return may have destroyed this one or moved it elsewhere.
      if (!child || child->parent() != parent) continue;
      if (auto* pooling = child->gameObject()->GetComponent<Pooling>()) {
        // Children return through their own SetPooling, so their side effects run; the container's
        // own do not.
        pooling->SetPooling();
      } else {
        engine::Log::Error("Pooling: \"" + child->gameObject()->name() + "\" under \"" + parent->gameObject()->name() +
                           "\" has no Pooling component; detached");
        child->SetParent(nullptr);
      }
    }
  }
  if (PoolingSystem* pools = PoolingSystem::Instance()) pools->Pooling(gameObject());
}

// The side effects come before the return, so listeners are called before the object is
// deactivated and moved to its group.
void Pooling::SetPooling() {
  if (statInit)
    if (DataSoManager* data = DataSoManager::Load(DataSoManager::kPath); data && DataSoManager::initStatData)
      DataSoManager::initStatData(*data->StatData);
  EventManager* bus = EventManager::Instance();
  if (missionUpdate && bus) bus->onMissionReceived.Invoke();
  if (isRedDotCheck && bus) bus->RedDot.Invoke(redDotType, redDotState && redDotState(redDotType));
  if (PoolingSystem* pools = PoolingSystem::Instance()) pools->Pooling(gameObject());
}

// Passes on the pools' result, so false can also mean that the monster had no model although its
// base was stored.
bool Pooling::SetMonsterPooling(int /*num*/, Dev::MonsterType monsterType, Monster* monster) {
  if (!monster) {
    DebugUtil::DebugText("monster is null in SetMonsterPooling");
    return false;
  }
  PoolingSystem* pools = PoolingSystem::Instance();
  return pools && pools->MonsterPooling(gameObject(), monsterType, monster);
}

// Works whatever poolingType is, and still waits nextActTime before the first child returns.
void Pooling::SetChildPooling() { StartCoroutine(IeChildPooling()); }

void Pooling::SetDestroy() { engine::GameObject::Destroy(gameObject()); }

// Looks only at direct children of childTran, as the return does: a container "Box" holding a bare
// "Item" yields "Box/Item".
std::vector<std::string> Pooling::ChildrenWithoutPooling(const engine::GameObject& root) {
  std::vector<std::string> missing;
  for (const Pooling* pooling : root.GetComponentsInChildren<Pooling>(true)) {
    const engine::Transform* parent = pooling->childTran.get();
    if (pooling->poolingType != PoolingType::FirstChildToProcess || !parent) continue;
    for (const engine::Transform* child : parent->children())
      if (!child->gameObject()->GetComponent<Pooling>())
        missing.push_back(pooling->gameObject()->name() + "/" + child->gameObject()->name());
  }
  return missing;
}

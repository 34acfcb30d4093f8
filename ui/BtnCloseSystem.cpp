/*
 * Closes a screen in two phases, both run by SetBtn. The container's children are handled first,
 * from a list taken before anything is changed, and the target object follows. The phases read
 * separate enums, so children can be destroyed while their screen goes back to a pool.
 */
#include "ui/BtnCloseSystem.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "foundation/Pooling.h"
#include "foundation/PoolingSystem.h"

namespace {
// Copies the children into a list of references, because SetPooling and SetParent can change the
// container's own list during the loop. A reference whose object is gone reads as null, so callers
// test each one.
std::vector<engine::Ref<engine::GameObject>> ChildrenOf(const engine::Transform& container) {
  std::vector<engine::Ref<engine::GameObject>> children;
  for (engine::Transform* child : container.children()) children.emplace_back(child->gameObject());
  return children;
}
}  // namespace

void BtnCloseSystem::SetBtn() {
  engine::Transform* target = targetTran.get();
  engine::Transform* container = childTran.get();
  if (hasChild && container) {
    switch (childCloseType) {
      case ChildCloseType::Destroy:
        for (const auto& ref : ChildrenOf(*container)) {
          if (PoolingSystem* pools = PoolingSystem::Instance(); pools && target)
            pools->poolDic.erase(target->gameObject()->name());
          if (engine::GameObject* child = ref.get()) engine::GameObject::Destroy(child);
        }
        break;
      case ChildCloseType::Pooling:
        // One pass over the children present now: each one leaves the container on its way back.
        for (const auto& ref : ChildrenOf(*container)) {
          engine::GameObject* child = ref.get();
          if (!child) continue;
          if (::Pooling* back = child->GetComponent<::Pooling>()) back->SetPooling();
          // Tests the parent, not the component, so this also catches a child whose SetPooling
          // left it in the container.
          if (child->transform().parent() == container) {
            // No way back to a pool: taken out of the container so the screen still empties.
            engine::Log::Error("BtnCloseSystem: " + child->name() + " has no pool to return to");
            child->SetActive(false);
            child->transform().SetParent(nullptr);
          }
        }
        break;
      case ChildCloseType::Hide:
        break;
    }
  }
  // The children are already closed here, so a missing target skips only the second phase.
  if (!target) return;
  switch (closeType) {
    case CloseType::Pooling:
      if (::Pooling* back = target->gameObject()->GetComponent<::Pooling>()) back->SetPooling();
      break;
    case CloseType::Destroy:
      engine::GameObject::Destroy(target->gameObject());
      break;
    case CloseType::Hide:
      break;
  }
}

#pragma once
// Small helpers over the asset system's instances by address.
//
//   StartCoroutine(AssetUtil::InstantiateAndGet<UpdateNewsPopup>("UpdateNewsPopup", canvas, std::nullopt,
//                                                                onOpen, onFail));

#include <functional>
#include <optional>
#include <string>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

class AssetUtil {
 public:
  // Instantiates `addressKey` under `parent` at `position` (the origin when absent) with no rotation and waits
  // for it; onSuccess gets the object, onFail a text naming the key (also written to the log as an error).
  static engine::Routine InstantiateGO(std::string addressKey, engine::Ref<engine::Transform> parent,
                                       std::optional<engine::Vector3> position,
                                       std::function<void(engine::GameObject*)> onSuccess,
                                       std::function<void(const std::string&)> onFail);

  // InstantiateGO, then hands over the object's T; an object without one stays and onFail is told so.
  template <class T>
  static engine::Routine InstantiateAndGet(std::string addressKey, engine::Ref<engine::Transform> parent,
                                           std::optional<engine::Vector3> position, std::function<void(T*)> onSuccess,
                                           std::function<void(const std::string&)> onFail);

  static void SafeRelease(engine::GameObject* instance);  // gives an asset-system instance back; none is fine

  static std::string ClassName(const std::type_info& type);  // a readable class name for messages
};

// ---- template bodies

template <class T>
engine::Routine AssetUtil::InstantiateAndGet(std::string addressKey, engine::Ref<engine::Transform> parent,
                                             std::optional<engine::Vector3> position,
                                             std::function<void(T*)> onSuccess,
                                             std::function<void(const std::string&)> onFail) {
  engine::Ref<engine::GameObject> made;
  bool failed = false;
  co_await InstantiateGO(
      addressKey, parent, position, [&made](engine::GameObject* go) { made = go; },
      [&failed, &onFail](const std::string& error) {
        failed = true;
        if (onFail) onFail(error);
      });
  if (failed) co_return;
  engine::GameObject* go = made.get();
  if (!go) co_return;
  T* component = go->GetComponent<T>();
  if (!component) {
    const std::string className = ClassName(typeid(T));
    if (onFail) onFail("'" + addressKey + "'에 " + className + " 컴포넌트가 없습니다.");
    engine::Log::Warning("AssetUtil: \"" + addressKey + "\" has no " + className + " component");
    co_return;
  }
  if (onSuccess) onSuccess(component);
}

/*
 * Turns an asynchronous instantiation into one of two callbacks and gives instances back.
 * InstantiateGO funnels its failures into one check of the resulting object, so a missing asset
 * system and a failed operation are reported alike. InstantiateAndGet builds on it and takes
 * readable type names from ClassName.
 */
#include "foundation/AssetUtil.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/assets/AssetSystem.h"

engine::Routine AssetUtil::InstantiateGO(std::string addressKey, engine::Ref<engine::Transform> parent,
                                         std::optional<engine::Vector3> position,
                                         std::function<void(engine::GameObject*)> onSuccess,
                                         std::function<void(const std::string&)> onFail) {
  engine::AssetSystem* assets = engine::AssetSystem::current();
  std::shared_ptr<engine::InstantiateOperation> op;
  if (assets) {
    op = assets->InstantiateAsync(addressKey, parent.get(), position.value_or(engine::Vector3::zero()),
                                  engine::Quaternion::identity());
    co_await op;
  }
  engine::GameObject* go = op && op->succeeded() ? op->result() : nullptr;
  if (!go) {
    // Without an asset system op is null, so assets is tested before op->error() is read.
    const std::string why = !assets ? "no asset system" : op->error();
    engine::Log::Error("AssetUtil: failed to instantiate \"" + addressKey + "\": " + why);
    if (onFail) onFail("Failed to instantiate '" + addressKey + "': " + why);
    co_return;
  }
  if (onSuccess) onSuccess(go);
}

void AssetUtil::SafeRelease(engine::GameObject* instance) {
  if (!instance) return;
  if (engine::AssetSystem* assets = engine::AssetSystem::current()) assets->ReleaseInstance(instance);
}

std::string AssetUtil::ClassName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   std::free);
  // "15UpdateNewsPopup" becomes "UpdateNewsPopup"; a name that cannot be demangled is returned
  // raw.
  return status == 0 && demangled ? demangled.get() : type.name();
}

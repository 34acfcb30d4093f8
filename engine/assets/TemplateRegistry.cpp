/*
 * Keeps one process-wide map from name to factory and builds objects from it. A plain template can
 * be instantiated once registered, while a data template first needs its parsed file handed over
 * through SetData. The map has no lock, so calls must not overlap between threads.
 */
#include "engine/assets/TemplateRegistry.h"

#include <map>

#include "engine/base/Log.h"

namespace engine {

namespace {
// Each Register overload fills one of the two factories and leaves the other empty, which is how
// Instantiate tells the kinds apart.
struct Template {
  TemplateFactory plain;
  DataTemplateFactory withData;
  std::string dataAddress;
  std::optional<nlohmann::json> data;
};

// A local static is built on first use, so registering from another file's static initialiser
// works in any order. std::less<> lets find take a string_view without making a string.
std::map<std::string, Template, std::less<>>& Templates() {
  static std::map<std::string, Template, std::less<>> templates;
  return templates;
}
}  // namespace

void TemplateRegistry::Register(std::string name, TemplateFactory factory) {
  Templates()[std::move(name)] = Template{std::move(factory), {}, {}, {}};
}

void TemplateRegistry::Register(std::string name, std::string dataAddress, DataTemplateFactory factory) {
  // The whole entry is replaced, so data set earlier is dropped and SetData must be called again.
  Templates()[std::move(name)] = Template{{}, std::move(factory), std::move(dataAddress), {}};
}

void TemplateRegistry::Unregister(std::string_view name) {
  auto it = Templates().find(name);
  if (it != Templates().end()) Templates().erase(it);
}

bool TemplateRegistry::Contains(std::string_view name) { return Templates().find(name) != Templates().end(); }

const std::string* TemplateRegistry::DataAddressOf(std::string_view name) {
  auto it = Templates().find(name);
  // The pointer leads into the map entry: it survives other registrations but not Unregister of
  // this name.
  return it == Templates().end() || it->second.dataAddress.empty() ? nullptr : &it->second.dataAddress;
}

bool TemplateRegistry::HasData(std::string_view name) {
  auto it = Templates().find(name);
  return it != Templates().end() && (it->second.dataAddress.empty() || it->second.data.has_value());
}

void TemplateRegistry::SetData(std::string_view name, nlohmann::json data) {
  auto it = Templates().find(name);
  if (it != Templates().end()) it->second.data = std::move(data);
}

GameObject* TemplateRegistry::Instantiate(std::string_view name, Transform* parent, std::optional<Vector3> position,
                                          Quaternion rotation) {
  auto it = Templates().find(name);
  if (it == Templates().end()) {
    Log::Error("No template named \"" + std::string(name) + "\"");
    return nullptr;
  }
  // The factory runs from inside this entry, so it must not unregister or replace its own name.
  const Template& t = it->second;
  GameObject* go = nullptr;
  if (t.plain) {
    go = t.plain(parent);
  } else if (t.data) {
    go = t.withData(parent, *t.data);
  } else {
    Log::Error("Template \"" + std::string(name) + "\" needs \"" + t.dataAddress + "\", which is not loaded");
    return nullptr;
  }
  if (!go) {
    Log::Error("Template \"" + std::string(name) + "\" built nothing");
    return nullptr;
  }
  go->SetName(std::string(name));
  // Covers a factory that did not attach its object to the given parent. It comes before the
  // position and rotation, which are set under the final parent.
  if (go->transform().parent() != parent) go->transform().SetParent(parent, false);
  go->transform().SetPosition(position.value_or(Vector3{}));
  go->transform().SetRotation(rotation);
  return go;
}

void TemplateRegistry::Release(GameObject* instance) {
  if (instance) GameObject::Destroy(instance);
}

}  // namespace engine

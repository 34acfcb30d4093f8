#pragma once
// Templates: what an editor would have made (popups, actors, effects) is built in code and registered by
// name from the feature's own folder; instantiating a name runs its factory. A template whose editor values
// live in a content file names that file's address; its factory receives the parsed file.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

using TemplateFactory = std::function<GameObject*(Transform* parent)>;  // builds one instance under parent
using DataTemplateFactory = std::function<GameObject*(Transform* parent, const nlohmann::json& data)>;

class TemplateRegistry {
 public:
  static void Register(std::string name, TemplateFactory factory);  // replaces an earlier one of that name
  static void Register(std::string name, std::string dataAddress, DataTemplateFactory factory);
  static void Unregister(std::string_view name);
  static bool Contains(std::string_view name);
  static const std::string* DataAddressOf(std::string_view name);  // null when it needs no content file
  static bool HasData(std::string_view name);                        // no file needed, or it is loaded

  // An active instance named `name` under `parent` (world position and rotation, the origin and no rotation
  // by default); null, with an error line, for an unknown name or a template whose data is not loaded yet.
  static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr,
                                 std::optional<Vector3> position = std::nullopt,
                                 Quaternion rotation = Quaternion::identity());
  // Keeps a data template's parsed file for later instances (the asset system calls it after loading).
  static void SetData(std::string_view name, nlohmann::json data);
  static void Release(GameObject* instance);  // destroys it at the end of the frame
};

}  // namespace engine

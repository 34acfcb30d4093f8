#pragma once
// The game's pool holder, built into the application at "Data/PoolSO". Each game folder's registration adds
// the names of the templates it registers to its lists; the bootstrap loads it and calls Initialization.

#include <functional>
#include <string>
#include <string_view>

#include "foundation/PoolSO.h"

namespace engine {
class GameObject;
}

class PoolSoManager : public PoolSO {
 public:
  static constexpr std::string_view kPath = "Data/PoolSO";
  static PoolSoManager* Load(std::string_view path);  // the holder at that path; none for any other path

  // Registers a screen-object template (a rectangle root built inactive, so every field is set before its
  // components first wake) and lists its name in the general list once.
  static void RegisterUiTemplate(const std::string& name, std::function<void(engine::GameObject&)> build);
};

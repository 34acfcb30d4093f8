#include "foundation/SceneSteps.h"

#include <map>
#include <vector>

namespace {
std::map<std::string, std::vector<SceneSteps::Step>, std::less<>>& Steps() {
  static std::map<std::string, std::vector<SceneSteps::Step>, std::less<>> steps;
  return steps;
}
}  // namespace

void SceneSteps::Add(std::string scene, Step step) { Steps()[std::move(scene)].push_back(std::move(step)); }

void SceneSteps::Install() {
  for (const auto& [name, steps] : Steps()) {
    // A copy of the steps: a later Clear or Add does not change a scene already installed.
    engine::SceneManager::RegisterBuilder(name, [steps = steps](engine::Scene& scene) {
      for (const Step& step : steps) step(scene);
    });
  }
}

void SceneSteps::Clear() { Steps().clear(); }

int SceneSteps::StepCount(std::string_view scene) {
  auto it = Steps().find(scene);
  return it == Steps().end() ? 0 : static_cast<int>(it->second.size());
}

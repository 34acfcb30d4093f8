// What every visit of the headless player asks before it taps: is a normal stage being played, and is the
// button in sight.

#include "app/idlecats/Autoplay.h"

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "foundation/Admin.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"

namespace autoplay {

bool PlayingNormally() {
  const StageManager* stages = StageManager::Instance();
  const StageFlowManager* flow = StageFlowManager::Instance();
  const Admin* admin = Admin::Instance();
  return stages && flow && admin && admin->isFirstStartCompleted && Dev::IsPlay && !flow->IsProcessingFlow() &&
         stages->CurrentStageType() == Dev::StageType::Normal && !engine::SceneManager::GetSceneByName("Loading");
}

bool Reachable(const engine::Component& button) {
  const auto* rect = dynamic_cast<const engine::RectTransform*>(&button.transform());
  const engine::GameObject* hit = rect ? engine::EventSystem::ObjectAt(engine::EventSystem::ScreenCenterOf(*rect)) : nullptr;
  for (const engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (t == &button.transform()) return true;
  return false;
}

}  // namespace autoplay

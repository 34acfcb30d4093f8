#include "ui/CanvasSystem.h"

#include "foundation/PoolingSystem.h"

void CanvasSystem::Awake() { Singleton<CanvasSystem>::Awake(); }

// ---- what foundation asks of the canvases: the main canvas its pools make new screen objects under
namespace {
[[maybe_unused]] const bool kServesFoundation = (PoolingSystem::uiCanvas = []() -> engine::Transform* {
  const CanvasSystem* canvases = CanvasSystem::Instance();
  return canvases ? canvases->canvas.get() : nullptr;
}, true);
}  // namespace

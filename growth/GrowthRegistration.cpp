#include "growth/GrowthRegistration.h"

#include "foundation/SceneSteps.h"
#include "growth/ClassManager.h"
#include "growth/ClassUp.h"
#include "ui/CanvasSystem.h"
#include "growth/CostumeManager.h"
#include "growth/EquipManager.h"
#include "growth/EvolveManager.h"
#include "growth/GrowthPanel.h"
#include "growth/LvManager.h"
#include "growth/RingManager.h"
#include "growth/UpgradeManager.h"

void RegisterGrowth() {
  SceneSteps::AddManager<UpgradeManager>("Game", "UpgradeManager");
  SceneSteps::AddManager<CostumeManager>("Game", "CostumeManager");
  SceneSteps::AddManager<EquipManager>("Game", "EquipManager");
  SceneSteps::AddManager<RingManager>("Game", "RingManager");
  SceneSteps::AddManager<ClassManager>("Game", "ClassManager");
  SceneSteps::AddManager<EvolveManager>("Game", "EvolveManager");
  SceneSteps::AddManager<LvManager>("Game", "LvManager");
  GrowthPanel::RegisterTemplate();
  // ---- class options: the class screen and its button on the game screen the interface shell has built
  ClassUp::RegisterTemplate();
  SceneSteps::Add("Game", [](engine::Scene&) {
    if (CanvasSystem* canvases = CanvasSystem::Instance()) ClassUp::BuildHudButton(canvases->canvas.get());
  });
  // ----
}

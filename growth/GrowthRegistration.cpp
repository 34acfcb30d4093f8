/*
 * Hooks character growth into the run report, the "Game" scene and the screen templates. The
 * report entries are lambdas that look their manager up when called, so an entry asked for before
 * its manager exists gives 0 or an empty value. The managers and the HUD step are handed to
 * SceneSteps for "Game", while the upgrade screen's template is registered during the call itself.
 */
#include "growth/GrowthRegistration.h"

#include <optional>

#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/RunReport.h"
#include "foundation/SceneSteps.h"
#include "growth/AngelRing.h"
#include "growth/ClassManager.h"
#include "growth/ClassUp.h"
#include "ui/CanvasSystem.h"
#include "growth/CostumeManager.h"
#include "growth/EquipManager.h"
#include "growth/EquipScreens.h"
#include "growth/EvolveManager.h"
#include "growth/LvManager.h"
#include "growth/PopUp_Full_Upgrade.h"
#include "growth/RingManager.h"
#include "growth/UpgradeManager.h"

void RegisterGrowth() {
  // ---- the run report: the level, the stat levels bought and the hero's attack they give (the last two
  // only once the upgrades are there)
  RunReport::Add("level", [] {
    const LvManager* level = LvManager::Instance();
    return RunReport::Json(level ? level->Lv : 0);
  });
  // Levels start at 1, so each row counts Lv - 1: rows at levels 1, 4 and 11 give 0 + 3 + 10 = 13
  // levels bought.
  RunReport::Add("growth", [] {
    const UpgradeManager* upgrades = UpgradeManager::Instance();
    if (!upgrades) return RunReport::Json();
    int bought = 0;
    for (const GrowthData& growth : upgrades->growthDatas) bought += growth.Lv - 1;
    return RunReport::Json(bought);
  });
  RunReport::Add("evolve_levels", [] {
    const EvolveManager* evolves = EvolveManager::Instance();
    return evolves ? RunReport::Json(evolves->LevelsBought()) : RunReport::Json();
  });
  // Until isInit is set the entry stays empty, so a ring type not yet loaded is not reported as a
  // real one.
  RunReport::Add("ring", [] {
    const RingManager* rings = RingManager::Instance();
    return rings && rings->isInit ? RunReport::Json(static_cast<int>(rings->ringType)) : RunReport::Json();
  });
  RunReport::Add("stone_levels", [] {
    const RingManager* rings = RingManager::Instance();
    return rings && rings->isInit ? RunReport::Json(rings->StoneLevels()) : RunReport::Json();
  });
  RunReport::Add("angel_firings", [] {
    const RingManager* rings = RingManager::Instance();
    const AngelRing* ring = rings ? rings->angelRing.get() : nullptr;
    return RunReport::Json(ring ? ring->firings : 0);
  });
  // Shared by both lambdas of "atk" below. They capture it by copy, because this local is gone
  // once RegisterGrowth returns.
  auto attack = [] {
    const DataSoManager* data = DataSoManager::Load(DataSoManager::kPath);
    return data ? std::optional(data->StatData->atkData.GetDefaultAtk()) : std::nullopt;
  };
  // The first lambda gives the number, the second the text. Without the upgrades the text is
  // empty; with the upgrades but no stat data it is "-".
  RunReport::Add(
      "atk",
      [attack] {
        const auto atk = UpgradeManager::Instance() ? attack() : std::nullopt;
        return atk ? RunReport::Number(*atk) : RunReport::Json();
      },
      [attack] {
        if (!UpgradeManager::Instance()) return std::string();
        const auto atk = attack();
        return atk ? FormatHelper::Format(*atk, 2, true) : std::string("-");
      });
  SceneSteps::AddManager<UpgradeManager>("Game", "UpgradeManager");
  SceneSteps::AddManager<CostumeManager>("Game", "CostumeManager");
  SceneSteps::AddManager<EquipManager>("Game", "EquipManager");
  SceneSteps::AddManager<RingManager>("Game", "RingManager");
  SceneSteps::AddManager<ClassManager>("Game", "ClassManager");
  SceneSteps::AddManager<EvolveManager>("Game", "EvolveManager");
  SceneSteps::AddManager<LvManager>("Game", "LvManager");
  PopUp_Full_Upgrade::RegisterTemplate();
  // ---- the equipment menu, the detail popup and the new-item window
  EquipSprites::Fill();
  RegisterEquipScreens();
  // ---- class options: the class tab's button on the game screen the interface shell has built
  SceneSteps::Add("Game", [](engine::Scene&) {
    // Looked up when the step runs; without a canvas system both HUD parts are left out.
    if (CanvasSystem* canvases = CanvasSystem::Instance()) {
      ClassUp::BuildHudButton(canvases->canvas.get());
      AngelRing::BuildHud(canvases->canvas.get());
    }
  });
  // ----
}

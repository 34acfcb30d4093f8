#include "economy/EconomyRegistration.h"

#include "economy/AdManager.h"
#include "economy/AdmobManager.h"
#include "economy/Banners.h"
#include "economy/GachaManager.h"
#include "economy/PopUp_Full_Gacha.h"
#include "economy/PopUp_Full_Shop.h"
#include "economy/Popup_Ad.h"
#include "economy/Roulettes.h"
#include "economy/ShopManager.h"
#include "economy/ShopPurchase.h"
#include "economy/SlotMachineManager.h"
#include "economy/SlotMachinePanel.h"
#include "economy/StorePurchase.h"
#include "foundation/PoolSoManager.h"
#include "foundation/RunReport.h"
#include "foundation/SceneSteps.h"
#include "ui/CanvasSystem.h"

void RegisterEconomy() {
  SceneSteps::AddManager<ShopManager>("Game", "ShopManager");
  SceneSteps::AddManager<StorePurchase>("Game", "StorePurchase");
  SceneSteps::AddManager<AdManager>("Game", "AdManager");
  SceneSteps::AddManager<GachaManager>("Game", "GachaManager");
  SceneSteps::AddManager<SlotMachineManager>("Game", "SlotMachineManager");
  // ---- the slot machine's panel on the game screen the interface shell has built
  SceneSteps::Add("Game", [](engine::Scene&) {
    if (CanvasSystem* canvases = CanvasSystem::Instance()) SlotMachinePanel::Build(canvases->canvas.get());
  });
  PoolSoManager::RegisterUiTemplate(Popup_Ad::kTemplate, &Popup_Ad::Build);
  PoolSoManager::RegisterUiTemplate(Popup_full_Buff::kTemplate, &Popup_full_Buff::Build);
  PopUp_Full_Gacha::Register();
  PopUp_Full_Shop::Register();
  RegisterBanners();
  RegisterRoulettes();  // ---- the roulette menu and the ad wheel
  // ---- the run report: ads watched to their reward (not on the minute line)
  RunReport::Add("ads_watched", [] { return RunReport::Json(AdUtil::adsWatched); }, [] { return std::string(); });
  // ---- the run report: slot-machine spins (not on the minute line)
  RunReport::Add(
      "spins",
      [] {
        const SlotMachineManager* machine = SlotMachineManager::Instance();
        return machine ? RunReport::Json(machine->spins) : RunReport::Json();
      },
      [] { return std::string(); });
  // ---- products bought this run (not on the minute line)
  ShopPurchase::bought = 0;
  RunReport::Add("purchases", [] { return RunReport::Json(ShopPurchase::bought); }, [] { return std::string(); });
  // ---- items the draw buttons gave (not on the minute line)
  GachaManager::itemsDrawn = 0;
  RunReport::Add("draws", [] { return RunReport::Json(GachaManager::itemsDrawn); }, [] { return std::string(); });
}

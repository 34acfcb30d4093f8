#include "economy/EconomyRegistration.h"

#include "economy/AdManager.h"
#include "economy/GachaManager.h"
#include "economy/ShopManager.h"
#include "economy/SlotMachineManager.h"
#include "foundation/SceneSteps.h"

void RegisterEconomy() {
  SceneSteps::AddManager<ShopManager>("Game", "ShopManager");
  SceneSteps::AddManager<AdManager>("Game", "AdManager");
  SceneSteps::AddManager<GachaManager>("Game", "GachaManager");
  SceneSteps::AddManager<SlotMachineManager>("Game", "SlotMachineManager");
}

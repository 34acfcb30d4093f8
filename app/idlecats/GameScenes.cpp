#include "app/idlecats/GameScenes.h"
#include "app/idlecats/GameComposition.h"

#include "app/idlecats/Autoplay.h"
#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "foundation/FormatHelper.h"
#include "foundation/GoodsManager.h"
#include "growth/LvManager.h"
// ---- cats
#include "pets/PetManager.h"
// ---- end cats
#include "stages/SpawnManager.h"
#include "stages/StageManager.h"
// ---- growth
#include "combat/StatData.h"
#include "foundation/DataSoManager.h"
#include "growth/UpgradeManager.h"
#include "engine/core/Application.h"
#include "foundation/Admin.h"
#include "foundation/LoadingManager.h"

namespace {
int exitCode = 0;
}  // namespace

void RegisterGameScenes() {
  ComposeGameScenes();

  exitCode = 0;
  LoadingManager::onDescShown = [](const std::string& line) { engine::Log::Info(line); };
  // The table loader has already named the missing table in its error line.
  Admin::onStartupFailed = [](const std::string&) {
    exitCode = kStartupFailedExitCode;
    engine::Application::Quit();
  };
}

void StartGameScenes(bool autoplay, bool throughTitle, const std::string& openMenu) {
  if (autoplay) Autoplay::Attach()->openMenu = openMenu;
  if (throughTitle) engine::SceneManager::LoadScene("Login");
  else LoadingManager::LoadScene("Game");
}

int GameScenesExitCode() { return exitCode; }

std::string GameProgressLine() {
  const StageManager* stage = StageManager::Instance();
  const GoodsManager* goods = GoodsManager::Instance();
  const LvManager* level = LvManager::Instance();
  std::string gold = goods ? FormatHelper::Format(goods->GetGoodsValue(Dev::RewardType::Gold), 2, false) : "-";
  std::string line = engine::Format("stage {0}, gold {1}, level {2}", stage ? stage->currentStage : 0, gold,
                                    level ? level->Lv : 0);
  // ---- stages: the run's kills and deaths
  const SpawnManager* spawns = SpawnManager::Instance();
  line += engine::Format(", kills {0}, deaths {1}", spawns ? spawns->killCount : 0, spawns ? spawns->heroDeathCount : 0);
  // ---- cats: every cat's kills
  const PetManager* pets = PetManager::Instance();
  line += engine::Format(", cat kills {0}", pets ? pets->TotalKillCount() : 0);
  // ---- end cats
  // ---- growth: the stat levels bought and the hero's attack they give
  if (const UpgradeManager* upgrades = UpgradeManager::Instance()) {
    int bought = 0;
    for (const GrowthData& growth : upgrades->growthDatas) bought += growth.Lv - 1;
    const DataSoManager* data = DataSoManager::Load(DataSoManager::kPath);
    line += engine::Format(", growth {0}, atk {1}", bought,
                           data ? FormatHelper::Format(data->StatData->atkData.GetDefaultAtk(), 2, true) : "-");
  }
  return line;
}

#pragma once
// A battle for the dungeon tests: the small battle with the dungeon screens and monster bases registered,
// the stage type being played set to one dungeon, and helpers to start its spawner and to hit monsters.

#include <memory>

#include "foundation/KeyUtil.h"
#include "rewards/ItemResult.h"
#include "stages/DungeonTemplates.h"
#include "stages/ui_Popup_DungeonReward.h"
#include "tests/combat/BattleScene.h"

class DungeonBattleScene {
 public:
  explicit DungeonBattleScene(Dev::StageType type) : scene(std::make_unique<BattleScene>(3)) {
    DungeonTemplates::Register();
    ItemResult::Register();
    PoolSoManager::Load(PoolSoManager::kPath)->Initialization();  // the pools know the new templates
    // The gauges' place on the screen, where the player taps their exit button.
    scene->canvases->StageGaugeTr =
        &engine::GameObject::Create<engine::RectTransform>("StageGauge", scene->canvases->canvas.get())->transform();
    scene->SpawnHero(-200);  // far behind: the monsters never reach him
    scene->stages->CurrentStageType(type);
    scene->stages->currentStage = scene->stages->GetStage(type);
  }
  ~DungeonBattleScene() {
    for (const char* key : {KeyUtil::DungeonGoldKey.c_str(), KeyUtil::DungeonCandyKey.c_str(),
                            KeyUtil::DungeonSlotCoinKey.c_str()})
      engine::TemplateRegistry::Unregister(key);
  }

  template <class T>
  T* Start() {
    auto* spawner = scene->spawns->gameObject()->AddComponent<T>();
    scene->spawns->stageSpawn = spawner;
    spawner->Init();
    return spawner;
  }
  // A hit of `damage` on that monster, through its own hit routine.
  static void Hit(Monster& monster, double damage) {
    AttackData data;
    data.ResultData = engine::BigDouble(damage);
    data.ResultBossData = data.ResultData;
    monster.OnAtkData(data);
  }
  // The open result popup, or none.
  static ui_Popup_DungeonReward* Result() {
    for (ui_Popup_DungeonReward* popup : engine::FindObjectsOfType<ui_Popup_DungeonReward>())
      if (popup->gameObject()->activeInHierarchy()) return popup;
    return nullptr;
  }
  Entity_Stage::Param& Row(Dev::StageType type, int row) {
    for (auto& sheet : scene->tables->entityStage->sheets)
      if (sheet.name == Dev::ToString(type)) return sheet.list.at(static_cast<size_t>(row));
    throw std::out_of_range("sheet");
  }

  std::unique_ptr<BattleScene> scene;
};

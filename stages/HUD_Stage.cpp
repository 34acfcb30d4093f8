/*
 * Writes the current stage's number and name on the battle screen. IeInit waits for the player's
 * level and the first start, then subscribes GetStageData to stage transitions. GetStageData keeps
 * a copy of the stage it shows, and a language switch passes that copy through it again to rebuild
 * the texts.
 */
#include "stages/HUD_Stage.h"

#include "engine/core/Routine.h"
#include "foundation/Admin.h"
#include "growth/LvManager.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"
#include "stages/StageNameUtil.h"
#include "ui/LocalizationManager.h"
#include "ui/LocalizationUtil.h"

void HUD_Stage::Awake() {
  Singleton<HUD_Stage>::Awake();
  StartCoroutine(IeInit(), "IeInit");
}

engine::Routine HUD_Stage::IeInit() {
  co_await engine::WaitUntil([] {
    const LvManager* level = LvManager::Instance();
    return level && level->Lv != 0;
  });
  co_await Admin::WaitFirstStart();
  if (StageFlowManager* flow = StageFlowManager::Instance()) {
    // Releasing the earlier subscription keeps a repeated IeInit from adding a second listener.
    flow->OnStageTransition().RemoveListener(_stageTransition);
    _stageTransition = flow->OnStageTransition().AddListener(this, &HUD_Stage::GetStageData);
  }
  // A language switch rewrites the stage on show, not waiting for the next transition.
  LocalizationManager::Follow(this, _language, [this] {
    // Before the first transition there is no stage to rewrite, so a language switch does nothing
    // here.
    if (_shown) GetStageData(*_shown);
  });
}

std::string HUD_Stage::StageTypeName(Dev::StageType type) { return LocalizationUtil::GetKoreanStatName(type); }

void HUD_Stage::GetStageData(const StageData& data) {
  _shown = data;
  if (engine::Image* bar = stageBarImg.get()) bar->SetFillAmount(0);
  StageManager* stages = StageManager::Instance();
  // Both strings start empty and both are written at the end, so a stage that sets no name, such
  // as the candy dungeon, clears the previous one.
  std::string number, name;
  switch (data.stageType) {
    case Dev::StageType::Normal:
    case Dev::StageType::BossStage:
      // A boss stage reads the normal sheet's row as well; without a row the bare heading is
      // shown.
      if (const Entity_Stage::Param* row = stages ? stages->CurrentRow(Dev::StageType::Normal) : nullptr) {
        number = "STAGE\n" + row->explain;
        name = StageNameUtil::ShownName(*row);
      } else {
        number = "STAGE\n";
      }
      break;
    case Dev::StageType::DungeonCandy:
    case Dev::StageType::DungeonDamageRank:
    case Dev::StageType::DungeonDefence:
      number = "STAGE\n" + StageTypeName(data.stageType);
      break;
    case Dev::StageType::DungeonSlotMachineCoin:
    case Dev::StageType::DungeonGold:
    case Dev::StageType::DungeonClass:
      number = "STAGE\n" + StageTypeName(data.stageType);
      // The dungeon's stage number takes the place of a name: gold at stage 3 shows "3".
      name = std::to_string(stages ? stages->GetStage(data.stageType) : 1);
      break;
  }
  if (engine::Text* t = stageNumText.get()) t->SetText(number);
  if (engine::Text* t = stageName.get()) t->SetText(name);
}

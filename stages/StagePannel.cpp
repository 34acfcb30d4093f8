/*
 * Fills and shows the stage banner at each stage transition. The transition only triggers it: the
 * type and number come from StageManager, so those must be set before the event is raised.
 */
#include "stages/StagePannel.h"

#include <string>

#include "stages/HUD_Stage.h"
#include "stages/PlayOnce.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"
#include "stages/StageNameUtil.h"

void StagePannel::Awake() {
  if (engine::GameObject* banner = _thisGo.get()) banner->SetActive(false);
  if (StageFlowManager* flow = StageFlowManager::Instance()) {
    // Removing the old subscription first keeps a repeated Awake from making Init run twice per
    // transition.
    flow->OnStageTransition().RemoveListener(_stageTransition);
    _stageTransition = flow->OnStageTransition().AddListener(this, &StagePannel::Init);
  }
}

void StagePannel::Init(const StageData&) {
  StageManager* stages = StageManager::Instance();
  if (!stages) return;
  const Dev::StageType type = stages->CurrentStageType();
  auto write = [this](const std::string& title, const std::string& sub) {
    if (engine::Text* t = _stageTmps.get()) t->SetText(title);
    if (engine::Text* t = _subTmps.get()) t->SetText(sub);
  };
  switch (type) {
    case Dev::StageType::Normal:
      // Without a row nothing is written, so the banner plays with the texts it already had.
      if (const Entity_Stage::Param* row = stages->CurrentRow(Dev::StageType::Normal))
        write(StageNameUtil::ShownName(*row), row->explain);
      break;
    case Dev::StageType::DungeonCandy:
    case Dev::StageType::DungeonDamageRank:
      write(HUD_Stage::StageTypeName(type), "");
      break;
    case Dev::StageType::BossStage:
    case Dev::StageType::DungeonSlotMachineCoin:
    case Dev::StageType::DungeonGold:
    case Dev::StageType::DungeonClass:
      write(HUD_Stage::StageTypeName(type), std::to_string(stages->currentStage));
      break;
    case Dev::StageType::DungeonDefence:
      break;  // the previous banner's texts stay
  }
  // A transition that arrives while the banner still shows ends the earlier run, so its timer
  // cannot cut the new one short.
  StopCoroutine("IePlay");
  StartCoroutine(IePlayOnce(_thisGo, kShowSeconds), "IePlay");
}

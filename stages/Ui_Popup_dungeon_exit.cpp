/*
 * Lets the player give up a dungeon run or dismiss the question. Both ways of closing lower the
 * flag that TimeGauge::Exit raised and then pool the popup; giving up first stops play and starts
 * the hero's death.
 */
#include "stages/Ui_Popup_dungeon_exit.h"

#include "combat/PlayerSystem.h"
#include "combat/Player_Normal.h"
#include "engine/core/GameObject.h"
#include "foundation/Dev.h"
#include "foundation/Pooling.h"
#include "stages/StageFlowManager.h"
#include "stages/TimeGauge.h"

void Ui_Popup_dungeon_exit::OnEnable() {
  if (engine::Button* b = exitBtn.get()) b->onClick.AddListener([this] { DieClose(); });
  if (engine::Button* b = cancleBtn.get()) b->onClick.AddListener([this] { CancleClose(); });
  if (StageFlowManager* flow = StageFlowManager::Instance()) {
    flow->OnStageTransition().RemoveListener(_stageTransition);
    _stageTransition = flow->OnStageTransition().AddListener(this, [this](const StageData& d) { Close(d); });
  }
}

void Ui_Popup_dungeon_exit::OnDisable() {
  if (engine::Button* b = exitBtn.get()) b->onClick.RemoveAllListeners();
  if (engine::Button* b = cancleBtn.get()) b->onClick.RemoveAllListeners();
  if (StageFlowManager* flow = StageFlowManager::Instance()) flow->OnStageTransition().RemoveListener(_stageTransition);
  _stageTransition = {};
}

// Once play has stopped, the click does nothing and the popup stays until cancel or a stage
// transition closes it. Clearing IsPlay also freezes the time gauge, which then cannot start a
// second death.
void Ui_Popup_dungeon_exit::DieClose() {
  if (!Dev::IsPlay) return;
  Dev::IsPlay = false;
  if (PlayerSystem* players = PlayerSystem::Instance())
    if (Player_Normal* hero = players->player.get()) hero->StartCoroutine(hero->IeDie(), "IeDie");
  // TimeGauge::Exit refuses to open the popup while this is set, so leaving it raised would block
  // the next one.
  GameTimeGauge::Is_Ui_Popup_dungeon_exitOn = false;
  ReturnToPool();
}

void Ui_Popup_dungeon_exit::CancleClose() {
  GameTimeGauge::Is_Ui_Popup_dungeon_exitOn = false;
  ReturnToPool();
}

void Ui_Popup_dungeon_exit::Close(const StageData&) { CancleClose(); }

void Ui_Popup_dungeon_exit::ReturnToPool() {
  if (::Pooling* link = pooling.get()) link->SetPooling();
  else gameObject()->SetActive(false);
}

/*
 * Switches the battle screen between its normal, boss-ready and breakthrough displays. The
 * breakthrough mode itself lives in the saved preference; the buttons and AutoOff change it, and
 * ChangeImg reads it back to choose what to show. The hero's death event also runs ChangeImg,
 * while a stage transition resets only the boss display and the boss button's block.
 */
#include "stages/StageHandler.h"

#include "foundation/Admin.h"
#include "foundation/EventManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/MissionUtil.h"
#include "foundation/ObscuredPrefsManager.h"
#include "stages/HUD_Stage.h"
#include "stages/SpawnManager.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"
#include "ui/AlarmPopup.h"
#include "ui/CameraSystem.h"

void StageHandler::Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

// Toggles the object that holds the image, so its children are hidden along with it.
void StageHandler::Show(const engine::Ref<engine::Image>& image, bool on) {
  if (engine::Image* i = image.get()) i->gameObject()->SetActive(on);
}

void StageHandler::Awake() {
  Singleton<StageHandler>::Awake();
  if (EventManager* bus = EventManager::Instance())
    _repeatImg = bus->event_stageRepeatImgEvent.AddListener(this, &StageHandler::ChangeImg);
  // The click handlers capture this handle instead of the raw pointer, so a click after the
  // handler is destroyed does nothing.
  engine::Ref<StageHandler> self = this;
  if (engine::Button* b = bossBtn.get()) b->onClick.AddListener([self] {
      if (self) self->BossStart();
    });
  if (engine::Button* b = breakthroughBtn.get()) b->onClick.AddListener([self] {
      if (self) self->FirstMisionBtnClick();
    });
  if (StageFlowManager* flow = StageFlowManager::Instance()) {
    flow->OnStageTransition().RemoveListener(_stageTransition);
    _stageTransition = flow->OnStageTransition().AddListener(this, &StageHandler::StageTransition);
  }
  StartCoroutine(IeAutoOff(), "IeAutoOff");
}

// Puts off the reset until the first start is through, so the preference is not written during
// Awake.
engine::Routine StageHandler::IeAutoOff() {
  co_await Admin::WaitFirstStart();
  AutoOff();
}

void StageHandler::SetStageBreakthroughType(StageBreakthroughType type) {
  _stageBreakthroughType = type;
  Show(loopingTextGo, type == StageBreakthroughType::Looping);
  Show(clearableTextGo, type == StageBreakthroughType::Clearable);
  Show(breakthroughInProgressTextGo, type == StageBreakthroughType::BreakthroughInProgress);
}

void StageHandler::AutoOff() {
  isBoss = false;
  // Must be written before ChangeImg, which reads the saved mode again and would otherwise show
  // the old one.
  ObscuredPrefsManager::Set(KeyUtil::BossbreakthroughKey, false);
  Show(battleNormalImg, true);
  Show(battleBossImg, false);
  Show(bossReadyGo, false);
  ChangeImg();
}

void StageHandler::ChangeImg() {
  const bool breakthrough = ObscuredPrefsManager::Get(KeyUtil::BossbreakthroughKey, false);
  if (CameraSystem* cameras = CameraSystem::Instance()) cameras->StageRepeat();
  Show(breakthroughOnGo, breakthrough);
  // Picks one of two texts, so a Clearable text set by BossReady is replaced whenever this runs.
  SetStageBreakthroughType(breakthrough ? StageBreakthroughType::BreakthroughInProgress
                                        : StageBreakthroughType::Looping);
}

void StageHandler::BossReady() {
  const HUD_Stage* hud = HUD_Stage::Instance();
  const engine::Image* bar = hud ? hud->StageBarImg() : nullptr;
  // A fill of 0.99 is not enough. Without a HUD or a bar nothing changes either.
  if (!bar || bar->fillAmount() < 1) return;
  SetStageBreakthroughType(StageBreakthroughType::Clearable);
  Show(battleNormalImg, false);
  Show(battleBossImg, true);
  Show(bossReadyGo, true);
}

// No spawner acts on BossSpawn: the button only blocks itself until the next transition; the boss comes
// through breakthrough mode.
void StageHandler::BossStart() {
  if (isBoss) return;
  isBoss = true;
  SpawnManager* spawns = SpawnManager::Instance();
  if (StageSpawn* spawn = spawns ? spawns->stageSpawn.get() : nullptr) spawn->BossSpawn();
}

void StageHandler::FirstMisionBtnClick() {
  const StageManager* stages = StageManager::Instance();
  // Refused before the preference is touched, so the saved mode survives a click in a dungeon.
  if (stages && stages->CurrentStageType() != Dev::StageType::Normal) {
    AlarmPopup::Show("던전모드에서는 사용하실 수 없습니다.", AlarmPopupType::Temporary, 2);
    return;
  }
  Show(bossReadyGo, false);
  // Flips the saved mode; the ChangeImg call below then reads the new value and updates the texts.
  ObscuredPrefsManager::Set(KeyUtil::BossbreakthroughKey, !ObscuredPrefsManager::Get(KeyUtil::BossbreakthroughKey, false));
  MissionUtil::IncreaseMissionCount(Dev::MissionType::BreakThrough, 1);
  ChangeImg();
}

// Unlike AutoOff, this leaves the saved mode and its text alone, so breakthrough mode carries over
// from one stage to the next.
void StageHandler::StageTransition(const StageData&) {
  isBoss = false;
  Show(battleNormalImg, true);
  Show(battleBossImg, false);
  Show(bossReadyGo, false);
}

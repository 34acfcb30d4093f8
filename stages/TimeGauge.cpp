/*
 * Counts a time limit down frame by frame and ends the run when it is used up. Init sets the type
 * and restarts the countdown routine, which takes its limit from LimitOf, moves the slider and, at
 * zero, starts the hero's death and pools the gauge. Dev::IsPlay is shared with the dungeon exit
 * popup: whichever ends the run first clears it, so the other starts no second death. The
 * listeners last from OnEnable to OnDisable.
 */
#include "stages/TimeGauge.h"

#include "combat/PlayerSystem.h"
#include "combat/Player_Normal.h"
#include "combat/GetStat.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/DebugUtil.h"
#include "foundation/EventManager.h"
#include "foundation/ObjectCreator.h"
#include "combat/CombatConfig.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"
#include "ui/CanvasSystem.h"
#include "ui/UiBuilder.h"

void TimeGauge::OnEnable() {
  if (StageFlowManager* flow = StageFlowManager::Instance())
    _stageTransition = flow->OnStageTransition().AddListener(this, [this](const StageData& d) { StageTransition(d); });
  if (EventManager* bus = EventManager::Instance()) {
    _bossClear = bus->NormalBossClear.AddListener(this, [this] { NormalBossClear(); });
    _onOff = bus->TimeGaugeOnOff.AddListener(this, [this](bool on) { TimeGaugeOnOff(on); });
  }
  if (engine::Button* button = exitBtn.get()) _exitListener = button->onClick.AddListener([this] { Exit(); });
}

void TimeGauge::OnDisable() {
  if (StageFlowManager* flow = StageFlowManager::Instance()) flow->OnStageTransition().RemoveListener(_stageTransition);
  if (EventManager* bus = EventManager::Instance()) {
    bus->NormalBossClear.RemoveListener(_bossClear);
    bus->TimeGaugeOnOff.RemoveListener(_onOff);
  }
  _stageTransition = _bossClear = _onOff = {};
  if (engine::Button* button = exitBtn.get()) button->onClick.RemoveAllListeners();
  _exitListener = 0;
}

// The countdown stops first, so it cannot run on in a pooled gauge; without a pool link the object
// is only deactivated.
void TimeGauge::ReturnToPool() {
  StopAllCoroutines();
  if (Pooling* p = pooling.get()) p->SetPooling();
  else gameObject()->SetActive(false);
}

void TimeGauge::StageTransition(const StageData&) {
  if (gameObject()->activeInHierarchy()) ReturnToPool();
}

void TimeGauge::NormalBossClear() { ReturnToPool(); }

void TimeGauge::TimeGaugeOnOff(bool on) {
  if (!on) ReturnToPool();
}

void TimeGauge::Exit() {
  if (!Dev::IsPlay || GameTimeGauge::Is_Ui_Popup_dungeon_exitOn) return;
  // Raised before the popup is made, so a second click creates no second one; the popup's closing
  // methods lower it again.
  GameTimeGauge::Is_Ui_Popup_dungeon_exitOn = true;
  CanvasSystem* canvases = CanvasSystem::Instance();
  ObjectCreator::CreateUiWithAction<engine::GameObject>("ui_Popup_dungeon_exit",
                                                        canvases ? canvases->canvas.get() : nullptr,
                                                        engine::Vector3::zero(), engine::Vector3::one());
}

const char* TimeGauge::CaptionKey(TimeGaugeType type) {
  switch (type) {
    case TimeGaugeType::DungeonGold: return "Gauge_DungeonGold";
    case TimeGaugeType::DungeonCandy: return "Gauge_DungeonCandy";
    case TimeGaugeType::DungeonRouletteCoin: return "Gauge_DungeonRouletteCoin";
    case TimeGaugeType::DungeonDamageRank: return "Gauge_DungeonDamageRank";
    case TimeGaugeType::DungeonDefence: return "Gauge_DungeonDefence";
    case TimeGaugeType::DungeonClass: return "Gauge_DungeonClass";
    case TimeGaugeType::BossTime:
    case TimeGaugeType::None: return "";
  }
  return "";
}

// The type must be set before the routine starts, because LimitOf reads it there. Without stopping
// the earlier countdown, a second Init would leave two routines subtracting from the same time, at
// double speed.
void TimeGauge::Init(TimeGaugeType type) {
  timeGaugeType = type;
  if (engine::Text* label = caption.get()) {
    label->SetText("");
    // A type without a key keeps the blank set above, so a reused gauge does not show its earlier
    // caption.
    if (*CaptionKey(type)) UiBuilder::Localize(label, CaptionKey(type));
  }
  transform().SetAsFirstSibling();
  StopAllCoroutines();
  StartCoroutine(IeTimeGauge(), "IeTimeGauge");
}

float TimeGauge::ArtifactsIncBossTime() {
  const float percent = GetStat::GetTArtifactValue(Dev::TranscendentArtifactsType::TranscendentArtifactsIncBossTime);
  DebugUtil::DebugText(engine::Format("초월유물보스 추가시간: {0}%", percent));
  return percent;
}

// Gives the limit in seconds. The boss bonus is a percentage on top: 40 seconds with 25 percent
// give 40 + 40 * 25 / 100 = 50. A missing gold or defence row gives 0, which ends the countdown on
// its first pass; None keeps what time already holds.
float TimeGauge::LimitOf(TimeGaugeType type) const {
  auto rowTime = [](Dev::StageType stageType) {
    StageManager* stages = StageManager::Instance();
    const Entity_Stage::Param* row = stages ? stages->CurrentRow(stageType) : nullptr;
    return row ? row->time : 0.0f;
  };
  switch (type) {
    case TimeGaugeType::BossTime: {
      const float t = ConfigFloat("timeLimitToClearBoss");
      return t + t * ArtifactsIncBossTime() / 100;
    }
    case TimeGaugeType::DungeonCandy: return ConfigFloat("dungeonCandyTime");
    case TimeGaugeType::DungeonRouletteCoin: return ConfigFloat("rouletteCoinTime");
    case TimeGaugeType::DungeonGold: return rowTime(Dev::StageType::DungeonGold);
    case TimeGaugeType::DungeonDefence: return rowTime(Dev::StageType::DungeonDefence);
    case TimeGaugeType::None: return time;
    case TimeGaugeType::DungeonDamageRank:
    case TimeGaugeType::DungeonClass: return 30;
  }
  return time;
}

engine::Routine TimeGauge::IeTimeGauge() {
  _limit = LimitOf(timeGaugeType);
  time = _limit;
  while (true) {
    if (!Dev::IsPlay) co_return;  // frozen at its last value until the next transition
    time -= engine::Time::deltaTime();
    // A zero limit shows an empty bar instead of dividing by zero.
    if (engine::Slider* slider = timeSlider.get()) slider->SetValue(_limit > 0 ? time / _limit : 0);
    if (time <= 0) break;
    co_await engine::WaitForNextFrame{};
  }
  if (Dev::IsPlay) {
    // Cleared before the death starts, so the exit popup's DieClose returns early from here on.
    Dev::IsPlay = false;
    StartHeroDeath();
  }
  ReturnToPool();
}

// The routine is started on the hero, not on the gauge, so the StopAllCoroutines in ReturnToPool
// does not cut the death short.
void TimeGauge::StartHeroDeath() {
  if (PlayerSystem* players = PlayerSystem::Instance())
    if (Player_Normal* hero = players->player.get()) hero->StartCoroutine(hero->IeDie(), "IeDie");
}

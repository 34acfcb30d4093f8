#pragma once
// A time limit on the screen: the boss's, or a dungeon's. It counts down while the battle plays and, when
// it runs out, stops play and kills the hero (whose death starts the flow of the stage type). It goes back
// to its pool at the next transition, when a normal boss dies or when the gauges are switched off; while
// play is stopped it freezes and never times out. The base of the dungeons' gauges.

#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/GameEvent.h"
#include "foundation/Pooling.h"
#include "foundation/StageData.h"
#include "stages/TimeGaugeType.h"

// Whether the dungeon exit popup is open (the popup lowers it when it closes).
class GameTimeGauge {
 public:
  static inline bool Is_Ui_Popup_dungeon_exitOn = false;
};

class TimeGauge : public engine::Component {
 public:
  engine::Ref<engine::Slider> timeSlider;
  engine::Ref<Pooling> pooling;
  engine::Ref<engine::Button> exitBtn;  // absent on the boss gauge
  engine::Ref<engine::Text> caption;    // the dungeon's name over the bar; absent on the boss gauge
  TimeGaugeType timeGaugeType = TimeGaugeType::BossTime;
  float time = 0;  // seconds left

  void OnEnable() override;
  void OnDisable() override;

  virtual void StageTransition(const StageData& data);
  virtual void NormalBossClear();
  virtual void Exit();  // the dungeon exit popup, while playing and not already open
  void TimeGaugeOnOff(bool on);

  void Init(TimeGaugeType type);  // the limit of that type, counted down from now
  // The localization key of the dungeon a gauge of that type names (one template serves two dungeons);
  // empty for the boss gauge.
  static const char* CaptionKey(TimeGaugeType type);
  float Limit() const { return _limit; }
  static float ArtifactsIncBossTime();  // the transcendent boss-time bonus, percent

 private:
  engine::Routine IeTimeGauge();
  float LimitOf(TimeGaugeType type) const;
  void ReturnToPool();
  static void StartHeroDeath();  // the hero's death routine (its death starts the stage type's flow)

  float _limit = 0;
  EventSubscription _stageTransition, _bossClear, _onOff;
  int _exitListener = 0;
};

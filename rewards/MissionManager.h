#pragma once
// The mission chain's owner: the current step `Lv` (saved under "Mission_Lv", default 1), the type of the
// current step's mission, and the bar on the battle screen that shows the step, its progress and, once the goal
// is met, the claim that pays the step and moves the chain on. `Lv` also unlocks content.
//
// Past the table's last row the chain is done: the bar shows the last step "Completed" without a claim.

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/Singleton.h"
#include "foundation/tables/RewardTables.h"

class LocalizationManager;

class MissionManager : public Singleton<MissionManager> {
 public:
  static constexpr float kOffScreenX = -452;  // the bar's local x while slid out
  static constexpr float barMoveSpd = 0.1f;   // seconds of one slide
  static constexpr int kTotal = 0, kReset = 1;  // MissionProgressType

  void Awake() override;  // builds the bar, loads the step (a fresh save writes 1), starts the checks
  void OnDestroy() override;

  int Lv() const { return lv_; }
  void SetLv(int lv);  // stores and saves the step
  Dev::MissionType CurrentMissionType() const { return currentMissionType; }
  bool MenuOpenLock() const { return menuOpenLock; }

  void CheckMission();  // the periodic check: raises the mission-received event, then evaluates again
  void MissionCheck();  // evaluates the current step and refreshes the bar
  void GetReward();     // the claim: pays the step, moves on, slides the bar out and back
  void OnPointerClick();  // the pointer button: leads to where the current goal is done
  // The row of a step; none for row 0, past the table or without tables.
  const Entity_Mission::Param* GetCurrentMission(int step) const;
  // The counter key of a row: its missionKey, + "OneTime" for a row that counts during its step only.
  static std::string CounterKey(const Entity_Mission::Param& row);
  // Fills the progress text and value for (start, target, current); false ("error") when target <= start.
  static bool ProgressText(int start, int target, int current, std::string& text, float& value);

  Dev::MissionType currentMissionType = Dev::MissionType::None;  // the current step's type; None past the chain
  bool menuOpenLock = false;  // while set, the menu openers do nothing
  bool isStop = true;         // no slide runs

  // ---- the bar, built with the manager
  engine::Ref<engine::RectTransform> bar;
  engine::Ref<engine::Text> missionTmp;
  engine::Ref<engine::Button> successBtn;
  engine::Ref<engine::Button> missionPointerBtn;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> sliderTmp;
  engine::Vector3 originLocalPos{};

 private:
  engine::Routine IeInit();
  engine::Routine IeFirstMissionGuide();
  void BuildBar();
  void ReadCurrentMission();
  int ShownStep() const;  // the row the bar shows: lv, or the last row once the chain is done
  bool ChainDone() const;
  void SlideIn();
  void SlideOutAndBack();
  void OnStageTransition(Dev::StageType type);
  int lv_ = 1;
  std::weak_ptr<LocalizationManager> heardTexts_;
  bool guideOffered_ = false;  // the first-mission guide, once a start
  EventSubscription _onMissionReceived, _stageTransition;
};

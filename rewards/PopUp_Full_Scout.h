#pragma once
// The scout screen: one ScoutMapSlot per scout map, the pass time left, and one main button that starts every
// scout or claims every waiting find at once. QuitTimeChecker removes a preference an older version left.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/GameEvent.h"
#include "ui/FxUtility.h"

class Pooling;
class ScoutMap;

class ScoutMapSlot : public engine::Component {
 public:
  int slotIdx = 0;  // the map's index
  engine::Ref<engine::Text> rewardTmp, nameTmp, timeTmp, rewardFxTmp, lockTmp;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::GameObject> sliderGo, lockGo, passGo;
  engine::Ref<engine::Transform> fxPos;                  // where a find's floating text starts
  engine::Ref<engine::ParticleSystem> upgradePs, completePs;
  static constexpr float kFxRise = 30, kFxSeconds = 1.5f;

  void OnEnable() override;   // follows its map's events, then shows it
  void OnDisable() override;  // stops following and the effects
  void Refresh();             // the lock, bar, counts, time and pass badge; the completion effect
  // A find: its text floats up from fxPos and hides, with the upgrade sparks; without `show` the text clears.
  void SetRewardFx(const std::string& text, bool show);
  void OnStart();     // the completion effect stops
  void OnComplete();  // the completion effect loops
  void PassCheck(bool on);
  void UpgradeFx();   // the sparks, cleared after 0.3 s
  static std::string TimeText(float seconds);  // "hh:mm:ss", empty at 0 or less

 private:
  ScoutMap* Map() const;
  std::vector<EventSubscription> subscriptions_;
  TweenSlot _tweenUpgradeFx, _tweenComplete;
  engine::Tween rise_;
};

class PopUp_Full_Scout : public engine::Component {
 public:
  static constexpr const char* kTemplate = "PopUp_Full_Scout";
  engine::Ref<engine::Button> allRewardBtn;
  engine::Ref<engine::Text> allRewardTmp, passRemainTimeTmp;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<::Pooling> pooling;
  engine::Color onColor{0.95f, 0.65f, 0.2f, 1}, offColor{0.3f, 0.35f, 0.45f, 1};
  bool hasReward = false;

  void OnEnable() override;   // counts the visit, paints the button, shows the pass
  void OnDisable() override;  // stops the pass countdown
  void GetAllReward();        // the main button
  static void Build(engine::GameObject& go);

 private:
  engine::Routine IePassTime();
  void Paint(engine::Color color);
  engine::Coroutine passRoutine_;
};

class QuitTimeChecker : public engine::Component {
 public:
  void Start() override;  // deletes "LastQuitTime" from the store itself (not the save registry) and flushes
};

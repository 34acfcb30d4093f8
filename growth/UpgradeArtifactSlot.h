#pragma once
// The rows of the artifact tabs. An attempt spends one stone of the artifact's own kind and raises its
// level with the chance of its current level; at the maximum the leftover stones trade for 100 gems each.
// UpgradeArtifactSlot serves the nine artifacts, UpgradeTranscendentArtifactSlot the nine transcendent
// ones; they differ in how the level is stored and how the value and a failure read.

#include <string>

#include "engine/animation/Animator.h"
#include "engine/base/BigDouble.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/ImageSoManager.h"
#include "growth/GrowthSlotUtil.h"
#include "growth/StatUpgradeSlot.h"

struct ArtifactLevelRecord;

// What a slot reads of its artifact's row.
struct ArtifactRow {
  std::string name;         // in the current language
  float startValue = 0, levelUpValue = 0;
  double maxLevel = 0;
  Dev::RewardType currencyType = Dev::RewardType::None;  // the stone
};

class ArtifactSlotBase : public engine::Component {
 public:
  static constexpr int kGemsPerStone = 100;  // the refund at the maximum
  static const int Disabled, Pressed, Normal;  // the button animator's trigger ids

  int slotIdx = 0;  // the artifact (its type value)
  engine::Ref<engine::Image> portImg;
  engine::Ref<engine::Text> descTmp, valueTmp, nextTmp, rewardPayTmp;
  engine::Ref<engine::GameObject> rewardPayGo, lockGo;  // the refund panel; a lock (always hidden)
  engine::Ref<engine::Button> rewardPayBtn;
  engine::Ref<UpgradeHoldButton> thisBtn;
  engine::Ref<engine::Animator> thisAnimator;
  engine::Ref<engine::ParticleSystem> sucessPs, failPs;
  bool _isClick = false;

  void Awake() override;  // hides the refund panel and the lock
  void OnEnable() override;
  void OnDisable() override;

  void OnPointerDown();  // one attempt now, then more while held
  void OnPointerUp();
  void Init();                // picture, value, level and the button
  BigDouble GetData();        // writes the name and value; returns the shown value (percent)
  bool LimitCheck();          // below the maximum; else "Completed" and the refund panel with stones held
  void BtnCheck();            // the button, and the chance with the stones held
  bool HasGoods() const;      // at least one stone
  float GetProbability() const;  // the success chance (percent) at the current level
  void RewarPayOpen();        // the refund panel with its gem amount
  void ReturnReward();        // at the maximum: every stone for 100 gems, shown in the reward popup
  void Upgrade();             // one attempt

  virtual ArtifactLevelRecord* Record() const = 0;  // null before the growth manager has loaded
  virtual bool Row(ArtifactRow& out) const = 0;     // false without a table row

 protected:
  virtual const SpriteList* Portraits() const = 0;
  virtual bool CheckType() const = 0;                 // false for None (the slot shows nothing)
  virtual void SetLevel(int lv) = 0;                  // stores, saves and whatever the kind adds
  virtual std::string ValueText(float percent) const = 0;
  virtual void OnFailed(float probability) const = 0;
  virtual engine::Routine IeUpgrade() = 0;            // the hold

  std::string ChanceText() const;
  BigDouble _shown;                   // the value last written
  bool _listensToStepChoice = false;  // the step choice refreshes it too

 private:
  GrowthSlotUtil::SlotListeners _listeners;
};

class UpgradeArtifactSlot : public ArtifactSlotBase {
 public:
  ArtifactLevelRecord* Record() const override;
  bool Row(ArtifactRow& out) const override;

 protected:
  const SpriteList* Portraits() const override;
  bool CheckType() const override;  // None logs an error
  void SetLevel(int lv) override;   // also recomputes the hero's stats
  std::string ValueText(float percent) const override;  // two decimals
  void OnFailed(float) const override {}
  engine::Routine IeUpgrade() override;  // waits of 1.0, 0.7, 0.4, 0.1 s, then 0.05 s
};

class UpgradeTranscendentArtifactSlot : public ArtifactSlotBase {
 public:
  UpgradeTranscendentArtifactSlot();  // also refreshes on a step choice
  ArtifactLevelRecord* Record() const override;
  bool Row(ArtifactRow& out) const override;

 protected:
  const SpriteList* Portraits() const override;
  bool CheckType() const override;  // None stops silently
  void SetLevel(int lv) override;   // the stats take it at their next recompute
  std::string ValueText(float percent) const override;  // the number's own text
  void OnFailed(float probability) const override;      // one log line
  engine::Routine IeUpgrade() override;  // counted in frames, the frame after each repeat not counted
};

// The all-upgrade button of an artifact tab: starts the manager's all-upgrade routine by name.
class ArtifactUpgrade : public engine::Component {
 public:
  Dev::GachaType gachaType = Dev::GachaType::Artifact;
  engine::Ref<engine::Button> allUpgradeBtn;
  void Awake() override;  // adds its handler unless the button already has listeners
};

// The bulk sell button: raises the sell event (nothing sells yet).
class ArtifactBulkSellBtn : public engine::Component {
 public:
  engine::Ref<engine::Button> thisBtn;
  void Awake() override;
};

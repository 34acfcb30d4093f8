#pragma once
// The rows of the chapter screen: a chapter row (ChapterSlot, sheet 0, measured by the normal stage) and a
// level row (LvRewardSlot, sheet 1, measured by the player's level). Both show the row's number, reward,
// progress and state, and claim the row when it is the next one reached. The slot's index is the row's.

#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/GameEvent.h"
#include "rewards/ChapterManager.h"
#include "ui/ItemControllerLimited.h"

// What the two rows share.
class RewardLadderSlot : public SlotItem {
 public:
  engine::Ref<engine::Text> idxTmp, desc, rewardTmp;
  engine::Ref<engine::Image> rewardImg, stageSliderImg;
  engine::Ref<engine::Button> getBtn;
  engine::Ref<engine::GameObject> redDotGo;

  void SetEvent() override;  // once: the claim button, stage transitions (and the ladder's own event)
  void OnDestroy() override;
  void Init() override;      // the number, the reward, then the state
  bool State();              // shows the row's state; true when it can be claimed now
  void Claim();              // the claim button

  static std::string RewardText(const ChaterReward& reward);  // "Reward:" and what the row pays
  float Progress() const;    // the bar's fill, 0..1

 protected:
  virtual ChapterManager::Ladder Ladder() const = 0;
  virtual std::string IdxText(const Entity_chapterReward::Param& row) const = 0;
  virtual std::string DescText(const Entity_chapterReward::Param& row, bool reached, bool claimed) const = 0;
  virtual std::string NotYetText(const Entity_chapterReward::Param& row) const = 0;  // the toast before reaching
  const Entity_chapterReward::Param* Row() const;
  EventSubscription transition_, levelUp_;

 private:
  int clickId_ = 0;
};

class ChapterSlot : public RewardLadderSlot {
 public:
  static inline bool hideCompletedItems = false;  // the list shows only chapters from the current one on
  static void SetHideCompletedItems(bool hide);   // and every chapter list redraws

 protected:
  ChapterManager::Ladder Ladder() const override { return ChapterManager::Ladder::Chapter; }
  std::string IdxText(const Entity_chapterReward::Param& row) const override;
  std::string DescText(const Entity_chapterReward::Param& row, bool reached, bool claimed) const override;
  std::string NotYetText(const Entity_chapterReward::Param& row) const override;
};

class LvRewardSlot : public RewardLadderSlot {
 public:
  void SetEvent() override;  // also every level-up, so a row reached by a level shows at once

 protected:
  ChapterManager::Ladder Ladder() const override { return ChapterManager::Ladder::Level; }
  std::string IdxText(const Entity_chapterReward::Param& row) const override;
  std::string DescText(const Entity_chapterReward::Param& row, bool reached, bool claimed) const override;
  std::string NotYetText(const Entity_chapterReward::Param& row) const override;
};

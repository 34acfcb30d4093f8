#pragma once
// The ranking popup: the stage, damage and cat rankings, each a bounded list of up to 100 rows read from
// LeaderData and a panel of the player's own place whose button claims today's ranking reward. Every showing
// reloads the rankings behind the blackout, then redraws the rows. Built in code.

#include <optional>
#include <string>
#include <vector>

#include "engine/base/BigDouble.h"
#include "engine/base/DateTime.h"
#include "engine/core/Routine.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "foundation/tables/RewardTables.h"
#include "server/RankData.h"
#include "server/RankType.h"
#include "server/RankingCombinedData.h"
#include "ui/ItemControllerLimited.h"

class Pooling;

// One reward of a ranking reward row.
struct RewardStringData {
  std::string type;
  int count = 0;
};

// The cells a ranking row or panel shows: seven equipment cells and six cat cells.
struct RankCells {
  struct Cell {
    engine::Ref<engine::Image> img, bg;
    engine::Ref<engine::Text> text;
  };
  std::vector<Cell> equip;  // sword, hat, robe, top, bottom, gloves, shoes
  std::vector<Cell> pets;   // deck slots 0 to 5
  void ShowEquip(const std::optional<ItemLevels>& levels);  // none: every cell empty
  void ShowPets(const std::vector<PetSlotInfo>& slots);
  void Use(bool equipment);  // the equipment cells shown, or the cat cells
};

// What the rows and the panel read: the reward rows, the own name and the live lists.
class RankView {
 public:
  // The first reward row whose band holds the rank, or none; its rewards, or none when they do not read.
  static const EntityRankReward::Param* RowFor(int rank);
  static std::optional<std::vector<RewardStringData>> RewardsOf(const EntityRankReward::Param& row);
  static std::string RowRewardText(RankType type, int rank);  // the row label: "보상 없음", the list, or the error
  static std::string StageText(int stage);                    // the stage's `explain`, or "-"
  static std::string OwnName();
  static void MergeLiveCat();  // the player's live cat entry into the cached cat list (cut to 100)
};

class RankSlot : public SlotItem {
 public:
  RankType rankType = RankType::Stage;
  engine::Ref<engine::Text> idxTmp, descTmp, stageNumTmp, rankRewardTmp;
  RankCells cells;

  void Init() override { GetData(); }
  void GetData();

 private:
  void Empty();
};

class MyRankSlot : public engine::Component {
 public:
  RankType rankType = RankType::Stage;
  engine::Ref<engine::Text> idxTmp, descTmp, stageNumTmp, rewardTmp;
  engine::Ref<engine::Button> rewardBtn;
  engine::BigDouble myReward;                         // the reward amount of the shown place
  Dev::RewardType myGoods = Dev::RewardType::Gem;     // and its goods
  std::optional<RankData> playerData;                 // the entry shown, or none
  RankCells cells;

  void OnEnable() override;   // the button and the slot-refresh event, then GetData
  void OnDisable() override;  // both let go
  void GetData();
  void GetReward();

 private:
  void EmptyForm();
  void RewardText(int rank);
  int clickId_ = 0;
  EventSubscription refresh_;
};

// The time left to the daily reward run at 23:55, set once each time it is shown.
class RewardTimer : public engine::Component {
 public:
  engine::Ref<engine::Text> timeTmp;
  void OnEnable() override;
  static std::string TextAt(const engine::DateTime& now);  // "남은시간: hh:mm:ss 보상은 우편으로 발송됩니다."

 private:
  engine::Routine IeShow();
};

class Popup_Full_Rank : public engine::Component {
 public:
  static constexpr const char* kTemplate = "Popup_Full_Rank";
  static constexpr int kRows = 100;
  std::vector<engine::Ref<ItemControllerLimited>> itemControllerLimited;  // one per ranking
  std::vector<engine::Ref<engine::GameObject>> pages;
  std::vector<engine::Ref<engine::Button>> tabs;
  std::vector<engine::Ref<MyRankSlot>> mySlots;
  engine::Ref<engine::Button> closeBtn;
  engine::Ref<::Pooling> pooling;
  bool loading = false;  // a batch load is running

  void OnEnable() override;  // blackout, the mission count, the batch load, then every list again
  void OnDisable() override;
  void ShowTab(RankType type);
  RankType Shown() const { return shown_; }
  static void Build(engine::GameObject& go);

 private:
  engine::Routine IeLoad();
  engine::Coroutine load_;
  RankType shown_ = RankType::Stage;
  bool wired_ = false;
};

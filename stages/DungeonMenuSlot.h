#pragma once
// One dungeon on the dungeon menu: its name (with its stage for the staged dungeons), its reward record, and
// the start and fast-track buttons. Start spends one ticket and starts the dungeon's entry flow; fast track
// pays the recorded reward again for tickets without a fight. The four kinds are settings of the slot.

#include <string>

#include "engine/base/BigDouble.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/GameEvent.h"
#include "server/PlayFabUtil.h"

class Pooling;

class DungeonMenuSlot : public engine::Component {
 public:
  Dev::StageType stageType = Dev::StageType::DungeonGold;          // the dungeon it enters and shows
  Dev::StageFlowType stageFlowType = Dev::StageFlowType::DungeonGold;  // the entry flow
  Dev::RewardType ticketType = Dev::RewardType::GoldDungeonTicket;   // spent on entry and fast track
  Dev::RewardType getRewardType = Dev::RewardType::Gold;             // the record line's picture
  engine::Ref<engine::Button> fastTrackBtn, newStageBtn;
  engine::Ref<::Pooling> _pooling;  // the dungeon menu's own: it closes when a dungeon starts
  engine::Ref<engine::Text> stageNameText, rewardsText, btnText;  // the name and button texts may be absent
  ServerDataMap ServerData;         // this slot's copy of its own record member (zero or one entry)

  void OnEnable() override;   // wires the buttons, hears the wallet, refreshes from the record
  void OnDisable() override;

  void StageStart();     // the start button
  void OpenFastTrack();  // the fast-track button
  void GoodCheck();      // the start button's text from the wallet
  BigDouble GetReward(int row) const;  // the reward amount of that row of this dungeon's sheet

  // ---- the texts (english: the current language is not Korean)
  // "보상기록 : <sprite name=Gold>x5000"; x0 without a record (or one outside the sheet).
  static std::string RecordLine(Dev::StageType type, Dev::RewardType getRewardType, const ServerDataMap& record,
                                bool english);
  // The dungeon's name, with " -N-" for the staged ones. Throws std::out_of_range for a type without a slot.
  static std::string NameLine(Dev::StageType type, int stage, bool english);
  // "<size=70%><sprite name=GoldDungeonTicket><size=100%>3/1 진행".
  static std::string StartLine(Dev::RewardType ticketType, const BigDouble& owned, bool english);
  static BigDouble RewardOf(Dev::StageType type, int row);  // GetReward for a type

 private:
  engine::Routine IeInit();
  void GetLastServerRewardCount();
  EventSubscription _goods;
};

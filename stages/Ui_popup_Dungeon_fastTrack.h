#pragma once
// Pays a dungeon's recorded reward again for a chosen number of tickets, without a fight. The tickets leave
// the wallet when the grant is made and come back if the server refuses it; a grant the server could not
// take yet is kept and sent again, and no other fast track starts until it is answered. No record, no grant.

#include "engine/base/BigDouble.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "server/PlayFabUtil.h"

class Pooling;

class Ui_popup_Dungeon_fastTrack : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ui_popup_Dungeon_fastTrack";
  static constexpr const char* kMaxCountKey = "dungeonFastTrackMaxCount";  // configuration: Up's bound
  static constexpr int kDefaultMaxCount = 100;

  engine::Ref<::Pooling> pooling;
  engine::Ref<engine::Button> fastTrackBtn, cancleBtn, downCountBtn, upCountBtn;
  engine::Ref<engine::Text> totalCountText, usedCountText;
  BigDouble totalCount;      // tickets owned at opening, without fraction
  BigDouble usedCount{1};    // the chosen count
  Dev::StageType stageType = Dev::StageType::DungeonGold;
  Dev::RewardType rewardType = Dev::RewardType::GoldDungeonTicket;  // the ticket kind
  ServerDataMap ServerData;  // the slot's record copy

  void OnEnable() override;
  void OnDisable() override;

  void Init(const ServerDataMap& record);
  void Up();    // one more, up to the tickets owned and the configured bound
  void Down();  // one fewer, never below 1
  void GetFastTrack();
  void Pooling();

  static int MaxCount();  // the configured bound of Up (100 unless set)
  // The description sent with a dungeon's reward ("골드던전보상"...); empty for a dungeon without one.
  static std::string RewardDescription(Dev::StageType type);

 private:
  engine::Routine IeInit();
  void IeGetFastTrack();
  void ShowCounts();
  BigDouble Owned() const;
};

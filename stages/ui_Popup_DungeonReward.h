#pragma once
// The result of a cleared dungeon: its reward entry, granted on the server into the mail box, and what comes
// next: close returns to the normal stage, next spends one ticket and challenges again, auto keeps
// challenging after a 5-second countdown. `DungeonPopupHelper::IsAuto` carries the choice into the flow.

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/Dev.h"
#include "foundation/ItemResultData.h"

class ItemResult;
class Pooling;

class ui_Popup_DungeonReward : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ui_Popup_DungeonReward";
  static constexpr int kCountdown = 5;  // seconds before an automatic challenge

  engine::Ref<::Pooling> pooling;
  engine::Ref<engine::Button> closeBtn, nextStageBtn, autoBtn;
  engine::Ref<engine::Transform> contentFolder;  // the reward entries
  engine::Ref<engine::GameObject> checkGo;       // the auto check mark
  engine::Ref<engine::Text> nextTmp;             // the next button's label
  std::vector<engine::Ref<ItemResult>> itemResultArray;
  std::shared_ptr<ItemResultData> itemResultData;  // the reward to show and grant
  Dev::StageFlowType stageFlowType = Dev::StageFlowType::DungeonGold_Success;  // close and next start it
  Dev::RewardType tiketType = Dev::RewardType::GoldDungeonTicket;              // spent by next
  std::string text;                                                            // the grant's description

  void Awake() override;  // the three buttons
  void OnEnable() override;

  void Init(Dev::StageFlowType flow, Dev::RewardType ticket);  // shows and grants the reward
  void EndDungeon();  // close
  void NextStage();   // next, or the end of the countdown
  bool GetGood();     // spends one ticket, or the not-enough toast and false
  void AutoToggle();

  // Opens the popup on the main canvas for that reward (the dungeons' OpenRewardWindow).
  static void Open(const std::string& description, const ItemResultData& reward, Dev::StageFlowType flow,
                   Dev::RewardType ticket);

 private:
  engine::Routine ClearItems();
  void SetItemResult();
  engine::Routine IeAutoNextStage();
  bool FlowBusy();  // a running flow refuses (its toast): the popup stays
  void Close();
};

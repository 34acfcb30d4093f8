/*
 * Turns a chosen number of tickets into a multiple of a dungeon's recorded reward. Init copies the
 * record and resets the counts, Up and Down change the choice, and GetFastTrack checks it and
 * hands the grant to DungeonManager. The opener must set stageType and rewardType before Init,
 * because the ticket count is read by rewardType. Owned asks the GoodsManager afresh at each
 * check, while totalCount stays as it was at opening.
 */
#include "stages/Ui_popup_Dungeon_fastTrack.h"

#include <algorithm>
#include <functional>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "foundation/DebugUtil.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/GoodsManager.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableManager.h"
#include "stages/DungeonManager.h"
#include "stages/StageManager.h"
#include "ui/AlarmPopup.h"
#include "ui/BlackoutPanel.h"

void Ui_popup_Dungeon_fastTrack::OnEnable() {
  auto wire = [](const engine::Ref<engine::Button>& button, std::function<void()> fn) {
    if (engine::Button* b = button.get()) {
      // Clearing first keeps one action per button, so a repeated enable cannot make one click
      // count twice.
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener(std::move(fn));
    }
  };
  wire(fastTrackBtn, [this] { GetFastTrack(); });
  wire(cancleBtn, [this] { Pooling(); });
  wire(downCountBtn, [this] { Down(); });
  wire(upCountBtn, [this] { Up(); });
}

void Ui_popup_Dungeon_fastTrack::OnDisable() {
  for (const auto* button : {&fastTrackBtn, &cancleBtn, &downCountBtn, &upCountBtn})
    if (engine::Button* b = button->get()) b->onClick.RemoveAllListeners();
}

int Ui_popup_Dungeon_fastTrack::MaxCount() {
  const TableManager* tables = TableManager::Instance();
  if (!tables || !tables->entityGlobalConfig) return kDefaultMaxCount;
  const KeyValueManager& config = tables->entityGlobalConfig->keyValueManager;
  // The key is looked up before it is read, so a missing one gives 0; zero and negative settings
  // then fall back to the default as well.
  const int value = config.data.count(kMaxCountKey) ? config.GetValue<int>(kMaxCountKey) : 0;
  return value > 0 ? value : kDefaultMaxCount;
}

std::string Ui_popup_Dungeon_fastTrack::RewardDescription(Dev::StageType type) {
  switch (type) {
    case Dev::StageType::DungeonCandy: return "캔디던전보상";
    case Dev::StageType::DungeonSlotMachineCoin: return "슬롯코인던전보상";
    case Dev::StageType::DungeonGold: return "골드던전보상";
    case Dev::StageType::DungeonClass: return "클래스던전보상";
    default: return "";
  }
}

BigDouble Ui_popup_Dungeon_fastTrack::Owned() const {
  const GoodsManager* goods = GoodsManager::Instance();
  return goods ? goods->GetGoodsValue(rewardType) : BigDouble(0);
}

void Ui_popup_Dungeon_fastTrack::Init(const ServerDataMap& record) {
  ServerData = record;
  StartCoroutine(IeInit(), "IeInit");
}

engine::Routine Ui_popup_Dungeon_fastTrack::IeInit() {
  BlackoutPanel::Show(true);
  // Rounded down because only whole tickets can be spent: 3.5 owned shows as 3.
  totalCount = Owned().Floor();
  usedCount = BigDouble(1);
  ShowCounts();
  BlackoutPanel::Show(false);
  co_return;
}

void Ui_popup_Dungeon_fastTrack::ShowCounts() {
  if (engine::Text* t = totalCountText.get()) t->SetText(FormatHelper::FormatGoodsAmount(rewardType, totalCount.ToString()));
  if (engine::Text* t = usedCountText.get()) t->SetText(FormatHelper::FormatGoodsAmount(rewardType, usedCount.ToString()));
}

// The step is tested before it is taken: with 3.5 tickets owned and 3 chosen, the next count 4
// exceeds 3.5 and the choice stays at 3.
void Ui_popup_Dungeon_fastTrack::Up() {
  const BigDouble next = usedCount + BigDouble(1);
  if (next > Owned() || next > BigDouble(MaxCount())) return;
  usedCount = next.Floor();
  ShowCounts();
}

void Ui_popup_Dungeon_fastTrack::Down() {
  const BigDouble next = usedCount - BigDouble(1);
  // At a count of 1 the next would be 0, so the choice stays.
  if (!(next < Owned()) || next < BigDouble(1)) return;
  usedCount = next.Floor();
  ShowCounts();
}

void Ui_popup_Dungeon_fastTrack::GetFastTrack() { IeGetFastTrack(); }

// Every check comes before the grant, so a refusal leaves the tickets alone and the popup open.
void Ui_popup_Dungeon_fastTrack::IeGetFastTrack() {
  const int recordRow = DungeonManager::RecordRow(ServerData, stageType);
  if (recordRow < 0) {
    AlarmPopup::Show("저장된 던전데이터가 없습니다.", AlarmPopupType::Temporary, 2);
    return;
  }
  if (DungeonManager::FastTrackPending()) {  // one at a time: the last one's answer decides its tickets
    AlarmPopup::Show("잠시 후 다시 시도하세요.", AlarmPopupType::Temporary, 2);
    return;
  }
  // The wallet may have changed since opening. With no tickets at all the starting count of 1
  // already fails here.
  if (usedCount > Owned()) {
    DebugUtil::AlertMessage(DebugUtil::AlertType::NotEnoughCurrency);
    return;
  }
  Dev::DailyQuestType quest;
  switch (stageType) {
    case Dev::StageType::DungeonGold: quest = Dev::DailyQuestType::Daily_QuestDungeonGold_Count; break;
    case Dev::StageType::DungeonSlotMachineCoin: quest = Dev::DailyQuestType::Daily_QuestDungeonSlotCoin_Count; break;
    case Dev::StageType::DungeonCandy: quest = Dev::DailyQuestType::Daily_QuestDungeonCandy_Count; break;
    // A dungeon without a daily quest in this list cannot be fast-tracked, even if it has a record
    // and a reward description.
    default:
      AlarmPopup::Show("저장된 던전데이터가 없습니다.", AlarmPopupType::Temporary, 2);
      return;
  }
  StageManager* stages = StageManager::Instance();
  const Entity_Stage::Sheet* sheet = DungeonManager::Sheet(stageType);
  const int last = sheet ? static_cast<int>(sheet->list.size()) - 1 : 0;
  // Stages count from 1 and rows from 0, and a stage past the table uses its last row: with 20
  // rows, stage 25 gives row 19.
  const int kindRow = std::clamp((stages ? stages->GetStage(stageType) : 1) - 1, 0, last);
  const RewardData* kind = DungeonManager::FirstReward(stageType, kindRow);
  const RewardData* paid = DungeonManager::FirstReward(stageType, recordRow);
  if (!kind || !paid) return;
  // The reward's type comes from the current stage's row, its amount from the recorded row: a
  // recorded 500 with 3 tickets pays 1500.
  const ItemResultData entry(static_cast<Dev::RewardType>(kind->type),
                             BigDouble(static_cast<double>(paid->value)) * usedCount);
  BlackoutPanel::Show(true);
  DungeonManager::GrantReward(RewardDescription(stageType), entry, {}, rewardType, usedCount, quest);
  BlackoutPanel::Show(false);
  Pooling();
}

// This method hides the class of the same name, so the type has to be written with the leading
// colons here.
void Ui_popup_Dungeon_fastTrack::Pooling() {
  if (::Pooling* link = pooling.get()) link->SetPooling();
  else gameObject()->SetActive(false);
}

/*
 * Fills one card of the dungeon menu and acts on its two buttons. Each enable rewires the
 * listeners and starts a short routine that copies the slot's own member out of the shared record,
 * then writes the name and ticket texts; a wallet event afterwards rewrites the ticket text alone.
 * The copy in ServerData feeds the record line and is handed to the fast-track popup, so both work
 * from the same row. A fight's ticket is taken here, right before its flow starts, while
 * fast-track tickets are left to the popup.
 */
#include "stages/DungeonMenuSlot.h"

#include <stdexcept>

#include "combat/PlayerSystem.h"
#include "combat/Player_Normal.h"
#include "engine/core/GameObject.h"
#include "foundation/DebugUtil.h"
#include "foundation/EventManager.h"
#include "foundation/FormatHelper.h"
#include "foundation/GoodsManager.h"
#include "foundation/KeyUtil.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableLanguage.h"
#include "stages/DungeonManager.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"
#include "stages/Ui_popup_Dungeon_fastTrack.h"
#include "ui/AlarmPopup.h"
#include "ui/BlackoutPanel.h"
#include "ui/CanvasSystem.h"
#include "ui/LocalizationUtil.h"

void DungeonMenuSlot::OnEnable() {
  if (engine::Button* start = newStageBtn.get()) {
    // Cleared before adding, so enabling the card again cannot leave two listeners that would both
    // act on one press.
    start->onClick.RemoveAllListeners();
    start->onClick.AddListener([this] { StageStart(); });
  }
  if (engine::Button* fast = fastTrackBtn.get()) {
    fast->onClick.RemoveAllListeners();
    fast->onClick.AddListener([this] { OpenFastTrack(); });
  }
  if (EventManager* bus = EventManager::Instance()) {
    // Dropping the handle of the previous enable first keeps a single wallet subscription per
    // card.
    bus->event_GoodsUpdateEvent.RemoveListener(_goods);
    _goods = bus->event_GoodsUpdateEvent.AddListener(this, [this] { GoodCheck(); });
  }
  StartCoroutine(IeInit(), "IeInit");
}

void DungeonMenuSlot::OnDisable() {
  if (engine::Button* start = newStageBtn.get()) start->onClick.RemoveAllListeners();
  if (engine::Button* fast = fastTrackBtn.get()) fast->onClick.RemoveAllListeners();
  if (EventManager* bus = EventManager::Instance()) bus->event_GoodsUpdateEvent.RemoveListener(_goods);
  _goods = {};
}

// The record line is written at once, the name and ticket texts one frame later, with the blackout
// shown in between. Without a StageManager the name falls back to stage 1.
engine::Routine DungeonMenuSlot::IeInit() {
  BlackoutPanel::Show(true);
  GetLastServerRewardCount();
  co_await engine::WaitForNextFrame{};
  BlackoutPanel::Show(false);
  StageManager* stages = StageManager::Instance();
  const std::string name = NameLine(stageType, stages ? stages->GetStage(stageType) : 1, TableLanguage::IsEnglish());
  if (engine::Text* text = stageNameText.get()) text->SetText(name);
  GoodCheck();
}

void DungeonMenuSlot::GetLastServerRewardCount() {
  // Emptied first, so a member that is no longer in the record cannot linger. While the record is
  // still loading nothing is found and the line shows x0 until the next enable.
  ServerData = {};
  const DungeonManager* manager = DungeonManager::Instance();
  const std::string member = Dev::ToString(stageType);
  if (manager)
    if (auto it = manager->NewServerData.find(member); it != manager->NewServerData.end())
      ServerData[member] = it->second;
  if (engine::Text* text = rewardsText.get()) text->SetText(RecordLine(stageType, getRewardType, ServerData, TableLanguage::IsEnglish()));
}

std::string DungeonMenuSlot::RecordLine(Dev::StageType type, Dev::RewardType getRewardType,
                                        const ServerDataMap& record, bool english) {
  const std::string head = std::string(english ? "Reward Record" : "보상기록") + " : <sprite name=" +
                           Dev::ToString(getRewardType) + ">x";
  const int row = DungeonManager::RecordRow(record, type);
  // Row 0 is a real paid row, so only a negative row means that there is no record.
  if (row < 0) return head + "0";
  return head + FormatHelper::Format(RewardOf(type, row), 2, true);
}

std::string DungeonMenuSlot::NameLine(Dev::StageType type, int stage, bool english) {
  const auto& names = KeyUtil::StageTypeTranslations;
  auto it = names.find(type);
  const std::string name = it == names.end() ? std::string() : (english ? it->second.second : it->second.first);
  // A missing translation leaves the name empty but keeps the suffix: a staged dungeon at stage 3
  // then reads " -3-".
  switch (type) {
    case Dev::StageType::DungeonSlotMachineCoin:
    case Dev::StageType::DungeonGold: return name + " -" + std::to_string(stage) + "-";
    case Dev::StageType::DungeonCandy:
    case Dev::StageType::DungeonDamageRank:
    case Dev::StageType::DungeonDefence: return name;
    default: throw std::out_of_range("stageType");
  }
}

// The "/1" is the entry price and has to agree with the single ticket StageStart checks for and
// takes.
std::string DungeonMenuSlot::StartLine(Dev::RewardType ticketType, const BigDouble& owned, bool english) {
  return "<size=70%><sprite name=" + Dev::ToString(ticketType) + "><size=100%>" + FormatHelper::Format(owned, 2, true) +
         "/1 " + (english ? "Play" : "진행");
}

void DungeonMenuSlot::GoodCheck() {
  engine::Text* text = btnText.get();
  if (!text) return;
  const GoodsManager* goods = GoodsManager::Instance();
  text->SetText(StartLine(ticketType, goods ? goods->GetGoodsValue(ticketType) : BigDouble(0), TableLanguage::IsEnglish()));
}

BigDouble DungeonMenuSlot::RewardOf(Dev::StageType type, int row) {
  switch (type) {
    case Dev::StageType::DungeonCandy:
    case Dev::StageType::DungeonSlotMachineCoin:
    case Dev::StageType::DungeonGold: {
      const RewardData* reward = DungeonManager::FirstReward(type, row);
      // A row without a reward entry counts as zero instead of failing.
      return BigDouble(reward ? static_cast<double>(reward->value) : 0.0);
    }
    case Dev::StageType::DungeonClass:
    case Dev::StageType::DungeonDamageRank:
    case Dev::StageType::DungeonDefence: return BigDouble(0);
    default: throw std::out_of_range("stageType");
  }
}

BigDouble DungeonMenuSlot::GetReward(int row) const { return RewardOf(stageType, row); }

void DungeonMenuSlot::StageStart() {
  const PlayerSystem* players = PlayerSystem::Instance();
  const Player_Normal* hero = players ? players->player.get() : nullptr;
  // A missing hero does not block the start; only a hero in AllStop or the cleared play flag does.
  if (!Dev::IsPlay || (hero && hero->state == PlayerState::AllStop)) {
    AlarmPopup::Show("잠시 후 다시 시도하세요.", AlarmPopupType::Temporary, 2);
    return;
  }
  GoodsManager* goods = GoodsManager::Instance();
  const auto index = static_cast<size_t>(ticketType);
  // The ticket kind doubles as the index into the wallet, so its range is tested before the
  // balance is read.
  if (!goods || index >= goods->goodsDatas.size() || goods->goodsDatas[index].Value() < BigDouble(1)) {
    DebugUtil::AlertMessage(DebugUtil::AlertType::NotEnoughCurrency);
    return;
  }
  StageFlowManager* flow = StageFlowManager::Instance();
  if (!flow) return;
  // A running flow refuses the start (with its own toast): nothing is spent and the menu stays open.
  if (flow->IsProcessingFlow()) {
    flow->StartFlow(stageFlowType, 1);
    return;
  }
  // The check above guarantees at least one ticket, so the balance cannot go negative: 1 becomes
  // 0.
  goods->goodsDatas[index].SetValue(goods->goodsDatas[index].Value() - BigDouble(1));
  flow->StartFlow(stageFlowType, 1);
  if (::Pooling* menu = _pooling.get()) menu->SetPooling();
}

void DungeonMenuSlot::OpenFastTrack() {
  CanvasSystem* canvases = CanvasSystem::Instance();
  const Dev::StageType type = stageType;
  const Dev::RewardType ticket = ticketType;
  // Copied into locals and captured by value, so the popup's set-up does not depend on this card.
  // The two kinds are assigned before Init, which can therefore rely on them.
  const ServerDataMap record = ServerData;
  ObjectCreator::CreateUiWithAction<Ui_popup_Dungeon_fastTrack>(
      Ui_popup_Dungeon_fastTrack::kTemplate, canvases ? canvases->canvas.get() : nullptr, engine::Vector3::zero(),
      engine::Vector3::one(), [type, ticket, record](Ui_popup_Dungeon_fastTrack* popup) {
        popup->stageType = type;
        popup->rewardType = ticket;
        popup->Init(record);
      });
}

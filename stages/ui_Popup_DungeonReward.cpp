/*
 * Shows the reward of a cleared dungeon, requests its grant and leads into the next stage flow.
 * Open stores the reward and calls Init, whose ClearItems coroutine empties the entry folder
 * before SetItemResult shows the entry and asks for the grant. Both ways out start the same
 * stageFlowType; the shared DungeonPopupHelper::IsAuto, set just before StartFlow, is what tells a
 * new challenge from a return. The countdown coroutine ends in the same NextStage as the button.
 */
#include "stages/ui_Popup_DungeonReward.h"

#include <functional>

#include "engine/base/Log.h"
#include "engine/base/TextFormat.h"
#include "engine/core/GameObject.h"
#include "foundation/CachedYields.h"
#include "foundation/DebugUtil.h"
#include "foundation/GoodsManager.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "rewards/ItemResult.h"
#include "stages/DungeonManager.h"
#include "stages/DungeonPopupHelper.h"
#include "stages/StageFlowManager.h"
#include "stages/StageManager.h"
#include "ui/CanvasSystem.h"
#include "ui/LocalizationManager.h"

void ui_Popup_DungeonReward::Awake() {
  // Skips a missing button, and one that already reports a persistent listener, so that such a
  // button does not answer a tap twice.
  auto wire = [](const engine::Ref<engine::Button>& button, std::function<void()> fn) {
    if (engine::Button* b = button.get(); b && b->onClick.GetPersistentEventCount() == 0) b->onClick.AddListener(fn);
  };
  wire(closeBtn, [this] { EndDungeon(); });
  wire(nextStageBtn, [this] { NextStage(); });
  wire(autoBtn, [this] { AutoToggle(); });
}

void ui_Popup_DungeonReward::OnEnable() {
  if (engine::Text* label = nextTmp.get()) label->SetText(LocalizationManager::Text("Dungeon_Challenge"));
  if (engine::GameObject* check = checkGo.get()) check->SetActive(DungeonPopupHelper::IsAuto);
  // With IsAuto still set from the previous challenge, the countdown starts by itself and replaces
  // the label written above. Stopping it by name first keeps two countdowns from running at once.
  if (DungeonPopupHelper::IsAuto) {
    StopCoroutine("IeAutoNextStage");
    StartCoroutine(IeAutoNextStage(), "IeAutoNextStage");
  }
}

void ui_Popup_DungeonReward::Open(const std::string& description, const ItemResultData& reward,
                                  Dev::StageFlowType flow, Dev::RewardType ticket) {
  CanvasSystem* canvases = CanvasSystem::Instance();
  // The callback shares ownership of this copy, so the caller's reward need not outlive the call.
  auto entry = std::make_shared<ItemResultData>(reward);
  ObjectCreator::CreateUiWithAction<ui_Popup_DungeonReward>(
      kTemplate, canvases ? canvases->canvas.get() : nullptr, engine::Vector3::zero(), engine::Vector3::one(),
      [description, entry, flow, ticket](ui_Popup_DungeonReward* popup) {
        popup->text = description;
        popup->itemResultData = entry;
        // Init comes last: the coroutine it starts leads to SetItemResult, which reads text and
        // itemResultData.
        popup->Init(flow, ticket);
      });
}

void ui_Popup_DungeonReward::Init(Dev::StageFlowType flow, Dev::RewardType ticket) {
  stageFlowType = flow;
  tiketType = ticket;
  StopCoroutine("ClearItems");
  StartCoroutine(ClearItems(), "ClearItems");
}

engine::Routine ui_Popup_DungeonReward::ClearItems() {
  // An entry left from the last opening goes back to its pool before the new one shows.
  itemResultArray.clear();
  // The entries are collected before any is returned, so an entry leaving the folder cannot shift
  // the child indices during the walk.
  if (engine::Transform* folder = contentFolder.get())
    for (int i = 0; i < folder->childCount(); ++i)
      if (ItemResult* entry = folder->GetChild(i)->gameObject()->GetComponent<ItemResult>())
        itemResultArray.emplace_back(entry);
  if (!itemResultArray.empty()) {
    for (const engine::Ref<ItemResult>& entry : itemResultArray)
      if (ItemResult* e = entry.get()) e->Pooling();
    // Waits only when something was returned; with an empty folder the new entry is requested
    // without this pause.
    co_await CachedYields::EndOfFrame;
  }
  itemResultArray.clear();
  SetItemResult();
}

void ui_Popup_DungeonReward::SetItemResult() {
  ItemResultData* reward = itemResultData.get();
  ObjectCreator::CreateUiWithAction<ItemResult>(ItemResult::kTemplate, contentFolder.get(), engine::Vector3::zero(),
                                                engine::Vector3::zero(),
                                                [reward](ItemResult* entry) { entry->Init(reward); });
  // Without a reward the entry is still requested, but nothing is logged or granted.
  if (!reward) return;
  const StageManager* stages = StageManager::Instance();
  const std::string line = engine::Format("[Dungeon] {0} stage {1} clear: {2} {3}",
                                          Dev::ToString(stages ? stages->CurrentStageType() : Dev::StageType::Normal),
                                          stages ? stages->currentStage : 0, Dev::ToString(reward->rewardType),
                                          reward->rewardValue.Floor().ToString());
  // Grants the server missed go first once it is back; this one is kept until the server has answered it.
  DungeonManager::RetryAfterReconnect();
  // The callback holds the finished line by value and not the popup, so it can log the answer
  // after the popup has closed.
  DungeonManager::GrantReward(text, *reward, [line](bool granted) {
    engine::Log::Info(line + (granted ? ", granted" : ", not granted"));
  });
}

bool ui_Popup_DungeonReward::FlowBusy() {
  StageFlowManager* flow = StageFlowManager::Instance();
  // A missing manager counts as busy, which lets callers use Instance() unchecked once this
  // returns false.
  if (!flow) return true;
  if (!flow->IsProcessingFlow()) return false;
  flow->StartFlow(stageFlowType, 1);  // refused with its toast
  return true;
}

void ui_Popup_DungeonReward::Close() {
  StopAllCoroutines();
  if (::Pooling* link = pooling.get()) link->SetPooling();
  else gameObject()->SetActive(false);
}

void ui_Popup_DungeonReward::EndDungeon() {
  if (FlowBusy()) return;
  DungeonPopupHelper::IsAuto = false;
  StageFlowManager::Instance()->StartFlow(stageFlowType, 1);
  Close();
}

void ui_Popup_DungeonReward::NextStage() {
  // Checked before GetGood, so a refused challenge costs no ticket.
  if (FlowBusy()) return;
  if (GetGood()) {
    DungeonPopupHelper::IsAuto = true;
    StageFlowManager::Instance()->StartFlow(stageFlowType, 1);
    Close();
    return;
  }
  if (engine::Text* label = nextTmp.get()) label->SetText(LocalizationManager::Text("Dungeon_NoTicket"));
  // Without a ticket the popup leaves as if closed, and EndDungeon clears IsAuto, which ends the
  // automatic chain.
  EndDungeon();
}

bool ui_Popup_DungeonReward::GetGood() {
  GoodsManager* goods = GoodsManager::Instance();
  const auto index = static_cast<size_t>(tiketType);
  // The bounds check guards the ticket type used as an index. A balance of exactly 1 passes and
  // becomes 0, while 0 gets the toast.
  if (goods && index < goods->goodsDatas.size() && goods->goodsDatas[index].Value() >= BigDouble(1)) {
    goods->goodsDatas[index].SetValue(goods->goodsDatas[index].Value() - BigDouble(1));
    return true;
  }
  DebugUtil::AlertMessage(DebugUtil::AlertType::NotEnoughCurrency);
  return false;
}

void ui_Popup_DungeonReward::AutoToggle() {
  if (DungeonPopupHelper::IsAuto) {
    DungeonPopupHelper::IsAuto = false;
    // This also cancels a countdown that has reached zero and is waiting for a running flow.
    StopCoroutine("IeAutoNextStage");
    if (engine::Text* label = nextTmp.get()) label->SetText(LocalizationManager::Text("Dungeon_ChallengeManual"));
  } else {
    DungeonPopupHelper::IsAuto = true;
    StopCoroutine("IeAutoNextStage");
    StartCoroutine(IeAutoNextStage(), "IeAutoNextStage");
  }
  if (engine::GameObject* check = checkGo.get()) check->SetActive(DungeonPopupHelper::IsAuto);
}

engine::Routine ui_Popup_DungeonReward::IeAutoNextStage() {
  // With kCountdown at 5 the label shows 5, 4, 3, 2, 1 for a second each, so the wait below begins
  // after five seconds.
  for (int count = kCountdown; count >= 1; --count) {
    if (engine::Text* label = nextTmp.get()) label->SetText(engine::Format(LocalizationManager::Text("Dungeon_AutoCountdown"), count));
    co_await engine::WaitForSeconds(1);
  }
  // A flow handled when the count ends would refuse the challenge and end the countdown for good.
  engine::Routine flowFree = StageFlowManager::IeWaitUntilFree();
  co_await flowFree;
  NextStage();
}

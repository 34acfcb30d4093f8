#include "rewards/Popup_Reward.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/DropItem.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "ui/CanvasSystem.h"

void Popup_Reward::Show(const ItemResultDataPtr& item) {
  if (!item) return;
  if (Popup_Reward* open = Instance.get()) {
    open->AddItem(item);
    return;
  }
  CanvasSystem* canvases = CanvasSystem::Instance();
  if (!canvases || !canvases->canvas) return;  // no screen to show it on (the grant itself is done)
  ObjectCreator::CreateUiWithAction<Popup_Reward>("Popup_Reward", canvases->canvas.get(), engine::Vector3::zero(),
                                                  engine::Vector3::one(),
                                                  [item](Popup_Reward* popup) { popup->Init({item}); });
}

void Popup_Reward::OnEnable() {
  Instance = this;
  if (poolingBtn && poolingBtn->onClick.listenerCount() == 0) poolingBtn->onClick.AddListener([this] { Pooling(); });
}

void Popup_Reward::OnDisable() {
  if (Instance.get() == this) Instance = nullptr;
}

void Popup_Reward::Init(const std::vector<ItemResultDataPtr>& entries) {
  if (entries.empty()) {
    engine::Log::Warning("[Popup_Reward] itemResultData가 null이거나 비어 있습니다.");
    return;
  }
  itemResultData = entries;
  ClearRows();
  RestartTimebar();
  for (const ItemResultDataPtr& entry : entries)
    if (entry) AddRow(*entry);
}

void Popup_Reward::AddItem(const ItemResultDataPtr& item) {
  if (!item) return;
  itemResultData.push_back(item);
  AddRow(*item);
  RestartTimebar();
}

void Popup_Reward::AddItem(const std::vector<ItemResultDataPtr>& entries) {
  if (entries.empty()) return;
  for (const ItemResultDataPtr& entry : entries)
    if (entry) {
      itemResultData.push_back(entry);
      AddRow(*entry);
    }
  RestartTimebar();
}

// A row is the drop label's text (icon and amount, or the cat line) on its own line.
void Popup_Reward::AddRow(const ItemResultData& item) {
  if (!tran) return;
  engine::GameObject* row = engine::GameObject::Create<engine::RectTransform>("ItemResult", tran.get());
  static_cast<engine::RectTransform&>(row->transform()).SetSizeDelta({600, 64});
  auto* drop = row->AddComponent<DropItem>();
  drop->tmp = row->AddComponent<engine::Text>();
  drop->tmp->SetFontSize(40);
  drop->tmp->SetAlignment(engine::TextAlign::Center);
  drop->tmp->SetRaycastTarget(false);
  if (item.rewardType == Dev::RewardType::CatItem && item.PetSlotData)
    drop->CatInit(item.PetSlotData->petGroupIdx, item.PetSlotData->petGradeType, item.rewardValue);
  else
    drop->Init(item.rewardType, item.rewardValue);
}

void Popup_Reward::ClearRows() {
  if (!tran) return;
  while (tran->childCount() > 0) {
    engine::GameObject* child = tran->GetChild(0)->gameObject();
    child->transform().SetParent(nullptr);
    engine::GameObject::Destroy(child);
  }
}

void Popup_Reward::RestartTimebar() {
  StopCoroutine("IeTimebar");
  if (gameObject()->activeInHierarchy()) StartCoroutine(IeTimebar(), "IeTimebar");
}

engine::Routine Popup_Reward::IeTimebar() {
  float left = kTimebarStart;
  if (slider) slider->SetValue(left);
  while (left > 0) {
    co_await engine::WaitForNextFrame{};
    left -= kTimebarStep;
    if (slider) slider->SetValue(left);
  }
  Pooling();
}

void Popup_Reward::Pooling() {
  StopCoroutine("IeTimebar");
  ClearRows();
  itemResultData.clear();
  if (pooling) pooling->SetPooling();
  else gameObject()->SetActive(false);
}

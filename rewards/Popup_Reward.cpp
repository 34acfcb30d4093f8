/*
 * Lists granted items in a popup that closes itself after a short while. Show sends new entries to
 * the popup held in Instance, or has Open create one from its template under the main canvas. Init
 * replaces the rows and AddItem appends to them, and both restart the time bar. A tap and an empty
 * bar end in the same Pooling call, which clears the popup for its next use.
 */
#include "rewards/Popup_Reward.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "rewards/ItemResult.h"
#include "ui/CanvasSystem.h"
#include "rewards/PoolReturn.h"

void Popup_Reward::Show(const std::vector<ItemResultDataPtr>& entries) {
  if (entries.empty()) return;
  if (Popup_Reward* open = Instance.get()) {
    open->AddItem(entries);
    return;
  }
  Open(entries);
}

Popup_Reward* Popup_Reward::Open(const std::vector<ItemResultDataPtr>& entries) {
  CanvasSystem* canvases = CanvasSystem::Instance();
  if (!canvases || !canvases->canvas) return nullptr;  // no screen to show it on (the grant itself is done)
  Popup_Reward* shown = nullptr;
  // The callback holds entries and shown by reference, so it has to run before Open returns.
  ObjectCreator::CreateUiWithAction<Popup_Reward>(kTemplate, canvases->canvas.get(), engine::Vector3::zero(),
                                                  engine::Vector3::one(), [&](Popup_Reward* popup) {
                                                    // Activation comes before Init because
                                                    // RestartTimebar starts the bar only on an active
                                                    // object; the other way round, the popup would not
                                                    // close by itself.
                                                    popup->gameObject()->SetActive(true);
                                                    popup->Init(entries);
                                                    shown = popup;
                                                  });
  return shown;
}

void Popup_Reward::OnEnable() {
  Instance = this;
  if (poolingBtn && poolingBtn->onClick.listenerCount() == 0) poolingBtn->onClick.AddListener([this] { Pooling(); });
}

void Popup_Reward::OnDisable() {
  // Open can put a second popup on screen, which then owns Instance. The older one must not clear
  // that reference when it closes.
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
    if (entry) AddRow(entry);
}

void Popup_Reward::AddItem(const ItemResultDataPtr& item) {
  if (!item) return;
  itemResultData.push_back(item);
  AddRow(item);
  RestartTimebar();
}

void Popup_Reward::AddItem(const std::vector<ItemResultDataPtr>& entries) {
  if (entries.empty()) return;
  for (const ItemResultDataPtr& entry : entries)
    if (entry) {
      itemResultData.push_back(entry);
      AddRow(entry);
    }
  RestartTimebar();
}

void Popup_Reward::AddRow(const ItemResultDataPtr& item) {
  if (!tran) return;
  ObjectCreator::CreateUiWithAction<ItemResult>(ItemResult::TemplateFor(*item), tran.get(), engine::Vector3::zero(),
                                                engine::Vector3::zero(), [&item](ItemResult* row) {
                                                  row->gameObject()->SetActive(true);
                                                  row->Init(item);
                                                });
}

void Popup_Reward::ClearRows() {
  if (!tran) return;
  // Rows go back to their pools; anything else under the container is not ours to keep.
  for (int i = tran->childCount() - 1; i >= 0; --i) {
    // The loop runs from the last child down, since taking a child out shifts the ones after it.
    engine::GameObject* child = tran->GetChild(i)->gameObject();
    if (ItemResult* row = child->GetComponent<ItemResult>()) {
      row->Pooling();
      // Pooling may already have moved the row elsewhere; only a row still in this container is
      // detached.
      if (child->transform().parent() == tran.get()) child->transform().SetParent(nullptr);
    } else {
      child->transform().SetParent(nullptr);
      engine::GameObject::Destroy(child);
    }
  }
}

void Popup_Reward::RestartTimebar() {
  // The running bar is stopped first, or two routines would drain it together. A bar at 0.3 goes
  // back to 0.8 when a grant arrives.
  StopCoroutine("IeTimebar");
  if (gameObject()->activeInHierarchy()) StartCoroutine(IeTimebar(), "IeTimebar");
}

engine::Routine Popup_Reward::IeTimebar() {
  float left = kTimebarStart;
  if (slider) slider->SetValue(left);
  // The bar counts frames, not seconds: about 80 steps, which is some 1.3 s at 60 frames a second
  // and 2.7 s at 30.
  while (left > 0) {
    co_await engine::WaitForNextFrame{};
    left -= kTimebarStep;
    if (slider) slider->SetValue(left);
  }
  Pooling();
}

void Popup_Reward::Pooling() {
  // After a tap the bar would otherwise run on and close the popup a second time.
  StopCoroutine("IeTimebar");
  ClearRows();
  itemResultData.clear();
  ReturnToPool(*this, pooling.get());
}

/*
 * Fills and opens the goods description popup and enters goods labels in the registry held by
 * Admin. Open has ObjectCreator supply a popup, and Init sets its icon and text before the pointer
 * goes back to the caller. RewardSlot works on its own, registering its label when it wakes.
 */
#include "rewards/RewardViews.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "foundation/Admin.h"
#include "foundation/ObjectCreator.h"
#include "foundation/Pooling.h"
#include "foundation/tables/TableManager.h"
#include "ui/CanvasSystem.h"
#include "rewards/PoolReturn.h"

void Popup_RewardDesc::Start() {
  if (button && button->onClick.listenerCount() == 0)
    button->onClick.AddListener([this] {
      ReturnToPool(*this, pooling.get());
    });
}

void Popup_RewardDesc::Init(Dev::RewardType kind) {
  rewardType = kind;
  if (engine::Image* icon = thisImg.get()) icon->SetSprite(Dev::ToString(kind));
  const TableManager* tables = TableManager::Instance();
  std::optional<std::string> desc;
  if (tables && tables->entityRewardDesc) desc = tables->entityRewardDesc->GetDesc(static_cast<int>(kind));
  // A missing table or description writes an empty text, so a reused popup does not keep the
  // previous kind's words.
  if (engine::Text* text = thisTmp.get()) text->SetText(desc.value_or(""));
}

Popup_RewardDesc* Popup_RewardDesc::Open(Dev::RewardType kind) {
  CanvasSystem* canvases = CanvasSystem::Instance();
  Popup_RewardDesc* shown = nullptr;
  ObjectCreator::CreateUiWithAction<Popup_RewardDesc>(kTemplate, canvases ? canvases->canvas.get() : nullptr,
                                                      engine::Vector3::zero(), engine::Vector3::one(),
                                                      [&](Popup_RewardDesc* popup) {
                                                        // The callback captures locals by reference, so it
                                                        // has to run before CreateUiWithAction returns; if
                                                        // it does not run, Open returns null.
                                                        popup->Init(kind);
                                                        shown = popup;
                                                      });
  return shown;
}

void RewardSlot::Awake() {
  Admin* admin = Admin::Instance();
  if (!admin || !thisTmp) return;
  const std::string key = Dev::ToString(rewardType) + "Tmp";
  if (admin->tmpsDic.count(key)) {
    engine::Log::Warning("이미:" + key + " 가 존재");
    return;
  }
  // The registry holds a plain pointer and does not own the label.
  admin->tmpsDic[key] = thisTmp.get();
}

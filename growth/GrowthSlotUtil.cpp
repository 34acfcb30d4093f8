#include "growth/GrowthSlotUtil.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/Admin.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "growth/StatUpgradeSlot.h"
#include "ui/LocalizationManager.h"

std::string GrowthSlotUtil::LocalText(std::string_view key) {
  const auto manager = LocalizationManager::Current();
  return manager ? manager->GetLocalizedString(key) : std::string(key);
}

GoodsData* GrowthSlotUtil::Goods(Dev::RewardType type) {
  GoodsManager* goods = GoodsManager::Instance();
  const auto i = static_cast<size_t>(type);
  return goods && i < goods->goodsDatas.size() ? &goods->goodsDatas[i] : nullptr;
}

BigDouble GrowthSlotUtil::Held(Dev::RewardType type) {
  const GoodsManager* goods = GoodsManager::Instance();
  return goods ? goods->GetGoodsValue(type) : BigDouble::Zero();
}

const SpriteList* GrowthSlotUtil::Images(SpriteList ImageSO::*list) {
  const Admin* admin = Admin::Instance();
  return admin && admin->imageSoManager ? &(admin->imageSoManager->*list) : nullptr;
}

void GrowthSlotUtil::ShowPortrait(engine::Image* portrait, const SpriteList* sprites, int index) {
  if (!portrait || !sprites || index < 0 || static_cast<size_t>(index) >= sprites->size()) return;
  if (const auto& sprite = (*sprites)[static_cast<size_t>(index)]) portrait->SetSprite(sprite->name);
}

void GrowthSlotUtil::FitToBox(engine::Text* label, float largest, float smallest) {
  if (!label) return;
  const engine::Rect box = label->rectTransform().rect();
  for (float size = largest;; size -= 1) {
    label->SetFontSize(size);
    const bool fits = label->preferredHeight() <= box.height + 0.5f &&
                      (label->wordWrapping() || label->preferredWidth() <= box.width + 0.5f);
    if (fits || size - 1 < smallest) return;
  }
}

void GrowthSlotUtil::TakeOne(GoodsData& goods) { goods.SetValue((goods.Value() - BigDouble::One()).Round()); }

void GrowthSlotUtil::PressHold(engine::Component& slot, bool& isClick, engine::Routine routine) {
  isClick = true;
  slot.StopCoroutine("IeUpgrade");
  slot.StartCoroutine(std::move(routine), "IeUpgrade");
}

void GrowthSlotUtil::ReleaseHold(engine::Component& slot, bool& isClick) {
  isClick = false;
  slot.StopCoroutine("IeUpgrade");
}

engine::Routine GrowthSlotUtil::IeRepeatWhileHeld(const bool& isClick, std::function<void()> attempt) {
  attempt();
  float interval = StatUpgradeSlot::kFirstRepeat, elapsed = 0;
  while (isClick) {
    co_await engine::WaitForNextFrame{};
    elapsed += engine::Time::deltaTime();
    if (elapsed < interval) continue;
    attempt();
    elapsed = 0;
    interval = std::max(interval - StatUpgradeSlot::kRepeatSooner, StatUpgradeSlot::kFastestRepeat);
    co_await engine::WaitForNextFrame{};  // the frame after a repeat is not counted
  }
}

void GrowthSlotUtil::SlotListeners::Subscribe(engine::Object* owner, UpgradeHoldButton* button,
                                              std::function<void()> press, std::function<void()> release,
                                              std::function<void()> refresh, std::function<void()> onStepChoice) {
  if (button) {
    button->onPress.AddListener(std::move(press));
    button->onRelease.AddListener(std::move(release));
  }
  EventManager* bus = EventManager::Instance();
  if (!bus) return;
  if (!_slotUpgrade) _slotUpgrade = bus->event_SlotUpgradeEvent.AddListener(owner, refresh);
  if (!_goodsUpdate) _goodsUpdate = bus->event_GoodsUpdateEvent.AddListener(owner, refresh);
  if (onStepChoice && !_valueChanger) _valueChanger = bus->UpgradeValueChangerEvent.AddListener(owner, std::move(onStepChoice));
}

void GrowthSlotUtil::SlotListeners::Unsubscribe(UpgradeHoldButton* button) {
  if (button) {
    button->onPress.RemoveAllListeners();
    button->onRelease.RemoveAllListeners();
  }
  if (EventManager* bus = engine::FindObjectOfType<EventManager>()) {  // none is made while the scenes close
    if (_slotUpgrade) bus->event_SlotUpgradeEvent.RemoveListener(_slotUpgrade);
    if (_goodsUpdate) bus->event_GoodsUpdateEvent.RemoveListener(_goodsUpdate);
    if (_valueChanger) bus->UpgradeValueChangerEvent.RemoveListener(_valueChanger);
  }
  _slotUpgrade = _goodsUpdate = _valueChanger = {};
}

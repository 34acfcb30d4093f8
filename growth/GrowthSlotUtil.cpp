/*
 * Supplies the upgrade slots with null-tolerant lookups, label fitting, the hold-to-repeat routine
 * and their event wiring. A press goes through PressHold, which starts the slot's
 * IeRepeatWhileHeld routine; that routine watches the slot's isClick flag until ReleaseHold lowers
 * it and stops the routine. SlotListeners keeps the bus subscriptions between enable and disable.
 * Label fits are remembered in one table shared by all labels, so a refresh with unchanged text
 * skips the layout work.
 */
#include "growth/GrowthSlotUtil.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "foundation/Admin.h"
#include "foundation/EventManager.h"
#include "foundation/GoodsManager.h"
#include "growth/StatUpgradeSlot.h"
#include "ui/LocalizationManager.h"

std::string GrowthSlotUtil::LocalText(std::string_view key) {
  const auto manager = LocalizationManager::Current();
  return manager ? manager->GetLocalizedString(key) : std::string(key);
}

// The pointer leads into goodsDatas itself, so a change through it changes the wallet; it must not
// be kept across a resize of that list. An index past the end gives null.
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

// With a missing list, entry or index the portrait keeps the picture it has.
void GrowthSlotUtil::ShowPortrait(engine::Image* portrait, const SpriteList* sprites, int index) {
  if (!portrait || !sprites || index < 0 || static_cast<size_t>(index) >= sprites->size()) return;
  if (const auto& sprite = (*sprites)[static_cast<size_t>(index)]) portrait->SetSprite(sprite->name);
}

namespace {
// What a label was last fitted to, by its object slot: the rows relabel on every upgrade, mostly with the
// text they already show, and a fit lays the text out several times.
struct LastFit {
  // Object slots are reused: a new label at an old index has another generation, so the former
  // label's fit does not match it.
  uint32_t generation = 0;
  std::string text;
  float width = 0, height = 0, largest = 0, smallest = 0;
  bool wrap = false, bold = false;
  const engine::FontLibrary* fonts = nullptr;
  bool operator==(const LastFit&) const = default;
};
struct Fitted {
  LastFit to;
  float size = 0;
};
std::unordered_map<uint32_t, Fitted>& LastFits() {
  static std::unordered_map<uint32_t, Fitted> fits;
  return fits;
}

// With largest 28 and smallest 20, last is 8. If 25 is the biggest size that fits, the halving
// tries steps 4, 2 and 3 and ends at step 3, which is 28 - 3. When the two sizes are equal, last
// is 0, the loop is skipped and the label stays at largest.
void ShrinkToFit(engine::Text* label, engine::Rect box, float largest, float smallest) {
  const auto fitsAt = [&](int step) {
    label->SetFontSize(largest - static_cast<float>(step));
    return label->preferredHeight() <= box.height + 0.5f &&
           (label->wordWrapping() || label->preferredWidth() <= box.width + 0.5f);
  };
  // Sizes go down from the largest in whole steps, never below the smallest; a smaller size never fits
  // worse, so the first step that fits is found by halving (every row relabels on each upgrade).
  const int last = largest > smallest ? static_cast<int>(largest - smallest) : 0;
  if (fitsAt(0)) return;
  int lo = 1, hi = last;  // the answer is in [lo, hi]; `last` when nothing fits
  while (lo < hi) {
    const int mid = lo + (hi - lo) / 2;
    if (fitsAt(mid)) hi = mid;
    else lo = mid + 1;
  }
  // Set once more, because the last size tried may have been one that did not fit.
  label->SetFontSize(largest - static_cast<float>(hi));
}
}  // namespace

void GrowthSlotUtil::FitToBox(engine::Text* label, float largest, float smallest) {
  if (!label) return;
  const engine::Rect box = label->rectTransform().rect();
  const LastFit now{label->id().generation, label->text(), box.width,           box.height,
                    largest,                smallest,      label->wordWrapping(), label->bold(),
                    &engine::UiFonts()};
  auto [entry, isNew] = LastFits().try_emplace(label->id().index);
  if (!isNew && entry->second.to == now) {
    // The font size is not part of the comparison, so it is set again even on a match, in case the
    // label was resized in between.
    label->SetFontSize(entry->second.size);
    return;
  }
  ShrinkToFit(label, box, largest, smallest);
  entry->second = {now, label->fontSize()};
}

// Does not check that one is held; that is the caller's part.
void GrowthSlotUtil::TakeOne(GoodsData& goods) { goods.SetValue((goods.Value() - BigDouble::One()).Round()); }

// The flag is raised before the routine starts, since its loop ends as soon as it reads false.
// Stopping the old routine first keeps a second press from leaving two of them repeating.
void GrowthSlotUtil::PressHold(engine::Component& slot, bool& isClick, engine::Routine routine) {
  isClick = true;
  slot.StopCoroutine("IeUpgrade");
  slot.StartCoroutine(std::move(routine), "IeUpgrade");
}

void GrowthSlotUtil::ReleaseHold(engine::Component& slot, bool& isClick) {
  isClick = false;
  slot.StopCoroutine("IeUpgrade");
}

// isClick is a reference read again every frame, so the flag must outlive the routine. While held,
// the waits between attempts run 1.0, 0.7, 0.4, 0.1 and then 0.05 s, since 0.1 - 0.3 is raised to
// the lower limit.
engine::Routine GrowthSlotUtil::IeRepeatWhileHeld(const bool& isClick, std::function<void()> attempt) {
  attempt();
  float interval = StatUpgradeSlot::kFirstRepeat, elapsed = 0;
  while (isClick) {
    co_await engine::WaitForNextFrame{};
    elapsed += engine::Time::deltaTime();
    if (elapsed < interval) continue;
    attempt();
    // Time beyond the interval is dropped, so one long frame gives one attempt, not several.
    elapsed = 0;
    interval = std::max(interval - StatUpgradeSlot::kRepeatSooner, StatUpgradeSlot::kFastestRepeat);
    co_await engine::WaitForNextFrame{};  // the frame after a repeat is not counted
  }
}

// The handles keep a repeated call from doubling the bus listeners, but the button's listeners
// have no such guard: pair each call with Unsubscribe. An empty onStepChoice leaves the step
// choice unheard.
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

// Clears every listener of the button's two events, so nothing else should rely on listening
// there.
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
  // Cleared even without a bus; otherwise IsListening would stay true and the next Subscribe would
  // skip the bus.
  _slotUpgrade = _goodsUpdate = _valueChanger = {};
}

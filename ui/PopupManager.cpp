/*
 * Feeds hidden labels into a queue that a single coroutine drains, so labels arriving together
 * still appear one by one.
 */
#include "ui/PopupManager.h"

namespace {
constexpr float kRevealStep = 0.1f;
}

void PopupManager::InsertDropItems(engine::GameObject* item) {
  if (!item) return;
  item->SetActive(false);
  DropItem_q.emplace_back(item);
  // Three labels queued in one frame start one run, which shows them about 0, 0.1 and 0.2 s after
  // that frame ends.
  if (!dropItemRoutine.IsRunning()) dropItemRoutine = StartCoroutine(IeDropItems(kRevealStep));
}

engine::Routine PopupManager::IeDropItems(float step) {
  co_await engine::WaitForEndOfFrame{};
  while (!DropItem_q.empty()) {
    engine::Ref<engine::GameObject> next = DropItem_q.front();
    DropItem_q.pop_front();
    // A label destroyed while it waited is skipped without spending a step.
    engine::GameObject* label = next.get();
    if (!label) continue;
    label->SetActive(true);
    co_await engine::WaitForSeconds(step);
  }
  dropItemRoutine = {};
}

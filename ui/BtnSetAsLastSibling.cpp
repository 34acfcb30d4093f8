/*
 * Shared base of the tab buttons: Awake ties the button's click to the virtual Sibling, which
 * moves the tab's page to the front. The protected helpers give derived tabs the steps for showing
 * a page, lighting markers and scrolling.
 */
#include "ui/BtnSetAsLastSibling.h"

#include "engine/base/Log.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/EventManager.h"

// ---- BtnSetAsLastSibling

void BtnSetAsLastSibling::Awake() {
  if (!thisBtn) {
    thisBtn = GetComponent<engine::Button>();
    engine::Log::Error("버튼 확인요망." + gameObject()->name());
  }
  // Binds only when the button has no persistent listener, so a click wired elsewhere does not run
  // a second action. The lambda calls the virtual Sibling, so a derived tab's override handles the
  // tap.
  if (engine::Button* button = thisBtn.get(); button && button->onClick.GetPersistentEventCount() == 0)
    button->onClick.AddPersistentListener([this] { Sibling(); });
}

void BtnSetAsLastSibling::Sibling() {
  if (isSibling) PageToFront();
}

void BtnSetAsLastSibling::PageToFront() {
  if (engine::Transform* page = targetTran.get()) page->SetAsLastSibling();
}

void BtnSetAsLastSibling::ActivatePage() {
  if (engine::Transform* page = targetTran.get(); page && !page->gameObject()->activeSelf())
    page->gameObject()->SetActive(true);
}

void BtnSetAsLastSibling::Mark(engine::GameObject* marker, bool on) {
  if (marker) marker->SetActive(on);
}

bool BtnSetAsLastSibling::CoverShown(const engine::Ref<engine::GameObject>& cover) const {
  const engine::GameObject* go = cover.get();
  return go && go->activeSelf();
}

engine::Routine BtnSetAsLastSibling::WaitPos(engine::Vector3 position) {
  co_await engine::WaitForSeconds(0.1f);
  // Looked up after the wait, since the page may have gone meanwhile.
  engine::Transform* page = targetTran.get();
  if (!page) co_return;
  auto* scroll = page->gameObject()->GetComponentInChildren<engine::ScrollRect>();
  engine::RectTransform* content = scroll ? scroll->content : nullptr;
  if (!content) co_return;
  // Only Y is taken: content at x 12 with position.y 350 ends at (12, 350).
  content->SetAnchoredPosition({content->anchoredPosition().x, position.y});
}

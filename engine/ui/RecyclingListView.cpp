/*
 * Shows a long list with a fixed pool of items. Setup makes the pool; after that each LateUpdate
 * turns the scroll offset into a first index and gives the items that left the window the indices
 * that entered it. Place positions an item from its index, and onUpdateItem tells the owner what
 * to fill in.
 */
#include "engine/ui/RecyclingListView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

ScrollRect* RecyclingListView::scroll() const { return scrollRect ? scrollRect : GetComponent<ScrollRect>(); }

void RecyclingListView::Start() {
  if (!setup_) Setup();
}

float RecyclingListView::Offset() const {
  ScrollRect* s = scroll();
  if (!s || !s->content) return 0;
  Rect vr = s->viewRect(), cb = s->contentBoundsInView();
  // Both directions grow as the list scrolls forward: a content top 250 above the view's top gives
  // 250. Pulling the content past its start gives a negative offset, and so negative indices.
  return vertical ? cb.yMax() - vr.yMax() : vr.xMin() - cb.xMin();
}

void RecyclingListView::Place(Slot& s) {
  GameObject* go = s.item.get();
  if (!go) return;
  auto* rt = dynamic_cast<RectTransform*>(&go->transform());
  if (!rt) return;
  float at = itemSize * static_cast<float>(s.index);
  if (vertical) {
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({rt->sizeDelta().x, itemSize});
    // Measured down from the content's top edge: index 3 with itemSize 100 lands at y = −300. Size
    // and position across the scroll direction are kept.
    rt->SetAnchoredPosition({rt->anchoredPosition().x, -at});
  } else {
    rt->SetAnchors({0, 0}, {0, 1});
    rt->SetPivot({0, 0.5f});
    rt->SetSizeDelta({itemSize, rt->sizeDelta().y});
    rt->SetAnchoredPosition({at, rt->anchoredPosition().y});
  }
}

void RecyclingListView::Setup() {
  ScrollRect* s = scroll();
  // A failed check leaves setup_ false, so a later call can still make the items.
  if (setup_ || !s || !s->content || itemSize <= 0) return;
  setup_ = true;
  Rect vr = s->viewRect();
  float span = vertical ? vr.height : vr.width;
  // The extra item covers a partly scrolled view: a span of 450 with 100-unit items gives 5 + 1 =
  // 6, and at offset 60 the view touches items 0 to 5.
  int count = static_cast<int>(std::ceil(span / itemSize)) + 1;
  for (int i = 0; i < count; ++i) {
    GameObject* go = nullptr;
    if (itemFactory) go = itemFactory(*s->content);
    if (!go) break;
    go->SetActive(true);
    slots_.push_back({go, i});
    Place(slots_.back());
  }
  onPostSetupItems.Invoke();
  Refresh();
}

void RecyclingListView::Recycle() {
  // The small bias absorbs rounding: an offset of 299.999 with 100-unit items gives index 3, not
  // 2.
  int first = static_cast<int>(std::floor(Offset() / itemSize + 1e-4f));
  int n = static_cast<int>(slots_.size());
  std::vector<int> wanted;
  for (int i = first; i < first + n; ++i) {
    bool have = std::any_of(slots_.begin(), slots_.end(), [i](const Slot& s) { return s.index == i; });
    if (!have) wanted.push_back(i);
  }
  if (wanted.empty()) return;
  size_t next = 0;
  // Items that left the window, in index order, take the missing indices in order.
  std::vector<Slot*> leaving;
  for (Slot& s : slots_)
    if (s.index < first || s.index >= first + n) leaving.push_back(&s);
  std::sort(leaving.begin(), leaving.end(), [](Slot* a, Slot* b) { return a->index < b->index; });
  // Leaving items past the window's end mean the list scrolled back, so the missing indices are
  // handed out from the highest. With six items going from 3..8 to 1..6, item 7 becomes 2 and item
  // 8 becomes 1.
  if (!leaving.empty() && leaving.front()->index >= first + n) std::reverse(wanted.begin(), wanted.end());
  for (Slot* s : leaving) {
    if (next >= wanted.size()) break;
    s->index = wanted[next++];
    Place(*s);
    onUpdateItem.Invoke(s->index, s->item.get());
  }
  // Sorting has to wait until the loop is done, because leaving holds pointers into slots_.
  std::sort(slots_.begin(), slots_.end(), [](const Slot& a, const Slot& b) { return a.index < b.index; });
}

void RecyclingListView::LateUpdate() {
  if (setup_) Recycle();
}

void RecyclingListView::ResetScroll() {
  ScrollRect* s = scroll();
  if (s) s->SetNormalizedPosition(vertical ? Vector2{0, 1} : Vector2{0, 0});
  // Items are moved without being reported; Refresh announces their new indices.
  for (size_t i = 0; i < slots_.size(); ++i) {
    slots_[i].index = static_cast<int>(i);
    Place(slots_[i]);
  }
}

void RecyclingListView::Refresh() {
  for (Slot& s : slots_)
    if (s.item) onUpdateItem.Invoke(s.index, s.item.get());
}

std::vector<GameObject*> RecyclingListView::items() const {
  std::vector<GameObject*> out;
  for (const Slot& s : slots_)
    if (s.item) out.push_back(s.item.get());
  return out;
}

int RecyclingListView::indexOf(const GameObject* item) const {
  for (const Slot& s : slots_)
    if (s.item.get() == item) return s.index;
  return -1;
}

}  // namespace engine

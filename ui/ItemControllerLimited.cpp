/*
 * The controller sits on the recycling list's object and works through two of its events. After
 * set-up it takes the count and sizes the content; at each item update it hides the item or passes
 * an index to its SlotItem, which stores it and redraws through Init. The optional row filter
 * changes both sides together: the count shrinks by the hidden rows, and displayed positions are
 * translated back to indices in the whole list.
 */
#include "ui/ItemControllerLimited.h"

#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "foundation/EventManager.h"

// ---- SlotItem

void SlotItem::SetEvent() {
  // One subscription per row, however often this is called. If there is no bus yet, nothing is
  // stored and a later call can still subscribe.
  if (_slotUpgrade) return;
  if (EventManager* bus = EventManager::Instance()) _slotUpgrade = bus->event_SlotUpgradeEvent.AddListener(this, [this] { Init(); });
}

void SlotItem::UpdateItem(int index) {
  // Stored before Init, so that an override draws from the new index.
  slotIdx = index;
  Init();
}

// ---- ItemControllerLimited

namespace {
bool Filtered(const SlotItem& row) {
  return ItemControllerLimited::rowFilter.isFilteredRow && ItemControllerLimited::rowFilter.isFilteredRow(row);
}
}  // namespace

// Only a list of the filtered rows hides any: another list on the same screen keeps all of its rows.
int ItemControllerLimited::HiddenBefore() const {
  // The list's first item decides for the whole list. The search includes inactive objects, since
  // OnUpdateItem may have switched that row off. Before set-up there are no rows to ask, and
  // nothing counts as hidden.
  if (!rowFilter.hiddenBefore || !list || !list->isSetup()) return 0;
  const std::vector<engine::GameObject*> items = list->items();
  const SlotItem* row = items.empty() ? nullptr : items.front()->GetComponentInChildren<SlotItem>(true);
  return row && Filtered(*row) ? rowFilter.hiddenBefore() : 0;
}

engine::RecyclingListView* ItemControllerLimited::List() {
  if (!list) list = GetComponent<engine::RecyclingListView>();
  return list.get();
}

ItemControllerLimited* ItemControllerLimited::Build(engine::RectTransform& view, float itemSize, int rows,
                                                   std::function<engine::GameObject*(engine::Transform& content)> makeRow) {
  engine::GameObject& go = *view.gameObject();
  go.AddComponent<engine::Mask>();
  auto* scroll = go.AddComponent<engine::ScrollRect>();
  scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  engine::GameObject* content = engine::GameObject::Create<engine::RectTransform>("Content", &view);
  auto* contentRect = static_cast<engine::RectTransform*>(&content->transform());
  contentRect->SetAnchors({0, 1}, {1, 1});  // across the top; the list sizes its length
  contentRect->SetPivot({0.5f, 1});
  contentRect->SetSizeDelta({0, 0});
  contentRect->SetAnchoredPosition({0, -4});
  scroll->content = contentRect;
  // Added before the controller, whose Awake looks for the list on this same object.
  auto* list = go.AddComponent<engine::RecyclingListView>();
  list->itemSize = itemSize;
  list->itemFactory = std::move(makeRow);
  auto* limited = go.AddComponent<ItemControllerLimited>();
  limited->max = limited->originalMax = rows;
  return limited;
}

void ItemControllerLimited::Awake() {
  if (engine::RecyclingListView* view = List(); view && !_setupListener)
    _setupListener = view->onPostSetupItems.AddListener([this] { OnPostSetupItems(); });
}

// Both calls do nothing until the list is set up; the first drawing then comes from the list's own
// item updates.
void ItemControllerLimited::OnEnable() {
  ResetScroll();
  RefreshAll();
}

void ItemControllerLimited::OnPostSetupItems() {
  // max is the input and originalMax the count in use, so a max changed on its own takes effect at
  // the next set-up.
  originalMax = max;
  engine::RecyclingListView* view = List();
  if (!view) return;
  // Set-up can happen again; the kept handle prevents a second listener, which would update every
  // row twice.
  if (!_updateListener)
    _updateListener = view->onUpdateItem.AddListener([this](int index, engine::GameObject* item) { OnUpdateItem(index, item); });
  if (engine::ScrollRect* scroll = view->scrollRect ? view->scrollRect : view->GetComponent<engine::ScrollRect>())
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
  Resize();
}

// With 10 rows and 3 hidden, indices 3 to 9 count, giving 7. Hiding as many as there are, or more,
// gives 0.
int ItemControllerLimited::FilteredCount() const {
  const int from = HiddenBefore();
  if (from <= 0) return originalMax;
  int count = 0;
  for (int i = 0; i < originalMax; ++i) count += i >= from ? 1 : 0;
  return count;
}

// The reverse step: with 3 hidden, displayed row 0 is index 3 and row 2 is index 5. seen advances
// only on shown rows, because the test before it short-circuits. A position past the end comes
// back unchanged, so OnUpdateItem checks the range first.
int ItemControllerLimited::ChapterIndexOf(int displayIndex) const {
  const int from = HiddenBefore();
  if (from <= 0) return displayIndex;
  int seen = 0;
  for (int i = 0; i < originalMax; ++i)
    if (i >= from && seen++ == displayIndex) return i;
  return displayIndex;
}

// Changes the length along the scroll axis only: 7 rows of size 100 make 700, and the cross size
// stays as it was.
void ItemControllerLimited::Resize() {
  engine::RecyclingListView* view = List();
  engine::ScrollRect* scroll = view ? (view->scrollRect ? view->scrollRect : view->GetComponent<engine::ScrollRect>()) : nullptr;
  engine::RectTransform* content = scroll ? scroll->content : nullptr;
  if (!content) return;
  const float length = view->itemSize * static_cast<float>(FilteredCount());
  const engine::Vector2 size = content->sizeDelta();
  content->SetSizeDelta(view->vertical ? engine::Vector2{size.x, length} : engine::Vector2{length, size.y});
}

void ItemControllerLimited::OnUpdateItem(int index, engine::GameObject* item) {
  if (!item) return;
  if (index < 0 || index >= FilteredCount()) {
    item->SetActive(false);
    return;
  }
  // Switched on before the search below, which unlike the one in HiddenBefore does not ask for
  // inactive objects.
  item->SetActive(true);
  SlotItem* slot = item->GetComponentInChildren<SlotItem>();
  if (!slot) return;
  slot->UpdateItem(Filtered(*slot) ? ChapterIndexOf(index) : index);
}

// Sizes the content only; rows already made keep their state until their next update or a
// RefreshAll.
void ItemControllerLimited::SetScrollValue(int n) {
  max = originalMax = n;
  Resize();
}

// Indices start from 0 whatever the scroll position, so OnEnable returns to the top before calling
// this. The rows are reached through the list's event, so its other listeners hear it too.
void ItemControllerLimited::RefreshAll() {
  engine::RecyclingListView* view = List();
  if (!view || !view->isSetup()) return;
  int index = 0;
  for (engine::GameObject* item : view->items()) view->onUpdateItem.Invoke(index++, item);
}

void ItemControllerLimited::ResetScroll() {
  if (engine::RecyclingListView* view = List(); view && view->isSetup()) view->ResetScroll();
}
